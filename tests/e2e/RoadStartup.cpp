// The first road: the program starts as a user who used it before left it.
// While start-up shows the box of a missed alarm a second copy is refused;
// then the clock shows, a seeded alarm runs its program on its second, a
// screenshot of the running clock is taken, a second copy is refused again,
// Exit ends the program, and what it stored and logged is checked.

#include "E2eRemote.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace e2e;

namespace {

const std::wstring kOptions = std::wstring(kProgramKey) + L"\\Options";
const std::wstring kAlarms = kOptions + L"\\ListOfAlarms";
const wchar_t kAlreadyLoaded[] = L"Mora Vantis is already loaded.";
// The German file language shipped in lang\ beside the program.
constexpr DWORD kGerman = 1031;
// When the marker alarm is due, counted from the seeding.
constexpr long long kAlarmDelaySeconds = 20;

struct Paths {
    std::wstring exe;
    std::wstring marker = TempFolder() + L"moravantis-e2e-marker.txt";
    std::wstring alarmFile = TempFolder() + L"moravantis-e2e-alarms.alr";
    std::wstring log = AppDataFolder() + L"\\Talvori Software\\Mora Vantis\\6.0\\Moravantis-log.txt";
};

struct State {
    DWORD pid = 0;
    long long alarmSecond = 0;
};

AlarmSeed ProgramAlarm(const std::wstring& name, const SYSTEMTIME& time, const std::wstring& program,
                       const std::wstring& arguments)
{
    AlarmSeed alarm;
    alarm.name = name;
    alarm.messageText = name;
    alarm.time = time;
    alarm.program = true;
    alarm.programPath = program;
    alarm.programArguments = arguments;
    return alarm;
}

// The program's key as a user who used it before left it.
bool Seed(const Paths& paths, State& state)
{
    DeleteTree(kProgramKey);
    bool ok = SetDword(kOptions, L"Language", kGerman) && SetDword(kOptions, L"PosX", 200) &&
              SetDword(kOptions, L"PosY", 150) && SetDword(kOptions, L"SizeRoundWndPixels", 300) &&
              SetDword(kOptions, L"AlwaysOnTop", 1) && SetDword(kOptions, L"ShowAlarmTime", 9);

    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Missed an hour ago, and its program cannot run: the catch-up at start
    // fires it and shows a box, so start-up waits there for the user.
    state.alarmSecond = ToSeconds(now) + kAlarmDelaySeconds;
    ok = ok && SeedAlarms({
                   ProgramAlarm(L"Missed", FromSeconds(ToSeconds(now) - 3600),
                                L"C:\\no-such-folder\\missing-program.exe", L""),
                   ProgramAlarm(L"Marker", FromSeconds(state.alarmSecond), L"C:\\windows\\system32\\cmd.exe",
                                L"/c echo fired> \"" + paths.marker + L"\""),
               });

    DeleteFileW(paths.marker.c_str());
    // An alarm file handed on the command line must not replace the stored alarms.
    ok = ok && WriteFileBytes(paths.alarmFile, "[Info]\r\nAlarmCount=1\r\n[Alarm.1]\r\nAlarmName=From file\r\n");
    return ok;
}

// Starts a second copy, expects its box, closes it and waits for the copy to end.
void CheckSecondCopyRefused(CChecks& checks, const Paths& paths, const wchar_t* when)
{
    const std::wstring suffix = std::wstring(L" (") + when + L")";
    const RegistrySnapshot before = TakeSnapshot(kProgramKey);
    const std::string logBefore = ReadFileBytes(paths.log);
    DWORD pid = 0;
    HANDLE second = StartProgram(paths.exe, L"", pid);
    if (!checks.Check(second != nullptr, L"a second copy starts" + suffix))
        return;
    HWND box = nullptr;
    checks.Check(WaitUntil([&] { return (box = FindProcessWindow(pid, L"#32770")) != nullptr; }, 20000),
                 L"the second copy shows a box" + suffix);
    if (box) {
        const std::wstring text = MessageBoxText(box);
        checks.Check(text == kAlreadyLoaded, L"its text is \"" + std::wstring(kAlreadyLoaded) + L"\": \"" + text +
                                                 L"\"" + suffix);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    const bool ended = WaitForSingleObject(second, 15000) == WAIT_OBJECT_0;
    checks.Check(ended, L"the second copy ends after its box" + suffix);
    if (!ended)
        TerminateProcess(second, 1);
    CloseHandle(second);
    checks.Check(TakeSnapshot(kProgramKey) == before, L"the second copy changed no registry value" + suffix);
    checks.Check(ReadFileBytes(paths.log) == logBefore, L"the second copy left the log alone" + suffix);
}

// Up to the marker alarm's firing; false when there is no program to go on with.
bool Start(CChecks& checks, const CRoadContext& road, const Paths& paths, State& state)
{
    if (!checks.Check(Seed(paths, state), L"the program's key is seeded"))
        return false;

    HANDLE first = StartProgram(paths.exe, L"\"" + paths.alarmFile + L"\"", state.pid);
    if (!checks.Check(first != nullptr, L"the program starts"))
        return false;
    CloseHandle(first);
    road.RememberProgram(state.pid);

    // Start-up waits in the missed alarm's box; the clock is not there yet.
    HWND missedBox = nullptr;
    checks.Check(WaitUntil([&] { return (missedBox = FindProcessWindow(state.pid, L"#32770")) != nullptr; }, 30000),
                 L"the catch-up shows the missed alarm's box");
    checks.Check(FindWindowW(kClockClass, nullptr) == nullptr, L"no clock while start-up waits");
    if (missedBox)
        checks.Check(MessageBoxText(missedBox).find(L"missing-program.exe") != std::wstring::npos,
                     L"the box names the missed alarm's program");
    CheckSecondCopyRefused(checks, paths, L"while the first is starting");
    if (missedBox)
        PostMessageW(missedBox, WM_COMMAND, IDOK, 0);

    HWND clock = nullptr;
    // The window is made a moment before start-up shows it.
    checks.Check(WaitUntil(
                     [&] {
                         clock = FindWindowW(kClockClass, nullptr);
                         return clock && IsWindowVisible(clock);
                     },
                     20000),
                 L"the clock window \"MoravantisClass\" shows");
    if (!clock)
        return false;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    checks.Check(ToSeconds(now) + 2 < state.alarmSecond, L"the clock is up before the marker alarm is due");
    checks.Check(WindowProcess(clock) == state.pid, L"the clock belongs to the program");
    RECT rc{};
    GetWindowRect(clock, &rc);
    checks.Check(rc.left == 200 && rc.top == 150 && rc.right - rc.left == 300 && rc.bottom - rc.top == 300,
                 L"the clock stands at the stored place and size");
    const std::vector<HWND> visible = VisibleWindowsOf(state.pid);
    checks.Check(visible.size() == 1 && visible[0] == clock, L"only the clock shows (" +
                                                                 std::to_wstring(visible.size()) + L" windows)");
    HWND frame = FindWindowW(kFrameClass, nullptr);
    checks.Check(frame && !IsWindowVisible(frame) && WindowProcess(frame) == state.pid,
                 L"the main window exists, hidden");
    // The dialog and sound libraries come with their first use; linked at
    // start they would bring the printer spooler into every running clock.
    for (const wchar_t* library : {L"comdlg32.dll", L"winspool.drv", L"winmm.dll"}) {
        bool loaded = true;
        checks.Check(IsModuleLoaded(state.pid, library, loaded) && !loaded,
                     std::wstring(library) + L" is not loaded while the clock just shows");
    }

    // The marker alarm runs its program on its second, not before.
    SYSTEMTIME seen{};
    const bool fired = WaitUntil(
        [&] {
            if (!FileExists(paths.marker))
                return false;
            GetLocalTime(&seen);
            return true;
        },
        static_cast<DWORD>((state.alarmSecond - ToSeconds(now) + 10) * 1000));
    if (checks.Check(fired, L"the alarm's program wrote its marker (due " + TimeText(FromSeconds(state.alarmSecond)) +
                                L")")) {
        // The tick runs late in each second and takes the nearest whole
        // second as its time, so the alarm's second begins half a second early.
        const long long at = ToSeconds(seen) * 1000 + seen.wMilliseconds;
        const long long due = state.alarmSecond * 1000;
        checks.Check(at >= due - 500 && at <= due + 4000,
                     L"it fired on its second: marker seen at " + TimeText(seen));
    }
    return true;
}

void CheckStoredRun(CChecks& checks)
{
    DWORD value = 0;
    checks.Check(ReadDword(kOptions, L"Language", value) && value == kGerman, L"\"Language\" stays 1031");
    checks.Check(ReadDword(kOptions, L"LastSessionResult", value) && value == 2, L"\"LastSessionResult\" is 2");
    checks.Check(ReadDword(kOptions, L"PosX", value) && value == 200, L"\"PosX\" is stored");
    checks.Check(ReadDword(kOptions, L"PosY", value) && value == 150, L"\"PosY\" is stored");
    checks.Check(ReadDword(kOptions, L"SizeRoundWndPixels", value) && value == 300,
                 L"\"SizeRoundWndPixels\" is stored");
    checks.Check(ReadDword(kOptions, L"ShowAlarmTime", value) && value == 1,
                 L"the refused \"ShowAlarmTime\" 9 is stored as its default 1");
    checks.Check(ReadDword(kOptions, L"ShowSeconds", value), L"options never stored before are stored now");

    checks.Check(ReadDword(kAlarms, L"AlarmCount", value) && value == 2, L"both stored alarms are still there");
    for (int number = 1; number <= 2; ++number) {
        const std::wstring key = kAlarms + L"\\" + std::to_wstring(number);
        std::wstring name;
        ReadText(key, L"AlarmName", name);
        checks.Check(name == L"Missed" || name == L"Marker", L"alarm " + std::to_wstring(number) + L" is \"" +
                                                                 name + L"\", not one from the alarm file");
        checks.Check(ReadDword(key, L"Active", value) && value == 0,
                     L"alarm \"" + name + L"\" fired once and is inactive");
    }
}

void CheckLog(CChecks& checks, const Paths& paths)
{
    std::string bytes = ReadFileBytes(paths.log);
    checks.Check(bytes.rfind("\xEF\xBB\xBF", 0) == 0, L"the log is UTF-8 with a byte-order mark");
    const std::wstring log = Utf8ToWide(bytes);
    const wchar_t* lines[] = {
        L"Started, Version ",
        L"Have GDI Plus",
        L"Stored option \"ShowAlarmTime\" is not valid; its default is used.",
        L"Command line not used: \"",
        L"Initial show window",
        L"Window updated.",
        L"Clock window on destroy...",
        L"Exit...",
        L"Exit - OK",
    };
    size_t from = 0;
    for (const wchar_t* line : lines) {
        const size_t at = log.find(line, from);
        checks.Check(at != std::wstring::npos, L"the log holds, in order: " + std::wstring(line));
        if (at != std::wstring::npos)
            from = at;
    }
}

void Finish(CChecks& checks, const Paths& paths, const State& state)
{
    if (!checks.Check(state.pid != 0 && ProcessAlive(state.pid), L"the program still runs"))
        return;

    CheckSecondCopyRefused(checks, paths, L"while the clock shows");

    HWND frame = FindWindowW(kFrameClass, nullptr);
    if (!checks.Check(frame != nullptr, L"the main window is found"))
        return;
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, state.pid);
    PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
    const bool ended = process && WaitForSingleObject(process, 20000) == WAIT_OBJECT_0;
    checks.Check(ended, L"Exit ends the program");
    DWORD code = 1;
    if (ended)
        GetExitCodeProcess(process, &code);
    checks.Check(code == 0, L"with exit code 0");
    if (process)
        CloseHandle(process);
    checks.Check(FindWindowW(kClockClass, nullptr) == nullptr, L"the clock window is gone");

    CheckStoredRun(checks);
    CheckLog(checks, paths);
    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    DeleteFileW(paths.marker.c_str());
    DeleteFileW(paths.alarmFile.c_str());
}

} // namespace

E2E_ROAD(startup)
{
    CChecks checks;
    Paths paths;
    paths.exe = road.Program();
    State state;
    if (Start(checks, road, paths, state)) {
        road.Screenshot(L"e2e-clock.png", FindWindowW(kClockClass, nullptr));
        Finish(checks, paths, state);
    }
    return checks.Finish();
}
