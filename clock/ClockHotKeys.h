#pragma once
// The clock's eight global hot keys: id, option, the command each one posts
// and the label its menu item shows beside the key.

#include "core/OptionsClock.h"
#include "res/resource.h"

#include <windows.h>

struct ClockHotKey {
    int id;
    DWORD COptionsClock::*option;
    UINT command;
    const wchar_t* label;
};

inline constexpr ClockHotKey kClockHotKeys[] = {
    {0, &COptionsClock::ShortCutShow, ID_SHOW_HIDE_CLOCK, L"Show/Hide Clock"},
    {1, &COptionsClock::ShortCutNewAlarm, ID_NEW_ALARM, L"New Alarm"},
    {2, &COptionsClock::ShortCutNewAlarm5, ID_NEW_ALARM_5_MINUTES, L"New alarm in 5 minutes"},
    {3, &COptionsClock::ShortCutNewAlarm10, ID_NEW_ALARM_10_MINUTES, L"New alarm in 10 minutes"},
    {4, &COptionsClock::ShortCutNewAlarm15, ID_NEW_ALARM_15_MINUTES, L"New alarm in 15 minutes"},
    {5, &COptionsClock::ShortCutNewAlarm30, ID_NEW_ALARM_30_MINUTES, L"New alarm in 30 minutes"},
    {6, &COptionsClock::ShortCutNewAlarm1Hour, ID_NEW_ALARM_1_HOUR, L"New alarm in 1 hour"},
    {7, &COptionsClock::ShortCutNewAlarm2Hour, ID_NEW_ALARM_2_HOURS, L"New alarm in 2 hours"},
};
