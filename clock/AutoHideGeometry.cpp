/*
 * Computes where the clock hides and slides to, without touching any window: the code in
 * AutoHide.cpp reads the window, cursor and monitors and passes them in, then acts on the results.
 * MakeHidePositions builds the fixed table of four records, and HidePositionsAt adjusts the record
 * of the window's current quadrant. FollowScreenChange combines PullOntoMonitor, MovedTo and
 * HidePositionsAt to place the clock after a display change. Rectangles are half-open, so the
 * right and bottom edges lie outside. CMouseSpeed is a ring buffer of samples that one hook thread
 * fills, and it allocates nothing.
 */
#include "clock/AutoHideGeometry.h"

#include "clock/FaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A corner beyond this distance in either direction fails every side test in QuadrantOf, so it
// falls to the top-right default.
constexpr LONG kFarOff = 31000;
// One slide step covers 1600 pixels a second x 80 ms.
constexpr double kSlideStepPixels = 1600.0 * 0.08;
// In Add, a gap longer than this between consecutive samples starts a new run.
constexpr DWORD kSampleRunGapMs = 1000;

// Half-open: a point with x == r.right or y == r.bottom is outside.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// An inverted rectangle counts as empty. This lets OverlapArea return 0 for disjoint rectangles,
// and widening to long long keeps large products from overflowing.
long long Area(const RECT& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return 0;
    return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

long long OverlapArea(const RECT& a, const RECT& b)
{
    // For disjoint inputs this intersection comes out inverted, and Area turns it into 0.
    const RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    return Area(overlap);
}

// Squared gap between two rectangles; 0 when they touch or overlap.
long long GapSquared(const RECT& a, const RECT& b)
{
    // Each axis takes the larger one-sided gap, or 0 if the rectangles overlap on that axis. For a
    // = {0,0,10,10} and b = {13,14,20,20}, dx is 3, dy is 4, and the result is 25.
    const long long dx = std::max<long long>({0, static_cast<long long>(b.left) - a.right,
                                              static_cast<long long>(a.left) - b.right});
    const long long dy = std::max<long long>({0, static_cast<long long>(b.top) - a.bottom,
                                              static_cast<long long>(a.top) - b.bottom});
    return dx * dx + dy * dy;
}

// When high < low (the window is wider than the work area), low wins. With value 50, low 0 and
// high -100, the result is 0.
LONG Clamp(LONG value, LONG low, LONG high) { return value > high ? std::max(high, low) : std::max(value, low); }

} // namespace

RECT MovedTo(const RECT& r, POINT topLeft)
{
    return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

std::array<CHidePosition, kHideRecordCount> MakeHidePositions(SIZE screen, int width)
{
    // For cx = 1920 and width = 200, the top-right record shows the window at (1720,0) and hides
    // it at (1921,0), and the top-left record hides it at (-201,0). The bottom records use y =
    // cy/2.
    const LONG cx = screen.cx, cy = screen.cy;
    const RECT rightBand{cx - kEdgeBandHalfWidth, 0, cx + kEdgeBandHalfWidth, cy};
    const RECT leftBand{-kEdgeBandHalfWidth, 0, kEdgeBandHalfWidth, cy};
    // The screen without the band.
    const RECT restOfRight{0, 0, cx - kEdgeBandHalfWidth, cy};
    const RECT restOfLeft{kEdgeBandHalfWidth, 0, cx, cy};
    std::array<CHidePosition, kHideRecordCount> records;
    records[QUADRANT_TOP_RIGHT] = {{cx - width, 0}, {cx + 1, 0}, rightBand, restOfRight};
    records[QUADRANT_TOP_LEFT] = {{0, 0}, {-width - 1, 0}, leftBand, restOfLeft};
    records[QUADRANT_BOTTOM_LEFT] = {{0, cy / 2}, {-width - 1, cy / 2}, leftBand, restOfLeft};
    records[QUADRANT_BOTTOM_RIGHT] = {{cx - width, cy / 2}, {cx + 1, cy / 2}, rightBand, restOfRight};
    return records;
}

int QuadrantOf(POINT corner, SIZE screen)
{
    // Left and top stop at half - 1, so the line at half - 1 belongs to no side. On 1920x1080, x =
    // 959 or y = 539 falls through to top-right.
    const LONG hx = screen.cx / 2, hy = screen.cy / 2;
    const LONG x = corner.x, y = corner.y;
    const bool right = x >= hx && x < kFarOff;
    const bool left = x >= -kFarOff && x < hx - 1;
    const bool top = y >= -kFarOff && y < hy - 1;
    const bool bottom = y >= hy && y < kFarOff;
    if (right && top)
        return QUADRANT_TOP_RIGHT;
    if (left && top)
        return QUADRANT_TOP_LEFT;
    if (left && bottom)
        return QUADRANT_BOTTOM_LEFT;
    if (right && bottom)
        return QUADRANT_BOTTOM_RIGHT;
    return QUADRANT_TOP_RIGHT;
}

// A 200x100 window with a 50x100 strip on screen shows 5000 of 20000 pixels, which gives 25.
int VisiblePercent(const RECT& window, SIZE screen)
{
    const long long area = Area(window);
    if (area == 0)
        return 0;
    const long long shown = OverlapArea(window, RECT{0, 0, screen.cx, screen.cy});
    return RoundHalfAway(static_cast<double>(shown) * 100.0 / static_cast<double>(area));
}

std::vector<POINT> MakeSlidePath(POINT a, POINT b)
{
    // For (1720,0) to (1921,0), the distance is 201 and 201/128 rounds to 2 steps, so step.x = 100
    // with integer division. Overwriting the last point with b absorbs the remainder. A distance
    // under 64 gives zero steps, which becomes one jump straight to b.
    const double distance = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    int steps = RoundHalfAway(distance / kSlideStepPixels);
    POINT step{b.x - a.x, b.y - a.y};
    if (steps <= 0) {
        steps = 1;
    } else {
        step.x /= steps;
        step.y /= steps;
    }
    std::vector<POINT> path;
    path.reserve(static_cast<size_t>(steps));
    for (int i = 1; i <= steps; ++i)
        path.push_back(POINT{a.x + i * step.x, a.y + i * step.y});
    path.back() = b;
    return path;
}

AutoHideStep DecideAutoHide(const CHidePosition& record, const AutoHideView& view)
{
    const POINT corner{view.window.left, view.window.top};
    if (corner.x == record.m_ptHidden.x && corner.y == record.m_ptHidden.y) {
        // Unsigned: the tick count wraps every 49.7 days.
        const bool rested = view.lastMouseMove != 0 && view.tickNow - view.lastMouseMove > kRestBeforeSlideInMs;
        return Contains(record.m_rcBand, view.cursor) && rested ? AutoHideStep::SlideIn : AutoHideStep::None;
    }
    // m_rcRest excludes the band, so a cursor inside the band keeps a shown clock in place.
    if (!Contains(view.window, view.cursor) && !view.appActive && !view.forcedShown &&
        Contains(record.m_rcRest, view.cursor))
        return AutoHideStep::SlideOut;
    return AutoHideStep::None;
}

// topLeft is written only on a true result. Overlaps are summed over every monitor. For an area of
// 20000, an overlap of exactly 10000 keeps the window where it is.
bool PullOntoMonitor(const RECT& window, const std::vector<MonitorArea>& monitors, POINT& topLeft)
{
    const long long area = Area(window);
    if (monitors.empty() || area == 0)
        return false;
    long long onMonitors = 0;
    for (const MonitorArea& m : monitors)
        onMonitors += OverlapArea(window, m.monitor);
    if (onMonitors * 2 >= area)
        return false;
    // The monitor holding most of the window, else the closest one.
    const MonitorArea* nearest = nullptr;
    // Starting at -1 makes the first monitor win at once, so nearest is never null here. Ties in
    // overlap go to the smaller squared gap.
    long long bestOverlap = -1, bestGap = std::numeric_limits<long long>::max();
    for (const MonitorArea& m : monitors) {
        const long long overlap = OverlapArea(window, m.monitor);
        const long long gap = GapSquared(window, m.monitor);
        if (overlap > bestOverlap || (overlap == bestOverlap && gap < bestGap)) {
            nearest = &m;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    const RECT& work = nearest->work;
    const LONG width = window.right - window.left, height = window.bottom - window.top;
    // A window larger than the work area keeps its left or top edge on it.
    topLeft.x = Clamp(window.left, work.left, work.right - width);
    topLeft.y = Clamp(window.top, work.top, work.bottom - height);
    return true;
}

// The x of the hidden point stays at the table's edge, and only its height follows the window.
std::array<CHidePosition, kHideRecordCount> HidePositionsAt(const RECT& window, SIZE screen)
{
    auto records = MakeHidePositions(screen, window.right - window.left);
    const POINT corner{window.left, window.top};
    if (corner.x >= 0 && corner.x < screen.cx && corner.y >= 0 && corner.y < screen.cy) {
        CHidePosition& record = records[static_cast<size_t>(QuadrantOf(corner, screen))];
        record.m_ptShown = corner;
        record.m_ptHidden.y = corner.y;
    }
    return records;
}

ScreenChangePlace FollowScreenChange(const RECT& window, const CHidePosition* hiddenAt, SIZE screen,
                                     const std::vector<MonitorArea>& monitors)
{
    // A shown window keeps its corner unless PullOntoMonitor moves it.
    if (!hiddenAt) {
        POINT corner{window.left, window.top};
        PullOntoMonitor(window, monitors, corner);
        return ScreenChangePlace{corner, HidePositionsAt(MovedTo(window, corner), screen)};
    }
    // Where it hides at the new screen's edge: a pixel beyond the right one, or wholly left of the left one.
    const bool right = hiddenAt->m_ptHidden.x > 0;
    const LONG edgeX = right ? screen.cx + 1 : -(window.right - window.left) - 1;
    // The shown point moves with its edge. With an old cx of 1920 (hidden 1921, shown 1720) and a
    // new cx of 1280, the edge is 1281 and shown.x becomes 1720 + (1281 - 1921) = 1080.
    POINT shown{hiddenAt->m_ptShown.x + (edgeX - hiddenAt->m_ptHidden.x), hiddenAt->m_ptShown.y};
    PullOntoMonitor(MovedTo(window, shown), monitors, shown);
    // On the other half it would belong to the other edge (see QuadrantOf).
    const LONG half = screen.cx / 2;
    // half - 2 is the last x that QuadrantOf still counts as left, because half - 1 would fall to
    // top-right.
    shown.x = right ? std::max(shown.x, half) : std::min(shown.x, half - 2);
    ScreenChangePlace place{shown, HidePositionsAt(MovedTo(window, shown), screen)};
    // The clock ends up hidden at the record of the quadrant where its shown place lies.
    place.corner = place.records[static_cast<size_t>(QuadrantOf(shown, screen))].m_ptHidden;
    return place;
}

int CMouseSpeed::Add(POINT point, DWORD time) noexcept
{
    // A full ring drops its oldest sample by advancing m_nFirst.
    if (m_nCount >= kCapacity) {
        m_nFirst = (m_nFirst + 1) % kCapacity;
        --m_nCount;
    }
    if (m_nCount > 0) {
        const Sample& last = At(m_nCount - 1);
        // DWORD subtraction means an earlier time also gives a huge difference, which restarts the
        // run.
        if (time == last.time)
            --m_nCount; // the same moment: the new sample replaces it
        else if (time - last.time > kSampleRunGapMs)
            m_nCount = 0; // after a rest the samples start anew
    }
    if (m_nCount == 0)
        m_nFirst = 0;
    m_samples[(m_nFirst + m_nCount) % kCapacity] = Sample{point, time};
    ++m_nCount;
    // The velocity updates only once the run holds four samples. For 30 pixels in 10 ms, dt is
    // 0.01 and the velocity is 3000 pixels a second.
    if (m_nCount >= 4) {
        const Sample& newest = At(m_nCount - 1);
        const Sample& before = At(m_nCount - 2);
        const double dt = static_cast<DWORD>(newest.time - before.time) * 0.001;
        if (dt > 0) {
            m_nVx = RoundHalfAway((newest.point.x - before.point.x) / dt);
            m_nVy = RoundHalfAway((newest.point.y - before.point.y) / dt);
        }
    }
    // With vx = 120 and vy = 160 the speed is 200, which the hook does not treat as fast, since it
    // needs more than kFastMouseSpeed.
    return RoundHalfAway(std::sqrt(static_cast<double>(m_nVx) * m_nVx + static_cast<double>(m_nVy) * m_nVy));
}
