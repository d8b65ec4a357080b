// Frames to columns of levels: Classic interpolation, Enhanced reassignment and its history.
//
// Geometry used throughout: N = 1024 at 48 kHz (bins of 46.875 Hz), linear axis. With 129 rows,
// row r shows bin 512 - 4r exactly; with 2049 rows, row r sits at bin 512 - r/4.

#include "engine/ColumnRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using cv::ravo::AnalysisFormat;
using cv::ravo::ColumnRenderer;
using Frame = cv::ravo::FFTProcessor::Frame;

namespace
{
    constexpr int linearScale = 0;
    constexpr float binWidth = 46.875f;
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    AnalysisFormat format (bool enhanced)
    {
        return { 1024, 1023, 127, enhanced, 48000.0 };
    }

    struct BinValue
    {
        int index;
        float magnitude, timeOffset = 0.0f, frequencyOffset = 0.0f;
    };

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
        return (float) ((20.0 * std::log10 (magnitude) + 100.0) / 100.0);
    }

    std::vector<float> render (ColumnRenderer& renderer, const Frame& frame, const AnalysisFormat& analysis, int height, float floorDb = -100.0f)
    {
        std::vector<float> column ((size_t) height, -1.0f);
        renderer.render (frame, analysis, linearScale, floorDb, column.data(), height);
        return column;
    }
} // namespace

TEST (ColumnRenderer, HistoryCoversOneWindowOfHops)
{
    EXPECT_EQ (ColumnRenderer::getHistoryLength (1023, 127), 10);
    EXPECT_EQ (ColumnRenderer::getHistoryLength (1023, 1023), 2);
    EXPECT_EQ (ColumnRenderer::getHistoryLength (255, 64), 5);
}

struct ClassicCase
{
    const char* name;
    int height, row;
    std::vector<BinValue> bins;
    double expectedMagnitude; // 0: the row stays at level 0
};

class ClassicInterpolation : public ::testing::TestWithParam<ClassicCase>
{
};

TEST_P (ClassicInterpolation, WeighsNeighbouringBinsByARaisedCosine)
{
    const auto& c = GetParam();
    Frame frame (513);

    for (const auto& bin : c.bins)
        frame[(size_t) bin.index].magnitude = bin.magnitude;

    ColumnRenderer renderer;
    const auto column = render (renderer, frame, format (false), c.height);
    const auto expected = c.expectedMagnitude > 0.0 ? levelAtFloor100 (c.expectedMagnitude) : 0.0f;

    EXPECT_NEAR (column[(size_t) c.row], expected, 2.0e-4f) << c.name;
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
    const auto column = render (renderer, makeFrame ({ { 256, 0.01f } }), format (false), 129);
    EXPECT_NEAR (column[64], 0.6f, 1.0e-5f);
}

struct ReassignedTime
{
    float timeOffset;
    int expectedDelay; // frames after its own; -1: never drawn
};

class EnhancedDelay : public ::testing::TestWithParam<ReassignedTime>
{
};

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
            if (column[(size_t) row] > 0.0f)
            {
                EXPECT_EQ (seenAt, -1) << "drawn twice";
                EXPECT_EQ (row, 64);
                EXPECT_NEAR (column[(size_t) row], 0.8f, 1.0e-5f);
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

TEST_P (EnhancedFrequency, PlacesTheBinAtItsReassignedFrequency)
{
    const auto [offset, expectedRow] = GetParam();
    ColumnRenderer renderer;
    const auto column = render (renderer, makeFrame ({ { 256, 0.1f, -511.0f, offset } }), format (true), 2049);

    int drawnRow = -1;

    for (int row = 0; row < 2049; ++row)
        if (column[(size_t) row] > 0.0f)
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

    EXPECT_NEAR (column[1022], 0.8f, 1.0e-5f);
    EXPECT_EQ (column[2047], 0.0f); // where bin 0 would land
}

TEST (ColumnRenderer, ClassicFramesKeepTheHistoryMovingOneColumnPerFrame)
{
    // Energy due 8 frames later survives three Classic frames in between and still arrives on time.
    ColumnRenderer renderer;
    render (renderer, makeFrame ({ { 256, 0.1f, 511.0f } }), format (true), 129);

    for (int frameIndex = 1; frameIndex <= 8; ++frameIndex)
    {
        const auto column = render (renderer, makeFrame ({}), format (frameIndex > 3), 129);
        EXPECT_NEAR (column[64], frameIndex == 8 ? 0.8f : 0.0f, 1.0e-5f) << "frame " << frameIndex;
    }
}

TEST (ColumnRenderer, AFloorOf0DbDrawsEveryLevelAtFull)
{
    for (const auto enhanced : { false, true })
    {
        ColumnRenderer renderer;
        const auto column = render (renderer, makeFrame ({ { 256, 0.01f, -511.0f } }), format (enhanced), 129, 0.0f);

        for (int row = 0; row < 129; ++row)
        {
            ASSERT_FALSE (std::isnan (column[(size_t) row]));
            EXPECT_EQ (column[(size_t) row], row == 64 ? 1.0f : 0.0f) << "row " << row << (enhanced ? " enhanced" : " classic");
        }
    }
}

TEST (ColumnRenderer, DegenerateInputsGiveFiniteLevelsInRange)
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
                    ColumnRenderer renderer;
                    auto analysis = format (enhanced);
                    analysis.sampleRate = sampleRate;

                    for (const auto& frame : frames)
                    {
                        const auto column = render (renderer, frame, analysis, height, floorDb);

                        for (const auto level : column)
                        {
                            ASSERT_TRUE (level >= 0.0f && level <= 1.0f)
                                << "rate " << sampleRate << " height " << height << " floor " << floorDb << " bins " << frame.size();

                            if (! (sampleRate > 0.0))
                            {
                                ASSERT_EQ (level, 0.0f);
                            }
                        }
                    }
                }
}
