// The tick: rounding, the seconds each tick answers for, firing through a real
// document on a scratch key, nested ticks inside a message window, power and
// time-change events, and the refresh after the alarms changed.

#include "alarms/AlarmActions.h"
#include "alarms/MoravantisDoc.h"
#include "clock/ClockAlarmWalk.h"
#include "clock/ClockMessages.h"
#include "core/LogFile.h"

#include "ClockTestSupport.h"
#include "ScratchKey.h"
#include "TestPump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

// Two times count as equal when each is less than or equal to the other.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return IsSystemTimeLessOrEqual(a, b) && IsSystemTimeLessOrEqual(b, a);
}

// Writes the date and time with milliseconds, for the failure text of EXPECT_TIME.
std::string Show(const SYSTEMTIME& t)
{
    char text[64];
    snprintf(text, sizeof(text), "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

// Compares two times and prints both on failure.
#define EXPECT_TIME(actual, expected) EXPECT_TRUE(SameTime(actual, expected)) << Show(actual) << " != " << Show(expected)

// ---------------------------------------------------------------------------
// The rules, without a window.

TEST(TickSeconds, TheTickRoundsToTheNearestSecond)
{
    // 850 ms rounds up. 499 ms rounds down and 500 ms rounds up. 23:59:59.900 on 31 December
    // rounds into 1 January of the next year.
    struct Case {
        SYSTEMTIME in, out;
    } cases[] = {
        {MakeTime(2001, 10, 17, 10, 0, 0, 850), MakeTime(2001, 10, 17, 10, 0, 1)},
        {MakeTime(2001, 10, 17, 10, 0, 1, 499), MakeTime(2001, 10, 17, 10, 0, 1)},
        {MakeTime(2001, 10, 17, 10, 0, 1, 500), MakeTime(2001, 10, 17, 10, 0, 2)},
        {MakeTime(2001, 12, 31, 23, 59, 59, 900), MakeTime(2002, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TIME(RoundToSecond(c.in), c.out);
    // Truncation drops even 999 ms.
    EXPECT_TIME(TruncateToSecond(MakeTime(2001, 10, 17, 10, 0, 1, 999)), MakeTime(2001, 10, 17, 10, 0, 1));
}

TEST(TickSeconds, EachTickAnswersForTheSecondsSinceTheLastOne)
{
    const SYSTEMTIME last = MakeTime(2001, 10, 17, 10, 10, 30);
    // Gives the held start time, 10:10:30, moved by the given number of seconds, which may be
    // negative.
    auto at = [](int seconds) {
        SYSTEMTIME t = MakeTime(2001, 10, 17, 10, 10, 30);
        AddSeconds(t, seconds);
        return t;
    };
    struct Case {
        SYSTEMTIME last, now;
        bool any;
        SYSTEMTIME first;
        const char* what;
    } cases[] = {
        {last, at(1), true, at(1), "the next second"},
        {last, at(3), true, at(1), "two seconds skipped"},
        {last, at(kMaxTickGapSeconds), true, at(1), "the longest gap still caught up"},
        {last, at(kMaxTickGapSeconds + 1), true, at(kMaxTickGapSeconds + 1), "a sleep: this second only"},
        {last, last, false, {}, "the same second again"},
        {last, at(-5), true, at(-5), "a step back: this second only"},
        {SYSTEMTIME{}, at(1), true, at(1), "nothing processed yet"},
    };
    // When the function returns false there is nothing to process, so first is left unchecked.
    for (const Case& c : cases) {
        SYSTEMTIME first{};
        // After a gap of at most kMaxTickGapSeconds, the first second is the one after last. After
        // a longer gap, a step back, or an empty last, it is now itself. The same second again
        // yields nothing.
        ASSERT_EQ(GetFirstTickSecond(c.last, c.now, first), c.any) << c.what;
        if (c.any) {
            EXPECT_TIME(first, c.first) << c.what;
        }
    }
}

TEST(TickSeconds, DueAlarmsComeOnTheirSecondFirstThenTheOlderOnes)
{
    CAlarmList list;
    auto add = [&](int second, bool active) {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_stDateTime = MakeTime(2001, 10, 17, 10, 10, second);
        alarm->m_bActive = active;
        return list.Add(std::move(alarm))->m_nId;
    };
    // The list holds: an active alarm at :20, two at :31 (one of them skipped), one active and one
    // inactive at :32, and one at :33.
    const int older = add(20, true);
    const int skipped = add(31, true);
    const int first = add(31, true);
    const int second = add(32, true);
    add(32, false);
    add(33, true);
    list.Sort();
    const SYSTEMTIME from = MakeTime(2001, 10, 17, 10, 10, 31);
    const SYSTEMTIME now = MakeTime(2001, 10, 17, 10, 10, 32);
    auto skip = [&](int id) { return id == skipped; };
    // Processing :31 to :32 gives the alarms on those seconds in list order. The skipped, the
    // inactive and the :33 alarms are left out. The older :20 alarm comes last.
    EXPECT_EQ(CollectDueAlarmIds(list, from, now, skip), (std::vector<int>{first, second, older}));

    // An older alarm alone fires nothing: it waits for one on its second.
    const SYSTEMTIME later = MakeTime(2001, 10, 17, 10, 10, 40);
    CAlarmList pastOnly;
    auto past = std::make_unique<CAlarm>();
    past->m_stDateTime = MakeTime(2001, 10, 17, 10, 10, 20);
    pastOnly.Add(std::move(past));
    EXPECT_TRUE(CollectDueAlarmIds(pastOnly, from, later, nullptr).empty());
    // Neither does an alarm on its second that is being fired already.
    auto onlySkipped = [&](int id) { return id == skipped || id == first || id == second; };
    // When every alarm on the seconds is skipped, the older :20 alarm is not collected either.
    EXPECT_TRUE(CollectDueAlarmIds(list, from, now, onlySkipped).empty());
}

// ---------------------------------------------------------------------------
// The tick in the clock window, firing through a real document.

// The message window: records what it shows and runs the test's callback while "open".
std::vector<std::wstring> g_shown;
// Called from inside the fake message window, as code that would run while the real one is open.
std::function<void(const CAlarm&)> g_whileOpen;
// Records the alarm's name and never asks for a repeat.
void FakeMessageWindow(const CAlarm& alarm, bool& repeat, int64_t&)
{
    repeat = false;
    g_shown.push_back(alarm.m_strAlarmName);
    if (g_whileOpen) {
        // The callback is copied before it runs. A callback that reassigns g_whileOpen would
        // otherwise destroy the function object it is running in.
        auto whileOpen = g_whileOpen;
        whileOpen(alarm);
    }
}
// The sound and shell fakes report success without doing anything.
BOOL FakeSound(const wchar_t*, DWORD) { return TRUE; }
BOOL FakeShell(SHELLEXECUTEINFOW&) { return TRUE; }

// The application's part: the alarms-changed broadcast reaches the clock.
class CClockHost : public IDocumentHost {
public:
    void SetDocument(CMoravantisDoc*) override {}
    // Only the alarms-changed hint is forwarded, and only while the global clock has a window.
    // Each forward is counted, so tests can see one broadcast per change.
    void UpdateAllViews(CViewBase*, LPARAM hint, LPARAM) override
    {
        if (hint == HINT_ALARMS_CHANGED && g_pClockWnd && g_pClockWnd->GetHwnd()) {
            ++m_nAlarmBroadcasts;
            g_pClockWnd->OnAlarmsChanged();
        }
    }
    int m_nAlarmBroadcasts = 0;
};

// The program's log, written anew in a folder of the temporary folder.
bool StartLogIn(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    g_log.Start(folder);
    return g_log.IsEnabled();
}
// Reads the whole log file as bytes and searches it for the narrow text.
bool LogHas(const char* line)
{
    std::ifstream file(g_log.GetPath().c_str(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str().find(line) != std::string::npos;
}

// The clock with its slide and auto-hide state open to the test.
class CSlidingClock : public CWndClock {
public:
    using CWndClock::m_bAppActive;
    using CWndClock::m_nSlideIndex;
    using CWndClock::m_nSlideState;
    using CWndClock::m_slidePath;
};

class ClockTickTest : public ClockTest {
protected:
    ClockTickTest()
    {
        // The clock reads the document's list, as in the program.
        SetClockAlarmListSource(nullptr);
        g_shown.clear();
        g_whileOpen = nullptr;
        SetMessageWindowRunner(FakeMessageWindow);
        SetSoundPlayer(FakeSound);
        SetShellLauncher(FakeShell);
        SetDocumentHost(&m_host);
        // A fresh, empty document is made for each test.
        m_doc = std::make_unique<CMoravantisDoc>();
        EXPECT_TRUE(m_doc->OnNewDocument());
    }
    ~ClockTickTest() override
    {
        // The clock goes before the document, because the clock may still reach the document while
        // it is torn down.
        m_clock.reset();
        m_doc.reset();
        g_whileOpen = nullptr;
        SetDocumentHost(nullptr);
        SetMessageWindowRunner(nullptr);
        SetSoundPlayer(nullptr);
        SetShellLauncher(nullptr);
    }

    // The clock started at the held time (10:10:30.000), with the tick timer
    // stopped: the test ticks by hand.
    CWndClock& StartClock()
    {
        MakeClock();
        // With the timer stopped, only TickAt ticks, so every second a test sees is the one it
        // set.
        StopRealTick();
        return *m_clock;
    }
    void StopRealTick() { m_clock->StartTimer(false); }

    // A single alarm of the document at h:m:s on the held day.
    int AddDocAlarm(const wchar_t* name, int hour, int minute, int second, int kind = ALARM_SINGLE)
    {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_strAlarmName = name;
        // The message text is the name as well.
        alarm->m_strMessageText = name;
        alarm->m_nAlarmType = kind;
        alarm->m_stDateTime = MakeTime(g_now.wYear, g_now.wMonth, g_now.wDay, hour, minute, second);
        // The first date equals the alarm time.
        alarm->m_stDateFirst = alarm->m_stDateTime;
        const int id = m_doc->m_alarms.Add(std::move(alarm))->m_nId;
        // The list is sorted after each add, because firing walks it in order.
        m_doc->m_alarms.Sort();
        return id;
    }
    const CAlarm* Doc(int id) const { return m_doc->m_alarms.FindById(id); }

    // One tick with the held time set to h:m:s.ms.
    void TickAt(int hour, int minute, int second, int ms = 850)
    {
        g_now = MakeTime(g_now.wYear, g_now.wMonth, g_now.wDay, hour, minute, second, ms);
        SendMessageW(Hwnd(), WM_TIMER, TIMER_CLOCK_TICK, 0);
    }

    testutil::CScratchProfile m_profile;
    CClockHost m_host;
    std::unique_ptr<CMoravantisDoc> m_doc;
};

TEST_F(ClockTickTest, AnAlarmFiresOnItsSecond)
{
    const int tea = AddDocAlarm(L"Tea", 10, 10, 32);
    StartClock();
    // 10:10:31.400 rounds down, so the 10:10:32 alarm is not yet due.
    TickAt(10, 10, 31, 400); // 10:10:31
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(Doc(tea)->m_bActive);

    TickAt(10, 10, 31, 850); // rounds to 10:10:32
    EXPECT_EQ(g_shown, std::vector<std::wstring>{L"Tea"});
    EXPECT_FALSE(Doc(tea)->m_bActive);
    // Firing deactivates the single alarm and saves it, so nothing is left modified.
    EXPECT_FALSE(m_doc->IsModified()) << "the change was saved";
    EXPECT_TIME(m_clock->GetLastTickSecond(), MakeTime(2001, 10, 17, 10, 10, 32));

    // The same second again fires nothing.
    TickAt(10, 10, 32, 100);
    EXPECT_EQ(g_shown.size(), 1u);
}

TEST_F(ClockTickTest, AMessageAlarmBringsTheClockToTheForeground)
{
    AddDocAlarm(L"Quiet", 10, 10, 31);
    AddDocAlarm(L"Shown", 10, 10, 32);
    // After sorting, index 0 is Quiet, at 10:10:31.
    m_doc->m_alarms.GetAt(0)->m_bMessageShow = false;
    StartClock();
    m_clock->ShowClock();
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    // Another window takes the foreground first, so the test can see whether the clock takes it
    // back.
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    HWND front = nullptr;
    // Records which window is in front while the message window is open.
    g_whileOpen = [&](const CAlarm&) { front = GetForegroundWindow(); };
    TickAt(10, 10, 31, 0);
    EXPECT_EQ(GetForegroundWindow(), other) << "no message window, no change";
    TickAt(10, 10, 32, 0);
    // The alarm that shows a message brings the clock to the foreground before its message window
    // opens.
    EXPECT_EQ(front, Hwnd());
    DestroyWindow(other);
}

TEST_F(ClockTickTest, ARecurringAlarmMovesPastTheTicksSecond)
{
    const int daily = AddDocAlarm(L"Daily", 10, 10, 32, ALARM_DAILY);
    StartClock();
    // 10:10:31.900 rounds to 10:10:32, the daily alarm's second.
    TickAt(10, 10, 31, 900);
    EXPECT_EQ(g_shown, std::vector<std::wstring>{L"Daily"});
    EXPECT_TRUE(Doc(daily)->m_bActive);
    // A daily alarm stays active and moves to the same time the next day.
    EXPECT_TIME(Doc(daily)->m_stDateTime, MakeTime(2001, 10, 18, 10, 10, 32));
}

TEST_F(ClockTickTest, SeveralDueAlarmsFireInOneTickInListOrder)
{
    AddDocAlarm(L"B", 10, 10, 31);
    AddDocAlarm(L"A", 10, 10, 31);
    AddDocAlarm(L"C", 10, 10, 31, ALARM_DAILY);
    const int later = AddDocAlarm(L"Later", 10, 10, 32);
    StartClock();
    TickAt(10, 10, 31, 0);
    // Three alarms on the same second fire in list order. Later, on the next second, waits.
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"B", L"A", L"C"}));
    EXPECT_TRUE(Doc(later)->m_bActive);
    // Each fired alarm sends its own broadcast.
    EXPECT_EQ(m_host.m_nAlarmBroadcasts, 3) << "one change per alarm";
}

TEST_F(ClockTickTest, ASkippedSecondStillFiresAndTakesOlderAlarmsAlong)
{
    const int skipped = AddDocAlarm(L"Skipped", 10, 10, 32);
    StartClock();
    // Made after the start: already past, nothing fires it on its own.
    const int missed = AddDocAlarm(L"Missed", 10, 10, 20);
    TickAt(10, 10, 31, 0);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(Doc(missed)->m_bActive);

    // No tick rounds to 10:10:32.
    TickAt(10, 10, 33, 0);
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"Skipped", L"Missed"}));
    EXPECT_FALSE(Doc(skipped)->m_bActive);
    EXPECT_FALSE(Doc(missed)->m_bActive);
}

TEST_F(ClockTickTest, ASecondAtTheStartIsTheTicksWhenItLiesAhead)
{
    // Started at 10:10:30.600: an alarm at 10:10:30 is past (the catch-up's),
    // one at 10:10:31 lies ahead and is the tick's, even when the first tick
    // comes late.
    const int past = AddDocAlarm(L"Past", 10, 10, 30);
    AddDocAlarm(L"Ahead", 10, 10, 31);
    // The clock starts at 10:10:30.600.
    g_now.wMilliseconds = 600;
    StartClock();
    // 10:10:31.850 rounds to :32. The tick covers :31 and :32, so Ahead fires on its second and
    // Past, already behind the start, comes after it.
    TickAt(10, 10, 31, 850);
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"Ahead", L"Past"})) << "the past one goes with the walk";
    EXPECT_FALSE(Doc(past)->m_bActive);
}

TEST_F(ClockTickTest, ALongGapIsLeftToTheCatchUp)
{
    const int during = AddDocAlarm(L"During", 10, 10, 45);
    StartClock();
    // No tick for 90 seconds: the machine slept without saying so.
    TickAt(10, 12, 0, 0);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(Doc(during)->m_bActive);
    EXPECT_TIME(m_clock->GetLastTickSecond(), MakeTime(2001, 10, 17, 10, 12, 0));

    // The automatic resume runs the catch-up that picks it up.
    EXPECT_EQ(SendMessageW(Hwnd(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    EXPECT_EQ(g_shown, std::vector<std::wstring>{L"During"});
    EXPECT_FALSE(Doc(during)->m_bActive);
}

TEST_F(ClockTickTest, AnAlarmWhoseMessageWindowIsOpenIsNotFiredAgain)
{
    AddDocAlarm(L"Open", 10, 10, 31);
    AddDocAlarm(L"Next", 10, 10, 32);
    StartClock();
    int nested = 0;
    g_whileOpen = [&](const CAlarm& alarm) {
        // Nested ticks are simulated only inside Open's window.
        if (alarm.m_strAlarmName != L"Open")
            return;
        // Ticks go on inside the window: the same second, then the next.
        for (int second : {31, 32}) {
            // The same second, :31, must not fire Open again. The next second, :32, must fire Next
            // from inside the open window.
            g_now = MakeTime(2001, 10, 17, 10, 10, second, 0);
            const size_t shown = g_shown.size();
            // The tick is posted and the queue pumped until no WM_TIMER is pending for the clock.
            // This makes the tick run as a nested message, the way a modal window would dispatch
            // it.
            PostMessageW(Hwnd(), WM_TIMER, TIMER_CLOCK_TICK, 0);
            MSG msg;
            PumpUntil([&] { return !PeekMessageW(&msg, Hwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE); }, 5000);
            // Counts how many alarms each nested tick fired.
            nested += static_cast<int>(g_shown.size() - shown);
        }
    };
    TickAt(10, 10, 31, 0);
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"Open", L"Next"}));
    // Across the two nested ticks, only Next fired.
    EXPECT_EQ(nested, 1) << "only Next fired inside the window";
    for (size_t i = 0; i < m_doc->m_alarms.GetCount(); ++i)
        EXPECT_FALSE(m_doc->m_alarms.GetAt(i)->m_bActive) << i;

    // After the window: nothing is left to fire twice.
    TickAt(10, 10, 33, 0);
    EXPECT_EQ(g_shown.size(), 2u);
}

TEST_F(ClockTickTest, AFailingAlarmDoesNotStopTheOthers)
{
    AddDocAlarm(L"Broken", 10, 10, 31);
    AddDocAlarm(L"Fine", 10, 10, 31);
    StartClock();
    // The exception leaves the fake message window for Broken only.
    g_whileOpen = [](const CAlarm& alarm) {
        if (alarm.m_strAlarmName == L"Broken")
            throw std::runtime_error("message window broke");
    };
    // The capture collects the log lines written during the tick.
    testutil::CLogCapture log;
    TickAt(10, 10, 31, 0);
    // Broken's failure is logged and Fine still fires in the same tick. The window survives.
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"Broken", L"Fine"}));
    EXPECT_TRUE(log.Contains(L"message window broke"));
    EXPECT_TRUE(IsWindow(Hwnd()));
}

TEST_F(ClockTickTest, AFaceThatFailsToDrawDoesNotStopTheFiring)
{
    AddDocAlarm(L"Tea", 10, 10, 31);
    StartClock();
    // The hands' look-up throws; the firing reads the document itself.
    SetClockAlarmListSource([]() -> CAlarmList* { throw std::runtime_error("face broke"); });
    testutil::CLogCapture log;
    TickAt(10, 10, 31, 0);
    EXPECT_TRUE(log.Contains(L"face broke"));
    EXPECT_EQ(g_shown, std::vector<std::wstring>{L"Tea"});
    // The failing source is removed before teardown.
    SetClockAlarmListSource(nullptr);
}

TEST_F(ClockTickTest, WithoutADocumentNothingFires)
{
    StartClock();
    // The document is gone before the tick, so the tick must do nothing and keep the window.
    m_doc.reset();
    TickAt(10, 10, 31, 0);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(IsWindow(Hwnd()));
}

TEST_F(ClockTickTest, ADigitalFaceFiresWhateverItsLookAhead)
{
    // Zero and negative look-ahead hours affect only the display. Firing still happens on the
    // alarm's second.
    for (int hours : {0, -1, -5}) {
        Options().RoundFace = false;
        Options().DigitalTimeAlarmIntervalHours = hours;
        g_now = MakeTime(2001, 10, 17, 10, 10, 30);
        // Each round starts with only the one alarm and a fresh clock at 10:10:30.
        m_doc->m_alarms.Clear();
        const int id = AddDocAlarm(L"Digital", 10, 10, 31);
        StartClock();
        g_shown.clear();
        TickAt(10, 10, 31, 0);
        EXPECT_EQ(g_shown, std::vector<std::wstring>{L"Digital"}) << hours;
        EXPECT_FALSE(Doc(id)->m_bActive) << hours;
        m_clock.reset();
    }
    // The display keeps its window: below 0 it ends before the second itself.
    m_doc->m_alarms.Clear();
    AddDocAlarm(L"Shown", 10, 10, 31);
    // After the loop the option is still -5 and the held time is 10:10:31.000. The alarm at
    // 10:10:31 is then outside the display window; with 0 it is found.
    EXPECT_EQ(CWndClock::FindNextAlarm(g_now), nullptr);
    Options().DigitalTimeAlarmIntervalHours = 0;
    EXPECT_NE(CWndClock::FindNextAlarm(g_now), nullptr);
}

TEST_F(ClockTickTest, TheDigitalFaceIsDrawnOnlyWhenItsTextChanged)
{
    Options().RoundFace = false;
    Options().ShowSeconds = true;
    StartClock();
    // Hiding the seconds changes the text: drawn once.
    Options().ShowSeconds = false;
    int renders = m_clock->GetRenderCount();
    // The text is read from the system clock around the tick; the held time does not drive it.
    const CSystemTimeText system(false);
    TickAt(10, 10, 31, 0);
    EXPECT_EQ(m_clock->GetRenderCount(), renders + 1);
    EXPECT_TRUE(system.Shows(m_clock->GetTimeText()));
    // Then only when the shown minute (the system's) moves on.
    const std::wstring shown = m_clock->GetTimeText();
    renders = m_clock->GetRenderCount();
    TickAt(10, 10, 32, 0);
    // A redraw happens exactly when the text changed, which depends on the real minute at that
    // moment.
    EXPECT_EQ(m_clock->GetRenderCount() != renders, m_clock->GetTimeText() != shown);
}

// The system's current time, with seconds only while the option asks for them.
TEST_F(ClockTickTest, TheCurrentTimeTextFollowsTheSecondsOption)
{
    for (bool seconds : {true, false}) {
        Options().ShowSeconds = seconds;
        const CSystemTimeText system(seconds);
        EXPECT_TRUE(system.Shows(CWndClock::FormatCurrentTime())) << "seconds " << seconds;
    }
}

TEST_F(ClockTickTest, TheRoundFaceMovesItsHandsWithTheTick)
{
    StartClock();
    TickAt(10, 20, 0, 0);
    // Hand times carry the fixed date 2001-01-01; only their time of day follows the tick.
    EXPECT_TIME(m_clock->GetHand(HAND_MINUTE).m_stShown, MakeTime(2001, 1, 1, 10, 20, 0));
    EXPECT_EQ(m_clock->GetHand(HAND_SECOND).m_stShown.wSecond, 0);
}

TEST_F(ClockTickTest, PowerEventsRestartTheTickAndResumeCatchesUp)
{
    ASSERT_TRUE(StartLogIn(L"clock-power-test"));

    // The alarms fall at 10:15:00, at 10:20:00 (the resume second) and at 10:20:01 (after it).
    const int slept = AddDocAlarm(L"Slept", 10, 15, 0);
    const int resumeSecond = AddDocAlarm(L"At resume", 10, 20, 0);
    const int ahead = AddDocAlarm(L"Ahead", 10, 20, 1);
    StartClock();

    struct Event {
        WPARAM code;
        const char* line;
        bool restarts;
    } events[] = {
        {PBT_APMSUSPEND, "Received PBT_APMSUSPEND", false},
        {PBT_APMPOWERSTATUSCHANGE, "Received PBT_APMPOWERSTATUSCHANGE", false},
        {PBT_POWERSETTINGCHANGE, "Received PBT_POWERSETTINGCHANGE", false},
        {0x1234, nullptr, false},
        // The user's resume: the tick restarts, nothing is caught up.
        {PBT_APMRESUMESUSPEND, "Received PBT_APMRESUMESUSPEND", true},
    };
    // Every event below is handled at 10:20:00.300.
    g_now = MakeTime(2001, 10, 17, 10, 20, 0, 300);
    for (const Event& e : events) {
        // The timer is stopped before each event, so a pending tick phase can only come from the
        // event itself.
        StopRealTick();
        ASSERT_FALSE(m_clock->IsTickPhasePending());
        // Each event, including the unknown code, is answered TRUE. Only the user's resume starts
        // a new tick phase.
        EXPECT_EQ(SendMessageW(Hwnd(), WM_POWERBROADCAST, e.code, 0), TRUE) << e.code;
        EXPECT_EQ(m_clock->IsTickPhasePending(), e.restarts) << e.code;
        // The unknown code has no log line to check.
        if (e.line) {
            EXPECT_TRUE(LogHas(e.line)) << e.line;
        }
    }
    // The user's resume set the last tick to the resume's second without firing anything, so the
    // 10:15 alarm is still waiting.
    EXPECT_TIME(m_clock->GetLastTickSecond(), MakeTime(2001, 10, 17, 10, 20, 0));
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(Doc(slept)->m_bActive);

    // The system's resume: the tick restarts and what fell due is caught up,
    // including the resume's own second.
    StopRealTick();
    EXPECT_EQ(SendMessageW(Hwnd(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    EXPECT_TRUE(m_clock->IsTickPhasePending());
    EXPECT_TRUE(LogHas("Received PBT_APMRESUMEAUTOMATIC"));
    // The automatic resume fires everything from the sleep through 10:20:00 inclusive. The
    // 10:20:01 alarm stays for the tick.
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"Slept", L"At resume"}));
    EXPECT_FALSE(Doc(slept)->m_bActive);
    EXPECT_FALSE(Doc(resumeSecond)->m_bActive);
    EXPECT_TRUE(Doc(ahead)->m_bActive);

    // The restarted tick takes the seconds after the resume.
    StopRealTick();
    // 10:20:00.850 rounds to 10:20:01, the first second after the resume.
    TickAt(10, 20, 0, 850);
    EXPECT_EQ(g_shown.back(), L"Ahead");
    EXPECT_EQ(g_shown.size(), 3u);

    // The real tick runs again after its phase.
    SendMessageW(Hwnd(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    // After the user's resume, the real timer must be running again once its pending phase has
    // passed.
    EXPECT_TRUE(PumpUntil([&] { return m_clock->IsTickRunning(); }, 5000));
}

TEST_F(ClockTickTest, ResumeWithoutADocumentStillRestartsTheTick)
{
    ASSERT_TRUE(StartLogIn(L"clock-resume-test"));
    StartClock();
    m_doc.reset();
    g_now.wMilliseconds = 100;
    // With no document, the catch-up fails and is logged, but the tick phase still restarts.
    EXPECT_EQ(SendMessageW(Hwnd(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    EXPECT_TRUE(m_clock->IsTickPhasePending());
    EXPECT_TRUE(LogHas("Failed to process PBT_APMRESUMEAUTOMATIC"));
}

TEST_F(ClockTickTest, ATimeChangeRestartsTheTickAtTheNewTime)
{
    const int between = AddDocAlarm(L"Between", 11, 0, 0);
    const int after = AddDocAlarm(L"After", 11, 30, 5);
    StartClock();
    // Set forward by the user: what lies between is not the tick's.
    g_now = MakeTime(2001, 10, 17, 11, 30, 0, 200);
    SendMessageW(Hwnd(), WM_TIMECHANGE, 0, 0);
    EXPECT_TRUE(m_clock->IsTickPhasePending());
    // The last tick second becomes the new time. The seconds in between are not processed.
    EXPECT_TIME(m_clock->GetLastTickSecond(), MakeTime(2001, 10, 17, 11, 30, 0));
    StopRealTick();
    TickAt(11, 30, 1, 0);
    // At 11:30:01 the 11:00 alarm is past due and nothing fires.
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(Doc(between)->m_bActive);
    // It stays past due until another alarm fires on its second.
    TickAt(11, 30, 5, 0);
    // At 11:30:05, After fires on its second and takes Between along as an older alarm.
    EXPECT_EQ(g_shown, (std::vector<std::wstring>{L"After", L"Between"}));
    EXPECT_FALSE(Doc(between)->m_bActive);
    EXPECT_FALSE(Doc(after)->m_bActive);

    // Set back: the seconds after the new time are the tick's again.
    const int earlier = AddDocAlarm(L"Earlier", 9, 0, 1);
    // The clock is set back to 9:00:00.900.
    g_now = MakeTime(2001, 10, 17, 9, 0, 0, 900);
    SendMessageW(Hwnd(), WM_TIMECHANGE, 0, 0);
    EXPECT_TRUE(m_clock->IsTickRunning()) << "late in the second: no wait";
    StopRealTick();
    TickAt(9, 0, 1, 0);
    // The tick at 9:00:01 covers the second after the new time, so Earlier fires.
    EXPECT_EQ(g_shown.back(), L"Earlier");
    EXPECT_FALSE(Doc(earlier)->m_bActive);
}

TEST_F(ClockTickTest, ATimeChangeRefitsTheDigitalFace)
{
    Options().RoundFace = false;
    StartClock();
    const int renders = m_clock->GetRenderCount();
    // The text is read from the system clock around the time change.
    const CSystemTimeText system(Options().ShowSeconds);
    SendMessageW(Hwnd(), WM_TIMECHANGE, 0, 0);
    // The time change makes the digital face redraw.
    EXPECT_GT(m_clock->GetRenderCount(), renders);
    EXPECT_TRUE(system.Shows(m_clock->GetTimeText()));
}

TEST_F(ClockTickTest, AlarmsChangedMovesTheAlarmHandAndTheIndicators)
{
    StartClock();
    EXPECT_EQ(m_clock->GetTrayIcon().GetState(), 0);
    const int renders = m_clock->GetRenderCount();

    const int tea = AddDocAlarm(L"Tea", 16, 0, 0);
    // CommitChanges sends the alarms-changed broadcast through the host to the clock.
    m_doc->CommitChanges();
    EXPECT_EQ(m_host.m_nAlarmBroadcasts, 1);
    // The alarm hand moves to 16:00. Its time carries the fixed 2001-01-01 date.
    EXPECT_TIME(m_clock->GetHand(HAND_ALARM).m_stShown, MakeTime(2001, 1, 1, 16, 0, 0));
    EXPECT_GT(m_clock->GetRenderCount(), renders);
    // The tray tip names the alarm, and the icon changes state.
    EXPECT_NE(std::wstring(m_clock->GetTrayIcon().GetRecord().szTip).find(L" - Tea"), std::wstring::npos);
    EXPECT_NE(m_clock->GetTrayIcon().GetState(), 0);
    EXPECT_NE(m_clock->GetToolTipText().find(L"Tea"), std::wstring::npos);
    EXPECT_FALSE(m_clock->GetTimeText().empty());

    // Under the hand's threshold the hand stays; the face is drawn all the same.
    m_doc->m_alarms.FindById(tea)->m_stDateTime.wSecond = 20;
    const int before = m_clock->GetRenderCount();
    m_clock->OnAlarmsChanged();
    EXPECT_EQ(m_clock->GetHand(HAND_ALARM).m_stShown.wSecond, 0);
    EXPECT_GT(m_clock->GetRenderCount(), before);

    // The alarm gone: the icon stands still, the hand stays where it was.
    m_doc->m_alarms.Clear();
    m_doc->CommitChanges();
    EXPECT_EQ(m_clock->GetTrayIcon().GetState(), 0);
    EXPECT_STREQ(m_clock->GetTrayIcon().GetRecord().szTip, L"No active alarms");
    EXPECT_TRUE(m_clock->GetToolTipText().empty());
    EXPECT_EQ(m_clock->GetHand(HAND_ALARM).m_stShown.wHour, 16);
}

TEST_F(ClockTickTest, AFiredAlarmHandsTheDisplayToTheNextOne)
{
    AddDocAlarm(L"Now", 10, 10, 31);
    AddDocAlarm(L"Then", 14, 30, 0);
    StartClock();
    EXPECT_EQ(m_clock->GetHand(HAND_ALARM).m_stShown.wHour, 10);
    // Firing Now hands the display to the next alarm, Then.
    TickAt(10, 10, 31, 0);
    EXPECT_TIME(m_clock->GetHand(HAND_ALARM).m_stShown, MakeTime(2001, 1, 1, 14, 30, 0));
    EXPECT_NE(m_clock->GetToolTipText().find(L"Then"), std::wstring::npos);
}

TEST_F(ClockTickTest, DigitalAlarmsChangedRefitsAndDraws)
{
    Options().RoundFace = false;
    StartClock();
    const int renders = m_clock->GetRenderCount();
    AddDocAlarm(L"Tea", 11, 0, 0);
    m_doc->CommitChanges();
    EXPECT_GT(m_clock->GetRenderCount(), renders);
    EXPECT_NE(m_clock->GetToolTipText().find(L"Tea"), std::wstring::npos);
}

TEST_F(ClockTickTest, EndOfSessionStoresThePosition)
{
    StartClock();
    SetWindowPos(Hwnd(), nullptr, 321, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // wParam FALSE means the session is not ending, yet the position is still stored and the
    // window kept.
    SendMessageW(Hwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(Options().PosX, 321);
    EXPECT_EQ(Options().PosY, 77);
    EXPECT_TRUE(IsWindow(Hwnd()));
}

TEST_F(ClockTickTest, AutoHideAndSlideTimersFollowTheirStates)
{
    // The clock is made and shaped without Initialize; the test drives its timers directly.
    auto owned = std::make_unique<CSlidingClock>();
    CSlidingClock& clock = *owned;
    m_clock = std::move(owned);
    ASSERT_TRUE(clock.CreateClock(100, 50, 200, 200));
    HWND hwnd = clock.GetHwnd();

    // The start timer: once, and only while auto-hide has not started.
    clock.m_bAppActive = true;
    SetTimer(hwnd, TIMER_AUTOHIDE_START, 60000, nullptr);
    // The start timer starts auto-hide: slide state 1, and the app marked inactive.
    SendMessageW(hwnd, WM_TIMER, TIMER_AUTOHIDE_START, 0);
    EXPECT_EQ(clock.m_nSlideState, 1);
    EXPECT_FALSE(clock.m_bAppActive);
    // KillTimer returning FALSE shows that the handler already stopped the timer.
    EXPECT_FALSE(KillTimer(hwnd, TIMER_AUTOHIDE_START));
    clock.m_bAppActive = true;
    // A second start while auto-hide is already running leaves the app flag alone.
    SendMessageW(hwnd, WM_TIMER, TIMER_AUTOHIDE_START, 0);
    EXPECT_TRUE(clock.m_bAppActive) << "auto-hide had started already";

    SetTimer(hwnd, TIMER_AUTOHIDE_CHECK, 60000, nullptr);
    SendMessageW(hwnd, WM_TIMER, TIMER_AUTOHIDE_CHECK, 0);
    // The check timer is stopped by its handler.
    EXPECT_FALSE(KillTimer(hwnd, TIMER_AUTOHIDE_CHECK));

    // A slide: one point per step, then done.
    clock.m_nSlideState = 3;
    clock.m_slidePath = {POINT{150, 60}, POINT{180, 70}};
    clock.m_nSlideIndex = 0;
    SetTimer(hwnd, TIMER_SLIDE_STEP, 60000, nullptr);
    RECT rc{};
    // Each step moves the window's top-left to the next point of the path.
    SendMessageW(hwnd, WM_TIMER, TIMER_SLIDE_STEP, 0);
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.top, 60);
    SendMessageW(hwnd, WM_TIMER, TIMER_SLIDE_STEP, 0);
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 180);
    // A slide step moves the window without resizing it.
    EXPECT_EQ(rc.right - rc.left, 200) << "size kept";
    MSG msg;
    // Before the step after the last point, no done message has been posted.
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, WM_CLOCK_SLIDE_DONE, WM_CLOCK_SLIDE_DONE, PM_NOREMOVE));
    // The step after the last point ends the slide: state 1, the timer stopped, and
    // WM_CLOCK_SLIDE_DONE posted.
    SendMessageW(hwnd, WM_TIMER, TIMER_SLIDE_STEP, 0);
    EXPECT_EQ(clock.m_nSlideState, 1);
    EXPECT_FALSE(KillTimer(hwnd, TIMER_SLIDE_STEP));
    EXPECT_TRUE(PeekMessageW(&msg, hwnd, WM_CLOCK_SLIDE_DONE, WM_CLOCK_SLIDE_DONE, PM_REMOVE));

    // Outside a slide the step timer only stops.
    SetTimer(hwnd, TIMER_SLIDE_STEP, 60000, nullptr);
    // Outside a slide, a step only stops the timer and posts nothing.
    SendMessageW(hwnd, WM_TIMER, TIMER_SLIDE_STEP, 0);
    EXPECT_FALSE(KillTimer(hwnd, TIMER_SLIDE_STEP));
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, WM_CLOCK_SLIDE_DONE, WM_CLOCK_SLIDE_DONE, PM_REMOVE));

    // Any other timer is answered by default.
    SendMessageW(hwnd, WM_TIMER, 999, 0);
    EXPECT_TRUE(IsWindow(hwnd));
}

} // namespace
