#include "alarms/Recurrence.h"

#include "alarms/Alarm.h"
#include "core/DateTime.h"

#include <algorithm>
#include <cstdint>

namespace {

RecurrenceStep g_step = nullptr;

bool IsBefore(const SYSTEMTIME& a, const SYSTEMTIME& b) { return !IsSystemTimeLessOrEqual(b, a); }

// One step that must move the time later; false ends a stepping loop.
bool StepForward(int kind, SYSTEMTIME& time)
{
    const SYSTEMTIME before = time;
    return (g_step ? g_step(kind, time) : StepRecurrence(kind, time)) && IsBefore(before, time);
}

constexpr uint64_t kTicksPerSecond = 10000000ull;

// One past the last instant of the calendar, 30827-12-31 23:59:59.999.
uint64_t EndOfCount()
{
    static const uint64_t end = [] {
        uint64_t last = 0;
        SystemTimeToCount(SYSTEMTIME{kLastCountYear, 12, 0, 31, 23, 59, 59, 999}, last);
        return last + 1;
    }();
    return end;
}

// A count such that every time of the calendar before it lies before bound.
// A bound that the calendar cannot hold stands for the end of the calendar
// after its last year, for the start of its year otherwise; before the first
// year no time lies before it.
bool CountOfBound(const SYSTEMTIME& bound, uint64_t& count)
{
    if (SystemTimeToCount(bound, count))
        return true;
    if (bound.wYear > kLastCountYear) {
        count = EndOfCount();
        return true;
    }
    return SystemTimeToCount(SYSTEMTIME{bound.wYear, 1, 0, 1, 0, 0, 0, 0}, count);
}

// Months since year 0 of the month the count lies in; the end of the count
// lies in the month after the calendar's last.
int MonthIndexOfCount(uint64_t count)
{
    SYSTEMTIME t{};
    if (!CountToSystemTime(count, t))
        return (kLastCountYear + 1) * 12;
    return t.wYear * 12 + t.wMonth - 1;
}

// The occurrence n steps after a valid time, set in the calendar fields. A
// month step keeps the day unless the next month is shorter, then takes its
// last day, and never regains a day; a year step keeps month and day but
// for 29 February, which becomes 28 February. Time of day and milliseconds stay.
SYSTEMTIME OccurrenceAfter(int kind, const SYSTEMTIME& time, int n)
{
    SYSTEMTIME t = time;
    if (kind == ALARM_YEARLY) {
        t.wYear = static_cast<WORD>(t.wYear + n);
        if (t.wMonth == 2 && t.wDay == 29)
            t.wDay = 28;
        return t;
    }
    const int first = t.wYear * 12 + t.wMonth - 1;
    int day = t.wDay;
    // A day above 28 falls to 28 at the latest at the second February.
    for (int i = 1; i <= n && day > 28; ++i)
        day = std::min(day, GetDaysInMonth((first + i) % 12 + 1, (first + i) / 12));
    t.wYear = static_cast<WORD>((first + n) / 12);
    t.wMonth = static_cast<WORD>((first + n) % 12 + 1);
    t.wDay = static_cast<WORD>(day);
    return t;
}

// Moves a valid time over whole occurrences towards bound without reaching
// it: a daily or weekly time to its last occurrence before bound, counted; a
// monthly or yearly one to its last occurrence before bound's month, set in
// the calendar fields. Stepping one at a time passes through that occurrence,
// since every step up to it stays in the calendar and so moves the time later.
void SkipOccurrencesBefore(int kind, SYSTEMTIME& time, const SYSTEMTIME& bound)
{
    uint64_t from = 0;
    uint64_t to = 0;
    if (!SystemTimeToCount(time, from) || !CountOfBound(bound, to) || from >= to)
        return;
    uint64_t skipped = from;
    if (kind == ALARM_DAILY || kind == ALARM_WEEKLY) {
        const uint64_t period = (kind == ALARM_DAILY ? 86400 : 604800) * kTicksPerSecond;
        skipped = from + (to - from - 1) / period * period;
    } else if (kind == ALARM_MONTHLY || kind == ALARM_YEARLY) {
        const int months = MonthIndexOfCount(to) - (time.wYear * 12 + time.wMonth - 1);
        const int steps = (months - 1) / (kind == ALARM_MONTHLY ? 1 : 12);
        if (steps <= 0 || !SystemTimeToCount(OccurrenceAfter(kind, time, steps), skipped))
            return;
    }
    if (skipped != from)
        CountToSystemTime(skipped, time); // sets the weekday as a step does
}

// Steps the time while it lies before bound, or at it too when passBound.
void StepWhileBefore(int kind, SYSTEMTIME& time, const SYSTEMTIME& bound, bool passBound)
{
    SkipOccurrencesBefore(kind, time, bound);
    while (passBound ? IsSystemTimeLessOrEqual(time, bound) : IsBefore(time, bound))
        if (!StepForward(kind, time))
            break;
}

} // namespace

void SetRecurrenceStep(RecurrenceStep step) { g_step = step; }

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
    StepWhileBefore(kind, time, limit, true);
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
    StepWhileBefore(alarm.m_nAlarmType, time, now, false);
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
    StepWhileBefore(kind, time, start, false);
}
