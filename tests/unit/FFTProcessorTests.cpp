#include "SteadyToneFrames.h"
#include "engine/FFTProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

using cv::ravo::FFTProcessor;

namespace
{
    using Frame = FFTProcessor::Frame;
    constexpr double twoPi = 6.283185307179586;

    std::vector<float> sine (double frequency, double sampleRate, int numSamples, double amplitude = 1.0)
    {
        std::vector<float> samples ((size_t) numSamples);

        for (int n = 0; n < numSamples; ++n)
            samples[(size_t) n] = (float) (amplitude * std::sin (twoPi * frequency * n / sampleRate));

        return samples;
    }

    std::vector<float> noise (int numSamples, int seed)
    {
        juce::Random random (seed);
        std::vector<float> samples ((size_t) numSamples);

        for (auto& s : samples)
            s = random.nextFloat() * 2.0f - 1.0f;

        return samples;
    }

    /** The analysis window, computed here in double precision: Hann and Gaussian from their
    formulas, the others from JUCE's tables, all but the Gaussian scaled to sum to L. */
    std::vector<double> referenceWindow (int type, int length)
    {
        std::vector<double> window ((size_t) length);
        const auto centre = (length - 1) * 0.5;

        if (type == FFTProcessor::gaussianWindow)
        {
            for (int n = 0; n < length; ++n)
                window[(size_t) n] = std::exp (-0.5 * std::pow ((n - centre) / (length / 6.0), 2.0));

            return window;
        }

        if (type == juce::dsp::WindowingFunction<double>::hann)
        {
            for (int n = 0; n < length; ++n)
                window[(size_t) n] = 0.5 - 0.5 * std::cos (twoPi * n / (length - 1));

            const auto sum = std::accumulate (window.begin(), window.end(), 0.0);

            for (auto& w : window)
                w *= length / sum;

            return window;
        }

        juce::dsp::WindowingFunction<double>::fillWindowingTables (window.data(),
                                                                   (size_t) length,
                                                                   (juce::dsp::WindowingFunction<double>::WindowingMethod) type,
                                                                   true,
                                                                   5.0);
        return window;
    }

    /** One-sided amplitudes of the windowed samples, zero-padded to size, by a direct DFT. */
    std::vector<double> directDftMagnitudes (const std::vector<float>& samples, const std::vector<double>& window, int size)
    {
        std::vector<std::complex<double>> twiddles ((size_t) size);

        for (int i = 0; i < size; ++i)
            twiddles[(size_t) i] = std::polar (1.0, -twoPi * i / size);

        std::vector<double> magnitudes ((size_t) size / 2 + 1);

        for (int k = 0; k <= size / 2; ++k)
        {
            std::complex<double> sum;

            for (size_t n = 0; n < window.size(); ++n)
                sum += (double) samples[n] * window[n] * twiddles[(size_t) k * n % (size_t) size];

            magnitudes[(size_t) k] = std::abs (sum) * (k == 0 || k == size / 2 ? 1.0 : 2.0) / size;
        }

        return magnitudes;
    }

    class FFTProcessorTest : public ::testing::Test
    {
    protected:
        /** Pushes in blocks of 512 as a host would, then runs one analysis pass. */
        void analyse (const std::vector<float>& samples)
        {
            for (size_t start = 0; start < samples.size(); start += 512)
                fft.pushSamples (samples.data() + start, (int) std::min<size_t> (512, samples.size() - start));

            fft.processPendingSamples();
        }

        std::vector<Frame> popAll() { return ravo::test::popAllFrames (fft); }

        /** One frame from exactly these samples: the hop is the window length. */
        Frame analyseOneWindow (const std::vector<float>& samples)
        {
            fft.setHop (fft.getWindowLength());
            analyse (samples);
            auto frames = popAll();
            EXPECT_EQ (frames.size(), 1u);
            return frames.empty() ? Frame {} : frames.front();
        }

        FFTProcessor fft { false }; // driven by hand, without the thread
    };

    constexpr int hann = juce::dsp::WindowingFunction<float>::hann;
} // namespace

//==============================================================================
TEST_F (FFTProcessorTest, StartsWithAHannWindowOf1023)
{
    EXPECT_EQ (fft.getWindowLength(), 1023);
    EXPECT_EQ (fft.getTransformSize(), 1024);
    EXPECT_EQ (fft.getHop(), 0);
    EXPECT_EQ (fft.getSampleRate(), 44100.0);
    EXPECT_EQ (fft.getNumFramesReady(), 0);
}

struct SpectrumCase
{
    FFTProcessor::Settings settings;
    int transformSize;
};

class FFTProcessorSpectrumTest : public FFTProcessorTest
    , public ::testing::WithParamInterface<SpectrumCase>
{
};

TEST_P (FFTProcessorSpectrumTest, ClassicMagnitudesMatchADirectDft)
{
    const auto [settings, size] = GetParam();
    fft.setSettings (settings);
    fft.processPendingSamples(); // applies the settings

    ASSERT_EQ (fft.getWindowLength(), settings.length);
    ASSERT_EQ (fft.getTransformSize(), size);

    const auto samples = noise (settings.length, settings.length);
    const auto frame = analyseOneWindow (samples);
    const auto expected = directDftMagnitudes (samples, referenceWindow (settings.window, settings.length), size);

    ASSERT_EQ (frame.size(), (size_t) size / 2 + 1); // DC to Nyquist, both included

    for (size_t k = 0; k < frame.size(); ++k)
        ASSERT_NEAR (frame[k].magnitude, expected[k], 2.0e-5) << "bin " << k;
}

INSTANTIATE_TEST_SUITE_P (Windows,
                          FFTProcessorSpectrumTest,
                          ::testing::Values (SpectrumCase { { 1023, 0, hann }, 1024 },
                                             SpectrumCase { { 1000, 0, juce::dsp::WindowingFunction<float>::kaiser }, 1024 },
                                             SpectrumCase { { 300, 0, juce::dsp::WindowingFunction<float>::rectangular }, 512 },
                                             SpectrumCase { { 511, 1, juce::dsp::WindowingFunction<float>::blackman }, 1024 },
                                             SpectrumCase { { 255, 2, FFTProcessor::gaussianWindow }, 1024 },
                                             SpectrumCase { { 255, 7, juce::dsp::WindowingFunction<float>::flatTop }, 256 }));

TEST_F (FFTProcessorTest, SinesAt48kReadTheirKnownLevels)
{
    // Bin 21 of a 1024-point FFT at 48 kHz is centred on 984.375 Hz.
    const auto centred = analyseOneWindow (sine (984.375, 48000.0, 1023));
    EXPECT_NEAR (centred[21].magnitude, 0.999, 0.0005);

    const auto offCentre = analyseOneWindow (sine (1000.0, 48000.0, 1023));
    EXPECT_NEAR (offCentre[21].magnitude, 0.93, 0.005);
    EXPECT_NEAR (offCentre[22].magnitude, 0.74, 0.005);
}

TEST_F (FFTProcessorTest, EnhancedReassignsASineToItsFrequency)
{
    fft.setSampleRate (48000.0);
    fft.enhanced = true;
    const auto frame = analyseOneWindow (sine (1000.0, 48000.0, 1023));

    for (int k = 20; k <= 23; ++k)
    {
        const auto& bin = frame[(size_t) k];
        EXPECT_NEAR (k * 48000.0 / 1024.0 + bin.frequencyOffset, 1000.0, 0.05) << "bin " << k;
        EXPECT_NEAR (bin.timeOffset, 0.0, 0.05) << "bin " << k;
    }
}

TEST_F (FFTProcessorTest, AQuietSineBesideALoudOneIsReassignedAsPreciselyAsALoudOne)
{
    // At the largest size the time-ramped window is millions of times the derivative one:
    // should either spectrum blur the other, the offsets miss by tenths of a hertz.
    fft.setSampleRate (48000.0);
    fft.enhanced = true;
    fft.setWindowLength (8191);
    fft.processPendingSamples();

    auto samples = sine (1000.0, 48000.0, 8191);
    const auto quiet = sine (6000.0, 48000.0, 8191, 1.0e-3);

    for (size_t n = 0; n < samples.size(); ++n)
        samples[n] += quiet[n];

    const auto frame = analyseOneWindow (samples);

    for (const auto& [frequency, first] : { std::pair { 1000.0, 170 }, { 6000.0, 1023 } })
    {
        for (int k = first; k <= first + 2; ++k)
        {
            const auto& bin = frame[(size_t) k];
            EXPECT_NEAR (k * 48000.0 / 8192.0 + bin.frequencyOffset, frequency, 0.05) << "bin " << k;
            EXPECT_NEAR (bin.timeOffset, 0.0, 0.05) << "bin " << k;
        }
    }
}

TEST_F (FFTProcessorTest, EveryWindowReassignsASineNearItsFrequency)
{
    // The peak bins of a 1000 Hz sine point at it. Windows that end in zero are exact to
    // well below 0.01 Hz; those that end in a step (rectangular, Hamming, Kaiser, the
    // truncated Gaussian) are less so, but a wrong derivative misses by tens of Hz.
    constexpr double toleranceHz[] = { 3.0, 0.01, 0.01, 0.3, 0.01, 0.01, 0.01, 0.5, 0.6 };
    fft.setSampleRate (48000.0);
    fft.enhanced = true;

    for (int type = 0; type <= FFTProcessor::gaussianWindow; ++type)
    {
        fft.setSettings ({ 1023 - type - 1, 0, type }); // a new length makes the window apply
        fft.processPendingSamples();
        const auto frame = analyseOneWindow (sine (1000.0, 48000.0, fft.getWindowLength()));

        for (int k = 21; k <= 22; ++k)
            EXPECT_NEAR (k * 48000.0 / 1024.0 + frame[(size_t) k].frequencyOffset, 1000.0, toleranceHz[type])
                << "window " << type << ", bin " << k;
    }
}

TEST_F (FFTProcessorTest, EnhancedTimeOffsetsPlaceAnImpulse)
{
    fft.enhanced = true;

    for (const auto& [position, expectedOffset] : { std::pair { 511, 0.0 }, { 766, 255.0 }, { 256, -255.0 } })
    {
        std::vector<float> samples (1023, 0.0f);
        samples[(size_t) position] = 1.0f;
        const auto frame = analyseOneWindow (samples);

        ASSERT_EQ (frame.size(), 513u);

        for (size_t k = 0; k < frame.size(); ++k)
        {
            ASSERT_GT (frame[k].magnitude, 0.0f);
            ASSERT_NEAR (frame[k].timeOffset, expectedOffset, 0.01) << "impulse at " << position << ", bin " << k;
        }
    }
}

TEST_F (FFTProcessorTest, QuietBinsAboveTheGateArePlacedByTheirOwnFrame)
{
    // With the floor at -140 dB nothing is gated. A loud sine between two bins gives bin 10 a
    // frequency offset of about +56 Hz; the next window holds only a quiet impulse 60 samples
    // after the centre, under 1e-6 in every bin. Its bins must point at the impulse (time +60,
    // no frequency offset), not keep the sine's offsets.
    fft.setSampleRate (48000.0);
    fft.setFloor (-140.0f);
    fft.enhanced = true;
    fft.setWindowLength (255);
    fft.processPendingSamples();

    const auto loud = analyseOneWindow (sine (10.3 * 48000.0 / 256.0, 48000.0, 255));
    ASSERT_NEAR (loud[10].frequencyOffset, 0.3 * 48000.0 / 256.0, 1.0);

    std::vector<float> impulse (255, 0.0f);
    impulse[127 + 60] = 6.0e-5f;
    const auto quiet = analyseOneWindow (impulse);

    for (size_t k = 1; k < quiet.size() - 1; ++k)
    {
        ASSERT_GT (quiet[k].magnitude, 1.0e-7f) << "bin " << k;
        ASSERT_LT (quiet[k].magnitude, 1.0e-6f) << "bin " << k;
        EXPECT_NEAR (quiet[k].timeOffset, 60.0, 0.5) << "bin " << k;
        EXPECT_NEAR (quiet[k].frequencyOffset, 0.0, 1.0) << "bin " << k;
    }
}

TEST_F (FFTProcessorTest, FloorGatesQuietBins)
{
    struct Case
    {
        float floorDb, amplitude;
        bool shown;
    };

    // A bin-centred sine of amplitude a reads 0.999 a; the gate is 10^(floor/20) above -100 dB.
    for (const auto& c : { Case { -140.0f, 0.0009f, true },
                           Case { -100.0f, 0.0009f, true },
                           Case { -60.0f, 0.0009f, false },
                           Case { -60.0f, 0.0011f, true },
                           Case { -20.0f, 0.05f, false },
                           Case { -20.0f, 0.2f, true } })
    {
        fft.setFloor (c.floorDb);
        const auto frame = analyseOneWindow (sine (984.375, 48000.0, 1023, c.amplitude));
        EXPECT_EQ (frame[21].magnitude > 0.0f, c.shown) << "floor " << c.floorDb << ", amplitude " << c.amplitude;
    }
}

TEST_F (FFTProcessorTest, FullFrameFifoKeepsTheNewest)
{
    // Eleven windows more than the FIFO holds, of constant levels 1, 2, ...; a constant v reads
    // v * L/N in bin 0.
    constexpr int held = FFTProcessor::frameFifoCapacity - 1;
    fft.setHop (1023);

    // A pass per window: the sample FIFO holds fewer windows than the frame FIFO.
    for (int level = 1; level <= held + 11; ++level)
        analyse (std::vector<float> (1023, (float) level));

    ASSERT_EQ (fft.getNumFramesReady(), held);
    const auto frames = popAll();
    ASSERT_EQ (frames.size(), (size_t) held);

    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_NEAR (frames[i].front().magnitude, (12.0 + (double) i) * 1023.0 / 1024.0, 1.0e-3);
}

TEST_F (FFTProcessorTest, NewFftSizeKeepsTheFramesAlreadyQueued)
{
    fft.setHop (256);
    analyse (noise (4 * 256, 1));

    fft.setWindowLength (4095);
    analyse (noise (4 * 256, 2));

    EXPECT_EQ (fft.getTransformSize(), 4096);
    EXPECT_EQ (fft.getWindowLength(), 4095);

    std::vector<size_t> sizes;

    for (const auto& frame : popAll())
        sizes.push_back (frame.size());

    EXPECT_EQ (sizes, (std::vector<size_t> { 513, 513, 513, 513, 2049, 2049, 2049, 2049 }));
}

TEST_F (FFTProcessorTest, HopBelowOneProducesNothing)
{
    for (const auto hop : { 0, -5 })
    {
        fft.setHop (hop);
        analyse (noise (5000, 3));
        EXPECT_EQ (fft.getNumFramesReady(), 0);
    }
}

TEST_F (FFTProcessorTest, HopLongerThanTheWindowUsesItsFirstSamples)
{
    // FFT 256 with a hop of 600 (more than 2N): of every hop, the first 255 samples hold the
    // level 1, 2, 3 and the other 345 a level that must never reach the window.
    fft.setWindowLength (255);
    fft.setHop (600);
    std::vector<float> samples;

    for (int hop = 1; hop <= 3; ++hop)
    {
        samples.insert (samples.end(), 255, (float) hop);
        samples.insert (samples.end(), 345, 1000.0f);
    }

    analyse (samples);
    const auto frames = popAll();

    ASSERT_EQ (frames.size(), 3u);

    for (size_t i = 0; i < frames.size(); ++i)
    {
        ASSERT_EQ (frames[i].size(), 129u);
        EXPECT_NEAR (frames[i].front().magnitude, (double) (i + 1) * 255.0 / 256.0, 1.0e-4);
    }
}

TEST_F (FFTProcessorTest, DiscardPendingDataEmptiesBothFifosAndKeepsTheWindow)
{
    const auto first = noise (1023, 4);
    fft.setHop (1023);
    analyse (first); // one frame queued, not popped, and no sample left over

    fft.discardPendingData();
    EXPECT_EQ (fft.getNumFramesReady(), 0);

    // Nothing was thrown away, so the audio goes on: one more sample slides the window by one.
    fft.setHop (1);
    analyse ({ 0.5f });
    const auto frames = popAll();
    ASSERT_EQ (frames.size(), 1u);

    auto expectedWindow = std::vector<float> (first.begin() + 1, first.end());
    expectedWindow.push_back (0.5f);
    const auto expected = directDftMagnitudes (expectedWindow, referenceWindow (hann, 1023), 1024);

    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_NEAR (frames[0][k].magnitude, expected[k], 2.0e-5) << "bin " << k;
}

TEST_F (FFTProcessorTest, DiscardedSamplesHoldFramesBackUntilTheWindowHoldsOnlyNewOnes)
{
    fft.setHop (1023);
    analyse (noise (1023 + 700, 4)); // a frame, and 700 samples queued
    fft.discardPendingData();

    // A frame per sample from here, but none that joins the window's old samples to new ones.
    fft.setHop (1);
    const auto fresh = noise (1023, 5);
    analyse ({ fresh.begin(), fresh.end() - 1 });
    EXPECT_EQ (fft.getNumFramesReady(), 0);

    analyse ({ fresh.back() });
    const auto frames = popAll();
    ASSERT_EQ (frames.size(), 1u);

    const auto expected = directDftMagnitudes (fresh, referenceWindow (hann, 1023), 1024);

    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_NEAR (frames[0][k].magnitude, expected[k], 2.0e-5) << "bin " << k;
}

namespace
{
    /** A sine at the centre of a bin at 48 kHz for FFTs of 256 and more, far enough from 0 Hz
        that its mirror image leaks next to nothing into its bins: frames then differ by the
        sine's phase only in rounding. It goes on across calls, as audio goes on while the
        analysis loses some of it.
    */
    struct ContinuingSine
    {
        std::vector<float> next (int numSamples)
        {
            std::vector<float> samples ((size_t) numSamples);

            for (auto& s : samples)
                s = (float) (0.5 * std::sin (twoPi * frequency * (double) n++ / 48000.0));

            return samples;
        }

        static constexpr double frequency = 31 * 187.5;
        long n = 0;
    };

    /** Pushes blocks of 512, each analysed before the next comes, as "ana" keeps up with a host. */
    void play (FFTProcessor& fft, ContinuingSine& sine, int numSamples)
    {
        for (int done = 0; done < numSamples; done += 512)
        {
            const auto block = sine.next (std::min (512, numSamples - done));
            fft.pushSamples (block.data(), (int) block.size());
            fft.processPendingSamples();
        }
    }

    enum class Gap
    {
        frozen,
        skipped,
        discarded,
        droppedFromTheFullQueue,
        cutFromABlockLargerThanTheQueue
    };

    /** Loses some of the sine in one of the ways the analysis can, the sine going on meanwhile,
        by amounts that leave it out of phase.
    */
    void loseSome (Gap gap, FFTProcessor& fft, ContinuingSine& sine)
    {
        constexpr int capacity = FFTProcessor::sampleFifoCapacity;

        switch (gap)
        {
            case Gap::frozen:
                fft.freeze = true;
                play (fft, sine, 1500);
                fft.freeze = false;
                break;

            case Gap::skipped:
                sine.next (1500);
                fft.skipInput();
                break;

            case Gap::discarded:
                fft.pushSamples (sine.next (100).data(), 100);
                fft.discardPendingData();
                break;

            case Gap::droppedFromTheFullQueue:
                for (int i = 0; i < capacity / 500 + 3; ++i)
                    fft.pushSamples (sine.next (500).data(), 500);
                break;

            case Gap::cutFromABlockLargerThanTheQueue:
                fft.pushSamples (sine.next (capacity + 1000).data(), capacity + 1000);
                break;
        }
    }
} // namespace

TEST (FFTProcessorGaps, NoFrameSpansAGapInTheInput)
{
    const std::pair<Gap, const char*> gaps[] { { Gap::frozen, "frozen" },
                                               { Gap::skipped, "skipped" },
                                               { Gap::discarded, "discarded" },
                                               { Gap::droppedFromTheFullQueue, "dropped from the full queue" },
                                               { Gap::cutFromABlockLargerThanTheQueue, "cut from a block larger than the queue" } };

    // Of a hop longer than the window, only the first samples enter it.
    for (const auto [length, hop] : { std::pair { 1023, 400 }, { 255, 600 } })
    {
        const auto toneBin = juce::roundToInt (ContinuingSine::frequency * (length + 1) / 48000.0);

        for (const auto& [gap, name] : gaps)
        {
            SCOPED_TRACE (juce::String (name) + ", window " + juce::String (length) + ", hop " + juce::String (hop));
            FFTProcessor fft { false };
            fft.setWindowLength (length);
            fft.setHop (hop);
            ContinuingSine sine;

            // Steady frames, once the window is full, differ only by the sine's phase. Some
            // samples are left over for the frame across the gap.
            play (fft, sine, 20 * hop + 100);
            const auto steadyFrames = ravo::test::popAllFrames (fft);
            ASSERT_EQ (steadyFrames.size(), 20u);
            const auto& steady = steadyFrames.back();
            const auto steadyEnergy = ravo::test::mostEnergyAwayFromTone (steadyFrames.begin() + length / hop + 1, steadyFrames.end(), toneBin);

            loseSome (gap, fft, sine);
            constexpr int numSamplesAfter = 20 * 512;
            play (fft, sine, numSamplesAfter);
            const auto frames = ravo::test::popAllFrames (fft);

            // For at most a window's length no frame is made; then they simply go on.
            EXPECT_GE ((int) frames.size(), numSamplesAfter / hop - (length + hop - 1) / hop - 1);

            EXPECT_LE (ravo::test::mostEnergyAwayFromTone (frames.begin(), frames.end(), toneBin), 2.0 * steadyEnergy);
            EXPECT_LE (ravo::test::mostDifferenceFrom (steady, frames), 1.0e-5);
        }
    }
}

TEST_F (FFTProcessorTest, FreezeDropsPushedSamples)
{
    fft.setHop (1023);
    fft.freeze = true;
    analyse (noise (1023, 6));
    EXPECT_EQ (fft.getNumFramesReady(), 0);

    fft.freeze = false;
    analyse (noise (1023, 6));
    EXPECT_EQ (fft.getNumFramesReady(), 1);
}

//==============================================================================
namespace
{
    template <typename Condition>
    bool dispatchMessagesUntil (Condition&& condition, int timeoutMs = 2000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        return condition();
    }
} // namespace

TEST (FFTProcessorSampleRate, ChangesReachTheMessageThreadOnce)
{
    FFTProcessor fft { false };
    std::vector<double> reported;
    fft.onSampleRateChanged = [&] (double rate)
    { reported.push_back (rate); };

    fft.setSampleRate (48000.0);
    ASSERT_TRUE (dispatchMessagesUntil ([&]
                                        { return ! reported.empty(); }));

    fft.setSampleRate (48000.0); // unchanged
    fft.setSampleRate (0.0);     // not a rate: ignored
    fft.setSampleRate (-1.0);
    dispatchMessagesUntil ([]
                           { return false; },
                           30);

    EXPECT_EQ (reported, std::vector<double> { 48000.0 });
    EXPECT_EQ (fft.getSampleRate(), 48000.0);
}

TEST (FFTProcessorSampleRate, MessageOutlivingItsProcessorIsDropped)
{
    int numCalls = 0;

    {
        FFTProcessor fft { false };
        fft.onSampleRateChanged = [&numCalls] (double)
        { ++numCalls; };
        fft.setSampleRate (96000.0);
    }

    dispatchMessagesUntil ([]
                           { return false; },
                           30);
    EXPECT_EQ (numCalls, 0);
}

//==============================================================================
// With the thread "ana" running.

TEST (FFTProcessorThread, PushedSamplesWakeTheAnalysis)
{
    FFTProcessor fft;
    fft.setHop (256);
    const auto samples = noise (10 * 256, 7);

    for (size_t start = 0; start < samples.size(); start += 128)
        fft.pushSamples (samples.data() + start, 128);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);

    while (fft.getNumFramesReady() < 10 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    EXPECT_EQ (fft.getNumFramesReady(), 10);
}

TEST (FFTProcessorThread, AudioAnalysisAndImageThreadsRunTogether)
{
    // For ThreadSanitizer: an audio thread that changes the FFT size and mode and freezes
    // now and then while it pushes, "ana", an image-builder thread that pops, and this thread
    // discarding.
    FFTProcessor fft;
    fft.setSampleRate (48000.0);
    fft.setHop (240);
    std::atomic<bool> audioDone { false };
    std::atomic<bool> framesValid { true };

    std::thread audio ([&]
                       {
        const auto block = noise (512, 8);

        for (int i = 0; i < 1500; ++i)
        {
            fft.setWindowLength ((i / 100) % 2 == 0 ? 1023 : 4095);
            fft.enhanced = (i / 50) % 2 == 0;
            fft.freeze = (i / 20) % 7 == 0;
            fft.pushSamples (block.data(), 512);

            if (i % 64 == 0)
                std::this_thread::yield();
        }

        audioDone = true; });

    std::thread image ([&]
                       {
        FFTProcessor::Frame frame;

        while (! audioDone || fft.getNumFramesReady() > 0)
        {
            while (fft.popFrame (frame))
            {
                if (frame.size() != 513 && frame.size() != 2049)
                    framesValid = false;

                for (const auto& bin : frame)
                    if (! std::isfinite (bin.magnitude) || ! std::isfinite (bin.timeOffset) || ! std::isfinite (bin.frequencyOffset))
                        framesValid = false;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        } });

    for (int i = 0; i < 20 && ! audioDone; ++i)
    {
        fft.discardPendingData();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    audio.join();
    fft.stopThread (1000);
    image.join();

    EXPECT_TRUE (framesValid);
}
