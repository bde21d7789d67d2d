/*
 * Checks the alarm record on its own: the defaults a new CAlarm takes from the local clock and the
 * file system, which fields equality compares, how assignment and the pointer constructor
 * recompute weekdays while the copy constructor keeps them, and the names of the recurrence kinds.
 * The fixture pins the clock through SetLocalTimeSource and removes it afterwards, so the defaults
 * are predictable.
 */
#include "alarms/Alarm.h"

#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME g_now;
void FixedNow(SYSTEMTIME& now) { now = g_now; }

class AlarmRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fields are in SYSTEMTIME order (year, month, weekday, day, hour, minute, second,
        // milliseconds), so the clock reads 10:03:27.000.
        g_now = SYSTEMTIME{2024, 3, 2, 5, 10, 3, 27, 0};
        SetLocalTimeSource(FixedNow);
    }
    void TearDown() override { SetLocalTimeSource(nullptr); }
};

// Compares all eight fields byte for byte, weekday and milliseconds included.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) { return memcmp(&a, &b, sizeof(a)) == 0; }

} // namespace

TEST_F(AlarmRecord, NewRecordHasTheDefaults)
{
    CAlarm alarm;
    // With the clock at 10:03:27, a new record is expected at 10:30:00 the same day for both the
    // due time and the first date.
    const SYSTEMTIME expected{2024, 3, 2, 5, 10, 30, 0, 0};
    EXPECT_TRUE(SameTime(alarm.m_stDateTime, expected));
    EXPECT_TRUE(SameTime(alarm.m_stDateFirst, expected));
    EXPECT_EQ(alarm.m_nId, 0);
    EXPECT_TRUE(alarm.m_bActive);
    EXPECT_EQ(alarm.m_nAlarmType, ALARM_SINGLE);
    EXPECT_TRUE(alarm.m_strAlarmName.empty());
    EXPECT_FALSE(alarm.m_bSoundPlay);
    EXPECT_TRUE(alarm.m_bMessageShow);
    EXPECT_FALSE(alarm.m_bProgramRun);
    EXPECT_FALSE(alarm.m_bOpenURL);
    EXPECT_TRUE(alarm.m_bProcessIfTimePassed);
    EXPECT_EQ(alarm.m_clrMessageWnd, 0x4080FFu);
    EXPECT_EQ(alarm.m_clrMessageText, 0xFFFFFFu);
}

TEST_F(AlarmRecord, DefaultSoundIsTheExclamationFileOnlyWhenItIsAFile)
{
    const wchar_t media[] = L"C:\\Windows\\Media";
    const wchar_t sound[] = L"C:\\Windows\\Media\\Windows Exclamation.wav";
    // The later checks need the exclamation file to be absent at first, so where it already exists
    // the case is skipped.
    if (GetFileAttributesW(sound) != INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "the prefix ships the sound itself";
    // Remembered so that only a folder made here is removed at the end.
    const bool madeMedia = CreateDirectoryW(media, nullptr);

    EXPECT_EQ(CAlarm().m_strSoundPath, L"");

    // A folder with the sound's name does not count, so the default stays empty.
    ASSERT_TRUE(CreateDirectoryW(sound, nullptr));
    EXPECT_EQ(CAlarm().m_strSoundPath, L"");
    RemoveDirectoryW(sound);

    // CREATE_NEW makes an empty file, and only a real file makes the default take the full path.
    HANDLE file = CreateFileW(sound, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(CAlarm().m_strSoundPath, sound);
    DeleteFileW(sound);
    if (madeMedia)
        RemoveDirectoryW(media);
}

TEST_F(AlarmRecord, EqualityIgnoresIdsAndWeekdaysButNotCase)
{
    CAlarm a;
    a.m_strAlarmName = L"Wake up";
    CAlarm b(a);
    b.m_nId = 42;
    // A different id and different weekdays on both times still compare equal.
    b.m_stDateTime.wDayOfWeek = 6;
    b.m_stDateFirst.wDayOfWeek = 0;
    EXPECT_TRUE(a == b);
    b.m_strAlarmName = L"Wake Up";
    EXPECT_FALSE(a == b);
    b = a;
    b.m_stDateTime.wMilliseconds = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_clrMessageText = 0;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_strProgramArguments = L" ";
    EXPECT_FALSE(a == b);
}

TEST_F(AlarmRecord, AssignmentCopiesEverythingAndFixesWeekdays)
{
    CAlarm source;
    source.m_nId = 7;
    source.m_strAlarmName = L"Name";
    source.m_strOpenURLAddress = L"https://example.org";
    source.m_stDateTime = SYSTEMTIME{2024, 3, 9, 5, 8, 0, 0, 0};
    source.m_stDateFirst = SYSTEMTIME{2024, 3, 6, 5, 8, 0, 0, 0}; // a weekday that is valid but wrong
    CAlarm copy;
    // Assignment copies the id and recomputes both weekdays from the dates, so both 9 and 5 become
    // 2.
    copy = source;
    EXPECT_EQ(copy.m_nId, 7);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.m_stDateTime.wDayOfWeek, 2); // 5 March 2024 was a Tuesday
    EXPECT_EQ(copy.m_stDateFirst.wDayOfWeek, 2);
    EXPECT_EQ(source.m_stDateTime.wDayOfWeek, 9); // the source is untouched

    CAlarm fromPointer(&source);
    EXPECT_EQ(fromPointer.m_nId, 7);
    EXPECT_EQ(fromPointer.m_stDateTime.wDayOfWeek, 2);

    // The copy constructor keeps the stored weekday as it is, here 9.
    CAlarm memberwise(source);
    EXPECT_EQ(memberwise.m_stDateTime.wDayOfWeek, 9);
}

TEST(AlarmTypeName, NamesTheFiveKindsOnly)
{
    EXPECT_EQ(CAlarm::GetAlarmTypeName(0), L"Single Occurrence");
    EXPECT_EQ(CAlarm::GetAlarmTypeName(1), L"Yearly");
    EXPECT_EQ(CAlarm::GetAlarmTypeName(2), L"Monthly");
    EXPECT_EQ(CAlarm::GetAlarmTypeName(3), L"Daily");
    EXPECT_EQ(CAlarm::GetAlarmTypeName(4), L"Weekly");
    // Any value outside 0 to 4, on either side, gives an empty name.
    EXPECT_EQ(CAlarm::GetAlarmTypeName(5), L"");
    EXPECT_EQ(CAlarm::GetAlarmTypeName(-1), L"");
}
