/*
 * Gives the benchmarks their shared steps: seeding or clearing the stored alarm list, starting a
 * program and waiting for its window, ending it, and reading its CPU time and memory. StartProgram
 * fills a StartedProgram that EndProgram later ends and closes, and whose process handle the
 * Windows readers take. FindLinuxProcess finds the Linux pid that LinuxCpuSeconds and
 * LinuxResidentBytes read, all through ReadLinuxFile, which reaches /proc by way of the Z: drive.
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

// The whole text of a file of the Linux side, such as /proc/1/stat.
std::string ReadLinuxFile(const std::string& path)
{
    // "/proc/1/stat" becomes "Z:\proc\1\stat"; each char is widened on its own, so only ASCII
    // paths map as they should.
    std::wstring windowsPath = L"Z:";
    for (char c : path)
        windowsPath += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return e2e::ReadFileBytes(windowsPath);
}

} // namespace

bool ClearAlarmList() { return e2e::DeleteTree(e2e::kAlarmsKey); }

StoredAlarm SeededAlarm(int number, const SYSTEMTIME& t)
{
    const std::wstring n = std::to_wstring(number);
    CAlarmData alarm;
    alarm.m_strAlarmName = L"Alarm number " + n;
    alarm.m_strMessageText = L"Time to do the thing that alarm " + n + L" reminds of.";
    alarm.m_stDateTime = t;
    alarm.m_stDateFirst = t;
    // Cycles the type through 0 to 4; alarm 7 gets type 2.
    alarm.m_nAlarmType = number % 5;
    alarm.m_clrMessageWnd = 0xC0FFFF;
    alarm.m_clrMessageText = 0;
    return StoredValuesOf(alarm);
}

bool SeedAlarmList(int count, long long firstSecondsAhead)
{
    ClearAlarmList();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::vector<StoredAlarm> alarms;
    for (int i = 0; i < count; ++i)
        alarms.push_back(SeededAlarm(i + 1, e2e::FromSeconds(e2e::ToSeconds(now) + firstSecondsAhead + i * 600LL)));
    return BareSave(e2e::kAlarmsKey, alarms);
}

bool StartProgram(const std::wstring& exe, const wchar_t* windowClass, StartedProgram& program, DWORD timeoutMs)
{
    // Resetting first means a failed start leaves no handle, window or time from an earlier use.
    program = StartedProgram{};
    const auto start = std::chrono::steady_clock::now();
    program.process = e2e::StartProgram(exe, L"", program.pid);
    if (!program.process)
        return false;
    // Polled often, yet each look is a few calls to the Wine server only.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < end) {
        HWND window = FindWindowW(windowClass, nullptr);
        // The pid check skips a window of the same class that belongs to another process.
        if (window && IsWindowVisible(window) && e2e::WindowProcess(window) == program.pid) {
            program.window = window;
            program.startMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            return true;
        }
        // The 2 ms wait is both the poll interval and the way out when the process ends before its
        // window shows.
        if (WaitForSingleObject(program.process, 2) == WAIT_OBJECT_0)
            break;
    }
    // The window is still null here, so EndProgram skips WM_CLOSE and goes straight to terminating
    // the process.
    EndProgram(program, false);
    return false;
}

void EndProgram(StartedProgram& program, bool clock)
{
    if (!program.process)
        return;
    DWORD code = 0;
    bool ended = false;
    if (clock)
        ended = e2e::ExitProgram(program.pid, code);
    else if (program.window && PostMessageW(program.window, WM_CLOSE, 0, 0))
        ended = WaitForSingleObject(program.process, 20000) == WAIT_OBJECT_0;
    // Reached when Exit or WM_CLOSE did not end the process within 20 s, or could not be sent.
    if (!ended) {
        TerminateProcess(program.process, 1);
        WaitForSingleObject(program.process, 20000);
    }
    CloseHandle(program.process);
    program.process = nullptr;
}

double ProcessCpuSeconds(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return -1;
    // FILETIME counts 100 ns units, so 25,000,000 units make 2.5 s.
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

SIZE_T ProcessWorkingSet(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    // 0 also stands for a failed query.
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
        // The cmdline arguments are separated by NUL, so this takes the first one, the program
        // path. The test below is a suffix match, so a full Windows path ending in the name
        // counts.
        const std::string program = commandLine.substr(0, commandLine.find('\0'));
        if (program.size() < name.size() || program.compare(program.size() - name.size(), name.size(), name) != 0)
            continue;
        // Other prefixes may run a program of the same name at the same time.
        std::string environment = ReadLinuxFile(proc + "/environ");
        std::istringstream entries(environment);
        for (std::string entry; std::getline(entries, entry, '\0');) {
            if (entry == ownPrefix) {
                match = pid;
                ++matches;
                break;
            }
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // An ambiguous or absent match gives 0, which LinuxCpuSeconds and LinuxResidentBytes take as
    // unreadable.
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
    // The first field after ")" is field 3 (the state); utime and stime are fields 14 and 15 in
    // ticks. A line that ends before field 15 gives -1.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::strtoull(field.c_str(), nullptr, 10);
        if (index == 15) {
            stime = std::strtoull(field.c_str(), nullptr, 10);
            return static_cast<double>(utime + stime) / kLinuxTicksPerSecond;
        }
    }
    return -1;
}

SIZE_T LinuxResidentBytes(int pid)
{
    if (pid <= 0)
        return 0;
    std::istringstream status(ReadLinuxFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:   20480 kB" is read from the seventh char on; strtoull skips the spaces, and
        // 20480 kB times 1024 gives 20,971,520 bytes.
        if (line.rfind("VmRSS:", 0) == 0)
            return static_cast<SIZE_T>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    }
    return 0;
}

} // namespace bench
