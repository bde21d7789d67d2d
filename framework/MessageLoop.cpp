/*
 * PreTranslateChain walks from a message's window up through its child-window parents, giving each
 * wrapped window a chance to take the message. IsIdleMessage filters out the messages that should
 * not start an idle pass.
 */
#include "framework/MessageLoop.h"

#include "framework/FrameworkLog.h"
#include "framework/Window.h"

namespace {

constexpr UINT kSystemTimer = 0x0118;

} // namespace

bool PreTranslateChain(MSG& msg)
{
    try {
        // IsWindow is checked at each step, since a handler may destroy the window.
        for (HWND hwnd = msg.hwnd; hwnd && IsWindow(hwnd);) {
            if (CWindow* window = CWindow::FromHandle(hwnd)) {
                if (window->PreTranslateMessage(&msg))
                    return true;
            }
            // The walk stops at the first window without WS_CHILD, so the top-level or popup
            // window is the last one asked.
            if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
                break;
            hwnd = GetParent(hwnd);
        }
    } catch (...) {
        LogCurrentException(L"PreTranslateMessage");
    }
    return false;
}

bool IsIdleMessage(const MSG& msg)
{
    // Shared across calls: two moves to the same point give true, then false.
    static POINT lastPoint{-1, -1};
    switch (msg.message) {
    case WM_PAINT:
    case kSystemTimer:
        return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (msg.pt.x == lastPoint.x && msg.pt.y == lastPoint.y)
            return false;
        lastPoint = msg.pt;
        return true;
    default:
        return true;
    }
}
