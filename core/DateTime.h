#pragma once
// Local wall-clock times in SYSTEMTIME records: comparison, shifts by seconds,
// months and years, weekdays, validation, locale texts and registry values.
// No time zone or daylight saving enters any shift.

#include <windows.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Seam for the current local time; tests hold it still. nullptr restores GetLocalTime.
using LocalTimeSource = void (*)(SYSTEMTIME& now);
void SetLocalTimeSource(LocalTimeSource source);
void GetCurrentLocalTime(SYSTEMTIME& now);

bool IsLeapYear(int year);
// 31 for a month outside 1..12.
int GetDaysInMonth(int month, int year);

bool IsSystemTimeLessOrEqual(const SYSTEMTIME& a, const SYSTEMTIME& b);
void AddSeconds(SYSTEMTIME& t, int seconds);
void SubtractSeconds(SYSTEMTIME& t, int seconds);
void AddOneMonth(SYSTEMTIME& t);
void AddOneYear(SYSTEMTIME& t);
int GetDayOfWeek(const SYSTEMTIME& t);
// The weekday the date falls on, whatever wDayOfWeek holds.
int ComputeDayOfWeek(const SYSTEMTIME& t);
int64_t SystemTimeToTime(const SYSTEMTIME& t);
// The inverse of SystemTimeToTime through the same time-zone rules: the local
// time of seconds since 1970-01-01 00:00:00 UTC. False, t unchanged, outside
// the range that SystemTimeToTime gives. Unlike the C library's localtime it
// does not read the TZ variable, which under Wine holds a Unix zone name.
bool TimeToSystemTime(int64_t seconds, SYSTEMTIME& t);
SYSTEMTIME& GetDefaultAlarmTime(SYSTEMTIME& t);
bool ValidateSystemTime(SYSTEMTIME& t);
std::wstring FormatTimeText(const SYSTEMTIME& t, bool withSeconds);
std::wstring FormatDateText(const SYSTEMTIME& t);
// One of the six registry values of a time: its name, its field, and the
// range a stored number is clamped into. The day's upper bound is the length
// of the month that the time holds by then; the year's range is that of any
// 32-bit number, so it keeps its low 16 bits as they are.
struct CTimeValue {
    const wchar_t* name;
    WORD SYSTEMTIME::*field;
    int low;
    int high;
};
inline constexpr int kDaysOfTheMonth = -1;
// The values of one time, in the order in which they are read and written:
// the date first, then the time of day.
inline constexpr CTimeValue kTimeValues[] = {
    {L"DateYear", &SYSTEMTIME::wYear, INT_MIN, INT_MAX},
    {L"DateMonth", &SYSTEMTIME::wMonth, 1, 12},
    {L"DateDay", &SYSTEMTIME::wDay, 1, kDaysOfTheMonth},
    {L"TimeHour", &SYSTEMTIME::wHour, 0, 23},
    {L"TimeMinutes", &SYSTEMTIME::wMinute, 0, 59},
    {L"TimeSeconds", &SYSTEMTIME::wSecond, 0, 59},
};
inline constexpr size_t kDateValueCount = 3;
constexpr bool IsDateValue(const CTimeValue& value) { return &value < kTimeValues + kDateValueCount; }
// A stored number as the value's field of t takes it.
WORD TimeFieldFromStored(const CTimeValue& value, long long stored, const SYSTEMTIME& t);
// A day that t's month lacks becomes the month's last day (day 0 the first).
void ClampDayToMonth(SYSTEMTIME& t);

// A value that is missing or of another type leaves its field, but the day
// always lies in the month read, and the weekday is that of the date.
bool LoadSystemTime(SYSTEMTIME& t, HKEY key);
// The same from values that read gives: true with the data of a stored
// REG_DWORD, false when the value is missing or of another type.
using StoredDwordReader = std::function<bool(const wchar_t* name, DWORD& value)>;
bool LoadSystemTime(SYSTEMTIME& t, const StoredDwordReader& read);
bool SaveSystemTime(const SYSTEMTIME& t, HKEY key);

// The years that the count below holds, and so every shift.
inline constexpr int kFirstCountYear = 1601;
inline constexpr int kLastCountYear = 30827;

// Conversion to and from the 100-nanosecond count since 1601-01-01, as a plain
// calendar value. False when the time's fields are out of range or the count
// lies outside 1601-01-01 .. 30827-12-31 23:59:59.999.
bool SystemTimeToCount(const SYSTEMTIME& t, uint64_t& count);
bool CountToSystemTime(uint64_t count, SYSTEMTIME& t);
