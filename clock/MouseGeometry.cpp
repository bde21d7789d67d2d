#include "clock/MouseGeometry.h"

#include "alarms/Alarm.h"
#include "alarms/Recurrence.h"
#include "clock/FaceGeometry.h"
#include "core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kHandTail = 800.0;
constexpr double kHandTip = 4000.0;
constexpr double kHalfWidthAtTail = 100.0;
constexpr double kHalfWidthAtTip = 400.0;
constexpr int kHalfDay = 43200;

// Which side of the line from a to b the point lies on (sign of the cross product).
long long Side(POINT a, POINT b, POINT p)
{
    return static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x);
}

bool IsBefore(const SYSTEMTIME& a, const SYSTEMTIME& b) { return !IsSystemTimeLessOrEqual(b, a); }

SYSTEMTIME AtTimeOfDay(const SYSTEMTIME& day, int hour, int minute, int second, int milliseconds)
{
    SYSTEMTIME t = day;
    t.wHour = static_cast<WORD>(std::clamp(hour, 0, 23));
    t.wMinute = static_cast<WORD>(std::clamp(minute, 0, 59));
    t.wSecond = static_cast<WORD>(std::clamp(second, 0, 59));
    t.wMilliseconds = static_cast<WORD>(milliseconds);
    t.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(t));
    return t;
}

} // namespace

bool IsOnAlarmHand(POINT face, int hour, int minute)
{
    // Seconds do not move the band.
    const double angle = HandAngle(HAND_ALARM, hour, minute, 0, 0);
    const POINT corners[4] = {
        FacePoint(angle, -kHandTail, kHalfWidthAtTail),
        FacePoint(angle, kHandTip, kHalfWidthAtTip),
        FacePoint(angle, kHandTip, -kHalfWidthAtTip),
        FacePoint(angle, -kHandTail, -kHalfWidthAtTail),
    };
    // Inside a convex outline: on the same side of each of its edges.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const long long side = Side(corners[i], corners[(i + 1) % 4], face);
        anyPositive = anyPositive || side > 0;
        anyNegative = anyNegative || side < 0;
    }
    return !(anyPositive && anyNegative);
}

int HitTestEdges(const RECT& window, POINT point)
{
    const LONG w = window.right - window.left;
    const LONG h = window.bottom - window.top;
    const LONG top = window.top + h / 4, bottom = top + h / 2;
    const LONG left = window.left + w / 4, right = left + w / 2;
    const bool middleRows = point.y >= top && point.y < bottom;
    const bool middleColumns = point.x >= left && point.x < right;
    if (middleRows && point.x >= window.left && point.x < window.left + kEdgeBandPixels)
        return HTLEFT;
    if (middleRows && point.x >= window.right - kEdgeBandPixels && point.x < window.right)
        return HTRIGHT;
    if (middleColumns && point.y >= window.top && point.y < window.top + kEdgeBandPixels)
        return HTTOP;
    if (middleColumns && point.y >= window.bottom - kEdgeBandPixels && point.y < window.bottom)
        return HTBOTTOM;
    return HTCAPTION;
}

void PointToTime(POINT face, int& hour, int& minute, int& second)
{
    // 0 at 12 o'clock, growing clockwise (y points down).
    const double angle = std::numbers::pi - std::atan2(face.x - kFaceCentre, face.y - kFaceCentre);
    const int seconds = std::max(0, RoundHalfAway(angle * (kHalfDay / 2) / std::numbers::pi));
    int whole = seconds / 60 * 60;
    if (seconds - whole >= 30)
        whole += 60;
    whole = std::min(whole, kHalfDay);
    second = whole % 60;
    minute = whole / 60 % 60;
    hour = whole / 3600 % 12;
}

void RetimeDroppedAlarm(CAlarm& alarm, const SYSTEMTIME& now, int hour, int minute, int second)
{
    // The first moment at or after now showing hour:minute on the dial; two
    // half days always reach it.
    SYSTEMTIME dropped = AtTimeOfDay(now, hour, minute, second, 0);
    for (int i = 0; i < 3 && IsBefore(dropped, now); ++i)
        AddSeconds(dropped, kHalfDay);

    if (alarm.m_nAlarmType == ALARM_SINGLE) {
        alarm.m_stDateTime = dropped;
        alarm.m_stDateFirst = dropped;
        return;
    }

    // A recurring alarm keeps its day: the morning, else the evening. When both
    // have passed there, the first day of its recurrence whose morning lies
    // ahead, so that it keeps its weekday or day of the month.
    SYSTEMTIME time = AtTimeOfDay(alarm.m_stDateTime, dropped.wHour % 12, dropped.wMinute, dropped.wSecond,
                                  alarm.m_stDateTime.wMilliseconds);
    const SYSTEMTIME morning = time;
    if (IsBefore(time, now))
        AddSeconds(time, kHalfDay);
    if (IsBefore(time, now)) {
        time = morning;
        AdvanceRecurrence(alarm.m_nAlarmType, time, now);
        // A kind without a step takes the dropped moment, as a single alarm does.
        if (IsSystemTimeLessOrEqual(time, now)) {
            time = dropped;
            time.wMilliseconds = alarm.m_stDateTime.wMilliseconds;
        }
    }
    alarm.m_stDateTime = time;
    alarm.m_stDateFirst = AtTimeOfDay(alarm.m_stDateFirst, time.wHour, time.wMinute, time.wSecond,
                                      alarm.m_stDateFirst.wMilliseconds);
}

bool IsWithinDragRect(POINT press, POINT point, SIZE drag)
{
    return std::abs(point.x - press.x) <= drag.cx && std::abs(point.y - press.y) <= drag.cy;
}

POINT GrabOffset(const RECT& window, int edge, POINT cursor)
{
    switch (edge) {
    case HTBOTTOM: return POINT{0, window.bottom - cursor.y};
    case HTRIGHT: return POINT{window.right - cursor.x, 0};
    case HTTOP: return POINT{0, cursor.y - window.top};
    case HTLEFT: return POINT{cursor.x - window.left, 0};
    default: return POINT{0, 0};
    }
}

RECT ResizeFromEdge(const RECT& window, int edge, POINT grab, POINT cursor)
{
    RECT r = window;
    switch (edge) {
    case HTBOTTOM:
        r.bottom = r.top + std::max<LONG>(kMinResizePixels, grab.y + cursor.y - window.top);
        break;
    case HTTOP:
        r.top = r.bottom - std::max<LONG>(kMinResizePixels, grab.y + window.bottom - cursor.y);
        break;
    case HTRIGHT:
        r.right = r.left + std::max<LONG>(kMinResizePixels, grab.x + cursor.x - window.left);
        break;
    case HTLEFT:
        r.left = r.right - std::max<LONG>(kMinResizePixels, grab.x + window.right - cursor.x);
        break;
    default: break;
    }
    return r;
}
