/*
 * Drives a plug-in with a sine at the pace of real time, either on the calling thread while
 * pumping the message loop, or on a thread of its own. SineSource keeps its phase across calls, so
 * blocks join without a jump, and a new frequency takes effect at the next fill. Both players time
 * each block against one fixed start: block n is due at start plus n + 1 block lengths.
 * AudioThread starts playing as soon as it is constructed and plays until stop or its destructor
 * joins it.
 */
#include "RealTimeAudio.h"

#include "HostedEditor.h"

#include <pthread.h>

namespace ravo::test
{
    void SineSource::fill (juce::AudioBuffer<float>& buffer, double sampleRate)
    {
        // Radians per sample: 1000 Hz at 48 kHz is about 0.131. The frequency is read once per
        // call, so a change made during a block applies from the next one.
        const auto increment = juce::MathConstants<double>::twoPi * frequency.load() / sampleRate;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto value = amplitude * (float) std::sin (phase);
            // Wrapping into [0, 2π) keeps the phase small, so sin stays precise over long runs.
            phase = std::fmod (phase + increment, juce::MathConstants<double>::twoPi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample (channel, i, value);
        }
    }

    void playInRealTime (juce::AudioPluginInstance& plugin, SineSource& source, double seconds, double sampleRate, int blockSize)
    {
        // The buffer is sized for the larger of the input and output channel counts, because
        // processBlock uses one buffer for both.
        juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;

        // Rounded up: 0.3 s at 48 kHz in 512-sample blocks is 28.125 blocks, so 29.
        const auto numBlocks = (int) std::ceil (seconds * sampleRate / blockSize);
        const auto blockMs = 1000.0 * blockSize / sampleRate;
        const auto start = juce::Time::getMillisecondCounterHiRes();

        for (int block = 0; block < numBlocks; ++block)
        {
            source.fill (buffer, sampleRate);
            plugin.processBlock (buffer, midi);

            // Deadlines count from the start, not from the previous block, so a slow pump is
            // caught up instead of adding drift. The loop pumps at least once per block, even when
            // late.
            const auto due = start + (block + 1) * blockMs;
            do
                pump (1);
            while (juce::Time::getMillisecondCounterHiRes() < due);
        }
    }

    //==============================================================================
    AudioThread::AudioThread (juce::AudioPluginInstance& plugin, SineSource& source, double sampleRate, int blockSize)
        : thread (&AudioThread::run, this, std::ref (plugin), std::ref (source), sampleRate, blockSize)
    {
    }

    void AudioThread::run (juce::AudioPluginInstance& plugin, SineSource& source, double sampleRate, int blockSize)
    {
        pthread_setname_np (pthread_self(), "audio"); // named in the CPU breakdown

        juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;

        const auto blockMs = 1000.0 * blockSize / sampleRate;
        const auto start = juce::Time::getMillisecondCounterHiRes();

        for (int block = 0; running; ++block)
        {
            source.fill (buffer, sampleRate);
            plugin.processBlock (buffer, midi);
            ++numBlocks;

            // Same fixed schedule, about 10.67 ms per block at 512 samples and 48 kHz. When
            // behind, it does not sleep and plays blocks back to back until caught up.
            const auto wait = start + (block + 1) * blockMs - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0.0)
                std::this_thread::sleep_for (std::chrono::microseconds ((long long) (wait * 1000.0)));
        }
    }

    AudioThread::~AudioThread()
    {
        stop();
    }

    void AudioThread::stop()
    {
        // run checks running before each block, so join returns after at most the current block.
        // The joinable check lets a later stop, or the destructor after an explicit stop, do
        // nothing.
        running = false;

        if (thread.joinable())
            thread.join();
    }
} // namespace ravo::test
