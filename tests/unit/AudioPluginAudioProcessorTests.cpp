// The plug-in processor's audio rules, seen from inside (the host tests see the rest).

#include "engine/AudioPluginAudioProcessor.h"

#include <gtest/gtest.h>

using cv::ravo::AudioPluginAudioProcessor;

namespace
{
    // Takes ownership of whatever the plug-in factory returns. The dynamic_cast gives null when
    // the factory makes another type, and the first test asserts against that.
    std::unique_ptr<AudioPluginAudioProcessor> makeProcessor()
    {
        return std::unique_ptr<AudioPluginAudioProcessor> (dynamic_cast<AudioPluginAudioProcessor*> (createPluginFilter()));
    }

    // Sample i of channel c holds (c + 1) * 0.001 * (i + 1). For example, channel 1 sample 3 is 2
    // * 0.001 * 4 = 0.008. Every sample is non-zero and differs from the same sample on the other
    // channels, so any clearing or cross-channel copy shows up.
    juce::AudioBuffer<float> ramp (int channels, int samples)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, (float) (c + 1) * 0.001f * (float) (i + 1));
        return buffer;
    }
} // namespace

TEST (AudioPluginAudioProcessor, IsCacheLineAlignedAndLocksFreeze)
{
    auto p = makeProcessor();
    ASSERT_NE (p, nullptr);
    // The object's address must be a multiple of 64 bytes.
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (p.get()) % 64, 0u);
    EXPECT_TRUE (p->getLockedParameterIds().contains ("freeze"));
    EXPECT_EQ (p->getAboutText(), "v1.0.1 - Undefined");
    EXPECT_TRUE (p->getReleaseNotesURL().endsWith ("/releaseNotes/ravo"));
    EXPECT_TRUE (p->getProductPageURL().endsWith ("/product/ravo"));
    EXPECT_TRUE (p->getReleaseNotesURL().startsWith ("https://"));
}

TEST (AudioPluginAudioProcessor, SilenceWithoutSampleRateOrChannelsWhileAnalysing)
{
    auto p = makeProcessor();
    p->setAnalysisPaused (false);
    // A zero sample rate must give silence even though analysis is running.
    p->setRateAndBufferSizeDetails (0.0, 64);

    auto buffer = ramp (2, 64);
    juce::MidiBuffer midi;
    p->processBlock (buffer, midi);
    // getMagnitude gives the largest absolute sample, so 0 means every one of the 64 samples on
    // both channels was cleared.
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}

TEST (AudioPluginAudioProcessor, ExtraOutputsCarryChannelZero)
{
    // Stands in for a host that ignores the layout check: two inputs, four outputs.
    struct AnyLayout : AudioPluginAudioProcessor
    {
        // Accepting every layout lets the four-channel output bus below be set.
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };

    auto p = std::make_unique<AnyLayout>();
    // false selects the output side, so this widens output bus 0 to four discrete channels while
    // the inputs stay at two.
    ASSERT_TRUE (p->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::discreteChannels (4)));
    ASSERT_EQ (p->getTotalNumOutputChannels(), 4);
    ASSERT_EQ (p->getTotalNumInputChannels(), 2);
    p->setRateAndBufferSizeDetails (48000.0, 32);
    p->prepareToPlay (48000.0, 32);
    p->setAnalysisPaused (false);

    auto buffer = ramp (4, 32);
    // A copy of the buffer taken before processing, to compare against.
    const auto input = buffer;
    juce::MidiBuffer midi;
    p->processBlock (buffer, midi);

    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ (buffer.getSample (c, i), input.getSample (c < 2 ? c : 0, i)) << c << "/" << i;
}
