// What the audio hook hands to the analysis thread, observed through the frames it makes.

#include "SteadyToneFrames.h"
#include "engine/AudioPluginAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using cv::ravo::AudioPluginAudioProcessor;
namespace ids = cv::ravo::ParameterIDs;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int fft1024Choice = 2;
    constexpr double binCentre21 = 21.0 * sampleRate / 1024.0; // 984.375 Hz

    // Stands in for hosts that ignore the layout check, so a block can have extra outputs.
    struct AnyLayoutProcessor : AudioPluginAudioProcessor
    {
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };

    void setPlain (AudioPluginAudioProcessor& p, const juce::ParameterID& id, float plain)
    {
        auto* parameter = p.getParameterTree().getParameter (id.getParamID());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    template <typename Condition>
    bool waitFor (Condition&& condition)
    {
        for (int i = 0; i < 2000 && ! condition(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        return condition();
    }

    /** Prepares a processor for an FFT of 1024 with one frame per 1024 samples, as a showing display would. */
    void prepare (AudioPluginAudioProcessor& p, int blockSize)
    {
        setPlain (p, ids::fftSize, (float) fft1024Choice);
        setPlain (p, ids::mode, 0.0f);
        p.setRateAndBufferSizeDetails (sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
        p.getFFTProcessor().setHop (1024);
        p.setAnalysisPaused (false);
    }

    /** Runs blocks whose channel 0 carries a full-scale sine at bin 21's centre; other channels are silent. */
    void runSine (AudioPluginAudioProcessor& p, int numChannels, int blockSize, int numBlocks)
    {
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        juce::MidiBuffer midi;
        const auto step = juce::MathConstants<double>::twoPi * binCentre21 / sampleRate;
        long n = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            buffer.clear();
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (0, i, (float) std::sin (step * (double) n++));

            p.processBlock (buffer, midi);
        }
    }

    /** Magnitude of bin 21 in the newest frame the analysis made. */
    float newestBin21 (AudioPluginAudioProcessor& p)
    {
        auto& fft = p.getFFTProcessor();
        cv::ravo::FFTProcessor::Frame frame;
        float magnitude = -1.0f;

        while (fft.popFrame (frame))
            if (frame.size() == 513)
                magnitude = frame[21].magnitude;

        return magnitude;
    }
} // namespace

TEST (AnalysisFeed, MixesEveryChannelOfTheBlockToMono)
{
    // Channel 0 alone carries the sine: the mix holds it at 1/n of its level, where the extra
    // outputs (copies of channel 0) count as channels of the block too.
    const struct
    {
        int inputs, outputs;
        float expected;
    } cases[] { { 1, 1, 1.0f }, { 2, 2, 0.5f }, { 2, 4, 0.75f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inputs) + " in, " + juce::String (c.outputs) + " out");
        AnyLayoutProcessor p;
        ASSERT_TRUE (p.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::canonicalChannelSet (c.inputs)));
        ASSERT_TRUE (p.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::canonicalChannelSet (c.outputs)));
        prepare (p, 512);

        runSine (p, c.outputs, 512, 12);
        ASSERT_TRUE (waitFor ([&]
                              { return p.getFFTProcessor().getNumFramesMade() >= 5; }));
        EXPECT_NEAR (newestBin21 (p), 0.999f * c.expected, 0.002f);
    }
}

TEST (AnalysisFeed, OversizedBlocksAreQueuedWhole)
{
    AudioPluginAudioProcessor p;
    prepare (p, 256);

    // Blocks far above the prepared size are mixed in pieces, never by growing a buffer.
    runSine (p, 2, 8192, 2);
    ASSERT_TRUE (waitFor ([&]
                          { return p.getFFTProcessor().getNumFramesMade() >= 16; }));
    EXPECT_EQ (p.getFFTProcessor().getNumFramesMade(), 16u);
    EXPECT_NEAR (newestBin21 (p), 0.4995f, 0.002f);
}

TEST (AnalysisFeed, ForwardsTheWindowLengthClampedToTheRealSizes)
{
    const struct
    {
        int choice, expectedLength;
    } cases[] { { 0, 255 }, { 3, 2047 }, { 5, 8191 }, { 9, 8191 } };

    AudioPluginAudioProcessor p;
    prepare (p, 64);

    for (const auto& c : cases)
    {
        setPlain (p, ids::fftSize, (float) c.choice);
        runSine (p, 2, 64, 40); // "ana" wakes once a hop of samples is queued
        EXPECT_TRUE (waitFor ([&]
                              { return p.getFFTProcessor().getWindowLength() == c.expectedLength; }))
            << "choice " << c.choice << " gave " << p.getFFTProcessor().getWindowLength();
    }
}

TEST (AnalysisFeed, FreezeStopsTheQueueButStillForwardsSettings)
{
    AudioPluginAudioProcessor p;
    prepare (p, 512);
    setPlain (p, ids::freeze, 1.0f);
    setPlain (p, ids::mode, 1.0f);
    setPlain (p, ids::fftSize, 4.0f);

    runSine (p, 2, 512, 20);
    EXPECT_TRUE (p.getFFTProcessor().isEnhanced());
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_EQ (p.getFFTProcessor().getNumFramesMade(), 0u);

    // The new size was requested while frozen and is in force as soon as audio flows again.
    setPlain (p, ids::freeze, 0.0f);
    runSine (p, 2, 512, 4);
    EXPECT_TRUE (waitFor ([&]
                          { return p.getFFTProcessor().getWindowLength() == 4095; }));
}

TEST (AnalysisFeed, NothingReachesTheAnalysisWhilePaused)
{
    AudioPluginAudioProcessor p;
    prepare (p, 512);
    p.setAnalysisPaused (true);
    setPlain (p, ids::fftSize, 5.0f);

    runSine (p, 2, 512, 20);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_EQ (p.getFFTProcessor().getNumFramesMade(), 0u);
    EXPECT_EQ (p.getFFTProcessor().getWindowLength(), 1023);
}

TEST (AnalysisFeed, AttachmentsForwardTheDisplaySettings)
{
    AudioPluginAudioProcessor p;
    auto& builder = p.getImageBuilder();
    EXPECT_EQ (builder.getFrequencyScale(), 1); // "Log" by default

    const struct
    {
        float choice;
        int expected;
    } scales[] { { 0.0f, 0 }, { 1.0f, 1 }, { 3.0f, 0 }, { 5.0f, 0 } };

    for (const auto& s : scales)
    {
        setPlain (p, ids::freqScale, s.choice);
        EXPECT_EQ (builder.getFrequencyScale(), s.expected) << "choice " << s.choice;
    }
}

//==============================================================================
namespace
{
    /** A sine that goes on across blocks, as a host's audio does while the analysis skips it. */
    struct SteadySine
    {
        void fill (juce::AudioBuffer<float>& buffer)
        {
            const auto step = juce::MathConstants<double>::twoPi * binCentre21 / sampleRate;

            for (int i = 0; i < buffer.getNumSamples(); ++i, ++n)
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    buffer.setSample (channel, i, (float) (0.5 * std::sin (step * (double) n)));
        }

        long n = 0;
    };

} // namespace

TEST (AnalysisFeed, NoFrameSpansTheAudioThatWentByUnanalysed)
{
    // Blocks of 480 leave nothing queued between hops of 240; blocks of 512 leave some.
    const struct
    {
        float mode;
        int blockSize;
    } cases[] { { 0.0f, 512 }, { 0.0f, 480 }, { 1.0f, 480 } };

    constexpr int fft2048Choice = 3, hop = 240, length = 2047, toneBin = 42;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode > 0.0f ? "Enhanced" : "Classic") + ", blocks of " + juce::String (c.blockSize));

        AudioPluginAudioProcessor p; // paused, as no display shows yet
        setPlain (p, ids::fftSize, (float) fft2048Choice);
        setPlain (p, ids::mode, c.mode);
        p.setRateAndBufferSizeDetails (sampleRate, c.blockSize);
        p.prepareToPlay (sampleRate, c.blockSize);
        auto& fft = p.getFFTProcessor();
        fft.setHop (hop);

        SteadySine sine;
        juce::AudioBuffer<float> buffer (2, c.blockSize);
        juce::MidiBuffer midi;

        // Each block is analysed before the next comes, as "ana" keeps up with a host.
        const auto play = [&] (int numBlocks)
        {
            for (int i = 0; i < numBlocks; ++i)
            {
                sine.fill (buffer);
                p.processBlock (buffer, midi);
                ASSERT_TRUE (waitFor ([&]
                                      { return fft.getNumSamplesQueued() < hop; }));
            }
        };

        // What the display does when it shows.
        const auto show = [&]
        {
            fft.discardPendingData();
            p.setAnalysisPaused (false);
        };

        // The tone plays before the display first shows, through a freeze, and while the display
        // is hidden; while nothing is analysed it goes on, half a cycle or so from where it was.
        constexpr int numBlocksAfter = 40;
        play (9);
        show();
        play (numBlocksAfter);
        const auto afterFirstShow = ravo::test::popAllFrames (fft);

        setPlain (p, ids::freeze, 1.0f);
        play (9);
        setPlain (p, ids::freeze, 0.0f);
        play (numBlocksAfter);
        const auto afterFreeze = ravo::test::popAllFrames (fft);

        p.setAnalysisPaused (true);
        play (9);
        show();
        play (numBlocksAfter);
        const auto afterHiddenDisplay = ravo::test::popAllFrames (fft);

        // The last frames, long after the display first showed, differ only by the sine's phase.
        ASSERT_GT (afterFirstShow.size(), 60u);
        ASSERT_EQ (afterFirstShow.back().size(), 1025u);
        const auto& steady = afterFirstShow.back();
        const auto steadyEnergy = ravo::test::mostEnergyAwayFromTone (afterFirstShow.end() - 30, afterFirstShow.end(), toneBin);

        for (const auto& [what, frames] : { std::pair { "first show", &afterFirstShow }, { "freeze", &afterFreeze }, { "hidden display", &afterHiddenDisplay } })
        {
            SCOPED_TRACE (what);

            // For at most a window's length no frame is made; then they simply go on.
            EXPECT_GE ((int) frames->size(), numBlocksAfter * c.blockSize / hop - (length + hop - 1) / hop - 1);
            EXPECT_LE ((int) frames->size(), (numBlocksAfter * c.blockSize + hop - 1) / hop);

            EXPECT_LE (ravo::test::mostEnergyAwayFromTone (frames->begin(), frames->end(), toneBin), 2.0 * steadyEnergy);
            EXPECT_LE (ravo::test::mostDifferenceFrom (steady, *frames), 1.0e-5);
        }
    }
}
