#pragma once

#include "framework/gui/ColumnRanges.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace cv::ravo
{
    using pluginCore::unionOfColumns;

    /** Hands finished pictures from one writer thread to one reader thread without either side
        waiting: a triple buffer of three images. The writer owns one slot, the reader another, and
        the third is in transit; a single atomic swap moves a slot between owners, and bit 0 of the
        word in transit marks a picture that the reader has not taken yet.

        The writer keeps its own picture and publishes it: the writer slot is brought up to date
        with it, copying only the columns that changed since that slot last held the picture.

        A picture may be stored rotated, as a ring of columns: a scrolling picture then moves by
        changing where it starts instead of moving every pixel.
    */
    class PictureExchange
    {
    public:
        /** An image whose left edge is its column `start`; the columns left of `start`
            continue the picture after its last column.
        */
        struct Picture
        {
            juce::Image image;
            int start = 0;

            /** Paints the picture, whose pixels are all opaque, stretched over area. */
            void draw (juce::Graphics&, juce::Rectangle<int> area) const;

            /** The picture as an ordinary image, its left edge at column 0. */
            juce::Image unrolled() const;
        };

        PictureExchange() noexcept;

        /** Writer thread only. Makes the writer slot equal to picture and hands it over.
            changedColumns names the columns of the image that changed since the previous
            publication; columns outside it must be as they were then.
        */
        void publish (const juce::Image& picture, juce::Range<int> changedColumns, int start = 0);

        /** Writer thread only. Publishes a picture in which anything may have changed. */
        void publish (const juce::Image& picture);

        /** Reader thread only. The newest published picture, or the one taken last when nothing
            was published since; a null image before the first publication. The reference stays
            valid, and the picture unchanged, until the next call.
        */
        const Picture& getLatestPicture() noexcept;

        /** Columns that changed, as the picture is seen (its left edge at column 0) and as it is
            stored (the image's own columns); a ring that moved changes every seen column but only
            the stored columns drawn into. A range that reaches past the picture means all of it.
        */
        struct Changes
        {
            juce::Range<int> seen, stored;
        };

        /** Reader thread only. Takes the newest picture and returns the columns that hold every
            change since the reader last asked; every picture taken meanwhile counts. The ranges
            may hold the changes of one publication more.
        */
        Changes takeChanges() noexcept;

        /** Reader thread only. Like getLatestPicture(), as an ordinary image (unrolled when the
            picture is stored rotated, once per new picture).
        */
        const juce::Image& getLatestImage();

    private:
        struct alignas (64) Slot
        {
            Picture picture;
            Changes changedSinceTaken; // columns changed since a picture the reader took
        };

        static constexpr std::uintptr_t freshBit = 1;

        void bringUpToDate (Slot&, const juce::Image& picture);
        int indexOf (const Slot* slot) const noexcept { return (int) (slot - slots.data()); }

        std::array<Slot, 3> slots;
        alignas (64) std::atomic<std::uintptr_t> sharedSlot;

        // The writer's side.
        alignas (64) Slot* writerSlot;
        std::array<juce::Range<int>, 3> staleColumns; // per slot: columns that differ from the picture
        Changes changesNotKnownTaken;                 // columns changed since the last picture known taken
        int lastStart = 0;

        // The reader's side.
        alignas (64) Slot* readerSlot;
        Changes changesNotAskedFor;
        juce::Image readerUnrolled;
        bool readerUnrolledIsCurrent = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureExchange)
    };
} // namespace cv::ravo
