/*
 * Plain arithmetic for the round face: scale and unit conversion, hand angles, mark ends, the rule
 * that keeps the window square, the zoom plan and the bitmap size limit.
 */
#include "clock/FaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

double FaceScale(int windowWidth, int minWidth)
{
    // Example: a 200-pixel window gives 0.02 pixels per unit, and PixelsToFace(10, 0.02) then
    // gives 500.
    return std::max(windowWidth, minWidth) / kFaceUnits;
}

int PixelsToFace(int pixels, double scale)
{
    if (!(scale > 0.0))
        return 0;
    return RoundHalfAway(pixels / scale);
}

double HandAngle(int type, int hour, int minute, int second, int milliseconds)
{
    constexpr double pi = std::numbers::pi;
    switch (type) {
    case HAND_MINUTE:
        // Adding 45 turns the 3 o'clock origin to 12: minute 0 gives 45 × π/30 = 3π/2, straight up
        // with y pointing downwards.
        return (((minute + 45) % 60) + second / 60.0 + milliseconds / 60000.0) * pi / 30.0;
    case HAND_SECOND:
        return (((second + 45) % 60) + milliseconds / 1000.0) * pi / 30.0;
    default:
        // At 12:00 this gives (0 − 3) × π/6 = −π/2, pointing the same way as 3π/2.
        return ((hour % 12) - 3 + minute / 60.0 + second / 3600.0 + milliseconds / 3600000.0) * pi / 6.0;
    }
}

int TimeOfDayDistanceMs(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    auto ms = [](const SYSTEMTIME& t) {
        return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
    };
    return std::abs(ms(a) - ms(b));
}

POINT FacePoint(double angle, double along, double across)
{
    const double ux = std::cos(angle), uy = std::sin(angle);
    // n = (-sin, cos): across the hand.
    const double x = along * ux - across * uy;
    const double y = along * uy + across * ux;
    return POINT{RoundHalfAway(x) + kFaceCentre, RoundHalfAway(y) + kFaceCentre};
}

void MarkEnds(int index, double wf, const MarkCoefficients& k, POINT& outer, POINT& inner)
{
    const double r0 = wf * 0.5 - k.margin * wf;
    const double r5 = r0 - k.hourLength * wf;
    const double r1 = r0 - k.secondLength * wf;
    const double angle = index * 2.0 * std::numbers::pi / 60.0;
    outer = FacePoint(angle, r0, 0.0);
    // Every fifth index is an hour mark; since index 0 lies at 3 o'clock, these marks fall on the
    // hours.
    inner = FacePoint(angle, index % 5 == 0 ? r5 : r1, 0.0);
}

int SquareSide(int cx, int cy, SIZE remembered, int stored, int minSide)
{
    // One changed dimension wins; when both changed, the width leads.
    const int c = cx == remembered.cx ? cy : cx;
    const int a = cy == remembered.cy ? cx : cy;
    const int lo = std::min(c, a);
    const int hi = std::max(c, a);
    // A side below 2, or a square already at the stored side, needs no resize.
    if (lo < 2 || (lo == hi && lo == stored))
        return 0;
    // The side that differs from the stored one wins; example: 300 x 260 after both dimensions
    // changed, with 300 stored, resizes to 260.
    const int side = hi == stored ? lo : hi;
    return std::max(side, minSide);
}

ZoomPlan PlanZoomToImage(SIZE picture, SIZE minimum, SIZE screen, POINT stored)
{
    ZoomPlan plan;
    if (picture.cx < minimum.cx || picture.cy < minimum.cy)
        return plan;
    plan.resize = true;
    if (picture.cx <= screen.cx && picture.cy <= screen.cy) {
        plan.size = picture;
        return plan;
    }
    plan.tooLarge = true;
    const int side = std::min(screen.cx, screen.cy);
    LONG x = stored.x, y = stored.y;
    // Example: a 1920 x 1080 screen gives side 1080, and a stored x of 1000 moves to 840 so the
    // square stays on screen.
    if (x + side > screen.cx)
        x = screen.cx - side;
    if (y + side > screen.cy)
        y = screen.cy - side;
    plan.rect = RECT{x, y, x + side, y + side};
    return plan;
}

bool IsDrawableFaceSize(SIZE size)
{
    // The product is taken in long long so that it cannot overflow int; 8192 x 8192 gives exactly
    // 256 MiB and still passes.
    return size.cx > 0 && size.cy > 0 && static_cast<long long>(size.cx) * size.cy * 4 <= kMaxFaceBytes;
}
