#pragma once
// One hand of the round face: its fixed shape, its angle and the time it shows.

#include "clock/FaceGeometry.h"
#include "core/GdiPlusEx.h"

#include <windows.h>

class CClockHand {
public:
    // The hand of that type (HAND_HOUR .. HAND_ALARM) with its fixed shape,
    // pointing to 12 and showing 2001-01-01 00:00:00.000.
    explicit CClockHand(int type);

    // Points the hand to h:m:s.ms and remembers that time of day.
    void SetTime(int hour, int minute, int second, int milliseconds);
    // Moves the hand when t's time of day lies at least the threshold away
    // from the one shown; true when it moved.
    bool MoveTo(const SYSTEMTIME& t);

    // Hour and minute hands: tip, side, tail, other side. The line-shaped
    // hands: from (the tail) and to (the tip) in the first two points.
    void GetOutline(POINT points[4]) const;
    bool IsLineShaped() const { return m_nType == 3 || m_nType == 4; }

    // In face units; the graphics' page is already scaled to them.
    void Draw(Gdiplus::Graphics& graphics, COLORREF color) const;
    // The pixels that Draw may touch at the scale (pixels per face unit),
    // antialiasing included.
    RECT GetPixelBounds(double scale) const;

    int m_nType;
    double m_dLength;
    double m_dTail;
    double m_dWidth;
    double m_dAngle;
    SYSTEMTIME m_stShown;
    int m_nThreshold;
};

// 0x00BBGGRR as an opaque GDI+ colour.
Gdiplus::Color OpaqueColor(COLORREF color);
