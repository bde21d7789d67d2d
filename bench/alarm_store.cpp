// Registry save and load of 1,000 alarms under a scratch key, against writing
// the same number of plain DWORD values as the baseline.

#include "BenchUtil.h"

#include "alarms/AlarmList.h"
#include "core/DateTime.h"
#include "framework/Profile.h"

#include <windows.h>

#include <string>

int main()
{
    const std::wstring root = L"Software\\MoravantisBench-" + std::to_wstring(GetCurrentProcessId());
    SetProfileKeyPathOverride(root);

    CAlarmList list;
    SYSTEMTIME base{2026, 1, 4, 1, 8, 0, 0, 0};
    for (int i = 0; i < 1000; ++i) {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_strAlarmName = L"Alarm number " + std::to_wstring(i);
        alarm->m_strMessageText = L"Time to do the thing that alarm " + std::to_wstring(i) + L" reminds of.";
        alarm->m_stDateTime = base;
        AddSeconds(alarm->m_stDateTime, i * 600);
        alarm->m_nAlarmType = i % 5;
        list.Add(std::move(alarm));
    }
    list.Sort();

    double save = bench::MedianMicroseconds(5, [&] { list.SaveToRegistry(); });
    CAlarmList loaded;
    double load = bench::MedianMicroseconds(5, [&] {
        loaded.Clear();
        loaded.LoadFromRegistry();
    });

    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (root + L"\\Baseline").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    double baseline = bench::MedianMicroseconds(5, [&] {
        for (DWORD i = 0; i < 1000; ++i) {
            std::wstring name = std::to_wstring(i);
            RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof(i));
        }
    });
    RegCloseKey(key);
    RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, root.c_str());

    bench::Report("save 1,000 alarms to the registry", save, baseline);
    bench::Report("load 1,000 alarms from the registry", load, baseline);
    bench::Report("baseline: 1,000 DWORD values in one key", baseline);
    std::printf("loaded %zu alarms\n", loaded.GetCount());
    return 0;
}
