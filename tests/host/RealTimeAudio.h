#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace ravo::test
{
    /** A stereo sine whose frequency can change between blocks without a jump in phase. */
    struct SineSource
    {
        void fill (juce::AudioBuffer<float>& buffer, double sampleRate);

        std::atomic<double> frequency { 1000.0 };
        float amplitude = 0.5f;
        double phase = 0.0;
    };

    /** Plays the source through the plug-in block by block at the pace of real time on this
        (the message) thread, running the message loop between blocks.
    */
    void playInRealTime (juce::AudioPluginInstance&, SineSource&, double seconds, double sampleRate = 48000.0, int blockSize = 512);

    /** An audio thread: plays the source through the plug-in at the pace of real time until stopped. */
    class AudioThread
    {
    public:
        AudioThread (juce::AudioPluginInstance&, SineSource&, double sampleRate = 48000.0, int blockSize = 512);
        ~AudioThread();

        void stop();
        int getNumBlocks() const noexcept { return numBlocks; }

    private:
        void run (juce::AudioPluginInstance&, SineSource&, double sampleRate, int blockSize);

        std::atomic<bool> running { true };
        std::atomic<int> numBlocks { 0 };
        std::thread thread;
    };
} // namespace ravo::test
