/*
 * Checks the helpers that fit times to the date and time pickers: joining one picker's date with
 * the other's time of day, the latest date the picker offers, and clamping a stored time into the
 * picker's span. Each case's result is compared as ShowTime text. Its weekday must also match
 * GetDayOfWeek of the expected date, so each helper must set wDayOfWeek itself.
 */
#include "alarms/PickerTimes.h"

#include "core/DateTime.h"

#include "TestTime.h"

#include <gtest/gtest.h>

using testutil::MakeTime;
using testutil::ShowTime;

TEST(PickerTimes, DateAndTimeOfTwoPickersAreBroughtIntoRange)
{
    // The year, month and day come from date and the hour, minute and second from time. Fields out
    // of range go to the nearest valid value: month 13 and day 40 become 12 and 31, and 31
    // February becomes 28, or 29 in the leap year 2032.
    struct Case {
        SYSTEMTIME date;
        SYSTEMTIME time;
        SYSTEMTIME expected;
    } cases[] = {
        {MakeTime(2031, 5, 6, 1, 2, 3), MakeTime(1999, 1, 1, 10, 4, 5), MakeTime(2031, 5, 6, 10, 4, 5)},
        {MakeTime(2031, 0, 0, 0, 0, 0), MakeTime(2031, 1, 1, 24, 60, 75), MakeTime(2031, 1, 1, 23, 59, 59)},
        {MakeTime(2031, 13, 40, 0, 0, 0), MakeTime(2031, 1, 1, 7, 0, 0), MakeTime(2031, 12, 31, 7, 0, 0)},
        {MakeTime(2031, 2, 31, 0, 0, 0), MakeTime(2031, 1, 1, 7, 0, 0), MakeTime(2031, 2, 28, 7, 0, 0)},
        {MakeTime(2032, 2, 31, 0, 0, 0), MakeTime(2031, 1, 1, 7, 0, 0), MakeTime(2032, 2, 29, 7, 0, 0)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME time = c.time;
        // Gives every input time a nonzero millisecond part.
        time.wMilliseconds = 999;
        SYSTEMTIME result = CombinePickerDateTime(c.date, time);
        EXPECT_EQ(ShowTime(result), ShowTime(c.expected)) << ShowTime(c.date) << " + " << ShowTime(c.time);
        EXPECT_EQ(result.wDayOfWeek, GetDayOfWeek(c.expected)) << ShowTime(c.date);
    }
}

TEST(PickerTimes, LatestDateStillConverts)
{
    SYSTEMTIME last = GetLatestPickerDate();
    EXPECT_EQ(ShowTime(last), ShowTime(MakeTime(3000, 12, 31, 23, 59, 59)));
    // Under the tests' time zone (east of Greenwich) the last instant converts.
    EXPECT_GT(SystemTimeToTime(last), 0);
}

TEST(PickerTimes, StoredTimesComeIntoThePickersRange)
{
    // A year before 1753 goes to 1 January 1753, and one after 3000 to 31 December 3000, each
    // keeping its time of day.
    struct Case {
        SYSTEMTIME stored;
        SYSTEMTIME shown;
    } cases[] = {
        {MakeTime(2031, 5, 6, 10, 3, 27, 500), MakeTime(2031, 5, 6, 10, 3, 27)},
        {MakeTime(0, 5, 6, 10, 3, 27), MakeTime(1753, 1, 1, 10, 3, 27)},
        {MakeTime(1752, 12, 31, 8, 0, 0), MakeTime(1753, 1, 1, 8, 0, 0)},
        {MakeTime(1753, 1, 1, 8, 0, 0), MakeTime(1753, 1, 1, 8, 0, 0)},
        {MakeTime(65535, 5, 6, 10, 3, 27), MakeTime(3000, 12, 31, 10, 3, 27)},
        {MakeTime(3001, 1, 1, 0, 0, 0), MakeTime(3000, 12, 31, 0, 0, 0)},
        {MakeTime(3000, 12, 31, 23, 59, 59), MakeTime(3000, 12, 31, 23, 59, 59)},
        {MakeTime(2031, 0, 0, 25, 61, 61), MakeTime(2031, 1, 1, 23, 59, 59)},
        {MakeTime(2031, 2, 30, 7, 0, 0), MakeTime(2031, 2, 28, 7, 0, 0)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME shown = ClampToPickerRange(c.stored);
        EXPECT_EQ(ShowTime(shown), ShowTime(c.shown)) << ShowTime(c.stored);
        EXPECT_EQ(shown.wDayOfWeek, GetDayOfWeek(c.shown)) << ShowTime(c.stored);
    }
}
