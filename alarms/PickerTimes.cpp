/*
 * Converts stored alarm times into values the date-and-time pickers accept: fixed earliest and
 * latest dates, a range sent to a picker, and field-by-field clamping. CombinePickerDateTime does
 * the per-field clamping. ClampToPickerRange reuses it on a single time, then pins the date into
 * the range, and SetTrueWeekday recomputes the weekday of every result.
 */
#include "alarms/PickerTimes.h"

#include "core/DateTime.h"

#include <commctrl.h>

#include <algorithm>

namespace {

SYSTEMTIME MakeDate(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    // Fields in SYSTEMTIME order: year, month, weekday (filled on the next line), day, hour,
    // minute, second, milliseconds.
    SYSTEMTIME t{year, month, 0, day, hour, minute, second, 0};
    SetTrueWeekday(t);
    return t;
}

bool IsDateBefore(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    if (a.wYear != b.wYear)
        return a.wYear < b.wYear;
    if (a.wMonth != b.wMonth)
        return a.wMonth < b.wMonth;
    return a.wDay < b.wDay;
}

void SetDate(SYSTEMTIME& t, const SYSTEMTIME& date)
{
    t.wYear = date.wYear;
    t.wMonth = date.wMonth;
    t.wDay = date.wDay;
}

} // namespace

void SetTrueWeekday(SYSTEMTIME& t)
{
    t.wDayOfWeek = 7;
    t.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(t));
}

// The month calendar of the pickers begins with the Gregorian calendar in 1752.
SYSTEMTIME GetEarliestPickerDate() { return MakeDate(1753, 1, 1, 0, 0, 0); }

SYSTEMTIME GetLatestPickerDate() { return MakeDate(3000, 12, 31, 23, 59, 59); }

void SetPickerRange(HWND picker, bool withMinimum)
{
    SYSTEMTIME range[2] = {GetEarliestPickerDate(), GetLatestPickerDate()};
    // Without withMinimum only GDTR_MAX is passed, so the picker gets no lower bound.
    SendMessageW(picker, DTM_SETRANGE, withMinimum ? GDTR_MIN | GDTR_MAX : GDTR_MAX, reinterpret_cast<LPARAM>(range));
}

SYSTEMTIME CombinePickerDateTime(const SYSTEMTIME& date, const SYSTEMTIME& time)
{
    SYSTEMTIME result{};
    result.wYear = date.wYear;
    result.wMonth = std::clamp<WORD>(date.wMonth, 1, 12);
    // The day is clamped against the already clamped month, so 31 April becomes 30 April, and 30
    // February of a leap year becomes 29 February.
    result.wDay = std::clamp<WORD>(date.wDay, 1, static_cast<WORD>(GetDaysInMonth(result.wMonth, result.wYear)));
    result.wHour = std::min<WORD>(time.wHour, 23);
    result.wMinute = std::min<WORD>(time.wMinute, 59);
    result.wSecond = std::min<WORD>(time.wSecond, 59);
    result.wMilliseconds = 0;
    SetTrueWeekday(result);
    return result;
}

SYSTEMTIME ClampToPickerRange(const SYSTEMTIME& t)
{
    SYSTEMTIME result = CombinePickerDateTime(t, t);
    const SYSTEMTIME earliest = GetEarliestPickerDate();
    const SYSTEMTIME latest = GetLatestPickerDate();
    // Only the date is pinned, so 3001-05-10 10:00 becomes 3000-12-31 10:00.
    if (IsDateBefore(result, earliest))
        SetDate(result, earliest);
    else if (IsDateBefore(latest, result))
        SetDate(result, latest);
    SetTrueWeekday(result);
    return result;
}
