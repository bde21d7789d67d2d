#pragma once
// Local times for tests, with the weekday taken from the date.

#include "core/DateTime.h"

namespace testutil {

inline SYSTEMTIME MakeTime(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0,
                           WORD milliseconds = 0)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    t.wMilliseconds = milliseconds;
    t.wDayOfWeek = 7; // unknown: computed from the date
    t.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(t));
    return t;
}

} // namespace testutil
