/*
 * Decides whether an alarm falls in the list filter's window. GetFilterWindow builds the window
 * from the picker's date, and PassesFilter tests the alarm's next time against it, first stepping
 * a recurring alarm due before the window forward with StepRecurrenceUntil.
 */
#include "app/AlarmFilter.h"

#include "alarms/Alarm.h"
#include "alarms/Recurrence.h"
#include "core/DateTime.h"

namespace {

constexpr int kDaySeconds = 86400;
constexpr int kWeekSeconds = 604800;

bool HasStep(int kind) { return kind >= ALARM_YEARLY && kind <= ALARM_WEEKLY; }

} // namespace

bool GetFilterWindow(int mode, const SYSTEMTIME& date, SYSTEMTIME& begin, SYSTEMTIME& end)
{
    if (mode != FILTER_DAY && mode != FILTER_WEEK && mode != FILTER_MONTH)
        return false;
    begin = date;
    begin.wHour = 0;
    begin.wMinute = 0;
    // With second 1, a day window for 5 March runs from 00:00:01 that day to 00:00:01 on 6 March.
    // So an alarm at 00:00:00 on 6 March passes and one at 00:00:00 on 5 March does not.
    begin.wSecond = 1;
    begin.wMilliseconds = 0;
    end = begin;
    if (mode == FILTER_DAY)
        AddSeconds(end, kDaySeconds);
    else if (mode == FILTER_WEEK)
        AddSeconds(end, kWeekSeconds);
    else
        AddOneMonth(end);
    return true;
}

bool PassesFilter(const CAlarm& alarm, int mode, const SYSTEMTIME& date)
{
    SYSTEMTIME begin{};
    SYSTEMTIME end{};
    if (!GetFilterWindow(mode, date, begin, end))
        return true;
    SYSTEMTIME t = alarm.m_stDateTime;
    if (IsSystemTimeLessOrEqual(begin, t))
        return IsSystemTimeLessOrEqual(t, end);
    // A single alarm due before the window has no later occurrence, so it fails.
    if (!HasStep(alarm.m_nAlarmType))
        return false;
    StepRecurrenceUntil(alarm.m_nAlarmType, t, begin);
    return IsSystemTimeLessOrEqual(begin, t) && IsSystemTimeLessOrEqual(t, end);
}
