// The clock's own commands, as a user reaches them. First run: the show/hide
// hot key hides the clock and brings it back, a click on the notification
// icon opens the clock's menu over the round face (screenshot), and Exit is
// chosen there with the keyboard. Second run: the digital face is chosen by
// its command, shows the alarm ahead (screenshot), and Exit through the
// clock stores the digital face for the next start.

#include "E2eClockMenu.h"
#include "E2eMouse.h"
#include "E2eProgram.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <string>

using namespace e2e;

namespace {

const std::wstring kOptions = std::wstring(kProgramKey) + L"\\Options";

bool Seed()
{
    DeleteTree(kProgramKey);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    AlarmSeed tea;
    tea.name = L"Tea";
    // Ahead within both faces' look-ahead, so the menu offers to cancel it.
    tea.time = FromSeconds(ToSeconds(now) + 2 * 3600);
    return SetDword(kOptions, L"PosX", 700) && SetDword(kOptions, L"PosY", 300) && SeedAlarms({tea});
}

// Waits for the end of the process; its exit code, or -1 when it did not end.
long long WaitForEnd(HANDLE process)
{
    DWORD code = 1;
    if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0)
        return -1;
    GetExitCodeProcess(process, &code);
    return code;
}

void CheckSession(CChecks& checks, DWORD roundFace)
{
    DWORD value = 0;
    checks.Check(ReadDword(kOptions, L"LastSessionResult", value) && value == 2, L"\"LastSessionResult\" is 2");
    checks.Check(ReadDword(kOptions, L"RoundFace", value) && value == roundFace,
                 L"\"RoundFace\" is stored as " + std::to_wstring(roundFace));
}

void HotKeyHidesAndShows(CChecks& checks, HWND clock)
{
    PressKeys({VK_CONTROL, VK_MENU, 'Q'});
    checks.Check(WaitUntil([&] { return !IsWindowVisible(clock); }, 5000), L"Ctrl+Alt+Q hides the clock");
    PressKeys({VK_CONTROL, VK_MENU, 'Q'});
    // It slides back from the edge to where it stood.
    checks.Check(WaitForCorner(clock, POINT{700, 300}) && IsWindowVisible(clock), L"Ctrl+Alt+Q shows it again");
}

void MenuFromTheIconThenExit(CChecks& checks, const CRoadContext& road, HANDLE process, DWORD pid, HWND clock)
{
    RECT face{};
    GetWindowRect(clock, &face);
    const POINT click{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    SetCursorPos(click.x, click.y);
    // The message carries the cursor's place at the moment it is posted.
    WaitUntil(
        [&] {
            POINT at{};
            return GetCursorPos(&at) && at.x == click.x && at.y == click.y;
        },
        2000);
    // What the shell sends when the icon is clicked with the right button.
    PostMessageW(clock, IconNotificationMessage(), 0, WM_RBUTTONUP);
    HWND menu = WaitForMenu(pid);
    if (!checks.Check(menu != nullptr, L"a click on the icon opens the clock's menu"))
        return;
    RECT rc{};
    GetWindowRect(menu, &rc);
    checks.Check(rc.left <= click.x + 2 && rc.right >= click.x - 2 && rc.top <= click.y + 2 && rc.bottom >= click.y - 2,
                 L"the menu opens at the cursor (" + std::to_wstring(click.x) + L"," + std::to_wstring(click.y) +
                     L"): " + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top));
    checks.Check(rc.bottom - rc.top > 300, L"the menu holds the clock's commands (" +
                                               std::to_wstring(rc.bottom - rc.top) + L" pixels high)");
    // The menu over the face it belongs to.
    RECT shot{};
    UnionRect(&shot, &rc, &face);
    road.Screenshot(L"clock-menu.png", shot);

    // Exit is the last item: up from nothing selects it.
    SetForegroundWindow(clock);
    PressKeys({VK_UP});
    Sleep(200);
    PressKeys({VK_RETURN});
    checks.Check(WaitForEnd(process) == 0, L"Exit chosen with the keyboard ends the program with exit code 0");
}

void DigitalFaceThenExitThroughTheClock(CChecks& checks, const CRoadContext& road, HANDLE process, HWND clock)
{
    PostMessageW(clock, WM_COMMAND, kDigitalFaceCommand, 0);
    // The border comes first and the size a moment later, in the same refresh.
    RECT rc{};
    const bool bordered = WaitUntil(
        [&] {
            GetWindowRect(clock, &rc);
            return (GetWindowLongPtrW(clock, GWL_STYLE) & WS_BORDER) != 0 &&
                   rc.right - rc.left > 2 * (rc.bottom - rc.top);
        },
        5000);
    checks.Check(bordered, L"the digital face command gives the clock its border");
    checks.Check(!(GetWindowLongPtrW(clock, GWL_STYLE) & WS_THICKFRAME), L"and no sizing frame");
    checks.Check(rc.right - rc.left > 2 * (rc.bottom - rc.top), L"the window is one line of text (" +
                                                                  std::to_wstring(rc.right - rc.left) + L" x " +
                                                                  std::to_wstring(rc.bottom - rc.top) + L")");
    // The window is sized for the alarm's time too; the next tick draws it.
    Sleep(1500);
    road.Screenshot(L"clock-digital.png", clock);

    // Exit from the clock reaches the main window.
    PostMessageW(clock, WM_COMMAND, kExitCommand, 0);
    checks.Check(WaitForEnd(process) == 0, L"Exit through the clock ends the program with exit code 0");
}

} // namespace

E2E_ROAD(clockmenu)
{
    CChecks checks;
    if (!checks.Check(Seed(), L"the program's key is seeded"))
        return checks.Finish();

    DWORD pid = 0;
    HWND clock = nullptr;
    if (HANDLE process = StartAndWaitForClock(checks, road, pid, clock, L"round face")) {
        HotKeyHidesAndShows(checks, clock);
        MenuFromTheIconThenExit(checks, road, process, pid, clock);
        CloseHandle(process);
        CheckSession(checks, 1);
        DWORD active = 0;
        checks.Check(ReadDword(std::wstring(kAlarmsKey) + L"\\1", L"Active", active) && active == 1,
                     L"the alarm ahead is still active");
    }

    if (HANDLE process = StartAndWaitForClock(checks, road, pid, clock, L"to the digital face")) {
        DigitalFaceThenExitThroughTheClock(checks, road, process, clock);
        CloseHandle(process);
        CheckSession(checks, 0);
    }

    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    return checks.Finish();
}
