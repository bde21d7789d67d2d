// The clock by mouse, as a user handles it. First run: a real press, move and
// release drag the clock to a new place (the system's move loop); the seeded
// alarm's hand runs through the middle, where a double click opens the main
// window and leaves the alarm as it was; the alarm is re-timed by dragging its
// hand to another hour, and again by a drag out and back to just beside the
// press; Exit stores the new place and the new time. Second
// run: Show/Hide slides the clock off the left edge, a right press stops it
// part of the way (screenshot of the clock half slid out), Show/Hide brings it
// back, slides it out again, and Exit stores the place where it was shown.

#include "E2eClockMenu.h"
#include "E2eMainWindow.h"
#include "E2eMouse.h"
#include "E2eProgram.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <string>

using namespace e2e;

namespace {

const std::wstring kOptions = std::wstring(kProgramKey) + L"\\Options";
constexpr POINT kStart{700, 300};
constexpr POINT kDragBy{150, 100};
constexpr POINT kMoved{kStart.x + kDragBy.x, kStart.y + kDragBy.y};

std::wstring Show(POINT p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); }
std::wstring Show(const SYSTEMTIME& t)
{
    return std::to_wstring(t.wYear) + L"-" + std::to_wstring(t.wMonth) + L"-" + std::to_wstring(t.wDay) + L" " +
           TimeText(t);
}
bool SameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

SYSTEMTIME Later(long long seconds)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FromSeconds(ToSeconds(now) + seconds);
}

void ExitAndCheckPlace(CChecks& checks, HANDLE process, DWORD pid, POINT place)
{
    DWORD code = 1;
    checks.Check(ExitProgram(pid, code) && code == 0, L"Exit ends the program with exit code 0");
    CloseHandle(process);
    DWORD x = 0, y = 0;
    const bool read = ReadDword(kOptions, L"PosX", x) && ReadDword(kOptions, L"PosY", y);
    const POINT stored{static_cast<LONG>(x), static_cast<LONG>(y)};
    checks.Check(read && stored.x == place.x && stored.y == place.y,
                 L"\"PosX\", \"PosY\" hold " + Show(place) + L": " + Show(stored));
}

void DragTheClock(CChecks& checks, HWND clock, const SYSTEMTIME& alarm)
{
    RECT rc{};
    GetWindowRect(clock, &rc);
    checks.Check(rc.left == kStart.x && rc.top == kStart.y, L"the clock stands at its stored place");
    // Beside the centre, across the alarm hand: neither the hand nor an edge.
    const POINT grab = DialPoint(rc, alarm.wHour, alarm.wMinute, 0, 2500);
    const POINT drop{grab.x + kDragBy.x, grab.y + kDragBy.y};
    Xdo(XdoMoveTo(grab) + L" mousedown 1" + XdoMoveTo(drop) + L" mouseup 1");
    checks.Check(WaitForCorner(clock, kMoved), L"a press, move and release drag the clock to " + Show(kMoved));
}

void DoubleClickTheMiddle(CChecks& checks, HWND clock, DWORD pid, const SYSTEMTIME& alarm)
{
    HWND frame = FindMainFrame(pid);
    RECT rc{};
    GetWindowRect(clock, &rc);
    // On the alarm hand's band, which runs through the middle.
    const POINT middle = DialPoint(rc, 0, 0, 0);
    Xdo(XdoMoveTo(DialPoint(rc, alarm.wHour + 3, alarm.wMinute, 2500)) + XdoMoveTo(middle) +
        L" click --repeat 2 --delay 80 1");
    const bool shown = frame && WaitUntil([&] { return IsWindowVisible(frame) != FALSE; }, 10000);
    if (!checks.Check(shown, L"a double click in the middle of the clock opens the main window"))
        return;
    // A drop would have been stored before the main window showed.
    SYSTEMTIME stored{};
    const bool read = WaitUntil([&] { return ReadAlarmTime(1, stored); }, 2000);
    checks.Check(read && SameMinute(stored, alarm), L"and leaves the alarm at " + Show(alarm) + L": " + Show(stored));
    PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    checks.Check(WaitUntil([&] { return !IsWindowVisible(frame); }, 5000), L"its close box hides it again");
}

SYSTEMTIME DragTheAlarmHand(CChecks& checks, HWND clock, const SYSTEMTIME& alarm)
{
    RECT rc{};
    GetWindowRect(clock, &rc);
    // Five hours ahead, on a whole minute: the first such time on the dial.
    SYSTEMTIME target = Later(5 * 3600);
    target.wSecond = 0;
    target.wMilliseconds = 0;
    const POINT hand = DialPoint(rc, alarm.wHour, alarm.wMinute, 3000);
    const POINT on = DialPoint(rc, target.wHour, target.wMinute, 4300);
    const POINT halfway = DialPoint(rc, (alarm.wHour + target.wHour) / 2, 0, 4300);
    Xdo(XdoMoveTo(hand) + L" mousedown 1" + XdoMoveTo(halfway) + XdoMoveTo(on) + L" mouseup 1");
    SYSTEMTIME stored{};
    const bool retimed = WaitUntil([&] { return ReadAlarmTime(1, stored) && SameMinute(stored, target); }, 5000);
    checks.Check(retimed, L"dragging the alarm hand stores " + Show(target) + L": " + Show(stored));
    RECT after{};
    GetWindowRect(clock, &after);
    checks.Check(after.left == rc.left && after.top == rc.top, L"the clock stays where it is meanwhile");
    return target;
}

// Out to the other side of the dial and back to a pixel or two beside the
// press, a minute or so later on the dial: still a drag, which re-times.
void DragTheHandOutAndBack(CChecks& checks, HWND clock, const SYSTEMTIME& alarm)
{
    RECT rc{};
    GetWindowRect(clock, &rc);
    const POINT hand = DialPoint(rc, alarm.wHour, alarm.wMinute, 3000);
    const POINT out = DialPoint(rc, alarm.wHour + 6, alarm.wMinute, 3000);
    const POINT back = DialPoint(rc, alarm.wHour, alarm.wMinute + 2, 3000);
    // The pause lets the clock see the pointer out there.
    Xdo(XdoMoveTo(hand) + L" mousedown 1" + XdoMoveTo(out) + L" sleep 0.2" + XdoMoveTo(back) + L" mouseup 1");
    SYSTEMTIME stored{};
    const bool retimed = WaitUntil(
        [&] {
            const long long later = ReadAlarmTime(1, stored) ? ToSeconds(stored) - ToSeconds(alarm) : 0;
            return later >= 60 && later <= 240 && stored.wSecond == 0;
        },
        5000);
    checks.Check(retimed, L"dragging the hand out and back beside " + Show(hand) + L" (released at " + Show(back) +
                              L") stores a minute or so after " + Show(alarm) + L": " + Show(stored));
}

void SlideHalfOutAndBack(CChecks& checks, const CRoadContext& road, HWND clock)
{
    RECT rc{};
    GetWindowRect(clock, &rc);
    const LONG width = rc.right - rc.left;
    PressKeys({VK_CONTROL, VK_MENU, 'Q'});
    // The slide moves 128 pixels a step every 80 ms; a press stops it where it is.
    bool pressed = false;
    const DWORD start = GetTickCount();
    while (!pressed && GetTickCount() - start < 5000) {
        GetWindowRect(clock, &rc);
        if (rc.left < -width / 3 && rc.left > -width) {
            PostMessageW(clock, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(width - 10, width / 2));
            pressed = true;
        }
        Sleep(2);
    }
    checks.Check(pressed, L"Ctrl+Alt+Q slides the clock towards the left edge");
    rc = WaitUntilStill(clock);
    checks.Check(IsWindowVisible(clock) && rc.left < 0 && rc.right > 0,
                 L"a press stops it part of the way out: " + std::to_wstring(rc.right) + L" of " +
                     std::to_wstring(width) + L" pixels on the screen");
    road.Screenshot(L"clock-half-slid-out.png");

    PressKeys({VK_CONTROL, VK_MENU, 'Q'});
    checks.Check(WaitForCorner(clock, kMoved) && IsWindowVisible(clock),
                 L"Ctrl+Alt+Q slides it back to " + Show(kMoved));
    PressKeys({VK_CONTROL, VK_MENU, 'Q'});
    checks.Check(WaitUntil([&] { return !IsWindowVisible(clock); }, 5000), L"and out of sight again");
    GetWindowRect(clock, &rc);
    checks.Check(rc.right < 0, L"hidden beyond the left edge at " + std::to_wstring(rc.left));
}

} // namespace

E2E_ROAD(clockmouse)
{
    CChecks checks;
    DeleteTree(kProgramKey);
    AlarmSeed tea;
    tea.name = L"Tea";
    // Within the round face's twelve hours, so its hand shows.
    tea.time = Later(2 * 3600);
    // Never a second the dial can show, so that any re-timing shows.
    tea.time.wSecond = 30;
    const bool seeded = SetDword(kOptions, L"PosX", kStart.x) && SetDword(kOptions, L"PosY", kStart.y) &&
                        SeedAlarms({tea});
    if (!checks.Check(seeded, L"the program's key is seeded"))
        return checks.Finish();

    DWORD pid = 0;
    HWND clock = nullptr;
    if (HANDLE process = StartAndWaitForClock(checks, road, pid, clock, L"drag")) {
        DragTheClock(checks, clock, tea.time);
        DoubleClickTheMiddle(checks, clock, pid, tea.time);
        const SYSTEMTIME retimed = DragTheAlarmHand(checks, clock, tea.time);
        DragTheHandOutAndBack(checks, clock, retimed);
        ExitAndCheckPlace(checks, process, pid, kMoved);
    }

    if (HANDLE process = StartAndWaitForClock(checks, road, pid, clock, L"slide")) {
        SlideHalfOutAndBack(checks, road, clock);
        ExitAndCheckPlace(checks, process, pid, kMoved);
    }

    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    return checks.Finish();
}
