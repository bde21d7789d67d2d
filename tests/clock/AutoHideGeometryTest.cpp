/*
 * Checks the geometry behind the clock's auto-hide against a 1920x1080 screen and a 356-pixel
 * clock. It covers the four hide records, which quadrant a corner falls in, the visible share and
 * the slide path. It also covers the slide-in or slide-out decision, pulling a window onto a
 * monitor, following a screen change, and the mouse speed. Each test feeds chosen inputs to one
 * free function or to CMouseSpeed and compares results as strings. The screen-change test builds
 * its starting window from HidePositionsAt and QuadrantOf, so it relies on both.
 */
#include "clock/AutoHideGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The screen every case uses unless it names another; its middle is 960,540.
constexpr SIZE kScreen{1920, 1080};

// Points and rectangles are compared through these strings, so a failing EXPECT_EQ prints every
// coordinate at once.
std::string Show(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
std::string Show(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// At the right, shown x is 1920 - 356 = 1564 and hidden x is 1921, one past the edge; at the left,
// hidden x is -357, one clock width past 0. The lower pair starts at y 540, half of 1080. Each
// band is 40 wide, 20 on each side of its edge and the full height. The rest rectangle is the
// screen beside that band.
TEST(AutoHideGeometry, TheFourRecordsHideBesideTheLeftAndRightEdges)
{
    const auto records = MakeHidePositions(kScreen, 356);
    const struct {
        POINT shown, hidden;
        RECT band, rest;
    } expected[] = {
        {{1564, 0}, {1921, 0}, {1900, 0, 1940, 1080}, {0, 0, 1900, 1080}},
        {{0, 0}, {-357, 0}, {-20, 0, 20, 1080}, {20, 0, 1920, 1080}},
        {{0, 540}, {-357, 540}, {-20, 0, 20, 1080}, {20, 0, 1920, 1080}},
        {{1564, 540}, {1921, 540}, {1900, 0, 1940, 1080}, {0, 0, 1900, 1080}},
    };
    // Row i is compared with the record at index i: the first and last hide past the right edge,
    // the middle two past the left.
    for (int i = 0; i < kHideRecordCount; ++i) {
        const CHidePosition& r = records[static_cast<size_t>(i)];
        EXPECT_EQ(Show(r.m_ptShown), Show(expected[i].shown)) << i;
        EXPECT_EQ(Show(r.m_ptHidden), Show(expected[i].hidden)) << i;
        EXPECT_EQ(Show(r.m_rcBand), Show(expected[i].band)) << i;
        EXPECT_EQ(Show(r.m_rcRest), Show(expected[i].rest)) << i;
    }
}

// With the middle at 960,540, x 958 is still left while 960 is right. The lines x = 959 and y =
// 539 count as top right whatever the other coordinate is, as do corners left of -31000. Hidden
// corners 1921 and -357 stay in the quadrant of the record they came from.
TEST(AutoHideGeometry, TheQuadrantFollowsTheCorner)
{
    const struct {
        POINT corner;
        int quadrant;
    } cases[] = {
        {{1564, 4}, QUADRANT_TOP_RIGHT},
        {{960, 0}, QUADRANT_TOP_RIGHT},
        {{958, 0}, QUADRANT_TOP_LEFT},
        {{959, 0}, QUADRANT_TOP_RIGHT}, // the line x = hx - 1
        {{959, 900}, QUADRANT_TOP_RIGHT},
        {{100, 539}, QUADRANT_TOP_RIGHT}, // the line y = hy - 1
        {{100, 538}, QUADRANT_TOP_LEFT},
        {{100, 540}, QUADRANT_BOTTOM_LEFT},
        {{1564, 540}, QUADRANT_BOTTOM_RIGHT},
        {{1921, 4}, QUADRANT_TOP_RIGHT}, // hidden at the right
        {{-357, 540}, QUADRANT_BOTTOM_LEFT}, // hidden at the left
        {{-31000, -31000}, QUADRANT_TOP_LEFT},
        {{-31001, 0}, QUADRANT_TOP_RIGHT}, // farther off than any screen
        {{31000, 600}, QUADRANT_TOP_RIGHT},
        {{30999, 30999}, QUADRANT_BOTTOM_RIGHT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuadrantOf(c.corner, kScreen), c.quadrant) << Show(c.corner);
}

// 120 of 356 columns with every row on screen is 33.7%, rounded to 34; a 2x2 window with one pixel
// on screen gives 25. The last three windows have areas of 2.5e9, beyond 32 bits. The 50000x50000
// one shows only 1920x1080 of it, 0.08%, which rounds to 0. The one straddling x = 0 shows
// 25000x30000 of 50000x50000, which is 30%.
TEST(AutoHideGeometry, TheVisibleShareIsComputedInSixtyFourBits)
{
    const struct {
        RECT window;
        SIZE screen;
        int percent;
    } cases[] = {
        {{1800, 50, 2156, 406}, kScreen, 34}, // 120 of 356 columns
        {{1500, 50, 1856, 406}, kScreen, 100},
        {{1921, 4, 2277, 360}, kScreen, 0},
        {{10, 10, 10, 50}, kScreen, 0}, // no area
        {{1919, 1079, 1921, 1081}, kScreen, 25},
        {{1918, 0, 1921, 1}, kScreen, 67}, // 2 of 3: halves up
        // Areas beyond 32 bits, and area x 100 beyond them.
        {{0, 0, 50000, 50000}, kScreen, 0},
        {{0, 0, 5000, 5000}, SIZE{10000, 10000}, 100},
        {{-25000, 0, 25000, 50000}, SIZE{30000, 30000}, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisiblePercent(c.window, c.screen), c.percent) << Show(c.window);
}

// The step count is the distance over 128, rounded to the nearest whole number; the points are the
// positions after each step, not the start.
TEST(AutoHideGeometry, ASlideTakesAStepPer128PixelsAndEndsOnItsTarget)
{
    // 357 pixels: round(2.79) = 3 steps of 119.
    auto path = MakeSlidePath(POINT{1564, 4}, POINT{1921, 4});
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(Show(path[0]), "1683,4");
    EXPECT_EQ(Show(path[1]), "1802,4");
    EXPECT_EQ(Show(path[2]), "1921,4");

    // Truncated steps; the last point is the target exactly.
    path = MakeSlidePath(POINT{700, 300}, POINT{-357, 300});
    ASSERT_EQ(path.size(), 8u); // 1057 / 128 = 8.26
    // 1057 over 8 steps is 132.125, truncated to 132, so the seventh point is 700 - 7 * 132 = -224
    // and the last step takes the remaining 133.
    EXPECT_EQ(Show(path[0]), "568,300");
    EXPECT_EQ(Show(path[6]), "-224,300");
    EXPECT_EQ(Show(path[7]), "-357,300");

    path = MakeSlidePath(POINT{0, 0}, POINT{300, 400}); // 500: 4 steps of (75, 100)
    ASSERT_EQ(path.size(), 4u);
    // The length of (300, 400), 500, sets the count: 500 / 128 = 3.9 rounds to 4, a quarter of
    // each axis per step.
    EXPECT_EQ(Show(path[0]), "75,100");

    // Nowhere to go, or less than half a step: one step to the target.
    for (POINT to : {POINT{5, 5}, POINT{60, 5}}) {
        // 55 pixels is under 64, half a step, so it rounds to no steps; that case and a zero
        // distance both still give a one-point path ending on the target.
        path = MakeSlidePath(POINT{5, 5}, to);
        ASSERT_EQ(path.size(), 1u);
        EXPECT_EQ(Show(path[0]), Show(to));
    }
}

// The top-right record's band spans x 1900..1940 over the whole height. A rest of more than 500 ms
// in the band brings the clock in, even while the application is active. Sliding out needs all of
// these: not active, not shown by command, and the cursor neither over the window nor in the band.
// A lastMove of 0 counts as no move seen. In the wrap case, 0x200 - 0xFFFFFF00 taken unsigned is
// 0x300, 768 ms.
TEST(AutoHideGeometry, TheCheckSlidesBackAfterARestInTheBandAndOutWhenTheClockIsNotUsed)
{
    const CHidePosition right = MakeHidePositions(kScreen, 356)[QUADRANT_TOP_RIGHT];
    const RECT hidden{1921, 0, 2277, 356};
    const RECT shown{1564, 0, 1920, 356};
    const struct {
        const char* what;
        RECT window;
        POINT cursor;
        DWORD lastMove, now;
        bool active, forced;
        AutoHideStep step;
    } cases[] = {
        {"rested 600 ms in the band", hidden, {1910, 500}, 10000, 10600, false, false, AutoHideStep::SlideIn},
        {"rested beyond the edge", hidden, {1935, 500}, 10000, 10600, false, false, AutoHideStep::SlideIn},
        {"rested only 500 ms", hidden, {1910, 500}, 10000, 10500, false, false, AutoHideStep::None},
        {"no move seen yet", hidden, {1910, 500}, 0, 10600, false, false, AutoHideStep::None},
        {"resting away from the band", hidden, {1800, 500}, 10000, 10600, false, false, AutoHideStep::None},
        {"across the wrap of the tick count", hidden, {1910, 500}, 0xFFFFFF00u, 0x200u, false, false,
         AutoHideStep::SlideIn},
        {"hidden and active still comes back", hidden, {1910, 500}, 10000, 10600, true, false,
         AutoHideStep::SlideIn},
        {"not used", shown, {600, 600}, 10000, 10600, false, false, AutoHideStep::SlideOut},
        {"the application is active", shown, {600, 600}, 10000, 10600, true, false, AutoHideStep::None},
        {"shown by command", shown, {600, 600}, 10000, 10600, false, true, AutoHideStep::None},
        {"the cursor is over it", shown, {1700, 100}, 10000, 10600, false, false, AutoHideStep::None},
        {"the cursor is in the band", shown, {1905, 700}, 10000, 10600, false, false, AutoHideStep::None},
    };
    for (const auto& c : cases) {
        // A fresh view per case, so no field carries over from the previous case.
        AutoHideView view;
        view.window = c.window;
        view.cursor = c.cursor;
        view.lastMouseMove = c.lastMove;
        view.tickNow = c.now;
        view.appActive = c.active;
        view.forcedShown = c.forced;
        EXPECT_EQ(DecideAutoHide(right, view), c.step) << c.what;
    }
}

// A window with at least half its columns on screen stays: 178 of 356 at 1742. One with a third
// comes in, clamped into the nearest monitor's work area. The task bar leaves the primary work
// area 1040 high, so the lowest top is 1040 - 356 = 684 and the rightmost left is 1564. A window
// larger than the work area goes to its top left. With no monitors the call reports false.
TEST(AutoHideGeometry, AWindowOutOfReachIsPulledOntoTheNearestMonitor)
{
    const MonitorArea primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}; // a task bar below
    const MonitorArea second{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}};
    const MonitorArea left{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}};
    const struct {
        const char* what;
        RECT window;
        std::vector<MonitorArea> monitors;
        bool pulled;
        POINT to;
    } cases[] = {
        {"inside keeps its place", {100, 50, 456, 406}, {primary}, false, {}},
        {"half on the screen keeps its place", {1742, 50, 2098, 406}, {primary}, false, {}},
        {"a third on the screen comes in", {1800, 50, 2156, 406}, {primary}, true, {1564, 50}},
        {"below the work area's end", {100, 1000, 456, 1356}, {primary}, true, {100, 684}},
        {"far off", {5000, 3000, 5356, 3356}, {primary}, true, {1564, 684}},
        {"above and left", {-900, -900, -544, -544}, {primary}, true, {0, 0}},
        {"on the second monitor", {2500, 100, 2856, 456}, {primary, second}, false, {}},
        {"the second monitor was removed", {2500, 100, 2856, 456}, {primary}, true, {1564, 100}},
        {"half on each of two monitors", {1742, 50, 2098, 406}, {primary, second}, false, {}},
        {"nearest of two", {-2000, 100, -1644, 456}, {primary, left}, true, {-1280, 100}},
        {"larger than the work area", {-50, -50, 2950, 2950}, {primary}, true, {0, 0}},
        {"no monitors known", {5000, 3000, 5356, 3356}, {}, false, {}},
    };
    for (const auto& c : cases) {
        // to is compared only when a pull is expected, so the preset value is never checked for
        // unpulled cases.
        POINT to{-1, -1};
        EXPECT_EQ(PullOntoMonitor(c.window, c.monitors, to), c.pulled) << c.what;
        if (c.pulled) {
            EXPECT_EQ(Show(to), Show(c.to)) << c.what;
        }
    }
}

// Shrinking from 1920 to 1280 wide puts shown x at 1280 - 356 = 924 and hidden x at 1281; a
// 720-high screen puts y at 720 - 356 = 364. A right-hidden clock is held no further left than
// 640, half of 1280. A left-hidden one is held no further right than 638, just as 958 is the
// largest left x on 1920. Shown windows stay if in reach or mostly on the new screen.
TEST(AutoHideGeometry, AfterTheScreenChangesTheClockComesWithinReachAndHidesAtTheNewEdge)
{
    const SIZE wide{1920, 1080}, narrow{1280, 1024}, low{1280, 720};
    auto whole = [](SIZE s) { return MonitorArea{{0, 0, s.cx, s.cy}, {0, 0, s.cx, s.cy}}; };
    const MonitorArea second{{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}};
    const struct {
        const char* what;
        POINT shownAt; // where it stands, or where it was shown before it hid
        bool hidden;
        SIZE before, after;
        std::vector<MonitorArea> monitors;
        POINT corner;
        int k; // the record of its quadrant now
        POINT shown, hiddenAt;
    } cases[] = {
        {"hidden at the right, the screen shrinks", {1564, 4}, true, wide, narrow, {whole(narrow)}, {1281, 4},
         QUADRANT_TOP_RIGHT, {924, 4}, {1281, 4}},
        {"hidden at the right, the screen grows", {924, 4}, true, narrow, wide, {whole(wide)}, {1921, 4},
         QUADRANT_TOP_RIGHT, {1564, 4}, {1921, 4}},
        {"hidden at the right, wholly off the new screen", {1564, 700}, true, wide, low, {whole(low)}, {1281, 364},
         QUADRANT_BOTTOM_RIGHT, {924, 364}, {1281, 364}},
        {"hidden at the right, farther from it than half the new screen", {1000, 4}, true, wide, narrow,
         {whole(narrow)}, {1281, 4}, QUADRANT_TOP_RIGHT, {640, 4}, {1281, 4}},
        {"hidden at the left, mostly below the new screen", {100, 600}, true, wide, low, {whole(low)}, {-357, 364},
         QUADRANT_BOTTOM_LEFT, {100, 364}, {-357, 364}},
        {"hidden at the left, the screen grows", {100, 300}, true, low, wide, {whole(wide)}, {-357, 300},
         QUADRANT_TOP_LEFT, {100, 300}, {-357, 300}},
        {"hidden at the left, right of the new middle", {900, 300}, true, wide, narrow, {whole(narrow)}, {-357, 300},
         QUADRANT_TOP_LEFT, {638, 300}, {-357, 300}},
        {"shown and in reach stays", {700, 300}, false, wide, narrow, {whole(narrow)}, {700, 300},
         QUADRANT_TOP_RIGHT, {700, 300}, {1281, 300}},
        {"shown and mostly on the new screen stays", {1000, 4}, false, wide, narrow, {whole(narrow)}, {1000, 4},
         QUADRANT_TOP_RIGHT, {1000, 4}, {1281, 4}},
        {"shown and the screen grows", {924, 4}, false, narrow, wide, {whole(wide)}, {924, 4}, QUADRANT_TOP_LEFT,
         {924, 4}, {-357, 4}},
        {"shown, wholly off the new screen", {1564, 4}, false, wide, narrow, {whole(narrow)}, {924, 4},
         QUADRANT_TOP_RIGHT, {924, 4}, {1281, 4}},
        {"shown, mostly below the new screen", {100, 600}, false, wide, low, {whole(low)}, {100, 364},
         QUADRANT_BOTTOM_LEFT, {100, 364}, {-357, 364}},
        {"shown on a second monitor stays", {1564, 4}, false, wide, narrow, {whole(narrow), second}, {1564, 4},
         QUADRANT_TOP_RIGHT, {924, 0}, {1281, 0}},
    };
    for (const auto& c : cases) {
        const RECT shownRect{c.shownAt.x, c.shownAt.y, c.shownAt.x + 356, c.shownAt.y + 356};
        const auto before = HidePositionsAt(shownRect, c.before);
        const CHidePosition* hiddenAt = nullptr;
        RECT window = shownRect;
        // A hidden case starts at the hidden place of the record its quadrant picks on the old
        // screen, and that record is passed along; shown cases pass null.
        if (c.hidden) {
            hiddenAt = &before[static_cast<size_t>(QuadrantOf(c.shownAt, c.before))];
            const POINT at = hiddenAt->m_ptHidden;
            window = RECT{at.x, at.y, at.x + 356, at.y + 356};
        }
        const ScreenChangePlace place = FollowScreenChange(window, hiddenAt, c.after, c.monitors);
        EXPECT_EQ(Show(place.corner), Show(c.corner)) << c.what;
        // The corner must land in quadrant k of the new screen, and the record checked is the one
        // from the new records.
        EXPECT_EQ(QuadrantOf(place.corner, c.after), c.k) << c.what;
        const CHidePosition& record = place.records[static_cast<size_t>(c.k)];
        EXPECT_EQ(Show(record.m_ptShown), Show(c.shown)) << c.what;
        EXPECT_EQ(Show(record.m_ptHidden), Show(c.hiddenAt)) << c.what;
        // Its band lies along the new edge.
        const LONG edge = c.hiddenAt.x < 0 ? 0 : c.after.cx;
        EXPECT_EQ(Show(record.m_rcBand), Show(RECT{edge - 20, 0, edge + 20, c.after.cy})) << c.what;
    }
}

// Speed is in pixels per second from the two newest samples. (30, 40) is 50 pixels in 10 ms, or
// 5000 a second. A sample at the newest time replaces that sample, so (23, 4) against (20, 0) is 5
// pixels in 10 ms, or 500.
TEST(AutoHideGeometry, TheMouseSpeedComesFromTheTwoNewestOfAtLeastFourSamples)
{
    CMouseSpeed speed;
    EXPECT_EQ(speed.Add(POINT{0, 0}, 1000), 0);
    EXPECT_EQ(speed.Add(POINT{10, 0}, 1010), 0);
    EXPECT_EQ(speed.Add(POINT{20, 0}, 1020), 0) << "three samples: no velocity yet";
    EXPECT_EQ(speed.Add(POINT{50, 40}, 1030), 5000) << "(30, 40) pixels in 10 ms";
    EXPECT_EQ(speed.Add(POINT{23, 4}, 1030), 500) << "the same moment replaces the newest sample";
    EXPECT_EQ(speed.Count(), 4u);
    EXPECT_EQ(speed.Add(POINT{24, 4}, 1130), 10) << "one pixel in 100 ms";

    // After more than a second of rest the samples start anew; the last
    // velocity stands until there are four again.
    EXPECT_EQ(speed.Add(POINT{900, 900}, 2131), 10);
    EXPECT_EQ(speed.Count(), 1u);
    // Thirty samples, 2 pixels and 10 ms apart; only the newest twenty are kept.
    for (int i = 1; i <= 30; ++i)
        speed.Add(POINT{900 + 2 * i, 900}, 2131 + 10 * static_cast<DWORD>(i));
    EXPECT_EQ(speed.Count(), 20u) << "at most twenty samples";
    // 962 against 960 at 2431 is 2 pixels in 10 ms, or 200 a second.
    EXPECT_EQ(speed.Add(POINT{962, 900}, 2441), 200);

    // The event times wrap around 2^32 within a run.
    CMouseSpeed wrapping;
    wrapping.Add(POINT{0, 0}, 0xFFFFFFF0u);
    wrapping.Add(POINT{1, 0}, 0xFFFFFFFAu);
    // From 0xFFFFFFFA to 4 is 10 ms taken unsigned, under a second, so the run goes on. The last
    // pair is 1 pixel in 10 ms, or 100.
    wrapping.Add(POINT{2, 0}, 4);
    EXPECT_EQ(wrapping.Add(POINT{3, 0}, 14), 100);
    EXPECT_EQ(wrapping.Count(), 4u);
}

} // namespace
