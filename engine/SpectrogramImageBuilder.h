#pragma once

#include "engine/ColourMap.h"
#include "engine/ColumnRenderer.h"
#include "engine/FFTProcessor.h"
#include "engine/PictureExchange.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace cv::ravo
{
    /** The thread "ima": turns the FFT thread's frames into the spectrogram picture.

        While the display shows, it sleeps until the FFT thread queues a frame or a setter asks for
        something new (size, colour map, mode, floor), drawing at most once per 8 ms; it then
        renders each queued frame into a column of colour codes, combines several frames into one
        column when asked to, colours the columns through the current colour map and writes them
        at a wrapping cursor ("Static") or at the right edge of a picture that shifts left
        ("Scroll"). Every finished pass is published through a PictureExchange, from which the
        message thread takes the newest picture.

        The setters are single atomic stores, called on the message thread; the picture and
        everything used to draw it belong to "ima".
    */
    class SpectrogramImageBuilder : public juce::Thread
    {
    public:
        explicit SpectrogramImageBuilder (FFTProcessor&);
        ~SpectrogramImageBuilder() override;

        // Each setter is an atomic store that wakes "ima".
        void setScrollMode (bool shouldScroll) noexcept;
        void setFrequencyScale (bool logarithmic) noexcept;
        void setFloor (float newFloorDb) noexcept;
        void setFramesPerColumn (int numFrames) noexcept;
        int getFramesPerColumn() const noexcept { return framesPerColumn; }

        /** The size of picture to draw; a width or height of 0 or less asks for none.

            A new size keeps the columns drawn so far in the current sweep (the newest ones when
            scrolling); with keepWholePicture (a frozen picture) it keeps the whole picture, scaled
            to the new size. A frozen picture resized again and again is scaled each time from the
            picture as it was before the first of these changes, so no detail is lost on the way.
        */
        void setImageSize (int newWidth, int newHeight, bool keepWholePicture = false) noexcept;

        /** 0 for a linear frequency axis, 1 for a logarithmic one. */
        int getFrequencyScale() const noexcept { return frequencyScale; }

        /** Columns drawn so far, for diagnostics: counted once the newest picture holds them. */
        std::uint64_t getNumColumnsDrawn() const noexcept { return numColumnsDrawn.load (std::memory_order_acquire); }

        /** Replaces the colour map; only columns drawn afterwards use it. A null map is ignored. */
        void setColourMap (std::unique_ptr<ColourMap>);
        std::shared_ptr<ColourMap> getColourMap() const;

        /** Message thread only: the newest published picture, null before the first one. */
        const juce::Image& getLatestImage() { return pictures.getLatestImage(); }

        /** Message thread only: the newest picture as it is stored, to paint without unrolling it. */
        const PictureExchange::Picture& getLatestPicture() noexcept { return pictures.getLatestPicture(); }

        /** Message thread only: takes the newest picture and returns the columns changed since
            the last call (a range reaching past the picture's width means all of it).
        */
        PictureExchange::Changes takeChanges() noexcept { return pictures.takeChanges(); }

        void run() override;

        /** "ima" draws at most once per this span (125 times a second): more often than displays show. */
        static constexpr double minimumPassIntervalMs = 8.0;

        /** One turn of the thread's loop without its wait: applies a requested size, then turns
            the frames queued now into columns, draws them and publishes the picture.
        */
        void processPendingFrames();

        /** Does what a turn does with these frames instead of the queued ones, so that frames
            can be fed without the FFT thread.
        */
        void processFrames (const FFTProcessor::Frame* frames, int numFrames);

    private:
        template <typename NextFrame>
        void buildColumns (int numFrames, NextFrame&& nextFrame);

        void drawQueuedFrames();
        AnalysisFormat getAnalysisFormat() const noexcept;
        using Code = ColumnRenderer::Code;

        void renderColumn (const FFTProcessor::Frame&, Code* column);
        void resizeIfNeeded();
        void scaleWholePicture (const juce::Image& oldImage);
        void drawColumns (const Code* codes, int numColumns);
        juce::Range<int> drawPass (const Code* codes, int numColumns, bool scrolling);

        std::atomic<int> frequencyScale { 0 };
        std::atomic<int> framesPerColumn { 1 };
        std::atomic<float> floorDb { -140.0f };
        std::atomic<bool> scroll { false };

        // Width, height and whether to keep the whole picture in one word, so that "ima" never
        // sees half of a request.
        std::atomic<std::uint64_t> requestedSize { 0 };

        int cursor = 0;
        int ringStart = 0; // the image column at the picture's left edge
        int framesInColumn = 0;
        int width = 0, height = 0;
        juce::SoftwareImageType imageType;
        juce::Image image;

        // The picture as it was when a size change first kept the whole of it (with a border of
        // its edge pixels), and its cursor: further changes scale from these. Let go once a
        // column is drawn or a change cuts the picture.
        juce::Image frozenPicture;
        int frozenCursor = 0;

        FFTProcessor& fftProcessor;
        FFTProcessor::Frame frame;
        ColumnRenderer renderer;

        // Finished columns of one pass, side by side, and the buffers for combining frames.
        std::vector<Code> batch, maxColumn, scratchColumn;

        const juce::PixelARGB background { 255, 0, 0, 0 };

        // The pixel of each code for the pass being drawn: the background, then the colour map.
        std::array<juce::PixelARGB, ColumnRenderer::numCodes> pixelOfCode;
        std::shared_ptr<ColourMap> currentColourMap; // only through std::atomic_load/atomic_store

        PictureExchange pictures;
        std::atomic<std::uint64_t> numColumnsDrawn { 0 };

        // Asked to stop, "ima" must not sleep on.
        WakeUpEvent::OnThreadExit wakeOnExit { *this, [this]
                                               { fftProcessor.wakeFrameReader(); } };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramImageBuilder)
    };
} // namespace cv::ravo
