// Frames to columns of colour codes: Classic interpolation, Enhanced reassignment and its history.
// A level runs from 0 at the floor to 1 at 0 dB; its code is 1 + round(255 x level), 0 below the floor.
//
// Geometry used throughout: N = 1024 at 48 kHz (bins of 46.875 Hz), linear axis. With 129 rows,
// row r shows bin 512 - 4r exactly; with 2049 rows, row r sits at bin 512 - r/4.

#include "engine/ColumnRenderer.h"
#include "engine/FrequencyAxis.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using cv::ravo::AnalysisFormat;
using cv::ravo::ColumnRenderer;
using Frame = cv::ravo::FFTProcessor::Frame;
using Code = ColumnRenderer::Code;

namespace
{
    // Scale 0 selects the linear frequency axis used by every test except the comparison against
    // DirectRenderer.
    constexpr int linearScale = 0;
    constexpr float binWidth = 46.875f;
    // A NaN stands for bad offsets, sample rates and floors, which must all be rejected or lead to
    // code 0.
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    // The fields are transform size, window length, hop, mode and sample rate, in the order that
    // the comparison test spells out.
    AnalysisFormat format (bool enhanced)
    {
        return { 1024, 1023, 127, enhanced, 48000.0 };
    }

    // One bin to place in a frame. The offsets default to zero, so a bin given only an index and a
    // magnitude is neither delayed nor moved.
    struct BinValue
    {
        int index;
        float magnitude, timeOffset = 0.0f, frequencyOffset = 0.0f;
    };

    // Builds a frame of numBins value-initialised bins and sets only the listed ones. The default
    // of 513 is N / 2 + 1 for N = 1024.
    Frame makeFrame (std::initializer_list<BinValue> bins, int numBins = 513)
    {
        Frame frame ((size_t) numBins);

        for (const auto& bin : bins)
            frame[(size_t) bin.index] = { bin.magnitude, bin.timeOffset, bin.frequencyOffset };

        return frame;
    }

    /** The level of a magnitude at a floor of -100 dB, from the definition of the decibel. */
    float levelAtFloor100 (double magnitude)
    {
        // For example, a magnitude of 0.1 is -20 dB, so its level is (-20 + 100) / 100 = 0.8.
        return (float) ((20.0 * std::log10 (magnitude) + 100.0) / 100.0);
    }

    /** The colour code of a level, from its definition. */
    Code codeOf (double level)
    {
        // The level is capped at 1, so the largest code is 256, while levels at or below 0 give
        // code 0. For example, level 0.6 gives 1 + 153 = 154, and level 0.8 gives 205.
        return level > 0.0 ? (Code) (1 + std::lround (255.0 * std::min (level, 1.0))) : Code { 0 };
    }

    std::vector<Code> render (ColumnRenderer& renderer, const Frame& frame, const AnalysisFormat& analysis, int height, float floorDb = -100.0f)
    {
        // Filled with 999, a value no valid code can take, so any row the renderer leaves
        // unwritten shows up as out of range.
        std::vector<Code> column ((size_t) height, Code { 999 });
        renderer.render (frame, analysis, linearScale, floorDb, column.data(), height);
        return column;
    }
} // namespace

TEST (ColumnRenderer, HistoryCoversOneWindowOfHops)
{
    // All three cases fit ceil(L / hop) + 1. For example, 1023 / 127 = 8.06 rounds up to 9, plus 1
    // gives 10; and 255 / 64 = 3.98 rounds up to 4, plus 1 gives 5.
    EXPECT_EQ (ColumnRenderer::getHistoryLength (1023, 127), 10);
    EXPECT_EQ (ColumnRenderer::getHistoryLength (1023, 1023), 2);
    EXPECT_EQ (ColumnRenderer::getHistoryLength (255, 64), 5);
}

struct ClassicCase
{
    const char* name;
    int height, row;
    std::vector<BinValue> bins;
    // Linear magnitude expected in the row before conversion to decibels.
    double expectedMagnitude; // 0: the row stays at level 0
};

class ClassicInterpolation : public ::testing::TestWithParam<ClassicCase>
{
};

// Only magnitudes are set, so the time and frequency offsets stay at their defaults, which Classic
// mode does not read.
TEST_P (ClassicInterpolation, WeighsNeighbouringBinsByARaisedCosine)
{
    const auto& c = GetParam();
    Frame frame (513);

    for (const auto& bin : c.bins)
        frame[(size_t) bin.index].magnitude = bin.magnitude;

    ColumnRenderer renderer;
    const auto column = render (renderer, frame, format (false), c.height);
    // For a magnitude case, the expected level comes from the -100 dB floor that render uses by
    // default.
    const auto expected = c.expectedMagnitude > 0.0 ? levelAtFloor100 (c.expectedMagnitude) : 0.0f;

    EXPECT_EQ (column[(size_t) c.row], codeOf (expected)) << c.name;
}

// Weights for a fraction phi past bin b: (1 - cos(pi phi)) / 2 on bin b + 1, the rest on bin b.
INSTANTIATE_TEST_SUITE_P (Rows,
                          ClassicInterpolation,
                          ::testing::Values (ClassicCase { "on bin 256: that bin alone", 129, 64, { { 255, 0.9f }, { 256, 0.5f }, { 257, 0.9f } }, 0.5 },
                                             ClassicCase { "top row: bin N/2 alone", 129, 0, { { 511, 0.9f }, { 512, 0.25f } }, 0.25 },
                                             ClassicCase { "half-way: 0.5 and 0.5", 2049, 2, { { 511, 0.2f }, { 512, 0.6f } }, 0.4 },
                                             ClassicCase { "a quarter past bin 511", 2049, 3, { { 511, 0.2f }, { 512, 0.6f } }, 0.2 * 0.85355339 + 0.6 * 0.14644661 },
                                             ClassicCase { "below bin 1: bin 1 at weight 0.5, DC ignored", 2049, 2046, { { 0, 1.0f }, { 1, 0.4f } }, 0.2 },
                                             ClassicCase { "the DC row stays empty", 2049, 2048, { { 0, 1.0f }, { 1, 0.4f } }, 0.0 },
                                             ClassicCase { "below the floor", 129, 64, { { 256, 1.0e-6f } }, 0.0 }));

TEST (ColumnRenderer, ClassicLevelOfMinus40DbAtAFloorOfMinus100Is06)
{
    ColumnRenderer renderer;
    // A magnitude of 0.01 is -40 dB, and (-40 + 100) / 100 = 0.6. Bin 256 is row 64 of 129.
    const auto column = render (renderer, makeFrame ({ { 256, 0.01f } }), format (false), 129);
    EXPECT_EQ (column[64], codeOf (0.6));
}

// A time offset in samples, paired with the frame count after which its energy should appear in
// the output.
struct ReassignedTime
{
    float timeOffset;
    int expectedDelay; // frames after its own; -1: never drawn
};

class EnhancedDelay : public ::testing::TestWithParam<ReassignedTime>
{
};

// Only frame 0 carries energy. The next eleven frames are empty, so that any later appearance can
// only come from the history.
TEST_P (EnhancedDelay, EmitsEnergyRoundOfItsPositionOverTheHopFramesLater)
{
    // L = 1023, hop 127: ten history columns; the window centre is 511 samples in.
    const auto [timeOffset, expectedDelay] = GetParam();
    ColumnRenderer renderer;
    const auto empty = makeFrame ({});
    int seenAt = -1;

    for (int frameIndex = 0; frameIndex < 12; ++frameIndex)
    {
        const auto column = render (renderer, frameIndex == 0 ? makeFrame ({ { 256, 0.1f, timeOffset } }) : empty, format (true), 129);

        for (int row = 0; row < 129; ++row)
        {
            if (column[(size_t) row] > 0)
            {
                // Energy must be emitted in exactly one column, not repeated as the history moves
                // on.
                EXPECT_EQ (seenAt, -1) << "drawn twice";
                EXPECT_EQ (row, 64);
                // A magnitude of 0.1 is -20 dB, which is level 0.8 at the -100 dB floor.
                EXPECT_EQ (column[(size_t) row], codeOf (0.8));
                seenAt = frameIndex;
            }
        }
    }

    EXPECT_EQ (seenAt, expectedDelay);
}

INSTANTIATE_TEST_SUITE_P (TimeOffsets,
                          EnhancedDelay,
                          ::testing::Values (ReassignedTime { -511.0f, 0 },
                                             ReassignedTime { -300.0f, 2 },
                                             ReassignedTime { 0.0f, 4 },
                                             ReassignedTime { 511.0f, 8 },
                                             ReassignedTime { 512.0f, -1 },
                                             ReassignedTime { notANumber, -1 }));

struct ReassignedFrequency
{
    float frequencyOffset;
    int expectedRow; // -1: not drawn
};

class EnhancedFrequency : public ::testing::TestWithParam<ReassignedFrequency>
{
};

// A time offset of -511 gives delay 0, so the bin is drawn in the same call. With 2049 rows, each
// quarter bin is one row: bin 256 lands on row 1024, and half a bin higher lands on 1022. The
// check on the frequency offset is strict, so a full bin width either way is rejected.
TEST_P (EnhancedFrequency, PlacesTheBinAtItsReassignedFrequency)
{
    const auto [offset, expectedRow] = GetParam();
    ColumnRenderer renderer;
    const auto column = render (renderer, makeFrame ({ { 256, 0.1f, -511.0f, offset } }), format (true), 2049);

    int drawnRow = -1;

    for (int row = 0; row < 2049; ++row)
        if (column[(size_t) row] > 0)
            drawnRow = row;

    EXPECT_EQ (drawnRow, expectedRow);
}

INSTANTIATE_TEST_SUITE_P (FrequencyOffsets,
                          EnhancedFrequency,
                          ::testing::Values (ReassignedFrequency { 0.0f, 1024 },
                                             ReassignedFrequency { 0.5f * binWidth, 1022 },
                                             ReassignedFrequency { -0.5f * binWidth, 1026 },
                                             ReassignedFrequency { binWidth, -1 },
                                             ReassignedFrequency { -binWidth, -1 },
                                             ReassignedFrequency { notANumber, -1 }));

// Bin 0 is never placed, even when its offset would move it onto the axis. When two bins land in
// one cell, that cell keeps the larger level, not the sum.
TEST (ColumnRenderer, EnhancedNeverDrawsBinZeroAndKeepsTheLouderOfTwoBinsInOneCell)
{
    ColumnRenderer renderer;

    // Bins 256 and 257 both reassigned onto 256.5 x bin width: row 1022 of 2049.
    const auto column = render (renderer,
                                makeFrame ({ { 0, 1.0f, -511.0f, 0.5f * binWidth },
                                             { 256, 0.01f, -511.0f, 0.5f * binWidth },
                                             { 257, 0.1f, -511.0f, -0.5f * binWidth } }),
                                format (true),
                                2049);

    // Level 0.8 from the 0.1 magnitude wins over level 0.6 from the 0.01 magnitude.
    EXPECT_EQ (column[1022], codeOf (0.8));
    EXPECT_EQ (column[2047], 0); // where bin 0 would land
}

// Frames rendered in Classic mode still advance the Enhanced history by one column each.
TEST (ColumnRenderer, ClassicFramesKeepTheHistoryMovingOneColumnPerFrame)
{
    // Energy due 8 frames later survives three Classic frames in between and still arrives on time.
    ColumnRenderer renderer;
    // Offset 511 means a delay of 8. This first call's column is not checked, since the energy is
    // not due yet.
    render (renderer, makeFrame ({ { 256, 0.1f, 511.0f } }), format (true), 129);

    for (int frameIndex = 1; frameIndex <= 8; ++frameIndex)
    {
        // Frames 1 to 3 use Classic mode and frames 4 to 8 use Enhanced, so the shift must carry
        // across the change of mode.
        const auto column = render (renderer, makeFrame ({}), format (frameIndex > 3), 129);
        EXPECT_EQ (column[64], frameIndex == 8 ? codeOf (0.8) : 0) << "frame " << frameIndex;
    }
}

// At a floor of 0 dB, any level above the floor is drawn at full scale (code 256), even the -40 dB
// bin, in both modes.
TEST (ColumnRenderer, AFloorOf0DbDrawsEveryLevelAtFull)
{
    for (const auto enhanced : { false, true })
    {
        ColumnRenderer renderer;
        const auto column = render (renderer, makeFrame ({ { 256, 0.01f, -511.0f } }), format (enhanced), 129, 0.0f);

        for (int row = 0; row < 129; ++row)
            EXPECT_EQ (column[(size_t) row], row == 64 ? codeOf (1.0) : 0) << "row " << row << (enhanced ? " enhanced" : " classic");
    }
}

// Whatever the input, every code stays at 256 or below. A sample rate that is not positive,
// including NaN, gives an empty column.
TEST (ColumnRenderer, DegenerateInputsGiveCodesInRange)
{
    // Sample rates of 0 and NaN, one-row and empty columns, frames of any bin count, odd floors.
    const Frame frames[] = {
        Frame(),
        makeFrame ({ { 0, 1.0f } }, 1),
        makeFrame ({ { 1, 1.0f, 0.0f, 1.0f } }, 2),
        makeFrame ({ { 256, 0.5f, 3.0f, 2.0f }, { 512, 2.0f } }),
        makeFrame ({ { 3000, 0.5f }, { 4999, 1.0f, 100.0f, -3.0f } }, 5000),
    };

    for (const auto sampleRate : { 48000.0, 0.0, -1.0, (double) notANumber })
        for (const auto enhanced : { false, true })
            for (const auto height : { 0, 1, 2, 129 })
                for (const auto floorDb : { -100.0f, 0.0f, 6.0f, notANumber })
                {
                    // A fresh renderer for each setting, so that history from another height or
                    // rate cannot carry over. Within a setting, the five frames share it.
                    ColumnRenderer renderer;
                    auto analysis = format (enhanced);
                    analysis.sampleRate = sampleRate;

                    for (const auto& frame : frames)
                    {
                        const auto column = render (renderer, frame, analysis, height, floorDb);

                        for (const auto code : column)
                        {
                            ASSERT_LE (code, codeOf (1.0))
                                << "rate " << sampleRate << " height " << height << " floor " << floorDb << " bins " << frame.size();

                            // Written as a negated comparison so that a NaN rate also counts as
                            // not positive.
                            if (! (sampleRate > 0.0))
                            {
                                ASSERT_EQ (code, 0);
                            }
                        }
                    }
                }
}

namespace
{
    /** Colour codes computed per pixel the direct way, with a logarithm for every level and
        every reassigned frequency: the pictures the looked-up tables must reproduce exactly.
    */
    class DirectRenderer
    {
    public:
        // Works like ColumnRenderer::render but without tables. Enhanced bins go into a history
        // column chosen by their time offset, and the oldest column is emitted. Classic rows
        // interpolate between the two bins around each row's frequency.
        std::vector<Code> render (const Frame& frame, const AnalysisFormat& f, int scale, float floorDb, int height)
        {
            const auto numColumns = ColumnRenderer::getHistoryLength (f.windowLength, f.hop);

            // The history is rebuilt, and so cleared, when the hop length changes or a nonzero
            // height changes. A height of 0 keeps the old columns.
            if (history.size() != (size_t) numColumns || (height > 0 && history.front().size() != (size_t) height))
                history.assign ((size_t) numColumns, std::vector<float> ((size_t) height, 0.0f));

            // The column emitted by the previous call moves to the back and is cleared, to serve
            // as the slot furthest in the future.
            std::rotate (history.begin(), history.begin() + 1, history.end());
            std::fill (history.back().begin(), history.back().end(), 0.0f);

            const auto maxFrequency = (float) (f.sampleRate / 2.0);
            const auto widthOfBin = (float) (f.sampleRate / f.transformSize);
            std::vector<float> levels ((size_t) height, 0.0f);

            if (f.enhanced)
            {
                const auto halfWindow = (float) (f.windowLength / 2);
                const auto lastRow = (float) std::max (height - 1, 0);

                // The loop starts at 1, so bin 0 is never placed.
                for (size_t i = 1; i < frame.size(); ++i)
                {
                    const auto& bin = frame[i];

                    // Skips bins that are zero, negative, NaN or quieter than -140 dB. The negated
                    // form also rejects NaN.
                    if (! (bin.magnitude > 0.0f) || ! (decibels (bin.magnitude) > -140.0f))
                        continue;

                    // Also rejects NaN time offsets, since every comparison with NaN is false.
                    if (! (-halfWindow <= bin.timeOffset && bin.timeOffset <= halfWindow))
                        continue;

                    const auto delay = juce::roundToInt ((halfWindow + bin.timeOffset) * (1.0f / (float) f.hop));
                    const auto frequency = (float) ((double) i * f.sampleRate / f.transformSize) + bin.frequencyOffset;

                    // The frequency offset must be strictly less than one bin width either way,
                    // and the resulting frequency must lie strictly between 0 and Nyquist.
                    if (! (-widthOfBin < bin.frequencyOffset && bin.frequencyOffset < widthOfBin) || ! (0.0f < frequency && frequency < maxFrequency))
                        continue;

                    const auto level = std::min (levelOf (decibels (bin.magnitude), floorDb), 1.0f);

                    // A delay of numColumns or more has no column; with L = 1023 and hop 127 the
                    // largest delay is 8 of 10.
                    if (! (level > 0.0f) || delay < 0 || delay >= numColumns)
                        continue;

                    // Rows run from the top of the axis down, so 1 minus the proportion puts high
                    // frequencies near row 0.
                    const auto row = juce::roundToInt (lastRow * (1.0f - cv::ravo::frequencyToProportion (scale, frequency, maxFrequency)));
                    auto& target = history[(size_t) delay][(size_t) row];
                    target = std::max (target, level);
                }

                // The column that is due now goes out as this call's levels. It stays at the front
                // until the next call rotates it to the back.
                levels = history.front();
            }
            else
            {
                const auto nyquistBin = f.transformSize / 2;

                for (int row = 0; row < height; ++row)
                {
                    // For a single row, the divisor becomes 1 instead of 0, which places that row
                    // at the top of the axis.
                    const auto frequency = cv::ravo::proportionToFrequency (scale, 1.0f - (float) row / (float) std::max (height - 1, 1), maxFrequency);
                    const auto bins = frequency * (1.0f / widthOfBin);
                    // The position is clamped between 0 and the Nyquist bin. A NaN or negative
                    // position becomes 0, because the comparison with 0 fails.
                    const auto position = bins > 0.0f ? std::min (bins, (float) nyquistBin) : 0.0f;
                    const auto below = std::min ((int) position, nyquistBin);
                    const auto above = std::min (below + 1, nyquistBin);
                    // Raised-cosine weight on the upper bin. For example, a position of 511.5
                    // gives (1 - cos(pi / 2)) / 2 = 0.5.
                    const auto weight = (1.0f - std::cos (juce::MathConstants<float>::pi * (position - (float) below))) * 0.5f;
                    const auto magnitudeOf = [&] (int b)
                    { return b < (int) frame.size() ? frame[(size_t) b].magnitude : 0.0f; };

                    auto energy = weight * magnitudeOf (above);

                    // The DC bin never contributes, so the row at bin 0 gets energy only from bin
                    // 1, and its weight there is 0.
                    if (below != 0)
                        energy += (1.0f - weight) * magnitudeOf (below);

                    const auto db = energy > 0.0f ? decibels (energy) : -140.0f;
                    // When the floor is negative, the level is clamped to 0..1. Otherwise any
                    // energy above -140 dB is drawn at full scale.
                    levels[(size_t) row] = floorDb < 0.0f ? juce::jlimit (0.0f, 1.0f, levelOf (db, floorDb)) : (db > -140.0f ? 1.0f : 0.0f);
                }
            }

            std::vector<Code> codes ((size_t) height);

            for (size_t row = 0; row < codes.size(); ++row)
                codes[row] = levels[row] > 0.0f ? (Code) (1 + juce::roundToInt (255.0f * std::min (levels[row], 1.0f))) : Code { 0 };

            return codes;
        }

    private:
        // Clamped at -140 dB, the level below which both renderers treat a bin as silent.
        static float decibels (float magnitude) { return std::max (20.0f * std::log10 (magnitude), -140.0f); }
        static float levelOf (float db, float floorDb) { return floorDb < 0.0f ? (db - floorDb) / -floorDb : 1.0f; }

        std::vector<std::vector<float>> history;
    };

    /** Magnitudes all over the range, and some on the very edges between two colours. */
    Frame randomFrame (juce::Random& random, const AnalysisFormat& f, float floorDb)
    {
        Frame frame ((size_t) f.transformSize / 2 + 1);
        const auto widthOfBin = (float) (f.sampleRate / f.transformSize);

        for (auto& bin : frame)
        {
            const auto choice = random.nextInt (10);
            // Magnitudes are spread evenly in log from 1e-8 to 10, so from -160 to +20 dB. One
            // draw in ten then becomes exactly 0.
            auto magnitude = (float) std::pow (10.0, random.nextDouble() * 9.0 - 8.0);

            if (choice == 0)
                magnitude = 0.0f;

            if (choice == 1 && floorDb < 0.0f)
            {
                // Where 255 x level is a whole number and a half, give or take a few floats.
                const auto decibels = floorDb * (1.0 - (random.nextInt (256) + 0.5) / 255.0);
                magnitude = (float) std::pow (10.0, decibels / 20.0);

                for (auto steps = random.nextInt (7) - 3; steps != 0; steps += steps > 0 ? -1 : 1)
                    magnitude = std::nextafter (magnitude, steps > 0 ? 2.0f : 0.0f);
            }

            bin = { magnitude,
                    (random.nextFloat() * 2.2f - 1.1f) * (float) (f.windowLength / 2),
                    (random.nextFloat() * 2.2f - 1.1f) * widthOfBin };
        }

        return frame;
    }
} // namespace

// Both renderers take the same random frames and must give identical codes at every row, so the
// looked-up tables must match the logarithms exactly.
TEST (ColumnRenderer, LookedUpCodesEqualTheDirectComputationEverywhere)
{
    // Sizes, floors, both axes and both modes; frames of the same run share one renderer, so
    // the history and the cached tables carry from frame to frame as they do in the builder.
    struct Analysis
    {
        double sampleRate;
        int transformSize, hop;
    };

    // The sample rates, transform sizes and hops differ, so bin widths and history lengths vary.
    // The window length is always N - 1.
    const Analysis analyses[] = { { 48000.0, 1024, 127 }, { 44100.0, 256, 64 }, { 192000.0, 8192, 480 } };
    // A fixed seed, so that any failing frame can be reproduced.
    juce::Random random (13);

    for (const auto& analysis : analyses)
        for (const auto height : { 1, 2, 129, 700, 1000, 2000 })
            for (const auto floorDb : { -140.0f, -100.0f, -47.3f, -1.0f, 0.0f })
                for (const auto scale : { 0, 1 })
                    for (const auto enhanced : { false, true })
                    {
                        const AnalysisFormat f { analysis.transformSize, analysis.transformSize - 1, analysis.hop, enhanced, analysis.sampleRate };
                        ColumnRenderer renderer;
                        DirectRenderer direct;

                        for (int frameIndex = 0; frameIndex < 3; ++frameIndex)
                        {
                            const auto frame = randomFrame (random, f, floorDb);
                            std::vector<Code> looked ((size_t) height);
                            renderer.render (frame, f, scale, floorDb, looked.data(), height);

                            ASSERT_EQ (looked, direct.render (frame, f, scale, floorDb, height))
                                << analysis.sampleRate << " Hz, N " << analysis.transformSize << ", height " << height << ", floor "
                                << floorDb << ", scale " << scale << (enhanced ? ", Enhanced" : ", Classic") << ", frame " << frameIndex;
                        }
                    }
}
