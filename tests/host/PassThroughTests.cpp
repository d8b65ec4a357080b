// Audio through the hosted plug-in comes out bit for bit as it went in.

#include "HostedPlugin.h"

#include <gtest/gtest.h>

using namespace ravo::test;

namespace
{
    // Uniform noise in [-1, 1) from a fixed seed, so each block gets different but reproducible
    // samples. A sample count of 0 gives an empty buffer.
    juce::AudioBuffer<float> noise (int channels, int samples, int seed)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (channels, samples);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        return buffer;
    }

    // Compares raw bytes rather than float values, so -0.0 against 0.0, or NaNs with different
    // payloads, count as a change.
    bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int c = 0; c < a.getNumChannels(); ++c)
            if (a.getNumSamples() > 0 && std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }

    void setLayout (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& set)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        // On failure this fatal assertion returns only from this helper, and the test goes on with
        // whatever layout the plug-in kept.
        ASSERT_TRUE (plugin.setBusesLayout (layout));
    }
} // namespace

TEST (HostAudio, PassesMonoAndStereoUnchangedAtAnyBlockSize)
{
    for (const auto& set : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
    {
        // A sample rate of 0 is prepared as well, checking that pass-through does not depend on a
        // valid rate.
        for (const auto sampleRate : { 48000.0, 0.0 })
        {
            auto plugin = createPluginInstance();
            ASSERT_NE (plugin, nullptr);
            setLayout (*plugin, set);
            plugin->prepareToPlay (sampleRate, 4096);

            int seed = 1;
            // The sizes cover 0, 1, an odd size and the full 4096 prepared, with 17, 0 and 512
            // repeated after larger blocks, so state left by one block size would show in the
            // next.
            for (const auto blockSize : { 0, 1, 17, 512, 4096, 17, 0, 512 })
            {
                SCOPED_TRACE (set.getDescription() + " at " + juce::String (sampleRate) + " Hz, block " + juce::String (blockSize));
                const auto input = noise (set.size(), blockSize, seed++);
                auto buffer = input;
                juce::MidiBuffer midi;

                plugin->processBlock (buffer, midi);
                EXPECT_TRUE (bitIdentical (buffer, input));

                // The input is restored first, so bypass is checked on its own and not on the
                // output of the processed call.
                buffer = input;
                plugin->processBlockBypassed (buffer, midi);
                EXPECT_TRUE (bitIdentical (buffer, input));
            }

            plugin->releaseResources();
        }
    }
}

TEST (HostAudio, SurvivesRepeatedActivationAndStateRoundTrips)
{
    auto plugin = createPluginInstance();
    ASSERT_NE (plugin, nullptr);

    for (int round = 0; round < 5; ++round)
    {
        // 64 << round gives 64, 128, 256, 512 and 1024 samples, at 44100 and 96000 Hz in turn, on
        // the same instance each round.
        plugin->prepareToPlay (round % 2 == 0 ? 44100.0 : 96000.0, 64 << round);

        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        // The state must be more than 8 bytes, and it is fed straight back in before the block is
        // processed.
        EXPECT_GT (state.getSize(), 8u);
        plugin->setStateInformation (state.getData(), (int) state.getSize());

        const auto input = noise (2, 64 << round, round);
        auto buffer = input;
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
        EXPECT_TRUE (bitIdentical (buffer, input));

        plugin->releaseResources();
    }
}
