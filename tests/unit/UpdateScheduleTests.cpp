// When an update check or a change log is due, for any stored time or release date: sums hold at
// the limits of int64 (run under UndefinedBehaviorSanitizer too, which reports an overflow).

#include "framework/update/UpdateSchedule.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    namespace Schedule = cv::pluginCore::UpdateSchedule;

    // latest and earliest are the int64 limits; the cases below expect parseTime and addSaturating
    // to hold at them instead of wrapping.
    constexpr auto latest = std::numeric_limits<juce::int64>::max();
    constexpr auto earliest = std::numeric_limits<juce::int64>::min();
    constexpr juce::int64 now = 1'700'000'000'000; // November 2023
    // Times are in milliseconds, so hour is 3,600,000 and day is 24 × 3,600,000 = 86,400,000.
    constexpr juce::int64 hour = 3'600'000, day = 24 * hour;
} // namespace

TEST (UpdateSchedule, ReadsStoredTimesAndHoldsThemAtTheLimits)
{
    const struct
    {
        const char* text;
        juce::int64 expected;
    } cases[] {
        { "", 0 },
        { "abc", 0 },
        { "1700000000000", now },
        { " 42 and more", 42 },
        { "-5", -5 },
        { "9223372036854775807", latest },
        { "9223372036854775808", latest },
        { "184467440737095516150000", latest },
        { "-9223372036854775808", earliest },
        { "-9223372036854775809", earliest },
    };

    // Each text goes through parseTime, and a failure prints the text. The cases expect a reading
    // of the leading digits (" 42 and more" gives 42) and 0 for no digits. A value past either
    // limit is held at that limit: "9223372036854775808" is one more than the maximum and still
    // gives latest.
    for (const auto& c : cases)
        EXPECT_EQ (Schedule::parseTime (c.text), c.expected) << c.text;

    EXPECT_EQ (Schedule::addSaturating (latest, 1), latest);
    EXPECT_EQ (Schedule::addSaturating (latest - 5, day), latest);
    EXPECT_EQ (Schedule::addSaturating (earliest, -1), earliest);
    // Nothing overflows here: earliest is -(latest + 1), so their sum is exactly -1.
    EXPECT_EQ (Schedule::addSaturating (earliest, latest), -1);
    EXPECT_EQ (Schedule::addSaturating (now, day), now + day);
}

TEST (UpdateSchedule, AVersionCheckIsDueADayAfterTheLastOneAndNeverForATimeAtTheEnd)
{
    EXPECT_TRUE (Schedule::isVersionCheckDue (now, 0));
    // Exactly one day since the last check is due; one millisecond less, on the next line, is not.
    EXPECT_TRUE (Schedule::isVersionCheckDue (now, now - day));
    EXPECT_FALSE (Schedule::isVersionCheckDue (now, now - day + 1));
    EXPECT_FALSE (Schedule::isVersionCheckDue (now, now + hour)) << "a clock set back";
    EXPECT_TRUE (Schedule::isVersionCheckDue (now, earliest));
    // latest + day saturates to latest, which is still after now, so the check is not due. latest
    // - hour + day saturates the same way on the next line.
    EXPECT_FALSE (Schedule::isVersionCheckDue (now, latest)) << "a day after the end of time is still the end of time";
    EXPECT_FALSE (Schedule::isVersionCheckDue (now, latest - hour));
}

TEST (UpdateSchedule, AChangeLogIsDueForAYoungReleaseOrAWeekAfterTheLastOne)
{
    const struct
    {
        const char* name;
        juce::int64 released, lastShown;
        bool due;
    } cases[] {
        { "released 2 hours ago, shown yesterday", now - 2 * hour, now - day, true },
        { "released 30 days ago, shown 3 days ago", now - 30 * day, now - 3 * day, false },
        { "released 30 days ago, shown 8 days ago", now - 30 * day, now - 8 * day, true },
        { "released at the end of time", latest, now - 3 * day, true },
        { "released at the start of time, shown 3 days ago", earliest, now - 3 * day, false },
        { "released 30 days ago, shown at the end of time", now - 30 * day, latest, false },
        { "released 30 days ago, shown at the start of time", now - 30 * day, earliest, true },
        { "both at the end of time", latest, latest, true },
    };

    // The cases expect a check in two ways. A release younger than the checked age makes the log
    // due, and that includes a release date in the future. Otherwise the log is due only when a
    // week has passed since lastShown, so 8 days is due and 3 days is not. A lastShown of latest
    // never gets a week behind, while earliest always is.
    for (const auto& c : cases)
        EXPECT_EQ (Schedule::isChangeLogDue (now, c.released, c.lastShown), c.due) << c.name;
}
