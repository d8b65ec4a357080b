#pragma once

// An audio device of the tests' own (JUCE has no null device on Linux): the test hands it the
// input and reads what the device would play, one block at a time, from whatever thread plays
// the part of the device's audio thread.

#include <juce_audio_devices/juce_audio_devices.h>

namespace ravo::test
{
    class FakeAudioIODevice : public juce::AudioIODevice
    {
    public:
        FakeAudioIODevice (const juce::String& deviceName, int numInputs, int numOutputs)
            : AudioIODevice (deviceName, "Fake")
            , inputs (numInputs)
            , outputs (numOutputs)
        {
        }

        ~FakeAudioIODevice() override { close(); }

        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 512;

        /** Runs one block through the device's callback: input in, what would be played out. */
        void render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output)
        {
            // The lock keeps render from overlapping start or stop, so once stop has swapped the
            // callback out, no later render reaches it.
            const juce::ScopedLock sl (callbackLock);

            if (callback != nullptr)
                callback->audioDeviceIOCallbackWithContext (input.getArrayOfReadPointers(), input.getNumChannels(), output.getArrayOfWritePointers(), output.getNumChannels(), input.getNumSamples(), {});
        }

        juce::StringArray getOutputChannelNames() override { return channelNames (outputs); }
        juce::StringArray getInputChannelNames() override { return channelNames (inputs); }
        juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
        juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
        int getDefaultBufferSize() override { return blockSize; }

        juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double, int) override
        {
            activeInputs = inputChannels;
            // Clears requested bits at or above the device's channel count. Example: with 2 inputs
            // and bits 0 to 3 requested, the highest bit is 3, so the range starts at 2 with
            // length 3 + 1 - 2 = 2, leaving bits 0 and 1. With no bit above the count, or none
            // set, the length is 0. The requested rate and buffer size are ignored.
            activeInputs.setRange (inputs, juce::jmax (0, activeInputs.getHighestBit() + 1 - inputs), false);
            activeOutputs = outputChannels;
            activeOutputs.setRange (outputs, juce::jmax (0, activeOutputs.getHighestBit() + 1 - outputs), false);
            opened = true;
            return {};
        }

        void close() override
        {
            stop();
            opened = false;
        }

        bool isOpen() override { return opened; }

        void start (juce::AudioIODeviceCallback* newCallback) override
        {
            // audioDeviceAboutToStart runs before the callback is installed, so the callback is
            // prepared before any render can call it.
            if (newCallback != nullptr)
                newCallback->audioDeviceAboutToStart (this);

            const juce::ScopedLock sl (callbackLock);
            callback = newCallback;
        }

        void stop() override
        {
            juce::AudioIODeviceCallback* previous = nullptr;
            {
                const juce::ScopedLock sl (callbackLock);
                // Only the pointer swap happens under the lock; audioDeviceStopped is then called
                // with the lock released.
                std::swap (previous, callback);
            }

            if (previous != nullptr)
                previous->audioDeviceStopped();
        }

        bool isPlaying() override { return callback != nullptr; }
        juce::String getLastError() override { return {}; }
        int getCurrentBufferSizeSamples() override { return blockSize; }
        double getCurrentSampleRate() override { return sampleRate; }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
        juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
        int getOutputLatencyInSamples() override { return 0; }
        int getInputLatencyInSamples() override { return 0; }

    private:
        // Names run from "Channel 1" to "Channel N"; a count of 0 gives an empty array.
        static juce::StringArray channelNames (int count)
        {
            juce::StringArray names;

            for (int i = 0; i < count; ++i)
                names.add ("Channel " + juce::String (i + 1));

            return names;
        }

        // Fixed at construction, these counts give both the channel names and the limit that open
        // applies to requested channels.
        const int inputs, outputs;
        juce::BigInteger activeInputs, activeOutputs;
        bool opened = false;
        juce::CriticalSection callbackLock;
        juce::AudioIODeviceCallback* callback = nullptr;
    };

    /** One device of the given channel counts, or none at all. */
    class FakeAudioIODeviceType : public juce::AudioIODeviceType
    {
    public:
        explicit FakeAudioIODeviceType (int numInputs = 2, int numOutputs = 2, bool hasDevice = true, const juce::String& nameOfType = "Fake")
            : AudioIODeviceType (nameOfType)
            , inputs (numInputs)
            , outputs (numOutputs)
            , deviceNames (hasDevice ? juce::StringArray ("Fake Device") : juce::StringArray())
        {
        }

        void scanForDevices() override {}
        juce::StringArray getDeviceNames (bool) const override { return deviceNames; }
        // -1 when the type was built without a device, otherwise the single device at index 0.
        int getDefaultDeviceIndex (bool) const override { return deviceNames.isEmpty() ? -1 : 0; }
        // Matches by name, so a device whose name isn't listed gives -1, as does null.
        int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return device != nullptr ? deviceNames.indexOf (device->getName()) : -1; }
        bool hasSeparateInputsAndOutputs() const override { return false; }

        juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override
        {
            // The output name wins; if both are empty, the empty name isn't listed and nullptr
            // comes back. The caller owns any device returned.
            const auto name = outputDeviceName.isNotEmpty() ? outputDeviceName : inputDeviceName;
            return deviceNames.contains (name) ? new FakeAudioIODevice (name, inputs, outputs) : nullptr;
        }

    private:
        const int inputs, outputs;
        const juce::StringArray deviceNames;
    };
} // namespace ravo::test
