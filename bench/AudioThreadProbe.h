#pragma once

#include <cstdint>

/** Counts heap allocations, mutex locks and blocking waits made by the calling thread while
    a probe is armed on it. The counting hooks live in AudioThreadProbe.cpp and replace the
    global allocation functions and the pthread locking calls of the whole program.
*/
struct AudioThreadProbe
{
    AudioThreadProbe();
    ~AudioThreadProbe();

    struct Counts
    {
        std::uint64_t allocations = 0, locks = 0, waits = 0;
    };

    static Counts counts() noexcept;
    static void resetCounts() noexcept;
};
