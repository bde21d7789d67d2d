#pragma once
// Alarms as registry values, written and read with bare registry calls: the
// baseline of the store's save and load, the seeding of the program's key,
// and the floor of its start-up with many alarms.

#include "alarms/AlarmFields.h"

#include <windows.h>

#include <string>
#include <vector>

namespace bench {

// One value of an alarm's subkey.
struct StoredValue {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

using StoredAlarm = std::vector<StoredValue>;

// The values of the alarm's registry key, as the store writes them.
inline StoredAlarm StoredValuesOf(const CAlarmData& alarm)
{
    StoredAlarm values;
    PutRegistryValues(alarm, [&values](const wchar_t* name, DWORD type, const BYTE* data, DWORD size) {
        values.push_back(StoredValue{name, type, std::vector<BYTE>(data, data + size)});
        return true;
    });
    return values;
}

// Subkeys 1..n below the list key, each created below the open list key with
// its values set, and "AlarmCount"; false when a key could not be created.
inline bool BareSave(const std::wstring& listPath, const std::vector<StoredAlarm>& alarms)
{
    HKEY list = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, listPath.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &list,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool ok = true;
    for (size_t i = 0; i < alarms.size(); ++i) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(list, std::to_wstring(i + 1).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            ok = false;
            continue;
        }
        for (const StoredValue& value : alarms[i])
            RegSetValueExW(key, value.name, 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
        RegCloseKey(key);
    }
    const DWORD count = static_cast<DWORD>(alarms.size());
    RegSetValueExW(list, L"AlarmCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
    RegCloseKey(list);
    return ok;
}

// Reads the values of the alarms' layout back: each subkey opened below the
// open list key, each value queried once into a buffer large enough for it.
// The number of values read.
inline size_t BareLoad(const std::wstring& listPath, const StoredAlarm& layout)
{
    size_t read = 0;
    HKEY list = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, listPath.c_str(), 0, KEY_READ | KEY_WRITE, &list) != ERROR_SUCCESS)
        return 0;
    DWORD count = 0;
    DWORD type = 0;
    DWORD size = sizeof(count);
    RegQueryValueExW(list, L"AlarmCount", nullptr, &type, reinterpret_cast<BYTE*>(&count), &size);
    std::vector<BYTE> buffer(4096);
    for (DWORD i = 1; i <= count; ++i) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(list, std::to_wstring(i).c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
            continue;
        for (const StoredValue& value : layout) {
            size = static_cast<DWORD>(buffer.size());
            read += RegQueryValueExW(key, value.name, nullptr, &type, buffer.data(), &size) == ERROR_SUCCESS;
        }
        RegCloseKey(key);
    }
    RegCloseKey(list);
    return read;
}

} // namespace bench
