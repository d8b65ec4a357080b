/*
 * Checks the two frequency axes, which map a display proportion (0 to 1) to a frequency up to a
 * maximum, and back again. The linear axis (scale 0) is the proportion times the maximum. The
 * logarithmic axis (scale 1) gives 0-50 Hz a straight segment one octave tall and gives each
 * octave above 50 Hz the same height, so its height in steps is h = log2 (max / 50) + 1. The tests
 * cover worked values, the inverse, round trips, and the ends reached by NaN, infinite,
 * out-of-range and unknown-scale inputs.
 */
#include <engine/FrequencyAxis.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cv::ravo
{
    namespace
    {
        // These are the scale codes passed to both functions; the last test treats any other value
        // as an unknown scale.
        constexpr int linear = 0;
        constexpr int logarithmic = 1;

        // At 48 kHz the log axis spans log2 (24000 / 50) = 8.90689 octaves above 50 Hz,
        // plus one octave's height for 0-50 Hz: h = 9.906890595608518.
        constexpr float nyquist48k = 24000.0f;
        constexpr double stepsAt48k = 9.906890595608518;

        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
    } // namespace

    TEST (FrequencyAxisTests, LogAxisAt48kHzGivesTheWorkedValues)
    {
        struct Case
        {
            double proportion, hertz;
        };

        // A proportion p becomes s = p * h steps: below one step the frequency is 50 * s, above it
        // 50 * 2^(s - 1). For example, p = 0.5 gives s = 4.953445 and 50 * 2^3.953445 = 774.6 Hz.
        const Case cases[] {
            { 0.05, 24.767226489 },      // 50 * h * 0.05, in the linear part
            { 1.0 / stepsAt48k, 50.0 },  // top of the linear part
            { 2.0 / stepsAt48k, 100.0 }, // one octave higher
            { 0.5, 774.596669241 },      // 50 * 2^3.953445
            { 0.75, 4311.649343557 },    // 50 * 2^6.430168
            { 1.0, 24000.0 },
        };

        // The tolerance is relative, 1e-5 of the expected hertz, because float rounding grows with
        // the frequency.
        for (const auto& c : cases)
            EXPECT_NEAR (proportionToFrequency (logarithmic, (float) c.proportion, nyquist48k), c.hertz, c.hertz * 1.0e-5)
                << "proportion " << c.proportion;
    }

    TEST (FrequencyAxisTests, LogInverseGivesOneStepPerOctave)
    {
        // The inverse places f at f / 50 steps below 50 Hz and at log2 (f / 50) + 1 steps above
        // it. For example, 800 Hz is four octaves over 50 Hz, so it sits at 5 / h.
        EXPECT_NEAR (frequencyToProportion (logarithmic, 50.0f, nyquist48k), 1.0 / stepsAt48k, 1.0e-6);
        EXPECT_NEAR (frequencyToProportion (logarithmic, 25.0f, nyquist48k), 0.5 / stepsAt48k, 1.0e-6);
        EXPECT_NEAR (frequencyToProportion (logarithmic, 800.0f, nyquist48k), 5.0 / stepsAt48k, 1.0e-6);
        EXPECT_NEAR (frequencyToProportion (logarithmic, 1600.0f, nyquist48k), 6.0 / stepsAt48k, 1.0e-6);

        // 44.1 kHz: 1000 Hz is log2 (20) + 1 steps of h = log2 (441) + 1 up.
        EXPECT_NEAR (frequencyToProportion (logarithmic, 1000.0f, 22050.0f), 0.5439066637528794, 1.0e-6);
    }

    // The forward linear map is p * maxFrequency even outside 0..1 (1.2 * 22050 = 26460, -0.5
    // gives -11025), while the inverse clamps its result to 0..1.
    TEST (FrequencyAxisTests, LinearAxisScalesWithoutClampingButItsInverseClamps)
    {
        EXPECT_FLOAT_EQ (proportionToFrequency (linear, 0.25f, 22050.0f), 5512.5f);
        EXPECT_FLOAT_EQ (proportionToFrequency (linear, 1.2f, 22050.0f), 26460.0f);
        EXPECT_FLOAT_EQ (proportionToFrequency (linear, -0.5f, 22050.0f), -11025.0f);

        EXPECT_FLOAT_EQ (frequencyToProportion (linear, 5512.5f, 22050.0f), 0.25f);
        EXPECT_FLOAT_EQ (frequencyToProportion (linear, 30000.0f, 22050.0f), 1.0f);
        EXPECT_FLOAT_EQ (frequencyToProportion (linear, -10.0f, 22050.0f), 0.0f);
    }

    TEST (FrequencyAxisTests, RoundTripReturnsTheProportionOnBothScales)
    {
        // Proportions 0.001 to 0.999 in steps of 0.001 go to hertz and back for each listed
        // maximum on both scales. ASSERT stops the test at the first miss.
        for (const auto maxFrequency : { 11025.0f, 22050.0f, 24000.0f, 96000.0f })
        {
            for (const auto scale : { linear, logarithmic })
            {
                for (int i = 1; i < 1000; ++i)
                {
                    const auto proportion = (float) i / 1000.0f;
                    const auto frequency = proportionToFrequency (scale, proportion, maxFrequency);

                    ASSERT_NEAR (frequencyToProportion (scale, frequency, maxFrequency), proportion, 1.0e-5f)
                        << "scale " << scale << ", F " << maxFrequency << ", p " << proportion;
                }
            }
        }
    }

    // NaN, zero and negative proportions give 0 Hz, while proportions above 1 and infinity give
    // the maximum. The inverses clamp the same way, with NaN going to 0.
    TEST (FrequencyAxisTests, OutOfRangeAndNaNInputsGiveTheAxisEnds)
    {
        // Log axis: nothing below the bottom, nothing above the top.
        EXPECT_EQ (proportionToFrequency (logarithmic, nan, nyquist48k), 0.0f);
        EXPECT_EQ (proportionToFrequency (logarithmic, 0.0f, nyquist48k), 0.0f);
        EXPECT_EQ (proportionToFrequency (logarithmic, -0.3f, nyquist48k), 0.0f);
        EXPECT_EQ (proportionToFrequency (logarithmic, 1.5f, nyquist48k), nyquist48k);
        EXPECT_EQ (proportionToFrequency (logarithmic, inf, nyquist48k), nyquist48k);

        EXPECT_EQ (frequencyToProportion (logarithmic, nan, nyquist48k), 0.0f);
        EXPECT_EQ (frequencyToProportion (logarithmic, -100.0f, nyquist48k), 0.0f);
        EXPECT_EQ (frequencyToProportion (logarithmic, nyquist48k, nyquist48k), 1.0f);
        EXPECT_EQ (frequencyToProportion (logarithmic, 1.0e9f, nyquist48k), 1.0f);
        EXPECT_EQ (frequencyToProportion (logarithmic, inf, nyquist48k), 1.0f);

        EXPECT_EQ (frequencyToProportion (linear, nan, nyquist48k), 0.0f);
        EXPECT_EQ (frequencyToProportion (linear, inf, nyquist48k), 1.0f);

        // Unknown scales (the padding choices of "freqScale") map to nothing.
        for (const auto scale : { 2, 5, -1 })
        {
            // An unknown scale code gives 0 in both directions, whatever the other inputs are.
            EXPECT_EQ (proportionToFrequency (scale, 0.5f, nyquist48k), 0.0f);
            EXPECT_EQ (frequencyToProportion (scale, 1000.0f, nyquist48k), 0.0f);
        }
    }
} // namespace cv::ravo
