/*
 * Tests how CAlarmList and CAlarm save an alarm list to the registry under HKEY_CURRENT_USER and
 * load it back. Each test works below a scratch key, which serves as the profile root, and uses a
 * fixed clock. The code under test reaches the registry through a replaceable access object set by
 * SetRegistryAccess. Subclasses of CRegistryAccess make chosen calls fail, count reads or throw,
 * to show that a save stopped part way never loses a stored list. The helpers in the first
 * namespace call the Win32 registry API directly and so bypass that object, which lets them lay
 * out and inspect the stored values independently of the code under test.
 */
#include "alarms/AlarmList.h"

#include "core/DateTime.h"
#include "core/Registry.h"
#include "framework/Profile.h"

#include "common/TestTime.h"
#include "common/ScratchKey.h"
#include "common/Watchdog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

using testutil::CScratchKey;

namespace {

// Supplies the local time the code under test reads once SetLocalTimeSource is given this
// function. The struct is zeroed first, so the day of week and the milliseconds stay 0.
void FixedNow(SYSTEMTIME& now)
{
    now = {};
    now.wYear = 2024;
    now.wMonth = 5;
    now.wDay = 6;
    now.wHour = 10;
    now.wMinute = 3;
    now.wSecond = 27;
}

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    // Short form of testutil::MakeTime so that the test dates fit on one line.
    return testutil::MakeTime(year, month, day, hour, minute, second);
}

// Direct registry access for setting up and checking, below HKEY_CURRENT_USER.
HKEY CreateRaw(const std::wstring& path)
{
    HKEY key = nullptr;
    // The status is ignored. SetRaw asserts that the handle is not null, and
    // StoredLayoutOfOneAlarm uses it only on a key the save has already made.
    RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

// Writes any type with any byte size, so ValueRules can store malformed data. A failing ASSERT
// here only returns from this helper, and the calling test still records the failure.
void SetRaw(const std::wstring& path, const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = CreateRaw(path);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

void SetDword(const std::wstring& path, const wchar_t* name, DWORD value)
{
    SetRaw(path, name, REG_DWORD, &value, sizeof(value));
}

void SetText(const std::wstring& path, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ)
{
    // The size counts the terminating NUL: "abc" takes (3 + 1) * 2 = 8 bytes.
    SetRaw(path, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool ReadRaw(const std::wstring& path, const wchar_t* name, DWORD& type, std::vector<BYTE>& data)
{
    DWORD size = 0;
    // First request asks only for the size; RRF_RT_ANY accepts any type and RRF_NOEXPAND returns
    // REG_EXPAND_SZ text as stored.
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return false;
    // The buffer takes the reported size, and a second request fills it; if that request fails the
    // helper returns false.
    data.assign(size, 0);
    return RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(),
                        &size) == ERROR_SUCCESS;
}

DWORD StoredCount(const std::wstring& listPath)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // The marker is returned when the count is missing, is not a REG_DWORD or is not 4 bytes, so
    // it cannot be confused with a stored count of 0.
    if (!ReadRaw(listPath, L"AlarmCount", type, data) || type != REG_DWORD || data.size() != 4)
        return 0xDEADBEEF;
    return *reinterpret_cast<const DWORD*>(data.data());
}

std::vector<std::wstring> Subkeys(const std::wstring& path)
{
    // Returns names in enumeration order, and nothing when the key is missing; each name must fit
    // in 256 characters with its NUL.
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0; RegEnumKeyW(key, i, name, 256) == ERROR_SUCCESS; ++i)
        names.push_back(name);
    RegCloseKey(key);
    return names;
}

// The list as a reader that follows the layout sees it: "AlarmCount" and the
// names in subkeys 1..count ("?" for a subkey that is missing).
std::vector<std::wstring> StoredByLayout(const std::wstring& listPath)
{
    std::vector<std::wstring> names;
    const DWORD count = StoredCount(listPath);
    // The loop stops at once on the marker, so a list key without a valid count reads as no alarms
    // at all.
    for (DWORD i = 1; count != 0xDEADBEEF && i <= count; ++i) {
        DWORD type = 0;
        std::vector<BYTE> data;
        // Only REG_SZ counts; the stored data ends in its NUL, so building the string from the
        // pointer stops there.
        if (ReadRaw(listPath + L"\\" + std::to_wstring(i), L"AlarmName", type, data) && type == REG_SZ)
            names.emplace_back(reinterpret_cast<const wchar_t*>(data.data()));
        else
            names.emplace_back(L"?");
    }
    return names;
}

std::vector<std::wstring> Names(const CAlarmList& list)
{
    std::vector<std::wstring> names;
    // Reads the list in its own order through GetAt, so tests compare order as well as content.
    for (size_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i)->m_strAlarmName);
    return names;
}

void Fill(CAlarmList& list, const std::vector<std::wstring>& names)
{
    // Clearing first makes the list hold exactly the given names; every other field keeps the
    // CAlarm default, and the ids are whatever Add hands out.
    list.Clear();
    for (const std::wstring& name : names) {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_strAlarmName = name;
        list.Add(std::move(alarm));
    }
}

// Every field away from its default.
CAlarm FullAlarm()
{
    CAlarm alarm;
    alarm.m_bActive = false;
    alarm.m_nAlarmType = ALARM_MONTHLY;
    alarm.m_strAlarmName = L"Dentist \u0417\u0443\u0431";
    alarm.m_bSoundPlay = true;
    alarm.m_strSoundPath = L"D:\\Sounds\\bell.wav";
    alarm.m_stDateTime = Time(2025, 7, 9, 18, 45, 30);
    // The first date shares the 18:45:30 of m_stDateTime, so the equality check still holds after
    // a load fills the first date's time from the next time.
    alarm.m_stDateFirst = Time(2023, 2, 28, 18, 45, 30);
    alarm.m_bMessageShow = false;
    alarm.m_strMessageText = L"Bring the card";
    alarm.m_bProgramRun = true;
    alarm.m_strProgramPath = L"C:\\Tools\\run.exe";
    alarm.m_strProgramArguments = L"/quiet \"x y\"";
    alarm.m_bOpenURL = true;
    alarm.m_strOpenURLAddress = L"https://example.org/a?b=c";
    alarm.m_bProcessIfTimePassed = false;
    // Both colours use only the low 24 bits; ValueRules shows that a load drops any higher byte,
    // which would break the round trip.
    alarm.m_clrMessageWnd = 0x123456;
    alarm.m_clrMessageText = 0xABCDEF;
    return alarm;
}

class AlarmStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path override must be in place before GetAlarmListKeyPath is called, so that
        // listPath lies inside the scratch key.
        SetLocalTimeSource(FixedNow);
        SetProfileKeyPathOverride(scratch.Path());
        listPath = GetAlarmListKeyPath();
    }
    void TearDown() override
    {
        // Passing null returns the code under test to its default registry access; tests that
        // inject a fake also reset it themselves before checking.
        SetRegistryAccess(nullptr);
        SetProfileKeyPathOverride(L"");
        SetLocalTimeSource(nullptr);
    }

    // Numbered subkey of the list key, counted from 1 in plain decimal, as the stored layout
    // expects.
    std::wstring AlarmPath(int number) const { return listPath + L"\\" + std::to_wstring(number); }

    std::vector<std::wstring> Load()
    {
        // A fresh list holds nothing before the load, so the names returned are only what the
        // registry yields.
        CAlarmList list;
        list.LoadFromRegistry();
        return Names(list);
    }

    CScratchKey scratch;
    std::wstring listPath;
};

} // namespace

TEST_F(AlarmStoreTest, SavedListLiesBelowTheProgramsOptionsAndNothingBeside)
{
    CAlarmList list;
    Fill(list, {L"A", L"B"});
    ASSERT_TRUE(list.SaveToRegistry());
    const std::wstring options = scratch.Path() + L"\\Options";
    // The save creates Options and ListOfAlarms below the profile root and leaves no other key
    // beside them.
    EXPECT_EQ(Subkeys(scratch.Path()), std::vector<std::wstring>{L"Options"});
    EXPECT_EQ(Subkeys(options), std::vector<std::wstring>{L"ListOfAlarms"});
    EXPECT_EQ(StoredByLayout(options + L"\\ListOfAlarms"), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(AlarmStoreTest, EveryFieldRoundTrips)
{
    const CAlarm original = FullAlarm();
    // A single alarm saved directly to subkey 1, without a list or a count.
    ASSERT_TRUE(original.SaveToRegistry(AlarmPath(1)));

    CAlarm loaded;
    ASSERT_TRUE(loaded.LoadFromRegistry(AlarmPath(1)));
    EXPECT_TRUE(loaded == original);
    // The alarm's own load sets no id; ids come only from the list.
    EXPECT_EQ(loaded.m_nId, 0);
    // Only the first date's date is stored; its time of day is the next time's.
    EXPECT_EQ(loaded.m_stDateFirst.wHour, 18);
    EXPECT_EQ(loaded.m_stDateFirst.wMinute, 45);
    EXPECT_EQ(loaded.m_stDateFirst.wSecond, 30);
    // 28 February 2023 was a Tuesday; the next time, 9 July 2025, a Wednesday.
    EXPECT_EQ(loaded.m_stDateFirst.wDayOfWeek, 2);
    EXPECT_EQ(loaded.m_stDateTime.wDayOfWeek, 3);

    // Each flag, both ways: a default-valued record must come back as well.
    CAlarm plain;
    // The sound path is set to the empty text so that the empty text is also shown to round-trip.
    plain.m_strSoundPath.clear();
    ASSERT_TRUE(plain.SaveToRegistry(AlarmPath(2)));
    // Starting from an alarm whose every field is away from its default shows that the load
    // overwrites each field, including flags that are false.
    CAlarm reloaded = original;
    ASSERT_TRUE(reloaded.LoadFromRegistry(AlarmPath(2)));
    EXPECT_TRUE(reloaded == plain);
}

TEST_F(AlarmStoreTest, StoredLayoutOfOneAlarm)
{
    ASSERT_TRUE(FullAlarm().SaveToRegistry(AlarmPath(1)));
    struct Expected {
        const wchar_t* name;
        DWORD type;
        std::wstring text;
        DWORD number;
    };
    // Every value name, its registry type and its content; ALARM_MONTHLY is stored as 2, and flags
    // as the numbers 0 and 1.
    const Expected values[] = {
        {L"AlarmName", REG_SZ, L"Dentist \u0417\u0443\u0431", 0},
        {L"SoundPlay", REG_DWORD, L"", 1},
        {L"MessageShow", REG_DWORD, L"", 0},
        {L"MessageText", REG_SZ, L"Bring the card", 0},
        {L"DateYear", REG_DWORD, L"", 2025},
        {L"DateMonth", REG_DWORD, L"", 7},
        {L"DateDay", REG_DWORD, L"", 9},
        {L"TimeHour", REG_DWORD, L"", 18},
        {L"TimeMinutes", REG_DWORD, L"", 45},
        {L"TimeSeconds", REG_DWORD, L"", 30},
        {L"DateFirstYear", REG_DWORD, L"", 2023},
        {L"DateFirstMonth", REG_DWORD, L"", 2},
        {L"DateFirstDay", REG_DWORD, L"", 28},
        {L"SoundPath", REG_SZ, L"D:\\Sounds\\bell.wav", 0},
        {L"ProgramRun", REG_DWORD, L"", 1},
        {L"ProgramPath", REG_SZ, L"C:\\Tools\\run.exe", 0},
        {L"ProgramArguments", REG_SZ, L"/quiet \"x y\"", 0},
        {L"ProcessIfTimePassed", REG_DWORD, L"", 0},
        {L"Active", REG_DWORD, L"", 0},
        {L"AlarmType", REG_DWORD, L"", 2},
        {L"ColorMessageWnd", REG_DWORD, L"", 0x123456},
        {L"ColorMessageText", REG_DWORD, L"", 0xABCDEF},
        {L"OpenURL", REG_DWORD, L"", 1},
        {L"OpenURLAddress", REG_SZ, L"https://example.org/a?b=c", 0},
    };
    for (const Expected& value : values) {
        // The trace names the index in the table, so a failure shows which value broke.
        SCOPED_TRACE(testing::Message() << "value " << static_cast<int>(&value - values));
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(ReadRaw(AlarmPath(1), value.name, type, data));
        EXPECT_EQ(type, value.type);
        if (value.type == REG_SZ) {
            // Stored text size counts the terminating NUL, as SetText writes it.
            ASSERT_EQ(data.size(), (value.text.size() + 1) * sizeof(wchar_t));
            EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(data.data())), value.text);
        } else {
            ASSERT_EQ(data.size(), 4u);
            EXPECT_EQ(*reinterpret_cast<const DWORD*>(data.data()), value.number);
        }
    }
    HKEY key = CreateRaw(AlarmPath(1));
    DWORD count = 0;
    // Only the value count is asked for, to show that the saved key holds as many values as
    // kRegistryValues lists and no others.
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    EXPECT_EQ(count, kRegistryValues.size());
}

TEST_F(AlarmStoreTest, ListRoundTripsInOrderWithNewIds)
{
    CAlarmList list;
    std::vector<std::wstring> names;
    for (int i = 0; i < 12; ++i) // past 9, so that "10" does not sort before "2"
        names.push_back(L"Alarm " + std::to_wstring(i));
    Fill(list, names);
    // Ids set out of order before the save do not survive it: the loaded alarms get 1 to 12 in
    // list order.
    list.GetAt(0)->m_nId = 70;
    list.GetAt(1)->m_nId = 30;
    ASSERT_TRUE(list.SaveToRegistry());
    EXPECT_EQ(StoredCount(listPath), 12u);

    CAlarmList loaded;
    loaded.LoadFromRegistry();
    EXPECT_EQ(Names(loaded), names);
    for (size_t i = 0; i < loaded.GetCount(); ++i)
        EXPECT_EQ(loaded.GetAt(i)->m_nId, static_cast<int>(i + 1));
}

TEST_F(AlarmStoreTest, LoadAppendsToWhatTheListHolds)
{
    CAlarmList stored;
    Fill(stored, {L"B", L"C"});
    ASSERT_TRUE(stored.SaveToRegistry());
    CAlarmList list;
    Fill(list, {L"A"});
    list.LoadFromRegistry();
    // Loaded alarms follow what the list already held; C, third in the list, gets id 3.
    EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(list.GetAt(2)->m_nId, 3);
}

TEST_F(AlarmStoreTest, EmptyListStoresACountOfZero)
{
    CAlarmList list;
    ASSERT_TRUE(list.SaveToRegistry());
    // An empty list still writes a count of 0 and creates no subkey.
    EXPECT_EQ(StoredCount(listPath), 0u);
    EXPECT_TRUE(Subkeys(listPath).empty());
    EXPECT_TRUE(Load().empty());
}

TEST_F(AlarmStoreTest, ShorterListLeavesNoSubkeyAboveTheCount)
{
    CAlarmList list;
    Fill(list, {L"1", L"2", L"3", L"4", L"5"});
    ASSERT_TRUE(list.SaveToRegistry());
    // A value the save does not write is placed in subkey 1, and beside it a subkey whose name is
    // not a number.
    SetText(AlarmPath(1), L"Stale", L"from a hand edit");
    SetText(listPath + L"\\Notes", L"Keep", L"not an alarm");

    Fill(list, {L"x", L"y"});
    ASSERT_TRUE(list.SaveToRegistry());
    EXPECT_EQ(StoredCount(listPath), 2u);
    for (int number = 3; number <= 5; ++number)
        EXPECT_FALSE(KeyExists(AlarmPath(number))) << number;
    // A subkey whose name is not an alarm number is left alone.
    EXPECT_TRUE(KeyExists(listPath + L"\\Notes"));
    // Rewritten afresh: nothing but the alarm's own values.
    DWORD type = 0;
    std::vector<BYTE> data;
    EXPECT_FALSE(ReadRaw(AlarmPath(1), L"Stale", type, data));
    EXPECT_EQ(Load(), (std::vector<std::wstring>{L"x", L"y"}));
}

namespace {

// Every registry call after the first `budget` ones fails, as if the program
// had stopped there; closing still works.
class CStoppingRegistry : public CRegistryAccess {
public:
    // A negative budget lets every call through, which is how the test first counts the calls of a
    // whole save.
    long budget = -1; // no limit
    long calls = 0;

    // Counts every call, including refused ones; with budget 2 the calls made at counts 0 and 1
    // pass and every later one fails. Closing is not overridden, so open handles still close.
    bool Pass() { return calls++ < budget || budget < 0; }
    LSTATUS OpenKey(const wchar_t* p, REGSAM a, HKEY& k) override
    {
        return Pass() ? CRegistryAccess::OpenKey(p, a, k) : ERROR_ACCESS_DENIED;
    }
    LSTATUS OpenSubKey(HKEY parent, const wchar_t* n, REGSAM a, HKEY& k) override
    {
        return Pass() ? CRegistryAccess::OpenSubKey(parent, n, a, k) : ERROR_ACCESS_DENIED;
    }
    LSTATUS CreateKey(const wchar_t* p, REGSAM a, HKEY& k) override
    {
        return Pass() ? CRegistryAccess::CreateKey(p, a, k) : ERROR_ACCESS_DENIED;
    }
    LSTATUS DeleteKey(const wchar_t* p) override { return Pass() ? CRegistryAccess::DeleteKey(p) : ERROR_ACCESS_DENIED; }
    LSTATUS EnumKey(HKEY k, DWORD i, wchar_t* n, DWORD s) override
    {
        return Pass() ? CRegistryAccess::EnumKey(k, i, n, s) : ERROR_ACCESS_DENIED;
    }
    LSTATUS EnumValue(HKEY k, DWORD i, wchar_t* n, DWORD& s) override
    {
        return Pass() ? CRegistryAccess::EnumValue(k, i, n, s) : ERROR_ACCESS_DENIED;
    }
    LSTATUS QueryCounts(HKEY k, DWORD& s, DWORD& v) override
    {
        return Pass() ? CRegistryAccess::QueryCounts(k, s, v) : ERROR_ACCESS_DENIED;
    }
    LSTATUS QueryValue(HKEY k, const wchar_t* n, DWORD& t, BYTE* d, DWORD& s) override
    {
        return Pass() ? CRegistryAccess::QueryValue(k, n, t, d, s) : ERROR_ACCESS_DENIED;
    }
    LSTATUS SetValue(HKEY k, const wchar_t* n, DWORD t, const BYTE* d, DWORD s) override
    {
        return Pass() ? CRegistryAccess::SetValue(k, n, t, d, s) : ERROR_ACCESS_DENIED;
    }
    LSTATUS DeleteValue(HKEY k, const wchar_t* n) override
    {
        return Pass() ? CRegistryAccess::DeleteValue(k, n) : ERROR_ACCESS_DENIED;
    }
};

} // namespace

TEST_F(AlarmStoreTest, SaveStoppedAtAnyCallLeavesTheOldListOrTheNewOneWhole)
{
    const std::vector<std::wstring> oldNames{L"A", L"B", L"C"};
    const std::vector<std::wstring> third{L"T"};
    struct Case {
        const char* what;
        std::vector<std::wstring> newNames;
        bool thenSaveAgain; // a second save, stopped at the same call, before the load
    };
    const Case cases[] = {
        {"reordered", {L"C", L"A", L"B"}, false},
        {"shorter", {L"C"}, false},
        {"longer", {L"B", L"D", L"A", L"C"}, false},
        {"reordered, saved again", {L"C", L"A", L"B"}, true},
    };
    const std::wstring options = scratch.Path() + L"\\Options";
    for (const Case& c : cases) {
        CStoppingRegistry stopping;
        CAlarmList list;
        // A whole save over the old list, counted.
        Fill(list, oldNames);
        // The first pass runs with no limit and only counts the calls a whole save over the old
        // list makes.
        ASSERT_TRUE(list.SaveToRegistry());
        Fill(list, c.newNames);
        SetRegistryAccess(&stopping);
        ASSERT_TRUE(list.SaveToRegistry());
        SetRegistryAccess(nullptr);
        const long total = stopping.calls;

        // Budget 0 refuses the first call; only budget == total lets the whole save through, which
        // is why the save must report success exactly then.
        for (long budget = 0; budget <= total; ++budget) {
            SCOPED_TRACE(testing::Message() << c.what << ": stopped after " << budget << " of " << total << " calls");
            Fill(list, oldNames);
            ASSERT_TRUE(list.SaveToRegistry());

            Fill(list, c.newNames);
            // Each round restores the old list first, so every stopped save starts from the same
            // stored state and makes the same calls.
            stopping.calls = 0;
            stopping.budget = budget;
            SetRegistryAccess(&stopping);
            EXPECT_EQ(list.SaveToRegistry(), budget == total);
            if (c.thenSaveAgain) {
                Fill(list, third);
                // The second save is stopped at the same call number, since the budget is kept and
                // only the count is reset.
                stopping.calls = 0;
                list.SaveToRegistry();
            }
            SetRegistryAccess(nullptr);

            const std::vector<std::wstring> loaded = Load();
            // Whatever call the save stopped at, the load returns one list whole: the old one, the
            // new one, or the third when a second save ran.
            EXPECT_TRUE(loaded == oldNames || loaded == c.newNames || (c.thenSaveAgain && loaded == third))
                << testing::PrintToString(loaded);
            // The load finished what the save left: the list key holds the list again.
            EXPECT_EQ(StoredByLayout(listPath), loaded);
            // After the load no other key is left under Options beside the list key.
            EXPECT_EQ(Subkeys(options), std::vector<std::wstring>{L"ListOfAlarms"});
        }
    }
}

namespace {

// Fails the write of one value whose text data equals a given text.
class CFailingWrite : public CRegistryAccess {
public:
    std::wstring valueName;
    std::wstring text;

    LSTATUS SetValue(HKEY k, const wchar_t* n, DWORD t, const BYTE* d, DWORD s) override
    {
        // An empty text fails every write of that value name; otherwise the data is compared as
        // NUL-terminated wide text.
        if (valueName == n && (text.empty() || text == reinterpret_cast<const wchar_t*>(d)))
            return ERROR_ACCESS_DENIED;
        return CRegistryAccess::SetValue(k, n, t, d, s);
    }
};

} // namespace

namespace {

// Neither opens nor creates one key.
class CFailingKey : public CRegistryAccess {
public:
    std::wstring path;

    LSTATUS OpenKey(const wchar_t* p, REGSAM a, HKEY& k) override
    {
        // Matches the full path case-insensitively; keys reached through OpenSubKey are not
        // matched.
        return _wcsicmp(p, path.c_str()) == 0 ? ERROR_ACCESS_DENIED : CRegistryAccess::OpenKey(p, a, k);
    }
    LSTATUS CreateKey(const wchar_t* p, REGSAM a, HKEY& k) override
    {
        return _wcsicmp(p, path.c_str()) == 0 ? ERROR_ACCESS_DENIED : CRegistryAccess::CreateKey(p, a, k);
    }
};

} // namespace

TEST_F(AlarmStoreTest, AlarmThatCannotBeWrittenLosesNoStoredAlarm)
{
    const std::vector<std::wstring> oldNames{L"old 1", L"old 2", L"old 3", L"old 4"};
    struct Case {
        const char* what;
        std::vector<std::wstring> names;
        int failing; // the number of the alarm that cannot be written
        bool keyFails; // its key, or a value in it
        std::vector<std::wstring> listKey; // what the list key holds after the save
    };
    // With "key of the second", subkey 1 gets A, subkey 2 keeps old 2, subkey 3 gets C and subkey
    // 4 keeps old 4, because the count is not lowered. Subkey 5 in the longer case never existed
    // and reads as "?".
    const Case cases[] = {
        {"key of the second", {L"A", L"B", L"C"}, 2, true, {L"A", L"old 2", L"C", L"old 4"}},
        {"key of the first", {L"A", L"B", L"C"}, 1, true, {L"old 1", L"B", L"C", L"old 4"}},
        {"key of the last of a longer list", {L"A", L"B", L"C", L"D", L"E"}, 5, true, {L"A", L"B", L"C", L"D", L"?"}},
        {"value of the second", {L"A", L"B", L"C"}, 2, false, {L"A", L"old 2", L"C", L"old 4"}},
        {"value of the only one", {L"A"}, 1, false, {L"old 1", L"old 2", L"old 3", L"old 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlarmList list;
        Fill(list, oldNames);
        ASSERT_TRUE(list.SaveToRegistry());

        CFailingKey failingKey;
        failingKey.path = AlarmPath(c.failing);
        CFailingWrite failingValue;
        failingValue.valueName = L"AlarmName";
        // The failing alarm's own name, so only that alarm's AlarmName write fails when the value
        // case is chosen.
        failingValue.text = c.names[c.failing - 1];
        Fill(list, c.names);
        // The cast gives both branches of the conditional the common base type.
        SetRegistryAccess(c.keyFails ? static_cast<CRegistryAccess*>(&failingKey) : &failingValue);
        EXPECT_FALSE(list.SaveToRegistry());
        SetRegistryAccess(nullptr);

        // The later alarms kept their numbers; the count was not lowered and
        // no subkey deleted.
        EXPECT_EQ(StoredByLayout(listPath), c.listKey);
        // Until a save gets through, the list staged by this one is the stored list.
        EXPECT_EQ(Load(), c.names);
        // After that load the list key holds the staged list in the numbered layout.
        EXPECT_EQ(StoredByLayout(listPath), c.names);
    }
}

// Texts are read with one request when they are short and again at their
// size when they are long; both roads, from the list key and from a list left
// staged by a save that could not finish.
TEST_F(AlarmStoreTest, TextsOfEveryLengthReadBackWhole)
{
    // Lengths from none to 32766, with pairs on both sides of several sizes; the message text adds
    // one more character, up to 32767.
    const size_t lengths[] = {0, 1, 259, 260, 510, 511, 512, 513, 1023, 1024, 1025, 4096, 8199, 32766};
    for (const bool staged : {false, true}) {
        for (size_t length : lengths) {
            SCOPED_TRACE(testing::Message() << (staged ? "staged, " : "list key, ") << length << " characters");
            CAlarm alarm = FullAlarm();
            std::wstring text(length, L'\u0436');
            // A letter on every seventh place makes a shifted or repeated chunk of the text show
            // up in the comparison.
            for (size_t i = 0; i < length; i += 7)
                text[i] = static_cast<wchar_t>(L'a' + i % 26);
            alarm.m_strAlarmName = text;
            alarm.m_strMessageText = text + L"!";
            alarm.m_strSoundPath = text;
            alarm.m_strProgramPath = text;
            alarm.m_strProgramArguments = text;
            alarm.m_strOpenURLAddress = text;
            CAlarmList list;
            list.Add(std::make_unique<CAlarm>(alarm));

            // The alarm's key cannot be written: the staged list is the stored one.
            CFailingKey failingKey;
            failingKey.path = AlarmPath(1);
            // With the alarm's key refused, the save fails and the alarm exists only in the list
            // it staged.
            if (staged)
                SetRegistryAccess(&failingKey);
            EXPECT_EQ(list.SaveToRegistry(), !staged);
            SetRegistryAccess(nullptr);

            CAlarmList loaded;
            loaded.LoadFromRegistry();
            ASSERT_EQ(loaded.GetCount(), 1u);
            EXPECT_TRUE(*loaded.GetAt(0) == alarm);
            EXPECT_EQ(loaded.GetAt(0)->m_strMessageText.size(), length + 1);
            // The whole scratch tree is removed so that each round starts with nothing stored.
            RegDeleteTreeW(HKEY_CURRENT_USER, scratch.Path().c_str());
        }
    }
}

// A text is read with one request, and with a second one only when it is
// longer than the common buffer; every other value with one request.
TEST_F(AlarmStoreTest, EachValueIsReadWithOneRequestUnlessItIsALongText)
{
    class CCountingReads : public CRegistryAccess {
    public:
        std::map<std::wstring, int> reads;
        LSTATUS QueryValue(HKEY k, const wchar_t* n, DWORD& t, BYTE* d, DWORD& s) override
        {
            ++reads[n];
            return CRegistryAccess::QueryValue(k, n, t, d, s);
        }
    };
    CAlarmList list;
    // Only the middle name is long; the other texts keep their short defaults.
    Fill(list, {L"short", std::wstring(5000, L'l'), L"short again"});
    ASSERT_TRUE(list.SaveToRegistry());

    CCountingReads counting;
    SetRegistryAccess(&counting);
    CAlarmList loaded;
    loaded.LoadFromRegistry();
    SetRegistryAccess(nullptr);
    ASSERT_EQ(Names(loaded), Names(list));
    // Three names read once each, plus a second request for the 5000-character one, gives 4.
    EXPECT_EQ(counting.reads[L"AlarmName"], 4);
    for (const wchar_t* name : {L"MessageText", L"SoundPath", L"OpenURLAddress", L"Active", L"DateYear", L"AlarmType"})
        EXPECT_EQ(counting.reads[name], 3) << name;
}

// The ids of loaded alarms follow the largest id the list holds, one by one,
// whatever numbers their subkeys have.
TEST_F(AlarmStoreTest, LoadedAlarmsTakeTheIdsAfterTheLargestHeld)
{
    for (const bool staged : {false, true}) {
        SCOPED_TRACE(staged ? "staged" : "list key");
        // Each round starts with no stored data.
        RegDeleteTreeW(HKEY_CURRENT_USER, scratch.Path().c_str());
        if (staged) {
            CAlarmList stored;
            Fill(stored, {L"B", L"C", L"D"});
            CFailingKey failingKey;
            // Refusing subkey 2 makes the save fail after it has staged B, C and D.
            failingKey.path = AlarmPath(2);
            SetRegistryAccess(&failingKey);
            EXPECT_FALSE(stored.SaveToRegistry());
            SetRegistryAccess(nullptr);
        } else {
            // Subkey 2 is missing: the alarms after it close the gap.
            SetDword(listPath, L"AlarmCount", 4);
            for (auto [number, name] : {std::pair{1, L"B"}, std::pair{3, L"C"}, std::pair{4, L"D"}})
                SetText(AlarmPath(number), L"AlarmName", name);
        }

        CAlarmList list;
        Fill(list, {L"x", L"y", L"z"});
        // The largest id the list holds is 9, so the loaded alarms get 10, 11 and 12 and the next
        // Add gets 13, whatever their subkey numbers.
        list.GetAt(0)->m_nId = 3;
        list.GetAt(1)->m_nId = 9;
        list.GetAt(2)->m_nId = 5;
        list.LoadFromRegistry();
        ASSERT_EQ(Names(list), (std::vector<std::wstring>{L"x", L"y", L"z", L"B", L"C", L"D"}));
        std::vector<int> ids;
        for (size_t i = 0; i < list.GetCount(); ++i)
            ids.push_back(list.GetAt(i)->m_nId);
        EXPECT_EQ(ids, (std::vector<int>{3, 9, 5, 10, 11, 12}));
        EXPECT_EQ(list.Add(std::make_unique<CAlarm>())->m_nId, 13);
    }
}

TEST_F(AlarmStoreTest, CountThatCannotBeWrittenKeepsTheOldList)
{
    CAlarmList list;
    Fill(list, {L"A", L"B", L"C"});
    ASSERT_TRUE(list.SaveToRegistry());
    CFailingWrite failing;
    // An empty text makes every write of the count fail.
    failing.valueName = L"AlarmCount";
    Fill(list, {L"X"});
    SetRegistryAccess(&failing);
    EXPECT_FALSE(list.SaveToRegistry());
    SetRegistryAccess(nullptr);
    // The old count and subkeys stay in the list key, and the load returns the old list.
    EXPECT_EQ(StoredByLayout(listPath), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(Load(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(AlarmStoreTest, ListKeyThatCannotBeCreatedFailsTheSave)
{
    // A volatile key takes no lasting subkeys: the program's key below it
    // cannot be created.
    const std::wstring root = scratch.Path() + L"\\Volatile";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, root.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The profile root lies below the volatile key; TearDown clears the override.
    SetProfileKeyPathOverride(root + L"\\Program");

    CAlarmList list;
    Fill(list, {L"A"});
    EXPECT_FALSE(list.SaveToRegistry());
    // The failed save leaves nothing below the volatile key.
    EXPECT_TRUE(Subkeys(root).empty());
    EXPECT_TRUE(Load().empty());
}

TEST_F(AlarmStoreTest, CountRules)
{
    struct Case {
        const char* what;
        std::function<void(const std::wstring& listPath)> store;
        std::vector<std::wstring> loaded;
    };
    // Writes one subkey per given name, holding that same text as its AlarmName.
    auto alarms = [](const std::wstring& listPath, std::initializer_list<const wchar_t*> numbers) {
        for (const wchar_t* number : numbers)
            SetText(listPath + L"\\" + number, L"AlarmName", number);
    };
    const Case cases[] = {
        {"no list key", [](const std::wstring&) {}, {}},
        {"no count", [&](const std::wstring& p) { alarms(p, {L"1"}); }, {}},
        {"count as text",
         [&](const std::wstring& p) {
             alarms(p, {L"1"});
             SetText(p, L"AlarmCount", L"1");
         },
         {}},
        {"negative count",
         [&](const std::wstring& p) {
             alarms(p, {L"1"});
             // A count of 0xFFFFFFFF loads nothing.
             SetDword(p, L"AlarmCount", 0xFFFFFFFF);
         },
         {}},
        {"subkeys above the count",
         [&](const std::wstring& p) {
             alarms(p, {L"1", L"2"});
             // Subkey 2 lies above the count of 1 and is not read.
             SetDword(p, L"AlarmCount", 1);
         },
         {L"1"}},
        {"missing subkey is skipped",
         [&](const std::wstring& p) {
             alarms(p, {L"1", L"3"});
             SetDword(p, L"AlarmCount", 3);
         },
         {L"1", L"3"}},
        {"names that are not plain numbers",
         [&](const std::wstring& p) {
             // Only "2" is read: with a count of 3 the load looks for subkeys named exactly 1, 2
             // and 3, and "01", "+3" and "Notes" do not match.
             alarms(p, {L"01", L"2", L"+3", L"Notes"});
             SetDword(p, L"AlarmCount", 3);
         },
         {L"2"}},
        {"huge count, few subkeys",
         [&](const std::wstring& p) {
             alarms(p, {L"1", L"2"});
             // A huge count with two subkeys must load just those two; the watchdog below bounds
             // how long the load may take.
             SetDword(p, L"AlarmCount", 0x7FFFFFFF);
         },
         {L"1", L"2"}},
        {"missing subkey among as many other subkeys as counted",
         [&](const std::wstring& p) {
             alarms(p, {L"1", L"3", L"Notes"});
             // Three subkeys as counted, yet number 2 is missing and "Notes" is not read in its
             // place.
             SetDword(p, L"AlarmCount", 3);
         },
         {L"1", L"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the list key is removed, so each case stores from nothing.
        RegDeleteTreeW(HKEY_CURRENT_USER, listPath.c_str());
        c.store(listPath);
        std::vector<std::wstring> loaded;
        testutil::RunWithWatchdog(c.what, [&] { loaded = Load(); });
        EXPECT_EQ(loaded, c.loaded);
    }
}

TEST_F(AlarmStoreTest, MissingAlarmKeyIsNotRead)
{
    CAlarm alarm;
    // With no key at that path the load reports failure.
    EXPECT_FALSE(alarm.LoadFromRegistry(AlarmPath(1)));
}

TEST_F(AlarmStoreTest, ValueRules)
{
    const std::wstring name259(259, L'n');
    const std::wstring name8199 = L"Repeat: " + std::wstring(8191, L'r');
    const std::wstring url8191 = L"http://" + std::wstring(8184, L'u');
    // Longer than any length the store reads back.
    const std::wstring tooLong(40000, L'x');
    struct Case {
        const char* what;
        std::function<void(const std::wstring& path)> store;
        std::function<void(const CAlarm& alarm)> check;
    };
    const Case cases[] = {
        {"missing values keep the defaults", [](const std::wstring&) {},
         [](const CAlarm& a) { EXPECT_TRUE(a == CAlarm()); }},
        {"month 13 is December",
         [](const std::wstring& p) {
             SetDword(p, L"DateYear", 2024);
             // A month above 12 is clamped: 13 becomes 12.
             SetDword(p, L"DateMonth", 13);
         },
         [](const CAlarm& a) { EXPECT_EQ(a.m_stDateTime.wMonth, 12); }},
        {"day 31 of April is the 30th",
         [](const std::wstring& p) {
             SetDword(p, L"DateMonth", 4);
             // The day is clamped to the month's length: 31 April becomes 30.
             SetDword(p, L"DateDay", 31);
         },
         [](const CAlarm& a) { EXPECT_EQ(a.m_stDateTime.wDay, 30); }},
        {"first day 29 of February 2023",
         [](const std::wstring& p) {
             SetDword(p, L"DateFirstYear", 2023);
             SetDword(p, L"DateFirstMonth", 2);
             // 2023 has no 29 February, so the day becomes 28; the next case, in leap year 2024,
             // keeps 29.
             SetDword(p, L"DateFirstDay", 29);
         },
         [](const CAlarm& a) { EXPECT_EQ(a.m_stDateFirst.wDay, 28); }},
        {"first day 29 of February 2024",
         [](const std::wstring& p) {
             SetDword(p, L"DateFirstYear", 2024);
             SetDword(p, L"DateFirstMonth", 2);
             SetDword(p, L"DateFirstDay", 29);
         },
         [](const CAlarm& a) { EXPECT_EQ(a.m_stDateFirst.wDay, 29); }},
        {"first month and year out of range",
         [](const std::wstring& p) {
             SetDword(p, L"DateFirstYear", 0x000107E9);
             // A first month of 0 becomes 1.
             SetDword(p, L"DateFirstMonth", 0);
         },
         [](const CAlarm& a) {
             EXPECT_EQ(a.m_stDateFirst.wYear, 2025);
             EXPECT_EQ(a.m_stDateFirst.wMonth, 1);
         }},
        {"first month above 12",
         [](const std::wstring& p) { SetDword(p, L"DateFirstMonth", 99); },
         [](const CAlarm& a) { EXPECT_EQ(a.m_stDateFirst.wMonth, 12); }},
        {"flags stored as texts are ignored",
         [](const std::wstring& p) {
             SetText(p, L"Active", L"0");
             // The wrong type leaves the defaults: active stays true and sound play stays false.
             SetText(p, L"SoundPlay", L"1");
         },
         [](const CAlarm& a) {
             EXPECT_TRUE(a.m_bActive);
             EXPECT_FALSE(a.m_bSoundPlay);
         }},
        {"any nonzero number is true",
         [](const std::wstring& p) { SetDword(p, L"ProgramRun", 2); },
         [](const CAlarm& a) { EXPECT_TRUE(a.m_bProgramRun); }},
        {"numbers of the wrong size are ignored",
         [](const std::wstring& p) {
             WORD small = 1;
             // A 2-byte REG_DWORD and an 8-byte REG_QWORD are both ignored, so the defaults
             // remain.
             SetRaw(p, L"OpenURL", REG_DWORD, &small, sizeof(small));
             unsigned long long wide = 3;
             SetRaw(p, L"AlarmType", REG_QWORD, &wide, sizeof(wide));
         },
         [](const CAlarm& a) {
             EXPECT_FALSE(a.m_bOpenURL);
             EXPECT_EQ(a.m_nAlarmType, 0);
         }},
        {"kind outside 0..4 is kept",
         [](const std::wstring& p) { SetDword(p, L"AlarmType", 7); },
         [](const CAlarm& a) { EXPECT_EQ(a.m_nAlarmType, 7); }},
        {"colours keep their 24 RGB bits",
         [](const std::wstring& p) {
             // Any high byte is dropped: 0xFF123456 gives 0x123456.
             SetDword(p, L"ColorMessageWnd", 0xFF123456);
             SetDword(p, L"ColorMessageText", 0x01ABCDEF);
         },
         [](const CAlarm& a) {
             EXPECT_EQ(a.m_clrMessageWnd, 0x123456u);
             EXPECT_EQ(a.m_clrMessageText, 0xABCDEFu);
         }},
        {"name of 259 characters",
         [&](const std::wstring& p) { SetText(p, L"AlarmName", name259); },
         [&](const CAlarm& a) { EXPECT_EQ(a.m_strAlarmName, name259); }},
        {"longest texts the program stores",
         [&](const std::wstring& p) {
             for (const wchar_t* n : {L"AlarmName", L"MessageText", L"SoundPath", L"ProgramPath", L"ProgramArguments"})
                 SetText(p, n, name8199);
             SetText(p, L"OpenURLAddress", url8191);
         },
         [&](const CAlarm& a) {
             EXPECT_EQ(a.m_strAlarmName, name8199);
             EXPECT_EQ(a.m_strMessageText, name8199);
             EXPECT_EQ(a.m_strSoundPath, name8199);
             EXPECT_EQ(a.m_strProgramPath, name8199);
             EXPECT_EQ(a.m_strProgramArguments, name8199);
             EXPECT_EQ(a.m_strOpenURLAddress, url8191);
         }},
        {"text beyond any stored length is not taken",
         [&](const std::wstring& p) { SetText(p, L"MessageText", tooLong); },
         [](const CAlarm& a) { EXPECT_TRUE(a.m_strMessageText.empty()); }},
        {"the longest text read back, and one character more",
         [&](const std::wstring& p) {
             // 32767 characters are read back; 32768 characters are not taken, and the field stays
             // empty.
             SetText(p, L"MessageText", std::wstring(32767, L'm'));
             SetText(p, L"AlarmName", std::wstring(32768, L'n'));
         },
         [](const CAlarm& a) {
             EXPECT_EQ(a.m_strMessageText, std::wstring(32767, L'm'));
             EXPECT_TRUE(a.m_strAlarmName.empty());
         }},
        {"expandable text is taken as stored",
         [](const std::wstring& p) { SetText(p, L"SoundPath", L"%WINDIR%\\a.wav", REG_EXPAND_SZ); },
         [](const CAlarm& a) { EXPECT_EQ(a.m_strSoundPath, L"%WINDIR%\\a.wav"); }},
        {"texts of other types or without their terminator are ignored",
         [](const std::wstring& p) {
             // REG_BINARY is not taken as text even though its bytes hold a terminated string.
             SetRaw(p, L"AlarmName", REG_BINARY, L"bin", 8);
             // The registry counts a NUL right after the data in, so another character follows.
             SetRaw(p, L"MessageText", REG_SZ, L"abcd", 6); // no NUL
             // Seven bytes cannot hold whole wide characters.
             SetRaw(p, L"ProgramPath", REG_SZ, L"abc", 7);   // odd size
             // REG_MULTI_SZ is not taken as text.
             SetRaw(p, L"OpenURLAddress", REG_MULTI_SZ, L"a\0", 6);
         },
         [](const CAlarm& a) {
             EXPECT_TRUE(a.m_strAlarmName.empty());
             EXPECT_TRUE(a.m_strMessageText.empty());
             EXPECT_TRUE(a.m_strProgramPath.empty());
             EXPECT_TRUE(a.m_strOpenURLAddress.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeW(HKEY_CURRENT_USER, listPath.c_str());
        // Each case starts with a count of 1 and an empty subkey 1, so it stores only the values
        // it tests.
        SetDword(listPath, L"AlarmCount", 1);
        HKEY key = CreateRaw(AlarmPath(1));
        RegCloseKey(key);
        c.store(AlarmPath(1));
        CAlarmList list;
        list.LoadFromRegistry();
        ASSERT_EQ(list.GetCount(), 1u);
        c.check(*list.GetAt(0));
    }
}

TEST_F(AlarmStoreTest, EmptyTextDataGivesTheEmptyText)
{
    // Zero bytes of REG_SZ data, with no terminator stored at all.
    SetRaw(AlarmPath(1), L"AlarmName", REG_SZ, L"", 0);
    CAlarm alarm;
    alarm.m_strAlarmName = L"before";
    ASSERT_TRUE(alarm.LoadFromRegistry(AlarmPath(1)));
    // Empty data still replaces the text the alarm held before the load.
    EXPECT_TRUE(alarm.m_strAlarmName.empty());
}

TEST_F(AlarmStoreTest, RunningOutOfMemoryDiscardsTheAlarmBeingRead)
{
    CAlarmList list;
    Fill(list, {L"A", L"B", L"C"});
    ASSERT_TRUE(list.SaveToRegistry());

    class COutOfMemory : public CRegistryAccess {
    public:
        int names = 0;
        LSTATUS QueryValue(HKEY k, const wchar_t* n, DWORD& t, BYTE* d, DWORD& s) override
        {
            // Throws on the second AlarmName read, which belongs to alarm B.
            if (std::wstring(n) == L"AlarmName" && ++names == 2)
                throw std::bad_alloc();
            return CRegistryAccess::QueryValue(k, n, t, d, s);
        }
    } outOfMemory;
    SetRegistryAccess(&outOfMemory);
    std::vector<std::wstring> loaded = Load();
    SetRegistryAccess(nullptr);
    ASSERT_FALSE(loaded.empty());
    // The alarm read before the failure is kept, and the alarm being read when it ran out of
    // memory is dropped.
    EXPECT_EQ(loaded.front(), L"A");
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), L"B"), 0);
}
