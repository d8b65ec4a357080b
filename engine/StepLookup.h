#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace cv::ravo
{
    /** An exact stand-in for a function that maps positive floats onto the integers 0 .. maxValue
        and never decreases as its argument grows, without the function's logarithms.

        Positive floats order like their bit patterns, so a bisection over the bits finds, for
        every value, the least float that reaches it. A look-up starts from the value at the
        beginning of the float's run (the floats sharing its top bits, 1/256 of an octave) and
        steps past the few thresholds between there and the float: a table read and a comparison
        or two.
    */
    class StepLookup
    {
    public:
        /** Rebuilds the table for fn (float) -> int; allocates. */
        template <typename Fn>
        void build (int newMaxValue, Fn&& fn)
        {
            jassert (0 <= newMaxValue && newMaxValue <= 0xffff);
            thresholds.resize ((size_t) newMaxValue + 1);

            // The least bit pattern whose float reaches each value; NaN past the last one
            // reached, which stops every walk.
            for (int value = 1; value <= newMaxValue; ++value)
            {
                std::uint32_t low = 1, high = infinityBits + 1; // fn reaches value in [high, ...)

                if (value > 1)
                    low = bitsOf (thresholds[(size_t) value - 2]);

                while (low < high)
                {
                    const auto middle = low + (high - low) / 2;

                    if (fn (floatOf (middle)) >= value)
                        high = middle;
                    else
                        low = middle + 1;
                }

                thresholds[(size_t) value - 1] = high > infinityBits ? std::numeric_limits<float>::quiet_NaN() : floatOf (high);

                if (high > infinityBits)
                {
                    std::fill (thresholds.begin() + value - 1, thresholds.end(), std::numeric_limits<float>::quiet_NaN());
                    break;
                }
            }

            thresholds.back() = std::numeric_limits<float>::quiet_NaN();

            // Runs from the one just below the first threshold to the one holding the last.
            auto lowest = infinityBits, highest = std::uint32_t { 1 };

            for (const auto threshold : thresholds)
            {
                if (! std::isnan (threshold))
                {
                    lowest = std::min (lowest, bitsOf (threshold));
                    highest = std::max (highest, bitsOf (threshold));
                }
            }

            if (lowest > highest)
                lowest = highest;

            firstRun = (int) std::max (1u, lowest >> runShift) - 1;
            const auto numRuns = (int) (highest >> runShift) - firstRun + 1;
            startValues.resize ((size_t) numRuns);
            lastRun = numRuns - 1;

            int value = 0;

            for (int run = 0; run < numRuns; ++run)
            {
                const auto start = floatOf ((std::uint32_t) (firstRun + run) << runShift);

                while (start >= thresholds[(size_t) value])
                    ++value;

                startValues[(size_t) run] = (std::uint16_t) value;
            }
        }

        /** fn (x) for an x above 0 (NaN not allowed). */
        int operator() (float x) const noexcept
        {
            auto value = startValues[(size_t) juce::jlimit (0, lastRun, (int) (bitsOf (x) >> runShift) - firstRun)];

            while (x >= thresholds[(size_t) value])
                ++value;

            return value;
        }

    private:
        static constexpr int runShift = 15; // 8 bits of the mantissa kept: runs of 1/256 octave
        static constexpr std::uint32_t infinityBits = 0x7f800000;

        static std::uint32_t bitsOf (float x) noexcept
        {
            std::uint32_t bits;
            std::memcpy (&bits, &x, sizeof (bits));
            return bits;
        }

        static float floatOf (std::uint32_t bits) noexcept
        {
            float x;
            std::memcpy (&x, &bits, sizeof (x));
            return x;
        }

        std::vector<float> thresholds { std::numeric_limits<float>::quiet_NaN() }; // [k]: least x with fn (x) > k
        std::vector<std::uint16_t> startValues { 0 };                              // fn at the start of each run
        int firstRun = 0, lastRun = 0;
    };
} // namespace cv::ravo
