#include "engine/PictureExchange.h"

#include "engine/LargePagePicture.h"

#include "framework/gui/PixelCopyingRenderer.h"

#include <cstring>
#include <limits>
#include <utility>

namespace cv::ravo
{
    namespace
    {
        constexpr juce::Range<int> allColumns { 0, std::numeric_limits<int>::max() };

        /** Stored columns of a ring starting at `start`, as they are seen with the ring's start at
            the left edge; a range running across the start counts as the whole picture.
        */
        juce::Range<int> seenColumns (juce::Range<int> stored, int start, int width) noexcept
        {
            if (start == 0 || stored.isEmpty())
                return stored;

            if (stored.getEnd() <= start)
                return stored + (width - start);

            if (stored.getStart() >= start)
                return stored - start;

            return allColumns;
        }

        PictureExchange::Changes unionOf (PictureExchange::Changes a, PictureExchange::Changes b) noexcept
        {
            return { unionOfColumns (a.seen, b.seen), unionOfColumns (a.stored, b.stored) };
        }

        void copyColumns (const juce::Image& source, juce::Image& destination, juce::Range<int> columns)
        {
            const juce::Image::BitmapData src (source, columns.getStart(), 0, columns.getLength(), source.getHeight());
            juce::Image::BitmapData dst (destination, columns.getStart(), 0, columns.getLength(), destination.getHeight(), juce::Image::BitmapData::writeOnly);

            if (columns.getLength() == source.getWidth() && src.lineStride == dst.lineStride)
            {
                std::memcpy (dst.data, src.data, (size_t) src.lineStride * (size_t) src.height);
                return;
            }

            const auto rowBytes = (size_t) src.pixelStride * (size_t) src.width;

            // A few columns, as most passes change, are copied pixel by pixel: a call to memcpy
            // per row would cost more than the copy.
            if (src.pixelStride == (int) sizeof (juce::PixelARGB) && src.width <= 8)
            {
                for (int y = 0; y < src.height; ++y)
                {
                    const auto* from = reinterpret_cast<const juce::PixelARGB*> (src.getLinePointer (y));
                    auto* to = reinterpret_cast<juce::PixelARGB*> (dst.getLinePointer (y));

                    for (int x = 0; x < src.width; ++x)
                        to[x] = from[x];
                }

                return;
            }

            for (int y = 0; y < src.height; ++y)
                std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), rowBytes);
        }
    } // namespace

    void PictureExchange::Picture::draw (juce::Graphics& g, juce::Rectangle<int> area) const
    {
        if (image.isNull() || area.isEmpty())
            return;

        // At the area's own size the picture's pixels are copied as they are stored: from its
        // start to its right edge, then from its left edge to its start.
        if (image.getBounds() == area.withZeroOrigin())
        {
            const auto head = image.getWidth() - start;
            pluginCore::PixelCopyingRenderer::drawOpaqueImage (g, image, { start, 0, head, image.getHeight() }, area.getPosition());
            pluginCore::PixelCopyingRenderer::drawOpaqueImage (g, image, { 0, 0, start, image.getHeight() }, area.getPosition() + juce::Point<int> (head, 0));
            return;
        }

        const auto scaleX = (float) area.getWidth() / (float) image.getWidth();
        const auto scaleY = (float) area.getHeight() / (float) image.getHeight();
        const auto placed = [&] (int x)
        {
            return juce::AffineTransform::translation ((float) x, 0.0f)
                .scaled (scaleX, scaleY)
                .translated ((float) area.getX(), (float) area.getY());
        };

        // A picture drawn smaller by the display's own scale ("2x" on a display scaled by 2)
        // still meets the target pixels one to one: copied like the above.
        const auto head = image.getWidth() - start;

        if (pluginCore::PixelCopyingRenderer::copyOpaqueImage (g, image, { start, 0, head, image.getHeight() }, placed (-start)))
        {
            pluginCore::PixelCopyingRenderer::copyOpaqueImage (g, image, { 0, 0, start, image.getHeight() }, placed (head));
            return;
        }

        const auto transform = placed (-start);

        g.saveState();
        g.setFillType (juce::FillType (image, transform));
        g.fillRect (area);
        g.restoreState();
    }

    juce::Image PictureExchange::Picture::unrolled() const
    {
        if (image.isNull() || start == 0)
            return image;

        juce::Image result (image.getFormat(), image.getWidth(), image.getHeight(), false);
        const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (result, juce::Image::BitmapData::writeOnly);

        const auto headBytes = (size_t) (image.getWidth() - start) * (size_t) src.pixelStride;
        const auto tailBytes = (size_t) start * (size_t) src.pixelStride;

        for (int y = 0; y < src.height; ++y)
        {
            std::memcpy (dst.getLinePointer (y), src.getPixelPointer (start, y), headBytes);
            std::memcpy (dst.getLinePointer (y) + headBytes, src.getLinePointer (y), tailBytes);
        }

        return result;
    }

    PictureExchange::PictureExchange() noexcept
        : sharedSlot (reinterpret_cast<std::uintptr_t> (&slots[1]))
        , writerSlot (&slots[0])
        , readerSlot (&slots[2])
    {
    }

    void PictureExchange::publish (const juce::Image& picture)
    {
        publish (picture, allColumns);
    }

    void PictureExchange::publish (const juce::Image& picture, juce::Range<int> changedColumns, int start)
    {
        for (auto& stale : staleColumns)
            stale = unionOfColumns (stale, changedColumns);

        bringUpToDate (*writerSlot, picture);
        writerSlot->picture.start = start;

        // A ring that moved changed every column as it is seen.
        const auto seenChanges = start == lastStart ? seenColumns (changedColumns, start, picture.getWidth()) : allColumns;
        lastStart = start;

        // Whether the picture published last will be taken is not known yet: its changes stay
        // in this one until the reader is seen to have taken it.
        const Changes changes { seenChanges, changedColumns };
        changesNotKnownTaken = unionOf (changesNotKnownTaken, changes);
        writerSlot->changedSinceTaken = changesNotKnownTaken;

        const auto previous = sharedSlot.exchange (reinterpret_cast<std::uintptr_t> (writerSlot) | freshBit,
                                                   std::memory_order_acq_rel);
        writerSlot = reinterpret_cast<Slot*> (previous & ~freshBit);

        if ((previous & freshBit) == 0)
            changesNotKnownTaken = changes;
    }

    void PictureExchange::bringUpToDate (Slot& slot, const juce::Image& picture)
    {
        auto& stale = staleColumns[(size_t) indexOf (&slot)];
        auto& image = slot.picture.image;

        // Pixels are copied into the slot's own storage only when nobody outside the exchange
        // still holds that storage; otherwise the slot gets storage of its own.
        const auto mustDuplicate = picture.isNull()
                                   || image.isNull()
                                   || image.getBounds() != picture.getBounds()
                                   || image.getFormat() != picture.getFormat()
                                   || image.getReferenceCount() > 1;

        if (mustDuplicate)
        {
            image = picture.isNull() ? juce::Image() : makeLargePagePicture (picture.getFormat(), picture.getWidth(), picture.getHeight());

            if (image.isValid())
                copyColumns (picture, image, { 0, picture.getWidth() });

            stale = {};
            return;
        }

        const auto columns = stale.getIntersectionWith ({ 0, picture.getWidth() });
        stale = {};

        if (! columns.isEmpty())
            copyColumns (picture, image, columns);
    }

    const PictureExchange::Picture& PictureExchange::getLatestPicture() noexcept
    {
        if ((sharedSlot.load (std::memory_order_relaxed) & freshBit) != 0)
        {
            const auto previous = sharedSlot.exchange (reinterpret_cast<std::uintptr_t> (readerSlot),
                                                       std::memory_order_acq_rel);
            readerSlot = reinterpret_cast<Slot*> (previous & ~freshBit);
            readerUnrolledIsCurrent = false;
            changesNotAskedFor = unionOf (changesNotAskedFor, readerSlot->changedSinceTaken);
        }

        return readerSlot->picture;
    }

    PictureExchange::Changes PictureExchange::takeChanges() noexcept
    {
        getLatestPicture();
        return std::exchange (changesNotAskedFor, {});
    }

    const juce::Image& PictureExchange::getLatestImage()
    {
        const auto& picture = getLatestPicture();

        if (picture.start == 0)
            return picture.image;

        if (! readerUnrolledIsCurrent)
        {
            readerUnrolled = picture.unrolled();
            readerUnrolledIsCurrent = true;
        }

        return readerUnrolled;
    }
} // namespace cv::ravo
