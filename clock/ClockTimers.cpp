#include "clock/WndClock.h"

#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/LogFile.h"
#include "core/Strings.h"

bool CWndClock::StartTimer(bool start)
{
    if (!start) {
        WriteLog(L"Clock window - stop timer");
        StopTickTimers();
        m_strTimeText.clear();
        return true;
    }
    WriteLog(L"Clock window - start timer");
    StopTickTimers();
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    // The tick starts at 850 ms into a second. A one-shot timer waits for that
    // moment: sleeping here would stall the desktop's mouse behind our hook.
    if (now.wMilliseconds < kClockTickPhaseMs)
        m_bPhasePending = SetTimer(TIMER_CLOCK_PHASE, kClockTickPhaseMs - now.wMilliseconds) != 0;
    if (!m_bPhasePending)
        StartTick();
    m_strTimeText = FormatCurrentTime();
    UpdateAlarmIndicators();
    return true;
}

void CWndClock::StartTick()
{
    KillTimer(TIMER_CLOCK_PHASE);
    m_bPhasePending = false;
    m_bTickRunning = SetTimer(TIMER_CLOCK_TICK, kClockTickMs) != 0;
}

void CWndClock::StopTickTimers()
{
    if (m_hWnd) {
        KillTimer(TIMER_CLOCK_PHASE);
        KillTimer(TIMER_CLOCK_TICK);
    }
    m_bPhasePending = false;
    m_bTickRunning = false;
}

void CWndClock::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TIMER_CLOCK_PHASE: StartTick(); break;
    case TIMER_TRAY_BLINK: m_trayIcon.Blink(); break;
    default: break;
    }
    Default();
}

std::wstring CWndClock::FormatCurrentTime()
{
    wchar_t text[128] = {};
    const DWORD flags = AppOptionsClock().ShowSeconds ? 0 : TIME_NOSECONDS;
    if (GetTimeFormatW(g_lcidUser, flags, nullptr, nullptr, text, 128) <= 0)
        return {};
    return text;
}
