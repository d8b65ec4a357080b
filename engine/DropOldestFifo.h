#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace cv::ravo
{
    /** A lock-free FIFO with one writer and one reader, whose writer never waits: when new items
    do not fit, it drops the oldest ones from its own side. A third thread may empty it.

    Every move of the read index (the reader's advance, the writer's dropping, a discard) is a
    compare-and-swap on one 64-bit counter, so none of them is lost to another, and the
    counters never wrap.

    Before copying, the reader publishes the index it copies from; the writer never writes
    into that slot or past it on the next lap of the ring. An item being copied is therefore
    never overwritten, not even after it was dropped: the writer then stores only the items
    that fit before it. A reader whose items were dropped or discarded while it copied throws
    its copy away and starts again from the new oldest item.

    Like juce::AbstractFifo, a FIFO of capacity C holds at most C - 1 items.
    */
    template <typename ItemType>
    class DropOldestFifo
    {
    public:
        /** Items are numbered in the order they are written, from 0: an item's index tells
            where it stands in the stream, whatever was dropped around it.
        */
        using Index = std::uint64_t;

        explicit DropOldestFifo (int capacity)
            : slots ((size_t) capacity)
        {
            jassert (capacity > 1);
        }

        /** Runs initialiseSlot on every slot, e.g. to reserve storage once. */
        template <typename SlotInitialiser>
        DropOldestFifo (int capacity, SlotInitialiser&& initialiseSlot)
            : DropOldestFifo (capacity)
        {
            for (auto& slot : slots)
                initialiseSlot (slot);
        }

        int getCapacity() const noexcept { return (int) slots.size(); }

        /** Items lost so far to a full FIFO: dropped as the oldest, or not stored at all. */
        std::uint64_t getNumDropped() const noexcept { return numDropped.load (std::memory_order_relaxed); }

        /** The index that the next item written will have. */
        Index getNumWritten() const noexcept { return writeIndex.load (std::memory_order_acquire); }

        /** The number of items queued. */
        int getNumReady() const noexcept
        {
            const auto start = readIndex.load();
            return (int) (writeIndex.load (std::memory_order_acquire) - start);
        }

        /** Writer only. Queues numItems items by copy-assignment into the slots. When they do
        not fit, first drops the oldest min(queued, numItems) items. Of more items than then
        fit, only the first ones are written. Returns the number of items written.
        */
        int push (const ItemType* items, int numItems)
        {
            if (numItems <= 0)
                return 0;

            const auto end = writeIndex.load (std::memory_order_relaxed);
            const auto numToWrite = (int) std::min (getNumFreeAfterDropping (end, (Index) numItems), (Index) numItems);
            numDropped.fetch_add ((Index) (numItems - numToWrite), std::memory_order_relaxed);

            forEachBlock (end, numToWrite, [&] (size_t slot, int offset, int count)
                          { std::copy (items + offset, items + offset + count, slots.begin() + (std::ptrdiff_t) slot); });

            writeIndex.store (end + (Index) numToWrite, std::memory_order_release);
            return numToWrite;
        }

        /** Writer only. Queues one item that fill writes in place, into the slot's own storage
            (fill (ItemType&)): for large items, this saves writing them twice. When the FIFO is
            full, first drops the oldest item. When the reader is copying that very slot, fill
            is not called, the item is counted as dropped and false is returned.
        */
        template <typename Fill>
        bool pushInPlace (Fill&& fill)
        {
            const auto end = writeIndex.load (std::memory_order_relaxed);

            if (getNumFreeAfterDropping (end, 1) < 1)
            {
                numDropped.fetch_add (1, std::memory_order_relaxed);
                return false;
            }

            fill (slots[(size_t) (end % (Index) slots.size())]);
            writeIndex.store (end + 1, std::memory_order_release);
            return true;
        }

        /** Reader only. When at least numToRemove items are queued, copies the oldest
        numToCopy of them into destination (by copy-assignment), removes numToRemove, stores
        the index of the first one in firstIndex (unless null) and returns true; otherwise
        returns false, leaves the FIFO alone and may have left a discarded copy in destination.
        Never true when numToRemove is not below the capacity.
        */
        bool pop (ItemType* destination, int numToCopy, int numToRemove, Index* firstIndex = nullptr)
        {
            jassert (0 <= numToCopy && numToCopy <= numToRemove);

            if (numToRemove <= 0)
                return false;

            for (;;)
            {
                auto start = readIndex.load();

                if (writeIndex.load (std::memory_order_acquire) - start < (Index) numToRemove)
                {
                    heldIndex.store (noHold);
                    return false;
                }

                heldIndex.store (start);

                // Confirms that the hold was published before the slots could be dropped.
                if (readIndex.load() != start)
                    continue;

                forEachBlock (start, numToCopy, [&] (size_t slot, int offset, int count)
                              { std::copy (slots.begin() + (std::ptrdiff_t) slot, slots.begin() + (std::ptrdiff_t) slot + count, destination + offset); });

                const auto removed = readIndex.compare_exchange_strong (start, start + (Index) numToRemove);
                heldIndex.store (noHold);

                if (removed)
                {
                    if (firstIndex != nullptr)
                        *firstIndex = start;

                    return true;
                }
            }
        }

        /** Any thread. Marks every queued item as read; returns how many there were. */
        int discardAll() noexcept
        {
            auto start = readIndex.load();

            for (;;)
            {
                const auto end = writeIndex.load (std::memory_order_acquire);

                if (end == start)
                    return 0;

                if (readIndex.compare_exchange_weak (start, end))
                    return (int) (end - start);
            }
        }

    private:
        static constexpr Index noHold = ~Index {};

        /** Drops the oldest items to make room for numItems, then returns how many slots from
            end on may be written: free, and not held by the reader.
        */
        Index getNumFreeAfterDropping (Index end, Index numItems) noexcept
        {
            const auto capacity = (Index) slots.size();
            dropOldestToFit (end, numItems);

            auto numFree = capacity - 1 - (end - readIndex.load());

            // Loaded after the read index: a slot freed by a drop or a discard while the reader
            // copies it is seen here as held.
            const auto held = heldIndex.load();

            // A hold that lies more than one lap behind is stale: its reader fails to confirm it.
            if (held != noHold && held + capacity >= end)
                numFree = std::min (numFree, held + capacity - end);

            return numFree;
        }

        void dropOldestToFit (Index end, Index numItems) noexcept
        {
            const auto capacity = (Index) slots.size();
            auto start = readIndex.load();

            for (;;)
            {
                const auto numReady = end - start;

                if (capacity - 1 - numReady >= numItems)
                    return;

                if (readIndex.compare_exchange_weak (start, start + std::min (numReady, numItems)))
                {
                    numDropped.fetch_add (std::min (numReady, numItems), std::memory_order_relaxed);
                    return;
                }
            }
        }

        /** Calls fn (slot, offset, count) for the (at most two) contiguous runs of slots that
        hold the items [first, first + num).
        */
        template <typename Fn>
        void forEachBlock (Index first, int num, Fn&& fn) const
        {
            const auto capacity = slots.size();
            const auto slot = (size_t) (first % capacity);
            const auto count1 = (int) std::min ((size_t) num, capacity - slot);

            if (count1 > 0)
                fn (slot, 0, count1);

            if (num > count1)
                fn (size_t { 0 }, count1, num - count1);
        }

        std::vector<ItemType> slots;

        // On separate cache lines: the writer and the reader update them from different cores.
        alignas (64) std::atomic<Index> readIndex { 0 };
        alignas (64) std::atomic<Index> writeIndex { 0 };
        alignas (64) std::atomic<Index> heldIndex { noHold };
        std::atomic<Index> numDropped { 0 }; // written by the writer only

        JUCE_DECLARE_NON_COPYABLE (DropOldestFifo)
    };
} // namespace cv::ravo
