// The running clock over a minute: the CPU time it uses and its working set
// at the end, against an empty Win32 window program over the same time in the
// same Wine prefix. The clock runs with its default round face and an alarm
// four hours ahead, so that the alarm hand shows and the icon animates. CPU is
// read from Windows (GetProcessTimes) and from Linux (/proc) alike; given the
// Linux pids of the Wine server and of Xvfb, what they spend in each minute is
// shown too. Given a second Moravantis.exe, built from an earlier revision, it
// is watched the same way before the other, and the two are compared.
//
// bench_running_clock <Moravantis.exe> <bench_empty_window.exe> [seconds] [wineserver pid] [Xvfb pid]
//                     [earlier Moravantis.exe]

#include "BenchUtil.h"
#include "ProgramBench.h"

#include "E2eSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Minute {
    double cpu = -1;       // Windows' figure
    double linuxCpu = -1;  // the Linux process behind it
    SIZE_T workingSet = 0;
    SIZE_T linuxResident = 0;
    double serverCpu = -1;
    double xvfbCpu = -1;
};

double Delta(double before, double after) { return before < 0 || after < 0 ? -1 : after - before; }

// Starts the program, lets it settle for a second, then watches it for the time given.
bool Watch(const std::wstring& exe, const wchar_t* windowClass, bool clock, int seconds, int serverPid, int xvfbPid,
           Minute& minute)
{
    bench::StartedProgram program;
    if (!bench::StartProgram(exe, windowClass, program))
        return false;
    Sleep(1000);
    const std::wstring name = exe.substr(exe.find_last_of(L"\\/") + 1);
    const int linuxPid = bench::FindLinuxProcess(name);
    const double cpu = bench::ProcessCpuSeconds(program.process);
    const double linuxCpu = bench::LinuxCpuSeconds(linuxPid);
    const double serverCpu = bench::LinuxCpuSeconds(serverPid);
    const double xvfbCpu = bench::LinuxCpuSeconds(xvfbPid);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    minute.cpu = Delta(cpu, bench::ProcessCpuSeconds(program.process));
    minute.linuxCpu = Delta(linuxCpu, bench::LinuxCpuSeconds(linuxPid));
    minute.serverCpu = Delta(serverCpu, bench::LinuxCpuSeconds(serverPid));
    minute.xvfbCpu = Delta(xvfbCpu, bench::LinuxCpuSeconds(xvfbPid));
    minute.workingSet = bench::ProcessWorkingSet(program.process);
    minute.linuxResident = bench::LinuxResidentBytes(linuxPid);
    bench::EndProgram(program, clock);
    return true;
}

void Line(const char* what, double value, double baseline, const char* unit)
{
    if (value < 0) {
        std::printf("%-52s (not readable)\n", what);
    } else if (baseline > 0) {
        std::printf("%-52s %10.3f %s   ratio %.2f\n", what, value, unit, value / baseline);
    } else {
        std::printf("%-52s %10.3f %s\n", what, value, unit);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: bench_running_clock <Moravantis.exe> <bench_empty_window.exe> [seconds] "
                    "[wineserver pid] [Xvfb pid] [earlier Moravantis.exe]\n");
        return 2;
    }
    const std::wstring clockExe = e2e::ToWindowsPath(argv[1]);
    const std::wstring emptyExe = e2e::ToWindowsPath(argv[2]);
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    const int serverPid = argc > 4 ? std::atoi(argv[4]) : 0;
    const int xvfbPid = argc > 5 ? std::atoi(argv[5]) : 0;
    const std::wstring earlierExe = argc > 6 && *argv[6] ? e2e::ToWindowsPath(argv[6]) : std::wstring();

    bench::SeedAlarmList(3, 4 * 3600);
    Minute earlier, clock, empty;
    if ((!earlierExe.empty() && !Watch(earlierExe, e2e::kClockClass, true, seconds, serverPid, xvfbPid, earlier)) ||
        !Watch(clockExe, e2e::kClockClass, true, seconds, serverPid, xvfbPid, clock) ||
        !Watch(emptyExe, L"MoravantisBenchEmptyWindow", false, seconds, serverPid, xvfbPid, empty)) {
        std::printf("a program did not show its window\n");
        return 1;
    }
    bench::ClearAlarmList();

    const std::string over = " over " + std::to_string(seconds) + " s";
    if (!earlierExe.empty()) {
        Line(("CPU of the earlier clock" + over + " (Windows)").c_str(), earlier.cpu, empty.cpu, "s");
        Line(("CPU of the earlier clock" + over + " (Linux)").c_str(), earlier.linuxCpu, empty.linuxCpu, "s");
        Line("  this clock against the earlier one (Windows)", clock.cpu, earlier.cpu, "s");
        Line("  this clock against the earlier one (Linux)", clock.linuxCpu, earlier.linuxCpu, "s");
        Line(("Wine server CPU while the earlier clock ran" + over).c_str(), earlier.serverCpu, 0, "s");
        Line(("Xvfb CPU while the earlier clock ran" + over).c_str(), earlier.xvfbCpu, 0, "s");
    }
    Line(("CPU of the running clock" + over + " (Windows)").c_str(), clock.cpu, empty.cpu, "s");
    Line(("CPU of the running clock" + over + " (Linux)").c_str(), clock.linuxCpu, empty.linuxCpu, "s");
    Line(("baseline: CPU of an empty window program" + over + " (Windows)").c_str(), empty.cpu, 0, "s");
    Line(("baseline: CPU of an empty window program" + over + " (Linux)").c_str(), empty.linuxCpu, 0, "s");
    Line("working set of the running clock (Windows)", clock.workingSet / 1048576.0,
         empty.workingSet / 1048576.0, "MB");
    Line("working set of the running clock (Linux VmRSS)", clock.linuxResident / 1048576.0,
         empty.linuxResident / 1048576.0, "MB");
    Line("baseline: working set of an empty window program (Windows)", empty.workingSet / 1048576.0, 0, "MB");
    Line("baseline: working set of an empty window program (Linux VmRSS)", empty.linuxResident / 1048576.0, 0,
         "MB");
    Line(("Wine server CPU while the clock ran" + over).c_str(), clock.serverCpu, 0, "s");
    Line(("Wine server CPU while the empty program ran" + over).c_str(), empty.serverCpu, 0, "s");
    Line(("Xvfb CPU while the clock ran" + over).c_str(), clock.xvfbCpu, 0, "s");
    Line(("Xvfb CPU while the empty program ran" + over).c_str(), empty.xvfbCpu, 0, "s");
    return 0;
}
