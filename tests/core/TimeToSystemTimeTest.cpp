/*
 * Checks that TimeToSystemTime turns a count of seconds back into the same local SYSTEMTIME that
 * SystemTimeToTime produced from it. It also checks that counts below zero or past the last second
 * of year 3000 are refused and leave the target unchanged.
 */
#include "core/DateTime.h"

#include "TestTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using testutil::MakeTime;

namespace {

// Formats every field, including the day of week in parentheses, so that one string comparison
// checks all of them at once.
std::string Text(const SYSTEMTIME& t)
{
    char text[64];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d.%03d (%d)", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
    return text;
}

} // namespace

// The tests run with TZ=Europe/Berlin.
TEST(TimeToSystemTime, GivesBackTheLocalTimeThatSystemTimeToTimeTookApart)
{
    for (const SYSTEMTIME& local : {MakeTime(2031, 5, 6, 10, 4), MakeTime(2031, 1, 15, 23, 59, 59),
                                    MakeTime(2024, 7, 1, 12, 0, 5), MakeTime(2038, 1, 19, 4, 14, 8),
                                    MakeTime(3000, 12, 31, 23, 55), MakeTime(1970, 1, 1, 1, 0)}) {
        const int64_t seconds = SystemTimeToTime(local);
        ASSERT_GE(seconds, 0) << Text(local);
        SYSTEMTIME back{};
        ASSERT_TRUE(TimeToSystemTime(seconds, back)) << Text(local);
        EXPECT_EQ(Text(back), Text(local));
    }
    SYSTEMTIME winter{};
    ASSERT_TRUE(TimeToSystemTime(1705303800, winter));
    EXPECT_EQ(Text(winter), Text(MakeTime(2024, 1, 15, 8, 30)));
}

TEST(TimeToSystemTime, RefusesSecondsOutsideTheRangeAndLeavesTheTime)
{
    const int64_t last = SystemTimeToTime(MakeTime(3000, 12, 31, 23, 59, 59));
    // Negative counts, one past the last allowed second and both int64 extremes must all fail
    // without writing to t.
    for (int64_t seconds : {int64_t{-1}, int64_t{-3600}, last + 1, INT64_MAX, INT64_MIN}) {
        SYSTEMTIME t = MakeTime(2001, 1, 1);
        EXPECT_FALSE(TimeToSystemTime(seconds, t)) << seconds;
        EXPECT_EQ(Text(t), Text(MakeTime(2001, 1, 1))) << seconds;
    }
    SYSTEMTIME t{};
    EXPECT_TRUE(TimeToSystemTime(last, t));
    EXPECT_TRUE(TimeToSystemTime(0, t));
    EXPECT_EQ(Text(t), Text(MakeTime(1970, 1, 1, 1, 0)));
}
