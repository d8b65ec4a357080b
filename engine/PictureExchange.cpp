#include "engine/PictureExchange.h"

#include <cstring>
#include <limits>

namespace cv::ravo
{
    namespace
    {
        juce::Range<int> unionOf (juce::Range<int> a, juce::Range<int> b) noexcept
        {
            if (a.isEmpty())
                return b;

            if (b.isEmpty())
                return a;

            return a.getUnionWith (b);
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

            for (int y = 0; y < src.height; ++y)
                std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), rowBytes);
        }
    } // namespace

    PictureExchange::PictureExchange() noexcept
        : sharedSlot (reinterpret_cast<std::uintptr_t> (&slots[1]))
        , writerSlot (&slots[0])
        , readerSlot (&slots[2])
    {
    }

    void PictureExchange::publish (const juce::Image& picture)
    {
        publish (picture, { 0, std::numeric_limits<int>::max() });
    }

    void PictureExchange::publish (const juce::Image& picture, juce::Range<int> changedColumns)
    {
        for (auto& stale : staleColumns)
            stale = unionOf (stale, changedColumns);

        bringUpToDate (*writerSlot, picture);

        const auto previous = sharedSlot.exchange (reinterpret_cast<std::uintptr_t> (writerSlot) | freshBit,
                                                   std::memory_order_acq_rel);
        writerSlot = reinterpret_cast<Slot*> (previous & ~freshBit);
    }

    void PictureExchange::bringUpToDate (Slot& slot, const juce::Image& picture)
    {
        auto& stale = staleColumns[(size_t) indexOf (&slot)];

        // Pixels are copied into the slot's own storage only when nobody outside the exchange
        // still holds that storage; otherwise the slot gets storage of its own.
        const auto mustDuplicate = picture.isNull()
                                   || slot.image.isNull()
                                   || slot.image.getBounds() != picture.getBounds()
                                   || slot.image.getFormat() != picture.getFormat()
                                   || slot.image.getReferenceCount() > 1;

        if (mustDuplicate)
        {
            slot.image = picture.isNull() ? juce::Image() : picture.createCopy();
            stale = {};
            return;
        }

        const auto columns = stale.getIntersectionWith ({ 0, picture.getWidth() });
        stale = {};

        if (! columns.isEmpty())
            copyColumns (picture, slot.image, columns);
    }

    const juce::Image& PictureExchange::getLatestImage() noexcept
    {
        if ((sharedSlot.load (std::memory_order_relaxed) & freshBit) != 0)
        {
            const auto previous = sharedSlot.exchange (reinterpret_cast<std::uintptr_t> (readerSlot),
                                                       std::memory_order_acq_rel);
            readerSlot = reinterpret_cast<Slot*> (previous & ~freshBit);
        }

        return readerSlot->image;
    }
} // namespace cv::ravo
