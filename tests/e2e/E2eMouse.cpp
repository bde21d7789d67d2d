/*
 * Turns positions on the round clock face and window motion into things the driver can act on.
 * DialPoint maps an hour:minute direction on the face to a screen point. The two waits poll the
 * window's rectangle through WaitUntil. ReadAlarmTime rebuilds an alarm's stored moment from the
 * registry values that SeedAlarm writes. Xdo and XdoMoveTo pass straight to the shared xdotool
 * helpers.
 */
#include "E2eMouse.h"

#include "E2eSupport.h"

#include "../common/XdoTool.h"

#include <cmath>
#include <numbers>

namespace e2e {

bool Xdo(const std::wstring& chain) { return testutil::StartXdotool(chain); }

std::wstring XdoMoveTo(POINT at) { return testutil::XdoMoveTo(at); }

POINT DialPoint(const RECT& window, int hour, int minute, double along, double across)
{
    // Clockwise from 3 o'clock, y downwards; twelve hours a turn.
    const double angle = ((hour % 12) - 3 + minute / 60.0) * std::numbers::pi / 6.0;
    // The scale comes from the width alone and serves for y too. For a window 200 wide it is 0.02,
    // so the centre 5000 lands 100 pixels from the left and top.
    const double scale = (window.right - window.left) / 10000.0;
    // along is rotated onto the hand's direction and across onto its perpendicular; at angle 0,
    // along adds to x and across adds to y.
    const double x = 5000 + along * std::cos(angle) - across * std::sin(angle);
    const double y = 5000 + along * std::sin(angle) + across * std::cos(angle);
    return POINT{window.left + std::lround(x * scale), window.top + std::lround(y * scale)};
}

bool WaitForCorner(HWND window, POINT corner, DWORD timeoutMs)
{
    return WaitUntil(
        [&] {
            RECT rc{};
            return GetWindowRect(window, &rc) && rc.left == corner.x && rc.top == corner.y;
        },
        timeoutMs);
}

RECT WaitUntilStill(HWND window, DWORD stillMs, DWORD timeoutMs)
{
    RECT last{};
    GetWindowRect(window, &last);
    DWORD since = GetTickCount();
    WaitUntil(
        [&] {
            RECT now{};
            GetWindowRect(window, &now);
            // Any change of rectangle restarts the still period.
            if (!EqualRect(&now, &last)) {
                last = now;
                since = GetTickCount();
            }
            // Unsigned subtraction keeps the elapsed time right even when GetTickCount wraps.
            return GetTickCount() - since >= stillMs;
        },
        timeoutMs);
    // If timeoutMs runs out first, this is the last rectangle seen, and the window may still be
    // moving.
    return last;
}

bool ReadAlarmTime(int number, SYSTEMTIME& time)
{
    const std::wstring key = std::wstring(kAlarmsKey) + L"\\" + std::to_wstring(number);
    DWORD year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // All six values must be present as DWORDs; any missing one returns false and leaves time
    // untouched.
    if (!ReadDword(key, L"DateYear", year) || !ReadDword(key, L"DateMonth", month) ||
        !ReadDword(key, L"DateDay", day) || !ReadDword(key, L"TimeHour", hour) ||
        !ReadDword(key, L"TimeMinutes", minute) || !ReadDword(key, L"TimeSeconds", second))
        return false;
    // Clearing first leaves day of week and milliseconds at zero, since they are not stored.
    time = SYSTEMTIME{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return true;
}

} // namespace e2e
