// The clock's slides off a screen edge and back: by command, by the auto-hide
// check (with the pointer placed by xdotool and one SendInput move for the
// hook), and the stored place of a hidden clock.

#include "clock/AutoHideGeometry.h"

#include "ClockMenuSupport.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

std::string Show(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Counts mouse moves that reach a hook installed before the clock's own.
int g_nextHookCalls = 0;
LRESULT CALLBACK CountingHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only non-negative codes with WM_MOUSEMOVE are counted; every event is passed on unchanged.
    if (code >= 0 && wParam == WM_MOUSEMOVE)
        ++g_nextHookCalls;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Expected places such as 1564 and 1921 assume the 1920x1080 primary screen and the 356-pixel
// clock of the geometry tests.
class AutoHide : public ClockTest {
protected:
    ~AutoHide() override
    {
        // The clock is destroyed before the pointer is parked at 60,1000, so each test starts with
        // the pointer in the same place.
        m_clock.reset();
        PutCursor(POINT{60, 1000});
    }

    static void PutCursor(POINT at)
    {
        SetCursorPos(at.x, at.y);
        // The message pump runs for up to two seconds until GetCursorPos reports the new place;
        // the wait's result is ignored.
        PumpUntil([&] { return Cursor().x == at.x && Cursor().y == at.y; }, 2000);
    }
    static POINT Cursor()
    {
        POINT at{};
        GetCursorPos(&at);
        return at;
    }

    // Shown, then put at the place with its hide places settled there, as
    // after a user's move.
    CWndClock& ShowClockAt(POINT at)
    {
        MakeClock();
        m_clock->ShowClock();
        SetWindowPos(Hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // WM_EXITSIZEMOVE is what settles the hide records at the new place, as the end of a drag
        // would.
        SendMessageW(Hwnd(), WM_EXITSIZEMOVE, 0, 0);
        return *m_clock;
    }
    POINT Corner() const
    {
        RECT rc{};
        GetWindowRect(Hwnd(), &rc);
        return POINT{rc.left, rc.top};
    }
    bool RestsAt(POINT at, bool visible) const
    {
        // Slide state 1 is what these tests treat as resting; 3 appears while a path is walked,
        // and 0 before auto-hide starts. The corner and visibility must match as well.
        return m_clock->GetSlideState() == 1 && Show(Corner()) == Show(at) &&
               (IsWindowVisible(Hwnd()) != FALSE) == visible;
    }
    // The same command the Show/Hide menu item sends.
    void ShowHide() const { SendMessageW(Hwnd(), WM_COMMAND, ID_SHOW_HIDE_CLOCK, 0); }

    static RECT PrimaryWorkArea()
    {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        // The work area of the monitor holding 0,0, where the start-up pull places a clock that no
        // monitor shows.
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        return info.rcWork;
    }
};

TEST_F(AutoHide, TheRecordOfTheQuadrantShowsWhereTheClockStands)
{
    // At 1564,4 only the top-right record takes the clock's place; the other three keep the table
    // corners for 1920x1080.
    ShowClockAt(POINT{1564, 4});
    const struct {
        int k;
        POINT shown, hidden;
    } expected[] = {
        {0, {1564, 4}, {1921, 4}}, {1, {0, 0}, {-357, 0}}, {2, {0, 540}, {-357, 540}}, {3, {1564, 540}, {1921, 540}}};
    for (const auto& e : expected) {
        const CHidePosition* record = m_clock->GetHidePosition(e.k);
        ASSERT_NE(record, nullptr) << e.k;
        EXPECT_EQ(Show(record->m_ptShown), Show(e.shown)) << e.k;
        EXPECT_EQ(Show(record->m_ptHidden), Show(e.hidden)) << e.k;
    }
    // Indexes outside 0..3 give null rather than a record.
    EXPECT_EQ(m_clock->GetHidePosition(4), nullptr);
    EXPECT_EQ(m_clock->GetHidePosition(-1), nullptr);

    // Off the screen, the records keep the corners of the table.
    SetWindowPos(Hwnd(), nullptr, -357, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // At its hidden place the clock reads as bottom left. Even so, the end of this move leaves
    // every record at its table corner, so record 0 is back at 1564,0.
    SendMessageW(Hwnd(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(m_clock->GetScreenQuadrant(), QUADRANT_BOTTOM_LEFT);
    EXPECT_EQ(Show(m_clock->GetHidePosition(2)->m_ptShown), "0,540");
    EXPECT_EQ(Show(m_clock->GetHidePosition(0)->m_ptShown), "1564,0");
}

TEST_F(AutoHide, ShowHideSlidesOffTheEdgeStepByStepAndBack)
{
    ShowClockAt(POINT{1564, 4});
    // 357 pixels in three steps of 119 to 1921; slide state 3 while the path is walked.
    ShowHide();
    EXPECT_EQ(m_clock->GetSlideState(), 3);
    const std::vector<POINT>& path = m_clock->GetSlidePath();
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(Show(path[0]), "1683,4");
    EXPECT_EQ(Show(path[1]), "1802,4");
    EXPECT_EQ(Show(path[2]), "1921,4");
    EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1921, 4}, false); }, 3000)) << Show(Corner());

    ShowHide();
    EXPECT_TRUE(IsWindowVisible(Hwnd())) << "shown as the slide starts";
    EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1564, 4}, true); }, 3000)) << Show(Corner());
}

TEST_F(AutoHide, ACommandBringsAClockOutOfReachFullyOnScreen)
{
    // 120 of its 356 columns on the screen: Show/Hide slides it in, pulled
    // inside the screen rather than back to the same place.
    ShowClockAt(POINT{1800, 50});
    // 120 of 356 columns on screen.
    EXPECT_EQ(m_clock->GetVisiblePercent(), 34);
    ShowHide();
    EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1564, 50}, true); }, 3000)) << Show(Corner());
    EXPECT_EQ(m_clock->GetVisiblePercent(), 100);

    // The zoom to a picture larger than the window does the same.
    m_clock.reset();
    // TEST_DATA_DIR is a string literal, and the image path is relative to it.
    Options().ImagePathFileRound = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    Options().SizeRoundWndPixels = 200;
    ShowClockAt(POINT{1800, 50});
    // A 200-pixel round window at 1800 shows 120 of its 200 columns, which is 60%.
    ASSERT_EQ(m_clock->GetVisiblePercent(), 60);
    SendMessageW(Hwnd(), WM_COMMAND, ID_ZOOM_100, 0);
    EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1564, 50}, true); }, 3000)) << Show(Corner());
}

TEST_F(AutoHide, AtStartAClockOffEveryMonitorIsPulledOntoTheNearestOne)
{
    // Expected places come from the real primary work area, so a task bar of any height still
    // matches.
    const RECT work = PrimaryWorkArea();
    const struct {
        POINT stored, shown;
    } cases[] = {
        {{5000, 3000}, {work.right - 356, work.bottom - 356}}, // its monitor was removed
        {{-900, 200}, {work.left, 200}},
        {{100, 50}, {100, 50}},     // on the screen: its stored place
        {{1700, 50}, {1700, 50}},   // more than half on the screen
    };
    // Each case builds a fresh clock from the stored PosX and PosY and checks the corner straight
    // after ShowClock, with no pumping. At 1700, 220 of 356 columns are on screen, 62%.
    for (const auto& c : cases) {
        Options().PosX = c.stored.x;
        Options().PosY = c.stored.y;
        MakeClock();
        m_clock->ShowClock();
        EXPECT_EQ(Show(Corner()), Show(c.shown)) << Show(c.stored);
        m_clock.reset();
    }
}

TEST_F(AutoHide, UnusedItSlidesOutAndARestAtTheEdgeBringsItBack)
{
    // Auto-hide is switched on before the clock is built.
    Options().Autohide = true;
    ShowClockAt(POINT{1564, 4});
    EXPECT_EQ(m_clock->GetSlideState(), 0) << "auto-hide starts two seconds after the start";

    // The pointer away from the clock and the edge; auto-hide starts.
    ASSERT_TRUE(testutil::StartXdotool(testutil::XdoMoveTo(POINT{600, 600})));
    ASSERT_TRUE(PumpUntil([] { return Cursor().x == 600 && Cursor().y == 600; }, 3000));
    // Sending the start timer directly skips the two-second wait.
    SendMessageW(Hwnd(), WM_TIMER, TIMER_AUTOHIDE_START, 0);
    EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1921, 4}, false); }, 3000)) << Show(Corner());

    // The pointer comes to rest in the band at the right edge. xdotool moves
    // it there; the hook sees moves only from SendInput here.
    ASSERT_TRUE(testutil::StartXdotool(testutil::XdoMoveTo(POINT{1910, 300})));
    ASSERT_TRUE(PumpUntil([] { return Cursor().x == 1910; }, 3000));
    // Moves made by xdotool are not noted, so the last move is still 0 and the clock must stay
    // hidden.
    EXPECT_TRUE(RestsAt(POINT{1921, 4}, false)) << "no move seen yet: it stays hidden";
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = -1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    // A relative move of -1 leaves the pointer at 1909, still in the 1900..1940 band, and gives
    // the hook its first move to note.
    ASSERT_EQ(SendInput(1, &move, sizeof(move)), 1u);
    ASSERT_TRUE(PumpUntil([&] { return m_clock->GetLastMouseMove() != 0; }, 2000));
    // The tick checks every second; more than half a second of rest brings it back.
    EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1564, 4}, true); }, 5000)) << Show(Corner());
}

TEST_F(AutoHide, AScreenThatShrinksTakesAHiddenClockToItsNewEdge)
{
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"display change", WM_DISPLAYCHANGE, 24, MAKELPARAM(1280, 1024)},
        {"work area change", WM_SETTINGCHANGE, SPI_SETWORKAREA, 0},
    };
    for (const auto& c : cases) {
        SetScreenSizeOverride(1920, 1080);
        ShowClockAt(POINT{1564, 4});
        ShowHide();
        ASSERT_TRUE(PumpUntil([&] { return RestsAt(POINT{1921, 4}, false); }, 3000)) << c.what;

        // 640 pixels narrower: it hides at the new edge, as far from it as before.
        SetScreenSizeOverride(1280, 1024);
        SendMessageW(Hwnd(), c.message, c.wParam, c.lParam);
        // Straight after the message, with no pumping, it rests at 1281, one past the new edge.
        EXPECT_TRUE(RestsAt(POINT{1281, 4}, false)) << c.what << " " << Show(Corner());
        const CHidePosition* record = m_clock->GetHidePosition(QUADRANT_TOP_RIGHT);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Show(record->m_ptShown), "924,4") << c.what;
        EXPECT_EQ(Show(record->m_ptHidden), "1281,4") << c.what;
        // The band's left is 1280 - 20; its bottom is the new height.
        EXPECT_EQ(record->m_rcBand.left, 1260) << c.what;
        EXPECT_EQ(record->m_rcBand.bottom, 1024) << c.what;

        // The pointer resting at the new edge brings it back.
        Options().Autohide = true;
        // 1270 lies in the new band, 1260..1300.
        ASSERT_TRUE(testutil::StartXdotool(testutil::XdoMoveTo(POINT{1270, 300})));
        ASSERT_TRUE(PumpUntil([] { return Cursor().x == 1270; }, 3000));
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = -1;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        ASSERT_EQ(SendInput(1, &move, sizeof(move)), 1u);
        EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{924, 4}, true); }, 5000)) << c.what << " " << Show(Corner());
        EXPECT_EQ(m_clock->GetVisiblePercent(), 100) << c.what;
        m_clock.reset();
        // Auto-hide is reset so the next case starts as this one did.
        Options().Autohide = false;
    }
}

TEST_F(AutoHide, AScreenChangeDuringASlideDecidesFromWhereTheSlideWasGoing)
{
    // A slide between 1564,4 and 1921,4 is caught one step on its way; the
    // screen keeps its size (a docked bar changed the work area) or shrinks.
    const struct {
        const char* what;
        bool out;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        SIZE screen;
        POINT onTheWay, rests;
        bool visible;
        POINT stored;
    } cases[] = {
        {"out, work area change", true, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, {1920, 1080}, {1683, 4}, {1921, 4},
         false, {1564, 4}},
        {"out, display change", true, WM_DISPLAYCHANGE, 24, MAKELPARAM(1280, 1024), {1280, 1024}, {1683, 4},
         {1281, 4}, false, {924, 4}},
        {"in, work area change", false, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, {1920, 1080}, {1683, 4}, {1564, 4},
         true, {1564, 4}},
    };
    for (const auto& c : cases) {
        SetScreenSizeOverride(1920, 1080);
        ShowClockAt(POINT{1564, 4});
        // For a slide in, the clock first hides at 1921 through Show/Hide.
        if (!c.out) {
            ShowHide();
            ASSERT_TRUE(PumpUntil([&] { return RestsAt(POINT{1921, 4}, false); }, 3000)) << c.what;
        }
        // Slide messages with wParam 0 use record 0, the top-right one. The wait ends once one
        // 119-pixel step has reached 1683.
        SendMessageW(Hwnd(), c.out ? WM_CLOCK_SLIDE_OUT : WM_CLOCK_SLIDE_IN, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return Show(Corner()) == Show(c.onTheWay); }, 3000)) << c.what;
        ASSERT_EQ(m_clock->GetSlideState(), 3) << c.what;

        SetScreenSizeOverride(c.screen.cx, c.screen.cy);
        SendMessageW(Hwnd(), c.message, c.wParam, c.lParam);
        // An outward slide rests hidden at once, at 1921 if the size is kept or at 1281 on a 1280
        // screen, where 924 becomes its shown place. An inward one rests visible at 1564.
        EXPECT_TRUE(RestsAt(c.rests, c.visible)) << c.what << " " << Show(Corner());
        testutil::PumpFor(300); // the step timer ends without another step
        EXPECT_TRUE(RestsAt(c.rests, c.visible)) << c.what << " " << Show(Corner());
        const CHidePosition* record = m_clock->GetHidePosition(QUADRANT_TOP_RIGHT);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Show(record->m_ptShown), Show(c.stored)) << c.what;

        // Destroying the window stores the record's shown place in PosX and PosY, not the hidden
        // corner.
        m_clock->DestroyWindow();
        EXPECT_EQ(Show(POINT{Options().PosX, Options().PosY}), Show(c.stored)) << c.what;
        m_clock.reset();
    }
}

TEST_F(AutoHide, AHiddenClockIsStoredWhereItWasShown)
{
    ShowClockAt(POINT{100, 600});
    ShowHide();
    // 100,600 is bottom left, since 600 is at least 540 and 100 is under 959, so it hides past the
    // left edge.
    ASSERT_TRUE(PumpUntil([&] { return RestsAt(POINT{-357, 600}, false); }, 3000)) << Show(Corner());
    m_clock->DestroyWindow();
    EXPECT_EQ(Options().PosX, 100);
    EXPECT_EQ(Options().PosY, 600);
}

TEST_F(AutoHide, ARefreshOrHideAutomaticallyOffBringsAHiddenClockBackAtTheTopRight)
{
    const struct {
        const char* what;
        std::function<void(HWND)> bringBack;
    } cases[] = {
        {"refresh", [](HWND clock) { SendMessageW(clock, WM_CLOCK_REFRESH, 0, 0); }},
        {"Hide Automatically off",
         [this](HWND clock) {
             // Auto-hide is set first, so the command turns it off.
             Options().Autohide = true;
             SendMessageW(clock, WM_COMMAND, ID_HIDE_AUTOMATICALLY, 0);
         }},
    };
    for (const auto& c : cases) {
        ShowClockAt(POINT{100, 600});
        ShowHide();
        ASSERT_TRUE(PumpUntil([&] { return RestsAt(POINT{-357, 600}, false); }, 3000)) << c.what;
        c.bringBack(Hwnd());
        // Both ways bring it back to 1564,0, the top-right table corner, not to 100,600 where it
        // was shown.
        EXPECT_TRUE(PumpUntil([&] { return RestsAt(POINT{1564, 0}, true); }, 3000)) << c.what << " " << Show(Corner());
        m_clock.reset();
    }
}

TEST_F(AutoHide, SlideRequestsForRecordsThatDoNotExistDoNothing)
{
    ShowClockAt(POINT{700, 300});
    // 4 and 1000 are past the four records. 0x100000000 and 0x100000001 would become 0 and 1 if
    // cut to 32 bits, so they check that the whole WPARAM is compared.
    for (WPARAM index : {WPARAM{4}, WPARAM{1000}, static_cast<WPARAM>(0x100000000ULL), static_cast<WPARAM>(0x100000001ULL)}) {
        SendMessageW(Hwnd(), WM_CLOCK_SLIDE_OUT, index, 0);
        SendMessageW(Hwnd(), WM_CLOCK_SLIDE_IN, index, 0);
        EXPECT_EQ(m_clock->GetSlideState(), 1) << index;
        EXPECT_TRUE(m_clock->GetSlidePath().empty()) << index;
    }
    // Without records nothing slides, hides or is stored from them.
    m_clock->ClearHidePositions();
    // With no records the quadrant reads 0.
    EXPECT_EQ(m_clock->GetScreenQuadrant(), 0);
    // -1 as a WPARAM is the largest possible index.
    SendMessageW(Hwnd(), WM_CLOCK_SLIDE_OUT, static_cast<WPARAM>(-1), 0);
    ShowHide();
    SendMessageW(Hwnd(), WM_CLOCK_SLIDE_DONE, 0, 0);
    testutil::PumpFor(200);
    EXPECT_TRUE(RestsAt(POINT{700, 300}, true));
    m_clock->SavePosition();
    // Without records, the window's own corner is what gets stored.
    EXPECT_EQ(Options().PosX, 700);
}

TEST_F(AutoHide, TheSlideEndsHiddenOnlyAtTheHiddenPlace)
{
    ShowClockAt(POINT{700, 300});
    // At 700,300 the end of a slide keeps it visible; at -357,300, the top-left record's hidden
    // place, the end of a slide hides it.
    SendMessageW(Hwnd(), WM_CLOCK_SLIDE_DONE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    SetWindowPos(Hwnd(), nullptr, -357, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(Hwnd(), WM_CLOCK_SLIDE_DONE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
}

TEST_F(AutoHide, ActivationRechecksAndTheEndOfAMoveSettlesTheRecords)
{
    Options().Autohide = true;
    ShowClockAt(POINT{700, 300});
    SendMessageW(Hwnd(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(m_clock->IsAppActive());
    // KillTimer succeeds only if the timer exists, so this proves activation armed the check;
    // killing it also stops the check firing later.
    EXPECT_TRUE(KillTimer(Hwnd(), TIMER_AUTOHIDE_CHECK)) << "a check 250 ms later";
    SendMessageW(Hwnd(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(m_clock->IsAppActive());

    SetWindowPos(Hwnd(), nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(Hwnd(), WM_EXITSIZEMOVE, 0, 0);
    // The end of the move sets the top-left record to the new place, hidden one clock width past
    // the left edge at the same y.
    EXPECT_EQ(Show(m_clock->GetHidePosition(QUADRANT_TOP_LEFT)->m_ptShown), "200,100");
    EXPECT_EQ(Show(m_clock->GetHidePosition(QUADRANT_TOP_LEFT)->m_ptHidden), "-357,100");
}

TEST_F(AutoHide, TheHookOnlyTakesNoteAndPassesEveryMoveOn)
{
    // Installed first, so it comes after the clock's hook in the chain.
    g_nextHookCalls = 0;
    // Low-level hooks installed later run first, so a count above zero shows the clock's hook
    // passed the move on.
    HHOOK next = SetWindowsHookExW(WH_MOUSE_LL, CountingHook, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(next, nullptr);
    ShowClockAt(POINT{700, 300});
    ASSERT_NE(m_clock->GetMouseHook(), nullptr);
    const int renders = m_clock->GetRenderCount();
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(SendInput(1, &move, sizeof(move)), 1u);
    EXPECT_TRUE(PumpUntil([&] { return g_nextHookCalls > 0 && m_clock->GetLastMouseMove() != 0; }, 2000));
    UnhookWindowsHookEx(next);
    // The render count taken before the move must be unchanged after it.
    EXPECT_EQ(m_clock->GetRenderCount(), renders) << "the hook draws nothing";

    // A clock shown by command while auto-hide is on stays until a fast move.
    auto hook = [](int code, WPARAM message, POINT at, DWORD time) {
        MSLLHOOKSTRUCT event{};
        event.pt = at;
        event.time = time;
        // Calls the clock's hook procedure directly with a made-up event so the times and places
        // are exact; only pt and time are filled.
        ClockMouseHookProc(code, message, reinterpret_cast<LPARAM>(&event));
    };
    // 100000 ms ahead is more than a second past any earlier sample, so a new run begins. Four
    // samples one pixel and 10 ms apart give 100 pixels a second.
    DWORD t = GetTickCount() + 100000; // a new run of samples
    for (int i = 0; i < 4; ++i)
        hook(HC_ACTION, WM_MOUSEMOVE, POINT{100 + i, 100}, t += 10); // 100 pixels a second
    Options().Autohide = true;
    // The first Show/Hide hides it; the second shows it by command, setting the forced state.
    ShowHide();
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(Hwnd()) && m_clock->GetSlideState() == 1; }, 3000));
    ShowHide();
    ASSERT_TRUE(m_clock->IsForcedShown());
    // 105 against 103 in 10 ms is 200 pixels a second.
    hook(HC_ACTION, WM_MOUSEMOVE, POINT{105, 100}, t += 10);
    EXPECT_TRUE(m_clock->IsForcedShown()) << "a slow move";
    EXPECT_EQ(m_clock->GetLastMouseMove(), t);
    // Neither a negative code nor a button press may note the time or change the forced state.
    hook(-1, WM_MOUSEMOVE, POINT{300, 100}, t + 10);
    hook(HC_ACTION, WM_LBUTTONDOWN, POINT{300, 100}, t + 10);
    EXPECT_EQ(m_clock->GetLastMouseMove(), t) << "only mouse moves of the action code are noted";
    EXPECT_TRUE(m_clock->IsForcedShown());
    // 115 against 105 in 10 ms is 1000 pixels a second.
    hook(HC_ACTION, WM_MOUSEMOVE, POINT{115, 100}, t += 10); // 1000 pixels a second
    EXPECT_FALSE(m_clock->IsForcedShown()) << "a fast move";
}

} // namespace
