#pragma once
// Driving the clock with the mouse from the end-to-end driver: real X input
// through xdotool, and the places of the round face a user would grab.

#include <windows.h>

#include <string>

namespace e2e {

// Starts one chain of xdotool commands ("mousemove 10 20 mousedown 1 ...").
bool Xdo(const std::wstring& chain);
// " mousemove x y", to chain.
std::wstring XdoMoveTo(POINT at);

// The screen point of the round face of a window at that rectangle: along
// (out from the centre) and across (to the side) the direction in which the
// alarm hand shows hour:minute, in face units (the face is 10000 wide).
POINT DialPoint(const RECT& window, int hour, int minute, double along, double across = 0);

// Waits until the window's top-left corner is there; false at the deadline.
bool WaitForCorner(HWND window, POINT corner, DWORD timeoutMs = 5000);
// Waits until the window stands still (no move for stillMs); its rectangle.
RECT WaitUntilStill(HWND window, DWORD stillMs = 300, DWORD timeoutMs = 5000);

// The stored time of the alarm under ListOfAlarms\<number>.
bool ReadAlarmTime(int number, SYSTEMTIME& time);

} // namespace e2e
