// The alarm list in the registry: "AlarmCount" and one numbered subkey per
// alarm, 1..n in list order, under the program's key "Options\ListOfAlarms".
//
// A save that stops at any moment leaves the old list or the new one. The new
// list goes first into the staging key beside the list key, one binary record
// per alarm and "AlarmCount" last, which marks it complete; then the list key
// is rewritten and the staging key deleted. While a complete staging key
// exists it holds the stored list, and the list key may be half written: the
// next load takes the staged list and finishes the save.

#include "alarms/Alarm.h"
#include "alarms/AlarmList.h"

#include "core/DateTime.h"
#include "core/Registry.h"
#include "framework/Profile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <numeric>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
const wchar_t kCountValue[] = L"AlarmCount";
// The longest text that is read back, terminator included. Far above what the
// program itself stores (8,191 characters from an alarm file plus the
// "Repeat: " prefix); a longer value is not taken.
constexpr DWORD kMaxTextUnits = 32768;
// Texts up to this length, terminator included, are read with one request.
constexpr DWORD kCommonTextUnits = 512;
// Registry key names have at most 255 characters, value names 16,383.
constexpr DWORD kKeyNameBuffer = 256;
constexpr DWORD kValueNameBuffer = 16384;

// Where the values of one alarm are kept: its own registry key, or its record
// in the staging key. Both answer as the registry does.
class CAlarmValues {
public:
    virtual ~CAlarmValues() = default;
    // data may be null to learn the size; size in bytes, in and out.
    virtual LSTATUS Query(const wchar_t* name, DWORD& type, BYTE* data, DWORD& size) = 0;
    virtual LSTATUS Set(const wchar_t* name, DWORD type, const BYTE* data, DWORD size) = 0;
};

class CKeyValues : public CAlarmValues {
public:
    explicit CKeyValues(HKEY key) : m_key(key) {}
    LSTATUS Query(const wchar_t* name, DWORD& type, BYTE* data, DWORD& size) override
    {
        return GetRegistryAccess().QueryValue(m_key, name, type, data, size);
    }
    LSTATUS Set(const wchar_t* name, DWORD type, const BYTE* data, DWORD size) override
    {
        return GetRegistryAccess().SetValue(m_key, name, type, data, size);
    }

private:
    HKEY m_key;
};

// The values of one alarm packed into one binary value: for each value its
// name's length in characters, the name, the type, the data's size in bytes
// and the data. A staged list costs one registry write per alarm.
class CRecordValues : public CAlarmValues {
public:
    CRecordValues() = default;
    // Takes the values of a stored record; a damaged tail is left out.
    explicit CRecordValues(std::vector<BYTE> bytes) : m_bytes(std::move(bytes))
    {
        size_t pos = 0;
        DWORD length = 0;
        while (Take(pos, length) && length <= kValueNameBuffer && m_bytes.size() - pos >= length * sizeof(wchar_t)) {
            Entry entry;
            entry.name.resize(length);
            std::memcpy(entry.name.data(), m_bytes.data() + pos, length * sizeof(wchar_t));
            pos += length * sizeof(wchar_t);
            if (!Take(pos, entry.type) || !Take(pos, entry.size) || m_bytes.size() - pos < entry.size)
                break;
            entry.offset = pos;
            pos += entry.size;
            m_entries.push_back(std::move(entry));
        }
    }

    const std::vector<BYTE>& Bytes() const { return m_bytes; }

    LSTATUS Query(const wchar_t* name, DWORD& type, BYTE* data, DWORD& size) override
    {
        for (const Entry& entry : m_entries) {
            if (_wcsicmp(entry.name.c_str(), name) != 0)
                continue;
            type = entry.type;
            if (data && size < entry.size) {
                size = entry.size;
                return ERROR_MORE_DATA;
            }
            if (data && entry.size)
                std::memcpy(data, m_bytes.data() + entry.offset, entry.size);
            size = entry.size;
            return ERROR_SUCCESS;
        }
        return ERROR_FILE_NOT_FOUND;
    }

    LSTATUS Set(const wchar_t* name, DWORD type, const BYTE* data, DWORD size) override
    {
        const auto length = static_cast<DWORD>(wcslen(name));
        Put(&length, sizeof(length));
        Put(name, length * sizeof(wchar_t));
        Put(&type, sizeof(type));
        Put(&size, sizeof(size));
        m_entries.push_back(Entry{name, type, m_bytes.size(), size});
        Put(data, size);
        return ERROR_SUCCESS;
    }

private:
    struct Entry {
        std::wstring name;
        DWORD type = 0;
        size_t offset = 0;
        DWORD size = 0;
    };

    bool Take(size_t& pos, DWORD& value) const
    {
        if (m_bytes.size() - pos < sizeof(value))
            return false;
        std::memcpy(&value, m_bytes.data() + pos, sizeof(value));
        pos += sizeof(value);
        return true;
    }
    void Put(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }

    std::vector<BYTE> m_bytes;
    std::vector<Entry> m_entries;
};

bool ReadDword(CAlarmValues& values, const wchar_t* name, DWORD& value)
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (values.Query(name, type, reinterpret_cast<BYTE*>(&data), size) != ERROR_SUCCESS || type != REG_DWORD ||
        size != sizeof(data))
        return false;
    value = data;
    return true;
}

void ReadBool(CAlarmValues& values, const wchar_t* name, bool& value)
{
    DWORD data = 0;
    if (ReadDword(values, name, data))
        value = data != 0;
}

// Reads a REG_SZ or REG_EXPAND_SZ value whole (an expandable one as stored).
// Data of 0 bytes is the empty text; otherwise it must end in a NUL unit.
// Throws std::bad_alloc.
void ReadText(CAlarmValues& values, const wchar_t* name, std::wstring& value)
{
    auto isText = [](DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; };
    // A common text is read in one request; a longer one is read again in a
    // buffer of its size, and once more should it grow in between.
    wchar_t common[kCommonTextUnits];
    std::wstring longer;
    wchar_t* buffer = common;
    DWORD capacity = sizeof(common);
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0;
        DWORD size = capacity;
        const LSTATUS status = values.Query(name, type, reinterpret_cast<BYTE*>(buffer), size);
        if (status == ERROR_MORE_DATA) {
            if (size > kMaxTextUnits * sizeof(wchar_t))
                return;
            longer.assign(size / sizeof(wchar_t) + 1, L'\0');
            buffer = longer.data();
            capacity = size;
            continue;
        }
        if (status != ERROR_SUCCESS || !isText(type))
            return;
        if (size == 0) {
            value.clear();
            return;
        }
        const DWORD units = size / sizeof(wchar_t);
        if (size % sizeof(wchar_t) != 0 || size > capacity || buffer[units - 1] != L'\0')
            return;
        value.assign(buffer, wcslen(buffer));
        return;
    }
}

bool WriteDword(CAlarmValues& values, const wchar_t* name, DWORD value)
{
    return values.Set(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) == ERROR_SUCCESS;
}

bool IsAlarmValue(const wchar_t* name)
{
    for (const CAlarmValue& value : kRegistryValues)
        if (_wcsicmp(value.name, name) == 0)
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
    if (registry.QueryCounts(key, subkeys, values) != ERROR_SUCCESS || values <= kRegistryValues.size())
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

// The numbers of the alarm subkeys to read, ascending, up to the count. When
// the count does not exceed the subkeys present, they are the numbers 1 to the
// count, each opened directly (a missing one is skipped then); otherwise the
// subkeys present are listed, so a count far above them costs nothing.
std::vector<DWORD> AlarmNumbersToRead(HKEY key, DWORD count)
{
    std::vector<DWORD> numbers;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (GetRegistryAccess().QueryCounts(key, subkeys, values) == ERROR_SUCCESS && count <= subkeys) {
        numbers.resize(count);
        std::iota(numbers.begin(), numbers.end(), DWORD{1});
        return numbers;
    }
    // What could be listed is loaded, even when the listing broke off.
    ListAlarmNumbers(key, numbers);
    numbers.erase(std::upper_bound(numbers.begin(), numbers.end(), count), numbers.end());
    return numbers;
}

std::wstring AlarmKeyPath(const std::wstring& listPath, DWORD number)
{
    return listPath + L"\\" + std::to_wstring(number);
}

using AlarmRecords = std::span<const std::unique_ptr<CAlarm>>;

// The first date has the time of day of the next time, which is read before
// it; only its date is stored. The next time's day when none is read: either
// must lie in the first date's month.
void ReadFirstDate(const SYSTEMTIME& next, SYSTEMTIME& first, CAlarmValues& values)
{
    first = next;
    for (size_t i = 0; i < kDateValueCount; ++i) {
        DWORD value = 0;
        if (ReadDword(values, kFirstDateNames[i], value))
            first.*kTimeValues[i].field = TimeFieldFromStored(kTimeValues[i], static_cast<int>(value), first);
    }
    ClampDayToMonth(first);
    first.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(first));
}

void ReadAlarm(CAlarm& alarm, CAlarmValues& values)
{
    auto readDword = [&values](const wchar_t* name, DWORD& value) { return ReadDword(values, name, value); };
    for (const CAlarmField& field : kAlarmFields) {
        DWORD value = 0;
        switch (field.kind) {
        case AlarmFieldKind::Text:
            ReadText(values, field.name, alarm.*field.text);
            break;
        case AlarmFieldKind::Flag:
            ReadBool(values, field.name, alarm.*field.flag);
            break;
        case AlarmFieldKind::Number:
            if (ReadDword(values, field.name, value))
                alarm.*field.number = static_cast<int>(value);
            break;
        case AlarmFieldKind::Colour:
            if (ReadDword(values, field.name, value))
                alarm.*field.colour = ToRgb(value);
            break;
        case AlarmFieldKind::NextTime:
            LoadSystemTime(alarm.*field.time, readDword);
            break;
        case AlarmFieldKind::FirstDate:
            ReadFirstDate(alarm.m_stDateTime, alarm.*field.time, values);
            break;
        }
    }
}

// Every value of the alarm in table order (a time's fields widened to 32
// bits, as LoadSystemTime reads them); false at the first write that fails.
bool WriteAlarm(const CAlarm& alarm, CAlarmValues& values)
{
    return PutRegistryValues(alarm, [&values](const wchar_t* name, DWORD type, const BYTE* data, DWORD size) {
        return values.Set(name, type, data, size) == ERROR_SUCCESS;
    });
}

// Writes the alarms as subkeys 1..n of the list key and n as "AlarmCount",
// then deletes the numbered subkeys above n. An alarm that cannot be written
// leaves its number as it was and the save goes on with the next; such a save
// lowers no count and deletes no subkey, and gives false.
bool WriteListKey(AlarmRecords alarms)
{
    const std::wstring listPath = GetAlarmListKeyPath();
    CRegistryKey key;
    if (key.Create(listPath.c_str(), kAccess) != ERROR_SUCCESS)
        return false; // "Unable to create Alarm key section."
    CKeyValues values(key.Get());

    bool complete = true;
    DWORD number = 0;
    for (const auto& alarm : alarms)
        if (!alarm->SaveToRegistry(AlarmKeyPath(listPath, ++number)))
            complete = false;
    DWORD count = number;
    DWORD stored = 0;
    if (!complete && ReadDword(values, kCountValue, stored) && static_cast<int>(stored) > static_cast<int>(count))
        count = stored;
    if (!WriteDword(values, kCountValue, count) || !complete)
        return false;

    // Subkeys above the count come from a longer list before, or a hand edit.
    DWORD subkeys = 0;
    DWORD valueCount = 0;
    if (GetRegistryAccess().QueryCounts(key.Get(), subkeys, valueCount) == ERROR_SUCCESS && subkeys == count)
        return true;
    std::vector<DWORD> numbers;
    bool removed = ListAlarmNumbers(key.Get(), numbers);
    for (DWORD n : numbers)
        if (n > count && !RegDeleteKeyTree(AlarmKeyPath(listPath, n).c_str()))
            removed = false;
    return removed;
}

std::wstring StagingKeyPath() { return GetAlarmListKeyPath() + L"Staging"; }

enum class StagingState { None, Incomplete, Complete, Unknown };

// Whether a staging key is left, and its count when it is complete.
StagingState ProbeStaging(DWORD& count)
{
    CRegistryKey key;
    const LSTATUS opened = key.Open(StagingKeyPath().c_str(), kAccess);
    if (opened == ERROR_FILE_NOT_FOUND)
        return StagingState::None;
    if (opened != ERROR_SUCCESS)
        return StagingState::Unknown;
    DWORD type = 0;
    DWORD size = sizeof(count);
    const LSTATUS read =
        GetRegistryAccess().QueryValue(key.Get(), kCountValue, type, reinterpret_cast<BYTE*>(&count), size);
    if (read == ERROR_FILE_NOT_FOUND)
        return StagingState::Incomplete;
    if (read != ERROR_SUCCESS)
        return StagingState::Unknown;
    return type == REG_DWORD && size == sizeof(count) ? StagingState::Complete : StagingState::Incomplete;
}

// Writes the list into the staging key and marks it complete. A staging key
// left incomplete by an earlier save is written over: its count bounds what
// is read, so older records beyond it do not count.
bool StageAlarms(AlarmRecords alarms)
{
    CRegistryKey key;
    if (key.Create(StagingKeyPath().c_str(), kAccess) != ERROR_SUCCESS)
        return false;
    CKeyValues staging(key.Get());
    DWORD number = 0;
    for (const auto& alarm : alarms) {
        CRecordValues record;
        WriteAlarm(*alarm, record); // into memory: cannot fail
        const std::vector<BYTE>& bytes = record.Bytes();
        if (staging.Set(std::to_wstring(++number).c_str(), REG_BINARY, bytes.data(),
                        static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS)
            return false;
    }
    return WriteDword(staging, kCountValue, number);
}

// The alarms of a complete staging key, in their order; whole is false when
// some record could not be read.
std::vector<std::unique_ptr<CAlarm>> ReadStagedAlarms(DWORD count, bool& whole)
{
    std::vector<std::unique_ptr<CAlarm>> alarms;
    whole = false;
    CRegistryKey key;
    if (key.Open(StagingKeyPath().c_str(), kAccess) != ERROR_SUCCESS)
        return alarms;
    // The values present bound the reads, whatever the count claims.
    DWORD subkeys = 0;
    DWORD values = 0;
    if (static_cast<int>(count) <= 0 ||
        GetRegistryAccess().QueryCounts(key.Get(), subkeys, values) != ERROR_SUCCESS)
        return alarms;
    CRegistryAccess& registry = GetRegistryAccess();
    whole = count <= values;
    for (DWORD number = 1; number <= std::min(count, values); ++number) {
        const std::wstring name = std::to_wstring(number);
        DWORD type = 0;
        DWORD size = 0;
        std::vector<BYTE> bytes;
        if (registry.QueryValue(key.Get(), name.c_str(), type, nullptr, size) == ERROR_SUCCESS && type == REG_BINARY)
            bytes.resize(size);
        if (bytes.empty() || registry.QueryValue(key.Get(), name.c_str(), type, bytes.data(), size) != ERROR_SUCCESS ||
            type != REG_BINARY) {
            whole = false;
            continue;
        }
        bytes.resize(size);
        CRecordValues record(std::move(bytes));
        auto alarm = std::make_unique<CAlarm>();
        ReadAlarm(*alarm, record);
        alarms.push_back(std::move(alarm));
    }
    return alarms;
}

// True when no complete staging key is left.
bool DiscardStaging()
{
    const std::wstring path = StagingKeyPath();
    if (RegDeleteKeyTree(path.c_str()))
        return true;
    // A key that cannot go can still stop counting as complete.
    CRegistryKey key;
    if (key.Open(path.c_str(), kAccess) != ERROR_SUCCESS)
        return false;
    const LSTATUS status = GetRegistryAccess().DeleteValue(key.Get(), kCountValue);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

} // namespace

std::wstring GetAlarmListKeyPath() { return GetProfileKeyPath() + L"\\Options\\ListOfAlarms"; }

bool CAlarm::LoadFromRegistry(const std::wstring& keyPath)
{
    try {
        CRegistryKey key;
        if (key.Open(keyPath.c_str(), kAccess) != ERROR_SUCCESS)
            return false;
        CKeyValues values(key.Get());
        ReadAlarm(*this, values);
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
        CKeyValues values(key.Get());
        if (!WriteAlarm(*this, values))
            return false;
        RemoveForeignValues(key.Get());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CAlarmList::LoadFromRegistry()
{
    try {
        DWORD staged = 0;
        switch (ProbeStaging(staged)) {
        case StagingState::Complete: {
            bool whole = false;
            std::vector<std::unique_ptr<CAlarm>> alarms = ReadStagedAlarms(staged, whole);
            // The save that stopped is finished, so that the list key holds the
            // list again; a staged list that could not be read whole stays.
            if (whole && WriteListKey(alarms))
                DiscardStaging();
            int id = LargestId();
            for (auto& alarm : alarms)
                Append(std::move(alarm), ++id);
            return;
        }
        case StagingState::Incomplete:
            // The save stopped before it touched the list key.
            DiscardStaging();
            break;
        case StagingState::None:
        case StagingState::Unknown:
            break;
        }

        CRegistryKey list;
        if (list.Open(GetAlarmListKeyPath().c_str(), kAccess) != ERROR_SUCCESS)
            return;
        DWORD count = 0;
        CKeyValues listValues(list.Get());
        if (!ReadDword(listValues, kCountValue, count) || static_cast<int>(count) <= 0)
            return;
        // Every alarm starts from the defaults of a new one, made once here.
        const CAlarm defaults;
        int id = LargestId();
        // A counted subkey that is missing is no alarm at all, not a default one.
        for (DWORD number : AlarmNumbersToRead(list.Get(), count)) {
            CRegistryKey key;
            if (key.Open(list.Get(), std::to_wstring(number).c_str(), kAccess) != ERROR_SUCCESS)
                continue;
            auto alarm = std::make_unique<CAlarm>(defaults);
            CKeyValues values(key.Get());
            ReadAlarm(*alarm, values);
            Append(std::move(alarm), ++id);
        }
    } catch (const std::bad_alloc&) {
        // The alarms read so far stay.
    }
}

bool CAlarmList::SaveToRegistry() const
{
    try {
        DWORD staged = 0;
        switch (ProbeStaging(staged)) {
        case StagingState::Unknown:
            return false;
        case StagingState::Complete:
            // A save stopped after staging: its list stays the stored one
            // until the list key is whole again.
            break;
        case StagingState::None:
        case StagingState::Incomplete:
            if (!StageAlarms(m_alarms))
                return false;
            break;
        }
        return WriteListKey(m_alarms) && DiscardStaging();
    } catch (const std::bad_alloc&) {
        return false;
    }
}
