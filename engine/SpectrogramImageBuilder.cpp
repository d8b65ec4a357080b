#include "engine/SpectrogramImageBuilder.h"

#include "engine/LargePagePicture.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace cv::ravo
{
    namespace
    {
        struct SizeRequest
        {
            int width = 0, height = 0;
            bool keepWholePicture = false;
        };

        // Sides of 0 or less all ask for no picture, so each fits in 31 bits and the flag takes
        // the 32nd bit of the height's half.
        constexpr std::uint64_t keepWholePictureBit = std::uint64_t (1) << 31;

        std::uint64_t packRequest (int width, int height, bool keepWholePicture) noexcept
        {
            return ((std::uint64_t) std::max (0, width) << 32)
                   | (std::uint64_t) std::max (0, height)
                   | (keepWholePicture ? keepWholePictureBit : 0);
        }

        SizeRequest unpackRequest (std::uint64_t request) noexcept
        {
            return { (int) (request >> 32), (int) (request & (keepWholePictureBit - 1)), (request & keepWholePictureBit) != 0 };
        }

        /** Draws an area of source stretched over an area of the graphics' image. Filling the
            whole-pixel target with an image fill leaves its edge pixels opaque, which drawImage's
            scaled edges do not.
        */
        void drawStretched (juce::Graphics& g, const juce::Image& source, juce::Rectangle<int> from, juce::Rectangle<int> to)
        {
            if (from.isEmpty() || to.isEmpty())
                return;

            const auto transform = juce::AffineTransform::translation ((float) -from.getX(), (float) -from.getY())
                                       .scaled ((float) to.getWidth() / (float) from.getWidth(), (float) to.getHeight() / (float) from.getHeight())
                                       .translated ((float) to.getX(), (float) to.getY());

            g.setFillType (juce::FillType (source, transform));
            g.fillRect (to);
        }
    } // namespace

    SpectrogramImageBuilder::SpectrogramImageBuilder (FFTProcessor& processor)
        : juce::Thread ("ima")
        , fftProcessor (processor)
        , currentColourMap (std::make_shared<ColourMap> (0))
    {
    }

    SpectrogramImageBuilder::~SpectrogramImageBuilder()
    {
        // Waits for the pass in progress (a new picture's first pages can take long on a loaded
        // machine): a thread killed by force would leave the picture half-done.
        stopThread (-1);
    }

    void SpectrogramImageBuilder::setImageSize (int newWidth, int newHeight, bool keepWholePicture) noexcept
    {
        requestedSize = packRequest (newWidth, newHeight, keepWholePicture);
        fftProcessor.wakeFrameReader();
    }

    void SpectrogramImageBuilder::setScrollMode (bool shouldScroll) noexcept
    {
        scroll = shouldScroll;
        fftProcessor.wakeFrameReader();
    }

    void SpectrogramImageBuilder::setFrequencyScale (bool logarithmic) noexcept
    {
        frequencyScale = logarithmic ? 1 : 0;
        fftProcessor.wakeFrameReader();
    }

    void SpectrogramImageBuilder::setFloor (float newFloorDb) noexcept
    {
        floorDb = newFloorDb;
        fftProcessor.wakeFrameReader();
    }

    void SpectrogramImageBuilder::setFramesPerColumn (int numFrames) noexcept
    {
        framesPerColumn = numFrames;
        fftProcessor.wakeFrameReader();
    }

    void SpectrogramImageBuilder::setColourMap (std::unique_ptr<ColourMap> newMap)
    {
        jassert (newMap != nullptr);

        if (newMap != nullptr)
            std::atomic_store (&currentColourMap, std::shared_ptr<ColourMap> (std::move (newMap)));

        fftProcessor.wakeFrameReader();
    }

    std::shared_ptr<ColourMap> SpectrogramImageBuilder::getColourMap() const
    {
        return std::atomic_load (&currentColourMap);
    }

    void SpectrogramImageBuilder::run()
    {
        while (! threadShouldExit())
        {
            const auto passStart = juce::Time::getMillisecondCounterHiRes();
            processPendingFrames();

            // Until the FFT thread queues a frame, a setter asks for something, or the thread
            // is asked to stop: with nothing to draw, "ima" costs nothing.
            fftProcessor.waitForFrames();

            // At high sample rates or with small host blocks, frames come far more often than a
            // display shows them, and every pass writes each row of the picture: passes are at
            // least this far apart, each drawing all the frames queued meanwhile. A stop request
            // ends the wait at once.
            const auto untilNextPass = minimumPassIntervalMs - (juce::Time::getMillisecondCounterHiRes() - passStart);

            if (untilNextPass >= 1.0)
                wait ((int) untilNextPass);
        }

        // The frames queued before the display closed still go into the picture, which then
        // holds everything analysed while it showed.
        drawQueuedFrames();
    }

    void SpectrogramImageBuilder::processPendingFrames()
    {
        resizeIfNeeded();
        drawQueuedFrames();
    }

    void SpectrogramImageBuilder::drawQueuedFrames()
    {
        const auto numFrames = fftProcessor.getNumFramesReady();

        if (numFrames > 0)
            buildColumns (numFrames, [this]() -> const FFTProcessor::Frame*
                          { return fftProcessor.popFrame (frame) ? &frame : nullptr; });
    }

    void SpectrogramImageBuilder::processFrames (const FFTProcessor::Frame* frames, int numFrames)
    {
        resizeIfNeeded();

        if (numFrames > 0)
            buildColumns (numFrames, [frames, next = 0]() mutable
                          { return frames + next++; });
    }

    template <typename NextFrame>
    void SpectrogramImageBuilder::buildColumns (int numFrames, NextFrame&& nextFrame)
    {
        const auto columnLength = (size_t) height;
        batch.resize ((size_t) numFrames * columnLength);
        auto numColumns = 0;
        const auto perColumn = framesPerColumn.load();

        auto nextColumn = [&]
        { return batch.data() + (size_t) numColumns++ * columnLength; };

        if (perColumn <= 1)
        {
            for (int i = 0; i < numFrames; ++i)
                if (const auto* next = nextFrame())
                    renderColumn (*next, nextColumn());
        }
        else
        {
            maxColumn.resize (columnLength);
            scratchColumn.resize (columnLength);

            for (int i = 0; i < numFrames; ++i)
            {
                const auto* next = nextFrame();

                if (next == nullptr)
                    continue;

                if (framesInColumn == 0)
                {
                    renderColumn (*next, maxColumn.data());
                }
                else
                {
                    renderColumn (*next, scratchColumn.data());

                    // Codes order like levels: the louder cell is the larger code.
                    for (size_t row = 0; row < columnLength; ++row)
                        maxColumn[row] = std::max (maxColumn[row], scratchColumn[row]);
                }

                // At or past the count, so that lowering framesPerColumn mid-group still emits.
                if (++framesInColumn >= perColumn)
                {
                    std::copy (maxColumn.begin(), maxColumn.end(), nextColumn());
                    framesInColumn = 0;
                }
            }
        }

        if (numColumns > 0)
            drawColumns (batch.data(), numColumns);
    }

    AnalysisFormat SpectrogramImageBuilder::getAnalysisFormat() const noexcept
    {
        return { fftProcessor.getTransformSize(),
                 fftProcessor.getWindowLength(),
                 fftProcessor.getHop(),
                 fftProcessor.isEnhanced(),
                 fftProcessor.getSampleRate() };
    }

    void SpectrogramImageBuilder::renderColumn (const FFTProcessor::Frame& source, Code* column)
    {
        renderer.render (source, getAnalysisFormat(), frequencyScale.load(), floorDb.load(), column, height);
    }

    void SpectrogramImageBuilder::resizeIfNeeded()
    {
        const auto request = unpackRequest (requestedSize.load());

        if (request.width == width && request.height == height)
            return;

        width = request.width;
        height = request.height;

        if (width <= 0 || height <= 0)
            return;

        // Resizing works on the picture as it is seen, its left edge at column 0.
        const auto oldImage = PictureExchange::Picture { image, ringStart }.unrolled();
        ringStart = 0;
        const auto oldWidth = oldImage.isNull() ? 0 : oldImage.getWidth();
        const auto oldHeight = oldImage.isNull() ? 0 : oldImage.getHeight();

        image = makeLargePagePicture (juce::Image::ARGB, width, height);
        image.clear (image.getBounds(), juce::Colours::black); // the background pixel

        if (request.keepWholePicture && (frozenPicture.isValid() || oldWidth > 0))
        {
            scaleWholePicture (oldImage);
            pictures.publish (image);
            return;
        }

        frozenPicture = {};

        const auto doubled = width == 2 * oldWidth;
        const auto halved = width == oldWidth / 2;

        if (oldWidth > 0)
        {
            juce::Graphics g (image);
            g.setImageResamplingQuality (oldHeight > 0 && height % oldHeight == 0 ? juce::Graphics::lowResamplingQuality
                                                                                  : juce::Graphics::highResamplingQuality);

            if (scroll.load())
            {
                cursor = juce::jlimit (0, width - 1, cursor + width - oldWidth);

                if (doubled || halved)
                {
                    // The whole picture, stretched or squeezed, so the newest columns stay at the
                    // right edge and the picture stays full.
                    drawStretched (g, oldImage, oldImage.getBounds(), image.getBounds());
                }
                else
                {
                    const auto kept = std::min (oldWidth, width);
                    drawStretched (g, oldImage, { oldWidth - kept, 0, kept, oldHeight }, { width - kept, 0, kept, height });
                }
            }
            else
            {
                // The columns left of the cursor remain, scaled with the picture, and the sweep
                // carries on where they end.
                const auto sourceWidth = (doubled || halved) ? cursor : std::min (cursor, width - 1);
                const auto destinationWidth = doubled ? 2 * cursor : (halved ? cursor / 2 : sourceWidth);

                drawStretched (g, oldImage, { 0, 0, sourceWidth, oldHeight }, { 0, 0, destinationWidth, height });

                cursor = std::min (destinationWidth, width - 1);
            }
        }
        else
        {
            cursor = scroll.load() ? width - 1 : std::min (cursor, width - 1);
        }

        pictures.publish (image);
    }

    void SpectrogramImageBuilder::scaleWholePicture (const juce::Image& oldImage)
    {
        // The first change remembers the picture; later ones scale from it, so that shrinking
        // and growing again brings back the same pixels. It is kept with its edge pixels
        // repeated once around it: a smooth resampling of its edges then blends them with
        // themselves, not with the opposite edge as a tiled fill would.
        if (frozenPicture.isNull())
        {
            const auto w = oldImage.getWidth();
            const auto h = oldImage.getHeight();

            frozenPicture = juce::Image (juce::Image::ARGB, w + 2, h + 2, false, imageType);
            juce::Graphics (frozenPicture).drawImageAt (oldImage, 1, 1);
            frozenPicture.moveImageSection (1, 0, 1, 1, w, 1);
            frozenPicture.moveImageSection (1, h + 1, 1, h, w, 1);
            frozenPicture.moveImageSection (0, 0, 1, 0, 1, h + 2);
            frozenPicture.moveImageSection (w + 1, 0, w, 0, 1, h + 2);
            frozenCursor = cursor;
        }

        const auto source = frozenPicture.getBounds().reduced (1);

        // Whole multiples ("2x") repeat the pixels; other sizes are resampled smoothly.
        const auto wholeMultiple = width % source.getWidth() == 0 && height % source.getHeight() == 0;

        juce::Graphics g (image);
        g.setImageResamplingQuality (wholeMultiple ? juce::Graphics::lowResamplingQuality : juce::Graphics::highResamplingQuality);
        drawStretched (g, frozenPicture, source, image.getBounds());

        // The cursor keeps its place in the picture; one at the right edge of a scrolling
        // picture stays there, so that the picture shifts again once it moves on.
        if (scroll.load() && frozenCursor >= source.getWidth() - 1)
            cursor = width - 1;
        else
            cursor = juce::jlimit (0, width - 1, juce::roundToInt ((double) frozenCursor * width / source.getWidth()));
    }

    void SpectrogramImageBuilder::drawColumns (const Code* codes, int numColumns)
    {
        // Nothing is drawn without a picture, nor columns rendered for another height.
        if (image.isNull() || image.getHeight() != height)
            return;

        // The picture moves on: a later size change starts from it as it is.
        frozenPicture = {};

        const auto pictureWidth = image.getWidth();
        const auto scrolling = scroll.load();

        // One copy of the map per pass: a map replaced meanwhile stays alive until the pass ends.
        const auto colourMap = std::atomic_load (&currentColourMap);
        jassert (colourMap->lookupTable.size() == ColourMap::tableSize);
        pixelOfCode[0] = background;
        std::copy (colourMap->lookupTable.begin(), colourMap->lookupTable.end(), pixelOfCode.begin() + 1);

        // Near an edge of a scrolling picture whose sweep is still running after a switch from
        // Static, the columns go one at a time, so that the sweep ends before the shifting starts.
        const auto oneAtATime = scrolling
                                && numColumns > 1
                                && ((0 < cursor && cursor <= numColumns)
                                    || (pictureWidth - numColumns <= cursor && cursor < pictureWidth - 1));

        juce::Range<int> changed;

        if (oneAtATime)
        {
            for (int i = 0; i < numColumns; ++i)
                changed = unionOfColumns (changed, drawPass (codes + (size_t) i * (size_t) height, 1, scrolling));
        }
        else
        {
            changed = drawPass (codes, numColumns, scrolling);
        }

        // Published once for the whole batch: pictures in between would never be seen.
        pictures.publish (image, changed, ringStart);
        numColumnsDrawn.fetch_add ((std::uint64_t) numColumns, std::memory_order_release);
    }

    juce::Range<int> SpectrogramImageBuilder::drawPass (const Code* codes, int numColumns, bool scrolling)
    {
        const auto pictureWidth = image.getWidth();
        const auto shifting = scrolling && (cursor <= 0 || cursor >= pictureWidth - 1);

        // The picture is a ring of columns starting at ringStart: shifting it left by k
        // columns only moves the start, and the k oldest columns take the new ones.
        if (shifting)
            ringStart = (ringStart + numColumns) % pictureWidth;

        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        juce::Range<int> changed;

        // Columns x .. x + count - 1 (as seen, within the picture) from codes laid out column
        // after column. Row by row: the columns of a batch lie side by side in memory and share
        // the cache lines of each row, which one column at a time would touch once per column.
        auto writeColumns = [&] (const Code* columnCodes, int x, int count)
        {
            while (count > 0)
            {
                const auto physical = (ringStart + x) % pictureWidth;
                const auto run = std::min (count, pictureWidth - physical);
                auto* line = pixels.getPixelPointer (physical, 0);

                for (int row = 0; row < height; ++row, line += pixels.lineStride)
                {
                    auto* pixel = reinterpret_cast<juce::PixelARGB*> (line);

                    for (int i = 0; i < run; ++i)
                        pixel[i] = pixelOfCode[columnCodes[(size_t) i * (size_t) height + (size_t) row]];
                }

                changed = unionOfColumns (changed, { physical, physical + run });
                columnCodes += (size_t) run * (size_t) height;
                x += run;
                count -= run;
            }
        };

        if (shifting)
        {
            // Only the newest columns fit into a picture narrower than the batch.
            const auto first = std::max (0, numColumns - pictureWidth);
            writeColumns (codes + (size_t) first * (size_t) height, pictureWidth - numColumns + first, numColumns - first);
            cursor = pictureWidth - 1;
            return changed;
        }

        // Column after column from the cursor, round the picture's right edge.
        while (numColumns > 0)
        {
            const auto run = std::min (numColumns, pictureWidth - cursor);
            writeColumns (codes, cursor, run);
            codes += (size_t) run * (size_t) height;
            numColumns -= run;
            cursor = (cursor + run) % pictureWidth;
        }

        return changed;
    }
} // namespace cv::ravo
