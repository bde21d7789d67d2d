// The alarm list in the registry: "AlarmCount" and one numbered subkey per
// alarm, 1..n in list order, under the program's key "Options\ListOfAlarms".

#include "alarms/Alarm.h"
#include "alarms/AlarmList.h"

#include "core/DateTime.h"
#include "core/Registry.h"
#include "framework/Profile.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
constexpr COLORREF kRgbMask = 0x00FFFFFF;
// The longest text that is read back, terminator included. Far above what the
// program itself stores (8,191 characters from an alarm file plus the
// "Repeat: " prefix); a longer value is not taken.
constexpr DWORD kMaxTextUnits = 32768;
// Registry key names have at most 255 characters, value names 16,383.
constexpr DWORD kKeyNameBuffer = 256;
constexpr DWORD kValueNameBuffer = 16384;

// The values of one alarm, in the order in which they are written.
const wchar_t* const kAlarmValues[] = {
    L"AlarmName",        L"SoundPlay",      L"MessageShow",         L"MessageText",  L"DateYear",
    L"DateMonth",        L"DateDay",        L"TimeHour",            L"TimeMinutes",  L"TimeSeconds",
    L"DateFirstYear",    L"DateFirstMonth", L"DateFirstDay",        L"SoundPath",    L"ProgramRun",
    L"ProgramPath",      L"ProgramArguments", L"ProcessIfTimePassed", L"Active",     L"AlarmType",
    L"ColorMessageWnd",  L"ColorMessageText", L"OpenURL",           L"OpenURLAddress",
};
constexpr DWORD kAlarmValueCount = sizeof(kAlarmValues) / sizeof(kAlarmValues[0]);

bool ReadDword(HKEY key, const wchar_t* name, DWORD& value)
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (GetRegistryAccess().QueryValue(key, name, type, reinterpret_cast<BYTE*>(&data), size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(data))
        return false;
    value = data;
    return true;
}

void ReadBool(HKEY key, const wchar_t* name, bool& value)
{
    DWORD data = 0;
    if (ReadDword(key, name, data))
        value = data != 0;
}

// Reads a REG_SZ or REG_EXPAND_SZ value whole (an expandable one as stored).
// Data of 0 bytes is the empty text; otherwise it must end in a NUL unit.
// Throws std::bad_alloc.
void ReadText(HKEY key, const wchar_t* name, std::wstring& value)
{
    CRegistryAccess& registry = GetRegistryAccess();
    auto isText = [](DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; };
    // The value may grow between asking its size and reading it; try again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (registry.QueryValue(key, name, type, nullptr, size) != ERROR_SUCCESS || !isText(type))
            return;
        if (size > kMaxTextUnits * sizeof(wchar_t))
            return;
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD read = size;
        LSTATUS status = registry.QueryValue(key, name, type, reinterpret_cast<BYTE*>(text.data()), read);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS || !isText(type))
            return;
        if (read == 0) {
            value.clear();
            return;
        }
        if (read % sizeof(wchar_t) != 0 || read > size || text[read / sizeof(wchar_t) - 1] != L'\0')
            return;
        text.resize(wcslen(text.c_str()));
        value.swap(text);
        return;
    }
}

bool WriteDword(HKEY key, const wchar_t* name, DWORD value)
{
    return GetRegistryAccess().SetValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                        sizeof(value)) == ERROR_SUCCESS;
}

bool WriteBool(HKEY key, const wchar_t* name, bool value) { return WriteDword(key, name, value ? 1 : 0); }

bool WriteText(HKEY key, const wchar_t* name, const std::wstring& value)
{
    DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return GetRegistryAccess().SetValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size) ==
           ERROR_SUCCESS;
}

WORD Clamp(DWORD value, int low, int high)
{
    return static_cast<WORD>(std::clamp(static_cast<int>(value), low, high));
}

bool IsAlarmValue(const wchar_t* name)
{
    for (const wchar_t* known : kAlarmValues)
        if (_wcsicmp(known, name) == 0)
            return true;
    return false;
}

// Deletes values of an earlier layout or of a hand edit, so that the key holds
// exactly what was just written. Failures here cost nothing to the alarm.
void RemoveForeignValues(HKEY key)
{
    CRegistryAccess& registry = GetRegistryAccess();
    DWORD subkeys = 0;
    DWORD values = 0;
    if (registry.QueryCounts(key, subkeys, values) != ERROR_SUCCESS || values <= kAlarmValueCount)
        return;
    std::vector<std::wstring> foreign;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kValueNameBuffer];
        DWORD length = kValueNameBuffer;
        if (registry.EnumValue(key, index, name, length) != ERROR_SUCCESS)
            break;
        if (!IsAlarmValue(name))
            foreign.emplace_back(name, length);
    }
    for (const std::wstring& name : foreign)
        registry.DeleteValue(key, name.c_str());
}

// An alarm's subkey name: a decimal number from 1 without leading zeros.
bool ParseAlarmNumber(const wchar_t* name, DWORD& number)
{
    if (!name || name[0] < L'1' || name[0] > L'9')
        return false;
    unsigned long long value = 0;
    for (const wchar_t* p = name; *p; ++p) {
        if (*p < L'0' || *p > L'9')
            return false;
        value = value * 10 + static_cast<unsigned>(*p - L'0');
        if (value > INT_MAX)
            return false;
    }
    number = static_cast<DWORD>(value);
    return true;
}

// The numbers of the alarm subkeys present, ascending; false when the key
// could not be listed to its end. Asking the key for its subkeys keeps the
// cost at what is stored, whatever "AlarmCount" claims.
bool ListAlarmNumbers(HKEY key, std::vector<DWORD>& numbers)
{
    numbers.clear();
    LSTATUS status = ERROR_SUCCESS;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kKeyNameBuffer] = {};
        status = GetRegistryAccess().EnumKey(key, index, name, kKeyNameBuffer);
        if (status != ERROR_SUCCESS)
            break;
        DWORD number = 0;
        if (ParseAlarmNumber(name, number))
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return status == ERROR_NO_MORE_ITEMS;
}

std::wstring AlarmKeyPath(const std::wstring& listPath, DWORD number)
{
    return listPath + L"\\" + std::to_wstring(number);
}

} // namespace

std::wstring GetAlarmListKeyPath() { return GetProfileKeyPath() + L"\\Options\\ListOfAlarms"; }

bool CAlarm::LoadFromRegistry(const std::wstring& keyPath)
{
    try {
        CRegistryKey key;
        if (key.Open(keyPath.c_str(), kAccess) != ERROR_SUCCESS)
            return false;
        HKEY k = key.Get();

        ReadBool(k, L"SoundPlay", m_bSoundPlay);
        ReadBool(k, L"MessageShow", m_bMessageShow);

        LoadSystemTime(m_stDateTime, k);
        // The first date has the time of day of the next time; only its date is stored.
        m_stDateFirst = m_stDateTime;
        DWORD value = 0;
        if (ReadDword(k, L"DateFirstYear", value))
            m_stDateFirst.wYear = static_cast<WORD>(value & 0xFFFF);
        if (ReadDword(k, L"DateFirstMonth", value))
            m_stDateFirst.wMonth = Clamp(value, 1, 12);
        if (ReadDword(k, L"DateFirstDay", value))
            m_stDateFirst.wDay = Clamp(value, 1, GetDaysInMonth(m_stDateFirst.wMonth, m_stDateFirst.wYear));
        m_stDateFirst.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(m_stDateFirst));

        ReadText(k, L"AlarmName", m_strAlarmName);
        ReadText(k, L"MessageText", m_strMessageText);
        ReadText(k, L"SoundPath", m_strSoundPath);
        ReadBool(k, L"ProgramRun", m_bProgramRun);
        ReadText(k, L"ProgramPath", m_strProgramPath);
        ReadText(k, L"ProgramArguments", m_strProgramArguments);
        ReadBool(k, L"OpenURL", m_bOpenURL);
        ReadText(k, L"OpenURLAddress", m_strOpenURLAddress);
        ReadBool(k, L"ProcessIfTimePassed", m_bProcessIfTimePassed);
        ReadBool(k, L"Active", m_bActive);
        if (ReadDword(k, L"AlarmType", value))
            m_nAlarmType = static_cast<int>(value);
        if (ReadDword(k, L"ColorMessageWnd", value))
            m_clrMessageWnd = value & kRgbMask;
        if (ReadDword(k, L"ColorMessageText", value))
            m_clrMessageText = value & kRgbMask;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CAlarm::SaveToRegistry(const std::wstring& keyPath) const
{
    try {
        CRegistryKey key;
        if (key.Open(keyPath.c_str(), kAccess) != ERROR_SUCCESS &&
            key.Create(keyPath.c_str(), kAccess) != ERROR_SUCCESS)
            return false; // "Unable to create Alarm key item."
        HKEY k = key.Get();
        const SYSTEMTIME& next = m_stDateTime;
        const SYSTEMTIME& first = m_stDateFirst;
        // The six values of the next time as LoadSystemTime reads them, each
        // field widened to 32 bits; written here so that a failure is seen.
        bool written = WriteText(k, L"AlarmName", m_strAlarmName) &&
                       WriteBool(k, L"SoundPlay", m_bSoundPlay) &&
                       WriteBool(k, L"MessageShow", m_bMessageShow) &&
                       WriteText(k, L"MessageText", m_strMessageText) &&
                       WriteDword(k, L"DateYear", next.wYear) &&
                       WriteDword(k, L"DateMonth", next.wMonth) &&
                       WriteDword(k, L"DateDay", next.wDay) &&
                       WriteDword(k, L"TimeHour", next.wHour) &&
                       WriteDword(k, L"TimeMinutes", next.wMinute) &&
                       WriteDword(k, L"TimeSeconds", next.wSecond) &&
                       WriteDword(k, L"DateFirstYear", first.wYear) &&
                       WriteDword(k, L"DateFirstMonth", first.wMonth) &&
                       WriteDword(k, L"DateFirstDay", first.wDay) &&
                       WriteText(k, L"SoundPath", m_strSoundPath) &&
                       WriteBool(k, L"ProgramRun", m_bProgramRun) &&
                       WriteText(k, L"ProgramPath", m_strProgramPath) &&
                       WriteText(k, L"ProgramArguments", m_strProgramArguments) &&
                       WriteBool(k, L"ProcessIfTimePassed", m_bProcessIfTimePassed) &&
                       WriteBool(k, L"Active", m_bActive) &&
                       WriteDword(k, L"AlarmType", static_cast<DWORD>(m_nAlarmType)) &&
                       WriteDword(k, L"ColorMessageWnd", m_clrMessageWnd) &&
                       WriteDword(k, L"ColorMessageText", m_clrMessageText) &&
                       WriteBool(k, L"OpenURL", m_bOpenURL) &&
                       WriteText(k, L"OpenURLAddress", m_strOpenURLAddress);
        if (!written)
            return false;
        RemoveForeignValues(k);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CAlarmList::LoadFromRegistry()
{
    try {
        const std::wstring listPath = GetAlarmListKeyPath();
        std::vector<DWORD> numbers;
        {
            CRegistryKey key;
            if (key.Open(listPath.c_str(), kAccess) != ERROR_SUCCESS)
                return;
            DWORD count = 0;
            if (!ReadDword(key.Get(), L"AlarmCount", count) || static_cast<int>(count) <= 0)
                return;
            // What could be listed is loaded, even when the listing broke off.
            ListAlarmNumbers(key.Get(), numbers);
            numbers.erase(std::upper_bound(numbers.begin(), numbers.end(), count), numbers.end());
        }
        // A counted subkey that is missing is no alarm at all, not a default one.
        for (DWORD number : numbers) {
            auto alarm = std::make_unique<CAlarm>();
            if (alarm->LoadFromRegistry(AlarmKeyPath(listPath, number)))
                Add(std::move(alarm));
        }
    } catch (const std::bad_alloc&) {
        // The alarms read so far stay.
    }
}

bool CAlarmList::SaveToRegistry() const
{
    // The old list stays readable until the new one is complete: the alarms
    // are written over it first, the count next, and only then are the
    // subkeys above the count removed.
    try {
        const std::wstring listPath = GetAlarmListKeyPath();
        CRegistryKey key;
        if (key.Create(listPath.c_str(), kAccess) != ERROR_SUCCESS)
            return false; // "Unable to create Alarm key section."

        bool complete = true;
        DWORD written = 0;
        for (const auto& alarm : m_alarms) {
            // A failed alarm leaves no gap: the next one takes its number.
            if (alarm->SaveToRegistry(AlarmKeyPath(listPath, written + 1)))
                ++written;
            else
                complete = false;
        }
        if (!WriteDword(key.Get(), L"AlarmCount", written))
            return false;

        std::vector<DWORD> numbers;
        if (!ListAlarmNumbers(key.Get(), numbers))
            complete = false;
        for (DWORD number : numbers)
            if (number > written && !RegDeleteKeyTree(AlarmKeyPath(listPath, number).c_str()))
                complete = false;
        return complete;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
