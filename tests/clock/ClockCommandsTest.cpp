/*
 * Tests how the clock window handles the commands it gets from its menu, its hot keys and
 * WM_COMMAND. Commands that belong to the application are passed on to the main frame and checked
 * through the recording frame. Face, topmost and autohide commands change the options and the
 * window directly. The Adjust Date/Time command runs through a fake shell launcher and a message
 * box recorder. Cancel Alarm works on a document over a scratch profile, and the tests check the
 * alarm, the stored copy and the hints broadcast to the views.
 */
#include "alarms/AlarmActions.h"
#include "core/Registry.h"
#include "framework/MessageBox.h"

#include "ClockMenuSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

using ClockCommands = ClockMenuTest;

// Sends rather than posts, so the clock has handled the command when this returns; notification
// code 0 and lParam 0 make it look like a menu choice.
void Command(HWND clock, UINT id) { SendMessageW(clock, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

TEST_F(ClockCommands, TheMainWindowsCommandsArePassedToTheMainFrame)
{
    MakeClock();
    const struct {
        UINT command;
        UINT passed;
    } cases[] = {
        {ID_NEW_ALARM, ID_NEW_ALARM},
        {ID_NEW_ALARM_5_MINUTES, ID_NEW_ALARM_5_MINUTES},
        {ID_NEW_ALARM_10_MINUTES, ID_NEW_ALARM_10_MINUTES},
        {ID_NEW_ALARM_15_MINUTES, ID_NEW_ALARM_15_MINUTES},
        {ID_NEW_ALARM_30_MINUTES, ID_NEW_ALARM_30_MINUTES},
        {ID_NEW_ALARM_1_HOUR, ID_NEW_ALARM_1_HOUR},
        {ID_NEW_ALARM_2_HOURS, ID_NEW_ALARM_2_HOURS},
        {ID_CLOCK_OPTIONS, ID_TOOLS_OPTIONS},
        {ID_SHOW_MAIN_WINDOW, ID_SHOW_MAIN_WINDOW},
        {ID_APP_ABOUT, ID_APP_ABOUT},
        {ID_APP_EXIT, ID_APP_EXIT},
    };
    std::vector<UINT> expected;
    // Order matters: the frame records commands in arrival order, and the comparison below is
    // order-sensitive.
    for (const auto& c : cases) {
        Command(Hwnd(), c.command);
        expected.push_back(c.passed);
    }
    // FrameCommands pumps for a while first, because the clock posts these commands instead of
    // sending them. ID_CLOCK_OPTIONS is the only command that reaches the frame under another ID,
    // ID_TOOLS_OPTIONS.
    EXPECT_EQ(FrameCommands(), expected);
}

TEST_F(ClockCommands, WithoutAMainFrameThePassedCommandsAreDropped)
{
    MakeClock();
    CWindow plain;
    // A plain STATIC popup is a main window that is not a frame, so a passed command has nowhere
    // to go.
    ASSERT_TRUE(plain.Create(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, 0));
    m_app.SetMainWnd(&plain);
    Command(Hwnd(), ID_APP_EXIT);
    m_app.SetMainWnd(nullptr);
    Command(Hwnd(), ID_NEW_ALARM);
    EXPECT_TRUE(FrameCommands().empty());
    // The clock must survive both cases, including ID_APP_EXIT being dropped.
    EXPECT_TRUE(IsWindow(Hwnd()));
}

TEST_F(ClockCommands, HotKeysPostTheirCommands)
{
    MakeClock();
    ShowWindow(Hwnd(), SW_SHOWNA);
    // Hot key IDs 1 to 7 map in order to the seven new-alarm commands.
    for (int id = 1; id <= 7; ++id)
        SendMessageW(Hwnd(), WM_HOTKEY, id, 0);
    SendMessageW(Hwnd(), WM_HOTKEY, 8, 0); // not one of ours
    EXPECT_EQ(FrameCommands(), (std::vector<UINT>{ID_NEW_ALARM, ID_NEW_ALARM_5_MINUTES, ID_NEW_ALARM_10_MINUTES,
                                                  ID_NEW_ALARM_15_MINUTES, ID_NEW_ALARM_30_MINUTES,
                                                  ID_NEW_ALARM_1_HOUR, ID_NEW_ALARM_2_HOURS}));

    // Show/Hide: out of sight, and back.
    SendMessageW(Hwnd(), WM_HOTKEY, 0, 0);
    // Hiding and showing only finish after messages are pumped, so the test waits with a timeout
    // of 2000 ms instead of checking at once.
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(Hwnd()); }, 2000));
    SendMessageW(Hwnd(), WM_HOTKEY, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Hwnd()) != FALSE; }, 2000));
}

TEST_F(ClockCommands, AlwaysOnTopTurnsTheTopmostBandOnAndOff)
{
    MakeClock();
    m_clock->ShowClock();
    ASSERT_TRUE(Options().AlwaysOnTop);
    Command(Hwnd(), ID_ALWAYS_ON_TOP);
    EXPECT_FALSE(Options().AlwaysOnTop);
    // The command flips the option and the WS_EX_TOPMOST extended style together.
    EXPECT_FALSE(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    Command(Hwnd(), ID_ALWAYS_ON_TOP);
    EXPECT_TRUE(Options().AlwaysOnTop);
    EXPECT_TRUE(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(ClockCommands, TheFacesSwitchStyleAndShape)
{
    MakeClock();
    m_clock->ShowClock();
    Command(Hwnd(), ID_DIGITAL_FACE);
    EXPECT_FALSE(Options().RoundFace);
    LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // The digital face is one line of text, so its window must be wider than it is tall.
    EXPECT_GT(WindowSize().cx, WindowSize().cy) << "one line of text";
    EXPECT_FALSE(m_clock->GetTimeText().empty());

    Command(Hwnd(), ID_ROUND_FACE);
    EXPECT_TRUE(Options().RoundFace);
    EXPECT_FALSE(GetWindowLongPtrW(Hwnd(), GWL_STYLE) & WS_BORDER);
    EXPECT_EQ(WindowSize().cx, 356);
    EXPECT_EQ(WindowSize().cy, 356);
}

TEST_F(ClockCommands, ZoomFitsTheWindowToThePicture)
{
    // Joining the empty wide literal with the macro makes the whole path a wide string.
    Options().ImagePathFileRound = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    Options().SizeRoundWndPixels = 200;
    MakeClock();
    ASSERT_TRUE(m_clock->HasFaceImage());
    ASSERT_EQ(WindowSize().cx, 200);
    Command(Hwnd(), ID_ZOOM_100);
    // Zoom to 100% sets the window size and also writes the new size back to the options.
    EXPECT_EQ(WindowSize().cx, 356);
    EXPECT_EQ(WindowSize().cy, 356);
    EXPECT_EQ(Options().SizeRoundWndPixels, 356);
}

TEST_F(ClockCommands, HideAutomaticallyOffBringsAHiddenClockBack)
{
    MakeClock();
    Command(Hwnd(), ID_HIDE_AUTOMATICALLY);
    EXPECT_TRUE(Options().Autohide);
    ASSERT_FALSE(IsWindowVisible(Hwnd()));
    Command(Hwnd(), ID_HIDE_AUTOMATICALLY);
    EXPECT_FALSE(Options().Autohide);
    MSG msg;
    // Turning autohide off brings the hidden clock back by posting WM_CLOCK_SLIDE_IN to itself;
    // PM_REMOVE takes it off the queue so its wParam can be checked.
    ASSERT_TRUE(PeekMessageW(&msg, Hwnd(), WM_CLOCK_SLIDE_IN, WM_CLOCK_SLIDE_IN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

// Adjust Date/Time

std::vector<SHELLEXECUTEINFOW> g_launches;
// Zero means the fake launch succeeds; any other value is reported through SetLastError so the
// caller can read it with GetLastError.
DWORD g_launchError = 0;
BOOL FakeLaunch(SHELLEXECUTEINFOW& info)
{
    g_launches.push_back(info);
    if (g_launchError == 0)
        return TRUE;
    SetLastError(g_launchError);
    return FALSE;
}
std::vector<std::wstring> g_boxes;
// Returning IDOK lets the code carry on as if the user had closed the box.
int RecordBox(HWND, const std::wstring& text, const std::wstring&, UINT)
{
    g_boxes.push_back(text);
    return IDOK;
}

class AdjustDateTime : public ClockMenuTest {
protected:
    // The fake launcher and box recorder share global state, so each test starts with no launches,
    // no boxes and no error.
    AdjustDateTime()
    {
        g_launches.clear();
        g_boxes.clear();
        g_launchError = 0;
        SetShellLauncher(FakeLaunch);
        SetMessageBoxHandler(RecordBox);
    }
    // The real launcher and message box come back so later tests are unaffected.
    ~AdjustDateTime() override
    {
        SetShellLauncher(nullptr);
        SetMessageBoxHandler(nullptr);
    }
};

TEST_F(AdjustDateTime, OpensTheSettingsWithoutABoxOfTheShell)
{
    MakeClock();
    Command(Hwnd(), ID_ADJUST_DATE_TIME);
    ASSERT_EQ(g_launches.size(), 1u);
    const SHELLEXECUTEINFOW& info = g_launches[0];
    EXPECT_STREQ(info.lpVerb, L"open");
    EXPECT_STREQ(info.lpFile, L"control.exe");
    EXPECT_STREQ(info.lpParameters, L"date/time");
    EXPECT_EQ(info.nShow, SW_SHOWNORMAL);
    // SEE_MASK_FLAG_NO_UI keeps the shell from showing its own error box; the clock reports
    // failures itself.
    EXPECT_TRUE(info.fMask & SEE_MASK_FLAG_NO_UI);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(AdjustDateTime, AFailureNamesTheProgramAndTheSystemsReason)
{
    MakeClock();
    // The old launcher's code for this failure (31) is a different system error.
    g_launchError = ERROR_NO_ASSOCIATION;
    Command(Hwnd(), ID_ADJUST_DATE_TIME);
    ASSERT_EQ(g_boxes.size(), 1u);
    const std::wstring reason = GetSystemErrorText(ERROR_NO_ASSOCIATION);
    ASSERT_FALSE(reason.empty());
    // The box shows the quoted program name, a blank line, and then the system's text for the
    // error code.
    EXPECT_EQ(g_boxes[0], L"Cannot run program: \"control.exe\"\r\n\r\n" + reason);
}

// Cancel Alarm

TEST_F(ClockCommands, CancelMovesTheNextAlarmOnAndGoesThroughTheChangeProtocol)
{
    CMoravantisDoc& document = UseDocument();
    const int single = AddDocumentAlarm(11, 0)->m_nId;
    const int daily = AddDocumentAlarm(12, 0, ALARM_DAILY, L"Daily")->m_nId;
    MakeClock();

    // The tracker returns this command as the user's choice, and the clock runs it after the menu
    // closes.
    g_menuChoice = ID_CANCEL_ALARM;
    m_clock->ShowContextMenu(300, 200);
    EXPECT_FALSE(document.m_alarms.FindById(single)->m_bActive);
    // The save to the scratch profile succeeded, so the document is no longer marked as modified.
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
    ASSERT_TRUE(StoredAlarm(L"Tea").has_value());
    EXPECT_FALSE(StoredAlarm(L"Tea")->m_bActive);

    // Now the daily one is next: it moves to the same time tomorrow.
    m_clock->ShowContextMenu(300, 200);
    const CAlarm* moved = document.m_alarms.FindById(daily);
    EXPECT_TRUE(moved->m_bActive);
    // The expected day 18 is one day after the current day the alarm was created on, and the hour
    // stays at 12.
    EXPECT_EQ(moved->m_stDateTime.wDay, 18);
    EXPECT_EQ(moved->m_stDateTime.wHour, 12);
    ASSERT_TRUE(StoredAlarm(L"Daily").has_value());
    EXPECT_EQ(StoredAlarm(L"Daily")->m_stDateTime.wDay, 18);
    // The second cancel adds one more HINT_ALARMS_CHANGED.
    EXPECT_EQ(m_host.m_hints.size(), 2u);
}

TEST_F(ClockCommands, CancelHitsOnlyTheAlarmTheMenuShowed)
{
    CMoravantisDoc& document = UseDocument();
    const int shown = AddDocumentAlarm(11, 0)->m_nId;
    MakeClock();

    // While the menu is open an earlier alarm is added: it is next now.
    int earlier = 0;
    // The clock's "now" is 10:00, so an alarm at 10:30 comes before the shown 11:00 one and
    // becomes the next alarm. The cancel must then touch neither alarm.
    g_whileMenuOpen = [&] { earlier = AddDocumentAlarm(10, 30, ALARM_SINGLE, L"Earlier")->m_nId; };
    g_menuChoice = ID_CANCEL_ALARM;
    m_clock->ShowContextMenu(300, 200);
    EXPECT_TRUE(document.m_alarms.FindById(shown)->m_bActive) << "no longer the next alarm";
    EXPECT_TRUE(document.m_alarms.FindById(earlier)->m_bActive) << "not the alarm the user saw";
    // No hint means nothing was changed or broadcast.
    EXPECT_TRUE(m_host.m_hints.empty());

    // Gone while the menu was open: nothing to cancel.
    g_whileMenuOpen = [&] {
        std::set<int> ids{earlier};
        // On this opening the menu showed the 10:30 alarm; deleting it leaves the cancel with no
        // target, even though 11:00 is next again.
        document.DeleteAlarms(ids);
    };
    m_clock->ShowContextMenu(300, 200);
    EXPECT_TRUE(document.m_alarms.FindById(shown)->m_bActive);
    EXPECT_TRUE(m_host.m_hints.empty());
}

TEST_F(ClockCommands, AFailedSaveLeavesTheDocumentModified)
{
    CMoravantisDoc& document = UseDocument();
    const int id = AddDocumentAlarm(11, 0)->m_nId;
    MakeClock();
    CFailingWrites failing;
    // The failing writes are only in place for the command; after that the registry is accessed
    // normally again.
    SetRegistryAccess(&failing);
    Command(Hwnd(), ID_CANCEL_ALARM);
    SetRegistryAccess(nullptr);
    EXPECT_FALSE(document.m_alarms.FindById(id)->m_bActive);
    // The alarm still changes in memory and the hint is still sent; only the modified flag records
    // that the save failed.
    EXPECT_TRUE(document.IsModified()) << "the registry still holds the old list";
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
}

TEST_F(ClockCommands, CancelWithoutANextAlarmDoesNothing)
{
    CMoravantisDoc& document = UseDocument();
    // With "now" at 10:00, 23:30 is 13.5 hours away, which is outside the 12-hour window the
    // cancel looks at.
    const int later = AddDocumentAlarm(23, 30)->m_nId; // beyond 12 hours
    MakeClock();
    Command(Hwnd(), ID_CANCEL_ALARM);
    EXPECT_TRUE(document.m_alarms.FindById(later)->m_bActive);
    EXPECT_TRUE(m_host.m_hints.empty());
    EXPECT_FALSE(document.IsModified());
}

} // namespace
