#pragma once
// What the benchmarks of the running program need: the program's key seeded
// with alarms, a program started and timed until its window shows, and its
// CPU time and working set read from Windows and, as a cross-check, from the
// Linux side of Wine (/proc through the Z: drive).

#include "StoredAlarms.h"

#include <windows.h>

#include <string>

namespace bench {

// The values of the seeded alarm with the number, due at t.
StoredAlarm SeededAlarm(int number, const SYSTEMTIME& t);
// Replaces the stored alarm list with `count` future alarms, the first one
// `firstSecondsAhead` seconds from now, the next ones ten minutes apart.
bool SeedAlarmList(int count, long long firstSecondsAhead);
// Removes the stored alarm list.
bool ClearAlarmList();

struct StartedProgram {
    HANDLE process = nullptr;
    DWORD pid = 0;
    HWND window = nullptr;
    double startMs = 0; // from CreateProcess until the window is visible
};
// Starts the program and waits for a visible top-level window of the class in
// its process; false (and the process ended) when none shows in time.
bool StartProgram(const std::wstring& exe, const wchar_t* windowClass, StartedProgram& program,
                  DWORD timeoutMs = 60000);
// Ends the program the way a user does (Exit for the clock, close for the
// empty window) and waits for the process; it is killed when that fails.
void EndProgram(StartedProgram& program, bool clock);

// User plus kernel time of the process as Windows reports it, in seconds.
double ProcessCpuSeconds(HANDLE process);
// The process's working set in bytes.
SIZE_T ProcessWorkingSet(HANDLE process);

// The Linux process of a Wine process of this prefix whose program file has
// the name; 0 when there is none or more than one.
int FindLinuxProcess(const std::wstring& exeName);
// utime + stime of a Linux process in seconds; negative when unreadable.
double LinuxCpuSeconds(int pid);
// VmRSS of a Linux process in bytes; 0 when unreadable.
SIZE_T LinuxResidentBytes(int pid);

} // namespace bench
