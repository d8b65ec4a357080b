/*
 * Converts between a height on the spectrogram's frequency axis and a frequency, in both
 * directions. Both functions derive the same octave count from maxFrequency, so each inverts the
 * other; input outside the axis is clamped to its ends, and an unknown scale reads 0.
 */
#include "FrequencyAxis.h"

#include <algorithm>
#include <cmath>

namespace cv::ravo
{
    namespace
    {
        constexpr int linearScale = 0;
        constexpr int logScale = 1;

        constexpr float logFloorFrequency = 50.0f;
        constexpr float perLogFloorFrequency = 0.02f;

        /** Octaves from the log floor to maxFrequency. */
        float octavesAboveFloor (float maxFrequency) noexcept
        {
            return std::log2 (maxFrequency * perLogFloorFrequency);
        }
    } // namespace

    float proportionToFrequency (int scale, float proportion, float maxFrequency) noexcept
    {
        if (scale == linearScale)
            return proportion * maxFrequency;

        if (scale != logScale || ! (proportion > 0.0f)) // NaN included
            return 0.0f;

        if (proportion >= 1.0f)
            return maxFrequency;

        // Example at maxFrequency 24000: octaves = log2(480) ≈ 8.91 and steps ≈ 9.91; proportion
        // 0.5 gives position ≈ 4.95, so exp2(3.95) × 50 ≈ 774 Hz.
        const auto octaves = octavesAboveFloor (maxFrequency);
        const auto steps = octaves + 1.0f;
        const auto position = steps * proportion;

        // The bottom step is linear from 0 to 50 Hz; both branches give 50 Hz at its top.
        if (proportion <= 1.0f / steps)
            return logFloorFrequency * position;

        return logFloorFrequency * std::exp2 (std::min (std::max (position - 1.0f, 0.0f), octaves));
    }

    float frequencyToProportion (int scale, float frequency, float maxFrequency) noexcept
    {
        if (scale == linearScale)
        {
            const auto proportion = frequency / maxFrequency;
            return proportion > 0.0f ? std::min (proportion, 1.0f) : 0.0f; // NaN gives 0
        }

        if (scale != logScale || ! (frequency > 0.0f))
            return 0.0f;

        if (frequency >= maxFrequency)
            return 1.0f;

        const auto octaves = octavesAboveFloor (maxFrequency);
        const auto steps = octaves + 1.0f;

        if (frequency > logFloorFrequency)
        {
            const auto octave = std::min (std::max (std::log2 (frequency * perLogFloorFrequency), 0.0f), octaves);
            return std::min ((octave + 1.0f) / steps, 1.0f);
        }

        // At or below 50 Hz, the inverse of the linear bottom step.
        return frequency * perLogFloorFrequency / steps;
    }
} // namespace cv::ravo
