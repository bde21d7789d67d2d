#include "clock/WndClock.h"

#include "alarms/Alarm.h"
#include "clock/ClockAlarmWalk.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/LogFile.h"
#include "core/Strings.h"
#include "framework/FrameworkLog.h"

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
    // Alarms up to this moment belong to the catch-up; the tick takes the
    // seconds after it.
    m_stLastTick = TruncateToSecond(now);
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
    case TIMER_CLOCK_TICK: OnTick(); break;
    case TIMER_AUTOHIDE_START:
        KillTimer(TIMER_AUTOHIDE_START);
        if (m_nSlideState == 0) {
            m_nSlideState = 1;
            m_bAppActive = false;
            CheckAutoHide();
        }
        break;
    case TIMER_SLIDE_STEP: OnSlideStep(); break;
    case TIMER_AUTOHIDE_CHECK:
        KillTimer(TIMER_AUTOHIDE_CHECK);
        CheckAutoHide();
        break;
    case TIMER_TRAY_BLINK: m_trayIcon.Blink(); break;
    default: break;
    }
    Default();
}

void CWndClock::OnTick()
{
    // Ticks come at about .850, so this is normally the coming second.
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    now = RoundToSecond(now);

    // A face that fails to draw must not keep alarms from firing.
    CallGuarded(L"clock tick display", [&] { ShowTickTime(now); }, [] {});

    SYSTEMTIME first;
    if (GetFirstTickSecond(m_stLastTick, now, first)) {
        // Taken before firing: the ticks inside an alarm's message window go
        // on from here and leave these seconds alone.
        m_stLastTick = now;
        FireDueAlarms(first, now, [this](const CAlarm& alarm) {
            // The message window comes up in front only from the foreground.
            if (alarm.m_bMessageShow && m_hWnd)
                SetForegroundWindow(m_hWnd);
        });
    }

    if (m_hWnd && AppOptionsClock().Autohide)
        CheckAutoHide();
}

void CWndClock::ShowTickTime(const SYSTEMTIME& now)
{
    if (AppOptionsClock().RoundFace) {
        SetHandsTime(now, true);
        return;
    }
    // The digital face is drawn again only when one of its texts changed.
    bool changed = false;
    std::wstring time = FormatCurrentTime();
    if (time != m_strTimeText) {
        m_strTimeText = std::move(time);
        changed = true;
    }
    std::wstring alarm = FormatAlarmInfo();
    if (alarm != m_strAlarmText) {
        m_strAlarmText = std::move(alarm);
        FitDigitalWindow();
        changed = true;
    }
    if (changed)
        RenderLayered();
}

void CWndClock::OnSlideStep()
{
    if (m_nSlideState == 3 && m_nSlideIndex >= 0 && static_cast<size_t>(m_nSlideIndex) < m_slidePath.size()) {
        const POINT& point = m_slidePath[static_cast<size_t>(m_nSlideIndex)];
        SetWindowPos(m_hWnd, nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++m_nSlideIndex;
        return;
    }
    KillTimer(TIMER_SLIDE_STEP);
    if (m_nSlideState == 3) {
        m_nSlideState = 1;
        PostMessage(WM_CLOCK_SLIDE_DONE);
    }
}

std::wstring CWndClock::FormatCurrentTime()
{
    wchar_t text[128] = {};
    const DWORD flags = AppOptionsClock().ShowSeconds ? 0 : TIME_NOSECONDS;
    if (GetTimeFormatW(g_lcidUser, flags, nullptr, nullptr, text, 128) <= 0)
        return {};
    return text;
}
