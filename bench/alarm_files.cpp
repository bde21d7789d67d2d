// Alarm-file export and import of 1,000 alarms, against the bare profile calls
// for the same keys: WritePrivateProfileStringW of every key (the way an
// export through the profile functions writes) and GetPrivateProfileStringW of
// every key (an import that asks key by key).
//
//   bench_alarm_files [alarms-for-the-write-baseline]
//
// Under Wine every bare write rewrites the whole file, so their cost grows
// with the square of the count: 1,000 alarms take minutes. They are timed
// once, over the first 100 alarms unless told otherwise, against an export
// of the same alarms.
//
// Last, the import of 2,000 daily alarms dated 1 January 1601, each moved past
// the present on the way in, against 2,000 daily alarms dated today.

#include "BenchUtil.h"
#include "SampleAlarms.h"

#include "alarms/AlarmFile.h"
#include "core/DateTime.h"
#include "core/GdiPlusEx.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAlarms = 1000;
constexpr int kDailyAlarms = 2000;

std::wstring Folder()
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"MoravantisBench-" + std::to_wstring(GetCurrentProcessId());
}

double BareWrites(const std::wstring& path, int alarms)
{
    DeleteFileW(path.c_str());
    return bench::MedianMicroseconds(1, [&] {
        WritePrivateProfileStringW(L"Info", L"FileVersion", L"1", path.c_str());
        WritePrivateProfileStringW(L"Info", L"AlarmCount", std::to_wstring(alarms).c_str(), path.c_str());
        for (int i = 1; i <= alarms; ++i) {
            const std::wstring section = L"Alarm." + std::to_wstring(i);
            for (const CAlarmValue& key : kFileKeys)
                WritePrivateProfileStringW(section.c_str(), key.name, L"1", path.c_str());
        }
    });
}

double BareReads(const std::wstring& path)
{
    return bench::MedianMicroseconds(3, [&] {
        wchar_t buffer[8192];
        GetPrivateProfileStringW(L"Info", L"FileVersion", L"", buffer, 8192, path.c_str());
        GetPrivateProfileStringW(L"Info", L"AlarmCount", L"", buffer, 8192, path.c_str());
        for (int i = 1; i <= kAlarms; ++i) {
            const std::wstring section = L"Alarm." + std::to_wstring(i);
            for (const CAlarmValue& key : kFileKeys)
                GetPrivateProfileStringW(section.c_str(), key.name, L"", buffer, 8192, path.c_str());
        }
    });
}

// Daily alarms on the given date, at times spread over the day.
void SaveDailyAlarms(const std::wstring& path, SYSTEMTIME date)
{
    CAlarmList list;
    for (int i = 0; i < kDailyAlarms; ++i) {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_strAlarmName = L"Daily alarm " + std::to_wstring(i);
        alarm->m_nAlarmType = ALARM_DAILY;
        date.wHour = static_cast<WORD>(i * 43 / 3600 % 24);
        date.wMinute = static_cast<WORD>(i * 43 / 60 % 60);
        date.wSecond = static_cast<WORD>(i * 43 % 60);
        date.wMilliseconds = 0;
        alarm->m_stDateTime = date;
        alarm->m_stDateFirst = date;
        list.Add(std::move(alarm));
    }
    list.SaveToFile(path);
}

bench::Stats ImportDaily(const std::wstring& path, int& added)
{
    CAlarmList imported;
    CAlarmImport import;
    const bench::Stats stats = bench::MeasureMicroseconds(3, [&] {
        imported.Clear();
        imported.AddFromFile(path, import);
    });
    added = import.added;
    return stats;
}

} // namespace

int main(int argc, char** argv)
{
    const int bareAlarms = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, kAlarms) : 100;
    g_gdiPlus.Startup(); // the wait window draws with it

    const std::wstring folder = Folder();
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\alarms.alr";
    const std::wstring barePath = folder + L"\\bare.alr";

    CAlarmList list;
    for (int i = 0; i < kAlarms; ++i)
        list.Add(bench::SampleAlarm(i));
    list.Sort();
    CAlarmList head;
    for (int i = 0; i < bareAlarms; ++i)
        head.Add(std::make_unique<CAlarm>(*list.GetAt(static_cast<size_t>(i))));

    const double text = bench::MedianMicroseconds(5, [&] { BuildAlarmFileText(list); });
    const double write = bench::MedianMicroseconds(5, [&] { ReplaceFileWithText(path, BuildAlarmFileText(list)); });
    const double exportAll = bench::MedianMicroseconds(5, [&] { list.SaveToFile(path); });
    const double exportHead = bench::MedianMicroseconds(5, [&] { head.SaveToFile(barePath); });

    SYSTEMTIME now{};
    GetLocalTime(&now);
    size_t read = 0;
    const double sections = bench::MedianMicroseconds(5, [&] {
        read = ReadAlarmSections(path, ReadAlarmFileInfo(path).count, now).size();
    });
    CAlarmList imported;
    CAlarmImport import;
    const double importAll = bench::MedianMicroseconds(5, [&] {
        imported.Clear();
        imported.AddFromFile(path, import);
    });
    // Again into the list the file came from: every alarm is compared with every listed one.
    const double importPresent = bench::MedianMicroseconds(5, [&] { list.AddFromFile(path, import); });

    const double bareRead = BareReads(path);
    const double bareWrite = BareWrites(barePath, bareAlarms);

    bench::Report("build the file text of 1,000 alarms", text);
    bench::Report("write it (temporary file, flush, replace)", write);
    bench::Report("export 1,000 alarms (SaveToFile, wait window)", exportAll);
    bench::Report("read 1,000 alarm sections", sections);
    bench::Report("import 1,000 alarms (AddFromFile, wait window)", importAll, bareRead);
    bench::Report("import 1,000 alarms already listed", importPresent, bareRead);
    bench::Report("baseline: GetPrivateProfileStringW of every key", bareRead);
    char label[64];
    std::snprintf(label, sizeof(label), "export of the first %d alarms", bareAlarms);
    bench::Report(label, exportHead, bareWrite);
    std::snprintf(label, sizeof(label), "baseline: WritePrivateProfileStringW, %d alarms", bareAlarms);
    bench::Report(label, bareWrite);
    std::printf("read %zu alarms; the second import added %d, found %d present\n", read, import.added, import.present);

    const std::wstring oldPath = folder + L"\\daily1601.alr";
    const std::wstring todayPath = folder + L"\\dailytoday.alr";
    SaveDailyAlarms(oldPath, SYSTEMTIME{1601, 1, 1, 1, 0, 0, 0, 0});
    SaveDailyAlarms(todayPath, now);
    int addedToday = 0;
    int addedOld = 0;
    const bench::Stats today = ImportDaily(todayPath, addedToday);
    const bench::Stats old = ImportDaily(oldPath, addedOld);
    bench::Report("import 2,000 daily alarms dated today", today, "us");
    bench::Report("import 2,000 daily alarms dated 1601", old, "us", &today);
    std::printf("added %d alarms dated today, %d dated 1601\n", addedToday, addedOld);
    DeleteFileW(oldPath.c_str());
    DeleteFileW(todayPath.c_str());

    DeleteFileW(path.c_str());
    DeleteFileW(barePath.c_str());
    RemoveDirectoryW(folder.c_str());
    return 0;
}
