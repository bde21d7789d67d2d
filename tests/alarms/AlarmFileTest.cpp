/*
 * Tests the alarm file in both directions. SaveToFile exports UTF-16LE INI text with an [Info]
 * section and numbered [Alarm.N] sections. AddFromFile imports it and also reads older ANSI files,
 * clamping bad values. LoadFromRegistry loads from a scratch profile. The fixture's helpers name
 * files in a test folder (Path, FilesInFolder), collect message box texts (Boxes, ClearBoxes) and
 * keep a test log. Exports are checked as raw text and through GetPrivateProfileStringW, so every
 * value must also survive the system's own INI reader. Imports report their counts in
 * CAlarmImport, and export failures are injected through a CFileWriteAccess subclass passed to
 * SetFileWriteAccess.
 */
#include "alarms/AlarmFile.h"

#include "core/DateTime.h"
#include "core/GdiPlusEx.h"
#include "core/LogFile.h"
#include "core/Paths.h"
#include "framework/MessageBox.h"

#include "AlarmFileTestSupport.h"
#include "common/ScratchKey.h"
#include "common/StepCounter.h"
#include "common/TestTime.h"
#include "common/Watchdog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using filetest::AlarmFileTest;
using filetest::ReadBytes;
using filetest::StartTestLog;
using filetest::TestLog;
using filetest::WriteFileBytes;

namespace {

// The time parts default to midnight.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    return testutil::MakeTime(year, month, day, hour, minute, second);
}

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    // Two times count as equal when each is less than or equal to the other under
    // IsSystemTimeLessOrEqual.
    return IsSystemTimeLessOrEqual(a, b) && IsSystemTimeLessOrEqual(b, a);
}

// The next date and the first date start out as the same time. The sound path is set so exports
// carry a non-empty SoundPath.
CAlarm Make(const std::wstring& name, int kind, const SYSTEMTIME& time)
{
    CAlarm alarm;
    alarm.m_strAlarmName = name;
    alarm.m_nAlarmType = kind;
    alarm.m_stDateTime = time;
    alarm.m_stDateFirst = time;
    alarm.m_strSoundPath = L"C:\\Sounds\\bell.wav";
    return alarm;
}

void Fill(CAlarmList& list, const std::vector<CAlarm>& alarms)
{
    // Each alarm is copied into its own heap object, which the list then owns.
    for (const CAlarm& alarm : alarms)
        list.Add(std::make_unique<CAlarm>(alarm));
}

std::wstring Profile(const std::wstring& path, const std::wstring& section, const wchar_t* key)
{
    wchar_t buffer[8192] = {};
    // A missing key reads as "<missing>", so it can be told apart from an empty value.
    GetPrivateProfileStringW(section.c_str(), key, L"<missing>", buffer, 8192, path.c_str());
    return buffer;
}

// The file's text after its byte-order mark.
std::wstring FileText(const std::wstring& path)
{
    // Needs the FF FE mark at the start. The remaining bytes are read as wide characters, and an
    // odd trailing byte is dropped by the division.
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return L"<no UTF-16LE mark>";
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
}

// An alarm file in the ANSI form of older versions, with the keys given.
std::string AnsiFile(const std::string& info, const std::vector<std::string>& sections)
{
    // Sections are numbered from 1 and follow [Info] directly. The caller ends every key,
    // including the last, with CRLF.
    std::string text = "[Info]\r\n" + info;
    for (size_t i = 0; i < sections.size(); ++i)
        text += "[Alarm." + std::to_string(i + 1) + "]\r\n" + sections[i];
    return text;
}

// The smallest Info section and date that import as a valid alarm.
const std::string kValidInfo = "FileVersion=1\r\nAlarmCount=1\r\n";
const std::string kValidDate = "DateYear=2030\r\nDateMonth=6\r\nDateDay=15\r\nTimeHour=8\r\nTimeMinutes=30\r\n";

} // namespace

// Key order is fixed, since the whole first section is matched as one string. Colours are written
// in decimal: 0x4080FF becomes 4227327, and the untouched text colour gives 16777215. ALARM_SINGLE
// is written as 0 and ALARM_DAILY as 3.
TEST_F(AlarmFileTest, ExportWritesInfoThenEveryAlarmsKeysInOrder)
{
    CAlarmList list;
    CAlarm alarm = Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 16, 45, 10));
    alarm.m_strMessageText = L"Kettle";
    alarm.m_bOpenURL = true;
    alarm.m_strOpenURLAddress = L"https://example.org/";
    alarm.m_clrMessageWnd = 0x4080FF;
    Fill(list, {alarm, Make(L"Second", ALARM_DAILY, Time(2024, 5, 7, 7, 0))});
    ASSERT_TRUE(list.SaveToFile(Path(L"out.alr")));

    const std::wstring text = FileText(Path(L"out.alr"));
    // rfind at position 0 checks that the text starts with the Info section.
    EXPECT_EQ(text.rfind(L"[Info]\r\nFileVersion=1\r\nAlarmCount=2\r\n", 0), 0u) << text;
    const std::wstring first = L"[Alarm.1]\r\n"
                               L"Active=1\r\nAlarmName=Tea\r\nAlarmType=0\r\nSoundPlay=0\r\n"
                               L"SoundPath=C:\\Sounds\\bell.wav\r\nMessageShow=1\r\nMessageText=Kettle\r\n"
                               L"DateYear=2024\r\nDateMonth=5\r\nDateDay=6\r\nTimeHour=16\r\nTimeMinutes=45\r\n"
                               L"TimeSeconds=10\r\nProgramRun=0\r\nProgramPath=\r\nProgramArguments=\r\nOpenURL=1\r\n"
                               L"OpenURLAddress=https://example.org/\r\nProcessIfTimePassed=1\r\n"
                               L"ColorMessageWnd=4227327\r\nColorMessageText=16777215\r\n";
    EXPECT_NE(text.find(first), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"[Alarm.2]\r\nActive=1\r\nAlarmName=Second\r\nAlarmType=3\r\n"), std::wstring::npos);
    EXPECT_TRUE(Boxes().empty());
}

// An empty list still exports a file, but with AlarmCount=0. Importing that file fails with the
// no-alarms box.
TEST_F(AlarmFileTest, AnEmptyListWritesACountOfZeroThatTheImportRejects)
{
    CAlarmList empty;
    ASSERT_TRUE(empty.SaveToFile(Path(L"empty.alr")));
    EXPECT_EQ(Profile(Path(L"empty.alr"), L"Info", L"FileVersion"), L"1");
    EXPECT_EQ(Profile(Path(L"empty.alr"), L"Info", L"AlarmCount"), L"0");

    CAlarmImport import;
    EXPECT_FALSE(empty.AddFromFile(Path(L"empty.alr"), import));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"No alarms were found in file."});
}

// Each text goes into five keys, and the file is read back twice: key by key through the profile
// reader, then as a whole import. The texts cover quotes, blanks, a tab, '=' and ';', a line that
// looks like a section, a surrogate pair and the empty string.
TEST_F(AlarmFileTest, TextsComeBackAsTheyWentOutThroughTheProfileFunctions)
{
    const std::wstring texts[] = {
        L"\u0411\u0443\u0434\u0438\u043B\u044C\u043D\u0438\u043A", // Cyrillic
        L"Wake up \U0001F600",                                    // emoji, two UTF-16 units
        L"\"quoted\"",
        L"'single'",
        L"  spaced out  ",
        L"\ttab",
        L"key=value; not a comment",
        L"[Alarm.3]",
        L"\"",
        L"",
    };
    CAlarmList list;
    int hour = 0;
    for (const std::wstring& text : texts) {
        // Each alarm gets its own hour, so no two alarms in the list are alike.
        CAlarm alarm = Make(text, ALARM_SINGLE, Time(2030, 1, 1, static_cast<WORD>(hour++)));
        alarm.m_strMessageText = text;
        alarm.m_strSoundPath = text;
        alarm.m_strProgramPath = text;
        alarm.m_strProgramArguments = text;
        alarm.m_strOpenURLAddress = text;
        list.Add(std::make_unique<CAlarm>(alarm));
    }
    const std::wstring path = Path(L"texts.alr");
    ASSERT_TRUE(list.SaveToFile(path));

    for (size_t i = 0; i < list.GetCount(); ++i) {
        const std::wstring section = L"Alarm." + std::to_wstring(i + 1);
        for (const wchar_t* key : {L"AlarmName", L"MessageText", L"SoundPath", L"ProgramPath", L"OpenURLAddress"})
            EXPECT_EQ(Profile(path, section, key), texts[i]) << key << " of " << testing::PrintToString(texts[i]);
    }

    CAlarmList imported;
    CAlarmImport import;
    ASSERT_TRUE(imported.AddFromFile(path, import));
    ASSERT_EQ(imported.GetCount(), list.GetCount());
    EXPECT_EQ(import.added, static_cast<int>(list.GetCount()));
    for (size_t i = 0; i < list.GetCount(); ++i)
        EXPECT_TRUE(*imported.GetAt(i) == *list.GetAt(i)) << testing::PrintToString(texts[i]) << " came back as "
                                                           << testing::PrintToString(imported.GetAt(i)->m_strAlarmName);

    // Imported again into the list it came from: nothing new.
    ASSERT_TRUE(list.AddFromFile(path, import));
    EXPECT_EQ(import.added, 0);
    EXPECT_EQ(import.present, static_cast<int>(list.GetCount()));
}

// Each CR, LF or CRLF in a value is written as one space, so a value cannot start a new key or
// section. The embedded ProgramRun=1 and Active=0 stay plain text and change no field.
TEST_F(AlarmFileTest, ALineBreakNeverBecomesAKeyOrASection)
{
    CAlarmList list;
    CAlarm alarm = Make(L"Two\r\nlines", ALARM_SINGLE, Time(2030, 1, 1, 9));
    alarm.m_strMessageText = L"Line one\r\nProgramRun=1\n[Alarm.2]\rActive=0";
    Fill(list, {alarm});
    const std::wstring path = Path(L"breaks.alr");
    ASSERT_TRUE(list.SaveToFile(path));

    const std::wstring text = FileText(path);
    EXPECT_NE(text.find(L"\r\nMessageText=Line one ProgramRun=1 [Alarm.2] Active=0\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\r\nAlarmName=Two lines\r\n"), std::wstring::npos) << text;

    CAlarmList imported;
    CAlarmImport import;
    ASSERT_TRUE(imported.AddFromFile(path, import));
    ASSERT_EQ(imported.GetCount(), 1u);
    const CAlarm& back = *imported.GetAt(0);
    EXPECT_EQ(back.m_strMessageText, L"Line one ProgramRun=1 [Alarm.2] Active=0");
    EXPECT_FALSE(back.m_bProgramRun);
    EXPECT_TRUE(back.m_bActive);
}

// For a single alarm the export writes the due date (the 7th). For a recurring alarm it writes the
// first date (2023). On import the daily alarm is moved forward from that first date to its next
// time after now.
TEST_F(AlarmFileTest, ASingleAlarmCarriesTheDateItIsDueAndARecurringOneItsFirstDate)
{
    // A single alarm re-armed by a repeat: due on the 7th, first set for the 1st.
    CAlarm rearmed = Make(L"Rearmed", ALARM_SINGLE, Time(2024, 5, 7, 9, 0));
    rearmed.m_stDateFirst = Time(2024, 5, 1, 9, 0);
    // A daily alarm set a year ago, next due tomorrow morning.
    CAlarm daily = Make(L"Daily", ALARM_DAILY, Time(2024, 5, 7, 7, 0));
    daily.m_stDateFirst = Time(2023, 5, 6, 7, 0);
    CAlarmList list;
    Fill(list, {rearmed, daily});
    const std::wstring path = Path(L"dates.alr");
    ASSERT_TRUE(list.SaveToFile(path));
    EXPECT_EQ(Profile(path, L"Alarm.1", L"DateDay"), L"7");
    EXPECT_EQ(Profile(path, L"Alarm.2", L"DateYear"), L"2023");

    CAlarmList imported;
    CAlarmImport import;
    ASSERT_TRUE(imported.AddFromFile(path, import));
    ASSERT_EQ(imported.GetCount(), 2u);
    EXPECT_TRUE(SameTime(imported.GetAt(0)->m_stDateTime, Time(2024, 5, 7, 9, 0)));
    // Moved past now (10:03:27 on the 6th) at the file's time of day; the first date stays.
    EXPECT_TRUE(SameTime(imported.GetAt(1)->m_stDateTime, Time(2024, 5, 7, 7, 0)));
    EXPECT_TRUE(SameTime(imported.GetAt(1)->m_stDateFirst, Time(2023, 5, 6, 7, 0)));
}

// A stored first date takes the next time's day when its own is not read,
// which its month may lack; loaded, it is a real date, and the alarm comes
// back from its own export.
TEST_F(AlarmFileTest, AStoredFirstDateIsARealDateThatComesBackFromAFile)
{
    // Each case writes one monthly alarm into the scratch registry, with the next date and some of
    // the first-date values. Missing first-date parts come from the next time, and a day the first
    // month lacks becomes that month's last day. Next 31 May with first February 2024 gives 29
    // February. With first April 2023 it gives 30 April, because a day stored as a string is not
    // read. With only the year 2023 stored, next 29 February gives 28 February 2023.
    const wchar_t kAlarmKey[] = L"Options\\ListOfAlarms\\1";
    const struct {
        const char* what;
        SYSTEMTIME next;
        int firstYear;  // 0: not stored
        int firstMonth; // 0: not stored
        const wchar_t* firstDayText; // stored as a text, not taken; null: not stored
        SYSTEMTIME first;
    } cases[] = {
        {"first day not stored", Time(2024, 5, 31, 10), 2024, 2, nullptr, Time(2024, 2, 29, 10)},
        {"first day stored as a text", Time(2024, 5, 31, 10), 2023, 4, L"15", Time(2023, 4, 30, 10)},
        {"only the first year stored", Time(2024, 2, 29, 10), 2023, 0, nullptr, Time(2023, 2, 28, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scratch profile for each case, so no registry value from one case reaches the
        // next.
        testutil::CScratchProfile profile;
        ASSERT_TRUE(profile.SetDword(L"Options\\ListOfAlarms", L"AlarmCount", 1));
        const std::pair<const wchar_t*, DWORD> values[] = {
            {L"DateYear", c.next.wYear}, {L"DateMonth", c.next.wMonth}, {L"DateDay", c.next.wDay},
            {L"TimeHour", c.next.wHour}, {L"TimeMinutes", 0}, {L"AlarmType", ALARM_MONTHLY},
        };
        for (const auto& [name, value] : values)
            ASSERT_TRUE(profile.SetDword(kAlarmKey, name, value));
        if (c.firstYear) {
            ASSERT_TRUE(profile.SetDword(kAlarmKey, L"DateFirstYear", c.firstYear));
        }
        if (c.firstMonth) {
            ASSERT_TRUE(profile.SetDword(kAlarmKey, L"DateFirstMonth", c.firstMonth));
        }
        if (c.firstDayText) {
            // The size is in bytes and includes the terminating null.
            ASSERT_TRUE(profile.SetRawValue(kAlarmKey, L"DateFirstDay", REG_SZ, c.firstDayText,
                                            static_cast<DWORD>((wcslen(c.firstDayText) + 1) * sizeof(wchar_t))));
        }

        CAlarmList loaded;
        loaded.LoadFromRegistry();
        ASSERT_EQ(loaded.GetCount(), 1u);
        EXPECT_EQ(testutil::ShowTime(loaded.GetAt(0)->m_stDateFirst), testutil::ShowTime(c.first));

        // The corrected first date has to survive an export and re-import, and so does the alarm
        // itself.
        ASSERT_TRUE(loaded.SaveToFile(Path(L"first.alr")));
        CAlarmList imported;
        CAlarmImport import;
        ASSERT_TRUE(imported.AddFromFile(Path(L"first.alr"), import));
        EXPECT_EQ(imported.GetCount(), 1u) << "the alarm was lost on its way through the file";
        if (imported.GetCount() == 1) {
            EXPECT_EQ(testutil::ShowTime(imported.GetAt(0)->m_stDateFirst), testutil::ShowTime(c.first));
        }
    }
}

TEST_F(AlarmFileTest, APastSingleAlarmIsImportedUnchanged)
{
    // A single alarm in the past, here on a leap day, keeps its date and first date on import.
    // Only recurring alarms are moved forward.
    WriteFileBytes(Path(L"past.alr"), AnsiFile(kValidInfo, {"Active=1\r\nDateYear=2020\r\nDateMonth=2\r\nDateDay=29\r\n"
                                                         "TimeHour=6\r\nAlarmName=Leap\r\n"}));
    CAlarmList list;
    CAlarmImport import;
    ASSERT_TRUE(list.AddFromFile(Path(L"past.alr"), import));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_TRUE(SameTime(list.GetAt(0)->m_stDateTime, Time(2020, 2, 29, 6)));
    EXPECT_TRUE(SameTime(list.GetAt(0)->m_stDateFirst, Time(2020, 2, 29, 6)));
}

TEST_F(AlarmFileTest, RecurringAlarmsFromLongAgoLandOnTheirNextOccurrenceInAFewSteps)
{
    // Now is Monday 2024-05-06 10:03:27; 1 January 1601 was a Monday too.
    const struct {
        const char* keys;
        SYSTEMTIME next;
    } cases[] = {
        {"AlarmType=3\r\nDateYear=1601\r\nDateMonth=1\r\nDateDay=1\r\nTimeHour=7\r\n", Time(2024, 5, 7, 7)},
        {"AlarmType=3\r\nDateYear=1601\r\nDateMonth=1\r\nDateDay=1\r\nTimeHour=10\r\nTimeMinutes=3\r\n"
         "TimeSeconds=27\r\n",
         Time(2024, 5, 7, 10, 3, 27)}, // now itself is passed
        {"AlarmType=3\r\nDateYear=1601\r\nDateMonth=1\r\nDateDay=1\r\nTimeHour=10\r\nTimeMinutes=3\r\n"
         "TimeSeconds=28\r\n",
         Time(2024, 5, 6, 10, 3, 28)},
        {"AlarmType=4\r\nDateYear=1601\r\nDateMonth=1\r\nDateDay=1\r\nTimeHour=8\r\n", Time(2024, 5, 13, 8)},
        {"AlarmType=2\r\nDateYear=1601\r\nDateMonth=1\r\nDateDay=31\r\nTimeHour=9\r\n", Time(2024, 5, 28, 9)},
        {"AlarmType=1\r\nDateYear=1604\r\nDateMonth=2\r\nDateDay=29\r\nTimeHour=6\r\n", Time(2025, 2, 28, 6)},
    };
    // Every case starts in 1601 or 1604 and must land on its next time after now. Daily at 07:00
    // goes to tomorrow, because 07:00 today has passed. 10:03:27 equals now, so it also counts as
    // passed, while 10:03:28 stays today. Weekly from a Monday at 08:00 goes to Monday the 13th.
    // Monthly from 31 January is expected on 28 May. Yearly from 29 February 1604 goes to 28
    // February 2025.
    std::vector<std::string> sections;
    for (const auto& c : cases)
        sections.push_back(c.keys);
    const std::string info = "FileVersion=1\r\nAlarmCount=" + std::to_string(sections.size()) + "\r\n";
    WriteFileBytes(Path(L"old.alr"), AnsiFile(info, sections));

    CAlarmList list;
    CAlarmImport import;
    testutil::CStepCounter counter;
    ASSERT_TRUE(list.AddFromFile(Path(L"old.alr"), import));
    // The counter's steps must stay within two per alarm, however long ago the first date was.
    EXPECT_LE(counter.Steps(), 2 * static_cast<long long>(std::size(cases)));
    ASSERT_EQ(list.GetCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CAlarm& alarm = *list.GetAt(i);
        EXPECT_EQ(testutil::ShowTime(alarm.m_stDateTime), testutil::ShowTime(cases[i].next)) << cases[i].keys;
        EXPECT_EQ(alarm.m_stDateTime.wDayOfWeek, cases[i].next.wDayOfWeek) << cases[i].keys;
        // The date read from the file stays the first date, while the next time moves.
        EXPECT_LT(alarm.m_stDateFirst.wYear, 1605) << "the file's date stays the first date";
    }
}

TEST_F(AlarmFileTest, OldAnsiFilesStillImport)
{
    // "Caf\xE9" in the ANSI code page; keys in another case, values with blanks.
    WriteFileBytes(Path(L"old.alr"), AnsiFile(kValidInfo, {kValidDate + "alarmname = Caf\xE9 \r\nACTIVE=1\r\n"
                                                                    "ColorMessageWnd=255\r\n"}));
    CAlarmList list;
    CAlarmImport import;
    // Keys match regardless of case, blanks around a value are removed, and the byte is decoded
    // through the ANSI code page.
    ASSERT_TRUE(list.AddFromFile(Path(L"old.alr"), import));
    ASSERT_EQ(list.GetCount(), 1u);
    const CAlarm& alarm = *list.GetAt(0);
    EXPECT_EQ(alarm.m_strAlarmName, L"Caf\u00E9");
    EXPECT_TRUE(alarm.m_bActive);
    EXPECT_EQ(alarm.m_clrMessageWnd, 255u);
    // Keys that are missing take the file format's defaults.
    EXPECT_FALSE(alarm.m_bMessageShow);
    EXPECT_TRUE(alarm.m_bProcessIfTimePassed);
    EXPECT_EQ(alarm.m_clrMessageText, 0xFFFFFFu);
    EXPECT_EQ(alarm.m_strSoundPath, L"");
    EXPECT_TRUE(SameTime(alarm.m_stDateTime, Time(2030, 6, 15, 8, 30)));
}

TEST_F(AlarmFileTest, FilesWithoutVersionOrAlarmsAreRejectedAndChangeNothing)
{
    const struct {
        const char* info;
        const wchar_t* box;
    } cases[] = {
        {"AlarmCount=1\r\n", L"Alarms file format is invalid."},
        {"FileVersion=0\r\nAlarmCount=1\r\n", L"Alarms file format is invalid."},
        {"FileVersion=x\r\nAlarmCount=1\r\n", L"Alarms file format is invalid."},
        {"FileVersion=1\r\n", L"No alarms were found in file."},
        {"FileVersion=2\r\nAlarmCount=0\r\n", L"No alarms were found in file."},
    };
    // A missing, zero or non-numeric version gives the invalid-format box. A valid version (2 is
    // accepted) with no count or a zero count gives the no-alarms box. In every case exactly one
    // box is shown and the listed alarm stays alone.
    for (const auto& c : cases) {
        WriteFileBytes(Path(L"bad.alr"), AnsiFile(c.info, {kValidDate}));
        CAlarmList list;
        Fill(list, {Make(L"Kept", ALARM_SINGLE, Time(2030, 1, 1))});
        ClearBoxes();
        CAlarmImport import;
        EXPECT_FALSE(list.AddFromFile(Path(L"bad.alr"), import)) << c.info;
        EXPECT_EQ(Boxes(), std::vector<std::wstring>{c.box}) << c.info;
        EXPECT_EQ(list.GetCount(), 1u);
    }
    // No file at all.
    CAlarmList list;
    ClearBoxes();
    CAlarmImport import;
    // A file that does not exist reads as an invalid format.
    EXPECT_FALSE(list.AddFromFile(Path(L"missing.alr"), import));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Alarms file format is invalid."});
}

TEST_F(AlarmFileTest, AHugeCountReadsOnlyTheSectionsThatAreThere)
{
    // Sections 1, 2 (in lower case) and 5; "Alarm.03" is not how a number is written.
    const std::string alarm = kValidDate + "Active=1\r\n";
    const std::string body = "[Alarm.1]\r\nAlarmName=one\r\n" + alarm + "[alarm.2]\r\nAlarmName=two\r\n" + alarm +
                             "[Alarm.03]\r\nAlarmName=three\r\n" + alarm + "[Alarm.5]\r\nAlarmName=five\r\n" + alarm;
    const struct {
        const char* count;
        std::vector<std::wstring> names;
    } cases[] = {
        {"9223372036854775807", {L"one", L"two", L"five"}},
        {"99999999999999999999999", {L"one", L"two", L"five"}}, // beyond 64 bits: as many as can be
        {"4294967297", {L"one", L"two", L"five"}},             // not 1, as a 32-bit count would make it
        {"4", {L"one", L"two"}},
        {"-3", {}},
    };
    // The count only limits the section numbers read. Import reads the sections that exist up to
    // it and is stopped neither by gaps (3 and 4 are absent) nor by a huge count, which the
    // watchdog bounds at 30 seconds. A count of 4 reads one and two, because 5 is beyond it. A
    // count of -3 still succeeds but reads no section.
    for (const auto& c : cases) {
        WriteFileBytes(Path(L"count.alr"), "[Info]\r\nFileVersion=1\r\nAlarmCount=" + std::string(c.count) + "\r\n" + body);
        CAlarmList list;
        CAlarmImport import;
        testutil::RunWithWatchdog("import with a huge count", [&] {
            ASSERT_TRUE(list.AddFromFile(Path(L"count.alr"), import));
        }, std::chrono::seconds(30));
        std::vector<std::wstring> names;
        for (size_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i)->m_strAlarmName);
        EXPECT_EQ(names, c.names) << c.count;
        EXPECT_EQ(import.added, static_cast<int>(c.names.size()));
        EXPECT_EQ(import.present, 0);
    }
}

TEST_F(AlarmFileTest, ValuesOutOfRangeAreClampedAndNoAlarmIsLeftOut)
{
    // Only clamped years and kinds are logged. Taking the log's size before each import leaves
    // just that import's lines in added.
    ASSERT_TRUE(StartTestLog());
    const struct {
        const char* keys;
        SYSTEMTIME time;
        int kind;
        const char* logged; // the log line's end; null: nothing logged
    } cases[] = {
        {"DateYear=2030\r\nDateMonth=2\r\nDateDay=29\r\n", Time(2030, 2, 28), 0, nullptr}, // not a leap year
        {"DateYear=2032\r\nDateMonth=2\r\nDateDay=29\r\n", Time(2032, 2, 29), 0, nullptr},
        {"DateYear=2030\r\nDateMonth=2\r\nDateDay=31\r\n", Time(2030, 2, 28), 0, nullptr},
        {"DateYear=2030\r\nDateMonth=13\r\nDateDay=1\r\n", Time(2030, 12, 1), 0, nullptr},
        {"DateYear=2030\r\nDateMonth=0\r\nDateDay=1\r\n", Time(2030, 1, 1), 0, nullptr},
        {"DateYear=2030\r\nDateMonth=-4\r\nDateDay=99\r\n", Time(2030, 1, 31), 0, nullptr},
        {"DateYear=2030\r\nDateDay=5\r\n", Time(2030, 1, 5), 0, nullptr}, // month missing
        {"DateYear=2030\r\nDateMonth=3\r\n", Time(2030, 3, 1), 0, nullptr}, // day missing
        {"DateYear=2030\r\nDateMonth=1\r\nDateDay=1\r\nTimeHour=24\r\nTimeMinutes=60\r\nTimeSeconds=75\r\n",
         Time(2030, 1, 1, 23, 59, 59), 0, nullptr},
        {"DateYear=2030\r\nDateMonth=1\r\nDateDay=1\r\nTimeHour=-1\r\nTimeMinutes=-1\r\nTimeSeconds=-1\r\n",
         Time(2030, 1, 1), 0, nullptr},
        // Years beyond what the calendar arithmetic holds.
        {"DateMonth=1\r\nDateDay=1\r\n", Time(1601, 1, 1), 0, "\"DateYear\" 0 is read as 1601."},
        {"DateYear=1600\r\nDateMonth=12\r\nDateDay=31\r\n", Time(1601, 12, 31), 0,
         "\"DateYear\" 1600 is read as 1601."},
        {"DateYear=30828\r\nDateMonth=12\r\nDateDay=31\r\nTimeHour=23\r\n", Time(30827, 12, 31, 23), 0,
         "\"DateYear\" 30828 is read as 30827."},
        {"DateYear=67072\r\nDateMonth=1\r\nDateDay=1\r\n", Time(30827, 1, 1), 0,
         "\"DateYear\" 67072 is read as 30827."},
        // Any kind is kept in its 32 bits; none outside 1..4 steps.
        {"DateYear=2030\r\nDateMonth=1\r\nDateDay=1\r\nAlarmType=4294967299\r\n", Time(2030, 1, 1), INT_MAX,
         "\"AlarmType\" 4294967299 is read as 2147483647."},
        {"DateYear=2020\r\nDateMonth=1\r\nDateDay=1\r\nAlarmType=7\r\n", Time(2020, 1, 1), 7, nullptr},
    };
    // Month is clamped to 1..12 and day to the month's length, so month -4 and day 99 give 31
    // January. Time parts are clamped to 0..23:59:59, and the year to 1601..30827.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The alarm between two good ones.
        const std::string good = kValidDate + "AlarmName=good\r\n";
        // The tested alarm sits in section 2 between two good alarms. So the log must name
        // "Alarm.2", and a clamped value must not stop the alarms around it from loading.
        WriteFileBytes(Path(L"dates.alr"), AnsiFile("FileVersion=1\r\nAlarmCount=3\r\n",
                                               {good, std::string(c.keys) + "AlarmName=tested\r\n", good + "Active=1\r\n"}));
        CAlarmList list;
        CAlarmImport import;
        const size_t logged = TestLog().size();
        ASSERT_TRUE(list.AddFromFile(Path(L"dates.alr"), import));
        const std::string added = TestLog().substr(logged);
        EXPECT_EQ(import.added, 3);
        EXPECT_EQ(import.present, 0);
        EXPECT_EQ(list.GetCount(), 3u) << "an alarm was left out";
        if (list.GetCount() != 3)
            continue;
        const CAlarm& tested = *list.GetAt(1);
        EXPECT_EQ(tested.m_strAlarmName, L"tested");
        EXPECT_EQ(testutil::ShowTime(tested.m_stDateTime), testutil::ShowTime(c.time));
        EXPECT_EQ(testutil::ShowTime(tested.m_stDateFirst), testutil::ShowTime(c.time));
        // The day of the week has to agree with the clamped date as well.
        EXPECT_EQ(tested.m_stDateTime.wDayOfWeek, c.time.wDayOfWeek);
        EXPECT_EQ(tested.m_nAlarmType, c.kind);
        if (c.logged) {
            EXPECT_NE(added.find(std::string("section \"Alarm.2\", ") + c.logged), std::string::npos) << added;
        } else {
            EXPECT_EQ(added, "");
        }
    }
}

TEST_F(AlarmFileTest, ColoursKeep24BitsAndTextsAreCut)
{
    // Colours above 24 bits become 0xFFFFFF: both 8589934591 and -1 do. Texts are cut to 8191
    // units, so the 9000 n's become 8191.
    const std::string longName(9000, 'n');
    // A name whose cut would fall inside a surrogate pair: 8,190 units, then an emoji.
    WriteFileBytes(Path(L"values.alr"),
               AnsiFile("FileVersion=1\r\nAlarmCount=2\r\n",
                        {kValidDate + "ColorMessageWnd=8589934591\r\nColorMessageText=-1\r\nAlarmName=" + longName +
                             "\r\n",
                         kValidDate + "Active=1\r\n"}));
    CAlarmList list;
    CAlarmImport import;
    ASSERT_TRUE(list.AddFromFile(Path(L"values.alr"), import));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAt(0)->m_clrMessageWnd, 0xFFFFFFu);
    EXPECT_EQ(list.GetAt(0)->m_clrMessageText, 0xFFFFFFu);
    EXPECT_EQ(list.GetAt(0)->m_strAlarmName, std::wstring(8191, L'n'));

    CAlarmList emoji;
    // The emoji takes units 8191 and 8192. A cut at 8191 would split the pair, so the whole pair
    // is dropped and 8190 units come back.
    CAlarm alarm = Make(std::wstring(8190, L'e') + L"\U0001F600", ALARM_SINGLE, Time(2030, 1, 1));
    Fill(emoji, {alarm});
    ASSERT_TRUE(emoji.SaveToFile(Path(L"emoji.alr")));
    CAlarmList back;
    ASSERT_TRUE(back.AddFromFile(Path(L"emoji.alr"), import));
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.GetAt(0)->m_strAlarmName, std::wstring(8190, L'e'));
}

TEST_F(AlarmFileTest, AlarmsAlreadyThereAreCountedNotAddedAndTheRestComeInOneGo)
{
    // Two identical sections: the first is added, the second matches it and is counted present.
    const std::string same = kValidDate + "AlarmName=same\r\nActive=1\r\n";
    WriteFileBytes(Path(L"twice.alr"), AnsiFile("FileVersion=1\r\nAlarmCount=3\r\n",
                                            {same, same, kValidDate + "AlarmName=other\r\n"}));
    CAlarmList list;
    // An alarm with id 7 already listed: the new ones follow it, unsorted.
    CAlarm listed = Make(L"listed", ALARM_SINGLE, Time(2031, 1, 1));
    Fill(list, {listed});
    // New alarms get ids after the listed id 7, so 8 and 9, and are appended in file order.
    list.GetAt(0)->m_nId = 7;
    CAlarmImport import;
    ASSERT_TRUE(list.AddFromFile(Path(L"twice.alr"), import));
    EXPECT_EQ(import.added, 2);
    EXPECT_EQ(import.present, 1);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(1)->m_strAlarmName, L"same");
    EXPECT_EQ(list.GetAt(1)->m_nId, 8);
    EXPECT_EQ(list.GetAt(2)->m_strAlarmName, L"other");
    EXPECT_EQ(list.GetAt(2)->m_nId, 9);
    EXPECT_TRUE(Boxes().empty()) << "the summary is the caller's, once the list is complete";
}

TEST(AlarmFileSummary, TellsWhatWasAddedAndWhatWasThere)
{
    const struct {
        int added;
        int present;
        const wchar_t* text;
    } cases[] = {
        {3, 0, L"Added: 3 alarm(s)."},
        {0, 2, L"2 alarms are already in the list.\n\nNo alarms were added to existing alarms."},
        {1, 1, L"1 alarms are already in the list.\nAdded: 1 alarm(s)."},
        {0, 0, L"\nNo alarms were added to existing alarms."},
    };
    // A non-zero present count gives its own line ending in "\n". A non-zero added count then adds
    // "Added: N alarm(s).", and zero adds "\nNo alarms were added...". So 0 and 0 give just "\n"
    // plus that sentence.
    for (const auto& c : cases)
        EXPECT_EQ(FormatImportSummary(CAlarmImport{c.added, c.present}), c.text);
}

// Fails the chosen call of an export.
class CFailingAccess : public CFileWriteAccess {
public:
    // Only the chosen operation fails; the others go to the base class.
    enum Step { kWrite, kFlush, kMove } step;
    explicit CFailingAccess(Step failing) : step(failing) {}
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override
    {
        if (step != kWrite)
            return CFileWriteAccess::Write(file, data, size, written);
        // Half of it reaches the disk, then the disk is full.
        CFileWriteAccess::Write(file, data, size / 2, written);
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    // A failed flush returns FALSE without setting a last error.
    BOOL Flush(HANDLE file) override { return step == kFlush ? FALSE : CFileWriteAccess::Flush(file); }
    BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override
    {
        return step == kMove ? FALSE : CFileWriteAccess::Move(from, to, flags);
    }
};

TEST_F(AlarmFileTest, AFailedExportLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string old = "old alarms, kept";
    CAlarmList list;
    Fill(list, {Make(L"New", ALARM_SINGLE, Time(2030, 1, 1))});
    const struct {
        CFailingAccess::Step step;
        bool overwriteBox;
    } cases[] = {{CFailingAccess::kWrite, false}, {CFailingAccess::kFlush, false}, {CFailingAccess::kMove, true}};
    // Export writes a temporary file and moves it over the target. A failed write or flush keeps
    // the old file and leaves no temporary file, with no box. Only a failed move shows the
    // overwrite box.
    for (const auto& c : cases) {
        WriteFileBytes(Path(L"kept.alr"), old);
        CFailingAccess failing(c.step);
        SetFileWriteAccess(&failing);
        ClearBoxes();
        EXPECT_FALSE(list.SaveToFile(Path(L"kept.alr")));
        // Reset before the checks, so the final save uses the default access.
        SetFileWriteAccess(nullptr);
        EXPECT_EQ(ReadBytes(Path(L"kept.alr")), old) << c.step;
        EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"kept.alr"}) << c.step;
        if (c.overwriteBox)
            EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Can not overwrite file: \"" + Path(L"kept.alr") + L"\"."});
        else
            EXPECT_TRUE(Boxes().empty()) << c.step;
    }
    // Without failures the old file is replaced whole.
    ASSERT_TRUE(list.SaveToFile(Path(L"kept.alr")));
    EXPECT_EQ(Profile(Path(L"kept.alr"), L"Alarm.1", L"AlarmName"), L"New");
    EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"kept.alr"});
}

TEST_F(AlarmFileTest, ATargetThatCannotBeReplacedIsSaidSoAndStays)
{
    CAlarmList list;
    Fill(list, {Make(L"New", ALARM_SINGLE, Time(2030, 1, 1))});

    // A folder of that name.
    ASSERT_TRUE(CreateDirectoryW(Path(L"folder.alr").c_str(), nullptr));
    // A folder cannot be replaced by the file. The save fails with one box, and the folder
    // remains.
    EXPECT_FALSE(list.SaveToFile(Path(L"folder.alr")));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Can not overwrite file: \"" + Path(L"folder.alr") + L"\"."});
    EXPECT_TRUE(DirectoryExists(Path(L"folder.alr").c_str()));
    RemoveDirectoryW(Path(L"folder.alr").c_str());

    // A file that another program holds open.
    WriteFileBytes(Path(L"held.alr"), "held");
    // Shared for reading only, so the file can neither be written nor replaced while this handle
    // is open.
    HANDLE held = CreateFileW(Path(L"held.alr").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ClearBoxes();
    EXPECT_FALSE(list.SaveToFile(Path(L"held.alr")));
    CloseHandle(held);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ReadBytes(Path(L"held.alr")), "held");

    // A folder that is not there: nothing can be written, and nothing is to be replaced.
    ClearBoxes();
    // There is nothing to overwrite in a missing folder, so the save fails without a box.
    EXPECT_FALSE(list.SaveToFile(Path(L"no such folder\\x.alr")));
    EXPECT_TRUE(Boxes().empty());
    // Only held.alr remains, so no failed save left a temporary file behind.
    EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"held.alr"});
}
