#pragma once
// The alarm list's filter: which alarms have an occurrence within a day, a
// week or a month from the filter's begin date.

#include <windows.h>

class CAlarm;

enum FilterMode : int {
    FILTER_ALL = 0,
    FILTER_DAY = 1,
    FILTER_WEEK = 2,
    FILTER_MONTH = 3,
};

// The window of the mode for the picker's date: from one second after that
// day's midnight to a day, a week or a month later, both ends included.
// False for FILTER_ALL and unknown modes (no window).
bool GetFilterWindow(int mode, const SYSTEMTIME& date, SYSTEMTIME& begin, SYSTEMTIME& end);

// The alarm passes when its next time lies within the window or, for a
// recurring alarm due before it, when the first occurrence at or after the
// window's begin lies within it. Every alarm passes without a window.
bool PassesFilter(const CAlarm& alarm, int mode, const SYSTEMTIME& date);
