#include "engine/DropOldestFifo.h"
#include "engine/FFTProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

using cv::ravo::DropOldestFifo;

namespace
{
    std::vector<float> popAll (DropOldestFifo<float>& fifo)
    {
        std::vector<float> items ((size_t) fifo.getNumReady());
        EXPECT_TRUE (items.empty() || fifo.pop (items.data(), (int) items.size(), (int) items.size()));
        return items;
    }

    std::vector<float> ramp (float first, int count)
    {
        std::vector<float> values ((size_t) count);
        std::iota (values.begin(), values.end(), first);
        return values;
    }
} // namespace

TEST (DropOldestFifo, FullFifoKeepsTheNewestBlocks)
{
    // 391 blocks of 512 (just over 200000 samples) into the analysis' sample FIFO, nothing read.
    DropOldestFifo<float> fifo (163840);
    constexpr int blockSize = 512, numBlocks = 391;
    int maxQueued = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto samples = ramp ((float) (block * blockSize), blockSize);
        EXPECT_EQ (fifo.push (samples.data(), blockSize), blockSize);
        maxQueued = std::max (maxQueued, fifo.getNumReady());
    }

    EXPECT_LE (maxQueued, 163839);
    ASSERT_EQ (fifo.getNumReady(), 163328); // 319 whole blocks

    const auto queued = popAll (fifo);
    EXPECT_EQ (queued, ramp ((float) (numBlocks * blockSize - 163328), 163328));

    // A block that fits in the free space is added without dropping anything.
    DropOldestFifo<float> nearlyFull (8);
    const auto first = ramp (0.0f, 5);
    const auto second = ramp (5.0f, 2);
    nearlyFull.push (first.data(), 5);
    nearlyFull.push (second.data(), 2);
    EXPECT_EQ (popAll (nearlyFull), ramp (0.0f, 7));
}

TEST (DropOldestFifo, OversizedBlockKeepsItsFirstItems)
{
    DropOldestFifo<float> fifo (8);
    const auto old = ramp (0.0f, 3);
    const auto big = ramp (10.0f, 10);

    fifo.push (old.data(), 3);
    EXPECT_EQ (fifo.push (big.data(), 10), 7);
    EXPECT_EQ (popAll (fifo), ramp (10.0f, 7));
}

TEST (DropOldestFifo, PopCopiesTheOldestAndRemovesMore)
{
    DropOldestFifo<float> fifo (10);
    float next = 0.0f, expected = 0.0f;

    // Many laps, so both the writes and the reads wrap around the end of the ring.
    for (int round = 0; round < 20; ++round)
    {
        const auto items = ramp (next, 7);
        ASSERT_EQ (fifo.push (items.data(), 7), 7);
        next += 7.0f;

        // Each item's value is its index.
        std::vector<float> copied (3, -1.0f);
        DropOldestFifo<float>::Index first = 0;
        ASSERT_TRUE (fifo.pop (copied.data(), 2, 5, &first));
        EXPECT_EQ (copied, (std::vector<float> { expected, expected + 1.0f, -1.0f }));
        EXPECT_EQ ((float) first, expected);

        EXPECT_FALSE (fifo.pop (copied.data(), 3, 3)); // two left: nothing taken
        EXPECT_EQ (fifo.getNumReady(), 2);
        EXPECT_EQ ((float) fifo.getNumWritten(), next);

        ASSERT_TRUE (fifo.pop (copied.data(), 2, 2, &first));
        EXPECT_EQ ((float) first, expected + 5.0f);
        EXPECT_EQ (copied[0], expected + 5.0f);
        EXPECT_EQ (copied[1], expected + 6.0f);
        expected += 7.0f;
    }
}

TEST (DropOldestFifo, DiscardAllEmptiesIt)
{
    DropOldestFifo<float> fifo (16);
    const auto items = ramp (0.0f, 5);
    fifo.push (items.data(), 5);

    EXPECT_EQ (fifo.discardAll(), 5);
    EXPECT_EQ (fifo.getNumReady(), 0);
    EXPECT_EQ (fifo.discardAll(), 0);

    float item = 0.0f;
    EXPECT_FALSE (fifo.pop (&item, 1, 1));

    fifo.push (items.data() + 3, 2);
    EXPECT_EQ (popAll (fifo), ramp (3.0f, 2));
}

//==============================================================================
// One writer, one reader and a thread that discards, hammering small FIFOs so that the writer
// drops items all the time. Built with ThreadSanitizer, these also show that no slot is
// written while the reader copies it.

TEST (DropOldestFifoStress, ItemsComeOutInOrderAndWhole)
{
    DropOldestFifo<std::uint32_t> fifo (64);
    constexpr std::uint32_t numToWrite = 300000;
    std::atomic<bool> writerDone { false };
    std::uint32_t next = 1;

    std::thread writer ([&]
                        {
        std::vector<std::uint32_t> block (60);
        std::uint32_t size = 1;

        while (next < numToWrite)
        {
            size = size % 60 + 1;
            std::iota (block.begin(), block.begin() + size, next);
            // Numbered by what was stored, so the queue always holds consecutive numbers.
            next += (std::uint32_t) fifo.push (block.data(), (int) size);
        }

        writerDone = true; });

    std::thread discarder ([&]
                           {
        while (! writerDone)
        {
            fifo.discardAll();
            std::this_thread::yield();
        } });

    std::uint32_t nextAllowed = 1, numReads = 0;
    int numToRemove = 0;
    std::vector<std::uint32_t> copied (16);
    bool failed = false;

    const auto readOnce = [&]
    {
        numToRemove = numToRemove % 40 + 1;
        const auto numToCopy = std::min (numToRemove, 16);

        DropOldestFifo<std::uint32_t>::Index first = 0;

        if (! fifo.pop (copied.data(), numToCopy, numToRemove, &first))
            return false;

        ++numReads;

        // Only the oldest items may have gone: the first one is newer than any read before,
        // and the items read together are consecutive. Numbered from 1, each item tells the
        // index it must have been given.
        failed |= copied[0] < nextAllowed;
        failed |= first + 1 != copied[0];

        for (int i = 1; i < numToCopy; ++i)
            failed |= copied[(size_t) i] != copied[0] + (std::uint32_t) i;

        nextAllowed = copied[0] + (std::uint32_t) numToRemove;
        return true;
    };

    while (! writerDone && ! failed)
        readOnce();

    writer.join();
    discarder.join();

    while (readOnce() && ! failed)
    {
    }

    fifo.discardAll(); // fewer than the last read asked for

    // Whatever happened before, the next items arrive in order.
    const auto lastBlock = std::vector<std::uint32_t> { next, next + 1, next + 2 };
    ASSERT_EQ (fifo.push (lastBlock.data(), 3), 3);
    numToRemove = 2; // the next read removes and copies three
    ASSERT_TRUE (readOnce());
    EXPECT_EQ (copied[0], next);
    EXPECT_EQ (copied[2], next + 2);
    EXPECT_FALSE (failed);
    EXPECT_GT (numReads, 0u);
}

TEST (DropOldestFifoStress, FramesAreNeverTorn)
{
    using Frame = cv::ravo::FFTProcessor::Frame;
    DropOldestFifo<Frame> fifo (4, [] (Frame& slot)
                                { slot.reserve (cv::ravo::FFTProcessor::maxBinsPerFrame); });
    constexpr int numFrames = 4000;
    constexpr int sizes[] = { 513, 4097, 129, 2049 };
    std::atomic<bool> writerDone { false };

    std::thread writer ([&]
                        {
        Frame frame;
        frame.reserve (cv::ravo::FFTProcessor::maxBinsPerFrame);

        for (int sequence = 1; sequence <= numFrames; ++sequence)
        {
            const auto value = (float) sequence;
            frame.assign ((size_t) sizes[sequence % 4], { value, value, value });
            fifo.push (&frame, 1);
        }

        writerDone = true; });

    std::thread discarder ([&]
                           {
        for (int i = 0; i < 200 && ! writerDone; ++i)
        {
            fifo.discardAll();
            std::this_thread::yield();
        } });

    Frame frame;
    float lastSequence = 0.0f;
    int numPopped = 0;
    bool failed = false;

    const auto popOnce = [&]
    {
        if (! fifo.pop (&frame, 1, 1))
            return false;

        ++numPopped;
        const auto sequence = frame.front().magnitude;
        failed |= sequence <= lastSequence;
        failed |= frame.size() != (size_t) sizes[(int) sequence % 4];

        for (const auto& bin : frame)
            failed |= bin.magnitude != sequence || bin.timeOffset != sequence || bin.frequencyOffset != sequence;

        lastSequence = sequence;
        return true;
    };

    while (! writerDone && ! failed)
        popOnce();

    writer.join();
    discarder.join();

    while (popOnce() && ! failed)
    {
    }

    const auto last = (float) (numFrames + 1);
    Frame lastFrame ((size_t) sizes[(numFrames + 1) % 4], { last, last, last });
    fifo.push (&lastFrame, 1);
    ASSERT_TRUE (popOnce());
    EXPECT_EQ (frame.front().magnitude, last);
    EXPECT_FALSE (failed);
    EXPECT_GT (numPopped, 0);
}
