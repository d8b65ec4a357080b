// The processor base: bypass line, state hand-off to the audio thread, version texts.

#include "MinimalProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // Each hook answers from a plain field, so a test sets the bypass delay and beta details
    // directly and counts the blocks that reach processPlugin.
    class TestProcessor : public ravo::test::MinimalProcessor
    {
    public:
        int getBypassDelaySamples (const juce::dsp::ProcessSpec&) override { return bypassDelay; }
        void processPlugin (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { ++blocks; }
        bool isBetaVersion() const override { return beta; }
        int getBetaVersionNumber() const override { return betaNumber; }

        int lineMaximum() const { return bypassDelayMaximum; }
        // The line's address shows whether a later prepareToPlay kept the same line or made a new
        // one.
        const void* line() const { return bypassDelayLine.get(); }

        int bypassDelay = 0;
        int blocks = 0;
        bool beta = false;
        int betaNumber = 0;
    };

    // Channel c, sample i holds c * 1000 + i + 1, e.g. channel 1, sample 7 is 1008, so any shift
    // in time or mix-up of channels shows in the values.
    juce::AudioBuffer<float> ramp (int channels, int samples)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, (float) (c * 1000 + i + 1));
        return buffer;
    }
} // namespace

TEST (PluginProcessor, FreshProcessorHasNoEditorSizeAndEmptyData)
{
    TestProcessor p;
    // -1 stands for no editor size stored yet.
    EXPECT_EQ (p.getEditorWidth(), -1);
    EXPECT_EQ (p.getEditorHeight(), -1);
    EXPECT_EQ (p.getDataTree().getType().toString(), "Data");
    EXPECT_EQ (p.getDataTree().getNumProperties() + p.getDataTree().getNumChildren(), 0);
    EXPECT_EQ (p.getSettingsTree().getType().toString(), "Settings");
    EXPECT_EQ (p.getName(), "Ravo");
}

TEST (PluginProcessor, BypassLineDelaysByTheLatencyAndOnlyGrows)
{
    TestProcessor p;

    // Before prepareToPlay there is no line yet: the block must pass untouched.
    auto early = ramp (2, 8);
    juce::MidiBuffer midi;
    p.processBlockBypassed (early, midi);
    EXPECT_EQ (early.getSample (1, 7), 1008.0f);

    p.bypassDelay = 10;
    p.prepareToPlay (48000.0, 64);
    const auto* first = p.line();
    EXPECT_EQ (p.lineMaximum(), 10);

    // A smaller delay keeps both the line and its maximum of 10; only the request for 20 raises
    // the maximum.
    p.bypassDelay = 4;
    p.prepareToPlay (48000.0, 64);
    EXPECT_EQ (p.line(), first);
    EXPECT_EQ (p.lineMaximum(), 10);

    p.bypassDelay = 20;
    p.prepareToPlay (48000.0, 64);
    EXPECT_EQ (p.lineMaximum(), 20);

    // With a latency of 3 the first 3 samples come out silent and sample i carries input i - 3,
    // e.g. channel 1, sample 5 gives 1003, the value of input sample 2.
    p.setLatencySamples (3);
    auto buffer = ramp (2, 8);
    p.processBlockBypassed (buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (buffer.getSample (c, i), i < 3 ? 0.0f : (float) (c * 1000 + i - 2)) << c << "/" << i;

    // A host that hands over more channels than were prepared gets those passed through.
    auto wide = ramp (4, 8);
    p.processBlockBypassed (wide, midi);
    EXPECT_EQ (wide.getSample (3, 0), 3001.0f);
}

TEST (PluginProcessor, ZeroLatencyBypassIsTransparent)
{
    TestProcessor p;
    // bypassDelay stays 0 and no latency is set, so every block must come out exactly as it went
    // in.
    p.prepareToPlay (44100.0, 128);
    juce::MidiBuffer midi;

    for (int block = 0; block < 3; ++block)
    {
        auto buffer = ramp (2, 128);
        p.processBlockBypassed (buffer, midi);
        EXPECT_EQ (buffer.getSample (0, 0), 1.0f);
        EXPECT_EQ (buffer.getSample (1, 127), 1128.0f);
    }
}

TEST (PluginProcessor, LatencyAfterZeroLatencyBlocksDelaysTheAudioThatCameBefore)
{
    // A line that skips the samples of zero-latency blocks must still hold what a line fed
    // every sample holds, once a latency is set.
    for (const auto blockSize : { 3, 16 })
    {
        // Block size 3 is shorter than the latency of 5 below and 16 is longer, so the delayed
        // samples come from several earlier blocks in one case and from one in the other.
        SCOPED_TRACE (blockSize);
        TestProcessor p;
        p.bypassDelay = 6;
        p.prepareToPlay (48000.0, blockSize);
        juce::MidiBuffer midi;
        // A running counter across all blocks: channel 0 gets the sample's position in the whole
        // stream, channel 1 the same plus 1000.
        auto next = 1.0f;

        auto play = [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int i = 0; i < blockSize; ++i, next += 1.0f)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, next + (float) c * 1000.0f);

            p.processBlockBypassed (buffer, midi);
            return buffer;
        };

        for (int block = 0; block < 4; ++block)
        {
            const auto first = next;
            const auto block0 = play();
            EXPECT_EQ (block0.getSample (0, 0), first);
            EXPECT_EQ (block0.getSample (1, blockSize - 1), first + (float) (blockSize - 1) + 1000.0f);
        }

        p.setLatencySamples (5);
        const auto first = next;
        // Sample i must hold the input from five samples earlier, e.g. with blocks of 3, sample 0
        // carries input first - 5, fed two blocks before.
        const auto delayed = play();

        for (int i = 0; i < blockSize; ++i)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ (delayed.getSample (c, i), first + (float) (i - 5) + (float) c * 1000.0f) << c << "/" << i;
    }
}

TEST (PluginProcessor, TwoStateLoadsCauseOneResetOnTheNextBlock)
{
    TestProcessor source;
    juce::MemoryBlock state;
    source.getStateInformation (state);

    TestProcessor p;
    p.prepareToPlay (48000.0, 32);
    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;

    // Loading does not reset the processor on the calling thread; however many loads come, one
    // reset happens at the start of the next block.
    p.setStateInformation (state.getData(), (int) state.getSize());
    p.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (p.resets, 0);

    p.processBlock (buffer, midi);
    EXPECT_EQ (p.resets, 1);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.resets, 1);
    // Both blocks still reach processPlugin, including the one that began with the reset.
    EXPECT_EQ (p.blocks, 2);
}

TEST (PluginProcessor, AttachmentsAndTypedLookupsReturnNullForUnknownIds)
{
    TestProcessor p;
    float received = -1.0f;

    // An unknown id gives no attachment; a known one calls back at once with the parameter's
    // current value, 0.5 for "gain".
    EXPECT_EQ (p.makeParameterAttachment ("nope", [] (float) {}), nullptr);
    auto attachment = p.makeParameterAttachment ("gain", [&] (float v)
                                                 { received = v; });
    ASSERT_NE (attachment, nullptr);
    EXPECT_FLOAT_EQ (received, 0.5f);

    EXPECT_NE (p.getBoolParameter ("hold"), nullptr);
    // A known id of a parameter that is not a bool still gives null.
    EXPECT_EQ (p.getBoolParameter ("gain"), nullptr);
    EXPECT_EQ (p.getBoolParameter ("nope"), nullptr);
}

TEST (PluginProcessor, VersionAndAboutTexts)
{
    TestProcessor p;
    EXPECT_EQ (p.getVersionString(), "1.0.1");

    // The beta suffix is added only while isBetaVersion is true, and its number only when it is
    // not 0.
    p.beta = true;
    EXPECT_EQ (p.getVersionString(), "1.0.1 beta");
    p.betaNumber = 3;
    EXPECT_EQ (p.getVersionString(), "1.0.1 beta 3");

    const auto about = p.getAboutText();
    EXPECT_TRUE (about.startsWith ("Ravo - Undefined Beta \n\nversion 1.0.1 beta 3  (")) << about;
    EXPECT_TRUE (about.endsWith (")"));
    // "Jun 25 2025": month, day and year separated by single blanks.
    const auto date = about.fromLastOccurrenceOf ("(", false, false).dropLastCharacters (1);
    EXPECT_TRUE (juce::StringArray::fromTokens (date, " ", "").size() == 3) << date;
}
