#include "clock/WndClock.h"

#include "alarms/Alarm.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/Language.h"
#include "core/Strings.h"

#include <commctrl.h>

const UINT g_wmIconNotification =
    RegisterWindowMessageW(L"MoravantisIconNotification{4C7E2B19-8D3A-4F6E-A51B-93D0C6E27F48}");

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
