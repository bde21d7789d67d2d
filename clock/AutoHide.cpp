#include "clock/WndClock.h"

#include "clock/FaceGeometry.h"
#include "core/AppOptions.h"
#include "framework/Dpi.h"
#include "framework/FrameworkLog.h"

void CWndClock::CalcHidePositions()
{
    // The edge records come with sliding; until then there are none.
}

void CWndClock::CheckAutoHide()
{
    // Nothing to slide to until the edge records exist.
}

void CWndClock::ClearHidePositions() { m_hidePositions.clear(); }

int CWndClock::GetVisiblePercent() const
{
    RECT window{};
    if (!m_hWnd || !GetWindowRect(m_hWnd, &window))
        return 0;
    const SIZE screenSize = GetPrimaryScreenSize();
    const RECT screen{0, 0, screenSize.cx, screenSize.cy};
    RECT visible{};
    IntersectRect(&visible, &window, &screen);
    const double area = static_cast<double>(window.right - window.left) * (window.bottom - window.top);
    if (area <= 0)
        return 0;
    const double shown = static_cast<double>(visible.right - visible.left) * (visible.bottom - visible.top);
    return RoundHalfAway(shown * 100 / area);
}

// Until the clock slides to the edges, it hides and shows where it stands.
void CWndClock::SlideOut(int)
{
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void CWndClock::SlideIn(int)
{
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void CWndClock::SavePosition()
{
    if (!m_hWnd)
        return;
    RECT rc{};
    if (!GetWindowRect(m_hWnd, &rc))
        return;
    COptionsClock& options = AppOptionsClock();
    options.PosX = rc.left;
    options.PosY = rc.top;
}

LRESULT CALLBACK ClockMouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    return CallGuarded(
        L"clock mouse hook", [&]() -> LRESULT { return CallNextHookEx(nullptr, code, wParam, lParam); },
        [&]() -> LRESULT { return CallNextHookEx(nullptr, code, wParam, lParam); });
}
