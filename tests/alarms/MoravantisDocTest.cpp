/*
 * Tests the document that holds the alarm list: loading it from the registry, sorting and saving
 * it, catching up on due alarms, firing them, and the edits repeat, delete, paste, copy and
 * replace. The fixture swaps the local clock, message window, sound player, shell launcher and
 * document host for fakes. g_now is the clock, FakeWindow records each shown alarm and runs
 * g_whileOpen while the window counts as open, and CFakeHost records each SetDocument and
 * broadcast. Tests move g_now and call the document from inside g_whileOpen to act while a window
 * is open. TearDown destroys the document before it removes the host and the fakes.
 */
#include "alarms/MoravantisDoc.h"

#include "alarms/AlarmActions.h"
#include "core/DateTime.h"
#include "core/Registry.h"
#include "framework/ViewBase.h"

#include "common/ScratchKey.h"
#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0)
{
    return testutil::MakeTime(year, month, day, hour, minute, second);
}

// Only what IsSystemTimeLessOrEqual compares decides equality, so the tests check wDayOfWeek on
// its own.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return IsSystemTimeLessOrEqual(a, b) && IsSystemTimeLessOrEqual(b, a);
}

// Formats a time for failure messages. The fixed pattern with a five-digit year takes 24
// characters, well inside the 64.
std::string Show(const SYSTEMTIME& t)
{
    char text[64];
    snprintf(text, sizeof(text), "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond, t.wMilliseconds);
    return text;
}

#define EXPECT_TIME(actual, expected) EXPECT_TRUE(SameTime(actual, expected)) << Show(actual) << " != " << Show(expected)

// The repeat time as the message window makes it.
int64_t RepeatAt(const SYSTEMTIME& t) { return SystemTimeToTime(t); }

// The clock. FixedNow, installed as the local time source, hands back g_now, so a test moves time
// by assigning it, even from inside a window.
SYSTEMTIME g_now;
void FixedNow(SYSTEMTIME& now) { now = g_now; }

// The message window: records what it shows and runs the test's callback
// while it is "open", then answers with what the callback set.
std::vector<std::wstring> g_windows;
std::function<void(const CAlarm&, bool& repeat, int64_t& time)> g_whileOpen;
void FakeWindow(const CAlarm& alarm, bool& repeat, int64_t& time)
{
    g_windows.push_back(alarm.m_strAlarmName);
    if (g_whileOpen) {
        // Running a copy keeps the function alive while it runs, even when it assigns g_whileOpen.
        auto whileOpen = g_whileOpen; // the callback may replace itself
        whileOpen(alarm, repeat, time);
    }
}

// Launches are recorded, not made: the sound path is prefixed "sound " and the shell file "shell
// ", and both report success.
std::vector<std::wstring> g_launched;
BOOL FakeSound(const wchar_t* path, DWORD)
{
    g_launched.push_back(std::wstring(L"sound ") + path);
    return TRUE;
}
BOOL FakeShell(SHELLEXECUTEINFOW& info)
{
    g_launched.push_back(std::wstring(L"shell ") + info.lpFile);
    return TRUE;
}

// Records what the document tells the host: the document it set and how often, and each
// broadcast's hint and sender in order. m_onBroadcast runs at the moment of a broadcast, so a test
// can inspect the document and registry as they are then.
class CFakeHost : public IDocumentHost {
public:
    void SetDocument(CMoravantisDoc* document) override
    {
        m_pDocument = document;
        ++m_nSetCalls;
    }
    void UpdateAllViews(CViewBase* sender, LPARAM hint, LPARAM) override
    {
        m_hints.push_back(hint);
        m_senders.push_back(sender);
        if (m_onBroadcast)
            m_onBroadcast();
    }
    CMoravantisDoc* m_pDocument = nullptr;
    int m_nSetCalls = 0;
    std::vector<LPARAM> m_hints;
    std::vector<CViewBase*> m_senders;
    std::function<void()> m_onBroadcast;
};

// Makes every registry write fail.
class CFailingWrites : public CRegistryAccess {
public:
    // Only SetValue is overridden, so reads keep working while every write is refused with
    // ERROR_ACCESS_DENIED.
    LSTATUS SetValue(HKEY, const wchar_t*, DWORD, const BYTE*, DWORD) override { return ERROR_ACCESS_DENIED; }
};

class AlarmDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Monday 6 May 2024, 10:03:27; most tests decide what is due from this time.
        g_now = Time(2024, 5, 6, 10, 3, 27);
        SetLocalTimeSource(FixedNow);
        g_windows.clear();
        g_launched.clear();
        g_whileOpen = nullptr;
        SetMessageWindowRunner(FakeWindow);
        SetSoundPlayer(FakeSound);
        SetShellLauncher(FakeShell);
        SetDocumentHost(&m_host);
    }
    void TearDown() override
    {
        // The document goes first, while the host and fakes are still installed, since its
        // destructor clears the host's document (see DocumentIsKnownWhileItLives).
        m_doc.reset();
        g_whileOpen = nullptr;
        SetDocumentHost(nullptr);
        SetMessageWindowRunner(nullptr);
        SetSoundPlayer(nullptr);
        SetShellLauncher(nullptr);
        SetRegistryAccess(nullptr);
        SetLocalTimeSource(nullptr);
    }

    // A test alarm with sound off, message text set to the name plus " message", and a first date
    // equal to its time.
    static CAlarm Make(const std::wstring& name, int kind, const SYSTEMTIME& time, bool active = true)
    {
        CAlarm alarm;
        alarm.m_strAlarmName = name;
        alarm.m_strMessageText = name + L" message";
        alarm.m_nAlarmType = kind;
        alarm.m_stDateTime = time;
        alarm.m_stDateFirst = time;
        alarm.m_bActive = active;
        alarm.m_bSoundPlay = false;
        return alarm;
    }

    // Writes the alarms as the stored list; they load with ids 1, 2, ... in this order.
    static void Store(const std::vector<CAlarm>& alarms)
    {
        CAlarmList list;
        for (const CAlarm& alarm : alarms)
            list.Add(std::make_unique<CAlarm>(alarm));
        // ASSERT_TRUE here only returns from this helper, so callers wrap Store or Open in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_TRUE(list.SaveToRegistry());
    }

    // Loads the registry into a list of its own, so the result shows what was saved, not what the
    // document holds.
    static std::vector<CAlarm> Stored()
    {
        CAlarmList list;
        list.LoadFromRegistry();
        std::vector<CAlarm> alarms;
        for (size_t i = 0; i < list.GetCount(); ++i)
            alarms.push_back(*list.GetAt(i));
        return alarms;
    }

    // Returns a pointer into the vector it is given. With a temporary such as Stored(), use it
    // only within the same expression.
    static const CAlarm* StoredNamed(const std::vector<CAlarm>& alarms, const std::wstring& name)
    {
        for (const CAlarm& alarm : alarms)
            if (alarm.m_strAlarmName == name)
                return &alarm;
        return nullptr;
    }

    // The document made new over the stored list.
    void Open(const std::vector<CAlarm>& alarms)
    {
        // The catch-up in OnNewDocument runs against g_now, so tests set the clock before Open to
        // decide what is due.
        Store(alarms);
        m_doc = std::make_unique<CMoravantisDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
    }

    // Returns the first listed alarm with that name, or null; IdOf gives -1 when there is none.
    CAlarm* Named(const std::wstring& name) const
    {
        for (size_t i = 0; i < m_doc->m_alarms.GetCount(); ++i)
            if (m_doc->m_alarms.GetAt(i)->m_strAlarmName == name)
                return m_doc->m_alarms.GetAt(i);
        return nullptr;
    }
    int IdOf(const std::wstring& name) const
    {
        const CAlarm* alarm = Named(name);
        return alarm ? alarm->m_nId : -1;
    }
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (size_t i = 0; i < m_doc->m_alarms.GetCount(); ++i)
            names.push_back(m_doc->m_alarms.GetAt(i)->m_strAlarmName);
        return names;
    }

    testutil::CScratchProfile m_profile;
    CFakeHost m_host;
    std::unique_ptr<CMoravantisDoc> m_doc;
};

} // namespace

TEST_F(AlarmDocument, OpeningLoadsSortsAndCatchesUpWithoutActionsOrBroadcast)
{
    ASSERT_NO_FATAL_FAILURE(Open({
        Make(L"Later", ALARM_SINGLE, Time(2024, 5, 6, 12, 0)),
        Make(L"Old", ALARM_SINGLE, Time(2024, 5, 1, 9, 0), false),
        Make(L"Soon", ALARM_SINGLE, Time(2024, 5, 6, 11, 0)),
        Make(L"Daily off", ALARM_DAILY, Time(2024, 5, 1, 7, 0), false),
    }));
    const std::vector<std::wstring> names = Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], L"Soon");
    // Soon (11:00) sorts before Later (12:00); this test does not place the two inactive alarms.
    EXPECT_EQ(names[1], L"Later");
    // The inactive daily alarm is moved on, quietly, and the move is stored.
    EXPECT_TIME(Named(L"Daily off")->m_stDateTime, Time(2024, 5, 7, 7, 0));
    // The alarm steps from 1 May 7:00 to 7 May 7:00, the first 7:00 after 10:03 on 6 May, and it
    // stays inactive.
    EXPECT_FALSE(Named(L"Daily off")->m_bActive);
    EXPECT_TRUE(g_windows.empty());
    EXPECT_TRUE(m_host.m_hints.empty()) << "the catch-up sends no broadcast";
    EXPECT_FALSE(m_doc->IsModified());
    const std::vector<CAlarm> stored = Stored();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_TIME(StoredNamed(stored, L"Daily off")->m_stDateTime, Time(2024, 5, 7, 7, 0));
    EXPECT_EQ(stored[0].m_strAlarmName, L"Soon") << "stored sorted";
    // Construction registered the document both with the host and as the application's document.
    EXPECT_EQ(m_host.m_pDocument, m_doc.get());
    EXPECT_EQ(GetAppDocument(), m_doc.get());

    // Made new again: the list is read afresh, the copy buffer stays.
    m_doc->m_copyBuffer.Add(std::make_unique<CAlarm>(Make(L"Copied", ALARM_SINGLE, g_now)));
    m_doc->m_alarms.Add(std::make_unique<CAlarm>(Make(L"Unsaved", ALARM_SINGLE, g_now)));
    // OnNewDocument drops the unsaved alarm and reloads four from the registry, while the copy
    // buffer keeps its one alarm.
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_EQ(m_doc->m_alarms.GetCount(), 4u);
    EXPECT_EQ(Named(L"Unsaved"), nullptr);
    EXPECT_EQ(m_doc->m_copyBuffer.GetCount(), 1u);
}

// Construction registers the document with both the host and GetAppDocument, and destruction
// clears both.
TEST_F(AlarmDocument, DocumentIsKnownWhileItLives)
{
    auto doc = std::make_unique<CMoravantisDoc>();
    EXPECT_EQ(GetAppDocument(), doc.get());
    EXPECT_EQ(m_host.m_pDocument, doc.get());
    doc.reset();
    EXPECT_EQ(GetAppDocument(), nullptr);
    EXPECT_EQ(m_host.m_pDocument, nullptr);
}

TEST_F(AlarmDocument, FiredSingleAlarmEndsAndTheChangeIsSavedBeforeItIsAnnounced)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 11, 0)),
                                  Make(L"Lunch", ALARM_SINGLE, Time(2024, 5, 6, 12, 0))}));
    g_now = Time(2024, 5, 6, 11, 0);
    bool checked = false;
    // Runs at the broadcast. Inactive Tea is already stored after active Lunch, so by then the
    // list was sorted and saved and the flag cleared.
    m_host.m_onBroadcast = [&] {
        // The protocol's order: sorted and saved, flag cleared, then the broadcast.
        EXPECT_FALSE(m_doc->IsModified());
        const std::vector<CAlarm> stored = Stored();
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored[0].m_strAlarmName, L"Lunch");
        EXPECT_FALSE(stored[1].m_bActive);
        checked = true;
    };
    EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(L"Tea"), g_now, true));
    EXPECT_TRUE(checked);
    EXPECT_EQ(g_windows, std::vector<std::wstring>{L"Tea"});
    EXPECT_FALSE(Named(L"Tea")->m_bActive);
    EXPECT_EQ(Names()[0], L"Lunch");
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
    // ProcessAlarm passes no view, so the broadcast's sender is null.
    EXPECT_EQ(m_host.m_senders, std::vector<CViewBase*>{nullptr});
}

TEST_F(AlarmDocument, RepeatOfASingleAlarmReArmsTheSameAlarm)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 10, 30))}));
    const int id = IdOf(L"Tea");
    g_now = Time(2024, 5, 6, 10, 30);
    g_whileOpen = [](const CAlarm&, bool& repeat, int64_t& time) {
        repeat = true;
        time = RepeatAt(Time(2024, 5, 6, 10, 35));
    };
    EXPECT_TRUE(m_doc->ProcessAlarm(id, g_now, true));
    // A single alarm is re-armed in place, not copied: still one alarm with the same id, active at
    // 10:35, with "Repeat: " before both name and message.
    ASSERT_EQ(m_doc->m_alarms.GetCount(), 1u);
    const CAlarm* tea = m_doc->m_alarms.FindById(id);
    ASSERT_NE(tea, nullptr);
    EXPECT_TRUE(tea->m_bActive);
    EXPECT_TIME(tea->m_stDateTime, Time(2024, 5, 6, 10, 35));
    // Checked on its own, since SameTime goes only by IsSystemTimeLessOrEqual.
    EXPECT_EQ(tea->m_stDateTime.wDayOfWeek, 1) << "a Monday";
    EXPECT_EQ(tea->m_strAlarmName, L"Repeat: Tea");
    EXPECT_EQ(tea->m_strMessageText, L"Repeat: Tea message");
    EXPECT_TRUE(Stored()[0].m_bActive);
    // The repeat and the firing share one broadcast.
    EXPECT_EQ(m_host.m_hints.size(), 1u);
}

TEST_F(AlarmDocument, RepeatOfADailyAlarmAddsASingleCopyAndTheDailyMovesOn)
{
    CAlarm daily = Make(L"Wake", ALARM_DAILY, Time(2024, 5, 6, 7, 0));
    daily.m_stDateFirst = Time(2024, 1, 15, 7, 0);
    // The clock reads 6:00 while opening, so the catch-up leaves Wake's 7:00 alone.
    g_now = Time(2024, 5, 6, 6, 0);
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Other", ALARM_SINGLE, Time(2024, 5, 9, 9, 0)), daily}));
    g_now = Time(2024, 5, 6, 7, 0);
    g_whileOpen = [](const CAlarm&, bool& repeat, int64_t& time) {
        repeat = true;
        time = RepeatAt(Time(2024, 5, 6, 7, 10));
    };
    EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(L"Wake"), g_now, true));

    ASSERT_EQ(m_doc->m_alarms.GetCount(), 3u);
    const CAlarm* copy = Named(L"Repeat: Wake");
    ASSERT_NE(copy, nullptr);
    // Other loaded as id 1 and Wake as id 2, so the copy gets 3.
    EXPECT_EQ(copy->m_nId, 3) << "largest id + 1";
    EXPECT_EQ(copy->m_nAlarmType, ALARM_SINGLE);
    EXPECT_TRUE(copy->m_bActive);
    EXPECT_TIME(copy->m_stDateTime, Time(2024, 5, 6, 7, 10));
    EXPECT_EQ(copy->m_strMessageText, L"Repeat: Wake message");
    EXPECT_EQ(copy->m_stDateFirst.wMonth, 1) << "the copy keeps the first date";
    const CAlarm* wake = Named(L"Wake");
    ASSERT_NE(wake, nullptr);
    EXPECT_TIME(wake->m_stDateTime, Time(2024, 5, 7, 7, 0));
    EXPECT_TRUE(wake->m_bActive);
    // Sorted by time: the copy at 7:10 on 6 May, Wake at 7:00 on 7 May, Other on 9 May.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Repeat: Wake", L"Wake", L"Other"}));
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(AlarmDocument, RepeatPrefixIsAddedOnceByTheMessage)
{
    struct Case {
        std::wstring name, message, expectedName, expectedMessage;
    };
    // The prefix goes on both texts unless the message already contains "Repeat: ". The match is
    // case-sensitive, so a lower-case "repeat: " still gets one, and it may sit anywhere, as
    // "(Repeat: later)" shows. A prefixed name with a plain message gets a second prefix.
    const Case cases[] = {
        {L"Tea", L"Brew", L"Repeat: Tea", L"Repeat: Brew"},
        {L"Repeat: Tea", L"Repeat: Brew", L"Repeat: Tea", L"Repeat: Brew"},
        {L"Tea", L"Brew (Repeat: later)", L"Tea", L"Brew (Repeat: later)"},
        {L"Repeat: Tea", L"Brew", L"Repeat: Repeat: Tea", L"Repeat: Brew"},
        {L"Tea", L"repeat: brew", L"Repeat: Tea", L"Repeat: repeat: brew"},
    };
    ASSERT_NO_FATAL_FAILURE(Open({}));
    for (const Case& c : cases) {
        CAlarm alarm = Make(c.name, ALARM_SINGLE, g_now, false);
        alarm.m_strMessageText = c.message;
        // Add returns the listed alarm, whose id the list assigned.
        const int id = m_doc->m_alarms.Add(std::make_unique<CAlarm>(alarm))->m_nId;
        ASSERT_TRUE(m_doc->RepeatAlarm(id, RepeatAt(Time(2024, 5, 6, 11, 0))));
        const CAlarm* repeated = m_doc->m_alarms.FindById(id);
        EXPECT_EQ(repeated->m_strAlarmName, c.expectedName) << c.name << " / " << c.message;
        EXPECT_EQ(repeated->m_strMessageText, c.expectedMessage) << c.name << " / " << c.message;
        EXPECT_TRUE(repeated->m_bActive);
    }
    // The repeat leaves the rest of the protocol to its caller.
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_host.m_hints.empty());
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(m_doc->RepeatAlarm(999, RepeatAt(g_now)));
}

// A time no local time stands for is refused; the alarm is never re-armed at some fixed date.
TEST_F(AlarmDocument, RepeatTimeThatIsNoLocalTimeIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 11, 0), false)}));
    // Each refused time leaves the alarm untouched: still at 11:00, inactive, and the document
    // unmodified.
    for (int64_t bad : {int64_t{-1}, int64_t{-86400}, int64_t{1} << 40}) {
        EXPECT_FALSE(m_doc->RepeatAlarm(IdOf(L"Tea"), bad)) << bad;
        EXPECT_TIME(Named(L"Tea")->m_stDateTime, Time(2024, 5, 6, 11, 0));
        EXPECT_FALSE(Named(L"Tea")->m_bActive);
    }
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(AlarmDocument, UnknownOrInactiveAlarmIsNotFired)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Off", ALARM_SINGLE, Time(2024, 5, 6, 11, 0), false)}));
    // An inactive alarm and an id not listed both return false, show nothing and change nothing.
    EXPECT_FALSE(m_doc->ProcessAlarm(IdOf(L"Off"), g_now, true));
    EXPECT_FALSE(m_doc->ProcessAlarm(42, g_now, true));
    EXPECT_TRUE(g_windows.empty());
    EXPECT_TRUE(m_host.m_hints.empty());
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(AlarmDocument, FiringWithoutActionsStillEndsOrAdvancesTheAlarm)
{
    CAlarm single = Make(L"Single", ALARM_SINGLE, Time(2024, 5, 6, 10, 0));
    single.m_bSoundPlay = true;
    single.m_strSoundPath = L"C:\\windows\\win.ini";
    single.m_bProgramRun = true;
    single.m_strProgramPath = L"wake.exe";
    CAlarm monthly = Make(L"Monthly", ALARM_MONTHLY, Time(2024, 5, 6, 10, 0));
    // Opened at 9:00, so the catch-up fires neither alarm.
    g_now = Time(2024, 5, 6, 9, 0);
    ASSERT_NO_FATAL_FAILURE(Open({single, monthly}));
    g_now = Time(2024, 5, 6, 10, 0);
    // Passing false skips the actions: no window, sound or program. The single alarm still ends,
    // and the monthly one steps from 6 May to 6 June.
    EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(L"Single"), g_now, false));
    EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(L"Monthly"), g_now, false));
    EXPECT_TRUE(g_windows.empty());
    EXPECT_TRUE(g_launched.empty());
    EXPECT_FALSE(Named(L"Single")->m_bActive);
    EXPECT_TIME(Named(L"Monthly")->m_stDateTime, Time(2024, 6, 6, 10, 0));
}

TEST_F(AlarmDocument, FiredAlarmNeverStaysActiveAndPastDue)
{
    // A kind without a step, and a yearly alarm at the end of the calendar.
    g_now = Time(30827, 12, 31, 23, 0);
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Kind 7", 7, Time(30827, 12, 31, 23, 30)),
                                  Make(L"Last year", ALARM_YEARLY, Time(30827, 12, 31, 23, 30))}));
    g_now = Time(30827, 12, 31, 23, 30);
    for (const wchar_t* name : {L"Kind 7", L"Last year"}) {
        EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(name), g_now, true)) << name;
        // Both end inactive, in memory and in the store, instead of staying active at a past time.
        EXPECT_FALSE(Named(name)->m_bActive) << name;
        EXPECT_FALSE(StoredNamed(Stored(), name)->m_bActive) << name;
    }
}

TEST_F(AlarmDocument, AStoredDayThatItsMonthLacksLeavesTheAlarmRunning)
{
    // Made at 10:03 on 31 January, a new alarm starts at 10:30 that day; its
    // stored day is a text, so the 31st stays whatever month is read.
    for (WORD month : {2, 4, 6, 9, 11}) {
        SCOPED_TRACE(month);
        g_now = Time(2025, 1, 31, 10, 3);
        ASSERT_NO_FATAL_FAILURE(Store({Make(L"Daily", ALARM_DAILY, Time(2025, 1, 31, 10, 30))}));
        {
            CRegistryKey key;
            // The stored alarm is key 1 under the list's key. Its month is overwritten with a
            // DWORD and its day with the text "5".
            ASSERT_EQ(key.Open((GetAlarmListKeyPath() + L"\\1").c_str(), KEY_WRITE), ERROR_SUCCESS);
            const DWORD stored = month;
            const wchar_t day[] = L"5";
            RegSetValueExW(key.Get(), L"DateMonth", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), 4);
            RegSetValueExW(key.Get(), L"DateDay", 0, REG_SZ, reinterpret_cast<const BYTE*>(day), sizeof(day));
        }
        m_doc = std::make_unique<CMoravantisDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
        // The text day is not taken, so the day stays 31 and falls on the month's last day:
        // February 2025 gives 28, April gives 30.
        const SYSTEMTIME loaded = Time(2025, month, static_cast<WORD>(GetDaysInMonth(month, 2025)), 10, 30);
        EXPECT_TIME(Named(L"Daily")->m_stDateTime, loaded);
        // The weekday is recomputed for that moved date.
        EXPECT_EQ(Named(L"Daily")->m_stDateTime.wDayOfWeek, ComputeDayOfWeek(loaded));

        // Days later, at the next start: it fires, stays active and moves on.
        g_now = Time(2025, month + 1, 10, 12, 0);
        m_doc->ProcessPastAlarms();
        EXPECT_EQ(g_windows.size(), 1u);
        EXPECT_TRUE(Named(L"Daily")->m_bActive);
        EXPECT_TIME(Named(L"Daily")->m_stDateTime, Time(2025, month + 1, 11, 10, 30));
        EXPECT_TRUE(StoredNamed(Stored(), L"Daily")->m_bActive);
        g_windows.clear();
        m_doc.reset();
    }
}

TEST_F(AlarmDocument, RecurringAlarmMovesPastTheTimeItsWindowWasClosed)
{
    // Fired on Friday 10 May 2024 at 07:00, closed on Monday at 09:00.
    struct Case {
        int kind;
        SYSTEMTIME next;
    };
    const Case cases[] = {
        {ALARM_DAILY, Time(2024, 5, 14, 7, 0)},
        {ALARM_WEEKLY, Time(2024, 5, 17, 7, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g_now = Time(2024, 5, 10, 6, 0);
        ASSERT_NO_FATAL_FAILURE(Open({Make(L"Wake", c.kind, Time(2024, 5, 10, 7, 0))}));
        // The window stays open until Monday 13 May, 9:00.
        g_whileOpen = [](const CAlarm&, bool&, int64_t&) { g_now = Time(2024, 5, 13, 9, 0); };
        const SYSTEMTIME tick = Time(2024, 5, 10, 7, 0); // the tick's own second, as the clock passes it
        g_now = tick;
        EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(L"Wake"), tick, true));
        g_whileOpen = nullptr;
        EXPECT_TRUE(Named(L"Wake")->m_bActive);
        // The next time counts from when the window closed. The daily alarm skips 13 May 7:00,
        // already past at 9:00, and lands on 14 May; the weekly one lands on Friday 17 May.
        EXPECT_TIME(Named(L"Wake")->m_stDateTime, c.next);
        EXPECT_TIME(StoredNamed(Stored(), L"Wake")->m_stDateTime, c.next);
    }
}

TEST_F(AlarmDocument, CatchUpTakesTheTimeAgainAfterItsFirstPassWindows)
{
    // At start on Monday 10:00 one alarm is due; its window stays open until
    // Tuesday 12:00. What fell due meanwhile is caught up against Tuesday.
    g_now = Time(2024, 5, 6, 10, 0);
    // Only Late's window moves the clock, to Tuesday 12:00.
    g_whileOpen = [](const CAlarm& alarm, bool&, int64_t&) {
        if (alarm.m_strAlarmName == L"Late")
            g_now = Time(2024, 5, 7, 12, 0);
    };
    ASSERT_NO_FATAL_FAILURE(Open({
        Make(L"Late", ALARM_SINGLE, Time(2024, 5, 6, 9, 0)),
        Make(L"Noon", ALARM_SINGLE, Time(2024, 5, 7, 11, 0)),
        Make(L"Daily off", ALARM_DAILY, Time(2024, 5, 6, 8, 0), false),
    }));
    // Late fires in the first pass. Noon, due only once the clock moved past Tuesday 11:00, fires
    // in the pass after. The inactive daily moves to 8 May 8:00, past Tuesday noon, instead of to
    // 7 May.
    EXPECT_EQ(g_windows, (std::vector<std::wstring>{L"Late", L"Noon"}));
    EXPECT_FALSE(Named(L"Noon")->m_bActive);
    EXPECT_TIME(Named(L"Daily off")->m_stDateTime, Time(2024, 5, 8, 8, 0));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(AlarmDocument, CatchUpFiresAFewDueAlarmsOnceEachInListOrder)
{
    CAlarm weekly = Make(L"Weekly", ALARM_WEEKLY, Time(2024, 4, 29, 9, 30));
    // With this flag off, the overdue weekly alarm shows no window but still moves on.
    weekly.m_bProcessIfTimePassed = false;
    ASSERT_NO_FATAL_FAILURE(Open({
        Make(L"Second", ALARM_SINGLE, Time(2024, 5, 6, 10, 0)),
        weekly,
        Make(L"First", ALARM_SINGLE, Time(2024, 5, 6, 9, 0)),
    }));
    // Windows follow the sorted order, First at 9:00 before Second at 10:00, although Second was
    // stored first.
    EXPECT_EQ(g_windows, (std::vector<std::wstring>{L"First", L"Second"})) << "the weekly alarm's actions are off";
    EXPECT_FALSE(Named(L"First")->m_bActive);
    EXPECT_FALSE(Named(L"Second")->m_bActive);
    EXPECT_TRUE(Named(L"Weekly")->m_bActive);
    // 29 April 9:30 steps past 6 May 9:30, already gone at 10:03, to 13 May 9:30.
    EXPECT_TIME(Named(L"Weekly")->m_stDateTime, Time(2024, 5, 13, 9, 30));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TIME(StoredNamed(Stored(), L"Weekly")->m_stDateTime, Time(2024, 5, 13, 9, 30));
}

TEST_F(AlarmDocument, MoreThanTenDueLeaveTheFirstPassToTheSecond)
{
    // With more than ten due, a recurring alarm is only moved on (no window),
    // while the single ones still fire one by one.
    for (int singles : {9, 11}) {
        SCOPED_TRACE(singles);
        g_windows.clear();
        std::vector<CAlarm> alarms;
        for (int i = 0; i < singles; ++i)
            alarms.push_back(Make(L"Single " + std::to_wstring(i), ALARM_SINGLE, Time(2024, 5, 6, 9, i)));
        alarms.push_back(Make(L"Daily", ALARM_DAILY, Time(2024, 5, 6, 9, 30)));
        ASSERT_NO_FATAL_FAILURE(Open(alarms));
        // Nine singles plus the daily make ten due, so the daily still fires. Eleven singles make
        // twelve, and the daily is only moved.
        const bool dailyFired = singles + 1 <= 10;
        std::vector<std::wstring> expected;
        for (int i = 0; i < singles; ++i)
            expected.push_back(L"Single " + std::to_wstring(i));
        if (dailyFired)
            expected.push_back(L"Daily");
        EXPECT_EQ(g_windows, expected);
        // Either way the daily ends at 9:30 the next day.
        EXPECT_TIME(Named(L"Daily")->m_stDateTime, Time(2024, 5, 7, 9, 30));
        for (int i = 0; i < singles; ++i)
            EXPECT_FALSE(Named(L"Single " + std::to_wstring(i))->m_bActive);
    }
}

TEST_F(AlarmDocument, DeleteGoesFromTheLargestIdAndStopsAtAMissingOne)
{
    struct Case {
        std::vector<int> listed;
        std::set<int> deleted;
        bool result;
        std::vector<int> left;
    };
    // Ids go from the largest down, and deletion stops at the first id not listed. With {3, 9} and
    // only 3 listed, 9 fails first and 3 stays; with only 9 listed, 9 goes and then 3 fails. An
    // empty set deletes nothing and returns false.
    const Case cases[] = {
        {{3}, {3, 9}, false, {3}},  // 9 missing first: nothing deleted
        {{9}, {3, 9}, false, {}},   // 9 deleted, then 3 missing
        {{3, 9}, {3, 9}, true, {}},
        {{3, 9}, {}, false, {3, 9}},
    };
    ASSERT_NO_FATAL_FAILURE(Open({}));
    for (const Case& c : cases) {
        m_doc->m_alarms.Clear();
        m_doc->SetModifiedFlag(false);
        for (int id : c.listed) {
            CAlarm* alarm = m_doc->m_alarms.Add(std::make_unique<CAlarm>(Make(L"A", ALARM_SINGLE, g_now)));
            alarm->m_nId = id;
        }
        EXPECT_EQ(m_doc->DeleteAlarms(c.deleted), c.result);
        std::vector<int> left;
        for (size_t i = 0; i < m_doc->m_alarms.GetCount(); ++i)
            left.push_back(m_doc->m_alarms.GetAt(i)->m_nId);
        EXPECT_EQ(left, c.left);
        // The flag is set only when something was removed.
        EXPECT_EQ(m_doc->IsModified(), left.size() != c.listed.size());
    }
    EXPECT_TRUE(m_host.m_hints.empty()) << "the caller finishes the protocol";
}

TEST_F(AlarmDocument, PasteAddsCopiesWithNewIdsAsOftenAsAsked)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Listed", ALARM_SINGLE, Time(2024, 5, 6, 11, 0))}));
    std::set<int> ids = {77};
    // With an empty buffer the paste fails and leaves the set as it was.
    EXPECT_FALSE(m_doc->PasteAlarms(ids));
    EXPECT_EQ(ids, std::set<int>{77}) << "an empty buffer leaves the set alone";
    EXPECT_FALSE(m_doc->IsModified());

    m_doc->m_copyBuffer.Add(std::make_unique<CAlarm>(Make(L"One", ALARM_SINGLE, g_now)));
    m_doc->m_copyBuffer.Add(std::make_unique<CAlarm>(Make(L"Two", ALARM_DAILY, g_now)));
    ASSERT_TRUE(m_doc->PasteAlarms(ids));
    // The set is replaced by the pasted ids. Listed has id 1, so the first paste gives 2 and 3 and
    // the second gives 4 and 5; the buffer keeps both alarms for the next paste.
    EXPECT_EQ(ids, (std::set<int>{2, 3}));
    ASSERT_TRUE(m_doc->PasteAlarms(ids));
    EXPECT_EQ(ids, (std::set<int>{4, 5}));
    EXPECT_EQ(m_doc->m_alarms.GetCount(), 5u);
    EXPECT_EQ(m_doc->m_copyBuffer.GetCount(), 2u);
    EXPECT_TRUE(m_doc->IsModified());
    m_doc->ClearCopyBuffer();
    EXPECT_TRUE(m_doc->m_copyBuffer.IsEmpty());
}

TEST_F(AlarmDocument, ReplaceAlarmPutsTheEditInPlaceAndRunsTheProtocol)
{
    ASSERT_NO_FATAL_FAILURE(
        Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 11, 0)), Make(L"Lunch", ALARM_SINGLE, Time(2024, 5, 6, 12, 0))}));
    const int tea = IdOf(L"Tea");
    CViewBase sender;
    CAlarm edited = *Named(L"Tea");
    edited.m_strAlarmName = L"Late tea";
    edited.m_stDateTime = Time(2024, 5, 6, 13, 0);
    edited.m_nId = 99; // the listed alarm keeps its id whatever the copy says

    // The edit is copied over the listed alarm, which keeps its own id. Then the protocol runs
    // with the sender: sort, save, clear the flag, broadcast.
    EXPECT_TRUE(m_doc->ReplaceAlarm(tea, edited, &sender));
    EXPECT_EQ(IdOf(L"Late tea"), tea);
    // At 13:00 the edited alarm now sorts after Lunch's 12:00.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Lunch", L"Late tea"})) << "sorted";
    std::vector<std::wstring> stored;
    for (const CAlarm& alarm : Stored())
        stored.push_back(alarm.m_strAlarmName);
    EXPECT_EQ(stored, Names()) << "saved";
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
    EXPECT_EQ(m_host.m_senders, std::vector<CViewBase*>{&sender});

    // An alarm deleted meanwhile stays deleted, and nothing else moves.
    edited.m_strAlarmName = L"Ghost";
    // An id not listed returns false and changes nothing: no insert, no save, no broadcast.
    EXPECT_FALSE(m_doc->ReplaceAlarm(42, edited, &sender));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Lunch", L"Late tea"}));
    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_host.m_hints.size(), 1u) << "no broadcast";
}

TEST_F(AlarmDocument, ReplacedAlarmThatCannotBeSavedLeavesTheDocumentModified)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 11, 0))}));
    CAlarm edited = *Named(L"Tea");
    edited.m_bActive = false;
    CFailingWrites failing;
    SetRegistryAccess(&failing);
    // The replace still returns true and applies the edit in memory.
    EXPECT_TRUE(m_doc->ReplaceAlarm(IdOf(L"Tea"), edited));
    EXPECT_FALSE(Named(L"Tea")->m_bActive);
    EXPECT_TRUE(m_doc->IsModified()) << "the registry still holds the old alarm";
    EXPECT_EQ(m_host.m_senders, std::vector<CViewBase*>{nullptr}) << "the windows show the list as it is";

    SetRegistryAccess(nullptr);
    // With writes restored, DoSave stores the change and clears the flag.
    EXPECT_TRUE(m_doc->DoSave());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(Stored()[0].m_bActive);
}

TEST_F(AlarmDocument, CopyFillsTheBufferWithTheListedAlarmsOnly)
{
    ASSERT_NO_FATAL_FAILURE(
        Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 11, 0)), Make(L"Lunch", ALARM_DAILY, Time(2024, 5, 6, 12, 0))}));
    const auto buffered = [this] {
        std::vector<std::wstring> names;
        for (size_t i = 0; i < m_doc->GetCopyBuffer().GetCount(); ++i)
            names.push_back(m_doc->GetCopyBuffer().GetAt(i)->m_strAlarmName);
        return names;
    };
    // 42 is not listed and is skipped; the others are copied in the order given.
    EXPECT_TRUE(m_doc->CopyAlarms({IdOf(L"Lunch"), 42, IdOf(L"Tea")}));
    EXPECT_EQ(buffered(), (std::vector<std::wstring>{L"Lunch", L"Tea"})) << "in the order given";
    // With nothing found the call fails, and the earlier copies stay.
    EXPECT_FALSE(m_doc->CopyAlarms({42}));
    EXPECT_EQ(buffered(), (std::vector<std::wstring>{L"Lunch", L"Tea"})) << "nothing listed: the buffer keeps its copies";
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_host.m_hints.empty()) << "copying changes no alarm";
}

// Windows read the alarms through the document's const view and change them
// only through its operations.
static_assert(std::is_same_v<decltype(std::declval<const CMoravantisDoc&>().GetAlarms()), const CAlarmList&>);
// On a const list each of these gives const pointers, so a view holding the const list cannot
// change an alarm through them.
static_assert(std::is_same_v<decltype(std::declval<const CAlarmList&>().FindById(0)), const CAlarm*>);
static_assert(std::is_same_v<decltype(std::declval<const CAlarmList&>().GetAt(0)), const CAlarm*>);
static_assert(std::is_same_v<decltype(std::declval<const CAlarmList&>().FindNextActive(std::declval<SYSTEMTIME&>())),
                             const CAlarm*>);

TEST_F(AlarmDocument, ModifiedFlagStaysWhenTheSaveFails)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 11, 0))}));
    CFailingWrites failing;
    SetRegistryAccess(&failing);
    g_now = Time(2024, 5, 6, 11, 0);
    // The firing returns true though its save fails, and the flag stays set so a later save can
    // retry.
    EXPECT_TRUE(m_doc->ProcessAlarm(IdOf(L"Tea"), g_now, true));
    EXPECT_TRUE(m_doc->IsModified()) << "the registry still holds the old list";
    EXPECT_EQ(m_host.m_hints.size(), 1u) << "the windows show the list as it is";
    EXPECT_FALSE(m_doc->DoSave());
    EXPECT_TRUE(m_doc->IsModified());

    SetRegistryAccess(nullptr);
    EXPECT_TRUE(m_doc->DoSave());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(Stored()[0].m_bActive);
}

TEST_F(AlarmDocument, CatchUpKeepsTheModifiedFlagWhenTheSaveFails)
{
    ASSERT_NO_FATAL_FAILURE(Open({Make(L"Daily off", ALARM_DAILY, Time(2024, 5, 1, 7, 0), false)}));
    // OnNewDocument already moved the alarm to 7 May. Putting it back to 2 May gives the catch-up
    // a move to make, and so a save to fail.
    m_doc->m_alarms.GetAt(0)->m_stDateTime = Time(2024, 5, 2, 7, 0);
    CFailingWrites failing;
    SetRegistryAccess(&failing);
    m_doc->ProcessPastAlarms();
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(AlarmDocument, ChangesCarryTheirSenderAndReachTheViewsWithoutAnApplication)
{
    class CRecordingView : public CViewBase {
    public:
        void OnUpdate(CViewBase* sender, LPARAM hint, LPARAM) override { calls.push_back({sender, hint}); }
        std::vector<std::pair<CViewBase*, LPARAM>> calls;
    };
    ASSERT_NO_FATAL_FAILURE(Open({}));
    CRecordingView sender, other;
    m_doc->AddView(&sender);
    m_doc->AddView(&other);
    // With a host installed, the commit goes to the host along with its sender.
    m_doc->CommitChanges(&sender);
    EXPECT_EQ(m_host.m_senders, std::vector<CViewBase*>{&sender});

    // Without a host, the document updates its own views: every view but the sender gets one call
    // with the sender and HINT_ALARMS_CHANGED.
    SetDocumentHost(nullptr);
    m_doc->CommitChanges(&sender);
    EXPECT_TRUE(sender.calls.empty());
    ASSERT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(other.calls[0].first, &sender);
    EXPECT_EQ(other.calls[0].second, HINT_ALARMS_CHANGED);
    // The views are locals and the document lives until TearDown, so they are removed before they
    // go.
    m_doc->RemoveView(&sender);
    m_doc->RemoveView(&other);
}

// Firing while a message window is open: its loop goes on, so the clock, the
// catch-up and the user act meanwhile.

TEST_F(AlarmDocument, AlarmWhoseWindowIsOpenIsNotFiredOrMovedAgain)
{
    for (int kind : {ALARM_SINGLE, ALARM_DAILY}) {
        SCOPED_TRACE(kind);
        g_windows.clear();
        g_now = Time(2024, 5, 6, 10, 0);
        ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", kind, Time(2024, 5, 6, 11, 0))}));
        const int id = IdOf(L"Tea");
        // Inside Tea's window the clock ticks past 11:00. A second ProcessAlarm for the same id is
        // refused, and a catch-up leaves the alarm as it is, active at 11:00.
        g_whileOpen = [&](const CAlarm&, bool&, int64_t&) {
            if (g_windows.size() > 1)
                return; // a fault: the alarm fired again; the count tells
            EXPECT_TRUE(m_doc->IsInProcessing(id));
            g_now = Time(2024, 5, 6, 11, 0, 1);
            EXPECT_FALSE(m_doc->ProcessAlarm(id, g_now, true)) << "the clock's next tick";
            m_doc->ProcessPastAlarms(); // a resume
            const CAlarm* listed = m_doc->m_alarms.FindById(id);
            EXPECT_TRUE(listed->m_bActive);
            EXPECT_TIME(listed->m_stDateTime, Time(2024, 5, 6, 11, 0)) << "the catch-up leaves it to its firing";
        };
        EXPECT_TRUE(m_doc->ProcessAlarm(id, Time(2024, 5, 6, 11, 0), true));
        // After the window closes, the one firing finishes: the single alarm ends and the daily
        // moves to 7 May.
        EXPECT_EQ(g_windows.size(), 1u);
        EXPECT_FALSE(m_doc->IsInProcessing(id));
        if (kind == ALARM_SINGLE) {
            EXPECT_FALSE(Named(L"Tea")->m_bActive);
        } else {
            EXPECT_TIME(Named(L"Tea")->m_stDateTime, Time(2024, 5, 7, 11, 0));
        }
        g_whileOpen = nullptr;
    }
}

TEST_F(AlarmDocument, ProgramRunsOnceWhenTheClockTicksDuringItsErrorBox)
{
    CAlarm alarm = Make(L"Tool", ALARM_DAILY, Time(2024, 5, 6, 11, 0));
    alarm.m_bProgramRun = true;
    alarm.m_strProgramPath = L"tool.exe";
    // No message window shows, so the launcher is the only place a tick can come in.
    alarm.m_bMessageShow = false;
    ASSERT_NO_FATAL_FAILURE(Open({alarm}));
    const int id = IdOf(L"Tool");
    g_now = Time(2024, 5, 6, 11, 0);
    // The program's box is modal too: a tick inside it must not start the program again.
    SetShellLauncher([](SHELLEXECUTEINFOW& info) -> BOOL {
        g_launched.push_back(info.lpFile);
        static bool ticked = false; // once, so that a fault ends instead of recursing
        CMoravantisDoc* doc = GetAppDocument();
        if (doc && !ticked) {
            ticked = true;
            doc->ProcessAlarm(doc->m_alarms.GetAt(0)->m_nId, g_now, true);
        }
        return TRUE;
    });
    EXPECT_TRUE(m_doc->ProcessAlarm(id, g_now, true));
    // The program started once, and the daily moved once, to 7 May.
    EXPECT_EQ(g_launched, std::vector<std::wstring>{L"tool.exe"});
    EXPECT_TIME(Named(L"Tool")->m_stDateTime, Time(2024, 5, 7, 11, 0));
}

TEST_F(AlarmDocument, AlarmDeletedWhileItsWindowIsOpenIsNotWrittenBack)
{
    for (int kind : {ALARM_SINGLE, ALARM_DAILY}) {
        for (bool repeat : {false, true}) {
            SCOPED_TRACE(std::to_string(kind) + (repeat ? " with repeat" : " without repeat"));
            ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", kind, Time(2024, 5, 6, 11, 0)),
                                          Make(L"Lunch", ALARM_SINGLE, Time(2024, 5, 6, 12, 0))}));
            m_host.m_hints.clear();
            const int id = IdOf(L"Tea");
            g_now = Time(2024, 5, 6, 11, 0);
            // Inside the window Tea is deleted and committed, then the window answers with or
            // without a repeat.
            g_whileOpen = [&, repeat](const CAlarm&, bool& answer, int64_t& time) {
                m_doc->DeleteAlarms({id});
                m_doc->CommitChanges();
                answer = repeat;
                time = RepeatAt(Time(2024, 5, 6, 11, 30));
            };
            EXPECT_TRUE(m_doc->ProcessAlarm(id, g_now, true));
            // Nothing of Tea comes back, neither its end, its move nor a repeat copy. Lunch is
            // listed and stored alone, with only one broadcast.
            EXPECT_EQ(Names(), std::vector<std::wstring>{L"Lunch"});
            EXPECT_TRUE(Named(L"Lunch")->m_bActive);
            EXPECT_EQ(Stored().size(), 1u);
            EXPECT_EQ(m_host.m_hints.size(), 1u) << "only the deletion's own broadcast";
            g_whileOpen = nullptr;
            // The clock goes back to 10:03:27, so the next Open does not find Tea due at once.
            g_now = Time(2024, 5, 6, 10, 3, 27);
        }
    }
}

TEST_F(AlarmDocument, CatchUpInsideAWindowFiresTheOthersAndTheOuterPassDoesNotRepeatThem)
{
    // A resume while the first alarm's window is open: the nested catch-up
    // fires the daily alarm; when the outer pass reaches it, it is no longer due.
    g_now = Time(2024, 5, 6, 8, 0);
    // Stored at 8:00. The document is made before g_whileOpen is set, because the callback uses
    // m_doc.
    Store({Make(L"First", ALARM_SINGLE, Time(2024, 5, 6, 9, 0)), Make(L"Daily", ALARM_DAILY, Time(2024, 5, 6, 9, 30))});
    m_doc = std::make_unique<CMoravantisDoc>();
    g_now = Time(2024, 5, 6, 10, 0);
    g_whileOpen = [&](const CAlarm& alarm, bool&, int64_t&) {
        if (alarm.m_strAlarmName == L"First")
            m_doc->ProcessPastAlarms();
    };
    ASSERT_TRUE(m_doc->OnNewDocument());
    // First's window runs a nested catch-up that fires Daily. The outer pass then finds Daily at 7
    // May and does not fire it again.
    EXPECT_EQ(g_windows, (std::vector<std::wstring>{L"First", L"Daily"}));
    EXPECT_FALSE(Named(L"First")->m_bActive);
    EXPECT_TIME(Named(L"Daily")->m_stDateTime, Time(2024, 5, 7, 9, 30));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(AlarmDocument, EditsMadeWhileTheWindowIsOpenSurvive)
{
    struct Case {
        const char* what;
        int kind;
        bool retime;        // the user moves the alarm to 12:00 today
        bool repeat;        // the window asks for a repeat at 11:30
        SYSTEMTIME time;    // the listed alarm's time afterwards
        bool active;
        size_t count;       // alarms listed afterwards
    };
    // A renamed daily with a repeat moves to 7 May and gets a copy named after the edit. A daily
    // re-timed to 12:00 keeps that time without being advanced. A renamed single ends. A single
    // re-timed to 12:00 stays active there.
    const Case cases[] = {
        {"daily renamed, repeat", ALARM_DAILY, false, true, Time(2024, 5, 7, 11, 0), true, 2},
        {"daily renamed and re-timed", ALARM_DAILY, true, false, Time(2024, 5, 6, 12, 0), true, 1},
        {"single renamed", ALARM_SINGLE, false, false, Time(2024, 5, 6, 11, 0), false, 1},
        {"single re-timed", ALARM_SINGLE, true, false, Time(2024, 5, 6, 12, 0), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_now = Time(2024, 5, 6, 10, 0);
        ASSERT_NO_FATAL_FAILURE(Open({Make(L"Tea", c.kind, Time(2024, 5, 6, 11, 0))}));
        const int id = IdOf(L"Tea");
        g_now = Time(2024, 5, 6, 11, 0);
        g_whileOpen = [&](const CAlarm&, bool& repeat, int64_t& time) {
            // The user edits a copy and writes it back, as the windows do.
            CAlarm edited(*m_doc->m_alarms.FindById(id));
            edited.m_strAlarmName = L"Walk";
            edited.m_strMessageText = L"Outside";
            if (c.retime)
                edited.m_stDateTime = Time(2024, 5, 6, 12, 0);
            *m_doc->m_alarms.FindById(id) = edited;
            m_doc->CommitChanges();
            repeat = c.repeat;
            time = RepeatAt(Time(2024, 5, 6, 11, 30));
        };
        EXPECT_TRUE(m_doc->ProcessAlarm(id, g_now, true));
        const CAlarm* alarm = m_doc->m_alarms.FindById(id);
        ASSERT_NE(alarm, nullptr);
        EXPECT_EQ(alarm->m_strAlarmName, L"Walk");
        EXPECT_EQ(alarm->m_strMessageText, L"Outside");
        EXPECT_TIME(alarm->m_stDateTime, c.time);
        EXPECT_EQ(alarm->m_bActive, c.active);
        EXPECT_EQ(m_doc->m_alarms.GetCount(), c.count);
        if (c.repeat) {
            EXPECT_NE(Named(L"Repeat: Walk"), nullptr) << "the copy is made of the edited alarm";
        }
        // The stored alarm carries the edit and the same active state.
        EXPECT_EQ(StoredNamed(Stored(), L"Walk")->m_bActive, c.active);
        g_whileOpen = nullptr;
    }
}

TEST_F(AlarmDocument, DocumentDeletedWhileAWindowIsOpenIsNotTouchedAgain)
{
    // The end of the session deletes the document from inside the window's loop.
    g_now = Time(2024, 5, 6, 8, 0);
    // Both alarms are stored active before the document exists, and at 10:00 both are due.
    Store({Make(L"First", ALARM_SINGLE, Time(2024, 5, 6, 9, 0)), Make(L"Second", ALARM_SINGLE, Time(2024, 5, 6, 9, 30))});
    g_now = Time(2024, 5, 6, 10, 0);
    m_doc = std::make_unique<CMoravantisDoc>();
    g_whileOpen = [&](const CAlarm&, bool& repeat, int64_t& time) {
        m_doc.reset();
        repeat = true;
        time = RepeatAt(Time(2024, 5, 6, 11, 0));
    };
    CMoravantisDoc* doc = m_doc.get();
    doc->OnNewDocument(); // its result is not looked at: the object is gone
    // Only First's window showed: the catch-up stopped once the document was destroyed inside it,
    // and the repeat answer was dropped.
    EXPECT_EQ(g_windows, std::vector<std::wstring>{L"First"}) << "the catch-up stopped";
    EXPECT_EQ(GetAppDocument(), nullptr);
    const std::vector<CAlarm> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0].m_bActive && stored[1].m_bActive) << "nothing written after the document went";
}

TEST_F(AlarmDocument, NewIdsPassAnAlarmWhoseWindowIsStillOpen)
{
    // Tea (the largest id) shows its window; meanwhile it is deleted, the
    // daily Pills is repeated and an alarm is pasted. None may take Tea's id,
    // or Tea's own repeat would be written into it.
    g_now = Time(2024, 5, 6, 8, 0);
    // Pills loads as 1 and Tea as 2, the largest; at 8:00 neither is due.
    Open({Make(L"Pills", ALARM_DAILY, Time(2024, 5, 7, 7, 0)), Make(L"Tea", ALARM_SINGLE, Time(2024, 5, 6, 9, 0))});
    const int tea = IdOf(L"Tea");
    std::vector<int> ids;
    g_whileOpen = [&](const CAlarm&, bool& repeat, int64_t& time) {
        m_doc->DeleteAlarms({tea});
        EXPECT_TRUE(m_doc->RepeatAlarm(IdOf(L"Pills"), RepeatAt(Time(2024, 5, 6, 9, 30))));
        m_doc->m_copyBuffer.Add(std::make_unique<CAlarm>(*Named(L"Pills")));
        std::set<int> pasted;
        EXPECT_TRUE(m_doc->PasteAlarms(pasted));
        m_doc->CommitChanges();
        for (size_t i = 0; i < m_doc->m_alarms.GetCount(); ++i)
            ids.push_back(m_doc->m_alarms.GetAt(i)->m_nId);
        repeat = true;
        time = RepeatAt(Time(2024, 5, 6, 10, 0));
    };
    g_now = Time(2024, 5, 6, 9, 0);
    EXPECT_TRUE(m_doc->ProcessAlarm(tea, g_now, true));
    g_whileOpen = nullptr;
    std::sort(ids.begin(), ids.end());
    // Inside Tea's window the repeat copy of Pills takes 3 and the paste takes 4, skipping 2
    // although Tea is deleted.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4})) << "id 2 stays free while Tea's window is open";
    std::vector<std::wstring> names = Names();
    std::sort(names.begin(), names.end());
    // Two Pills (listed and pasted) and the repeat copy are listed; Tea's own repeat at 10:00
    // added nothing.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Pills", L"Pills", L"Repeat: Pills"})) << "Tea's repeat reached none";
}
