#include "alarms/Recurrence.h"

#include "alarms/Alarm.h"
#include "core/DateTime.h"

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

// Days and weeks are crossed in one jump; the occurrence reached is the one a
// step at a time reaches.
TEST(StepRecurrenceUntil, JumpsToTheSameOccurrenceAsSteppingDoes)
{
    const auto stepped = [](int kind, SYSTEMTIME t, const SYSTEMTIME& start) {
        while (!IsSystemTimeLessOrEqual(start, t)) {
            const SYSTEMTIME before = t;
            if (!StepRecurrence(kind, t) || IsSystemTimeLessOrEqual(t, before))
                break;
        }
        return t;
    };
    SYSTEMTIME withMs = T(2024, 5, 1, 7);
    withMs.wMilliseconds = 250;
    SYSTEMTIME startWithMs = T(2024, 6, 1, 7);
    startWithMs.wMilliseconds = 251;
    const struct {
        SYSTEMTIME from;
        SYSTEMTIME start;
    } cases[] = {
        {T(2024, 5, 1, 7), T(2024, 5, 1, 7)},          // already there
        {T(2024, 5, 1, 7), T(2024, 5, 1, 7, 0, 1)},    // a second later: one step
        {T(2024, 5, 1, 7), T(2024, 6, 19, 6, 59, 59)}, // just before an occurrence
        {T(2024, 5, 1, 7), T(2024, 6, 19, 7)},         // exactly on one
        {T(2024, 5, 1, 7), T(2024, 6, 19, 7, 0, 1)},   // just after one
        {withMs, startWithMs},                          // milliseconds count
        {T(2024, 5, 1, 7), T(2020, 1, 1)},              // a start in the past
        {T(1999, 12, 31, 23, 59, 59), T(2025, 3, 30, 2, 30)},
        {T(2024, 13, 1, 7), T(2025, 1, 1)},             // no time the calendar knows
    };
    for (int kind : {ALARM_DAILY, ALARM_WEEKLY}) {
        for (const auto& c : cases) {
            SYSTEMTIME jumped = c.from;
            StepRecurrenceUntil(kind, jumped, c.start);
            const SYSTEMTIME expected = stepped(kind, c.from, c.start);
            EXPECT_EQ(Text(jumped), Text(expected)) << "kind " << kind << " from " << Text(c.from) << " to "
                                                    << Text(c.start);
            EXPECT_EQ(jumped.wMilliseconds, expected.wMilliseconds);
            EXPECT_EQ(jumped.wDayOfWeek, expected.wDayOfWeek);
        }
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
