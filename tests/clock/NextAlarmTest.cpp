/*
 * Tests CWndClock::FindNextAlarm and FindNextAlarmIn through the ClockTest fixture, whose g_now is
 * 10:10:30. A match needs an active alarm due between now and a look-ahead limit, both ends
 * inclusive. The limit is twelve hours on the round face and DigitalTimeAlarmIntervalHours on the
 * digital one. A null list finds nothing, and now is rounded to the nearest second before the
 * comparison.
 */
#include "clock/ClockNextAlarm.h"

#include "ClockTestSupport.h"

#include <gtest/gtest.h>

using namespace clocktest;

namespace {

class NextAlarmTest : public ClockTest {};

TEST_F(NextAlarmTest, RoundFaceLooksTwelveHoursAhead)
{
    // Now is 10:10:30.
    struct Case {
        int hour, minute, second, days;
        bool active;
        bool found;
    } cases[] = {
        {22, 10, 30, 0, true, true},   // exactly 12 hours ahead
        {22, 10, 31, 0, true, false},  // 12 hours and 1 second
        {10, 10, 30, 0, true, true},   // this very second
        {10, 10, 29, 0, true, false},  // just passed
        {16, 0, 0, 0, false, false},   // inactive
        {9, 0, 0, 1, true, false},     // tomorrow morning, beyond 12 hours
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so only that case's alarm can match.
        m_alarms.Clear();
        AddAlarm(c.hour, c.minute, c.second, c.active, c.days);
        EXPECT_EQ(CWndClock::FindNextAlarm(g_now) != nullptr, c.found)
            << c.hour << ":" << c.minute << ":" << c.second << " +" << c.days << "d";
    }
}

TEST_F(NextAlarmTest, DigitalFaceLooksAsFarAsItsOption)
{
    Options().RoundFace = false;
    // 13:10:30 is exactly 3 hours after 10:10:30 and still counts; 13:10:31 is one second beyond.
    Options().DigitalTimeAlarmIntervalHours = 3;
    AddAlarm(13, 10, 30);
    EXPECT_NE(CWndClock::FindNextAlarm(g_now), nullptr);
    m_alarms.Clear();
    AddAlarm(13, 10, 31);
    EXPECT_EQ(CWndClock::FindNextAlarm(g_now), nullptr);

    // 0 hours: only an alarm of this very second.
    Options().DigitalTimeAlarmIntervalHours = 0;
    m_alarms.Clear();
    AddAlarm(10, 10, 30);
    EXPECT_NE(CWndClock::FindNextAlarm(g_now), nullptr);
}

TEST_F(NextAlarmTest, TheFirstActiveAlarmInListOrderCounts)
{
    AddAlarm(11, 0, 0, false, 0, L"inactive");
    CAlarm* first = AddAlarm(12, 0, 0, true, 0, L"first");
    AddAlarm(13, 0, 0, true, 0, L"second");
    EXPECT_EQ(CWndClock::FindNextAlarm(g_now), first);
}

TEST_F(NextAlarmTest, NoListFindsNothing)
{
    AddAlarm(12, 0, 0);
    // FindNextAlarmIn is given the list and the look-ahead in seconds; a null list returns null
    // even though the fixture's list holds an alarm.
    EXPECT_EQ(FindNextAlarmIn(nullptr, g_now, kRoundFaceLookAheadSeconds), nullptr);
    // FindNextAlarm reads the list from g_pAlarms, so nulling it empties the lookup.
    g_pAlarms = nullptr;
    EXPECT_EQ(CWndClock::FindNextAlarm(g_now), nullptr);
}

TEST_F(NextAlarmTest, TheTimeIsRoundedToTheSecondForTheLookUp)
{
    AddAlarm(10, 10, 30);
    // At 499 milliseconds now rounds down to 10:10:30, the alarm's own second.
    EXPECT_NE(CWndClock::FindNextAlarm(MakeTime(2001, 10, 17, 10, 10, 30, 499)), nullptr);
    // 10:10:30.500 counts as 10:10:31: that alarm has passed.
    EXPECT_EQ(CWndClock::FindNextAlarm(MakeTime(2001, 10, 17, 10, 10, 30, 500)), nullptr);
}

} // namespace
