/*
 * Tests of the clock window's life: how it is created and styled, how its tick and auto-hide
 * timers start, what its tray icon, tooltip and mouse hook hold, how it answers refresh and
 * private messages, and what destroying it undoes. Each test builds a clock with the fixture's
 * MakeClock, drives it with Options() changes, SendMessageW or pumped timers, and checks it
 * through Win32 queries and the clock's own accessors. The tests share fixture state (g_now,
 * Options(), g_trayCalls, g_pClockWnd), so a test that sets a value before MakeClock gets a clock
 * created with it. KillTimer serves as a probe throughout: it returns FALSE when the window has no
 * timer of that id, and removes the timer when it returns TRUE.
 */
#include "clock/ClockMessages.h"
#include "core/LogFile.h"
#include "core/Paths.h"

#include "ClockTestSupport.h"
#include "TestPump.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

// Adds nothing to ClockTest; every test relies on its MakeClock, Hwnd, Options and m_clock.
class WndClockTest : public ClockTest {};

TEST_F(WndClockTest, IsALayeredToolWindowOfItsClass)
{
    MakeClock();
    ASSERT_NE(Hwnd(), nullptr);
    // A lookup by class finds this window; the destruction and logging tests rely on the same
    // lookup failing once it is gone.
    EXPECT_EQ(FindWindowW(L"MoravantisClass", nullptr), Hwnd());
    wchar_t title[64] = {};
    GetWindowTextW(Hwnd(), title, 64);
    EXPECT_STREQ(title, L"Moravantis");

    const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetParent(Hwnd()), nullptr);
    EXPECT_TRUE(GetClassLongPtrW(Hwnd(), GCL_STYLE) & CS_DBLCLKS);
    EXPECT_NE(GetClassLongPtrW(Hwnd(), GCLP_HICON), 0);
    EXPECT_EQ(g_pClockWnd, m_clock.get());

    EXPECT_TRUE(m_clock->RenderLayered());

    // Shaped to the stored side.
    EXPECT_EQ(WindowSize().cx, 356);
    EXPECT_EQ(WindowSize().cy, 356);
}

TEST_F(WndClockTest, ShowsTopmostOnlyWhenTheOptionSaysSo)
{
    // Each pass makes a fresh clock, and the reset at the end destroys it before the next pass, so
    // only one clock window exists at a time.
    for (bool onTop : {true, false}) {
        Options().AlwaysOnTop = onTop;
        MakeClock();
        m_clock->ShowClock();
        EXPECT_TRUE(IsWindowVisible(Hwnd()));
        EXPECT_EQ((GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, onTop) << onTop;
        RECT rc{};
        GetWindowRect(Hwnd(), &rc);
        EXPECT_EQ(rc.left, 100);
        EXPECT_EQ(rc.top, 50);
        // ShowClock must not take the foreground.
        EXPECT_EQ(GetForegroundWindow() == Hwnd(), false) << "shown without activation";
        m_clock.reset();
    }
}

TEST_F(WndClockTest, DigitalFaceHasABorderAndNoSizingFrame)
{
    MakeClock();
    Options().RoundFace = false;
    // The sizing frame is added by hand so that UpdateWindowStyle has to strip it for the digital
    // face.
    SetWindowLongPtrW(Hwnd(), GWL_STYLE, GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_THICKFRAME);
    m_clock->UpdateWindowStyle();
    LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_THICKFRAME);

    Options().RoundFace = true;
    m_clock->UpdateWindowStyle();
    style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    EXPECT_FALSE(style & WS_BORDER);
}

TEST_F(WndClockTest, TickStartsThroughAPhaseTimerWithoutSleeping)
{
    // 10:10:30.100: the tick waits 750 ms for 850 ms into the second.
    g_now.wMilliseconds = 100;
    MakeClock();
    // Back from Initialize at once: the phase timer waits, the tick does not run yet.
    EXPECT_TRUE(m_clock->IsTickPhasePending());
    EXPECT_FALSE(m_clock->IsTickRunning());
    // No tick timer yet: only the phase timer is set while it waits.
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_CLOCK_TICK));

    // Messages are pumped for up to 5 s so that the phase timer's WM_TIMER can arrive and start
    // the tick.
    ASSERT_TRUE(PumpUntil([&] { return m_clock->IsTickRunning(); }, 5000));
    EXPECT_FALSE(m_clock->IsTickPhasePending());
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_CLOCK_PHASE)) << "the phase timer is one shot";
    EXPECT_TRUE(KillTimer(Hwnd(), TIMER_CLOCK_TICK)) << "the tick timer runs";
}

TEST_F(WndClockTest, TickStartsAtOnceLateInTheSecond)
{
    // 900 ms is already past the 850 ms point, so no phase timer is needed and the tick starts
    // inside MakeClock.
    g_now.wMilliseconds = 900;
    MakeClock();
    EXPECT_TRUE(m_clock->IsTickRunning());
    EXPECT_FALSE(m_clock->IsTickPhasePending());
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_CLOCK_PHASE));
    EXPECT_TRUE(KillTimer(Hwnd(), TIMER_CLOCK_TICK));
}

TEST_F(WndClockTest, RestartingTheTickRealignsIt)
{
    g_now.wMilliseconds = 900;
    MakeClock();
    ASSERT_TRUE(m_clock->IsTickRunning());
    // At 0 ms the restart has 850 ms to wait, so it goes through the phase timer again even though
    // a tick was running.
    g_now.wMilliseconds = 0;
    m_clock->StartTimer(true);
    EXPECT_FALSE(m_clock->IsTickRunning());
    EXPECT_TRUE(m_clock->IsTickPhasePending());
    EXPECT_FALSE(m_clock->GetTimeText().empty());

    // Stopping clears both timers and the time text.
    m_clock->StartTimer(false);
    EXPECT_FALSE(m_clock->IsTickRunning());
    EXPECT_FALSE(m_clock->IsTickPhasePending());
    EXPECT_TRUE(m_clock->GetTimeText().empty());
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_CLOCK_PHASE));
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_CLOCK_TICK));
}

TEST_F(WndClockTest, AutoHideWaitsForItsStartTimer)
{
    Options().Autohide = true;
    MakeClock();
    // With auto-hide on, the slide state stays 0 while its start timer waits; without it the state
    // is 1 at once and no such timer is set.
    EXPECT_EQ(m_clock->GetSlideState(), 0);
    EXPECT_TRUE(KillTimer(Hwnd(), TIMER_AUTOHIDE_START));
    m_clock.reset();

    Options().Autohide = false;
    MakeClock();
    EXPECT_EQ(m_clock->GetSlideState(), 1);
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_AUTOHIDE_START));
}

TEST_F(WndClockTest, InitializeAddsTheIconTheHookAndTheTooltip)
{
    AddAlarm(16, 0, 0, true, 0, L"Tea");
    MakeClock();
    EXPECT_EQ(CountTrayCalls(NIM_ADD), 1);
    const CTrayIcon& icon = m_clock->GetTrayIcon();
    EXPECT_EQ(icon.GetOwner(), Hwnd());
    EXPECT_EQ(icon.GetRecord().uCallbackMessage, g_wmIconNotification);
    // A nonzero state means the icon blinks.
    EXPECT_NE(icon.GetState(), 0) << "an alarm lies ahead: the icon blinks";
    EXPECT_EQ(std::wstring(icon.GetRecord().szTip), L"4:00:00 PM 10/17/2001 - Tea");

    EXPECT_NE(m_clock->GetMouseHook(), nullptr);

    HWND tooltip = m_clock->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(m_clock->GetToolTipText(), L"10/17/2001 - Tea");
}

TEST_F(WndClockTest, TheBlinkTimerStepsTheIcon)
{
    AddAlarm(16, 0, 0);
    MakeClock();
    const int state = m_clock->GetTrayIcon().GetState();
    ASSERT_NE(state, 0);
    SendMessageW(Hwnd(), WM_TIMER, TIMER_TRAY_BLINK, 0);
    // Each blink moves the state on cyclically: 1 becomes 2, 2 becomes 3, and 3 wraps back to 1.
    EXPECT_EQ(m_clock->GetTrayIcon().GetState(), state % 3 + 1);
}

TEST_F(WndClockTest, WithoutAnAlarmTheIconStandsStill)
{
    MakeClock();
    EXPECT_EQ(m_clock->GetTrayIcon().GetState(), 0);
    EXPECT_STREQ(m_clock->GetTrayIcon().GetRecord().szTip, L"No active alarms");
    EXPECT_TRUE(m_clock->GetToolTipText().empty());
}

TEST_F(WndClockTest, RefreshRereadsTheOptions)
{
    MakeClock();
    ShowWindow(Hwnd(), SW_SHOWNA);
    EXPECT_FALSE(m_clock->HasFaceImage());

    const std::wstring picture = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    Options().ImagePathFileRound = picture;
    Options().SizeRoundWndPixels = 300;
    AddAlarm(12, 0, 0);
    // The render count and tray calls are taken now so that only what the refresh does is counted.
    const int renders = m_clock->GetRenderCount();
    g_trayCalls.clear();

    EXPECT_EQ(SendMessageW(Hwnd(), WM_CLOCK_REFRESH, 0, 0), 0);
    EXPECT_TRUE(m_clock->HasFaceImage());
    EXPECT_EQ(WindowSize().cx, 300);
    EXPECT_EQ(WindowSize().cy, 300);
    EXPECT_GT(m_clock->GetRenderCount(), renders);
    ASSERT_FALSE(g_trayCalls.empty());
    // The newest tray call carries the tip rebuilt with the alarm text.
    EXPECT_NE(std::wstring(g_trayCalls.back().data.szTip).find(L" - Tea"), std::wstring::npos);
    EXPECT_FALSE(m_clock->GetToolTipText().empty());

    MSG msg;
    // A visible clock is not asked to slide in.
    EXPECT_FALSE(PeekMessageW(&msg, Hwnd(), WM_CLOCK_SLIDE_IN, WM_CLOCK_SLIDE_IN, PM_REMOVE));
}

TEST_F(WndClockTest, RefreshOfAHiddenClockAsksItToSlideIn)
{
    MakeClock();
    ASSERT_FALSE(IsWindowVisible(Hwnd()));
    EXPECT_EQ(SendMessageW(Hwnd(), WM_CLOCK_REFRESH, 0, 0), 0);
    MSG msg;
    // PM_REMOVE takes the posted slide-in request off the queue; its wParam must be 0.
    ASSERT_TRUE(PeekMessageW(&msg, Hwnd(), WM_CLOCK_SLIDE_IN, WM_CLOCK_SLIDE_IN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(WndClockTest, PrivateMessagesWithoutHandlersAreAnswered)
{
    MakeClock();
    // Each of these is answered with 0, and the window must survive all of them.
    for (UINT msg : {WM_CLOCK_TRAY_NOTIFY, WM_CLOCK_SLIDE_OUT, WM_CLOCK_SLIDE_IN, WM_CLOCK_SLIDE_DONE,
                     g_wmIconNotification})
        EXPECT_EQ(SendMessageW(Hwnd(), msg, 0, 0), 0) << msg;
    EXPECT_TRUE(IsWindow(Hwnd()));
}

TEST_F(WndClockTest, DestructionRemovesTheIconAndSavesThePosition)
{
    Options().ShortCutShow = 0x00030051; // Ctrl+Alt+Q
    MakeClock();
    SetWindowPos(Hwnd(), nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(CountTrayCalls(NIM_DELETE), 0);

    HWND tooltip = m_clock->GetToolTip();
    // The window is destroyed directly while the object lives on, so its accessors can be checked
    // afterwards.
    ASSERT_TRUE(DestroyWindow(Hwnd()));
    EXPECT_EQ(CountTrayCalls(NIM_DELETE), 1);
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(m_clock->GetMouseHook(), nullptr);
    EXPECT_EQ(Options().PosX, 123);
    EXPECT_EQ(Options().PosY, 45);
    EXPECT_FALSE(m_clock->IsTickRunning());
    EXPECT_TRUE(m_clock->GetTimeText().empty());
    EXPECT_EQ(FindWindowW(L"MoravantisClass", nullptr), nullptr);

    // The hot key is free again.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Registration on another window succeeds only if the clock released the combination.
    EXPECT_TRUE(RegisterHotKey(other, 0, MOD_CONTROL | MOD_ALT, 'Q'));
    UnregisterHotKey(other, 0);
    DestroyWindow(other);

    // Only releasing the object clears the global clock pointer.
    m_clock.reset();
    EXPECT_EQ(g_pClockWnd, nullptr);
}

TEST_F(WndClockTest, DestroyingTheObjectTakesTheWindowDown)
{
    MakeClock();
    HWND hwnd = Hwnd();
    // Releasing the object alone must destroy the window and remove the icon.
    m_clock.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CountTrayCalls(NIM_DELETE), 1);
    EXPECT_EQ(g_pClockWnd, nullptr);
}

TEST_F(WndClockTest, HotKeysAreHeldWhileTheWindowLives)
{
    Options().ShortCutShow = 0x00030051;     // Ctrl+Alt+Q
    Options().ShortCutNewAlarm10 = 0x0006004B; // Ctrl+Shift+K
    MakeClock();
    // Registration succeeded, so the option values are kept as set.
    EXPECT_EQ(Options().ShortCutShow, 0x00030051u);
    EXPECT_EQ(Options().ShortCutNewAlarm10, 0x0006004Bu);
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(RegisterHotKey(other, 9, MOD_CONTROL | MOD_SHIFT, 'K')) << "the clock holds it";
    DestroyWindow(other);
}

TEST_F(WndClockTest, AHotKeyHeldElsewhereIsSwitchedOff)
{
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The other window takes the combination first, so the clock cannot get it.
    ASSERT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL | MOD_ALT, 'Q'));
    Options().ShortCutShow = 0x00030051;
    Options().ShortCutNewAlarm = 0x0006004B;
    MakeClock();
    // Only the shortcut that failed to register is zeroed; the one that registered is kept.
    EXPECT_EQ(Options().ShortCutShow, 0u);
    EXPECT_EQ(Options().ShortCutNewAlarm, 0x0006004Bu);
    UnregisterHotKey(other, 1);
    DestroyWindow(other);
}

TEST_F(WndClockTest, AnExceptionInAHandlerLeavesTheClockRunning)
{
    MakeClock();
    testutil::CLogCapture log;
    // Every lookup of the alarm list now throws; the refresh must still return 0, log the message
    // and leave the window alive.
    SetClockAlarmListSource([]() -> CAlarmList* { throw std::runtime_error("alarm list gone"); });
    EXPECT_EQ(SendMessageW(Hwnd(), WM_CLOCK_REFRESH, 0, 0), 0);
    EXPECT_TRUE(log.Contains(L"alarm list gone"));
    EXPECT_TRUE(IsWindow(Hwnd()));

    // Restoring the source shows that the clock still works after the exception.
    SetClockAlarmListSource(TestAlarmList);
    AddAlarm(12, 0, 0);
    EXPECT_EQ(SendMessageW(Hwnd(), WM_CLOCK_REFRESH, 0, 0), 0);
    EXPECT_FALSE(m_clock->GetToolTipText().empty());
}

std::string ReadFileBytes(const std::wstring& path)
{
    // Gives an empty string when the file cannot be opened.
    std::ifstream file(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(WndClockTest, TheClassIsRegisteredOnceAndTheLifeIsLogged)
{
    // No clock window may exist, and the class is unregistered so that the first MakeClock must
    // register it again; across two clocks the log must show that registration exactly once.
    ASSERT_EQ(FindWindowW(L"MoravantisClass", nullptr), nullptr);
    UnregisterClassW(L"MoravantisClass", GetModuleHandleW(nullptr));
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"clock-log-test\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    g_log.Start(folder);
    ASSERT_TRUE(g_log.IsEnabled());

    MakeClock();
    m_clock.reset();
    MakeClock();
    m_clock.reset();

    const std::string log = ReadFileBytes(g_log.GetPath());
    EXPECT_EQ(CountOf(log, "Registering clock window class"), 1u);
    // The line ending is part of the pattern because "Clock window - end..." also begins with
    // "Clock window - end."; without it both lines would be counted.
    EXPECT_EQ(CountOf(log, "Clock window - end.\r\n"), 2u);
    for (const char* line : {"Creating clock window...", "Creating clock window - finished.", "Initialize...",
                             "Initialize - finished.", "Clock window - start timer", "Clock window on destroy...",
                             "Clock window - stop timer", "Clock window - end...",
                             "Adjusting clock window style, always on top: 1"})
        EXPECT_EQ(CountOf(log, line), 2u) << line;
}

} // namespace
