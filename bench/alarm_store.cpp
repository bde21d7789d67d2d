// Registry save and load of 1,000 alarms under a scratch key, each against the
// bare registry calls that store or read the same values in the same subkeys:
// for the save, create each alarm's subkey below the open list key and set its
// values; for the load, open each subkey and query each value once into a
// buffer large enough for it.

#include "BenchUtil.h"
#include "SampleAlarms.h"
#include "StoredAlarms.h"

#include "alarms/AlarmList.h"
#include "core/DateTime.h"
#include "framework/Profile.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr int kAlarms = 1000;
constexpr int kRuns = 7;

} // namespace

int main()
{
    const std::wstring root = L"Software\\MoravantisBench-" + std::to_wstring(GetCurrentProcessId());
    SetProfileKeyPathOverride(root);
    // The baseline writes and reads the very subkeys the store uses.
    const std::wstring bareListPath = GetAlarmListKeyPath();

    CAlarmList list;
    std::vector<bench::StoredAlarm> values;
    for (int i = 0; i < kAlarms; ++i) {
        auto alarm = bench::SampleAlarm(i);
        values.push_back(bench::StoredValuesOf(*alarm));
        list.Add(std::move(alarm));
    }

    // Each program figure is taken right after its baseline, so that both meet
    // the same state of the Wine server.
    std::vector<double> save, bareSave, load, bareLoad;
    CAlarmList loaded;
    size_t bareRead = 0;
    for (int run = 0; run < kRuns; ++run) {
        bareSave.push_back(bench::MeasureMicroseconds(1, [&] { bench::BareSave(bareListPath, values); }).median);
        save.push_back(bench::MeasureMicroseconds(1, [&] { list.SaveToRegistry(); }).median);
        bareLoad.push_back(
            bench::MeasureMicroseconds(1, [&] { bareRead = bench::BareLoad(bareListPath, values.front()); }).median);
        load.push_back(bench::MeasureMicroseconds(1, [&] {
            loaded.Clear();
            loaded.LoadFromRegistry();
        }).median);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, root.c_str());

    const bench::Stats saveStats = bench::Summarize(save);
    const bench::Stats bareSaveStats = bench::Summarize(bareSave);
    const bench::Stats loadStats = bench::Summarize(load);
    const bench::Stats bareLoadStats = bench::Summarize(bareLoad);
    bench::Report("save 1,000 alarms to the registry", saveStats, "us", &bareSaveStats);
    bench::Report("baseline: bare create and set of the same values", bareSaveStats, "us");
    bench::Report("load 1,000 alarms from the registry", loadStats, "us", &bareLoadStats);
    bench::Report("baseline: bare open and query of the same values", bareLoadStats, "us");
    std::printf("loaded %zu alarms; the baseline read %zu values\n", loaded.GetCount(), bareRead);
    return loaded.GetCount() == kAlarms ? 0 : 1;
}
