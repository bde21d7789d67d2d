/*
 * Tests the calendar and clock helpers that work on SYSTEMTIME values. They cover month lengths,
 * field comparison, arithmetic on seconds, months and years, weekdays, conversion to seconds since
 * 1970, the proposed alarm time, validation, locale texts and registry storage. T builds a
 * SYSTEMTIME from numbers with zero defaults. EXPECT_TIME compares two times through Text, so a
 * failure prints both readably. Most arithmetic tests expect the weekday to be recomputed, so the
 * expected values get it from WeekdayOf. The RegistryTime fixture writes values into a scratch key
 * read by LoadSystemTime and written by SaveSystemTime.
 */
#include "core/DateTime.h"

#include "ScratchKey.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

SYSTEMTIME T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0, int dow = 0)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(mo);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(mi);
    t.wSecond = static_cast<WORD>(s);
    t.wMilliseconds = static_cast<WORD>(ms);
    t.wDayOfWeek = static_cast<WORD>(dow);
    return t;
}

// SYSTEMTIME is eight WORD fields, so this byte comparison covers every field with wDayOfWeek
// included; tests use it where a time must stay exactly as it was.
bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return memcmp(&a, &b, sizeof(SYSTEMTIME)) == 0;
}

std::string Text(const SYSTEMTIME& t)
{
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "%04u-%02u-%02u %02u:%02u:%02u.%03u dow %u", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
    return buffer;
}

int WeekdayOf(SYSTEMTIME t)
{
    // 7 lies outside 0-6, so GetDayOfWeek cannot keep it and computes the weekday from the date
    // instead.
    t.wDayOfWeek = 7;
    return GetDayOfWeek(t);
}

#define EXPECT_TIME(actual, expected) EXPECT_EQ(Text(actual), Text(expected))

} // namespace

TEST(Calendar, DaysInMonthAndLeapYears)
{
    // Month lengths follow the century rules, so 2000 is a leap year and 2100 is not; any month
    // outside 1-12, such as 0, 13, -1 or 65535, is expected to give 31.
    struct Case {
        int month, year, days;
    } cases[] = {
        {1, 2023, 31}, {2, 2023, 28}, {2, 2024, 29}, {2, 2000, 29}, {2, 2100, 28}, {4, 2024, 30},
        {12, 2024, 31}, {0, 2024, 31}, {13, 2024, 31}, {-1, 2024, 31}, {65535, 2024, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(Compare, FieldByFieldIgnoringTheWeekday)
{
    // The weekday differs between the two sides and both orders compare as less-or-equal, so
    // wDayOfWeek takes no part; milliseconds do, as 499 against 500 and 501 against 500 show.
    EXPECT_TRUE(IsSystemTimeLessOrEqual(T(2024, 5, 1, 10), T(2024, 5, 1, 10, 0, 0, 0, 3)));
    EXPECT_TRUE(IsSystemTimeLessOrEqual(T(2024, 5, 1, 10, 0, 0, 0, 3), T(2024, 5, 1, 10)));
    EXPECT_TRUE(IsSystemTimeLessOrEqual(T(2024, 5, 1, 10, 0, 0, 499), T(2024, 5, 1, 10, 0, 0, 500)));
    EXPECT_FALSE(IsSystemTimeLessOrEqual(T(2024, 5, 1, 10, 0, 0, 501), T(2024, 5, 1, 10, 0, 0, 500)));
    EXPECT_FALSE(IsSystemTimeLessOrEqual(T(2025, 1, 1), T(2024, 12, 31)));
    EXPECT_TRUE(IsSystemTimeLessOrEqual(T(2024, 12, 31), T(2025, 1, 1)));
}

TEST(AddSeconds, ShiftsAndSetsTheWeekday)
{
    // 2024-03-05 was a Tuesday (2), not 6, so the zero shift is shown to write nothing at all, not
    // even the weekday.
    SYSTEMTIME t = T(2024, 3, 5, 10, 0, 0, 123, 6);
    AddSeconds(t, 0);
    EXPECT_TIME(t, T(2024, 3, 5, 10, 0, 0, 123, 6)); // untouched, wrong weekday included

    // 86400 + 3661 is one day, one hour, one minute and one second, so 10:00:00 on the 5th becomes
    // 11:01:01 on the 6th, a Wednesday (3), with the milliseconds kept.
    AddSeconds(t, 86400 + 3661);
    EXPECT_TIME(t, T(2024, 3, 6, 11, 1, 1, 123, 3));

    SubtractSeconds(t, 86400 + 3661);
    EXPECT_TIME(t, T(2024, 3, 5, 10, 0, 0, 123, 2));

    // Adding a negative count equals subtracting the same count, and the reverse holds as well.
    AddSeconds(t, -86400);
    EXPECT_TIME(t, T(2024, 3, 4, 10, 0, 0, 123, 1));
    SubtractSeconds(t, -86400);
    EXPECT_TIME(t, T(2024, 3, 5, 10, 0, 0, 123, 2));
}

TEST(AddSeconds, KeepsTheClockTimeAcrossDaylightSaving)
{
    // In the suite's Berlin zone the clocks change during the nights into 2024-03-31 and
    // 2024-10-27, yet adding 86400 lands on the same wall-clock time. Through UTC, 01:30 would
    // have become 02:30, so the shift works on the local fields.
    SYSTEMTIME t = T(2024, 3, 30, 1, 30);
    AddSeconds(t, 86400);
    EXPECT_TIME(t, T(2024, 3, 31, 1, 30, 0, 0, 0));
    t = T(2024, 10, 26, 2, 30);
    AddSeconds(t, 86400);
    EXPECT_TIME(t, T(2024, 10, 27, 2, 30, 0, 0, 0));
}

TEST(AddSeconds, StopsAtTheFloorOfTheCount)
{
    // An hour before 1601-01-01 00:30:00.250 lies before the count begins, so the time stops at
    // 00:00:00.000 on a Monday (1) instead of staying unchanged.
    SYSTEMTIME t = T(1601, 1, 1, 0, 30, 0, 250);
    AddSeconds(t, -3600);
    EXPECT_TIME(t, T(1601, 1, 1, 0, 0, 0, 0, 1));
    t = T(2024, 1, 1);
    // INT_MIN seconds is about 68 years: 2024-01-01 00:00 minus 2147483648 s gives 1955-12-13
    // 20:45:52.
    AddSeconds(t, INT_MIN);
    EXPECT_TIME(t, T(1955, 12, 13, 20, 45, 52, 0, 2));
    t = T(2024, 1, 1);
    SubtractSeconds(t, INT_MIN); // negation of the extreme count is defined
    // The expected time is 2147483648 seconds later, which is one more than INT_MAX can hold.
    EXPECT_TIME(t, T(2092, 1, 19, 3, 14, 8, 0, 6));
}

TEST(AddSeconds, LeavesTimesItCannotHoldUnchanged)
{
    // Each time here has one field out of range or lies outside the count. Both directions and all
    // five counts must leave it unchanged byte for byte, weekday included.
    const SYSTEMTIME cases[] = {
        T(2024, 4, 31, 10),           // day the month lacks
        T(2024, 2, 30),               // likewise
        T(2024, 5, 1, 24),            // hour 24
        T(2024, 5, 1, 0, 60),         // minute 60
        T(2024, 5, 1, 0, 0, 60),      // second 60
        T(2024, 5, 1, 0, 0, 0, 1000), // milliseconds
        T(2024, 0, 1),                // month 0
        T(2024, 13, 1),               // month 13
        T(1600, 12, 31, 23, 59, 59),  // before the count
        T(30828, 1, 1),               // after it
        T(0, 1, 1),
        T(65535, 12, 31),
    };
    for (const SYSTEMTIME& c : cases) {
        for (int n : {1, -1, 86400, INT_MAX, INT_MIN}) {
            SYSTEMTIME t = c;
            AddSeconds(t, n);
            EXPECT_TRUE(SameFields(t, c)) << Text(c) << " + " << n;
            t = c;
            SubtractSeconds(t, n);
            EXPECT_TRUE(SameFields(t, c)) << Text(c) << " - " << n;
        }
    }
}

TEST(AddSeconds, ResultsAfterTheLastDayLeaveTheTimeUnchanged)
{
    // This is the last representable millisecond, so one more second leaves it unchanged, while
    // one second earlier still moves and gets Friday (5).
    SYSTEMTIME last = T(30827, 12, 31, 23, 59, 59, 999);
    SYSTEMTIME t = last;
    AddSeconds(t, 1);
    EXPECT_TRUE(SameFields(t, last));
    t = T(30827, 12, 31, 23, 59, 58, 999, 0);
    AddSeconds(t, 1);
    EXPECT_TIME(t, T(30827, 12, 31, 23, 59, 59, 999, 5));
    t = T(30827, 6, 1);
    SYSTEMTIME before = t;
    // Shifts below the floor stop there, but a result past the upper end leaves the time
    // untouched.
    AddSeconds(t, INT_MAX);
    EXPECT_TRUE(SameFields(t, before));
}

TEST(AddOneMonth, SameDayOrTheShorterMonthsLast)
{
    // Each row expects the same day in the next month, or that month's last day when the month is
    // shorter. The time of day and milliseconds are kept, and December rolls into January of the
    // next year.
    struct Case {
        SYSTEMTIME in, out;
    } cases[] = {
        {T(2023, 1, 31, 8, 15, 0, 7), T(2023, 2, 28, 8, 15, 0, 7)},
        {T(2023, 2, 28), T(2023, 3, 28)},
        {T(2024, 1, 31), T(2024, 2, 29)},
        {T(2024, 1, 30), T(2024, 2, 29)},
        {T(2024, 1, 29), T(2024, 2, 29)},
        {T(2024, 1, 28), T(2024, 2, 28)},
        {T(2023, 1, 29), T(2023, 2, 28)},
        {T(2023, 1, 30), T(2023, 2, 28)},
        {T(2024, 3, 31), T(2024, 4, 30)},
        {T(2024, 3, 30), T(2024, 4, 30)},
        {T(2024, 8, 31), T(2024, 9, 30)},
        {T(2023, 12, 15), T(2024, 1, 15)},
        {T(2023, 12, 31), T(2024, 1, 31)},
        {T(2024, 4, 30), T(2024, 5, 30)},
        {T(2024, 2, 29), T(2024, 3, 29)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.in;
        AddOneMonth(t);
        SYSTEMTIME expected = c.out;
        // The table leaves the weekday at 0, so the expected weekday is computed from the output
        // date.
        expected.wDayOfWeek = static_cast<WORD>(WeekdayOf(c.out));
        EXPECT_TIME(t, expected) << Text(c.in);
    }
}

TEST(AddOneYear, SameDateNextYearFebruary29BecomesThe28th)
{
    // February 29 becomes February 28 of the following year; other dates keep their day and month,
    // including 2099-03-01 into the non-leap 2100.
    struct Case {
        SYSTEMTIME in, out;
    } cases[] = {
        {T(2024, 2, 29, 6, 0, 0, 5), T(2025, 2, 28, 6, 0, 0, 5)},
        {T(2023, 2, 28), T(2024, 2, 28)},
        {T(2023, 3, 1), T(2024, 3, 1)},
        {T(2024, 1, 15), T(2025, 1, 15)},
        {T(2024, 2, 28), T(2025, 2, 28)},
        {T(2024, 3, 1), T(2025, 3, 1)},
        {T(2099, 3, 1), T(2100, 3, 1)},
        {T(2023, 12, 31), T(2024, 12, 31)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.in;
        AddOneYear(t);
        SYSTEMTIME expected = c.out;
        expected.wDayOfWeek = static_cast<WORD>(WeekdayOf(c.out));
        EXPECT_TIME(t, expected) << Text(c.in);
    }
}

TEST(GetDayOfWeek, KeepsAValidWeekdayAndComputesOthers)
{
    // A weekday within 0-6 is returned as stored even when it does not match the date. Values such
    // as 7, 8, 9 or 65535 make the function compute one, with 0 for Sunday, so 1970-01-01 gives
    // Thursday (4).
    EXPECT_EQ(GetDayOfWeek(T(2024, 3, 5, 0, 0, 0, 0, 6)), 6);
    struct Case {
        SYSTEMTIME t;
        int weekday;
    } cases[] = {
        {T(2024, 3, 5, 0, 0, 0, 0, 7), 2},     {T(1970, 1, 1, 0, 0, 0, 0, 9), 4},
        {T(1601, 1, 1, 0, 0, 0, 0, 7), 1},     {T(1900, 1, 1, 0, 0, 0, 0, 7), 1},
        {T(3001, 1, 1, 0, 0, 0, 0, 7), 4},     {T(30827, 12, 31, 0, 0, 0, 0, 7), 5},
        {T(2000, 2, 29, 0, 0, 0, 0, 65535), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDayOfWeek(c.t), c.weekday) << Text(c.t);
    // Dates no calendar function accepts still give a weekday.
    for (const SYSTEMTIME& t : {T(0, 0, 0, 0, 0, 0, 0, 7), T(65535, 13, 40, 0, 0, 0, 0, 7), T(1, 65535, 65535, 0, 0, 0, 0, 8)}) {
        int w = GetDayOfWeek(t);
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 6);
    }
}

// The test run's time zone is Europe/Berlin (UTC+1, summer UTC+2).
TEST(SystemTimeToTime, ConvertsLocalTimeToSecondsSince1970Utc)
{
    // In January the zone is one hour ahead, so 08:30 is 07:30 UTC: midnight UTC of 2024-01-15 is
    // 1705276800, and adding 27000 seconds gives 1705303800.
    EXPECT_EQ(SystemTimeToTime(T(2024, 1, 15, 8, 30)), 1705303800);
    // In July the offset is two hours, so 12:00:05 is 10:00:05 UTC; the 999 milliseconds are
    // dropped, and the weekday 6, which does not match the date, is ignored.
    EXPECT_EQ(SystemTimeToTime(T(2024, 7, 1, 12, 0, 5, 999, 6)), 1719828005);
    // A winter wall-clock hour is 3600 s. In the next check, 01:00 CET is 00:00 UTC and 04:00 CEST
    // is 02:00 UTC, which gives 7200.
    EXPECT_EQ(SystemTimeToTime(T(2024, 1, 15, 9, 30)) - SystemTimeToTime(T(2024, 1, 15, 8, 30)), 3600);
    // Across the spring change two wall-clock hours are one real hour.
    EXPECT_EQ(SystemTimeToTime(T(2024, 3, 31, 4, 0)) - SystemTimeToTime(T(2024, 3, 31, 1, 0)), 7200);
}

TEST(SystemTimeToTime, GivesMinusOneWithoutAskingForTheImpossible)
{
    // A date before 1970, from 3001 on, or with any field out of range must give -1.
    for (const SYSTEMTIME& t : {T(1969, 12, 31), T(3001, 1, 1), T(2024, 13, 1), T(2024, 4, 31), T(2024, 1, 1, 24),
                                T(0, 0, 0), T(65535, 65535, 65535, 65535, 65535, 65535)})
        EXPECT_EQ(SystemTimeToTime(t), -1) << Text(t);
}

TEST(GetDefaultAlarmTime, NextMultipleOfFiveMinutesHalfAnHourAhead)
{
    // Every proposal falls on a five-minute mark with zero seconds and milliseconds, more than 25
    // and at most 30 minutes after now. For example, 10:03:27.400 gives 10:30, 10:29:59 gives
    // 10:55 and 10:30:00 gives 11:00. The last row crosses into the new year.
    struct Case {
        SYSTEMTIME now, proposed;
    } cases[] = {
        {T(2024, 3, 5, 10, 3, 27, 400), T(2024, 3, 5, 10, 30)},
        {T(2024, 3, 5, 10, 29, 59), T(2024, 3, 5, 10, 55)},
        {T(2024, 3, 5, 10, 30, 0), T(2024, 3, 5, 11, 0)},
        {T(2024, 3, 5, 10, 35, 10), T(2024, 3, 5, 11, 5)},
        {T(2024, 3, 5, 23, 33, 0), T(2024, 3, 6, 0, 0)},
        {T(2024, 12, 31, 23, 59, 59, 999), T(2025, 1, 1, 0, 25)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.now;
        GetDefaultAlarmTime(t);
        SYSTEMTIME expected = c.proposed;
        expected.wDayOfWeek = static_cast<WORD>(WeekdayOf(expected));
        EXPECT_TIME(t, expected) << Text(c.now);
    }
}

TEST(ValidateSystemTime, RefusesImpossibleTimesAndFixesTheWeekday)
{
    // Refused times include years 99 and 10000, day 0, 2023-02-30 and fields past their end, and a
    // refused time must stay exactly as it was. Year 100 and 9999-12-31 23:59:59 are accepted.
    for (const SYSTEMTIME& bad : {T(2023, 2, 30), T(2024, 5, 1, 24), T(2024, 5, 1, 0, 0, 60), T(99, 1, 1), T(2024, 13, 1),
                                  T(10000, 1, 1), T(2024, 1, 0)}) {
        SYSTEMTIME t = bad;
        EXPECT_FALSE(ValidateSystemTime(t)) << Text(bad);
        EXPECT_TRUE(SameFields(t, bad));
    }
    SYSTEMTIME t = T(2024, 3, 5, 10, 20, 59, 250, 6);
    // Acceptance also rewrites the weekday, so the stored 6 becomes 2, for Tuesday.
    EXPECT_TRUE(ValidateSystemTime(t));
    EXPECT_TIME(t, T(2024, 3, 5, 10, 20, 59, 250, 2));
    t = T(100, 1, 1);
    EXPECT_TRUE(ValidateSystemTime(t));
    t = T(9999, 12, 31, 23, 59, 59);
    EXPECT_TRUE(ValidateSystemTime(t));
}

// The texts under the suite's locale (en-US): the short date, and the time
// with or without seconds.
TEST(LocaleTexts, FormatTimesAndDates)
{
    // The expected texts use the 12-hour clock with two-digit minutes and seconds, show midnight
    // as 12 AM and noon as 12 PM, and write dates without leading zeros.
    const struct {
        SYSTEMTIME t;
        const wchar_t* withSeconds;
        const wchar_t* withoutSeconds;
        const wchar_t* date;
    } cases[] = {
        {T(2024, 3, 5, 10, 20, 30), L"10:20:30 AM", L"10:20 AM", L"3/5/2024"},
        {T(2001, 10, 17, 22, 5, 9), L"10:05:09 PM", L"10:05 PM", L"10/17/2001"},
        {T(2031, 12, 31, 0, 0, 0), L"12:00:00 AM", L"12:00 AM", L"12/31/2031"},
        {T(2024, 2, 29, 12, 59, 59), L"12:59:59 PM", L"12:59 PM", L"2/29/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.t));
        EXPECT_EQ(FormatTimeText(c.t, true), c.withSeconds);
        EXPECT_EQ(FormatTimeText(c.t, false), c.withoutSeconds);
        EXPECT_EQ(FormatDateText(c.t), c.date);
    }
    // A time the system refuses gives no text; a date it refuses falls back to day.month.year.
    EXPECT_EQ(FormatTimeText(T(2024, 3, 5, 25, 0, 0), true), L"");
    // The fallback pads the day to two digits, so 5 becomes "05".
    EXPECT_EQ(FormatDateText(T(2024, 13, 5)), L"05.13.2024");
}

class RegistryTime : public ::testing::Test {
protected:
    testutil::CScratchKey scratch;

    // Stores value under name in the scratch key as a four-byte REG_DWORD, the type the loader
    // reads.
    void SetDword(const wchar_t* name, DWORD value)
    {
        RegSetValueExW(scratch.Key(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
};

TEST_F(RegistryTime, RoundTripsTheSixFields)
{
    const SYSTEMTIME saved = T(2031, 11, 23, 17, 45, 9, 321, 0);
    // The time is saved as separate values per field, as the raw read below shows: the minutes sit
    // under TimeMinutes as REG_DWORD 45.
    EXPECT_TRUE(SaveSystemTime(saved, scratch.Key()));
    SYSTEMTIME loaded = T(2000, 1, 1, 0, 0, 0, 777, 0);
    EXPECT_TRUE(LoadSystemTime(loaded, scratch.Key()));
    EXPECT_TIME(loaded, T(2031, 11, 23, 17, 45, 9, 777, 0)); // milliseconds untouched, weekday set

    DWORD type = 0, value = 0, size = sizeof(value);
    ASSERT_EQ(RegQueryValueExW(scratch.Key(), L"TimeMinutes", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 45u);
}

TEST_F(RegistryTime, ClampsStoredValuesAndSkipsWrongTypes)
{
    // Stored values past their range are clamped: day 31 in February 2023 becomes 28, minutes 61
    // and seconds 75 become 59, and hour 0xFFFFFFFF comes out as 0. The weekday is then set to
    // Tuesday (2).
    SetDword(L"DateYear", 2023);
    SetDword(L"DateMonth", 2);
    SetDword(L"DateDay", 31);
    SetDword(L"TimeHour", 0xFFFFFFFF);
    SetDword(L"TimeMinutes", 61);
    SetDword(L"TimeSeconds", 75);
    SYSTEMTIME t = T(2000, 1, 15, 5, 6, 7);
    LoadSystemTime(t, scratch.Key());
    EXPECT_TIME(t, T(2023, 2, 28, 0, 59, 59, 0, 2));

    SetDword(L"DateMonth", 13);
    const wchar_t text[] = L"12";
    // A REG_SZ under DateDay is skipped, so the day keeps the 28 left by the previous load, while
    // the stored month 13 is clamped to 12.
    RegSetValueExW(scratch.Key(), L"DateDay", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    LoadSystemTime(t, scratch.Key());
    EXPECT_EQ(t.wMonth, 12);
    EXPECT_EQ(t.wDay, 28); // the text value is ignored: the day stays

    // Only the low 16 bits of the stored year reach wYear, so 0x12345 gives 0x2345.
    SetDword(L"DateYear", 0x12345);
    LoadSystemTime(t, scratch.Key());
    EXPECT_EQ(t.wYear, 0x2345);
}

TEST_F(RegistryTime, ADayKeptFromBeforeLiesInTheMonthRead)
{
    // The record holds the 31st; the stored day is unreadable or missing, so
    // the day is kept wherever the month read has it, and else its last day.
    const wchar_t text[] = L"5";
    const struct {
        int year, month;
        bool dayAsText;
        SYSTEMTIME expected;
    } cases[] = {
        {2025, 2, true, T(2025, 2, 28, 10, 30, 0, 0, 5)},  {2024, 2, false, T(2024, 2, 29, 10, 30, 0, 0, 4)},
        {2025, 4, true, T(2025, 4, 30, 10, 30, 0, 0, 3)},  {2025, 6, false, T(2025, 6, 30, 10, 30, 0, 0, 1)},
        {2025, 9, true, T(2025, 9, 30, 10, 30, 0, 0, 2)},  {2025, 11, true, T(2025, 11, 30, 10, 30, 0, 0, 0)},
        {2025, 12, true, T(2025, 12, 31, 10, 30, 0, 0, 3)}, {99, 4, true, T(99, 4, 30, 10, 30, 0, 0, 4)},
    };
    for (const auto& c : cases) {
        // Each row starts with DateDay deleted and then either stores it as text or leaves it
        // missing; both must be handled alike.
        RegDeleteValueW(scratch.Key(), L"DateDay");
        if (c.dayAsText)
            RegSetValueExW(scratch.Key(), L"DateDay", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
        SetDword(L"DateYear", static_cast<DWORD>(c.year));
        SetDword(L"DateMonth", static_cast<DWORD>(c.month));
        // The record's day 31 is clamped to each month's last day: 28 in February 2025, 29 in
        // February 2024, and 30 in April, June, September and November. It is kept at 31 in
        // December, and year 99 is loaded as stored.
        SYSTEMTIME t = T(2025, 1, 31, 10, 30, 0, 0, 5);
        LoadSystemTime(t, scratch.Key());
        EXPECT_TIME(t, c.expected) << c.year << "-" << c.month;
    }
}

TEST_F(RegistryTime, MissingValuesKeepTheFields)
{
    // An empty key changes no field except the weekday, which becomes 5, a Friday, in place of the
    // stored 3.
    SYSTEMTIME t = T(2024, 6, 7, 8, 9, 10, 11, 3);
    LoadSystemTime(t, scratch.Key());
    EXPECT_TIME(t, T(2024, 6, 7, 8, 9, 10, 11, 5));
}
