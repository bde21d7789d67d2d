/*
 * Tests the clock's context menu and its notification icon. The menu is never shown for real:
 * TrackForTest records the items, position, flags, owner and foreground window of each menu, then
 * returns g_menuChoice as the user's pick, and g_whileMenuOpen can act while the menu is "open".
 * Icon tests post the registered notification message and pump the queue. The tests then check how
 * the clock defers this message, removes duplicates, and decides where the menu opens. The shell
 * restart and version handshake are checked through the recorded tray calls, and the tooltip's
 * style and text are checked directly.
 */
#include "core/Language.h"

#include "ClockMenuSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

using ClockMenu = ClockMenuTest;

TEST_F(ClockMenu, HoldsEveryCommandInItsOrderWithItsText)
{
    MakeClock();
    // A direct call that goes through the tracker seam; the tracker records one opening.
    m_clock->ShowContextMenu(300, 200);
    ASSERT_EQ(g_tracked.count, 1);
    EXPECT_EQ(g_tracked.owner, Hwnd());
    // TPM_RIGHTBUTTON lets either mouse button choose an item.
    EXPECT_TRUE(g_tracked.flags & TPM_RIGHTBUTTON);

    const struct {
        UINT id; // 0: a rule
        const wchar_t* text;
    } expected[] = {
        {ID_NEW_ALARM, L"New Alarm"},
        {ID_CANCEL_ALARM, L"Cancel Alarm"},
        {0, nullptr},
        {ID_NEW_ALARM_5_MINUTES, L"New alarm in 5 minutes"},
        {ID_NEW_ALARM_10_MINUTES, L"New alarm in 10 minutes"},
        {ID_NEW_ALARM_15_MINUTES, L"New alarm in 15 minutes"},
        {ID_NEW_ALARM_30_MINUTES, L"New alarm in 30 minutes"},
        {ID_NEW_ALARM_1_HOUR, L"New alarm in 1 hour"},
        {ID_NEW_ALARM_2_HOURS, L"New alarm in 2 hours"},
        {0, nullptr},
        {ID_ROUND_FACE, L"Mora Vantis Face"},
        {ID_DIGITAL_FACE, L"Digital Clock Face"},
        {0, nullptr},
        {ID_ALWAYS_ON_TOP, L"Always On Top"},
        {ID_ZOOM_100, L"Zoom Clock Picture to 100%"},
        {0, nullptr},
        {ID_ADJUST_DATE_TIME, L"Adjust Date/Time"},
        {ID_CLOCK_OPTIONS, L"Options..."},
        {0, nullptr},
        {ID_APP_ABOUT, L"About..."},
        {0, nullptr},
        {ID_HIDE_AUTOMATICALLY, L"Hide Automatically"},
        {ID_SHOW_HIDE_CLOCK, L"Show/Hide Clock"},
        {0, nullptr},
        {ID_SHOW_MAIN_WINDOW, L"Show Main Window\tDouble Click"},
        {0, nullptr},
        {ID_APP_EXIT, L"Exit"},
    };
    // The size check comes first, so the indexed loop below stays in range.
    ASSERT_EQ(g_tracked.items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const MenuItemState& item = g_tracked.items[i];
        SCOPED_TRACE(i);
        // An expected ID of 0 marks a separator, and a real item must never be one.
        EXPECT_EQ(item.separator, expected[i].id == 0);
        if (expected[i].id) {
            EXPECT_EQ(item.id, expected[i].id);
            EXPECT_EQ(item.text, expected[i].text);
        }
    }
}

TEST_F(ClockMenu, TextsAreTranslated)
{
    CLanguage russian;
    russian.LoadDefault();
    // The defaults are loaded first, then the language index is changed; the menu texts are read
    // from this object.
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    MakeClock();
    m_clock->ShowContextMenu(300, 200);
    // The language is reset right after the menu, which is safe because g_tracked already holds
    // the texts.
    SetAppLanguage(nullptr);
    EXPECT_EQ(g_tracked.Text(ID_CANCEL_ALARM), L"Отменить будильник");
    EXPECT_EQ(g_tracked.Text(ID_CLOCK_OPTIONS), L"Настройки...");
    EXPECT_EQ(g_tracked.Text(ID_SHOW_MAIN_WINDOW), L"Показать Главное окно\tДвойной щелчок");
}

TEST_F(ClockMenu, HotKeysStandBesideTheirItems)
{
    MakeClock();
    // Set after creation: the labels follow the options, whoever holds the keys.
    Options().ShortCutShow = 0x00030051;       // Ctrl+Alt+Q
    Options().ShortCutNewAlarm10 = 0x00040070; // Shift+F1
    m_clock->ShowContextMenu(300, 200);
    EXPECT_EQ(g_tracked.Text(ID_SHOW_HIDE_CLOCK), L"Show/Hide Clock\tCtrl+Alt+Q");
    EXPECT_EQ(g_tracked.Text(ID_NEW_ALARM_10_MINUTES), L"New alarm in 10 minutes\tShift+F1");
    // An item with no configured key has no tab and no key name after its text.
    EXPECT_EQ(g_tracked.Text(ID_NEW_ALARM), L"New Alarm");
    EXPECT_EQ(g_tracked.Text(ID_NEW_ALARM_5_MINUTES), L"New alarm in 5 minutes");
}

TEST_F(ClockMenu, MarksAndGreyItemsFollowTheOptionsAndTheNextAlarm)
{
    const struct {
        bool round;
        bool onTop;
        bool autohide;
        int alarmHour; // -1: none
    } cases[] = {
        {true, true, false, 12},
        {false, false, true, 12},
        // The next alarm is 13 hours ahead: beyond the round face's 12 hours.
        {true, false, false, 23},
        {true, true, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << " on top " << c.onTop << " autohide "
                                        << c.autohide << " alarm " << c.alarmHour);
        // Each case starts with a fresh alarm list and a newly created clock, because options are
        // read when the clock is made.
        m_alarms.Clear();
        if (c.alarmHour >= 0)
            AddAlarm(c.alarmHour, 0, 0);
        Options().RoundFace = c.round;
        Options().AlwaysOnTop = c.onTop;
        Options().Autohide = c.autohide;
        MakeClock();
        m_clock->ShowContextMenu(300, 200);

        // "Now" is 10:00, so an alarm at 12 is 2 hours ahead and counts, while one at 23 is 13
        // hours ahead and does not. Cancel is grey when no alarm counts.
        const bool alarmAhead = c.alarmHour >= 0 && c.alarmHour - g_now.wHour <= 12;
        EXPECT_EQ(g_tracked.Find(ID_CANCEL_ALARM)->grey, !alarmAhead);
        // Zoom only applies to the round face's picture, so it is grey on the digital face.
        EXPECT_EQ(g_tracked.Find(ID_ZOOM_100)->grey, !c.round);
        for (UINT id : {ID_NEW_ALARM, ID_ROUND_FACE, ID_DIGITAL_FACE, ID_ALWAYS_ON_TOP, ID_APP_EXIT})
            EXPECT_FALSE(g_tracked.Find(id)->grey) << id;

        // The mark is the same bitmap checked or not, so it shows either way.
        const auto marked = [](UINT id) {
            const MenuItemState* item = g_tracked.Find(id);
            // A null bitmap would mean no mark; a shared non-null bitmap means the mark shows.
            return item->checked != nullptr && item->checked == item->unchecked;
        };
        EXPECT_EQ(marked(ID_ROUND_FACE), c.round);
        EXPECT_EQ(marked(ID_DIGITAL_FACE), !c.round);
        EXPECT_EQ(marked(ID_ALWAYS_ON_TOP), c.onTop);
        EXPECT_EQ(marked(ID_HIDE_AUTOMATICALLY), c.autohide);
        // The clock is destroyed so that the next case's MakeClock builds a new one.
        m_clock.reset();
    }
}

TEST_F(ClockMenu, FourItemsShowPictures)
{
    MakeClock();
    const UINT ids[] = {ID_APP_ABOUT, ID_NEW_ALARM, ID_CLOCK_OPTIONS, ID_SHOW_MAIN_WINDOW};
    std::vector<LONG> widths;
    // The widths are read while the menu is open, because the bitmaps are deleted when it closes.
    g_whileMenuOpen = [&] {
        for (UINT id : ids) {
            BITMAP bitmap{};
            const MenuItemState* item = g_tracked.Find(id);
            widths.push_back(item && GetObjectW(item->unchecked, sizeof(bitmap), &bitmap) ? bitmap.bmWidth : 0);
        }
    };
    m_clock->ShowContextMenu(300, 200);
    EXPECT_EQ(widths, (std::vector<LONG>{14, 14, 14, 14}));
    // They go with the menu.
    BITMAP gone{};
    // GetObjectW returns 0 for a deleted bitmap handle, which shows that the pictures were freed
    // with the menu.
    EXPECT_EQ(GetObjectW(g_tracked.Find(ID_APP_ABOUT)->unchecked, sizeof(gone), &gone), 0);
}

TEST_F(ClockMenu, OpensInTheForegroundAndWakesTheQueueAfterwards)
{
    MakeClock();
    ShowWindow(Hwnd(), SW_SHOWNA);
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    // Another window takes the foreground, so the test can see whether the clock takes it back
    // before tracking.
    SetForegroundWindow(other);
    ASSERT_NE(GetForegroundWindow(), Hwnd());
    m_clock->ShowContextMenu(300, 200);
    EXPECT_EQ(g_tracked.foreground, Hwnd()) << "a menu outside the foreground does not close on a click elsewhere";
    MSG msg;
    // After the menu, the clock posts WM_NULL to itself, and PM_REMOVE finds it there.
    EXPECT_TRUE(PeekMessageW(&msg, Hwnd(), WM_NULL, WM_NULL, PM_REMOVE)) << "WM_NULL after the menu";
    DestroyWindow(other);
}

TEST_F(ClockMenu, OpensWhereTheMessageSaysOrFromTheKeyboardAtTheClock)
{
    MakeClock();
    // lParam carries screen coordinates, which are used exactly as given.
    SendMessageW(Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(300, 200));
    EXPECT_EQ(g_tracked.at.x, 300);
    EXPECT_EQ(g_tracked.at.y, 200);

    // Shift+F10 and the menu key send (-1, -1).
    SendMessageW(Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(-1, -1));
    RECT rc{};
    GetWindowRect(Hwnd(), &rc);
    // The keyboard opening gets a point computed inside the clock window instead of (-1, -1).
    EXPECT_EQ(g_tracked.count, 2);
    EXPECT_TRUE(PtInRect(&rc, g_tracked.at)) << g_tracked.at.x << "," << g_tracked.at.y;
}

TEST_F(ClockMenu, ARightClickAndShiftF10OpenIt)
{
    MakeClock();
    RECT rc{};
    GetWindowRect(Hwnd(), &rc);
    // The default handling turns the release into WM_CONTEXTMENU.
    SendMessageW(Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(40, 30));
    ASSERT_EQ(g_tracked.count, 1);
    EXPECT_EQ(g_tracked.at.x, rc.left + 40);
    EXPECT_EQ(g_tracked.at.y, rc.top + 30);

    // Shift+F10.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Shift has to be down in the thread's key state when WM_SYSKEYDOWN for F10 arrives, and it is
    // released before the key goes up.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(Hwnd(), WM_SYSKEYDOWN, VK_F10, 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    SendMessageW(Hwnd(), WM_SYSKEYUP, VK_F10, 0);
    ASSERT_EQ(g_tracked.count, 2);
    EXPECT_TRUE(PtInRect(&rc, g_tracked.at));
}

TEST_F(ClockMenu, TheChosenCommandRunsAfterTheMenuClosed)
{
    MakeClock();
    g_menuChoice = ID_DIGITAL_FACE;
    m_clock->ShowContextMenu(300, 200);
    // The face command from the menu is applied by the time ShowContextMenu returns.
    EXPECT_FALSE(Options().RoundFace);
    EXPECT_TRUE(GetWindowLongPtrW(Hwnd(), GWL_STYLE) & WS_BORDER);

    g_menuChoice = ID_APP_EXIT;
    m_clock->ShowContextMenu(300, 200);
    // Exit is passed to the frame like the other application commands.
    EXPECT_EQ(FrameCommands(), std::vector<UINT>{ID_APP_EXIT});
}

// The notification icon

TEST_F(ClockMenu, IconNotificationsAreAnsweredAtOnceAndHandledWhenPosted)
{
    MakeClock();
    // The notification is answered with 0 at once, and the clock reposts it as
    // WM_CLOCK_TRAY_NOTIFY with the same lParam.
    EXPECT_EQ(SendMessageW(Hwnd(), g_wmIconNotification, 0, WM_RBUTTONUP), 0);
    EXPECT_EQ(g_tracked.count, 0) << "the shell waits for the answer: no menu inside it";
    MSG msg;
    // PM_NOREMOVE leaves the reposted message in the queue for PumpUntil to dispatch, which then
    // opens the menu.
    ASSERT_TRUE(PeekMessageW(&msg, Hwnd(), WM_CLOCK_TRAY_NOTIFY, WM_CLOCK_TRAY_NOTIFY, PM_NOREMOVE));
    EXPECT_EQ(msg.lParam, WM_RBUTTONUP);
    ASSERT_TRUE(PumpUntil([] { return g_tracked.count == 1; }, 2000));
}

TEST_F(ClockMenu, IconClicksOpenTheMenuAndADoubleClickTheMainWindow)
{
    MakeClock();
    ShowWindow(Hwnd(), SW_SHOWNA);
    const struct {
        UINT notification;
        bool menu;
    } cases[] = {
        {WM_CONTEXTMENU, true},   {WM_LBUTTONDOWN, true}, {WM_RBUTTONUP, true},   {NIN_SELECT, true},
        {NIN_KEYSELECT, true},    {WM_LBUTTONUP, false},  {WM_RBUTTONDOWN, false}, {WM_MOUSEMOVE, false},
        {WM_LBUTTONDBLCLK, false},
    };
    for (const auto& c : cases) {
        // The tracker is reset for each case, so every count covers one notification.
        g_tracked = TrackedMenu{};
        PostMessageW(Hwnd(), g_wmIconNotification, 0, c.notification);
        testutil::PumpFor(30);
        EXPECT_EQ(g_tracked.count, c.menu ? 1 : 0) << std::hex << c.notification;
        if (c.menu) {
            EXPECT_EQ(g_tracked.foreground, Hwnd()) << std::hex << c.notification;
        }
    }
    // Only the double click reached the frame, as ID_SHOW_MAIN_WINDOW, and it left the clock in
    // the foreground.
    EXPECT_EQ(FrameCommands(), std::vector<UINT>{ID_SHOW_MAIN_WINDOW});
    EXPECT_EQ(GetForegroundWindow(), Hwnd());
}

TEST_F(ClockMenu, OneClickOnTheIconOpensOneMenu)
{
    MakeClock();
    // A right click sends the button's release and then WM_CONTEXTMENU.
    PostMessageW(Hwnd(), g_wmIconNotification, 0, WM_RBUTTONUP);
    PostMessageW(Hwnd(), g_wmIconNotification, 0, WM_CONTEXTMENU);
    // And one sent while the menu is open belongs to the menu too.
    g_whileMenuOpen = [&] {
        SendMessageW(Hwnd(), g_wmIconNotification, 0, NIN_SELECT);
        testutil::PumpFor(20);
    };
    testutil::PumpFor(50);
    // The release, the WM_CONTEXTMENU and the NIN_SELECT sent while the menu is open all count as
    // one click: one menu.
    EXPECT_EQ(g_tracked.count, 1);

    g_whileMenuOpen = nullptr;
    PostMessageW(Hwnd(), g_wmIconNotification, 0, WM_LBUTTONDOWN);
    testutil::PumpFor(50);
    EXPECT_EQ(g_tracked.count, 2) << "a later click opens it again";
}

TEST_F(ClockMenu, TheMenuOfTheIconOpensAtTheCursor)
{
    MakeClock();
    ASSERT_TRUE(SetCursorPos(640, 480));
    POINT cursor{};
    // Moving the cursor may not take effect at once, so the test waits until GetCursorPos reports
    // the new spot.
    ASSERT_TRUE(PumpUntil([&] { return GetCursorPos(&cursor) && cursor.x == 640 && cursor.y == 480; }, 2000));
    PostMessageW(Hwnd(), g_wmIconNotification, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(PumpUntil([] { return g_tracked.count == 1; }, 2000));
    // Icon menus open at the cursor and ignore the notification's own data.
    EXPECT_EQ(g_tracked.at.x, cursor.x);
    EXPECT_EQ(g_tracked.at.y, cursor.y);
}

TEST_F(ClockMenu, TheIconComesBackWhenTheShellRestarts)
{
    AddAlarm(12, 0, 0);
    MakeClock();
    ASSERT_EQ(CountTrayCalls(NIM_ADD), 1);
    const std::wstring tip = m_clock->GetTrayIcon().GetRecord().szTip;
    g_trayCalls.clear();

    // After the taskbar restarts, the icon is added again and its version is set again, with the
    // same tip and a non-null icon.
    SendMessageW(Hwnd(), g_wmTaskbarCreated, 0, 0);
    EXPECT_EQ(CountTrayCalls(NIM_ADD), 1);
    EXPECT_EQ(CountTrayCalls(NIM_SETVERSION), 1);
    ASSERT_FALSE(g_trayCalls.empty());
    EXPECT_EQ(std::wstring(g_trayCalls.back().data.szTip), tip);
    EXPECT_NE(g_trayCalls.back().data.hIcon, nullptr);
}

TEST_F(ClockMenu, TheIconAsksForTheNotificationsOfVersionThree)
{
    MakeClock();
    ASSERT_GE(g_trayCalls.size(), 2u);
    EXPECT_EQ(g_trayCalls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(g_trayCalls[1].message, static_cast<DWORD>(NIM_SETVERSION));
    // NIM_SETVERSION follows NIM_ADD directly and asks for NOTIFYICON_VERSION.
    EXPECT_EQ(g_trayCalls[1].data.uVersion, static_cast<UINT>(NOTIFYICON_VERSION));
}

TEST_F(ClockMenu, TheTooltipShowsAnAmpersandAsTyped)
{
    AddAlarm(12, 0, 0, true, 0, L"R&D");
    MakeClock();
    HWND tooltip = m_clock->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    // TTS_NOPREFIX stops the tooltip from treating & as a mnemonic marker, so "R&D" shows as
    // typed.
    EXPECT_TRUE(GetWindowLongPtrW(tooltip, GWL_STYLE) & TTS_NOPREFIX);
    EXPECT_EQ(m_clock->GetToolTipText(), L"10/17/2001 - R&D");
}

} // namespace
