/*
 * Finds the next active alarm and keeps it only if it falls within a look-ahead window, a fixed
 * number of seconds for the round face or the option's hours for the digital face. The result is
 * null for a null list, no active alarm, or one later than t plus the window.
 */
#include "clock/ClockNextAlarm.h"

#include "alarms/AlarmList.h"
#include "clock/ClockLinks.h"
#include "clock/WndClock.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"

const CAlarm* FindNextAlarmIn(const CAlarmList* list, const SYSTEMTIME& t, int lookAheadSeconds)
{
    if (!list)
        return nullptr;
    SYSTEMTIME rounded = t;
    const CAlarm* next = list->FindNextActive(rounded);
    if (!next)
        return nullptr;
    SYSTEMTIME limit = t;
    AddSeconds(limit, lookAheadSeconds);
    // The limit is inclusive: with a look-ahead of 3600, an alarm exactly one hour after t is
    // still returned.
    return IsSystemTimeLessOrEqual(next->m_stDateTime, limit) ? next : nullptr;
}

const CAlarm* CWndClock::FindNextAlarm(const SYSTEMTIME& t)
{
    const COptionsClock& options = AppOptionsClock();
    // The option's range keeps hours x 3600 inside an int.
    const int lookAhead =
        options.RoundFace ? kRoundFaceLookAheadSeconds : options.DigitalTimeAlarmIntervalHours * 3600;
    return FindNextAlarmIn(GetClockAlarmList(), t, lookAhead);
}
