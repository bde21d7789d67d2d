#pragma once
// The clock's eight global hot keys: id, option and the command each one posts.

#include "core/OptionsClock.h"

#include <windows.h>

struct ClockHotKey {
    int id;
    DWORD COptionsClock::*option;
    UINT command;
};

inline constexpr ClockHotKey kClockHotKeys[] = {
    {0, &COptionsClock::ShortCutShow, 174},          {1, &COptionsClock::ShortCutNewAlarm, 350},
    {2, &COptionsClock::ShortCutNewAlarm5, 351},     {3, &COptionsClock::ShortCutNewAlarm10, 352},
    {4, &COptionsClock::ShortCutNewAlarm15, 353},    {5, &COptionsClock::ShortCutNewAlarm30, 354},
    {6, &COptionsClock::ShortCutNewAlarm1Hour, 355}, {7, &COptionsClock::ShortCutNewAlarm2Hour, 356},
};
