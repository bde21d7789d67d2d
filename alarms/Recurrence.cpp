#include "alarms/Recurrence.h"

#include "alarms/Alarm.h"
#include "core/DateTime.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsBefore(const SYSTEMTIME& a, const SYSTEMTIME& b) { return !IsSystemTimeLessOrEqual(b, a); }

// One step that must move the time later; false ends a stepping loop.
bool StepForward(int kind, SYSTEMTIME& time)
{
    const SYSTEMTIME before = time;
    return StepRecurrence(kind, time) && IsBefore(before, time);
}

} // namespace

bool StepRecurrence(int kind, SYSTEMTIME& time)
{
    switch (kind) {
    case ALARM_YEARLY:
        AddOneYear(time);
        return true;
    case ALARM_MONTHLY:
        AddOneMonth(time);
        return true;
    case ALARM_DAILY:
        AddSeconds(time, 86400);
        return true;
    case ALARM_WEEKLY:
        AddSeconds(time, 604800);
        return true;
    default:
        return false;
    }
}

void AdvanceRecurrence(int kind, SYSTEMTIME& time, const SYSTEMTIME& limit)
{
    while (IsSystemTimeLessOrEqual(time, limit))
        if (!StepForward(kind, time))
            break;
}

void CatchUpRecurrence(CAlarm& alarm, const SYSTEMTIME& now)
{
    SYSTEMTIME& time = alarm.m_stDateTime;
    // Only a time that has passed is caught up; resetting a future one would move it back.
    if (!IsBefore(time, now))
        return;
    switch (alarm.m_nAlarmType) {
    case ALARM_YEARLY:
        time.wYear = now.wYear;
        time.wDay = static_cast<WORD>(std::min<int>(time.wDay, GetDaysInMonth(time.wMonth, time.wYear)));
        break;
    case ALARM_MONTHLY:
        time.wYear = now.wYear;
        time.wMonth = now.wMonth;
        time.wDay = static_cast<WORD>(std::min<int>(time.wDay, GetDaysInMonth(time.wMonth, time.wYear)));
        break;
    case ALARM_DAILY:
        time.wYear = now.wYear;
        time.wMonth = now.wMonth;
        time.wDay = now.wDay;
        break;
    case ALARM_WEEKLY:
        break;
    default:
        return;
    }
    time.wDayOfWeek = 7; // stale after the reset: computed afresh from the date
    time.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(time));
    while (IsBefore(time, now))
        if (!StepForward(alarm.m_nAlarmType, time))
            break;
}

void SkipOneOccurrence(CAlarm& alarm)
{
    if (alarm.m_nAlarmType == ALARM_SINGLE)
        alarm.m_bActive = false;
    else
        StepRecurrence(alarm.m_nAlarmType, alarm.m_stDateTime);
}

void StepRecurrenceUntil(int kind, SYSTEMTIME& time, const SYSTEMTIME& start)
{
    // Days and weeks are fixed numbers of seconds: all but the last step are
    // taken at once, so a start centuries away costs no more than tomorrow.
    const uint64_t periodSeconds = kind == ALARM_DAILY ? 86400 : (kind == ALARM_WEEKLY ? 604800 : 0);
    uint64_t from = 0;
    uint64_t to = 0;
    if (periodSeconds && SystemTimeToCount(time, from) && SystemTimeToCount(start, to) && from < to) {
        const uint64_t period = periodSeconds * 10000000ull;
        const uint64_t steps = (to - from - 1) / period;
        if (steps > 0)
            CountToSystemTime(from + steps * period, time);
    }
    while (IsBefore(time, start))
        if (!StepForward(kind, time))
            break;
}
