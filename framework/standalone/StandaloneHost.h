#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>

namespace cv::pluginCore
{
    /** Runs the plug-in's processor on the computer's audio devices, for the Standalone.

        An analyser without a host: the processor gets the device's input from the first start,
        while the device's output stays silent unless the user turns monitoring on, so nothing
        the microphone picks up comes back out of the speakers. Monitoring, the device set-up and
        the processor's state are kept in the Standalone's own properties.

        Message thread, except the audio callback, which reads only the monitoring flag.
    */
    class StandaloneHost : private juce::AudioIODeviceCallback
        , private juce::Value::Listener
    {
    public:
        using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;

        /** Makes the processor and restores its state; no device opens yet. The settings may be
            null (nothing is remembered) and must outlive the host.
        */
        StandaloneHost (ProcessorFactory, juce::PropertySet* settings);

        /** Closes the devices and stores the device set-up and the processor's state. */
        ~StandaloneHost() override;

        /** Opens the remembered device set-up, else the default devices, with the processor's
            input and output channels, and starts playing. Device types added to the device
            manager before this call are the only ones offered.
        */
        void startAudio();

        juce::AudioProcessor& getProcessor() const noexcept { return *processor; }
        juce::AudioDeviceManager& getDeviceManager() noexcept { return deviceManager; }

        /** Whether the input is also played through the output: off unless the user chose it.
            The value is for buttons to refer to; their changes apply once the message loop runs.
        */
        void setMonitoring (bool shouldMonitor);
        bool isMonitoring() const noexcept { return monitoringOn.load (std::memory_order_relaxed); }
        juce::Value& getMonitoringValue() noexcept { return monitoring; }

        /** Whether a device with at least one active input channel is open. */
        bool isInputOpen() const;

        /** Replaces the processor by a new one in its default state; the remembered state goes too.
            Its editor must have been deleted before.
        */
        void resetProcessor();

        /** Writes the processor's state into the properties ("filterState"). */
        void storeProcessorState();

        static constexpr const char* monitoringKey = "monitorInput";

    private:
        void audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                               int numInputChannels,
                                               float* const* outputChannelData,
                                               int numOutputChannels,
                                               int numSamples,
                                               const juce::AudioIODeviceCallbackContext&) override;
        void audioDeviceAboutToStart (juce::AudioIODevice*) override;
        void audioDeviceStopped() override;

        void valueChanged (juce::Value&) override;
        void applyMonitoring();

        void createProcessor();
        void restoreProcessorState();

        ProcessorFactory createPluginProcessor;
        juce::PropertySet* settings;
        std::unique_ptr<juce::AudioProcessor> processor;
        juce::AudioDeviceManager deviceManager;
        juce::AudioProcessorPlayer player;
        juce::Value monitoring;
        std::atomic<bool> monitoringOn { false };
        bool audioStarted = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneHost)
    };
} // namespace cv::pluginCore
