// Start-up of the real program until its clock window shows: with 10,000
// future alarms stored against the same program with none, in the same run and
// the same Wine prefix, the two alternating. Also the floor under the first:
// the bare registry calls that read the same stored values back.
//
// bench_start_time <Moravantis.exe> [runs] [alarms]

#include "BenchUtil.h"
#include "ProgramBench.h"

#include "E2eSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One start; its time in ms, or a negative number when the clock did not show.
double TimeStart(const std::wstring& exe)
{
    bench::StartedProgram program;
    if (!bench::StartProgram(exe, e2e::kClockClass, program))
        return -1;
    const double ms = program.startMs;
    bench::EndProgram(program, true);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: bench_start_time <Moravantis.exe> [runs] [alarms]\n");
        return 2;
    }
    const std::wstring exe = e2e::ToWindowsPath(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const int alarms = argc > 3 ? std::atoi(argv[3]) : 10000;

    // A first start loads every library from disk; it is not counted.
    bench::ClearAlarmList();
    if (TimeStart(exe) < 0) {
        std::printf("the clock did not show\n");
        return 1;
    }

    // The layout of a stored alarm, for reading the stored values back bare.
    const bench::StoredAlarm layout = bench::SeededAlarm(1, SYSTEMTIME{});
    std::vector<double> none, many, bare;
    for (int run = 0; run < runs; ++run) {
        bench::ClearAlarmList();
        const double empty = TimeStart(exe);
        // A day ahead and ten minutes apart: nothing to catch up, nothing to fire.
        if (!bench::SeedAlarmList(alarms, 86400)) {
            std::printf("the alarms could not be stored\n");
            return 1;
        }
        const double full = TimeStart(exe);
        if (empty < 0 || full < 0) {
            std::printf("the clock did not show\n");
            return 1;
        }
        none.push_back(empty);
        many.push_back(full);
        bare.push_back(bench::MeasureMicroseconds(1, [&] { bench::BareLoad(e2e::kAlarmsKey, layout); }).median /
                       1000.0);
    }
    bench::ClearAlarmList();

    const bench::Stats noneStats = bench::Summarize(none);
    const bench::Stats manyStats = bench::Summarize(many);
    const bench::Stats bareStats = bench::Summarize(bare);
    const std::string count = std::to_string(alarms);
    bench::Report(("start until the clock shows, " + count + " alarms").c_str(), manyStats, "ms", &noneStats);
    bench::Report("baseline: start until the clock shows, no alarms", noneStats, "ms");
    // What the Wine server alone takes to hand out the stored values.
    bench::Report(("floor: bare open and query of the " + count + " alarms' values").c_str(), bareStats, "ms");
    return 0;
}
