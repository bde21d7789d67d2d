#include "ClockMenuSupport.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

class ClockMouse : public ClockMenuTest {
protected:
    RECT Rect() const
    {
        RECT rc{};
        GetWindowRect(Hwnd(), &rc);
        return rc;
    }
};

int g_hookCalls = 0;
LRESULT CALLBACK CountingHook(int code, WPARAM w, LPARAM l)
{
    if (code >= 0 && w == WM_MOUSEMOVE)
        ++g_hookCalls;
    return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(ClockMouse, DISABLED_Experiment)
{
    Options().PosX = 700;
    Options().PosY = 300;
    HHOOK mine = SetWindowsHookExW(WH_MOUSE_LL, CountingHook, GetModuleHandleW(nullptr), 0);
    MakeClock();
    m_clock->ShowClock();
    const RECT start = Rect();
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = 5;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof(in));
    PumpUntil([] { return g_hookCalls > 0; }, 2000);
    printf("hook calls %d\n", g_hookCalls);
    UnhookWindowsHookEx(mine);

    // double click
    const POINT grab{start.left + 100, start.top + 120};
    ASSERT_TRUE(testutil::StartXdotool(testutil::XdoMoveTo(grab) + L" click --repeat 2 --delay 80 1"));
    PumpUntil([&] { return !m_frame.m_commands.empty(); }, 3000);
    printf("frame commands %zu\n", m_frame.m_commands.size());
    const RECT end = Rect();
    printf("end %ld %ld\n", end.left, end.top);
}

} // namespace
