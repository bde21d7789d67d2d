/*
 * Tests the geometry and time arithmetic behind mouse handling on the clock: mapping a face point
 * to the nearest whole minute on a 12-hour dial, hit-testing the alarm hand's band and the
 * window's edge bands, resizing from a grabbed edge, and retiming an alarm whose hand was dropped
 * somewhere new. Face points use units centred at 5000,5000 with y growing downward, as
 * DialPoint's formula shows. Each test walks a table of cases and streams the inputs into the
 * failure message. The alarm tests build a CAlarm through AlarmAt and check each changed date and
 * its wDayOfWeek against GetDayOfWeek.
 */
#include "alarms/Alarm.h"
#include "clock/FaceGeometry.h"
#include "clock/MouseGeometry.h"

#include "ClockTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using clocktest::MakeTime;
using testutil::ShowTime;

namespace {

// The face point at r units from the centre at t seconds past 12 on a 12-hour dial.
POINT DialPoint(double seconds, double r)
{
    // One full turn of 2*pi takes 43200 seconds, which is 12 hours; for example 3 o'clock, 10800
    // s, gives pi/2.
    const double a = seconds * std::numbers::pi / 21600.0;
    // Sine for x and minus cosine for y put 0 s straight up and turn clockwise with y downward: at
    // pi/2 with r = 4000 the point is 9000,5000, the "right" case below.
    return POINT{RoundHalfAway(5000 + r * std::sin(a)), RoundHalfAway(5000 - r * std::cos(a))};
}

// PointToTime is expected to round the point's angle to the nearest whole minute and report the
// second as 0.
TEST(MouseGeometry, PointToTimeGivesTheWholeMinuteAtThePointsAngle)
{
    // Far out, so that rounding the point moves the angle by far less than a second.
    constexpr double kFarOut = 1e6;
    // Each case pairs a face point with the hour and minute that PointToTime should give back.
    const struct {
        POINT face;
        int hour, minute;
    } cases[] = {
        {{5000, 1000}, 0, 0},                   // straight above the centre
        {{9000, 5000}, 3, 0},                   // right
        {{5000, 9000}, 6, 0},                   // below
        {{1000, 5000}, 9, 0},                   // left
        {DialPoint(3600 + 10 * 60 + 29, kFarOut), 1, 10}, // 29 seconds past a minute rounds down
        {DialPoint(3600 + 10 * 60 + 30, kFarOut), 1, 11}, // 30 seconds rounds up
        {DialPoint(43200 - 20, kFarOut), 0, 0},     // just before 12 rounds to 43200: 0:00
        {DialPoint(43200 - 40, kFarOut), 11, 59},
    };
    for (const auto& c : cases) {
        // The -1 starting values make any output that PointToTime leaves unwritten fail its check.
        int hour = -1, minute = -1, second = -1;
        PointToTime(c.face, hour, minute, second);
        EXPECT_EQ(hour, c.hour) << c.face.x << "," << c.face.y;
        EXPECT_EQ(minute, c.minute) << c.face.x << "," << c.face.y;
        EXPECT_EQ(second, 0);
    }
}

// The cases pin the band's shape along the 3 o'clock hand. It reaches from between 700 and 900
// units behind the centre to between 3950 and 4100 units ahead of it. It is wider at the tip,
// where 350 units off the line is still inside, than at the tail, where 150 units off is already
// outside.
TEST(MouseGeometry, TheAlarmHandsBandIsLongerAndWiderThanTheHand)
{
    const struct {
        int hour, minute;
        POINT face;
        bool on;
    } cases[] = {
        {3, 0, {8000, 5000}, true},  // on the hand
        {3, 0, {5000, 5000}, true},  // the centre
        {3, 0, {4300, 5000}, true},  // 700 behind the centre
        {3, 0, {4100, 5000}, false}, // 900 behind: past the tail
        {3, 0, {8950, 5000}, true},  // beyond the drawn tip (3950)
        {3, 0, {9100, 5000}, false}, // beyond the band's end
        {3, 0, {8900, 5350}, true},  // wide at the tip
        {3, 0, {8900, 5450}, false},
        {3, 0, {4400, 5150}, false}, // narrow at the tail
        {3, 0, {5000, 2000}, false}, // where 12 o'clock would be
        {12, 0, {5000, 2000}, true},
        {15, 0, {8000, 5000}, true}, // the afternoon shows on the same dial
        {9, 30, {2000, 5000}, false}, // half past nine points above nine: minutes count
        {9, 30, {2000, 4200}, true},
    };
    // An hour of 15 lands where 3 does. At 9:30 the hand lies halfway between 9 and 10, so the
    // point 2000,4200 above the 9 o'clock line is on it, while 2000,5000 is not.
    for (const auto& c : cases)
        EXPECT_EQ(IsOnAlarmHand(c.face, c.hour, c.minute), c.on)
            << c.hour << ":" << c.minute << " at " << c.face.x << "," << c.face.y;
}

// With a 356-pixel side, the middle half of each edge starts 89 pixels in and runs 178 pixels:
// rows 139 to 316 on the left. The bands cover x 100 to 107 on the left and 448 to 455 on the
// right, whose edge 456 is exclusive. Every other point, corners included, returns HTCAPTION.
TEST(MouseGeometry, EdgeBandsAreEightPixelsDeepOverTheMiddleHalfOfEachSide)
{
    const RECT window{100, 50, 456, 406}; // 356 x 356
    const struct {
        POINT point;
        int hit;
    } cases[] = {
        {{105, 228}, HTLEFT},      // 5 pixels inside the left edge at mid-height
        {{120, 228}, HTCAPTION},   // 20 inside: moves the window
        {{100, 139}, HTLEFT},      // top of the middle half (50 + 89), inclusive
        {{100, 138}, HTCAPTION},
        {{100, 316}, HTLEFT},      // bottom of the middle half, exclusive (139 + 178)
        {{100, 317}, HTCAPTION},
        {{107, 200}, HTLEFT},
        {{108, 200}, HTCAPTION},
        {{448, 200}, HTRIGHT},
        {{455, 200}, HTRIGHT},
        {{447, 200}, HTCAPTION},
        {{278, 50}, HTTOP},
        {{278, 57}, HTTOP},
        {{278, 58}, HTCAPTION},
        {{278, 398}, HTBOTTOM},
        {{278, 405}, HTBOTTOM},
        {{102, 52}, HTCAPTION},    // corners do not resize
        {{454, 404}, HTCAPTION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestEdges(window, c.point), c.hit) << c.point.x << "," << c.point.y;
}

// GrabOffset records how far inside the edge the press lay, and ResizeFromEdge keeps that offset
// under the cursor while the opposite edge stays put. A right-edge press at 452 is 4 pixels inside
// 456, so a cursor at 496 gives a right edge of 500. A cursor at 0 would give 4, so it is held at
// 100 + 32 = 132. From the left, a cursor at 900 gives 456 - 32 = 424.
TEST(MouseGeometry, AResizeFollowsTheGrabbedEdgeAndKeepsThirtyTwoPixels)
{
    const RECT window{100, 50, 456, 406};
    const struct {
        int edge;
        POINT press, cursor;
        RECT resized;
    } cases[] = {
        {HTRIGHT, {452, 228}, {496, 228}, {100, 50, 500, 406}},
        {HTBOTTOM, {278, 402}, {278, 302}, {100, 50, 456, 306}},
        {HTLEFT, {103, 228}, {53, 228}, {50, 50, 456, 406}},
        {HTTOP, {278, 55}, {278, 155}, {100, 150, 456, 406}},
        {HTRIGHT, {452, 228}, {0, 228}, {100, 50, 132, 406}}, // never below 32
        {HTLEFT, {103, 228}, {900, 228}, {424, 50, 456, 406}},
        {HTTOP, {278, 55}, {278, 900}, {100, 374, 456, 406}},
    };
    for (const auto& c : cases) {
        // The offset is taken from the window as it was at the press, before any resize.
        const POINT grab = GrabOffset(window, c.edge, c.press);
        const RECT r = ResizeFromEdge(window, c.edge, grab, c.cursor);
        EXPECT_EQ(r.left, c.resized.left) << c.edge;
        EXPECT_EQ(r.top, c.resized.top) << c.edge;
        EXPECT_EQ(r.right, c.resized.right) << c.edge;
        EXPECT_EQ(r.bottom, c.resized.bottom) << c.edge;
    }
    // Where the press was, the window stays as it is.
    const POINT grab = GrabOffset(window, HTRIGHT, POINT{450, 200});
    // The cursor moves only vertically across a right-edge grab, so the right edge keeps its 456.
    const RECT same = ResizeFromEdge(window, HTRIGHT, grab, POINT{450, 300});
    EXPECT_EQ(same.right, window.right);
}

// The due time and the first date both start at the given time; tests that need a different first
// date overwrite m_stDateFirst afterwards.
CAlarm AlarmAt(int kind, const SYSTEMTIME& time)
{
    CAlarm alarm;
    alarm.m_nAlarmType = kind;
    alarm.m_stDateTime = time;
    alarm.m_stDateFirst = time;
    return alarm;
}

// RetimeDroppedAlarm takes the dropped hour and minute from the 12-hour dial and picks a time of
// day ahead of now. At 14:10, dropping on 3 gives 15:00 the same day; at 16:10 it gives 3:00 the
// next day. A recurring alarm stays on its own day: the daily alarm due at 08:00 on the 18th,
// dropped on 9 at 20:00 on the 17th, goes to 09:00 on the 18th rather than 21:00 on the 17th.
TEST(MouseGeometry, TheDroppedHandGivesTheFirstTimeAheadOnTheDial)
{
    const SYSTEMTIME tomorrow8 = MakeTime(2001, 10, 18, 8, 0, 0);
    const struct {
        const char* what;
        int kind;
        SYSTEMTIME alarm, now;
        int hour, minute;
        SYSTEMTIME expected;
    } cases[] = {
        {"single on 3 at 14:10", ALARM_SINGLE, MakeTime(2001, 10, 17, 20, 0, 0), MakeTime(2001, 10, 17, 14, 10, 0), 3,
         0, MakeTime(2001, 10, 17, 15, 0, 0)},
        {"single on 3 at 16:10", ALARM_SINGLE, MakeTime(2001, 10, 17, 20, 0, 0), MakeTime(2001, 10, 17, 16, 10, 0), 3,
         0, MakeTime(2001, 10, 18, 3, 0, 0)},
        {"single on 11:59 at 23:58", ALARM_SINGLE, MakeTime(2001, 10, 18, 1, 0, 0), MakeTime(2001, 10, 17, 23, 58, 0),
         11, 59, MakeTime(2001, 10, 17, 23, 59, 0)},
        {"single on its own minute", ALARM_SINGLE, MakeTime(2001, 10, 17, 20, 0, 0),
         MakeTime(2001, 10, 17, 14, 10, 30), 2, 10, MakeTime(2001, 10, 18, 2, 10, 0)},
        {"daily at 08:00 tomorrow, on 9 at 20:00", ALARM_DAILY, tomorrow8, MakeTime(2001, 10, 17, 20, 0, 0), 9, 0,
         MakeTime(2001, 10, 18, 9, 0, 0)},
        {"daily at 23:00 today, on 10:30 at 22:00", ALARM_DAILY, MakeTime(2001, 10, 17, 23, 0, 0),
         MakeTime(2001, 10, 17, 22, 0, 0), 10, 30, MakeTime(2001, 10, 17, 22, 30, 0)},
    };
    for (const auto& c : cases) {
        CAlarm alarm = AlarmAt(c.kind, c.alarm);
        RetimeDroppedAlarm(alarm, c.now, c.hour, c.minute, 0);
        EXPECT_EQ(ShowTime(alarm.m_stDateTime), ShowTime(c.expected)) << c.what;
        // wDayOfWeek must be recomputed for the new date, not carried over.
        EXPECT_EQ(alarm.m_stDateTime.wDayOfWeek, GetDayOfWeek(c.expected)) << c.what;
    }
}

TEST(MouseGeometry, ARecurringAlarmWhoseDayHasPassedOnTheDialTakesItsNextOccurrence)
{
    // Both halves of the dial have passed on the alarm's day: the alarm steps
    // by its own recurrence to the first day whose morning time lies ahead.
    const struct {
        const char* what;
        int kind;
        SYSTEMTIME alarm, first, now;
        int hour, minute;
        SYSTEMTIME expected, expectedFirst;
    } cases[] = {
        {"daily due 23:50, on 12:10 at 23:08", ALARM_DAILY, MakeTime(2001, 10, 17, 23, 50, 0),
         MakeTime(2001, 9, 3, 23, 50, 0), MakeTime(2001, 10, 17, 23, 8, 49), 0, 10, MakeTime(2001, 10, 18, 0, 10, 0),
         MakeTime(2001, 9, 3, 0, 10, 0)},
        {"weekly on Monday 23:58, on 23:57 at 23:57:30", ALARM_WEEKLY, MakeTime(2001, 10, 15, 23, 58, 0),
         MakeTime(2001, 10, 1, 23, 58, 0), MakeTime(2001, 10, 15, 23, 57, 30), 11, 57,
         MakeTime(2001, 10, 22, 11, 57, 0), MakeTime(2001, 10, 1, 11, 57, 0)},
        {"weekly due 23:00, on 9 at 22:00", ALARM_WEEKLY, MakeTime(2001, 10, 17, 23, 0, 0),
         MakeTime(2001, 10, 17, 23, 0, 0), MakeTime(2001, 10, 17, 22, 0, 0), 9, 0, MakeTime(2001, 10, 24, 9, 0, 0),
         MakeTime(2001, 10, 17, 9, 0, 0)},
        {"daily at 23:59, on 1 at 23:57", ALARM_DAILY, MakeTime(2001, 10, 17, 23, 59, 0),
         MakeTime(2001, 10, 17, 23, 59, 0), MakeTime(2001, 10, 17, 23, 57, 0), 1, 0, MakeTime(2001, 10, 18, 1, 0, 0),
         MakeTime(2001, 10, 17, 1, 0, 0)},
        {"monthly on the last day of the year", ALARM_MONTHLY, MakeTime(2001, 12, 31, 23, 59, 0),
         MakeTime(2001, 8, 31, 23, 59, 0), MakeTime(2001, 12, 31, 23, 56, 30), 4, 0, MakeTime(2002, 1, 31, 4, 0, 0),
         MakeTime(2001, 8, 31, 4, 0, 0)},
        {"monthly on 31 January goes to the last of February", ALARM_MONTHLY, MakeTime(2002, 1, 31, 23, 0, 0),
         MakeTime(2002, 1, 31, 23, 0, 0), MakeTime(2002, 1, 31, 22, 30, 0), 6, 0, MakeTime(2002, 2, 28, 6, 0, 0),
         MakeTime(2002, 1, 31, 6, 0, 0)},
        {"yearly on 29 February", ALARM_YEARLY, MakeTime(2004, 2, 29, 22, 0, 0), MakeTime(2000, 2, 29, 22, 0, 0),
         MakeTime(2004, 2, 29, 21, 30, 0), 3, 0, MakeTime(2005, 2, 28, 3, 0, 0), MakeTime(2000, 2, 29, 3, 0, 0)},
        {"the evening half still ahead stays today", ALARM_WEEKLY, MakeTime(2001, 10, 15, 23, 58, 0),
         MakeTime(2001, 10, 1, 23, 58, 0), MakeTime(2001, 10, 15, 23, 57, 30), 11, 58,
         MakeTime(2001, 10, 15, 23, 58, 0), MakeTime(2001, 10, 1, 23, 58, 0)},
        // Without a recurrence to step by, the hand's time itself, as for a single alarm.
        {"a kind without a step", 7, MakeTime(2001, 10, 17, 23, 50, 0), MakeTime(2001, 9, 3, 23, 50, 0),
         MakeTime(2001, 10, 17, 23, 8, 49), 0, 10, MakeTime(2001, 10, 18, 0, 10, 0), MakeTime(2001, 9, 3, 0, 10, 0)},
        // A single alarm still takes the first such moment after now, first date included.
        {"single due 23:50, on 12:10 at 23:08", ALARM_SINGLE, MakeTime(2001, 10, 17, 23, 50, 0),
         MakeTime(2001, 9, 3, 23, 50, 0), MakeTime(2001, 10, 17, 23, 8, 49), 0, 10, MakeTime(2001, 10, 18, 0, 10, 0),
         MakeTime(2001, 10, 18, 0, 10, 0)},
        {"single on 11:57 at 23:57:30", ALARM_SINGLE, MakeTime(2001, 10, 15, 23, 58, 0),
         MakeTime(2001, 10, 15, 23, 58, 0), MakeTime(2001, 10, 15, 23, 57, 30), 11, 57,
         MakeTime(2001, 10, 16, 11, 57, 0), MakeTime(2001, 10, 16, 11, 57, 0)},
    };
    for (const auto& c : cases) {
        CAlarm alarm = AlarmAt(c.kind, c.alarm);
        // Set after AlarmAt so the first date can differ from the due date.
        alarm.m_stDateFirst = c.first;
        // In the daily case, 00:10 and 12:10 on the 17th have both passed at 23:08:49, so the
        // alarm steps one day to 00:10 on the 18th. The weekly Monday steps 7 days to the 22nd.
        // The monthly alarm on 31 January lands on 28 February 2002. The yearly alarm on 29
        // February 2004 lands on 28 February 2005.
        RetimeDroppedAlarm(alarm, c.now, c.hour, c.minute, 0);
        EXPECT_EQ(ShowTime(alarm.m_stDateTime), ShowTime(c.expected)) << c.what;
        EXPECT_EQ(alarm.m_stDateTime.wDayOfWeek, GetDayOfWeek(c.expected)) << c.what;
        // A recurring alarm's first date keeps its own day and takes only the new time of day, as
        // 2001-09-03 00:10 shows; a single alarm's first date becomes the new due time.
        EXPECT_EQ(ShowTime(alarm.m_stDateFirst), ShowTime(c.expectedFirst)) << c.what;
        EXPECT_EQ(alarm.m_stDateFirst.wDayOfWeek, GetDayOfWeek(c.expectedFirst)) << c.what;
    }
}

// The single alarm's first date becomes 15:00 on the 17th. The daily alarm's first date keeps 1
// September. The daily alarm's due time keeps its 250 milliseconds while its hour, minute and
// second change.
TEST(MouseGeometry, ASingleAlarmsFirstDateFollowsARecurringOneKeepsItsDay)
{
    const SYSTEMTIME now = MakeTime(2001, 10, 17, 14, 10, 0);
    CAlarm single = AlarmAt(ALARM_SINGLE, MakeTime(2001, 10, 17, 20, 0, 0));
    single.m_stDateFirst = MakeTime(2001, 9, 1, 20, 0, 0);
    RetimeDroppedAlarm(single, now, 3, 0, 0);
    EXPECT_EQ(ShowTime(single.m_stDateFirst), "2001-10-17 15:00:00.000");

    CAlarm daily = AlarmAt(ALARM_DAILY, MakeTime(2001, 10, 17, 20, 0, 0, 250));
    daily.m_stDateFirst = MakeTime(2001, 9, 1, 20, 0, 0);
    RetimeDroppedAlarm(daily, now, 3, 0, 0);
    EXPECT_EQ(ShowTime(daily.m_stDateTime), "2001-10-17 15:00:00.250");
    EXPECT_EQ(ShowTime(daily.m_stDateFirst), "2001-09-01 15:00:00.000");
}

// The alarm is always due one minute after now, so during 23:59:40 it crosses midnight. Every
// result must lie at or after now; past counts failures, and only the first one is described so
// that the message stays short.
TEST(MouseGeometry, NoDropSetsAnAlarmIntoThePast)
{
    // Every minute of a day's last hour, places all round the dial; single,
    // stepping and a kind without a step.
    int past = 0;
    std::string first;
    for (int minuteOfHour = 0; minuteOfHour < 60; ++minuteOfHour) {
        const SYSTEMTIME now = MakeTime(2001, 10, 17, 23, static_cast<WORD>(minuteOfHour), 40);
        SYSTEMTIME next = now;
        // AddSeconds is expected to roll the date over when the minute passes midnight.
        AddSeconds(next, 60);
        for (int kind : {int{ALARM_SINGLE}, int{ALARM_DAILY}, int{ALARM_WEEKLY}, 7}) {
            for (int hour = 0; hour < 12; ++hour) {
                // Minutes step by 7: 0, 7, ..., 56, nine places per hour.
                for (int minute = 0; minute < 60; minute += 7) {
                    CAlarm alarm = AlarmAt(kind, next);
                    RetimeDroppedAlarm(alarm, now, hour, minute, 0);
                    // A due time equal to now is accepted; only one strictly before now counts as
                    // past.
                    if (IsSystemTimeLessOrEqual(now, alarm.m_stDateTime))
                        continue;
                    // The post-increment makes only the first failure write its description.
                    if (past++ == 0)
                        first = "kind " + std::to_string(kind) + " at " + ShowTime(now) + " on " +
                                std::to_string(hour) + ":" + std::to_string(minute) + " gave " +
                                ShowTime(alarm.m_stDateTime);
                }
            }
        }
    }
    EXPECT_EQ(past, 0) << "first: " << first;
}

} // namespace
