/*
 * Tests CTrayIcon with SetTrayNotifyFunction pointed at RecordShellCall, which copies every
 * notification-area call into g_calls and never reaches the real shell. The fixture creates a
 * hidden owner window for the icon and its blink timer. Before removing the recorder, it destroys
 * the icon and resets the language. The tests follow what the icon sends: an add followed by
 * version 3 on Create, changes of picture and tip on SetAlarmState, a three-frame cycle on Blink,
 * a fresh add when a change fails, and a delete on Remove and Destroy. GetState reports the next
 * frame of the cycle, or 0 when the icon is still.
 */
#include "core/TrayIcon.h"

#include "core/Language.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// One shell call as the notification area would have seen it.
struct ShellCall {
    // The message sent to the shell, such as NIM_ADD, NIM_MODIFY, NIM_SETVERSION or NIM_DELETE.
    DWORD message;
    // Held by value, so a call keeps what was sent even after the icon changes its own record.
    NOTIFYICONDATAW data;
    std::wstring Tip() const { return data.szTip; }
};

// Shared by all tests. The fixture clears it, and CreateIcon clears it again, so each test sees
// only its own calls.
std::vector<ShellCall> g_calls;
bool g_failModify = false;

// Returns FALSE only for NIM_MODIFY while g_failModify is set; every other call succeeds.
BOOL WINAPI RecordShellCall(DWORD message, PNOTIFYICONDATAW data)
{
    g_calls.push_back(ShellCall{message, *data});
    return !(g_failModify && message == NIM_MODIFY);
}

constexpr UINT kCallbackMessage = WM_APP + 17;

class TrayIconTest : public testing::Test {
protected:
    // The recorder is installed before anything else, so no shell call can be missed.
    TrayIconTest()
    {
        g_calls.clear();
        g_failModify = false;
        SetTrayNotifyFunction(RecordShellCall);
        // A STATIC popup is enough as an owner: it only needs to receive the callback and the
        // timer messages.
        m_owner = CreateWindowExW(0, L"STATIC", L"tray owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~TrayIconTest() override
    {
        // Before the seam goes: the real shell must never be called.
        m_icon.Destroy();
        if (m_owner)
            DestroyWindow(m_owner);
        SetTrayNotifyFunction(nullptr);
        // A test may set a language that lives on its own stack, so the pointer must not outlive
        // the test.
        SetAppLanguage(nullptr);
    }

    void CreateIcon()
    {
        ASSERT_NE(m_owner, nullptr);
        m_icon.Create(m_owner, kCallbackMessage);
        // The add and version calls of Create are dropped here, so a test sees only the calls that
        // follow.
        g_calls.clear();
    }

    // Kills the blink timer to find out whether it ran.
    bool TakeBlinkTimer() { return KillTimer(m_owner, TIMER_TRAY_BLINK) != 0; }

    // Valid only while g_calls is non-empty.
    const ShellCall& LastCall() const { return g_calls.back(); }

    HWND m_owner = nullptr;
    CTrayIcon m_icon;
};

TEST_F(TrayIconTest, CreateLoadsFourPicturesAndAddsTheIconWithoutPictureOrTip)
{
    ASSERT_NE(m_owner, nullptr);
    m_icon.Create(m_owner, kCallbackMessage);

    // All four pictures must exist and differ from one another, with picture 0 the still one and
    // pictures 1 to 3 the blink frames.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(m_icon.GetIcon(i), nullptr) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(m_icon.GetIcon(i), m_icon.GetIcon(j));
    }
    // GetIconInfo creates copies of the bitmaps that the caller owns, hence the two DeleteObject
    // calls.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(m_icon.GetIcon(1), &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // Create makes exactly two calls: an add that carries only NIF_MESSAGE, with no picture and an
    // empty tip, and then the version call.
    ASSERT_EQ(g_calls.size(), 2u);
    const ShellCall& add = g_calls[0];
    EXPECT_EQ(add.message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(add.data.cbSize, 976u);
    EXPECT_EQ(add.data.hWnd, m_owner);
    EXPECT_EQ(add.data.uID, 0u);
    EXPECT_EQ(add.data.uCallbackMessage, kCallbackMessage);
    EXPECT_EQ(add.data.uFlags, static_cast<UINT>(NIF_MESSAGE));
    EXPECT_EQ(add.data.hIcon, nullptr);
    EXPECT_EQ(add.Tip(), L"");
    EXPECT_EQ(m_icon.GetOwner(), m_owner);
    EXPECT_EQ(m_icon.GetState(), 0);

    // Version 3: the shell sends the keyboard and balloon notifications, and
    // lParam stays the notification itself (version 4 would change that).
    EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_SETVERSION));
    EXPECT_EQ(g_calls[1].data.hWnd, m_owner);
    EXPECT_EQ(g_calls[1].data.uVersion, 3u);
}

TEST_F(TrayIconTest, AlarmStateChoosesPictureTipAndCycle)
{
    CreateIcon();
    // Finding out whether the timer runs stops it, so only the last step of a
    // run of steps is probed.
    const struct {
        bool alarm;
        int picture;
        const wchar_t* tip;
        int state;
        bool probeTimer;
    } steps[] = {
        {true, 1, L"Alarm", 2, false},
        {false, 0, L"No active alarms", 0, true}, // the cycle stops
        {true, 1, L"Alarm", 2, true},
    };
    for (const auto& step : steps) {
        // An empty tip selects the default text for the alarm state.
        m_icon.SetAlarmState(step.alarm, L"");
        const ShellCall& call = LastCall();
        SCOPED_TRACE(step.alarm ? "alarm" : "no alarm");
        EXPECT_EQ(call.message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(call.data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
        EXPECT_EQ(call.data.hIcon, m_icon.GetIcon(step.picture));
        EXPECT_EQ(call.Tip(), step.tip);
        EXPECT_EQ(m_icon.GetState(), step.state);
        if (step.probeTimer) {
            // The timer must run exactly while an alarm is on.
            EXPECT_EQ(TakeBlinkTimer(), step.alarm);
        }
    }
}

TEST_F(TrayIconTest, EmptyTipsFollowTheLanguageInForce)
{
    CLanguage russian;
    russian.LoadDefault();
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    CreateIcon();

    // The default tips come from the language set with SetAppLanguage, here the Russian built-in
    // one.
    m_icon.SetAlarmState(true, L"");
    EXPECT_EQ(LastCall().Tip(), L"Будильник");
    m_icon.SetAlarmState(false, L"");
    EXPECT_EQ(LastCall().Tip(), L"Нет активных будильников");
    // A given tip is shown as it is.
    m_icon.SetAlarmState(true, L"Wake up 07:00");
    EXPECT_EQ(LastCall().Tip(), L"Wake up 07:00");
}

TEST_F(TrayIconTest, BlinkCyclesThroughTheThreeFramesOncePerStep)
{
    CreateIcon();
    m_icon.SetAlarmState(true, L"Next alarm");
    g_calls.clear();

    const struct {
        int picture;
        int stateAfter;
    } steps[] = {{2, 3}, {3, 1}, {1, 2}, {2, 3}, {3, 1}};
    for (const auto& step : steps) {
        // Each Blink shows the frame held in the state and moves the state on, going 1, 2, 3, 1.
        // It sends only NIF_MESSAGE and NIF_ICON, so the tip set before stays.
        m_icon.Blink();
        const ShellCall& call = LastCall();
        EXPECT_EQ(call.message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(call.data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON));
        EXPECT_EQ(call.data.hIcon, m_icon.GetIcon(step.picture)) << step.picture;
        EXPECT_EQ(call.Tip(), L"Next alarm");
        EXPECT_EQ(m_icon.GetState(), step.stateAfter);
    }
    // One shell call per Blink and no other calls.
    EXPECT_EQ(g_calls.size(), std::size(steps));
}

TEST_F(TrayIconTest, RepeatedAlarmStateShowsTheFirstFrameButKeepsTheCyclePosition)
{
    CreateIcon();
    m_icon.SetAlarmState(true, L"");
    m_icon.Blink(); // frame 2, next 3
    // A repeated alarm shows frame 1 again but keeps the state at 3, so the next Blink shows 3.
    // The timer keeps running.
    m_icon.SetAlarmState(true, L"");
    EXPECT_EQ(LastCall().data.hIcon, m_icon.GetIcon(1));
    EXPECT_EQ(m_icon.GetState(), 3);
    m_icon.Blink();
    EXPECT_EQ(LastCall().data.hIcon, m_icon.GetIcon(3));
    EXPECT_TRUE(TakeBlinkTimer());
}

TEST_F(TrayIconTest, BlinkWithoutAlarmShowsTheStillPicture)
{
    CreateIcon();
    m_icon.SetAlarmState(false, L"");
    // Without an alarm, Blink shows picture 0 and the state stays 0.
    m_icon.Blink();
    EXPECT_EQ(LastCall().data.hIcon, m_icon.GetIcon(0));
    EXPECT_EQ(m_icon.GetState(), 0);
}

TEST_F(TrayIconTest, TipsAreCutTo127CharactersAndLeaveNothingOfAnEarlierTip)
{
    CreateIcon();
    // szTip holds 128 characters including the terminator, so 127 is the longest tip that can be
    // shown.
    const std::wstring tip127(127, L'x');
    const std::wstring tip128 = std::wstring(127, L'y') + L'z';
    const struct {
        std::wstring tip;
        std::wstring shown;
    } cases[] = {
        {tip127, tip127},
        {tip128, std::wstring(127, L'y')},
        {std::wstring(500, L'w'), std::wstring(127, L'w')},
        {L"short", L"short"},
    };
    for (const auto& c : cases) {
        m_icon.SetAlarmState(true, c.tip);
        const NOTIFYICONDATAW& data = LastCall().data;
        EXPECT_EQ(LastCall().Tip(), c.shown) << c.tip.size();
        // Every character after the shown tip must be zero, so a short tip after a long one leaves
        // no trace of the long one.
        for (size_t k = c.shown.size(); k < std::size(data.szTip); ++k)
            ASSERT_EQ(data.szTip[k], L'\0') << "leftover at " << k << " after a tip of " << c.tip.size();
    }
}

TEST_F(TrayIconTest, AFailedModificationAddsTheIconAgain)
{
    CreateIcon();
    g_failModify = true;

    // The failed modify is followed by an add that carries the picture and the tip, and then by
    // the version call.
    m_icon.SetAlarmState(true, L"Alarm ahead");
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(g_calls[2].message, static_cast<DWORD>(NIM_SETVERSION));
    EXPECT_EQ(g_calls[2].data.uVersion, 3u);
    EXPECT_EQ(g_calls[1].data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(g_calls[1].data.hIcon, m_icon.GetIcon(1));
    EXPECT_EQ(g_calls[1].Tip(), L"Alarm ahead");

    g_calls.clear();
    // A Blink whose modify fails also adds the icon again, and that add sends the tip even though
    // a normal Blink does not.
    m_icon.Blink();
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_ADD));
    // The add restores the tip as well as the picture.
    EXPECT_EQ(g_calls[1].data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(g_calls[1].data.hIcon, m_icon.GetIcon(2));
    EXPECT_EQ(g_calls[1].Tip(), L"Alarm ahead");
}

TEST_F(TrayIconTest, RemoveDeletesAnIconAddedWithoutAPicture)
{
    CreateIcon();
    // Remove deletes the icon even when it was added without a picture, using the same owner
    // window and uID 0.
    m_icon.Remove();

    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(g_calls[0].data.hWnd, m_owner);
    EXPECT_EQ(g_calls[0].data.uID, 0u);
}

TEST_F(TrayIconTest, RemoveDeletesTheShownIconAndResetsRecordAndCycle)
{
    CreateIcon();
    m_icon.SetAlarmState(true, L"Alarm");
    g_calls.clear();
    m_icon.Remove();

    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(g_calls[0].data.hWnd, m_owner);
    // The record is reset, and its cbSize of 0 marks that there is nothing left to delete.
    EXPECT_EQ(m_icon.GetRecord().hWnd, nullptr);
    EXPECT_EQ(m_icon.GetRecord().hIcon, nullptr);
    EXPECT_EQ(m_icon.GetRecord().cbSize, 0u);
    EXPECT_EQ(m_icon.GetState(), 0);
    EXPECT_FALSE(TakeBlinkTimer());
    // Owner and pictures stay for the next Create.
    EXPECT_EQ(m_icon.GetOwner(), m_owner);
    EXPECT_NE(m_icon.GetIcon(0), nullptr);

    // Once removed, a second Remove has nothing to delete.
    m_icon.Remove();
    // The second Remove makes no call.
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(TrayIconTest, RemoveOfAnEmptyIconCallsNoShell)
{
    CTrayIcon icon;
    // An icon that was never created makes no shell call on Remove.
    icon.Remove();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(icon.GetState(), 0);
    EXPECT_EQ(icon.GetRecord().cbSize, 0u);
}

TEST_F(TrayIconTest, DestroyAndTheDestructorRemoveTheIconAndFreeThePictures)
{
    CreateIcon();
    m_icon.SetAlarmState(false, L"");
    HICON still = m_icon.GetIcon(0);
    // Destroy removes the icon and frees all four pictures.
    m_icon.Destroy();
    EXPECT_EQ(LastCall().message, static_cast<DWORD>(NIM_DELETE));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_icon.GetIcon(i), nullptr);
    ICONINFO info{};
    // The freed handle no longer gives icon info.
    EXPECT_FALSE(GetIconInfo(still, &info));

    g_calls.clear();
    {
        CTrayIcon scoped;
        scoped.Create(m_owner, kCallbackMessage);
    }
    // Create makes two calls, the add and the version, and the destructor makes the third, the
    // delete.
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[2].message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayIconTest, TheBlinkTimerTicksOnTheOwner)
{
    CreateIcon();
    m_icon.SetAlarmState(true, L"");
    bool ticked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Pumps messages for at most 5 seconds until the blink timer fires on the owner window.
    while (!ticked && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER && msg.hwnd == m_owner && msg.wParam == TIMER_TRAY_BLINK)
                ticked = true;
            DispatchMessageW(&msg);
        }
        // Sleeps for up to 50 ms, or until input arrives, before checking the queue again.
        if (!ticked)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    EXPECT_TRUE(ticked);
}

} // namespace
