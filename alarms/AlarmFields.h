#pragma once
// What an alarm holds, and the one table of the fields that are stored. The
// registry store, the alarm files, the comparison and the benchmarks walk the
// table: a new stored field is a member of CAlarmData and a row of
// kAlarmFields, both here.

#include "core/DateTime.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

// Recurrence kinds as stored under "AlarmType". Stored values outside 0..4 are
// kept as they are; they have no name and no step.
enum AlarmType : int {
    ALARM_SINGLE = 0,
    ALARM_YEARLY = 1,
    ALARM_MONTHLY = 2,
    ALARM_DAILY = 3,
    ALARM_WEEKLY = 4,
};

// The data of one alarm, with the defaults of a new one (CAlarm's constructor
// adds the sound and the time). CAlarm adds what is done with it.
struct CAlarmData {
    int m_nId = 0; // identity within the list while the program runs; never stored
    bool m_bActive = true;
    int m_nAlarmType = ALARM_SINGLE;
    std::wstring m_strAlarmName;
    bool m_bSoundPlay = false;
    std::wstring m_strSoundPath;
    SYSTEMTIME m_stDateTime{};
    SYSTEMTIME m_stDateFirst{};
    bool m_bMessageShow = true;
    std::wstring m_strMessageText;
    bool m_bProgramRun = false;
    std::wstring m_strProgramPath;
    std::wstring m_strProgramArguments;
    bool m_bOpenURL = false;
    std::wstring m_strOpenURLAddress;
    bool m_bProcessIfTimePassed = true;
    COLORREF m_clrMessageWnd = 0x4080FF;
    COLORREF m_clrMessageText = 0xFFFFFF;
};

// How a stored field is kept.
enum class AlarmFieldKind {
    Text,      // REG_SZ; in a file, the text on one line
    Flag,      // 0 or 1; any nonzero number reads as true
    Number,    // a signed 32-bit number, read as stored
    Colour,    // a COLORREF, read back as its 24 RGB bits (ToRgb)
    NextTime,  // the values of kTimeValues; in a file, the alarm's date and its time of day
    FirstDate, // the date alone, under kFirstDateNames, with the next time's time of day; not in a file
};

struct CAlarmField {
    AlarmFieldKind kind;
    const wchar_t* name; // registry value and file key; null for a time, whose values have their own names
    // The member, in the slot of the kind.
    std::wstring CAlarmData::*text;
    bool CAlarmData::*flag;
    int CAlarmData::*number;
    COLORREF CAlarmData::*colour;
    SYSTEMTIME CAlarmData::*time;
    int filePlace;         // 1.. the field's place among the keys of a file's section; 0: not in a file
    long long fileDefault; // what the import takes for a key that the section lacks
};

constexpr CAlarmField TextField(const wchar_t* name, std::wstring CAlarmData::*member, int filePlace)
{
    return {AlarmFieldKind::Text, name, member, nullptr, nullptr, nullptr, nullptr, filePlace, 0};
}
constexpr CAlarmField FlagField(const wchar_t* name, bool CAlarmData::*member, int filePlace, bool fileDefault = false)
{
    return {AlarmFieldKind::Flag, name, nullptr, member, nullptr, nullptr, nullptr, filePlace, fileDefault};
}
constexpr CAlarmField NumberField(const wchar_t* name, int CAlarmData::*member, int filePlace)
{
    return {AlarmFieldKind::Number, name, nullptr, nullptr, member, nullptr, nullptr, filePlace, 0};
}
constexpr CAlarmField ColourField(const wchar_t* name, COLORREF CAlarmData::*member, int filePlace,
                                  COLORREF fileDefault)
{
    return {AlarmFieldKind::Colour, name, nullptr, nullptr, nullptr, member, nullptr, filePlace, fileDefault};
}
constexpr CAlarmField NextTimeField(SYSTEMTIME CAlarmData::*member, int filePlace)
{
    return {AlarmFieldKind::NextTime, nullptr, nullptr, nullptr, nullptr, nullptr, member, filePlace, 0};
}
constexpr CAlarmField FirstDateField(SYSTEMTIME CAlarmData::*member)
{
    return {AlarmFieldKind::FirstDate, nullptr, nullptr, nullptr, nullptr, nullptr, member, 0, 0};
}

// The stored fields in the order of their registry values. The file place
// orders the keys of a file's section; an import default is given where it is
// not 0 (and differs from a new alarm's: an imported alarm without "Active" is
// inactive, and its message window takes another colour).
inline constexpr CAlarmField kAlarmFields[] = {
    //         registry value / file key  member                                   file place, import default
    TextField(L"AlarmName",              &CAlarmData::m_strAlarmName,              2),
    FlagField(L"SoundPlay",              &CAlarmData::m_bSoundPlay,                4),
    FlagField(L"MessageShow",            &CAlarmData::m_bMessageShow,              6),
    TextField(L"MessageText",            &CAlarmData::m_strMessageText,            7),
    NextTimeField(                       &CAlarmData::m_stDateTime,                8),
    FirstDateField(                      &CAlarmData::m_stDateFirst),
    TextField(L"SoundPath",              &CAlarmData::m_strSoundPath,              5),
    FlagField(L"ProgramRun",             &CAlarmData::m_bProgramRun,               9),
    TextField(L"ProgramPath",            &CAlarmData::m_strProgramPath,            10),
    TextField(L"ProgramArguments",       &CAlarmData::m_strProgramArguments,       11),
    FlagField(L"ProcessIfTimePassed",    &CAlarmData::m_bProcessIfTimePassed,      14, true),
    FlagField(L"Active",                 &CAlarmData::m_bActive,                   1),
    NumberField(L"AlarmType",            &CAlarmData::m_nAlarmType,                3),
    ColourField(L"ColorMessageWnd",      &CAlarmData::m_clrMessageWnd,             15, 0x7171FF),
    ColourField(L"ColorMessageText",     &CAlarmData::m_clrMessageText,            16, 0xFFFFFF),
    FlagField(L"OpenURL",                &CAlarmData::m_bOpenURL,                  12),
    TextField(L"OpenURLAddress",         &CAlarmData::m_strOpenURLAddress,         13),
};

// The first date's values, each holding the date value of kTimeValues at its place.
inline constexpr const wchar_t* kFirstDateNames[kDateValueCount] = {L"DateFirstYear", L"DateFirstMonth",
                                                                    L"DateFirstDay"};

// A colour as it is read back: its 24 RGB bits.
constexpr COLORREF ToRgb(unsigned long long value) { return static_cast<COLORREF>(value) & 0x00FFFFFF; }

// One registry value or file key: its name, its field and, of a time, the value of kTimeValues it holds.
struct CAlarmValue {
    const wchar_t* name = nullptr;
    const CAlarmField* field = nullptr;
    const CTimeValue* part = nullptr;
};

// The text of a Text value.
inline const std::wstring& TextOf(const CAlarmData& alarm, const CAlarmValue& value)
{
    return alarm.*value.field->text;
}

// The number that any other value holds: a flag as 0 or 1, the kind, a colour, a part of a time.
inline long long NumberOf(const CAlarmData& alarm, const CAlarmValue& value)
{
    const CAlarmField& field = *value.field;
    switch (field.kind) {
    case AlarmFieldKind::Flag:
        return alarm.*field.flag ? 1 : 0;
    case AlarmFieldKind::Number:
        return alarm.*field.number;
    case AlarmFieldKind::Colour:
        return alarm.*field.colour;
    case AlarmFieldKind::NextTime:
    case AlarmFieldKind::FirstDate:
        return (alarm.*field.time).*value.part->field;
    case AlarmFieldKind::Text:
        break;
    }
    return 0;
}

// Hands each registry value of the alarm to put(name, type, data, size), in
// the order in which they are written: texts as REG_SZ with their terminator,
// everything else as a REG_DWORD. Stops at the first put that gives false.
template <typename Put>
bool PutRegistryValues(const CAlarmData& alarm, Put&& put);

namespace alarmfields {

constexpr size_t ValueCount(const CAlarmField& field)
{
    switch (field.kind) {
    case AlarmFieldKind::NextTime:
        return std::size(kTimeValues);
    case AlarmFieldKind::FirstDate:
        return kDateValueCount;
    default:
        return 1;
    }
}

template <size_t N>
constexpr void AppendValues(std::array<CAlarmValue, N>& values, size_t& count, const CAlarmField& field)
{
    for (size_t i = 0; i < ValueCount(field); ++i) {
        CAlarmValue& value = values[count++];
        value.field = &field;
        if (field.kind == AlarmFieldKind::NextTime || field.kind == AlarmFieldKind::FirstDate) {
            value.part = &kTimeValues[i];
            value.name = field.kind == AlarmFieldKind::NextTime ? kTimeValues[i].name : kFirstDateNames[i];
        } else {
            value.name = field.name;
        }
    }
}

constexpr size_t RegistryValueCount()
{
    size_t count = 0;
    for (const CAlarmField& field : kAlarmFields)
        count += ValueCount(field);
    return count;
}

constexpr size_t FileFieldCount()
{
    size_t count = 0;
    for (const CAlarmField& field : kAlarmFields)
        count += field.filePlace > 0;
    return count;
}

constexpr size_t FileKeyCount()
{
    size_t count = 0;
    for (const CAlarmField& field : kAlarmFields)
        count += field.filePlace > 0 ? ValueCount(field) : 0;
    return count;
}

constexpr auto MakeRegistryValues()
{
    std::array<CAlarmValue, RegistryValueCount()> values{};
    size_t count = 0;
    for (const CAlarmField& field : kAlarmFields)
        AppendValues(values, count, field);
    return values;
}

constexpr auto MakeFileKeys()
{
    std::array<CAlarmValue, FileKeyCount()> keys{};
    size_t count = 0;
    for (size_t place = 1; place <= FileFieldCount(); ++place)
        for (const CAlarmField& field : kAlarmFields)
            if (static_cast<size_t>(field.filePlace) == place)
                AppendValues(keys, count, field);
    return keys;
}

// Each file place from 1 to the number of fields in a file is taken once.
constexpr bool FilePlacesAreDistinct()
{
    for (size_t place = 1; place <= FileFieldCount(); ++place) {
        size_t holders = 0;
        for (const CAlarmField& field : kAlarmFields)
            holders += static_cast<size_t>(field.filePlace) == place;
        if (holders != 1)
            return false;
    }
    return true;
}

// The first date takes the next time's time of day, so the next time comes first.
constexpr bool NextTimeComesBeforeTheFirstDate()
{
    int next = -1;
    int first = -1;
    for (int i = 0; i < static_cast<int>(std::size(kAlarmFields)); ++i) {
        if (kAlarmFields[i].kind == AlarmFieldKind::NextTime)
            next = next < 0 ? i : -2;
        if (kAlarmFields[i].kind == AlarmFieldKind::FirstDate)
            first = first < 0 ? i : -2;
    }
    return next >= 0 && first > next;
}

} // namespace alarmfields

static_assert(alarmfields::FilePlacesAreDistinct(), "each field in a file needs a place of its own");
static_assert(alarmfields::NextTimeComesBeforeTheFirstDate(), "one next time, then one first date");

// The values of an alarm's registry key, in the order in which they are written.
inline constexpr auto kRegistryValues = alarmfields::MakeRegistryValues();
// The keys of an alarm's section in a file, in the order in which they are written.
inline constexpr auto kFileKeys = alarmfields::MakeFileKeys();

template <typename Put>
bool PutRegistryValues(const CAlarmData& alarm, Put&& put)
{
    for (const CAlarmValue& value : kRegistryValues) {
        bool taken = false;
        if (value.field->kind == AlarmFieldKind::Text) {
            const std::wstring& text = TextOf(alarm, value);
            taken = put(value.name, DWORD{REG_SZ}, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        } else {
            const auto number = static_cast<DWORD>(NumberOf(alarm, value));
            taken = put(value.name, DWORD{REG_DWORD}, reinterpret_cast<const BYTE*>(&number), DWORD{sizeof(number)});
        }
        if (!taken)
            return false;
    }
    return true;
}
