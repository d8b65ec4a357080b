#pragma once

#include <juce_core/juce_core.h>

/** When the editor asks for updates, on times in ms since 1970. The stored times come from a
    file the user may edit and the release date from the web: any value must give a sane answer,
    so sums hold at the limits of int64 instead of overflowing (which would turn "far in the
    future" into "long ago").
*/
namespace cv::pluginCore::UpdateSchedule
{
    constexpr juce::int64 oneDayMs = 86'400'000;
    constexpr juce::int64 sevenDaysMs = 7 * oneDayMs;

    /** a + b, held at the limits of int64. */
    juce::int64 addSaturating (juce::int64 a, juce::int64 b) noexcept;

    /** Decimal text as a time: digits after optional blanks and sign, up to the first other
        character; held at the limits of int64; 0 when there are no digits.
    */
    juce::int64 parseTime (const juce::String& text);

    /** A day has passed since the last version check. */
    bool isVersionCheckDue (juce::int64 nowMs, juce::int64 lastVersionCheckMs) noexcept;

    /** For a newer release: it came out less than a day ago, or its change log was last shown
        more than seven days ago.
    */
    bool isChangeLogDue (juce::int64 nowMs, juce::int64 releaseDateMs, juce::int64 lastChangeLogMs) noexcept;
} // namespace cv::pluginCore::UpdateSchedule
