/*
 * Builds one clock hand from a per-type shape table, keeps its angle and the time of day it shows,
 * and draws it with GDI+ either as one thick line or as a filled four-point diamond with a dark
 * outline and a light centre line. SetTime sets the angle and the shown time together, and MoveTo
 * calls it only when the new time of day is at least the type's threshold away from the shown one.
 * GetOutline feeds both Draw and GetPixelBounds, so the bounds follow the same points that Draw
 * strokes.
 */
#include "clock/ClockHand.h"

#include "clock/FaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct HandShape {
    double length;
    double tail;
    double width;
    // Smallest change in time of day, in milliseconds, that MoveTo acts on.
    int thresholdMs;
};

// Any type not listed, such as HAND_HOUR, gets the last row: 2600 long, a tail of 2600 / 3 and a
// width of about 743, moving only on changes of 300000 ms.
HandShape ShapeOf(int type)
{
    switch (type) {
    case HAND_MINUTE: return {3600.0, 720.0, 600.0, 5000};
    case HAND_SECOND: return {4000.0, 4000.0 / 12.0, 100.0, 100};
    case HAND_ALARM: return {4000.0, 4000.0 / 7.0, 100.0, 30000};
    default: return {2600.0, 2600.0 / 3.0, 2600.0 / 3.5, 300000};
    }
}

// The outline and the centre line of the wide hands.
constexpr double kEdgeInset = 16.0;
constexpr double kEdgePen = 16.0;
constexpr DWORD kEdgeColor = 0xFF282828;
constexpr DWORD kCentreLineColor = 0xFFC0C0C0;
// The line-shaped hands.
constexpr double kLineInset = 50.0;
constexpr double kLinePen = 50.0;

} // namespace

// Alpha is always 255; only the red, green and blue bytes of the COLORREF are used.
Gdiplus::Color OpaqueColor(COLORREF color)
{
    return Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color));
}

// The zeroed SYSTEMTIME gets a fixed date, which SetTime never changes because it writes only the
// time fields.
CClockHand::CClockHand(int type) : m_nType(type), m_dAngle(-std::numbers::pi / 2.0), m_stShown{}
{
    const HandShape shape = ShapeOf(type);
    m_dLength = shape.length;
    m_dTail = shape.tail;
    m_dWidth = shape.width;
    m_nThreshold = shape.thresholdMs;
    m_stShown.wYear = 2001;
    m_stShown.wMonth = 1;
    m_stShown.wDay = 1;
}

void CClockHand::SetTime(int hour, int minute, int second, int milliseconds)
{
    // The angle uses the values as given, while the stored time is clamped, so an hour of 25 is
    // remembered as 23.
    m_dAngle = HandAngle(m_nType, hour, minute, second, milliseconds);
    m_stShown.wHour = static_cast<WORD>(std::clamp(hour, 0, 23));
    m_stShown.wMinute = static_cast<WORD>(std::clamp(minute, 0, 59));
    m_stShown.wSecond = static_cast<WORD>(std::clamp(second, 0, 59));
    m_stShown.wMilliseconds = static_cast<WORD>(milliseconds);
}

bool CClockHand::MoveTo(const SYSTEMTIME& t)
{
    // For the minute hand (5000 ms), a time 3 s past the shown one returns false and keeps the
    // hand; 5 s or more moves it.
    if (TimeOfDayDistanceMs(t, m_stShown) < m_nThreshold)
        return false;
    SetTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return true;
}

void CClockHand::GetOutline(POINT points[4]) const
{
    if (IsLineShaped()) {
        points[0] = FacePoint(m_dAngle, -(m_dTail - kLineInset), 0.0);
        points[1] = FacePoint(m_dAngle, m_dLength - kLineInset, 0.0);
        // Repeating the two ends lets GetPixelBounds loop over four points without a special case.
        points[2] = points[1];
        points[3] = points[0];
        return;
    }
    // The tip and tail lie on the hand's axis, pulled in by the inset, and the sides lie across
    // the centre at half the width.
    points[0] = FacePoint(m_dAngle, m_dLength - kEdgeInset, 0.0); // tip
    points[1] = FacePoint(m_dAngle, 0.0, m_dWidth / 2.0);         // side
    points[2] = FacePoint(m_dAngle, -(m_dTail - kEdgeInset), 0.0); // tail
    points[3] = FacePoint(m_dAngle, 0.0, -m_dWidth / 2.0);        // other side
}

RECT CClockHand::GetPixelBounds(double scale) const
{
    POINT outline[4];
    GetOutline(outline);
    // Half the widest pen around the outline, and two pixels for the
    // antialiased edge and the rounding of the points.
    const double reach = (IsLineShaped() ? kLinePen : kEdgePen) / 2.0 * scale + 2.0;
    double left = outline[0].x, top = outline[0].y, right = left, bottom = top;
    for (const POINT& p : outline) {
        left = std::min(left, static_cast<double>(p.x));
        top = std::min(top, static_cast<double>(p.y));
        right = std::max(right, static_cast<double>(p.x));
        bottom = std::max(bottom, static_cast<double>(p.y));
    }
    // RECT's right and bottom are exclusive, hence the +1: a right edge at 100.2 px becomes
    // ceil(103.0) + 1 = 104.
    return RECT{static_cast<LONG>(std::floor(left * scale - reach)), static_cast<LONG>(std::floor(top * scale - reach)),
                static_cast<LONG>(std::ceil(right * scale + reach)) + 1,
                static_cast<LONG>(std::ceil(bottom * scale + reach)) + 1};
}

void CClockHand::Draw(Gdiplus::Graphics& graphics, COLORREF color) const
{
    POINT outline[4];
    GetOutline(outline);
    Gdiplus::Point p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = Gdiplus::Point(outline[i].x, outline[i].y);

    if (IsLineShaped()) {
        Gdiplus::Pen pen(OpaqueColor(color), static_cast<Gdiplus::REAL>(kLinePen));
        graphics.DrawLine(&pen, p[0], p[1]);
        return;
    }
    // The order matters: the outline and then the centre line, from tail to tip, are painted over
    // the fill.
    Gdiplus::SolidBrush fill(OpaqueColor(color));
    graphics.FillPolygon(&fill, p, 4);
    Gdiplus::Pen edge(Gdiplus::Color(kEdgeColor), static_cast<Gdiplus::REAL>(kEdgePen));
    for (int i = 0; i < 4; ++i)
        graphics.DrawLine(&edge, p[i], p[(i + 1) % 4]);
    Gdiplus::Pen centre(Gdiplus::Color(kCentreLineColor), static_cast<Gdiplus::REAL>(kEdgePen));
    graphics.DrawLine(&centre, p[2], p[0]);
}
