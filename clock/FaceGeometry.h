#pragma once
// Geometry of the round face, free of windows: the face is 10000 units wide
// with its centre at (5000, 5000), y downwards, angles in radians clockwise
// from 3 o'clock. Every real value that becomes an integer is rounded half
// away from zero.

#include <windows.h>

inline constexpr double kFaceUnits = 10000.0;
inline constexpr int kFaceCentre = 5000;

enum ClockHandType { HAND_HOUR = 1, HAND_MINUTE = 2, HAND_SECOND = 3, HAND_ALARM = 4 };

// Half away from zero, for values that fit an int.
int RoundHalfAway(double value);

// Pixels per face unit for a window of this width; minWidth is the smallest
// face drawn (ScaleX(32)), so a tiny or empty window never gives 0.
double FaceScale(int windowWidth, int minWidth);
// A length in window pixels as face units; 0 when the scale is not positive.
int PixelsToFace(int pixels, double scale);

// The angle at which a hand of the type shows h:m:s.ms; the hour and alarm
// hands turn once in twelve hours, minutes and seconds moving them smoothly.
double HandAngle(int type, int hour, int minute, int second, int milliseconds);

// |a - b| in milliseconds over the time of day only (dates ignored).
int TimeOfDayDistanceMs(const SYSTEMTIME& a, const SYSTEMTIME& b);

// A point at distance along the angle from the centre, plus across it along
// the normal, rounded and then moved to the centre.
POINT FacePoint(double angle, double along, double across);

// The outer and inner end of mark i (0..59) on a face wf units wide.
struct MarkCoefficients {
    double margin;
    double hourLength;
    double secondLength;
};
void MarkEnds(int index, double wf, const MarkCoefficients& k, POINT& outer, POINT& inner);

// The rule that keeps the round window square after a size change to cx x cy.
// remembered: the size seen when the rule last resized; stored: the stored
// side; minSide: the smallest side. Returns the side to resize to, or 0 when
// the rule leaves the window alone.
int SquareSide(int cx, int cy, SIZE remembered, int stored, int minSide);

// A face bitmap larger than this is not drawn: its allocation would fail or,
// where the system's size arithmetic overflows, come back too small.
inline constexpr long long kMaxFaceBytes = 256LL * 1024 * 1024;
// True for a size whose 32-bit bitmap may be allocated and drawn.
bool IsDrawableFaceSize(SIZE size);

// Where the zoom to a picture's size puts the window.
struct ZoomPlan {
    bool resize = false;   // false: the picture is too small, nothing changes
    bool tooLarge = false; // the picture exceeds the screen: warn, then fit a square
    RECT rect{};           // tooLarge: left, top and the new side (right = left + side)
    SIZE size{};           // otherwise the new size
};
ZoomPlan PlanZoomToImage(SIZE picture, SIZE minimum, SIZE screen, POINT stored);
