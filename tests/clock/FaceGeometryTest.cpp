/*
 * Tests for the clock face geometry helpers and CClockHand. They cover rounding, hand angles from
 * the time of day, time-of-day distance, tick-mark end points, face scale, the rule that keeps the
 * round window square, zoom planning and the bitmap size limit. Further tests check a hand's
 * default fields, its threshold-based movement, the clamping of its shown time and its outline
 * points. The expected values show that face coordinates span 10000 units with the centre at 5000.
 */
#include "clock/ClockHand.h"
#include "clock/FaceGeometry.h"

#include "ClockTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using clocktest::MakeTime;

namespace {

constexpr double pi = std::numbers::pi;

TEST(FaceGeometry, RoundsHalfAwayFromZero)
{
    // Halves go away from zero on both signs, and −0.4 rounds to 0.
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.4999), 2);
    EXPECT_EQ(RoundHalfAway(-0.4), 0);
}

TEST(FaceGeometry, HandAnglesFollowTheTimeSmoothly)
{
    // Angles are in radians, with 0 at three o'clock; the hour hand gives −pi/2 at twelve while
    // the minute and second hands give 3pi/2, and the 1e-12 check makes that range matter.
    struct Case {
        int type, h, m, s, ms;
        double angle;
    } cases[] = {
        {HAND_HOUR, 0, 0, 0, 0, -pi / 2},
        {HAND_MINUTE, 0, 0, 0, 0, 3 * pi / 2},
        {HAND_SECOND, 0, 0, 0, 0, 3 * pi / 2},
        {HAND_HOUR, 3, 15, 0, 0, 0.25 * pi / 6},
        {HAND_MINUTE, 3, 15, 0, 0, 0.0},
        {HAND_ALARM, 15, 15, 0, 0, 0.25 * pi / 6}, // the alarm hand turns like the hour hand, twelve hours a turn
        {HAND_HOUR, 12, 0, 0, 0, -pi / 2},
        {HAND_HOUR, 9, 0, 0, 0, pi},
        {HAND_MINUTE, 30, 30, 30, 0, (15 + 0.5) * pi / 30}, // seconds move the minute hand
        {HAND_SECOND, 0, 0, 15, 500, 0.5 * pi / 30},        // milliseconds move the second hand
        {HAND_HOUR, 1, 0, 0, 3600000 / 2, -1.5 * pi / 6},   // milliseconds move the hour hand too
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HandAngle(c.type, c.h, c.m, c.s, c.ms), c.angle, 1e-12)
            << c.type << " " << c.h << ":" << c.m << ":" << c.s << "." << c.ms;
}

TEST(FaceGeometry, TimeOfDayDistanceIgnoresTheDate)
{
    // Only the times of day are compared: 23:59:59 against 00:00:00 is 86399 s, and 10:00:00.250
    // against 10:00:01.000 is 750 ms whatever the dates.
    EXPECT_EQ(TimeOfDayDistanceMs(MakeTime(2001, 1, 1, 23, 59, 59), MakeTime(2001, 1, 2, 0, 0, 0)), 86399000);
    EXPECT_EQ(TimeOfDayDistanceMs(MakeTime(2001, 1, 1, 10, 0, 0, 250), MakeTime(2030, 5, 5, 10, 0, 1, 0)), 750);
}

TEST(FaceGeometry, MarksRunFromTheMarginInwards)
{
    // The stored defaults: margin 0.01668, hour marks 0.03, second marks 0.015.
    COptionsClock options;
    const MarkCoefficients k{options.MarkMarginKoef, options.HourMarkLengthKoef, options.SecondMarkLengthKoef};
    POINT outer, inner;
    // Index 0 is three o'clock; outer = 5000 − 0.01668 × 10000 ≈ 4833 and inner = 4833.2 − 0.03 ×
    // 10000 ≈ 4533, while a short mark ends at 4833.2 − 150 = 4683.2.
    MarkEnds(0, 10000, k, outer, inner); // 3 o'clock, a long mark
    EXPECT_EQ(outer.x, 5000 + 4833);
    EXPECT_EQ(inner.x, 5000 + 4533);
    EXPECT_EQ(outer.y, 5000);
    MarkEnds(1, 10000, k, outer, inner); // a short mark
    EXPECT_NEAR(std::hypot(inner.x - 5000, inner.y - 5000), 4683.2, 1.0);
    MarkEnds(45, 10000, k, outer, inner); // 12 o'clock
    EXPECT_EQ(outer.x, 5000);
    EXPECT_EQ(outer.y, 5000 - 4833);
}

TEST(FaceGeometry, FaceScaleNeverFallsToZero)
{
    // The scale is the side over 10000 (356 gives 0.0356), and a side of 0 uses the minimum of 32
    // instead, so 10000 face units map back to 356 pixels.
    EXPECT_DOUBLE_EQ(FaceScale(356, 32), 0.0356);
    EXPECT_DOUBLE_EQ(FaceScale(0, 32), 0.0032);
    EXPECT_EQ(PixelsToFace(356, FaceScale(356, 32)), 10000);
    EXPECT_EQ(PixelsToFace(100, 0.0), 0);
}

TEST(FaceGeometry, SquareRuleKeepsTheRoundWindowSquare)
{
    struct Case {
        int cx, cy;
        SIZE remembered;
        int stored;
        int side;
    } cases[] = {
        {300, 356, {0, 0}, 356, 300},     // the width shrank: the new width wins
        {356, 300, {356, 356}, 356, 300}, // the height shrank
        {400, 356, {356, 356}, 356, 400}, // the width grew
        {500, 420, {356, 356}, 356, 500}, // both changed: the larger one
        {300, 300, {0, 0}, 300, 0},       // already square at the stored side
        {1, 356, {0, 0}, 356, 0},         // collapsed: left alone
        {20, 356, {0, 0}, 356, 32},       // raised to the smallest face
        {0, 0, {356, 356}, 356, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SquareSide(c.cx, c.cy, c.remembered, c.stored, 32), c.side) << c.cx << "x" << c.cy;
}

TEST(FaceGeometry, ZoomFitsThePictureOrTheScreen)
{
    const SIZE minimum{32, 32}, screen{1920, 1080};
    // A 300 × 200 picture fits the 1920 × 1080 screen, so the window takes its size exactly.
    ZoomPlan plan = PlanZoomToImage({300, 200}, minimum, screen, {1700, 4});
    EXPECT_TRUE(plan.resize);
    EXPECT_FALSE(plan.tooLarge);
    EXPECT_EQ(plan.size.cx, 300);
    EXPECT_EQ(plan.size.cy, 200);

    // Too large a picture gives a 1080-wide rect whose left moves from 1700 to 840 so it stays on
    // screen, while a left of 10 already fits.
    plan = PlanZoomToImage({3000, 2000}, minimum, screen, {1700, 4});
    EXPECT_TRUE(plan.tooLarge);
    EXPECT_EQ(plan.rect.left, 1920 - 1080); // pulled inside the screen
    EXPECT_EQ(plan.rect.top, 0);
    EXPECT_EQ(plan.rect.right - plan.rect.left, 1080);

    plan = PlanZoomToImage({3000, 2000}, minimum, screen, {10, 0});
    EXPECT_EQ(plan.rect.left, 10);

    // A width of 31 is below the 32 minimum, so no resize is planned.
    EXPECT_FALSE(PlanZoomToImage({31, 300}, minimum, screen, {0, 0}).resize);
}

TEST(FaceGeometry, OnlyBitmapsThatCanBeAllocatedAreDrawn)
{
    EXPECT_TRUE(IsDrawableFaceSize({356, 356}));
    EXPECT_TRUE(IsDrawableFaceSize({8192, 8192}));
    EXPECT_FALSE(IsDrawableFaceSize({0, 356}));
    EXPECT_FALSE(IsDrawableFaceSize({356, -1}));
    EXPECT_FALSE(IsDrawableFaceSize({32767, 32767}));
    // 32768 x 32769 x 4 bytes wraps a 32-bit size to 128 KiB: refused.
    EXPECT_FALSE(IsDrawableFaceSize({32768, 32769}));
}

TEST(ClockHand, StartsAtTwelveShowingMidnight)
{
    CClockHand hour(HAND_HOUR);
    // A new hand shows midnight on its default date. Thresholds are in ms: hour 300000 (5 min),
    // minute 5000, second 100, alarm 30000.
    EXPECT_DOUBLE_EQ(hour.m_dAngle, -pi / 2);
    EXPECT_EQ(hour.m_stShown.wYear, 2001);
    EXPECT_EQ(hour.m_stShown.wHour, 0);
    EXPECT_EQ(hour.m_nThreshold, 300000);
    EXPECT_DOUBLE_EQ(hour.m_dWidth, 2600 / 3.5);
    EXPECT_EQ(CClockHand(HAND_MINUTE).m_nThreshold, 5000);
    EXPECT_EQ(CClockHand(HAND_SECOND).m_nThreshold, 100);
    EXPECT_EQ(CClockHand(HAND_ALARM).m_nThreshold, 30000);
    EXPECT_DOUBLE_EQ(CClockHand(HAND_ALARM).m_dTail, 4000 / 7.0);
}

TEST(ClockHand, MovesOnlyWhenTheTimePassedItsThreshold)
{
    CClockHand hour(HAND_HOUR);
    hour.SetTime(10, 0, 0, 0);
    const double angle = hour.m_dAngle;
    // 10:04:59.999 is 1 ms short of the 5-minute threshold, so the hand stays put, while exactly
    // 10:05:00 moves it.
    EXPECT_FALSE(hour.MoveTo(MakeTime(2001, 1, 1, 10, 4, 59, 999)));
    EXPECT_DOUBLE_EQ(hour.m_dAngle, angle);
    EXPECT_TRUE(hour.MoveTo(MakeTime(2001, 1, 1, 10, 5, 0, 0)));
    EXPECT_GT(hour.m_dAngle, angle);

    CClockHand second(HAND_SECOND);
    second.SetTime(23, 59, 59, 0);
    // The threshold uses the time-of-day distance, so one real second across midnight counts as
    // 86399 s.
    EXPECT_TRUE(second.MoveTo(MakeTime(2001, 1, 2, 0, 0, 0))); // 86399 s apart, not 1 s
}

TEST(ClockHand, SetTimeClampsTheShownTime)
{
    CClockHand hand(HAND_ALARM);
    // Hours clamp to 23, minutes to 59 and negative seconds to 0, while milliseconds are kept.
    hand.SetTime(30, 75, -3, 250);
    EXPECT_EQ(hand.m_stShown.wHour, 23);
    EXPECT_EQ(hand.m_stShown.wMinute, 59);
    EXPECT_EQ(hand.m_stShown.wSecond, 0);
    EXPECT_EQ(hand.m_stShown.wMilliseconds, 250);
}

TEST(ClockHand, OutlinesOfWideAndLineHands)
{
    CClockHand hour(HAND_HOUR);
    hour.SetTime(3, 0, 0, 0); // pointing right
    POINT p[4];
    hour.GetOutline(p);
    // For a wide hand, p[0] is the tip 16 short of 2600, p[1] and p[3] sit half the width (371) to
    // either side, and p[2] is the tail at 866.67 − 16.
    EXPECT_EQ(p[0].x, 5000 + 2600 - 16); // tip
    EXPECT_EQ(p[0].y, 5000);
    EXPECT_EQ(p[1].x, 5000);
    EXPECT_EQ(p[1].y, 5000 + 371); // 742.86 / 2 across
    EXPECT_EQ(p[2].x, 5000 - 851); // tail: 866.67 - 16
    EXPECT_EQ(p[3].y, 5000 - 371);

    CClockHand second(HAND_SECOND);
    second.SetTime(0, 0, 30, 0); // pointing down
    second.GetOutline(p);
    // For a line hand pointing down, p[0] is the tail 283 behind the centre and p[1] the tip 3950
    // past it.
    EXPECT_EQ(p[0].x, 5000);
    EXPECT_EQ(p[0].y, 5000 - 283); // 333.33 - 50 behind the centre
    EXPECT_EQ(p[1].y, 5000 + 3950);
}

} // namespace
