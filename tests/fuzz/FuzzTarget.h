#pragma once

// What every fuzz target here has: one fixture for the whole run, made before the first input,
// and a check that stops the run as a crash, so libFuzzer keeps the input that failed it.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace ravo::fuzz
{
    inline void check (bool condition)
    {
        if (! condition)
            __builtin_trap();
    }

    /** The run's fixture of that type, made on first use and kept to the end. */
    template <typename Fixture>
    Fixture& fixture()
    {
        static Fixture f;
        return f;
    }
} // namespace ravo::fuzz
