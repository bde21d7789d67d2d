#include "clock/WndClock.h"

#include "alarms/Alarm.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/Language.h"
#include "core/Strings.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

const UINT g_wmIconNotification = RegisterWindowMessageW(kIconNotificationName);
const UINT g_wmTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

LRESULT CWndClock::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    // The shell waits for this answer; the menu, with its own message loop,
    // opens from the posted message.
    PostMessage(WM_CLOCK_TRAY_NOTIFY, wParam, lParam);
    return 0;
}

LRESULT CWndClock::OnTrayNotifyPosted(WPARAM, LPARAM lParam)
{
    const DWORD position = GetMessagePos();
    switch (static_cast<UINT>(lParam)) {
    case WM_CONTEXTMENU:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONUP:
    case NIN_SELECT:
    case NIN_KEYSELECT:
        // One click brings two of these (the button, then WM_CONTEXTMENU or
        // NIN_SELECT): those sent before the last menu closed belong to it.
        if (m_bMenuOpen || (m_dwMenuClosed != 0 && static_cast<LONG>(GetMessageTime() - m_dwMenuClosed) <= 0))
            break;
        SetForegroundWindow(m_hWnd);
        // Signed: the notification area may lie left of or above the primary screen.
        ShowContextMenu(GET_X_LPARAM(position), GET_Y_LPARAM(position));
        break;
    case WM_LBUTTONDBLCLK: OnShowMainWindow(); break;
    default: break;
    }
    return 0;
}

void CWndClock::OnTaskbarCreated()
{
    // A restarted shell shows none of the old icons: add ours again, unless
    // the clock has not put it up yet.
    if (!m_trayIcon.GetOwner())
        return;
    m_trayIcon.Remove();
    UpdateAlarmIndicators();
}

void CWndClock::OnAlarmsChanged()
{
    if (!m_hWnd)
        return;
    m_strTimeText = FormatCurrentTime();
    UpdateAlarmIndicators();
    if (!AppOptionsClock().RoundFace) {
        // The new alarm text itself comes with the next tick.
        FitDigitalWindow();
        RenderLayered();
        return;
    }
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    if (const CAlarm* next = FindNextAlarm(now))
        m_handAlarm.MoveTo(next->m_stDateTime);
    RenderLayered();
}

void CWndClock::UpdateAlarmIndicators()
{
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    const CAlarm* next = FindNextAlarm(now);
    UpdateTrayIcon(next);
    UpdateToolTip(next);
}

void CWndClock::UpdateTrayIcon(const CAlarm* alarm)
{
    std::wstring tip;
    if (alarm) {
        FormatString(tip, L"%s %s - %s",
                     FormatTimeText(alarm->m_stDateTime, AppOptionsClock().ShowSeconds).c_str(),
                     FormatDateText(alarm->m_stDateTime).c_str(), alarm->m_strAlarmName.c_str());
    } else {
        tip = L"No active alarms";
        AppLanguage().Translate(tip);
    }
    // First use, or the icon was taken out of the notification area.
    if (!m_trayIcon.GetOwner() || !m_trayIcon.GetRecord().hWnd)
        m_trayIcon.Create(m_hWnd, g_wmIconNotification);
    m_trayIcon.SetAlarmState(alarm != nullptr, tip);
}

void CWndClock::UpdateToolTip(const CAlarm* alarm)
{
    m_strToolTip.clear();
    const bool control = m_toolTip && IsWindow(m_toolTip);
    if (!alarm) {
        if (control)
            ::SendMessageW(m_toolTip, TTM_ACTIVATE, FALSE, 0);
        return;
    }
    m_strToolTip = FormatDateText(alarm->m_stDateTime) + L" - " + alarm->m_strAlarmName;
    if (!control)
        return;
    ::SendMessageW(m_toolTip, TTM_ACTIVATE, TRUE, 0);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    if (::SendMessageW(m_toolTip, TTM_GETTOOLCOUNT, 0, 0) != 0)
        ::SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = m_strToolTip.data();
    ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}
