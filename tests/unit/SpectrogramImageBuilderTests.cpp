// The image builder: combining frames, drawing columns (Static cursor, Scroll shift), resizing,
// colour maps and the published picture. "ima" is driven directly through processFrames and
// processPendingFrames, one loop turn per call.
//
// Geometry: N = 1024 at 48 kHz on a linear axis; with 129 rows, row r shows bin 512 - 4r. A
// frame of one magnitude everywhere paints rows 0-127 in one colour and leaves the DC row black.

#include "ImageTestHelpers.h"

#include "engine/SpectrogramImageBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using cv::ravo::ColourMap;
using cv::ravo::FFTProcessor;
using cv::ravo::SpectrogramImageBuilder;
using Frame = FFTProcessor::Frame;

namespace
{
    constexpr int rows = 129;
    constexpr int turbo = 9;
    constexpr int background = -1;

    /** The magnitude drawn with entry colourIndex of the table at a floor of -100 dB. */
    float magnitudeOfColour (int colourIndex)
    {
        return (float) std::pow (10.0, (100.0 * colourIndex / 255.0 - 100.0) / 20.0);
    }

    /** Bins from 256 up (rows 0-64) in one colour, the bins below (rows 65-127) in another. */
    Frame frameOfColours (int topColour, int bottomColour)
    {
        Frame frame (513);

        for (int bin = 0; bin < 513; ++bin)
            frame[(size_t) bin].magnitude = magnitudeOfColour (bin >= 256 ? topColour : bottomColour);

        return frame;
    }

    Frame frameOfColour (int colourIndex) { return frameOfColours (colourIndex, colourIndex); }

    juce::uint32 pixelAt (const juce::Image& picture, int x, int y)
    {
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        return reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getNativeARGB();
    }
} // namespace

class SpectrogramImageBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fft.setHop (240);
        fft.setSampleRate (48000.0);
        builder.setFloor (-100.0f);
        builder.setColourMap (std::make_unique<ColourMap> (turbo));

        for (int i = 0; i < ColourMap::tableSize; ++i)
            colourIndexes[turboMap.lookupTable[i].getNativeARGB()] = i;

        ASSERT_EQ (colourIndexes.size(), (size_t) ColourMap::tableSize) << "the test needs 256 distinct colours";
    }

    void resize (int width, int height)
    {
        builder.setImageSize (width, height);
        builder.processFrames (nullptr, 0);
    }

    /** One loop turn that finds these frames queued. */
    void drawBatch (const std::vector<Frame>& frames)
    {
        builder.processFrames (frames.data(), (int) frames.size());
    }

    void drawBatch (const std::vector<int>& colours)
    {
        std::vector<Frame> frames;

        for (auto colour : colours)
            frames.push_back (frameOfColour (colour));

        drawBatch (frames);
    }

    void drawOne (const Frame& frame) { builder.processFrames (&frame, 1); }

    /** The table entry of a pixel of the newest picture: background, or -2 for another colour. */
    int colourAt (int x, int y = 0)
    {
        const auto& picture = builder.getLatestImage();
        const auto argb = pixelAt (picture, x, y);

        if (argb == juce::PixelARGB (255, 0, 0, 0).getNativeARGB())
            return background;

        const auto found = colourIndexes.find (argb);
        return found != colourIndexes.end() ? found->second : -2;
    }

    FFTProcessor fft { false }; // driven by the test, without "ana"
    SpectrogramImageBuilder builder { fft };
    const ColourMap turboMap { turbo };
    std::map<juce::uint32, int> colourIndexes;
};

TEST_F (SpectrogramImageBuilderTest, HasNoPictureUntilASizeIsRequested)
{
    drawBatch (std::vector<int> { 10, 20 });
    EXPECT_TRUE (builder.getLatestImage().isNull());

    resize (10, rows);
    ASSERT_FALSE (builder.getLatestImage().isNull());
    EXPECT_EQ (builder.getLatestImage().getBounds(), juce::Rectangle<int> (0, 0, 10, rows));
    EXPECT_EQ (colourAt (0), background);
}

TEST_F (SpectrogramImageBuilderTest, MinusFortyDbAtAFloorOfMinus100IsColour153)
{
    resize (10, rows);
    drawOne (Frame (513, { 0.01f, 0.0f, 0.0f }));

    EXPECT_EQ (colourAt (0, 0), 153);
    EXPECT_EQ (colourAt (0, 100), 153);
    EXPECT_EQ (colourAt (0, rows - 1), background); // DC
    EXPECT_EQ (colourAt (1, 0), background);
}

TEST_F (SpectrogramImageBuilderTest, CombinesFramesPerColumnByTheirMaximum)
{
    resize (10, rows);
    builder.setFramesPerColumn (3);

    drawOne (frameOfColours (100, 30));
    drawOne (frameOfColours (40, 220));
    EXPECT_EQ (colourAt (0, 0), background) << "no column before the third frame";

    drawOne (frameOfColours (60, 10));
    EXPECT_EQ (colourAt (0, 0), 100);
    EXPECT_EQ (colourAt (0, 100), 220);
    EXPECT_EQ (colourAt (1, 0), background);

    // Groups carry over from one loop turn to the next.
    drawBatch (std::vector<int> { 5, 6 });
    drawBatch (std::vector<int> { 7, 8 });
    EXPECT_EQ (colourAt (1, 0), 7);
    drawBatch (std::vector<int> { 9, 10, 11, 12 });
    EXPECT_EQ (colourAt (2, 0), 10);
    EXPECT_EQ (colourAt (3, 0), background);
    drawOne (frameOfColour (13));
    EXPECT_EQ (colourAt (3, 0), 13);
}

TEST_F (SpectrogramImageBuilderTest, LoweringFramesPerColumnBelowTheRunningCountStillEmits)
{
    resize (10, rows);
    builder.setFramesPerColumn (4);
    drawBatch (std::vector<int> { 50, 60, 70 });

    builder.setFramesPerColumn (2);
    drawOne (frameOfColour (20));
    EXPECT_EQ (colourAt (0), 70);

    drawBatch (std::vector<int> { 30, 40 });
    EXPECT_EQ (colourAt (1), 40);
}

TEST_F (SpectrogramImageBuilderTest, StaticCursorWrapsAfterTheLastColumn)
{
    resize (500, rows);
    drawBatch (std::vector<int> (499, 10));
    EXPECT_EQ (colourAt (498), 10);
    EXPECT_EQ (colourAt (499), background);

    drawOne (frameOfColour (77));
    EXPECT_EQ (colourAt (499), 77);

    drawOne (frameOfColour (88));
    EXPECT_EQ (colourAt (0), 88);
    EXPECT_EQ (colourAt (1), 10);
}

TEST_F (SpectrogramImageBuilderTest, SwitchingToScrollFinishesTheSweepBeforeShifting)
{
    resize (500, rows);
    drawBatch (std::vector<int> (200, 10));
    builder.setScrollMode (true);

    auto colourOf = [] (int column)
    { return 20 + column % 200; };

    for (int x = 200; x < 499; ++x)
        drawOne (frameOfColour (colourOf (x)));

    for (int x = 200; x < 499; ++x)
        ASSERT_EQ (colourAt (x), colourOf (x)) << "column " << x;

    EXPECT_EQ (colourAt (499), background);

    // The cursor has reached the last column: from now on the picture shifts.
    drawOne (frameOfColour (250));
    EXPECT_EQ (colourAt (499), 250);
    EXPECT_EQ (colourAt (498), background);
    EXPECT_EQ (colourAt (497), colourOf (498));
    EXPECT_EQ (colourAt (0), 10);
}

TEST_F (SpectrogramImageBuilderTest, ScrollBatchReachingTheEdgeGoesOneColumnAtATime)
{
    resize (500, rows);
    drawBatch (std::vector<int> (495, 10));
    builder.setScrollMode (true);

    // Four columns finish the sweep at 495-498; the other six each shift the picture by one.
    drawBatch (std::vector<int> { 101, 102, 103, 104, 105, 106, 107, 108, 109, 110 });

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (colourAt (489 + i), 101 + i);

    EXPECT_EQ (colourAt (493), background); // the last column, never drawn by the sweep

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (colourAt (494 + i), 105 + i);
}

TEST_F (SpectrogramImageBuilderTest, ScrollBatchWiderThanThePictureKeepsTheNewestColumns)
{
    builder.setScrollMode (true);
    resize (30, rows);

    std::vector<int> colours;

    for (int i = 1; i <= 40; ++i)
        colours.push_back (100 + i);

    drawBatch (colours);

    for (int x = 0; x < 30; ++x)
        ASSERT_EQ (colourAt (x), 111 + x) << "column " << x;
}

TEST_F (SpectrogramImageBuilderTest, ScrollModeSteadyStateShiftsByTheBatch)
{
    builder.setScrollMode (true);
    resize (50, rows);
    drawBatch (std::vector<int> { 1, 2, 3 });
    drawBatch (std::vector<int> { 4, 5 });

    EXPECT_EQ (colourAt (49), 5);
    EXPECT_EQ (colourAt (48), 4);
    EXPECT_EQ (colourAt (45), 1);
    EXPECT_EQ (colourAt (44), background);
}

TEST_F (SpectrogramImageBuilderTest, BatchesAcrossThePictureEdgeLandColumnByColumn)
{
    // Batches of every size up to wider than the picture, so that some run across its right
    // edge (Static) or across the ring's end (Scroll); each column checked in every row.
    constexpr int width = 11;

    for (const auto scrolling : { false, true })
    {
        SCOPED_TRACE (scrolling ? "Scroll" : "Static");
        builder.setScrollMode (scrolling);
        resize (width + 1, rows);
        resize (width, rows);

        std::vector<int> written;

        for (const auto size : { 3, 5, 6, 2, 9, 4, 13, 1 })
        {
            std::vector<int> batch;

            for (int i = 0; i < size; ++i)
                batch.push_back (20 + (int) written.size() + i);

            drawBatch (batch);
            written.insert (written.end(), batch.begin(), batch.end());

            // Static: column x holds the newest colour written at x; Scroll: the newest
            // colours in order, the newest at the right edge.
            for (int x = 0; x < width; ++x)
            {
                // Columns not written yet keep what the picture held before (the sweep, for Scroll).
                auto expected = -3;

                if (scrolling)
                {
                    const auto k = (int) written.size() - width + x;

                    if (k >= 0)
                        expected = written[(size_t) k];
                }
                else
                {
                    for (size_t k = 0; k < written.size(); ++k)
                        if ((int) k % width == x)
                            expected = written[k];
                }

                if (expected == -3)
                    continue;

                for (int y = 0; y < rows - 1; ++y) // the last row, DC, stays black
                    ASSERT_EQ (colourAt (x, y), expected) << "after " << written.size() << " columns, column " << x << ", row " << y;
            }
        }
    }
}

class SpectrogramImageBuilderResizeTest : public SpectrogramImageBuilderTest
{
protected:
    /** Columns that differ across the width and down the height: column x of a batch of n. */
    static std::vector<Frame> varyingColumns (int n)
    {
        std::vector<Frame> frames;

        for (int x = 0; x < n; ++x)
            frames.push_back (frameOfColours (20 + x % 200, 230 - x % 150));

        return frames;
    }

    /** Fills a scrolling picture with columns that differ across the width and down the height. */
    juce::Image scrollPicture (int width, int height)
    {
        builder.setScrollMode (true);
        resize (width, height);
        drawBatch (varyingColumns (width));
        return builder.getLatestImage().createCopy();
    }

    /** A Static picture in its second sweep, the cursor at column 200: the columns right of it
        are what the first sweep drew.
    */
    juce::Image sweptPicture (int width, int height)
    {
        resize (width, height);
        drawBatch (varyingColumns (width + 200));
        return builder.getLatestImage().createCopy();
    }

    void resizeFrozen (int width, int height)
    {
        builder.setImageSize (width, height, true);
        builder.processFrames (nullptr, 0);
    }

    /** Size changes as the editor makes them while frozen (settings panel, clean view, a drag
        of its corner, "2x"): each keeps the whole picture, scaled; back at the picture's own
        size it is the very picture that was frozen.
    */
    void expectKeptWholeThroughSizeChanges (const juce::Image& before)
    {
        const juce::Point<int> sizes[] { { 400, rows }, { 700, rows }, { 1000, 2 * rows }, { 333, 100 }, { 500, rows } };

        for (const auto size : sizes)
        {
            SCOPED_TRACE (testing::Message() << size.x << " x " << size.y);
            resizeFrozen (size.x, size.y);
            const auto& after = builder.getLatestImage();
            ASSERT_EQ (after.getBounds(), juce::Rectangle<int> (size.x, size.y));
            EXPECT_TRUE (ravo::test::looksScaledFrom (after, before));
        }

        EXPECT_TRUE (ravo::test::samePixels (builder.getLatestImage(), before));

        // "2x" repeats every pixel.
        resizeFrozen (1000, 2 * rows);
        const auto& doubled = builder.getLatestImage();

        for (int y = 0; y < 2 * rows; ++y)
            for (int x = 0; x < 1000; ++x)
                ASSERT_EQ (pixelAt (doubled, x, y), pixelAt (before, x / 2, y / 2)) << x << ", " << y;
    }
};

TEST_F (SpectrogramImageBuilderResizeTest, AFrozenSweepIsKeptWholeAndCarriesOnWhereItWas)
{
    const auto before = sweptPicture (500, rows);
    ASSERT_NE (colourAt (300), background) << "the first sweep's columns should be right of the cursor";

    expectKeptWholeThroughSizeChanges (before);

    // Resumed at twice the size: the sweep goes on at column 400, the old picture right of it.
    drawOne (frameOfColour (5));
    EXPECT_EQ (colourAt (400), 5);
    EXPECT_EQ (pixelAt (builder.getLatestImage(), 402, 0), pixelAt (before, 201, 0));

    // Frozen again later, the picture as it is now is the one kept.
    resizeFrozen (2000, 4 * rows);
    EXPECT_EQ (colourAt (800), 5);
    EXPECT_EQ (colourAt (801), 5);
    EXPECT_EQ (pixelAt (builder.getLatestImage(), 804, 0), pixelAt (before, 201, 0));

    // Not frozen: the columns right of the sweep go, as always, and a frozen change after that
    // starts from what is left.
    resize (1000, 2 * rows);
    EXPECT_EQ (colourAt (500), background);
    resizeFrozen (2000, 4 * rows);
    EXPECT_EQ (colourAt (1000), background);
}

TEST_F (SpectrogramImageBuilderResizeTest, AFrozenScrollingPictureIsKeptWholeAndShiftsOnItsRightEdge)
{
    const auto before = scrollPicture (500, rows);

    expectKeptWholeThroughSizeChanges (before);

    resizeFrozen (700, rows);
    const auto rightEdge = pixelAt (builder.getLatestImage(), 699, 0);
    drawOne (frameOfColour (5));
    EXPECT_EQ (colourAt (699), 5);
    EXPECT_EQ (pixelAt (builder.getLatestImage(), 698, 0), rightEdge);
}

TEST_F (SpectrogramImageBuilderResizeTest, DoublingStretchesThePictureWithNearestPixels)
{
    const auto before = scrollPicture (500, 300);
    resize (1000, 600);

    const auto& after = builder.getLatestImage();
    ASSERT_EQ (after.getBounds(), juce::Rectangle<int> (0, 0, 1000, 600));

    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1000; ++x)
            ASSERT_EQ (pixelAt (after, x, y), pixelAt (before, x / 2, y / 2)) << x << ", " << y;
}

TEST_F (SpectrogramImageBuilderResizeTest, WideningKeepsTheNewestColumnsUnscaledAtTheRightEdge)
{
    const auto before = scrollPicture (500, 300);
    resize (700, 300);

    const auto& after = builder.getLatestImage();

    for (int y = 0; y < 300; ++y)
    {
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ (colourAt (x, y), background);

        for (int x = 0; x < 500; ++x)
            ASSERT_EQ (pixelAt (after, 200 + x, y), pixelAt (before, x, y)) << x << ", " << y;
    }

    // The next column lands at the right edge.
    drawOne (frameOfColour (5));
    EXPECT_EQ (colourAt (699), 5);
    EXPECT_EQ (pixelAt (builder.getLatestImage(), 698, 0), pixelAt (before, 499, 0));
}

TEST_F (SpectrogramImageBuilderResizeTest, HalvingSqueezesTheWholePictureWithTheNewestAtTheRightEdge)
{
    const auto before = scrollPicture (1000, 300);
    resize (500, 300);

    const auto& after = builder.getLatestImage();

    for (int x = 0; x < 500; ++x)
    {
        const auto pixel = pixelAt (after, x, 0);
        ASSERT_TRUE (pixel == pixelAt (before, 2 * x, 0) || pixel == pixelAt (before, 2 * x + 1, 0)) << "column " << x;
    }

    drawOne (frameOfColour (5));
    EXPECT_EQ (colourAt (499), 5);
}

TEST_F (SpectrogramImageBuilderTest, StaticResizingKeepsTheSweepAndCarriesOnWhereItEnds)
{
    resize (500, rows);
    drawBatch (std::vector<int> (200, 10));

    resize (1000, 2 * rows);
    EXPECT_EQ (colourAt (399, 0), 10);
    EXPECT_EQ (colourAt (400, 0), background);
    drawOne (frameOfColour (33));
    EXPECT_EQ (colourAt (400, 0), 33);

    // Narrower (not half): the columns left of the last one stay as they were.
    resize (300, 2 * rows);
    EXPECT_EQ (colourAt (298, 0), 10);
    EXPECT_EQ (colourAt (299, 0), background);
    drawOne (frameOfColour (44));
    EXPECT_EQ (colourAt (299, 0), 44);
}

TEST_F (SpectrogramImageBuilderTest, ReplacingTheColourMapChangesOnlyLaterColumns)
{
    resize (10, rows);
    drawOne (frameOfColour (100));

    builder.setColourMap (std::make_unique<ColourMap> (0));
    EXPECT_EQ (builder.getColourMap()->index, 0);
    drawOne (frameOfColour (100));

    const ColourMap gray (0);
    const auto& picture = builder.getLatestImage();
    EXPECT_EQ (pixelAt (picture, 0, 0), turboMap.lookupTable[100].getNativeARGB());
    EXPECT_EQ (pixelAt (picture, 1, 0), gray.lookupTable[100].getNativeARGB());
}

TEST_F (SpectrogramImageBuilderTest, TakingThePictureTwiceWithoutAPassGivesTheSamePicture)
{
    resize (10, rows);
    drawOne (frameOfColour (100));

    const auto* first = builder.getLatestImage().getPixelData();
    EXPECT_EQ (builder.getLatestImage().getPixelData(), first);

    drawOne (frameOfColour (101));
    drawOne (frameOfColour (102));
    drawOne (frameOfColour (103));
    EXPECT_EQ (colourAt (3), 103);
}

TEST_F (SpectrogramImageBuilderTest, DegeneratePicturesFloorsAndFramesStayInBounds)
{
    // Pictures one pixel high or wide, a floor of 0 dB (every drawn level at full) and frames of
    // any bin count: every pixel is the background or a table colour, never out of range.
    const std::vector<Frame> frames { Frame(), Frame (1, { 1.0f, 0.0f, 0.0f }), Frame (2, { 0.5f, 0.0f, 0.0f }), frameOfColour (80), Frame (5000, { 0.3f, 0.0f, 0.0f }) };

    for (const auto scroll : { false, true })
        for (const auto enhanced : { false, true })
            for (const auto floorDb : { -100.0f, 0.0f })
                for (const auto& size : { juce::Point<int> (1, 1), { 1, rows }, { rows, 1 }, { 2, 2 } })
                {
                    SCOPED_TRACE (testing::Message() << "scroll " << scroll << " enhanced " << enhanced << " floor " << floorDb << " size " << size.x << "x" << size.y);
                    fft.enhanced = enhanced;
                    builder.setScrollMode (scroll);
                    builder.setFloor (floorDb);
                    resize (size.x, size.y);

                    for (const auto batchSize : { 1, 3, 40 })
                        for (const auto& frame : frames)
                            drawBatch (std::vector<Frame> ((size_t) batchSize, frame));

                    for (int y = 0; y < size.y; ++y)
                        for (int x = 0; x < size.x; ++x)
                        {
                            const auto colour = colourAt (x, y);
                            ASSERT_NE (colour, -2);

                            if (floorDb == 0.0f)
                            {
                                ASSERT_TRUE (colour == background || colour == 255);
                            }
                        }
                }
}

TEST_F (SpectrogramImageBuilderTest, ASteadySineLandsInTheRowOfItsFrequencyOnBothAxes)
{
    // Real frames from the analysis: a 3017.3 Hz sine at 48 kHz, FFT 1024.
    constexpr double sampleRate = 48000.0, frequency = 3017.3;
    constexpr int height = 300;

    for (const auto enhanced : { false, true })
    {
        for (const auto logarithmic : { false, true })
        {
            SCOPED_TRACE (testing::Message() << (enhanced ? "Enhanced" : "Classic") << (logarithmic ? " log" : " linear"));

            FFTProcessor analysis (false);
            SpectrogramImageBuilder sineBuilder (analysis);
            const auto hop = enhanced ? 127 : 240;
            analysis.setSampleRate (sampleRate);
            analysis.setHop (hop);
            analysis.enhanced = enhanced;
            sineBuilder.setFloor (-100.0f);
            sineBuilder.setFrequencyScale (logarithmic);
            sineBuilder.setImageSize (40, height);

            std::vector<float> sine ((size_t) (30 * hop));

            for (size_t i = 0; i < sine.size(); ++i)
                sine[i] = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / sampleRate));

            analysis.pushSamples (sine.data(), (int) sine.size());
            analysis.processPendingSamples();
            ASSERT_EQ (analysis.getNumFramesReady(), 30);
            sineBuilder.processPendingFrames();

            // The brightest row of the newest column (gray: brighter is a higher entry).
            const auto& picture = sineBuilder.getLatestImage();
            int brightestRow = -1;
            juce::uint8 brightest = 0;

            for (int y = 0; y < height; ++y)
            {
                const auto value = picture.getPixelAt (29, y).getBrightness() * 255.0f;

                if (value > brightest)
                {
                    brightest = (juce::uint8) value;
                    brightestRow = y;
                }
            }

            // Row 0 is the top, at half the sample rate; the log axis has one octave per step
            // above 50 Hz and a linear stretch below as tall as one octave.
            const auto nyquist = sampleRate / 2.0;
            const auto proportion = logarithmic ? (std::log2 (frequency / 50.0) + 1.0) / (std::log2 (nyquist / 50.0) + 1.0)
                                                : frequency / nyquist;
            const auto expectedRow = (height - 1) * (1.0 - proportion);

            EXPECT_NEAR (brightestRow, expectedRow, 1.0);
            EXPECT_GT (brightest, 200);
        }
    }
}

TEST (SpectrogramImageBuilderThreads, RunsAlongsideTheMessageThread)
{
    // "ana" and "ima" running while this thread feeds audio, resizes, swaps colour maps and takes
    // pictures, as the audio and message threads do. Run under ThreadSanitizer to check the
    // hand-overs; here it checks that every picture taken has one of the requested sizes.
    FFTProcessor analysis;
    SpectrogramImageBuilder threadBuilder (analysis);
    analysis.setSampleRate (48000.0);
    analysis.setHop (64);
    analysis.enhanced = true;
    threadBuilder.setImageSize (64, 32);
    threadBuilder.setScrollMode (true);
    threadBuilder.startThread (juce::Thread::Priority::high);

    std::vector<float> block (256);
    juce::Random random (7);
    int numPictures = 0;

    for (int turn = 0; turn < 300; ++turn)
    {
        for (auto& sample : block)
            sample = random.nextFloat() - 0.5f;

        analysis.pushSamples (block.data(), (int) block.size());

        if (turn % 50 == 25)
            threadBuilder.setImageSize (turn % 100 == 25 ? 128 : 64, 32);

        if (turn % 20 == 0)
            threadBuilder.setColourMap (std::make_unique<ColourMap> (turn % 46));

        if (turn % 60 == 0)
            threadBuilder.setScrollMode (turn % 120 != 0);

        const auto& picture = threadBuilder.getLatestImage();

        if (! picture.isNull())
        {
            ++numPictures;
            ASSERT_TRUE (picture.getWidth() == 64 || picture.getWidth() == 128);
            ASSERT_EQ (picture.getHeight(), 32);
        }

        juce::Thread::sleep (1);
    }

    threadBuilder.stopThread (1000);
    EXPECT_GT (numPictures, 0);
}

TEST (SpectrogramImageBuilderThreads, SleepsUntilAFrameOrARequestWakesIt)
{
    // Nothing polls: a size request, then a queued frame, must each wake "ima" by themselves,
    // and a stop request must end its sleep at once.
    FFTProcessor analysis { false };
    SpectrogramImageBuilder threadBuilder (analysis);
    analysis.setSampleRate (48000.0);
    analysis.setHop (256);
    threadBuilder.startThread (juce::Thread::Priority::high);

    auto waitUntil = [] (auto&& condition)
    {
        for (int i = 0; i < 2000 && ! condition(); ++i)
            juce::Thread::sleep (1);

        return condition();
    };

    juce::Thread::sleep (20); // asleep by now, with nothing to draw
    threadBuilder.setImageSize (40, 30);
    EXPECT_TRUE (waitUntil ([&]
                            { return threadBuilder.getLatestImage().getWidth() == 40; }));

    std::vector<float> samples (1024, 0.25f);
    analysis.pushSamples (samples.data(), (int) samples.size());
    analysis.processPendingSamples(); // queues four frames
    EXPECT_TRUE (waitUntil ([&]
                            { return threadBuilder.getNumColumnsDrawn() == 4; }));

    EXPECT_TRUE (threadBuilder.stopThread (1000));
}

TEST (SpectrogramImageBuilderThreads, DrawsTheFramesQueuedWhenItIsStopped)
{
    // A closing display stops "ima" right after the last audio analysed for it, often before
    // its next pass: those frames still go into the picture.
    FFTProcessor analysis { false };
    SpectrogramImageBuilder threadBuilder (analysis);
    analysis.setSampleRate (48000.0);
    analysis.setHop (256);
    threadBuilder.setImageSize (40, 30);
    threadBuilder.processPendingFrames(); // the picture exists

    std::vector<float> samples (1024, 0.25f);
    analysis.pushSamples (samples.data(), (int) samples.size());
    analysis.processPendingSamples(); // queues four frames

    threadBuilder.startThread (juce::Thread::Priority::high);
    EXPECT_TRUE (threadBuilder.stopThread (1000));
    EXPECT_EQ (threadBuilder.getNumColumnsDrawn(), 4u);
    EXPECT_EQ (analysis.getNumFramesReady(), 0);
}
