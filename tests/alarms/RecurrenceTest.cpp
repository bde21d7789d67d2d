#include "alarms/Recurrence.h"

#include "alarms/Alarm.h"
#include "core/DateTime.h"

#include "StepCounter.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return SYSTEMTIME{static_cast<WORD>(y), static_cast<WORD>(mo), 7, static_cast<WORD>(d), static_cast<WORD>(h),
                      static_cast<WORD>(mi), static_cast<WORD>(s), 0};
}

std::string Text(const SYSTEMTIME& t)
{
    char buffer[48];
    snprintf(buffer, sizeof(buffer), "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
    return buffer;
}

CAlarm Alarm(int kind, const SYSTEMTIME& when)
{
    CAlarm alarm;
    alarm.m_nAlarmType = kind;
    alarm.m_stDateTime = when;
    return alarm;
}

// One step at a time while the time lies before the bound (or at it too),
// ending when a step does not move the time later: what the loops must give.
SYSTEMTIME OneByOne(int kind, SYSTEMTIME t, const SYSTEMTIME& bound, bool passBound)
{
    while (passBound ? IsSystemTimeLessOrEqual(t, bound) : !IsSystemTimeLessOrEqual(bound, t)) {
        const SYSTEMTIME before = t;
        if (!StepRecurrence(kind, t) || IsSystemTimeLessOrEqual(t, before))
            break;
    }
    return t;
}

} // namespace

TEST(StepRecurrence, StepsByKind)
{
    struct Case {
        int kind;
        SYSTEMTIME in, out;
        bool stepped;
    } cases[] = {
        {ALARM_YEARLY, T(2024, 2, 29, 7), T(2025, 2, 28, 7), true},
        {ALARM_MONTHLY, T(2024, 1, 31, 7), T(2024, 2, 29, 7), true},
        {ALARM_DAILY, T(2024, 3, 30, 1, 30), T(2024, 3, 31, 1, 30), true},
        {ALARM_WEEKLY, T(2024, 12, 30, 6), T(2025, 1, 6, 6), true},
        {ALARM_SINGLE, T(2024, 1, 1), T(2024, 1, 1), false},
        {7, T(2024, 1, 1), T(2024, 1, 1), false},
        {-1, T(2024, 1, 1), T(2024, 1, 1), false},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.in;
        EXPECT_EQ(StepRecurrence(c.kind, t), c.stepped) << c.kind;
        EXPECT_EQ(Text(t), Text(c.out)) << c.kind;
    }
}

TEST(AdvanceRecurrence, GivesTheFirstOccurrenceAfterTheLimit)
{
    struct Case {
        int kind;
        SYSTEMTIME time, limit, result;
    } cases[] = {
        {ALARM_DAILY, T(2024, 5, 1, 7), T(2024, 5, 1, 7), T(2024, 5, 2, 7)},
        {ALARM_MONTHLY, T(2023, 1, 31, 7), T(2023, 3, 15), T(2023, 3, 28, 7)},
        {ALARM_MONTHLY, T(2024, 1, 31, 7), T(2024, 3, 15), T(2024, 3, 29, 7)},
        {ALARM_WEEKLY, T(2024, 5, 6, 7), T(2024, 5, 30, 12), T(2024, 6, 3, 7)},
        {ALARM_YEARLY, T(2020, 2, 29, 7), T(2024, 3, 1), T(2025, 2, 28, 7)},
        {ALARM_DAILY, T(2024, 5, 1, 7), T(2024, 4, 1), T(2024, 5, 1, 7)},
        {ALARM_SINGLE, T(2020, 1, 1), T(2024, 1, 1), T(2020, 1, 1)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.time;
        AdvanceRecurrence(c.kind, t, c.limit);
        EXPECT_EQ(Text(t), Text(c.result)) << c.kind << " " << Text(c.time);
    }
}

TEST(CatchUpRecurrence, BringsPassedAlarmsToTheirNextOccurrence)
{
    struct Case {
        int kind;
        SYSTEMTIME time, now, result;
    } cases[] = {
        {ALARM_DAILY, T(2024, 5, 7, 7), T(2024, 5, 10, 9, 30), T(2024, 5, 11, 7)},
        {ALARM_DAILY, T(2024, 5, 7, 7), T(2024, 5, 10, 6, 0), T(2024, 5, 10, 7)},
        {ALARM_MONTHLY, T(2024, 1, 31, 7), T(2024, 4, 10), T(2024, 4, 30, 7)},
        {ALARM_YEARLY, T(2024, 2, 29, 7), T(2025, 1, 10), T(2025, 2, 28, 7)},
        {ALARM_YEARLY, T(2024, 2, 29, 7), T(2025, 3, 10), T(2026, 2, 28, 7)},
        {ALARM_WEEKLY, T(2024, 5, 6, 7), T(2024, 5, 9, 12), T(2024, 5, 13, 7)}, // Monday stays Monday
        {ALARM_DAILY, T(2024, 5, 7, 7), T(2024, 5, 10, 7), T(2024, 5, 10, 7)},  // lands exactly on now
        {ALARM_YEARLY, T(2030, 6, 1), T(2026, 1, 1), T(2030, 6, 1)},             // not passed: untouched
        {7, T(2020, 1, 1), T(2026, 1, 1), T(2020, 1, 1)},
        {ALARM_SINGLE, T(2020, 1, 1), T(2026, 1, 1), T(2020, 1, 1)},
    };
    for (const Case& c : cases) {
        CAlarm alarm = Alarm(c.kind, c.time);
        CatchUpRecurrence(alarm, c.now);
        EXPECT_EQ(Text(alarm.m_stDateTime), Text(c.result)) << c.kind << " " << Text(c.time);
        if (Text(c.result) != Text(c.time)) {
            EXPECT_EQ(alarm.m_stDateTime.wDayOfWeek, GetDayOfWeek(T(c.result.wYear, c.result.wMonth, c.result.wDay)));
        }
    }
}

TEST(SkipOneOccurrence, DeactivatesSingleAndStepsRecurringAlarms)
{
    CAlarm single = Alarm(ALARM_SINGLE, T(2024, 5, 1, 7));
    SkipOneOccurrence(single);
    EXPECT_FALSE(single.m_bActive);
    EXPECT_EQ(Text(single.m_stDateTime), Text(T(2024, 5, 1, 7)));

    CAlarm weekly = Alarm(ALARM_WEEKLY, T(2024, 5, 1, 7));
    SkipOneOccurrence(weekly);
    EXPECT_TRUE(weekly.m_bActive);
    EXPECT_EQ(Text(weekly.m_stDateTime), Text(T(2024, 5, 8, 7)));

    CAlarm unknown = Alarm(9, T(2024, 5, 1, 7));
    SkipOneOccurrence(unknown);
    EXPECT_TRUE(unknown.m_bActive);
    EXPECT_EQ(Text(unknown.m_stDateTime), Text(T(2024, 5, 1, 7)));
}

TEST(StepRecurrenceUntil, ReachesTheFirstOccurrenceAtOrAfterTheStart)
{
    SYSTEMTIME t = T(2024, 5, 1, 7);
    StepRecurrenceUntil(ALARM_DAILY, t, T(2024, 5, 10));
    EXPECT_EQ(Text(t), Text(T(2024, 5, 10, 7)));
    t = T(2024, 5, 1, 7);
    StepRecurrenceUntil(ALARM_DAILY, t, T(2024, 5, 10, 7));
    EXPECT_EQ(Text(t), Text(T(2024, 5, 10, 7)));
    t = T(2024, 5, 1, 7);
    StepRecurrenceUntil(7, t, T(2024, 5, 10));
    EXPECT_EQ(Text(t), Text(T(2024, 5, 1, 7)));
}

// Any distance is crossed in a few single steps, and the occurrence reached is
// the one that stepping one at a time reaches: month ends clamped as the steps
// clamp them, 29 February, the calendar's first and last years, and the end
// where a step no longer moves the time.
TEST(SteppingLoops, LandWhereSingleStepsLandInAFewSteps)
{
    SYSTEMTIME withMs = T(2024, 5, 1, 7);
    withMs.wMilliseconds = 250;
    SYSTEMTIME startWithMs = T(2024, 6, 1, 7);
    startWithMs.wMilliseconds = 251;
    SYSTEMTIME lastInstant = T(30827, 12, 31, 23, 59, 59);
    lastInstant.wMilliseconds = 999;
    const struct {
        SYSTEMTIME from;
        SYSTEMTIME bound;
        bool fewSteps; // false: a bound the calendar cannot hold, reached from the start of its year
    } cases[] = {
        {T(2024, 5, 1, 7), T(2024, 5, 1, 7), true},          // already there
        {T(2024, 5, 1, 7), T(2024, 5, 1, 7, 0, 1), true},    // a second later: one step
        {T(2024, 5, 1, 7), T(2024, 6, 19, 6, 59, 59), true}, // just before an occurrence
        {T(2024, 5, 1, 7), T(2024, 6, 19, 7), true},         // exactly on one
        {T(2024, 5, 1, 7), T(2024, 6, 19, 7, 0, 1), true},   // just after one
        {withMs, startWithMs, true},                          // milliseconds count
        {T(2024, 5, 1, 7), T(2020, 1, 1), true},              // a bound in the past
        {T(1999, 12, 31, 23, 59, 59), T(2025, 3, 30, 2, 30), true},
        {T(1601, 1, 1), T(2026, 12, 12, 10), true},           // the calendar's first day
        {T(1601, 1, 1, 7), T(2026, 12, 12, 7), true},         // from it exactly onto an occurrence
        {T(1601, 1, 31, 7), T(2024, 3, 15), true},            // a month end clamped in 1601
        {T(2023, 1, 31, 7), T(2023, 3, 15), true},            // 31 January, 28 February, 28 March
        {T(2024, 1, 31, 7), T(2024, 3, 15), true},            // and 29 in a leap year
        {T(2024, 1, 30, 7), T(2024, 3, 30, 7), true},
        {T(2023, 3, 31, 7), T(2023, 5, 1), true},             // 30 April, then 30 May
        {T(2023, 8, 31, 7), T(2023, 10, 1), true},
        {T(2023, 12, 31, 7), T(2024, 1, 31, 7), true},        // December's 31st stays
        {T(2024, 2, 29, 7), T(2029, 3, 1), true},             // 29 February yearly
        {T(1604, 2, 29, 7), T(2024, 2, 29, 7), true},
        {T(2024, 2, 29, 7), T(2028, 2, 28, 7), true},
        {T(30827, 1, 31, 7), T(65535, 1, 1), true},           // a bound after the calendar's end
        {T(30827, 12, 1, 7), lastInstant, true},
        {T(30827, 12, 31, 7), T(30827, 12, 31, 23), true},    // no step moves it any more
        {T(1601, 1, 1, 7), T(30827, 12, 31, 12), true},       // the whole calendar
        {T(1601, 1, 1, 7), T(2024, 13, 1), false},            // a bound with no real month
        {T(1601, 1, 1, 7), T(0, 1, 1), true},                 // a bound before the calendar
        {T(2024, 13, 1, 7), T(2025, 1, 1), true},             // no time the calendar knows
        {T(1600, 12, 31, 7), T(2024, 1, 1), true},
        {T(2023, 2, 29, 7), T(2024, 1, 1), true},
    };
    const int kinds[] = {ALARM_YEARLY, ALARM_MONTHLY, ALARM_DAILY, ALARM_WEEKLY, ALARM_SINGLE, 7};
    testutil::CStepCounter counter;
    for (int kind : kinds) {
        for (const auto& c : cases) {
            for (bool passBound : {true, false}) {
                SYSTEMTIME t = c.from;
                counter.Reset();
                if (passBound)
                    AdvanceRecurrence(kind, t, c.bound);
                else
                    StepRecurrenceUntil(kind, t, c.bound);
                const long long steps = counter.Steps();
                const SYSTEMTIME expected = OneByOne(kind, c.from, c.bound, passBound);
                const std::string what = std::string(passBound ? "advance" : "until") + " kind " +
                                         std::to_string(kind) + " from " + Text(c.from) + " to " + Text(c.bound);
                EXPECT_EQ(Text(t), Text(expected)) << what;
                EXPECT_EQ(t.wMilliseconds, expected.wMilliseconds) << what;
                EXPECT_EQ(t.wDayOfWeek, expected.wDayOfWeek) << what;
                if (c.fewSteps) {
                    EXPECT_LE(steps, 2) << what;
                }
            }
        }
    }
}

TEST(CatchUpRecurrence, CrossesCenturiesInAFewSteps)
{
    const SYSTEMTIME now = T(2026, 12, 12, 10);
    const struct {
        int kind;
        SYSTEMTIME time, result;
    } cases[] = {
        {ALARM_DAILY, T(1601, 1, 1, 7), T(2026, 12, 13, 7)},
        {ALARM_WEEKLY, T(1601, 1, 1, 7), OneByOne(ALARM_WEEKLY, T(1601, 1, 1, 7), now, false)},
        {ALARM_MONTHLY, T(1601, 1, 31, 7), T(2026, 12, 31, 7)},
        {ALARM_YEARLY, T(1604, 2, 29, 7), T(2027, 2, 28, 7)},
    };
    testutil::CStepCounter counter;
    for (const auto& c : cases) {
        CAlarm alarm = Alarm(c.kind, c.time);
        counter.Reset();
        CatchUpRecurrence(alarm, now);
        EXPECT_EQ(Text(alarm.m_stDateTime), Text(c.result)) << c.kind;
        EXPECT_LE(counter.Steps(), 2) << c.kind;
    }
}

// Every stepping loop must end, whatever the kind and however far the
// time lies from the limit, including times the calendar cannot move.
TEST(SteppingLoops, EndForEveryKindAndExtremeYear)
{
    const int kinds[] = {0, 1, 2, 3, 4, 7, -1};
    const int years[] = {0, 1600, 1601, 30827, 65535};
    for (int kind : kinds) {
        for (int year : years) {
            for (int limitYear : years) {
                const SYSTEMTIME start = T(year, 12, 31, 23, 59, 59);
                const SYSTEMTIME limit = T(limitYear, 12, 31, 23, 59, 59);
                std::string what = "kind " + std::to_string(kind) + " from " + std::to_string(year) + " to " +
                                   std::to_string(limitYear);
                testutil::RunWithWatchdog(what.c_str(), [&] {
                    SYSTEMTIME t = start;
                    AdvanceRecurrence(kind, t, limit);
                    t = start;
                    StepRecurrenceUntil(kind, t, limit);
                    CAlarm alarm = Alarm(kind, start);
                    CatchUpRecurrence(alarm, limit);
                    SkipOneOccurrence(alarm);
                });
            }
        }
    }
}

TEST(SteppingLoops, StopAtTheLastDayOfTheCount)
{
    testutil::RunWithWatchdog("daily to the end of the count", [] {
        SYSTEMTIME t = T(30827, 12, 1, 7);
        AdvanceRecurrence(ALARM_DAILY, t, T(65535, 1, 1));
        EXPECT_EQ(Text(t), Text(T(30827, 12, 31, 7)));
        t = T(30827, 10, 31, 7);
        AdvanceRecurrence(ALARM_MONTHLY, t, T(65535, 1, 1));
        EXPECT_EQ(Text(t), Text(T(30827, 12, 30, 7)));
    });
}
