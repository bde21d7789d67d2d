// What the store and the alarm files make of a list whose alarms set every
// field away from its default, held against fixtures in tests/data/alarm-fields:
// the registry writes of a save (names, types and bytes, in their order, the
// staged records included), the exported file's bytes, and every field of the
// records that a load and an import give back. The records are described, and
// checked field by field against what was saved, by walking kAlarmFields, so
// a field added to the table is covered with no change here.
//
// A fixture that no longer matches is written to the temporary folder for a
// look; with MORAVANTIS_WRITE_FIXTURES=1 it is written over the one in the
// source tree instead (only for a change that means to alter the output).

#include "alarms/AlarmFields.h"
#include "alarms/AlarmFile.h"
#include "alarms/AlarmList.h"
#include "alarms/Recurrence.h"

#include "core/DateTime.h"
#include "core/Registry.h"
#include "framework/Profile.h"

#include "AlarmFileTestSupport.h"
#include "common/ScratchKey.h"
#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using testutil::MakeTime;

std::wstring FixturePath(const char* name)
{
    std::string path = std::string(TEST_DATA_DIR) + "/alarm-fields/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return L"Z:" + std::wstring(path.begin(), path.end());
}

bool WritingFixtures()
{
    wchar_t value[8] = {};
    return GetEnvironmentVariableW(L"MORAVANTIS_WRITE_FIXTURES", value, 8) > 0 && value[0] == L'1';
}

// Compares the bytes with the fixture; on a difference the bytes go beside it for a look.
void ExpectFixture(const char* name, const std::string& actual)
{
    if (WritingFixtures()) {
        ASSERT_TRUE(filetest::WriteFileBytes(FixturePath(name), actual)) << name;
        return;
    }
    const std::string expected = filetest::ReadBytes(FixturePath(name));
    if (expected == actual)
        return;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring look = temp + (L"actual-" + std::wstring(name, name + std::strlen(name)));
    filetest::WriteFileBytes(look, actual);
    // The first line that differs, for the failure message.
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const size_t line = std::count(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    ADD_FAILURE() << name << " differs from its fixture at byte " << at << " (line " << line << "); written to "
                  << std::string(look.begin(), look.end());
}

// A text in ASCII: printable characters as they are, a backslash doubled, anything else as \uXXXX.
std::string Escape(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

std::string Hex(const BYTE* data, DWORD size)
{
    std::string out = "  ";
    for (DWORD i = 0; i < size; ++i) {
        char byte[8];
        std::snprintf(byte, sizeof(byte), "%s%02X", i == 0 ? "" : i % 32 ? " " : "\n  ", data[i]);
        out += byte;
    }
    return out;
}

std::string TypeName(DWORD type)
{
    switch (type) {
    case REG_SZ:
        return "REG_SZ";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_BINARY:
        return "REG_BINARY";
    default:
        return "type " + std::to_string(type);
    }
}

// One registry value as a line of its own: name, type, size and bytes, with the text or number it holds.
std::string DescribeValue(const std::wstring& name, DWORD type, const BYTE* data, DWORD size)
{
    std::string line;
    line.append("\"").append(Escape(name)).append("\" ").append(TypeName(type)).append(" ");
    line.append(std::to_string(size));
    if (type == REG_SZ && size % 2 == 0)
        line.append(" \"").append(Escape(std::wstring(reinterpret_cast<const wchar_t*>(data), size / 2))).append("\"");
    if (type == REG_DWORD && size == 4)
        line.append(" ").append(std::to_string(*reinterpret_cast<const DWORD*>(data)));
    return line.append("\n").append(Hex(data, size)).append("\n");
}

std::string DescribeTime(const SYSTEMTIME& t)
{
    return testutil::ShowTime(t) + " weekday " + std::to_string(t.wDayOfWeek);
}

// A field's name in the descriptions: its registry value and file key, or the member's for a time.
std::string FieldName(const CAlarmField& field)
{
    switch (field.kind) {
    case AlarmFieldKind::NextTime:
        return "DateTime";
    case AlarmFieldKind::FirstDate:
        return "DateFirst";
    default:
        return Escape(field.name);
    }
}

std::string FieldValue(const CAlarmData& a, const CAlarmField& field)
{
    switch (field.kind) {
    case AlarmFieldKind::Text:
        return Escape(a.*field.text);
    case AlarmFieldKind::Flag:
        return std::to_string(a.*field.flag);
    case AlarmFieldKind::Number:
        return std::to_string(a.*field.number);
    case AlarmFieldKind::Colour: {
        char colour[16];
        std::snprintf(colour, sizeof(colour), "0x%08lX", static_cast<unsigned long>(a.*field.colour));
        return colour;
    }
    case AlarmFieldKind::NextTime:
    case AlarmFieldKind::FirstDate:
        return DescribeTime(a.*field.time);
    }
    return "?";
}

// The id, then every stored field in the table's order, the times' weekdays and milliseconds included.
std::string DescribeAlarm(const CAlarm& a)
{
    std::string text = "Id=" + std::to_string(a.m_nId) + "\n";
    for (const CAlarmField& field : kAlarmFields)
        text.append(FieldName(field)).append("=").append(FieldValue(a, field)).append("\n");
    return text;
}

bool IsOffDefault(const CAlarmData& a, const CAlarmData& defaults, const CAlarmField& field)
{
    return FieldValue(a, field) != FieldValue(defaults, field);
}

// Gives the field another value.
void ChangeField(CAlarmData& a, const CAlarmField& field)
{
    switch (field.kind) {
    case AlarmFieldKind::Text:
        a.*field.text += L"x";
        break;
    case AlarmFieldKind::Flag:
        a.*field.flag = !(a.*field.flag);
        break;
    case AlarmFieldKind::Number:
        ++(a.*field.number);
        break;
    case AlarmFieldKind::Colour:
        a.*field.colour ^= 1;
        break;
    case AlarmFieldKind::NextTime:
    case AlarmFieldKind::FirstDate:
        (a.*field.time).wDay = static_cast<WORD>((a.*field.time).wDay % 28 + 1);
        break;
    }
}

// A text as one line of a file holds it: each line break a space.
std::wstring OnOneLine(std::wstring text)
{
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at))
        text.erase(at, 1);
    std::replace(text.begin(), text.end(), L'\r', L' ');
    std::replace(text.begin(), text.end(), L'\n', L' ');
    return text;
}

// The date of one time at the time of day of another, to the second and with its true weekday.
SYSTEMTIME DateAt(const SYSTEMTIME& date, const SYSTEMTIME& timeOfDay)
{
    SYSTEMTIME t = timeOfDay;
    t.wYear = date.wYear;
    t.wMonth = date.wMonth;
    t.wDay = date.wDay;
    t.wMilliseconds = 0;
    t.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(t));
    return t;
}

// The alarm as a load from the registry gives it back: colours in their RGB
// bits, the next time to the second, the first date at the next time's time of day.
CAlarm AsLoaded(const CAlarm& saved)
{
    CAlarm back = saved;
    for (const CAlarmField& field : kAlarmFields) {
        if (field.kind == AlarmFieldKind::Colour)
            back.*field.colour = ToRgb(saved.*field.colour);
        else if (field.kind == AlarmFieldKind::NextTime || field.kind == AlarmFieldKind::FirstDate)
            back.*field.time = DateAt(saved.*field.time, saved.m_stDateTime);
    }
    return back;
}

// The alarm as an import of its exported section gives it back: texts on one
// line, colours in their RGB bits, a field that a file does not hold at a new
// alarm's value, and both times from the file's one date (a recurring alarm's
// first date, a single one's next) at the next time's time of day, the next
// time of a recurring alarm moved on past now.
CAlarm AsImported(const CAlarm& saved, const SYSTEMTIME& now)
{
    const CAlarm fresh;
    const bool single = saved.m_nAlarmType == ALARM_SINGLE;
    const SYSTEMTIME fileTime = DateAt(single ? saved.m_stDateTime : saved.m_stDateFirst, saved.m_stDateTime);
    CAlarm back = saved;
    for (const CAlarmField& field : kAlarmFields) {
        const CAlarmData& from = field.filePlace > 0 ? static_cast<const CAlarmData&>(saved) : fresh;
        switch (field.kind) {
        case AlarmFieldKind::Text:
            back.*field.text = OnOneLine(from.*field.text);
            break;
        case AlarmFieldKind::Flag:
            back.*field.flag = from.*field.flag;
            break;
        case AlarmFieldKind::Number:
            back.*field.number = from.*field.number;
            break;
        case AlarmFieldKind::Colour:
            back.*field.colour = ToRgb(from.*field.colour);
            break;
        case AlarmFieldKind::NextTime:
            back.*field.time = fileTime;
            if (!single)
                AdvanceRecurrence(saved.m_nAlarmType, back.*field.time, now);
            break;
        case AlarmFieldKind::FirstDate:
            back.*field.time = fileTime;
            break;
        }
    }
    return back;
}

std::string DescribeList(const CAlarmList& list)
{
    std::string text;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        text.append("[").append(std::to_string(i + 1)).append("]\n");
        text += DescribeAlarm(*list.GetAt(i));
    }
    return text;
}

// Alarms that between them set every field away from its default, each flag
// both ways, every kind (and two no kind names), texts in other scripts and
// texts that the file must quote.
std::vector<CAlarm> FixtureAlarms()
{
    std::vector<CAlarm> alarms;
    alarms.reserve(8);
    auto add = [&](int kind, const SYSTEMTIME& next, const SYSTEMTIME& first) -> CAlarm& {
        CAlarm& a = alarms.emplace_back();
        a.m_nAlarmType = kind;
        a.m_stDateTime = next;
        a.m_stDateFirst = first;
        a.m_strSoundPath.clear();
        return a;
    };

    CAlarm& single = add(ALARM_SINGLE, MakeTime(2025, 7, 9, 18, 45, 30, 250), MakeTime(2023, 2, 28, 7, 5));
    single.m_stDateTime.wDayOfWeek = 9; // not its weekday
    single.m_strAlarmName = L"Zahnarzt \u0417\u0443\u0431 \u6B6F\U0001F9B7";
    single.m_bSoundPlay = true;
    single.m_strSoundPath = L"D:\\Sounds\\bell \u00E9t\u00E9.wav";
    single.m_bMessageShow = false;
    single.m_strMessageText = L"  Bring the card\r\nand the form";
    single.m_bProgramRun = true;
    single.m_strProgramPath = L"C:\\Tools\\run.exe";
    single.m_strProgramArguments = L"/quiet \"x y\" a=b";
    single.m_bOpenURL = true;
    single.m_strOpenURLAddress = L"https://example.org/a?b=c&d=\u00E9";
    single.m_bProcessIfTimePassed = false;
    single.m_clrMessageWnd = 0x123456;
    single.m_clrMessageText = 0xABCDEF;

    CAlarm& daily = add(ALARM_DAILY, MakeTime(2024, 5, 7, 6, 30), MakeTime(2024, 1, 31, 6, 30));
    daily.m_bActive = false;
    daily.m_strAlarmName = L"\"quoted at both ends\"";
    daily.m_strMessageText = L"'single quotes'";
    daily.m_strProgramPath = L"C:\\x.exe";
    daily.m_strOpenURLAddress = L"http://kept.example/";
    daily.m_clrMessageWnd = 0xFF0000FF; // a byte above the colour
    daily.m_clrMessageText = 0;

    CAlarm& weekly = add(ALARM_WEEKLY, MakeTime(2024, 5, 10, 12, 0, 59), MakeTime(2024, 4, 5, 12, 0, 59));
    weekly.m_strAlarmName = L"Weekly\tstand-up";
    weekly.m_strMessageText = L"ends with a space ";
    weekly.m_bSoundPlay = true;
    weekly.m_strSoundPath = L"%WINDIR%\\Media\\ding.wav";
    weekly.m_clrMessageWnd = 0xFFFFFF;
    weekly.m_clrMessageText = 0x000001;

    CAlarm& monthly = add(ALARM_MONTHLY, MakeTime(2024, 5, 31, 23, 59, 59), MakeTime(2024, 1, 31, 23, 59, 59));
    monthly.m_strAlarmName = L"Rent \u20AC";
    monthly.m_bOpenURL = true;
    monthly.m_strOpenURLAddress = L"https://bank.example/\u30C6\u30B9\u30C8";

    CAlarm& yearly = add(ALARM_YEARLY, MakeTime(2025, 2, 28, 0, 0, 1), MakeTime(2020, 2, 29, 0, 0, 1));
    yearly.m_strAlarmName = L"Leap day";
    yearly.m_bProgramRun = true;
    yearly.m_strProgramPath = L"notepad.exe";
    yearly.m_strProgramArguments = L"";

    CAlarm& unknown = add(7, MakeTime(2031, 12, 31, 23, 59, 59), MakeTime(2030, 6, 15, 1, 2, 3));
    unknown.m_strAlarmName = L"Kind seven";
    unknown.m_bActive = false;
    unknown.m_bMessageShow = false;

    CAlarm& negative = add(-1, MakeTime(2024, 12, 24, 18, 0), MakeTime(2024, 12, 24, 18, 0));
    negative.m_strAlarmName = L"Kind minus one";

    // A new alarm's defaults, at the held clock's default time.
    CAlarm defaults;
    defaults.m_strSoundPath.clear();
    // A field that the alarms above all leave at its default (one added to
    // the table since they were written) takes another value in the first.
    for (const CAlarmField& field : kAlarmFields) {
        if (std::none_of(alarms.begin(), alarms.end(),
                         [&](const CAlarm& a) { return IsOffDefault(a, defaults, field); }))
            ChangeField(alarms.front(), field);
    }
    alarms.push_back(defaults);
    return alarms;
}

void Fill(CAlarmList& list, const std::vector<CAlarm>& alarms)
{
    for (const CAlarm& alarm : alarms)
        list.Add(std::make_unique<CAlarm>(alarm));
}

// Records every registry write, with the path of its key below the scratch key.
class CRecordingRegistry : public CRegistryAccess {
public:
    explicit CRecordingRegistry(std::wstring root) : m_root(std::move(root) + L"\\") {}

    std::string lines;
    // The values written under each key, in order: path, name, type, bytes.
    struct Write {
        std::wstring path;
        std::wstring name;
        DWORD type;
        std::vector<BYTE> data;
    };
    std::vector<Write> writes;

    LSTATUS OpenKey(const wchar_t* path, REGSAM access, HKEY& key) override
    {
        const LSTATUS status = CRegistryAccess::OpenKey(path, access, key);
        return Keep(status, key, path);
    }
    LSTATUS OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access, HKEY& key) override
    {
        const LSTATUS status = CRegistryAccess::OpenSubKey(parent, name, access, key);
        return Keep(status, key, m_paths[parent] + L"\\" + name);
    }
    LSTATUS CreateKey(const wchar_t* path, REGSAM access, HKEY& key) override
    {
        const LSTATUS status = CRegistryAccess::CreateKey(path, access, key);
        return Keep(status, key, path);
    }
    LSTATUS DeleteKey(const wchar_t* path) override
    {
        lines += "DeleteKey " + Escape(Relative(path)) + "\n";
        return CRegistryAccess::DeleteKey(path);
    }
    LSTATUS SetValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data, DWORD size) override
    {
        const std::wstring path = Relative(m_paths[key]);
        lines += "SetValue " + Escape(path) + " " + DescribeValue(name, type, data, size);
        writes.push_back(Write{path, name, type, std::vector<BYTE>(data, data + size)});
        return CRegistryAccess::SetValue(key, name, type, data, size);
    }
    LSTATUS DeleteValue(HKEY key, const wchar_t* name) override
    {
        lines += "DeleteValue " + Escape(Relative(m_paths[key])) + " \"" + Escape(name) + "\"\n";
        return CRegistryAccess::DeleteValue(key, name);
    }

private:
    LSTATUS Keep(LSTATUS status, HKEY key, const std::wstring& path)
    {
        if (status == ERROR_SUCCESS)
            m_paths[key] = path;
        return status;
    }
    std::wstring Relative(const std::wstring& path) const
    {
        return path.rfind(m_root, 0) == 0 ? path.substr(m_root.size()) : L"<elsewhere>" + path;
    }

    std::wstring m_root;
    std::map<HKEY, std::wstring> m_paths;
};

// The values of a key in the registry's own order, with their bytes.
std::string DescribeKey(const std::wstring& path)
{
    std::string text;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<missing>\n";
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        DWORD type = 0;
        BYTE data[4096];
        DWORD size = sizeof(data);
        if (RegEnumValueW(key, index, name, &length, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        text += DescribeValue(std::wstring(name, length), type, data, size);
    }
    RegCloseKey(key);
    return text;
}

class StoredFieldsTest : public filetest::AlarmFileTest {
protected:
    void SetUp() override
    {
        filetest::AlarmFileTest::SetUp();
        SetProfileKeyPathOverride(m_scratch.Path());
    }
    void TearDown() override
    {
        SetRegistryAccess(nullptr);
        SetProfileKeyPathOverride(L"");
        filetest::AlarmFileTest::TearDown();
    }

    // Saves the list while recording the registry writes.
    CRecordingRegistry SaveRecorded(const CAlarmList& list)
    {
        CRecordingRegistry recording(m_scratch.Path());
        SetRegistryAccess(&recording);
        EXPECT_TRUE(list.SaveToRegistry());
        SetRegistryAccess(nullptr);
        return recording;
    }

    testutil::CScratchKey m_scratch;
};

} // namespace

TEST_F(StoredFieldsTest, StoreSaveWritesTheFixture)
{
    CAlarmList list;
    Fill(list, FixtureAlarms());
    const CRecordingRegistry recording = SaveRecorded(list);

    std::string text = recording.lines;
    for (size_t number = 1; number <= list.GetCount(); ++number) {
        const std::wstring path = GetAlarmListKeyPath() + L"\\" + std::to_wstring(number);
        text += "Key " + Escape(L"Options\\ListOfAlarms\\" + std::to_wstring(number)) + "\n" + DescribeKey(path);
    }
    ExpectFixture("store-writes.txt", text);
}

TEST_F(StoredFieldsTest, LoadFromTheListAndFromTheStagedRecordsGivesTheFixtureRecords)
{
    CAlarmList list;
    Fill(list, FixtureAlarms());
    const CRecordingRegistry recording = SaveRecorded(list);

    CAlarmList loaded;
    loaded.LoadFromRegistry();
    ExpectFixture("loaded.txt", DescribeList(loaded));

    // The staged records of the same save, left as a save that stopped after
    // staging leaves them, read back the same.
    const std::wstring staging = L"Options\\ListOfAlarmsStaging";
    ASSERT_TRUE(RegDeleteKeyTree(GetAlarmListKeyPath().c_str()));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (m_scratch.Path() + L"\\" + staging).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    size_t staged = 0;
    for (const auto& write : recording.writes) {
        if (write.path != staging)
            continue;
        ASSERT_EQ(RegSetValueExW(key, write.name.c_str(), 0, write.type, write.data.data(),
                                 static_cast<DWORD>(write.data.size())),
                  ERROR_SUCCESS);
        ++staged;
    }
    RegCloseKey(key);
    ASSERT_EQ(staged, list.GetCount() + 1) << "a record per alarm and the count";
    CAlarmList fromStaging;
    fromStaging.LoadFromRegistry();
    EXPECT_EQ(DescribeList(fromStaging), DescribeList(loaded));
}

TEST_F(StoredFieldsTest, ExportWritesTheFixture)
{
    CAlarmList list;
    Fill(list, FixtureAlarms());
    const std::wstring text = BuildAlarmFileText(list);
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    ExpectFixture("export.alr", bytes);

    ASSERT_TRUE(list.SaveToFile(Path(L"saved.alr")));
    EXPECT_EQ(filetest::ReadBytes(Path(L"saved.alr")), bytes);
}

TEST_F(StoredFieldsTest, ImportOfTheFixtureFileGivesTheFixtureRecords)
{
    std::string bytes;
    ASSERT_TRUE(testutil::ReadFileBytes(FixturePath("export.alr"), bytes));
    ASSERT_TRUE(filetest::WriteFileBytes(Path(L"fixture.alr"), bytes));

    CAlarmList list;
    CAlarmImport import;
    ASSERT_TRUE(list.AddFromFile(Path(L"fixture.alr"), import));
    EXPECT_EQ(import.added, static_cast<int>(FixtureAlarms().size()));
    // A section without keys, and one with its name alone: every field from its key's default.
    ASSERT_TRUE(filetest::WriteFileBytes(Path(L"empty.alr"), "[Info]\r\nFileVersion=1\r\nAlarmCount=2\r\n"
                                                            "[Alarm.1]\r\n[Alarm.2]\r\nAlarmName=named\r\n"));
    CAlarmList defaults;
    ASSERT_TRUE(defaults.AddFromFile(Path(L"empty.alr"), import));
    EXPECT_EQ(import.added, 2);
    std::string records = DescribeList(list);
    records.append("Sections without keys:\n").append(DescribeList(defaults));
    ExpectFixture("imported.txt", records);

    // Each alarm of the file equals the one it gave: nothing is added again.
    ASSERT_TRUE(list.AddFromFile(Path(L"fixture.alr"), import));
    EXPECT_EQ(import.added, 0);
    EXPECT_EQ(import.present, static_cast<int>(list.GetCount()));
}

TEST_F(StoredFieldsTest, ClampsOfOneSectionAreLoggedInTheirOrder)
{
    ASSERT_TRUE(filetest::StartTestLog());
    filetest::WriteFileBytes(Path(L"clamped.alr"), "[Info]\r\nFileVersion=1\r\nAlarmCount=1\r\n[Alarm.1]\r\n"
                                                   "AlarmType=4294967299\r\nDateYear=1500\r\nDateMonth=2\r\n");
    CAlarmList list;
    CAlarmImport import;
    const size_t logged = filetest::TestLog().size();
    ASSERT_TRUE(list.AddFromFile(Path(L"clamped.alr"), import));
    const std::string added = filetest::TestLog().substr(logged);
    const size_t year = added.find("section \"Alarm.1\", \"DateYear\" 1500 is read as 1601.");
    const size_t kind = added.find("section \"Alarm.1\", \"AlarmType\" 4294967299 is read as 2147483647.");
    ASSERT_NE(year, std::string::npos) << added;
    ASSERT_NE(kind, std::string::npos) << added;
    EXPECT_LT(year, kind) << added;
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 2) << added;
}

// Field by field, without the fixtures: each alarm that a load and an import
// give back holds what was saved and exported, as the registry and a file keep it.
TEST_F(StoredFieldsTest, EveryFieldComesBackFromALoadAndAnImport)
{
    CAlarmList list;
    Fill(list, FixtureAlarms());
    ASSERT_TRUE(list.SaveToRegistry());
    ASSERT_TRUE(list.SaveToFile(Path(L"fields.alr")));

    CAlarmList loaded;
    loaded.LoadFromRegistry();
    CAlarmList imported;
    CAlarmImport import;
    ASSERT_TRUE(imported.AddFromFile(Path(L"fields.alr"), import));
    ASSERT_EQ(loaded.GetCount(), list.GetCount());
    ASSERT_EQ(imported.GetCount(), list.GetCount());
    SYSTEMTIME now;
    filetest::FixedNow(now);
    for (size_t i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(DescribeAlarm(*loaded.GetAt(i)), DescribeAlarm(AsLoaded(*list.GetAt(i)))) << "loaded alarm " << i + 1;
        EXPECT_EQ(DescribeAlarm(*imported.GetAt(i)), DescribeAlarm(AsImported(*list.GetAt(i), now)))
            << "imported alarm " << i + 1;
    }
}

// Each field but the id makes two alarms unequal, and assignment copies it.
TEST(StoredFields, EveryFieldButTheIdIsComparedAndEveryFieldIsAssigned)
{
    std::vector<std::pair<std::string, std::function<void(CAlarm&)>>> changes;
    for (const CAlarmField& field : kAlarmFields) {
        changes.emplace_back(FieldName(field), [&field](CAlarm& a) { ChangeField(a, field); });
        if (field.kind == AlarmFieldKind::NextTime || field.kind == AlarmFieldKind::FirstDate)
            changes.emplace_back(FieldName(field) + "'s milliseconds",
                                 [&field](CAlarm& a) { (a.*field.time).wMilliseconds = 5; });
    }
    const CAlarm base = FixtureAlarms().front();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        CAlarm changed = base;
        change(changed);
        changed.m_nId = 5;
        EXPECT_FALSE(changed == base);
        EXPECT_FALSE(base == changed);
        CAlarm assigned;
        assigned = changed;
        EXPECT_TRUE(assigned == changed);
        EXPECT_EQ(assigned.m_nId, 5);
        // Every member copied, the weekdays made true.
        CAlarm memberwise(changed);
        memberwise.m_stDateTime.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(changed.m_stDateTime));
        memberwise.m_stDateFirst.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(changed.m_stDateFirst));
        EXPECT_EQ(DescribeAlarm(assigned), DescribeAlarm(memberwise));
    }
    CAlarm other = base;
    other.m_nId = 99;
    other.m_stDateTime.wDayOfWeek = 1;
    EXPECT_TRUE(other == base);
}
