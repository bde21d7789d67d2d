#pragma once
// Sliding the clock off a screen edge, free of windows: the four hide records
// of the primary screen, the quadrant of the window's corner, the share of
// the window on the screen, the slide path, what a check decides, how far a
// window that is out of reach is pulled back onto a monitor, where the clock
// goes when the screen changes, and the mouse's speed as the low-level hook
// measures it.

#include "clock/HidePosition.h"

#include <windows.h>

#include <array>
#include <vector>

// Quadrants of the primary screen, which are also the indexes of the records.
enum ScreenQuadrant { QUADRANT_TOP_RIGHT = 0, QUADRANT_TOP_LEFT = 1, QUADRANT_BOTTOM_LEFT = 2, QUADRANT_BOTTOM_RIGHT = 3 };
inline constexpr int kHideRecordCount = 4;
// The edge band reaches this far to either side of the screen edge.
inline constexpr int kEdgeBandHalfWidth = 20;
// The cursor must rest in the band longer than this before the clock comes back.
inline constexpr DWORD kRestBeforeSlideInMs = 500;
// A window shown by command stays until the mouse moves faster than this (pixels a second).
inline constexpr int kFastMouseSpeed = 200;

// The records of a window width wide on a screen, in quadrant order: shown in
// the corner of its quadrant, hidden one pixel beyond the left or right edge.
std::array<CHidePosition, kHideRecordCount> MakeHidePositions(SIZE screen, int width);

// The quadrant of the window's top-left corner. The lines just left of and
// just above the middle count as top-right (0), and so does a corner farther
// than 31000 pixels off.
int QuadrantOf(POINT corner, SIZE screen);

// The share of the window on the screen (0, 0, cx, cy), 0..100, halves up;
// 0 for an empty window.
int VisiblePercent(const RECT& window, SIZE screen);

// The points of a slide from a to b, one per 80-ms step at 1600 pixels a
// second (a step per 128 pixels, at least one); the last point is b.
std::vector<POINT> MakeSlidePath(POINT a, POINT b);

// What a check of the auto-hide sees.
struct AutoHideView {
    RECT window{};
    POINT cursor{};
    DWORD lastMouseMove = 0; // event time of the last move the hook saw, 0 = none
    DWORD tickNow = 0;       // GetTickCount of the check
    bool appActive = false;
    bool forcedShown = false;
};
enum class AutoHideStep { None, SlideIn, SlideOut };
// Hidden at the record's edge: back in once the cursor has rested in the edge
// band for longer than kRestBeforeSlideInMs. Shown: out when the cursor is off
// the window and the band, the application is not active and the window was
// not shown by command.
AutoHideStep DecideAutoHide(const CHidePosition& record, const AutoHideView& view);

// A monitor and the part of it that windows may use.
struct MonitorArea {
    RECT monitor{};
    RECT work{};
};
// A window that lies mostly outside every monitor is pulled fully inside the
// work area of the nearest one: true, with its new top-left corner. A window
// at least half on the monitors stays (false).
bool PullOntoMonitor(const RECT& window, const std::vector<MonitorArea>& monitors, POINT& topLeft);

// The rectangle of the same size with its top-left corner there.
RECT MovedTo(const RECT& r, POINT topLeft);

// The records for a window standing at its rectangle: those of the table,
// with the record of its quadrant showing it where it stands and hiding it
// at that height when its corner lies on the screen.
std::array<CHidePosition, kHideRecordCount> HidePositionsAt(const RECT& window, SIZE screen);

// Where the clock stands after the screen or the monitors changed, and its
// records for the new screen.
struct ScreenChangePlace {
    POINT corner{};
    std::array<CHidePosition, kHideRecordCount> records{};
};
// hiddenAt is the old record whose hidden place the window stands at, null
// when the window is shown. A shown window stays where it is unless it is out
// of reach; then it is pulled onto the nearest monitor. A hidden one keeps
// its edge and its distance from it: its shown place moves with that edge,
// is pulled onto a monitor when out of reach and kept on that edge's half of
// the screen, and the window hides beside it at the new edge.
ScreenChangePlace FollowScreenChange(const RECT& window, const CHidePosition* hiddenAt, SIZE screen,
                                     const std::vector<MonitorArea>& monitors);

// The mouse's speed from its recent moves: up to 20 samples, a new run after
// a second of rest, the velocity from the two newest once there are four.
class CMouseSpeed {
public:
    // Takes one move (screen point, event time in ms) and returns the speed
    // in pixels a second. Does no allocation.
    int Add(POINT point, DWORD time) noexcept;
    size_t Count() const noexcept { return m_nCount; }

private:
    struct Sample {
        POINT point;
        DWORD time;
    };
    static constexpr size_t kCapacity = 20;
    const Sample& At(size_t i) const noexcept { return m_samples[(m_nFirst + i) % kCapacity]; }

    std::array<Sample, kCapacity> m_samples{};
    size_t m_nFirst = 0;
    size_t m_nCount = 0;
    int m_nVx = 0;
    int m_nVy = 0;
};
