#include "clock/WndClock.h"

#include "clock/AutoHideGeometry.h"
#include "core/AppOptions.h"
#include "framework/Dpi.h"

#include <vector>

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<MonitorArea>*>(data)->push_back(MonitorArea{info.rcMonitor, info.rcWork});
    return TRUE;
}

std::vector<MonitorArea> CurrentMonitors()
{
    std::vector<MonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

void Keep(std::vector<std::unique_ptr<CHidePosition>>& kept, const std::array<CHidePosition, kHideRecordCount>& records)
{
    kept.clear();
    for (const CHidePosition& record : records)
        kept.push_back(std::make_unique<CHidePosition>(record));
}

// The hook's record of recent moves, for the whole process.
CMouseSpeed g_mouseSamples;

} // namespace

void CWndClock::CalcHidePositions()
{
    ClearHidePositions();
    RECT rc{};
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc))
        return;
    Keep(m_hidePositions, HidePositionsAt(rc, GetPrimaryScreenSize()));
}

void CWndClock::OnDisplayChange()
{
    RECT rc{};
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc))
        return;
    // A running slide heads for a place of the old screen, and a point on its
    // way is no place of the clock's: it ends here as if it had arrived, and
    // the new screen decides from where it was going.
    const bool sliding = m_nSlideState == 3;
    const bool hiding = sliding && m_bSlidingOut;
    StopSlide();
    const POINT corner{rc.left, rc.top};
    RECT standing = rc;
    const CHidePosition* hiddenAt = nullptr;
    if (sliding) {
        standing = MovedTo(rc, hiding ? m_slideRecord.m_ptHidden : m_slideRecord.m_ptShown);
        hiddenAt = hiding ? &m_slideRecord : nullptr;
    } else {
        for (const auto& record : m_hidePositions) {
            if (SamePoint(corner, record->m_ptHidden)) {
                hiddenAt = record.get();
                break;
            }
        }
    }
    const ScreenChangePlace place = FollowScreenChange(standing, hiddenAt, GetPrimaryScreenSize(), CurrentMonitors());
    if (!SamePoint(place.corner, corner))
        SetWindowPos(m_hWnd, nullptr, place.corner.x, place.corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Keep(m_hidePositions, place.records);
    if (hiding)
        OnSlideFinished();
}

void CWndClock::ClearHidePositions() { m_hidePositions.clear(); }

CHidePosition* CWndClock::HideRecord(int k)
{
    if (k < 0 || static_cast<size_t>(k) >= m_hidePositions.size())
        return nullptr;
    return m_hidePositions[static_cast<size_t>(k)].get();
}

const CHidePosition* CWndClock::GetHidePosition(int k) const
{
    return const_cast<CWndClock*>(this)->HideRecord(k);
}

int CWndClock::GetScreenQuadrant() const
{
    RECT rc{};
    if (m_hidePositions.size() != kHideRecordCount || !m_hWnd || !GetWindowRect(m_hWnd, &rc))
        return QUADRANT_TOP_RIGHT;
    return QuadrantOf(POINT{rc.left, rc.top}, GetPrimaryScreenSize());
}

int CWndClock::GetVisiblePercent() const
{
    RECT window{};
    if (!m_hWnd || !GetWindowRect(m_hWnd, &window))
        return 0;
    return VisiblePercent(window, GetPrimaryScreenSize());
}

POINT CWndClock::ReachablePoint(POINT topLeft) const
{
    RECT rc{};
    if (m_hWnd)
        GetWindowRect(m_hWnd, &rc);
    const RECT window{topLeft.x, topLeft.y, topLeft.x + (rc.right - rc.left), topLeft.y + (rc.bottom - rc.top)};
    POINT pulled{};
    return PullOntoMonitor(window, CurrentMonitors(), pulled) ? pulled : topLeft;
}

void CWndClock::BuildSlidePath(POINT from, POINT to)
{
    m_slidePath = MakeSlidePath(from, to);
    m_nSlideIndex = 0;
}

void CWndClock::SlideOut(int k)
{
    if (k < 0)
        k = GetScreenQuadrant();
    const CHidePosition* record = HideRecord(k);
    RECT rc{};
    if (!record || !GetWindowRect(m_hWnd, &rc))
        return;
    BuildSlidePath(POINT{rc.left, rc.top}, record->m_ptHidden);
    m_slideRecord = *record;
    m_bSlidingOut = true;
    // Before the start only the path is kept; a running slide follows the new one.
    if (m_nSlideState != 1)
        return;
    m_nSlideState = 3;
    SetTimer(TIMER_SLIDE_STEP, kSlideStepMs);
}

void CWndClock::SlideIn(int k)
{
    if (k < 0)
        k = GetScreenQuadrant();
    CHidePosition* record = HideRecord(k);
    RECT rc{};
    if (!record || !GetWindowRect(m_hWnd, &rc))
        return;
    // A shown place off every monitor (one was removed, the screen shrank)
    // would bring nothing into sight.
    record->m_ptShown = ReachablePoint(record->m_ptShown);
    BuildSlidePath(POINT{rc.left, rc.top}, record->m_ptShown);
    m_slideRecord = *record;
    m_bSlidingOut = false;
    if (m_nSlideState != 1)
        return;
    if (!IsWindowVisible())
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE);
    m_nSlideState = 3;
    SetTimer(TIMER_SLIDE_STEP, kSlideStepMs);
}

void CWndClock::StopSlide()
{
    // The step timer stops itself at its next tick; the window stays where it is.
    if (m_nSlideState == 3)
        m_nSlideState = 1;
}

namespace {

// The record index a slide message carries: negative for the current
// quadrant; one beyond the records stays beyond them (no narrowing to int).
int RecordIndexOf(WPARAM wParam)
{
    const auto index = static_cast<INT_PTR>(wParam);
    if (index < 0)
        return -1;
    return index < kHideRecordCount ? static_cast<int>(index) : kHideRecordCount;
}

} // namespace

LRESULT CWndClock::OnAutoHideOut(WPARAM wParam)
{
    if (m_nSlideState == 1)
        SlideOut(RecordIndexOf(wParam));
    return 0;
}

LRESULT CWndClock::OnAutoHideIn(WPARAM wParam)
{
    if (m_nSlideState == 1)
        SlideIn(RecordIndexOf(wParam));
    return 0;
}

LRESULT CWndClock::OnSlideFinished()
{
    const CHidePosition* record = HideRecord(GetScreenQuadrant());
    RECT rc{};
    if (record && GetWindowRect(m_hWnd, &rc) && SamePoint(POINT{rc.left, rc.top}, record->m_ptHidden))
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return 0;
}

void CWndClock::CheckAutoHide()
{
    if (!m_hWnd || !AppOptionsClock().Autohide || m_nSlideState != 1)
        return;
    AutoHideView view;
    if (!GetCursorPos(&view.cursor) || !GetWindowRect(m_hWnd, &view.window))
        return;
    const int quadrant = GetScreenQuadrant();
    const CHidePosition* record = HideRecord(quadrant);
    if (!record)
        return;
    view.lastMouseMove = m_dwLastMouseMove;
    view.tickNow = GetTickCount();
    view.appActive = m_bAppActive;
    view.forcedShown = m_bForcedShown;
    switch (DecideAutoHide(*record, view)) {
    case AutoHideStep::SlideIn: PostMessage(WM_CLOCK_SLIDE_IN, static_cast<WPARAM>(quadrant)); break;
    case AutoHideStep::SlideOut: PostMessage(WM_CLOCK_SLIDE_OUT, static_cast<WPARAM>(quadrant)); break;
    case AutoHideStep::None: break;
    }
}

void CWndClock::OnActivateApp(bool active)
{
    m_bAppActive = active;
    if (AppOptionsClock().Autohide)
        SetTimer(TIMER_AUTOHIDE_CHECK, kAutoHideCheckMs);
    Default();
}

void CWndClock::OnExitSizeMove()
{
    CalcHidePositions();
    Default();
}

void CWndClock::SavePosition()
{
    RECT rc{};
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc))
        return;
    COptionsClock& options = AppOptionsClock();
    options.PosX = rc.left;
    options.PosY = rc.top;
    // Hidden at an edge: the next start shows it where it was shown.
    if (GetVisiblePercent() == 0) {
        if (const CHidePosition* record = HideRecord(GetScreenQuadrant())) {
            options.PosX = record->m_ptShown.x;
            options.PosY = record->m_ptShown.y;
        }
    }
}

void CWndClock::NoteMouseMove(DWORD time, bool fast)
{
    m_dwLastMouseMove = time;
    if (fast)
        m_bForcedShown = false;
}

// Sees every mouse move of the desktop, so it only takes note: no drawing,
// logging or waiting, and every event goes on to the next hook.
LRESULT CALLBACK ClockMouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && wParam == WM_MOUSEMOVE && lParam) {
        const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        const int speed = g_mouseSamples.Add(event->pt, event->time);
        if (g_pClockWnd)
            g_pClockWnd->NoteMouseMove(event->time, speed > kFastMouseSpeed);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
