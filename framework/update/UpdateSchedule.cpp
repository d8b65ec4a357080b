/*
 * Decides when the update checks are due, on times in ms, with sums clamped at the int64 limits so
 * that a stored or downloaded time near either edge still compares the right way.
 */
#include "UpdateSchedule.h"

#include <cstdlib>
#include <limits>

namespace cv::pluginCore::UpdateSchedule
{
    juce::int64 addSaturating (juce::int64 a, juce::int64 b) noexcept
    {
        using Limits = std::numeric_limits<juce::int64>;

        // For a = max − 10 and b = oneDayMs, a + b would pass the maximum, so the result is max.
        if (b > 0 && a > Limits::max() - b)
            return Limits::max();

        if (b < 0 && a < Limits::min() - b)
            return Limits::min();

        return a + b;
    }

    juce::int64 parseTime (const juce::String& text)
    {
        // strtoll holds out-of-range values at the limits.
        static_assert (sizeof (long long) == sizeof (juce::int64));
        // Base 10 and reads up to the first non-digit: "12abc" gives 12, "abc" gives 0.
        return (juce::int64) std::strtoll (text.toRawUTF8(), nullptr, 10);
    }

    bool isVersionCheckDue (juce::int64 nowMs, juce::int64 lastVersionCheckMs) noexcept
    {
        return nowMs >= addSaturating (lastVersionCheckMs, oneDayMs);
    }

    bool isChangeLogDue (juce::int64 nowMs, juce::int64 releaseDateMs, juce::int64 lastChangeLogMs) noexcept
    {
        // With the release at day 0: at half a day the log is due. At day 3 with the log last
        // shown on day 1 it is not; at day 9 it is again.
        return nowMs < addSaturating (releaseDateMs, oneDayMs) || addSaturating (lastChangeLogMs, sevenDaysMs) < nowMs;
    }
} // namespace cv::pluginCore::UpdateSchedule
