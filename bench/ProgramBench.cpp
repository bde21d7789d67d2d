/*
 * Provides helpers for benchmarks that run the program as a separate process under Wine. They seed
 * or clear its alarm list in the registry, start it and wait for its visible main window, and end
 * it. They also read its CPU time and memory, either through Windows calls or from the Linux /proc
 * files reached through drive Z:. StartProgram fills a StartedProgram whose handle EndProgram
 * closes. FindLinuxProcess turns the program's name into a Linux pid for the Linux readers.
 */
#include "ProgramBench.h"

#include "E2eSupport.h"

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

namespace {

// Linux reports process times in clock ticks of 1/100 s on every x86 system.
constexpr double kLinuxTicksPerSecond = 100.0;

void SetDwordIn(HKEY key, const wchar_t* name, DWORD value)
{
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void SetTextIn(HKEY key, const wchar_t* name, const std::wstring& text)
{
    // The size counts the terminating null, so an empty text is stored as 2 bytes.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The whole text of a file of the Linux side, such as /proc/1/stat.
std::string ReadLinuxFile(const std::string& path)
{
    // Turns /proc/1/stat into Z:\proc\1\stat. Each byte is widened as it stands, which suits ASCII
    // paths only.
    std::wstring windowsPath = L"Z:";
    for (char c : path)
        windowsPath += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return e2e::ReadFileBytes(windowsPath);
}

} // namespace

bool ClearAlarmList() { return e2e::DeleteTree(e2e::kAlarmsKey); }

bool SeedAlarmList(int count, long long firstSecondsAhead)
{
    // Starts from an empty key, so no subkeys are left over from an earlier, longer list.
    ClearAlarmList();
    HKEY list = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, e2e::kAlarmsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &list,
                        nullptr) != ERROR_SUCCESS)
        return false;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        // Alarm i is due firstSecondsAhead + 600·i seconds from now: with 60 ahead, that gives 60,
        // 660 and 1260 seconds for the first three.
        const SYSTEMTIME t = e2e::FromSeconds(e2e::ToSeconds(now) + firstSecondsAhead + i * 600LL);
        HKEY key = nullptr;
        if (RegCreateKeyExW(list, std::to_wstring(i + 1).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            ok = false;
            continue;
        }
        SetTextIn(key, L"AlarmName", L"Alarm number " + std::to_wstring(i + 1));
        SetDwordIn(key, L"SoundPlay", 0);
        SetDwordIn(key, L"MessageShow", 1);
        SetTextIn(key, L"MessageText", L"Time to do the thing that alarm " + std::to_wstring(i + 1) + L" reminds of.");
        SetDwordIn(key, L"DateYear", t.wYear);
        SetDwordIn(key, L"DateMonth", t.wMonth);
        SetDwordIn(key, L"DateDay", t.wDay);
        SetDwordIn(key, L"TimeHour", t.wHour);
        SetDwordIn(key, L"TimeMinutes", t.wMinute);
        SetDwordIn(key, L"TimeSeconds", t.wSecond);
        SetDwordIn(key, L"DateFirstYear", t.wYear);
        SetDwordIn(key, L"DateFirstMonth", t.wMonth);
        SetDwordIn(key, L"DateFirstDay", t.wDay);
        SetTextIn(key, L"SoundPath", L"");
        SetDwordIn(key, L"ProgramRun", 0);
        SetTextIn(key, L"ProgramPath", L"");
        SetTextIn(key, L"ProgramArguments", L"");
        SetDwordIn(key, L"ProcessIfTimePassed", 1);
        SetDwordIn(key, L"Active", 1);
        // Alarm types cycle through 0 to 4.
        SetDwordIn(key, L"AlarmType", static_cast<DWORD>(i % 5));
        SetDwordIn(key, L"ColorMessageWnd", 0xC0FFFF);
        SetDwordIn(key, L"ColorMessageText", 0);
        SetDwordIn(key, L"OpenURL", 0);
        SetTextIn(key, L"OpenURLAddress", L"");
        RegCloseKey(key);
    }
    // AlarmCount is written even when some subkeys could not be created, so the function returns
    // false in that case.
    SetDwordIn(list, L"AlarmCount", static_cast<DWORD>(count));
    RegCloseKey(list);
    return ok;
}

bool StartProgram(const std::wstring& exe, const wchar_t* windowClass, StartedProgram& program, DWORD timeoutMs)
{
    program = StartedProgram{};
    const auto start = std::chrono::steady_clock::now();
    program.process = e2e::StartProgram(exe, L"", program.pid);
    if (!program.process)
        return false;
    // Polled often, yet each look is a few calls to the Wine server only.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < end) {
        HWND window = FindWindowW(windowClass, nullptr);
        // The window must be visible and belong to the started pid, so a window of the same class
        // from another process is not taken.
        if (window && IsWindowVisible(window) && e2e::WindowProcess(window) == program.pid) {
            program.window = window;
            // The start time runs from before the launch to the first sight of the visible window.
            program.startMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            return true;
        }
        // The 2 ms wait paces the polling and ends the loop early if the process exits.
        if (WaitForSingleObject(program.process, 2) == WAIT_OBJECT_0)
            break;
    }
    // On timeout or early exit, the process is ended and its handle closed before false is
    // returned.
    EndProgram(program, false);
    return false;
}

void EndProgram(StartedProgram& program, bool clock)
{
    if (!program.process)
        return;
    DWORD code = 0;
    bool ended = false;
    // With clock set, e2e::ExitProgram is asked to end the process. Otherwise WM_CLOSE is posted
    // to the window and the wait lasts up to 20 seconds.
    if (clock)
        ended = e2e::ExitProgram(program.pid, code);
    else if (program.window && PostMessageW(program.window, WM_CLOSE, 0, 0))
        ended = WaitForSingleObject(program.process, 20000) == WAIT_OBJECT_0;
    if (!ended) {
        // Whatever did not end by itself is terminated.
        TerminateProcess(program.process, 1);
        WaitForSingleObject(program.process, 20000);
    }
    CloseHandle(program.process);
    // Clearing the handle makes a second call return at once.
    program.process = nullptr;
}

double ProcessCpuSeconds(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return -1;
    auto seconds = [](const FILETIME& t) {
        // FILETIME counts 100-nanosecond units, so 25,000,000 units come to 2.5 seconds.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

SIZE_T ProcessWorkingSet(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    // Returns 0 when the counters cannot be read.
    return K32GetProcessMemoryInfo(process, &counters, sizeof(counters)) ? counters.WorkingSetSize : 0;
}

int FindLinuxProcess(const std::wstring& exeName)
{
    wchar_t prefix[MAX_PATH] = {};
    GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
    const std::string ownPrefix = "WINEPREFIX=" + e2e::WideToUtf8(prefix);
    const std::string name = e2e::WideToUtf8(exeName);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int match = 0;
    int matches = 0;
    do {
        // Entries that are not numbers, such as "self", give 0 and are skipped.
        const int pid = _wtoi(found.cFileName);
        if (pid <= 0)
            continue;
        const std::string proc = "/proc/" + std::to_string(pid);
        // The program's own name comes first; a driver may hold it as an argument.
        const std::string commandLine = ReadLinuxFile(proc + "/cmdline");
        // cmdline separates arguments with NUL characters, so the text before the first one is the
        // program's path.
        const std::string program = commandLine.substr(0, commandLine.find('\0'));
        // Suffix match: "/opt/x/Moravantis.exe" matches the name "Moravantis.exe".
        if (program.size() < name.size() || program.compare(program.size() - name.size(), name.size(), name) != 0)
            continue;
        // Other prefixes may run a program of the same name at the same time.
        std::string environment = ReadLinuxFile(proc + "/environ");
        std::istringstream entries(environment);
        // environ also separates its NAME=value entries with NUL characters.
        for (std::string entry; std::getline(entries, entry, '\0');) {
            if (entry == ownPrefix) {
                match = pid;
                ++matches;
                break;
            }
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Returns 0 both when nothing matched and when several processes matched, so an ambiguous pid
    // is never returned.
    return matches == 1 ? match : 0;
}

double LinuxCpuSeconds(int pid)
{
    if (pid <= 0)
        return -1;
    const std::string stat = ReadLinuxFile("/proc/" + std::to_string(pid) + "/stat");
    // The name in parentheses may hold spaces; the fields count from after it.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Counting starts at 3 because the state field follows the name; fields 14 and 15 are utime
    // and stime. For example, 250 + 50 ticks give 3.0 seconds.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::strtoull(field.c_str(), nullptr, 10);
        if (index == 15) {
            stime = std::strtoull(field.c_str(), nullptr, 10);
            return static_cast<double>(utime + stime) / kLinuxTicksPerSecond;
        }
    }
    // Returns -1 when the stat text holds fewer than 15 fields.
    return -1;
}

SIZE_T LinuxResidentBytes(int pid)
{
    if (pid <= 0)
        return 0;
    std::istringstream status(ReadLinuxFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        // VmRSS is given in kB, and strtoull skips the spaces after the colon, so "VmRSS:   1234
        // kB" gives 1,263,616 bytes.
        if (line.rfind("VmRSS:", 0) == 0)
            return static_cast<SIZE_T>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    }
    return 0;
}

} // namespace bench
