#pragma once
// Local times for tests, with the weekday taken from the date.

#include "core/DateTime.h"

#include <cstdio>
#include <string>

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

// "2031-05-06 10:03:27.000", for comparisons whose failures a person reads.
inline std::string ShowTime(const SYSTEMTIME& t)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

} // namespace testutil
