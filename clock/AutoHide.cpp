#include "clock/WndClock.h"

#include "core/AppOptions.h"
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
