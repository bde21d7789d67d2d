/*
 * Drives the alarm properties dialog as a user would, through its real modal loop. A thread timer
 * runs scripted steps, one per tick. The clock, message boxes, sound playing, shell launching, the
 * message window and the wave device count are replaced by recorders, installed in SetUp and
 * removed in TearDown. Each RunDialog call copies an alarm into a CDlgAlarmProperties, runs
 * DoModal until a step or a quit closes it, and returns the result with the dialog's alarm. Tests
 * then compare what was shown, which boxes appeared, which actions ran in what order, and what was
 * stored on OK or Cancel.
 */
#include "alarms/DlgAlarmProperties.h"

#include "alarms/AlarmActions.h"
#include "alarms/MoravantisDoc.h"
#include "core/DateTime.h"
#include "core/Language.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include "AlarmTestSupport.h"
#include "TestPump.h"
#include "TestTime.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using alarmtest::CTempFile;
using alarmtest::g_boxes;
using alarmtest::g_now;
using alarmtest::TempFolder;
using alarmtest::TextOf;
using testutil::CLoopDeadline;
using testutil::MakeTime;
using testutil::ShowTime;

namespace {

// ---- what the dialog asked of the system -----------------------------------------

// The actions, in the order they ran.
std::vector<std::wstring> g_actions;
// Holds the flags of each play request, in step with the sound entries of g_actions, so a test can
// check how the file was asked to play.
std::vector<DWORD> g_soundFlags;
BOOL RecordSound(const wchar_t* path, DWORD flags)
{
    // Returning TRUE reports every request as played, although nothing is heard.
    g_actions.push_back(L"sound " + std::wstring(path));
    g_soundFlags.push_back(flags);
    return TRUE;
}
BOOL RecordShell(SHELLEXECUTEINFOW& info)
{
    g_actions.push_back(L"open " + std::wstring(info.lpFile));
    return TRUE;
}
// Starts true, so a message window that never ran fails the check that the dialog was disabled.
bool g_dialogEnabledDuringMessage = true;
void RecordMessageWindow(const CAlarm& alarm, bool& repeat, int64_t&)
{
    g_actions.push_back(L"message " + alarm.m_strAlarmName);
    // Sampled while the message runs, to show whether the dialog is disabled for the duration of
    // the actions.
    g_dialogEnabledDuringMessage = IsWindowEnabled(CDlgAlarmProperties::GetOpenDialog()) != FALSE;
    repeat = true; // ignored by Test
}

// The number of wave output devices the dialog sees; SetUp resets it to 1.
UINT g_waveDevices = 1;
UINT HeldWaveDevices() { return g_waveDevices; }

// ---- a user at the dialog ------------------------------------------------------

// Steps run one after another from a thread timer, which keeps firing inside
// every modal loop (the dialog's, a file or colour dialog's). A step that
// returns false runs again at the next tick; a step never waits itself, so a
// click that opens a nested dialog is posted, and the next step finds it.
using Step = std::function<bool()>;

// Script state read by the timer callback: next indexes the step to run and moves on only when
// that step returns true.
struct CScript {
    std::vector<Step> steps;
    size_t next = 0;
    bool running = false;
};
// Null outside RunDialog, so stray timer ticks do nothing.
CScript* g_script = nullptr;

void CALLBACK RunScriptStep(HWND, UINT, UINT_PTR, DWORD)
{
    CScript* script = g_script;
    // A step that enters a nested modal loop lets the timer fire again inside it; running stops
    // that nested tick from starting another step before this one returns.
    if (!script || script->running || script->next >= script->steps.size())
        return;
    script->running = true;
    const bool done = script->steps[script->next]();
    script->running = false;
    if (done)
        ++script->next;
}

HWND Dialog() { return CDlgAlarmProperties::GetOpenDialog(); }
HWND Item(int id) { return GetDlgItem(Dialog(), id); }

std::wstring ItemText(int id) { return TextOf(Item(id)); }
bool IsChecked(int id) { return IsDlgButtonChecked(Dialog(), id) == BST_CHECKED; }
bool IsEnabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }

SYSTEMTIME PickerValue(int id) { return alarmtest::PickerValue(Item(id)); }

std::wstring SelectedRecurrence()
{
    HWND combo = Item(IDC_ALARM_RECURRENCE);
    const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    wchar_t text[128] = {};
    // CB_GETCURSEL returns CB_ERR, which is negative, when nothing is selected, and the buffer
    // then stays empty.
    if (index >= 0)
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// Runs check once, as a step.
Step Check(std::function<void()> check)
{
    return [check] {
        check();
        return true;
    };
}

// The user presses a button of the dialog; posted, so that a window it opens
// runs its loop outside the step. A user cannot press a disabled button.
Step Click(int id)
{
    return [id] {
        // A failed expectation is only recorded; the click is still posted, so the script goes on.
        EXPECT_TRUE(IsEnabled(id)) << "pressed while disabled: " << id;
        PostMessageW(Item(id), BM_CLICK, 0, 0);
        return true;
    };
}

Step SetText(int id, std::wstring text)
{
    return [id, text] {
        SetWindowTextW(Item(id), text.c_str());
        return true;
    };
}

Step SetPicker(int id, SYSTEMTIME value)
{
    return [id, value]() mutable {
        // Fills wDayOfWeek from the date, so the value sent is consistent whatever weekday the
        // caller passed.
        value.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(value));
        EXPECT_TRUE(SendMessageW(Item(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value)));
        return true;
    };
}

// Both pickers at once, as the user sets date and time.
std::vector<Step> SetDateAndTime(const SYSTEMTIME& t) { return {SetPicker(IDC_ALARM_DATE, t), SetPicker(IDC_ALARM_TIME, t)}; }

Step SelectRecurrence(int position)
{
    return [position] {
        // position is a list index, not an alarm kind; in the order Single, Daily, Weekly,
        // Monthly, Yearly, 3 is Monthly.
        SendMessageW(Item(IDC_ALARM_RECURRENCE), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        return true;
    };
}

// A dialog that the properties dialog owns (file or colour dialog), once it shows.
HWND FindOwnedDialog()
{
    struct Find {
        HWND owner;
        HWND found;
    } find{Dialog(), nullptr};
    // Walks only this thread's top-level windows and keeps the first visible one of the standard
    // dialog class that the properties dialog owns; nothing is found while that dialog is closed.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lParam);
            wchar_t cls[32] = {};
            GetClassNameW(hwnd, cls, 32);
            if (f->owner && hwnd != f->owner && IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770" &&
                GetWindow(hwnd, GW_OWNER) == f->owner) {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Waits for the owned dialog, then acts on it.
Step OnOwnedDialog(std::function<void(HWND)> act)
{
    return [act] {
        HWND owned = FindOwnedDialog();
        // While the owned dialog has not shown, returning false retries at the next tick, so the
        // step waits without blocking the loop.
        if (!owned)
            return false;
        act(owned);
        return true;
    };
}

// What RunDialog reports: DoModal's result, whether the time limit passed, how many steps finished
// out of how many, and the dialog's alarm after it closed.
struct CRun {
    INT_PTR result = 0;
    bool expired = false;
    size_t stepsDone = 0;
    size_t stepCount = 0;
    CAlarm alarm;
};

CRun RunDialog(const CAlarm& alarm, std::vector<Step> steps, DWORD limitMs = 10000, HWND owner = nullptr)
{
    CScript script{std::move(steps)};
    // Installed before the timer starts so the first tick sees the script, and cleared only after
    // the dialog is gone.
    g_script = &script;
    CRun run;
    run.stepCount = script.steps.size();
    {
        // Scoped so that the dialog object is destroyed before the finished steps are counted and
        // the script is released.
        CDlgAlarmProperties dlg;
        dlg.m_alarm = alarm;
        // A thread timer with no window, every 20 ms; its callback runs from any message loop on
        // this thread, including the dialog's own.
        UINT_PTR timer = SetTimer(nullptr, 0, 20, RunScriptStep);
        CLoopDeadline deadline(limitMs);
        run.result = dlg.DoModal(owner);
        run.expired = deadline.Expired();
        KillTimer(nullptr, timer);
        // Copied whether OK or Cancel closed the dialog; tests compare it with the input to see
        // what was kept.
        run.alarm = dlg.m_alarm;
    }
    run.stepsDone = script.next;
    g_script = nullptr;
    return run;
}

void ExpectFinished(const CRun& run)
{
    EXPECT_FALSE(run.expired) << "the dialog stayed open";
    // A step that never returned true, such as an owned dialog that did not appear, leaves
    // stepsDone short of stepCount.
    EXPECT_EQ(run.stepsDone, run.stepCount);
}

// Joins step groups in order, so the two steps of SetDateAndTime can sit between single steps.
std::vector<Step> Steps(std::initializer_list<std::vector<Step>> groups)
{
    std::vector<Step> all;
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// ---- fixture -------------------------------------------------------------------

const wchar_t kPastActive[] = L"It is impossible to make this alarm item active because it's time has been passed.";
// The boxes shown when OK or Test is refused; each is compared exactly with the recorded text.
const wchar_t kNoSoundName[] = L"Sound file name not specified. Choose sound file clear check box.";
const wchar_t kNoSoundFile[] = L"Sound file does not exist. Choose sound file clear check box.";
const wchar_t kNoProgram[] = L"Program file name not specified. Choose program file or clear check box.";
const wchar_t kNoUrl[] = L"http address not specified. Type Web address or clear check box.";

class AlarmPropertiesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock is held at 10:03:27 for the whole test, so the alarm set below falls later the
        // same day.
        g_now = MakeTime(2031, 5, 6, 10, 3, 27);
        SetLocalTimeSource(alarmtest::HeldNow);
        g_boxes.clear();
        SetMessageBoxHandler(alarmtest::RecordBox);
        g_actions.clear();
        g_soundFlags.clear();
        SetSoundPlayer(RecordSound);
        SetShellLauncher(RecordShell);
        SetMessageWindowRunner(RecordMessageWindow);
        g_waveDevices = 1;
        // One device by default, so the sound path and browse controls follow the sound check box.
        SetWaveOutDeviceCounter(HeldWaveDevices);

        // A single alarm later today that does nothing but show its message.
        m_alarm.m_nId = 42;
        m_alarm.m_strAlarmName = L"Dentist";
        m_alarm.m_strMessageText = L"Bring the card";
        m_alarm.m_stDateTime = MakeTime(2031, 5, 6, 14, 30, 0);
        m_alarm.m_stDateFirst = m_alarm.m_stDateTime;
        // An existing empty file, so the sound check passes unless a test changes the path.
        m_alarm.m_strSoundPath = m_sound.Path();
    }
    void TearDown() override
    {
        SetLocalTimeSource(nullptr);
        SetMessageBoxHandler(nullptr);
        SetSoundPlayer(nullptr);
        SetShellLauncher(nullptr);
        SetMessageWindowRunner(nullptr);
        SetWaveOutDeviceCounter(nullptr);
        SetAppLanguage(nullptr);
    }

    // Every action on, every text and colour set.
    void TurnEverythingOn()
    {
        // Turns on sound, program and URL alongside the default message, all with non-empty paths,
        // so every check on OK passes while the sound file exists; process-if-passed is cleared.
        m_alarm.m_bSoundPlay = true;
        m_alarm.m_bProgramRun = true;
        m_alarm.m_strProgramPath = L"C:\\Tools\\backup.exe";
        m_alarm.m_strProgramArguments = L"--quiet --target D:\\";
        m_alarm.m_bOpenURL = true;
        m_alarm.m_strOpenURLAddress = L"https://example.org/agenda";
        m_alarm.m_clrMessageWnd = 0x203040;
        m_alarm.m_clrMessageText = 0x00FFEE;
        m_alarm.m_bProcessIfTimePassed = false;
    }

    // Every action on, held open until the screenshot script has taken its
    // picture; skipped unless that script runs the program.
    void HoldForScreenshot();

    // Declared before m_alarm and built before SetUp runs, so its file exists when SetUp copies
    // the path; the file is deleted when the fixture is destroyed.
    CTempFile m_sound{L"moravantis-props-test.wav"};
    CAlarm m_alarm;
};

} // namespace

// ---- rules without a window ---------------------------------------------------------

TEST(AlarmPropertiesRules, RecurrenceListOrderIsSingleDailyWeeklyMonthlyYearly)
{
    // The index in this array is the list position, so the loop checks both mappings and that they
    // invert each other.
    const int kinds[] = {ALARM_SINGLE, ALARM_DAILY, ALARM_WEEKLY, ALARM_MONTHLY, ALARM_YEARLY};
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(ListPositionToRecurrence(position), kinds[position]);
        EXPECT_EQ(RecurrenceToListPosition(kinds[position]), position);
    }
    // Unknown kinds map to position 0, and unknown positions, CB_ERR included, map to a single
    // alarm.
    EXPECT_EQ(RecurrenceToListPosition(7), 0) << "an unknown kind shows as a single occurrence";
    EXPECT_EQ(RecurrenceToListPosition(-1), 0);
    EXPECT_EQ(ListPositionToRecurrence(CB_ERR), ALARM_SINGLE) << "no selection";
    EXPECT_EQ(ListPositionToRecurrence(5), ALARM_SINGLE);
}

// ---- opening and OK -------------------------------------------------------------------

TEST_F(AlarmPropertiesTest, ShowsEveryFieldAndOkKeepsTheAlarmAsItWas)
{
    // With every action on, OK must still return the alarm unchanged, so the final equality
    // catches any field the dialog fails to load or save.
    TurnEverythingOn();
    m_alarm.m_nAlarmType = ALARM_WEEKLY;
    // A weekly alarm set for a Tuesday two weeks ago, next due next Tuesday.
    m_alarm.m_stDateFirst = MakeTime(2031, 4, 22, 9, 15, 0);
    m_alarm.m_stDateTime = MakeTime(2031, 5, 13, 9, 15, 0);

    CRun run = RunDialog(m_alarm, {Check([&] {
                                       EXPECT_EQ(TextOf(Dialog()), L"Alarm Properties");
                                       EXPECT_TRUE(IsChecked(IDC_ALARM_ACTIVE));
                                       EXPECT_EQ(ItemText(IDC_ALARM_NAME), L"Dentist");
                                       // The first date with the next time of day.
                                       EXPECT_EQ(ShowTime(PickerValue(IDC_ALARM_DATE)).substr(0, 10), "2031-04-22");
                                       EXPECT_EQ(ShowTime(PickerValue(IDC_ALARM_TIME)).substr(11, 8), "09:15:00");
                                       EXPECT_EQ(SelectedRecurrence(), L"Weekly");
                                       EXPECT_FALSE(IsChecked(IDC_ALARM_PROCESS_PAST));
                                       EXPECT_TRUE(IsChecked(IDC_ALARM_MESSAGE_SHOW));
                                       EXPECT_EQ(ItemText(IDC_ALARM_MESSAGE_TEXT), L"Bring the card");
                                       EXPECT_TRUE(IsChecked(IDC_ALARM_SOUND_PLAY));
                                       EXPECT_EQ(ItemText(IDC_ALARM_SOUND_PATH), m_sound.Path());
                                       EXPECT_TRUE(IsChecked(IDC_ALARM_PROGRAM_RUN));
                                       EXPECT_EQ(ItemText(IDC_ALARM_PROGRAM_PATH), L"C:\\Tools\\backup.exe");
                                       EXPECT_EQ(ItemText(IDC_ALARM_ARGUMENTS), L"--quiet --target D:\\");
                                       EXPECT_TRUE(IsChecked(IDC_ALARM_OPEN_URL));
                                       EXPECT_EQ(ItemText(IDC_ALARM_URL), L"https://example.org/agenda");
                                       // 259 characters for the name, message, sound path, program
                                       // path and arguments, and 8191 for the URL; the long-text
                                       // case shows these limits bind typing, not stored text.
                                       for (int id : {IDC_ALARM_NAME, IDC_ALARM_MESSAGE_TEXT, IDC_ALARM_SOUND_PATH,
                                                      IDC_ALARM_PROGRAM_PATH, IDC_ALARM_ARGUMENTS})
                                           EXPECT_EQ(SendMessageW(Item(id), EM_GETLIMITTEXT, 0, 0), 259) << id;
                                       EXPECT_EQ(SendMessageW(Item(IDC_ALARM_URL), EM_GETLIMITTEXT, 0, 0), 8191);
                                   }),
                                   Click(IDOK)});
    ExpectFinished(run);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.alarm.m_nId, 42);
    // Equality skips the id and the weekdays, so the id is checked separately; the times are
    // printed when the alarms differ.
    EXPECT_TRUE(run.alarm == m_alarm) << ShowTime(run.alarm.m_stDateTime) << " / " << ShowTime(run.alarm.m_stDateFirst);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(AlarmPropertiesTest, EditsReachTheAlarmOnOkAndNotOnCancel)
{
    // Well after the held clock, so OK stores it as both the due time and the first date.
    const SYSTEMTIME chosen = MakeTime(2031, 6, 1, 7, 45, 10);
    // SelectRecurrence(3) picks Monthly. Process-if-passed starts checked by default, so clicking
    // it clears it.
    std::vector<Step> edits = Steps({{SetText(IDC_ALARM_NAME, L"Swimming"),
                                      SetText(IDC_ALARM_MESSAGE_TEXT, L"Towel\r\nGoggles"), SelectRecurrence(3),
                                      Click(IDC_ALARM_PROCESS_PAST), Click(IDC_ALARM_PROGRAM_RUN),
                                      SetText(IDC_ALARM_PROGRAM_PATH, L"notepad.exe"),
                                      SetText(IDC_ALARM_ARGUMENTS, L"list.txt"), Click(IDC_ALARM_OPEN_URL),
                                      SetText(IDC_ALARM_URL, L"https://pool.example")},
                                     SetDateAndTime(chosen)});

    // The same edits run twice, once ending with OK and once with Cancel, each time on a fresh
    // dialog built from the unchanged m_alarm.
    std::vector<Step> okSteps = edits;
    okSteps.push_back(Click(IDOK));
    CRun ok = RunDialog(m_alarm, okSteps);
    ExpectFinished(ok);
    EXPECT_EQ(ok.result, IDOK);
    EXPECT_EQ(ok.alarm.m_nId, 42);
    EXPECT_EQ(ok.alarm.m_strAlarmName, L"Swimming");
    EXPECT_EQ(ok.alarm.m_strMessageText, L"Towel\r\nGoggles");
    EXPECT_EQ(ok.alarm.m_nAlarmType, ALARM_MONTHLY);
    EXPECT_FALSE(ok.alarm.m_bProcessIfTimePassed);
    EXPECT_TRUE(ok.alarm.m_bProgramRun);
    EXPECT_EQ(ok.alarm.m_strProgramPath, L"notepad.exe");
    EXPECT_EQ(ok.alarm.m_strProgramArguments, L"list.txt");
    EXPECT_TRUE(ok.alarm.m_bOpenURL);
    EXPECT_EQ(ok.alarm.m_strOpenURLAddress, L"https://pool.example");
    EXPECT_EQ(ShowTime(ok.alarm.m_stDateTime), ShowTime(chosen));
    // The stored weekday follows the chosen date.
    EXPECT_EQ(ok.alarm.m_stDateTime.wDayOfWeek, GetDayOfWeek(chosen));
    EXPECT_EQ(ShowTime(ok.alarm.m_stDateFirst), ShowTime(chosen)) << "a future time is also the first date";
    EXPECT_TRUE(ok.alarm.m_bActive);

    std::vector<Step> cancelSteps = edits;
    cancelSteps.push_back(Click(IDCANCEL));
    CRun cancel = RunDialog(m_alarm, cancelSteps);
    ExpectFinished(cancel);
    EXPECT_EQ(cancel.result, IDCANCEL);
    // Cancel returns the alarm as it went in, and neither run shows a box.
    EXPECT_TRUE(cancel.alarm == m_alarm);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(AlarmPropertiesTest, QuickAlarmAsTheListMakesItIsShownAndAccepted)
{
    // "New alarm in 5 minutes" at 10:17:42: a new record, five minutes on, seconds 0.
    g_now = MakeTime(2031, 5, 6, 10, 17, 42, 250);
    // 10:17:42 plus 300 s is 10:22:42, and zeroing the seconds gives 10:22:00, which the pickers
    // show and OK stores.
    CAlarm quick;
    quick.m_stDateTime = g_now;
    AddSeconds(quick.m_stDateTime, 300);
    quick.m_stDateTime.wSecond = 0;
    quick.m_strAlarmName = L"5 minutes alarm";
    SYSTEMTIME time{}, date{};
    CRun run = RunDialog(quick, {Check([&] {
                                     time = PickerValue(IDC_ALARM_TIME);
                                     date = PickerValue(IDC_ALARM_DATE);
                                 }),
                                 Click(IDOK)});
    ExpectFinished(run);
    EXPECT_EQ(ShowTime(time).substr(11, 8), "10:22:00");
    EXPECT_EQ(ShowTime(date).substr(0, 10), "2031-05-06");
    EXPECT_EQ(run.result, IDOK);
    // A new record keeps id 0, because the dialog does not assign one.
    EXPECT_EQ(run.alarm.m_nId, 0) << "the list gives the id";
    EXPECT_TRUE(run.alarm.m_bActive);
    EXPECT_EQ(run.alarm.m_strAlarmName, L"5 minutes alarm");
    EXPECT_EQ(ShowTime(run.alarm.m_stDateTime), ShowTime(MakeTime(2031, 5, 6, 10, 22, 0)));
    EXPECT_EQ(ShowTime(run.alarm.m_stDateFirst), ShowTime(MakeTime(2031, 5, 6, 10, 22, 0)));
}

TEST_F(AlarmPropertiesTest, LongStoredTextsSurviveOpeningAndOk)
{
    // Longer than what may be typed: stored by an older version, an alarm file
    // or the registry. Opening the dialog and pressing OK must not cut them.
    m_alarm.m_strAlarmName = std::wstring(300, L'n') + L"end";
    m_alarm.m_strMessageText = std::wstring(400, L'm') + L"end";
    m_alarm.m_strProgramPath = L"C:\\" + std::wstring(290, L'p') + L".exe";
    m_alarm.m_strProgramArguments = std::wstring(280, L'a') + L"end";
    m_alarm.m_bOpenURL = true;
    // 9000 characters, beyond the 8191 limit of the URL box.
    m_alarm.m_strOpenURLAddress = L"https://example.org/?" + std::wstring(9000, L'u');
    // Longer than MAX_PATH and not an existing file; sound stays off, so OK does not check it.
    const std::wstring soundPath = TempFolder() + std::wstring(300, L's') + L".wav";
    m_alarm.m_strSoundPath = soundPath;

    CRun run = RunDialog(m_alarm, {Click(IDOK)});
    ExpectFinished(run);
    // On failure, the text of the first box is printed to show which check refused.
    ASSERT_EQ(run.result, IDOK) << (g_boxes.empty() ? L"" : g_boxes[0].text).c_str();
    EXPECT_EQ(run.alarm.m_strAlarmName, m_alarm.m_strAlarmName);
    EXPECT_EQ(run.alarm.m_strMessageText, m_alarm.m_strMessageText);
    EXPECT_EQ(run.alarm.m_strSoundPath, soundPath);
    EXPECT_EQ(run.alarm.m_strProgramPath, m_alarm.m_strProgramPath);
    EXPECT_EQ(run.alarm.m_strProgramArguments, m_alarm.m_strProgramArguments);
    EXPECT_EQ(run.alarm.m_strOpenURLAddress, m_alarm.m_strOpenURLAddress);
}

TEST_F(AlarmPropertiesTest, TypingStopsAtTheLimit)
{
    CRun run = RunDialog(m_alarm, {Check([] {
                                       HWND name = Item(IDC_ALARM_NAME);
                                       SetWindowTextW(name, L"");
                                       const std::wstring typed(300, L'x');
                                       // EM_REPLACESEL inserts as typing would, so the edit's
                                       // limit applies and 300 characters become 259.
                                       SendMessageW(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
                                   }),
                                   Click(IDOK)});
    ExpectFinished(run);
    EXPECT_EQ(run.alarm.m_strAlarmName, std::wstring(259, L'x'));
}

// ---- the chosen time ---------------------------------------------------------------------

TEST_F(AlarmPropertiesTest, PastSingleAlarmCannotBeActiveButCanBeStoredInactive)
{
    // A first date before the held clock, which must survive unchanged because the alarm is stored
    // inactive rather than moved.
    m_alarm.m_stDateFirst = MakeTime(2031, 5, 1, 8, 0, 0);
    // One minute before the held 10:03:27.
    const SYSTEMTIME minuteAgo = MakeTime(2031, 5, 6, 10, 2, 27);
    bool disabledAfterRefusal = false;
    CRun run = RunDialog(m_alarm, Steps({SetDateAndTime(minuteAgo),
                                         {Click(IDOK), Check([&] {
                                              EXPECT_FALSE(IsChecked(IDC_ALARM_ACTIVE));
                                              disabledAfterRefusal = !IsEnabled(IDC_ALARM_NAME) && IsEnabled(IDOK);
                                          }),
                                          Click(IDOK)}}));
    ExpectFinished(run);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, kPastActive);
    EXPECT_EQ(g_boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(disabledAfterRefusal);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_FALSE(run.alarm.m_bActive);
    EXPECT_EQ(ShowTime(run.alarm.m_stDateTime), ShowTime(minuteAgo));
    EXPECT_EQ(ShowTime(run.alarm.m_stDateFirst), ShowTime(m_alarm.m_stDateFirst)) << "first date unchanged";
}

TEST_F(AlarmPropertiesTest, TheCurrentSecondCountsAsPast)
{
    // A time exactly equal to the held clock counts as passed, so OK is refused and Cancel closes
    // the dialog.
    CRun run = RunDialog(m_alarm, Steps({SetDateAndTime(g_now), {Click(IDOK), Click(IDCANCEL)}}));
    ExpectFinished(run);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, kPastActive);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_TRUE(run.alarm == m_alarm) << "a refused OK leaves the alarm alone";
}

TEST_F(AlarmPropertiesTest, PastRecurringAlarmMovesToItsNextOccurrence)
{
    // 08:00 a week earlier. The held clock is past 08:00 today, so a daily alarm's next time is
    // 08:00 tomorrow, while the first date keeps the chosen day.
    const SYSTEMTIME weekAgo = MakeTime(2031, 4, 29, 8, 0, 0);
    CRun run = RunDialog(m_alarm, Steps({SetDateAndTime(weekAgo), {SelectRecurrence(1), Click(IDOK)}}));
    ExpectFinished(run);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(run.alarm.m_nAlarmType, ALARM_DAILY);
    EXPECT_TRUE(run.alarm.m_bActive);
    EXPECT_EQ(ShowTime(run.alarm.m_stDateTime), ShowTime(MakeTime(2031, 5, 7, 8, 0, 0)));
    EXPECT_EQ(run.alarm.m_stDateTime.wDayOfWeek, GetDayOfWeek(MakeTime(2031, 5, 7)));
    EXPECT_EQ(ShowTime(run.alarm.m_stDateFirst), ShowTime(weekAgo));
}

TEST_F(AlarmPropertiesTest, UnknownRecurrenceShowsAsSingleAndIsStoredAsSingle)
{
    // 7 is no known kind, so it shows as the first list entry and is saved as ALARM_SINGLE.
    m_alarm.m_nAlarmType = 7;
    std::wstring shown;
    CRun run = RunDialog(m_alarm, {Check([&] { shown = SelectedRecurrence(); }), Click(IDOK)});
    ExpectFinished(run);
    EXPECT_EQ(shown, L"Single Occurrence");
    EXPECT_EQ(run.alarm.m_nAlarmType, ALARM_SINGLE);
}

TEST_F(AlarmPropertiesTest, DateThePickerCannotShowIsClampedIntoItsRange)
{
    // Years the picker cannot show: 65535 is expected on the last allowed day and 0 on the first,
    // with the stored 14:30 kept. OK stores the shown value, not today's date.
    struct Case {
        WORD storedYear;
        SYSTEMTIME shown;
    } cases[] = {
        {65535, MakeTime(3000, 12, 31, 14, 30, 0)},
        {0, MakeTime(1753, 1, 1, 14, 30, 0)},
    };
    for (const Case& c : cases) {
        g_boxes.clear();
        CAlarm stored = m_alarm;
        stored.m_bActive = false; // a past time may be stored inactive
        stored.m_stDateTime.wYear = c.storedYear;
        SYSTEMTIME date{}, time{};
        CRun run = RunDialog(stored, {Check([&] {
                                          date = PickerValue(IDC_ALARM_DATE);
                                          time = PickerValue(IDC_ALARM_TIME);
                                      }),
                                      Click(IDOK)});
        ExpectFinished(run);
        EXPECT_EQ(ShowTime(date).substr(0, 10), ShowTime(c.shown).substr(0, 10)) << c.storedYear;
        EXPECT_EQ(ShowTime(time).substr(11), ShowTime(c.shown).substr(11)) << c.storedYear;
        EXPECT_EQ(run.result, IDOK) << c.storedYear;
        EXPECT_EQ(ShowTime(run.alarm.m_stDateTime), ShowTime(c.shown)) << "not today: " << c.storedYear;
        EXPECT_TRUE(g_boxes.empty());
    }
}

// ---- checks of the actions -------------------------------------------------------------------

TEST_F(AlarmPropertiesTest, EachActionRefusesWhatItCannotDo)
{
    // Each case turns one action on with nothing usable. OK must then be refused with that
    // action's box, focus goes to the edit to correct, and Cancel closes.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const wchar_t* message;
        int focused;
    } cases[] = {
        {"empty sound path", {Click(IDC_ALARM_SOUND_PLAY), SetText(IDC_ALARM_SOUND_PATH, L"")}, kNoSoundName,
         IDC_ALARM_SOUND_PATH},
        {"missing sound file",
         {Click(IDC_ALARM_SOUND_PLAY), SetText(IDC_ALARM_SOUND_PATH, TempFolder() + L"no-such-sound.wav")},
         kNoSoundFile, IDC_ALARM_SOUND_PATH},
        {"sound path names a folder", {Click(IDC_ALARM_SOUND_PLAY), SetText(IDC_ALARM_SOUND_PATH, TempFolder())},
         kNoSoundFile, IDC_ALARM_SOUND_PATH},
        {"empty program path", {Click(IDC_ALARM_PROGRAM_RUN)}, kNoProgram, IDC_ALARM_PROGRAM_PATH},
        {"URL left as the prompt", {Click(IDC_ALARM_OPEN_URL)}, kNoUrl, IDC_ALARM_URL},
        {"empty URL", {Click(IDC_ALARM_OPEN_URL), SetText(IDC_ALARM_URL, L"")}, kNoUrl, IDC_ALARM_URL},
    };
    for (Case& c : cases) {
        g_boxes.clear();
        // For the prompt case, turning URL on with an empty stored address leaves the prompt in
        // the edit, which counts as no address.
        std::vector<Step> steps = c.steps;
        steps.push_back(Click(IDOK));
        // Runs after RecordBox has answered the box.
        steps.push_back(Check([&] { EXPECT_EQ(GetFocus(), Item(c.focused)) << c.what; }));
        steps.push_back(Click(IDCANCEL));
        CRun run = RunDialog(m_alarm, steps);
        ExpectFinished(run);
        EXPECT_EQ(run.result, IDCANCEL) << c.what;
        ASSERT_EQ(g_boxes.size(), 1u) << c.what;
        EXPECT_EQ(g_boxes[0].text, c.message) << c.what;
        EXPECT_EQ(g_boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION)) << c.what;
    }
}

TEST_F(AlarmPropertiesTest, UrlPromptShowsForAnEmptyUrlAndIsNeverStored)
{
    // An empty stored address shows the prompt, and with URL off, OK stores an empty address
    // rather than the prompt.
    std::wstring shown;
    CRun run = RunDialog(m_alarm, {Check([&] { shown = ItemText(IDC_ALARM_URL); }), Click(IDOK)});
    ExpectFinished(run);
    EXPECT_EQ(shown, L"http://");
    EXPECT_EQ(run.alarm.m_strOpenURLAddress, L"");
    EXPECT_FALSE(run.alarm.m_bOpenURL);
}

TEST_F(AlarmPropertiesTest, ControlsFollowActiveAndTheActionCheckBoxes)
{
    // Three groups: controls that stay enabled, those Active alone rules, and those that also need
    // their action's check box.
    const int always[] = {IDC_ALARM_ACTIVE, IDOK, IDCANCEL};
    const int byActive[] = {IDC_ALARM_TEST, IDC_ALARM_ACTION_GROUP, IDC_ALARM_NAME, IDC_ALARM_NAME_LABEL,
                            IDC_ALARM_TIME, IDC_ALARM_DATE, IDC_ALARM_RECURRENCE, IDC_ALARM_PROCESS_PAST,
                            IDC_ALARM_MESSAGE_SHOW, IDC_ALARM_SOUND_PLAY, IDC_ALARM_PROGRAM_RUN, IDC_ALARM_OPEN_URL};
    const int actionControls[] = {IDC_ALARM_MESSAGE_TEXT, IDC_ALARM_MESSAGE_BACK_COLOR, IDC_ALARM_MESSAGE_TEXT_COLOR,
                                  IDC_ALARM_SOUND_PATH,   IDC_ALARM_SOUND_BROWSE,       IDC_ALARM_SOUND_TRY,
                                  IDC_ALARM_PROGRAM_PATH, IDC_ALARM_PROGRAM_BROWSE,     IDC_ALARM_ARGUMENTS,
                                  IDC_ALARM_URL};
    TurnEverythingOn();
    CRun run = RunDialog(m_alarm, {Check([&] {
                                       for (int id : actionControls)
                                           EXPECT_TRUE(IsEnabled(id)) << id;
                                   }),
                                   Click(IDC_ALARM_ACTIVE), Check([&] {
                                       // Clearing Active disables everything except Active, OK and
                                       // Cancel.
                                       for (int id : always)
                                           EXPECT_TRUE(IsEnabled(id)) << id;
                                       for (int id : byActive)
                                           EXPECT_FALSE(IsEnabled(id)) << id;
                                       for (int id : actionControls)
                                           EXPECT_FALSE(IsEnabled(id)) << id;
                                   }),
                                   Click(IDC_ALARM_ACTIVE),
                                   // Each action's check box rules its own controls.
                                   Click(IDC_ALARM_MESSAGE_SHOW), Click(IDC_ALARM_PROGRAM_RUN),
                                   Click(IDC_ALARM_OPEN_URL), Click(IDC_ALARM_SOUND_PLAY), Check([&] {
                                       // After Active is set again, the four clicks turn each
                                       // action off, since all were on. The boxes stay enabled
                                       // while their controls are disabled.
                                       for (int id : byActive)
                                           EXPECT_TRUE(IsEnabled(id)) << id;
                                       for (int id : actionControls)
                                           EXPECT_FALSE(IsEnabled(id)) << id;
                                   }),
                                   Click(IDCANCEL)});
    ExpectFinished(run);
}

TEST_F(AlarmPropertiesTest, WithoutASoundDeviceOnlyPlayFollowsTheSoundCheckBox)
{
    // With no wave device, the path and browse controls stay disabled even with sound checked;
    // Play stays enabled in every case.
    struct Case {
        UINT devices;
        bool pathAndBrowse;
    } cases[] = {{0, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        g_waveDevices = c.devices;
        // Starts from the opposite of the expected values, so a step that never ran fails the
        // checks.
        bool path = !c.pathAndBrowse, browse = !c.pathAndBrowse, play = false;
        CRun run = RunDialog(m_alarm, {Click(IDC_ALARM_SOUND_PLAY), Check([&] {
                                           path = IsEnabled(IDC_ALARM_SOUND_PATH);
                                           browse = IsEnabled(IDC_ALARM_SOUND_BROWSE);
                                           play = IsEnabled(IDC_ALARM_SOUND_TRY);
                                       }),
                                       Click(IDOK)});
        ExpectFinished(run);
        EXPECT_EQ(path, c.pathAndBrowse) << c.devices;
        EXPECT_EQ(browse, c.pathAndBrowse) << c.devices;
        EXPECT_TRUE(play) << c.devices;
        // OK still wants an existing file, with a device or without.
        EXPECT_EQ(run.result, IDOK) << c.devices;
        EXPECT_TRUE(run.alarm.m_bSoundPlay);
    }
    g_boxes.clear();
    g_waveDevices = 0;
    m_alarm.m_strSoundPath = TempFolder() + L"no-such-sound.wav";
    // With no device, OK still refuses a sound file that does not exist.
    CRun missing = RunDialog(m_alarm, {Click(IDC_ALARM_SOUND_PLAY), Click(IDOK), Click(IDCANCEL)});
    ExpectFinished(missing);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, kNoSoundFile);
}

// ---- Play and Test --------------------------------------------------------------------------

TEST_F(AlarmPropertiesTest, PlayPlaysTheTypedFileAsAFileOnly)
{
    CTempFile other(L"moravantis-props-other.wav");
    // Play is pressed with the fixture's file, another existing file, a missing file and a folder;
    // only the two existing files reach the player, and the others show no box.
    CRun run = RunDialog(m_alarm, {Click(IDC_ALARM_SOUND_PLAY), Click(IDC_ALARM_SOUND_TRY),
                                   SetText(IDC_ALARM_SOUND_PATH, other.Path()), Click(IDC_ALARM_SOUND_TRY),
                                   SetText(IDC_ALARM_SOUND_PATH, TempFolder() + L"no-such-sound.wav"),
                                   Click(IDC_ALARM_SOUND_TRY), SetText(IDC_ALARM_SOUND_PATH, TempFolder()),
                                   Click(IDC_ALARM_SOUND_TRY), Click(IDCANCEL)});
    ExpectFinished(run);
    const std::vector<std::wstring> expected = {L"sound " + m_sound.Path(), L"sound " + other.Path()};
    EXPECT_EQ(g_actions, expected);
    // Each request is asynchronous, named by file, and asks for no default sound in its place.
    for (DWORD flags : g_soundFlags)
        EXPECT_EQ(flags, static_cast<DWORD>(SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(AlarmPropertiesTest, TestRunsTheEditedActionsInOrderAndChangesNothing)
{
    // A live document makes Test run the actions; without one, Test runs nothing.
    CMoravantisDoc document;
    TurnEverythingOn();
    CRun run = RunDialog(m_alarm, {SetText(IDC_ALARM_NAME, L"Edited name"), Click(IDC_ALARM_TEST), Check([] {
                                       EXPECT_TRUE(IsWindowEnabled(Dialog())) << "enabled again";
                                   }),
                                   Click(IDCANCEL)});
    ExpectFinished(run);
    // Sound, program, message and URL, in that order, with the name as edited though never saved.
    const std::vector<std::wstring> expected = {L"sound " + m_sound.Path(), L"open C:\\Tools\\backup.exe",
                                                L"message Edited name", L"open https://example.org/agenda"};
    EXPECT_EQ(g_actions, expected);
    // Captured while the message window ran.
    EXPECT_FALSE(g_dialogEnabledDuringMessage) << "the dialog cannot be used while the actions run";
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_TRUE(run.alarm == m_alarm);
}

TEST_F(AlarmPropertiesTest, TestRunsNothingWithoutADocumentOrOnRefusal)
{
    TurnEverythingOn();
    {
        // No document: the program is not running its alarms.
        CRun run = RunDialog(m_alarm, {Click(IDC_ALARM_TEST), Click(IDCANCEL)});
        ExpectFinished(run);
    }
    CMoravantisDoc document;
    {
        // With program run on and an empty path, Test is refused with the same box as OK and runs
        // no action at all, not even the sound that would come first.
        CRun run = RunDialog(m_alarm, {SetText(IDC_ALARM_PROGRAM_PATH, L""), Click(IDC_ALARM_TEST), Click(IDCANCEL)});
        ExpectFinished(run);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].text, kNoProgram);
    }
    EXPECT_TRUE(g_actions.empty());
}

// ---- owned dialogs ----------------------------------------------------------------------------

TEST_F(AlarmPropertiesTest, BrowseDialogsAreOwnedAndFillTheirEdit)
{
    CTempFile chosen(L"moravantis-chosen.wav");
    // Picking in each browse dialog, then cancelling the sound one.
    struct Case {
        int button;
        int edit;
        bool pick;
    } cases[] = {
        {IDC_ALARM_SOUND_BROWSE, IDC_ALARM_SOUND_PATH, true},
        {IDC_ALARM_PROGRAM_BROWSE, IDC_ALARM_PROGRAM_PATH, true},
        {IDC_ALARM_SOUND_BROWSE, IDC_ALARM_SOUND_PATH, false},
    };
    TurnEverythingOn();
    for (const Case& c : cases) {
        bool ownerDisabled = false;
        std::wstring before, after;
        CRun run = RunDialog(m_alarm,
                             {Check([&] { before = ItemText(c.edit); }), Click(c.button), OnOwnedDialog([&](HWND open) {
                                  ownerDisabled = !IsWindowEnabled(Dialog());
                                  if (c.pick) {
                                      // The file-name box may be the combo cmb13 or the edit edt1,
                                      // depending on the dialog's style, so both are filled before
                                      // OK is posted.
                                      SetDlgItemTextW(open, cmb13, chosen.Path().c_str());
                                      SetDlgItemTextW(open, edt1, chosen.Path().c_str());
                                      PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                                  } else {
                                      PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                                  }
                              }),
                              [&] {
                                  // Reads the edit only once the file dialog has closed, because
                                  // the chosen path reaches the edit only then.
                                  if (FindOwnedDialog())
                                      return false;
                                  after = ItemText(c.edit);
                                  return true;
                              },
                              Click(IDCANCEL)},
                             20000);
        ExpectFinished(run);
        EXPECT_TRUE(ownerDisabled) << c.button;
        // Picking fills the edit with the chosen path, while cancelling leaves the previous text.
        EXPECT_EQ(after, c.pick ? chosen.Path() : before) << c.button;
    }
}

TEST_F(AlarmPropertiesTest, ColourButtonsPickAColourOrTheDefault)
{
    m_alarm.m_clrMessageText = 0x00FF00;
    m_alarm.m_clrMessageWnd = 0x0000FF;
    bool owned = false;
    std::wstring defaultText;
    CRun run = RunDialog(m_alarm,
                         {Click(IDC_ALARM_MESSAGE_TEXT_COLOR), OnOwnedDialog([&](HWND colour) {
                              // Checked while the colour dialog shows: as an owned modal dialog,
                              // it disables the properties dialog.
                              owned = !IsWindowEnabled(Dialog());
                              // Red 16, green 32, blue 48, as the user types them.
                              SetDlgItemTextW(colour, 706, L"16");
                              SetDlgItemTextW(colour, 707, L"32");
                              SetDlgItemTextW(colour, 708, L"48");
                              PostMessageW(colour, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                          }),
                          [] { return !FindOwnedDialog(); }, Click(IDC_ALARM_MESSAGE_BACK_COLOR),
                          OnOwnedDialog([&](HWND colour) {
                              // The colour dialog's help button carries the label Default, and
                              // pressing it makes the background the system window colour.
                              defaultText = TextOf(GetDlgItem(colour, pshHelp));
                              PostMessageW(GetDlgItem(colour, pshHelp), BM_CLICK, 0, 0);
                          }),
                          [] { return !FindOwnedDialog(); }, Click(IDOK)},
                         20000);
    ExpectFinished(run);
    EXPECT_TRUE(owned);
    EXPECT_EQ(defaultText, L"Default");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.alarm.m_clrMessageText, RGB(16, 32, 48));
    EXPECT_EQ(run.alarm.m_clrMessageWnd, GetSysColor(COLOR_WINDOW));
}

// ---- one at a time, and the end of the program ---------------------------------------------------

TEST_F(AlarmPropertiesTest, TheOpenDialogIsKnownWhileItIsOpen)
{
    // Outside DoModal no dialog is registered, so activation reports false.
    EXPECT_EQ(CDlgAlarmProperties::GetOpenDialog(), nullptr);
    EXPECT_FALSE(CDlgAlarmProperties::ActivateOpenDialog());
    HWND whileOpen = nullptr;
    bool activated = false;
    CRun run = RunDialog(m_alarm, {Check([&] {
                                       whileOpen = CDlgAlarmProperties::GetOpenDialog();
                                       activated = CDlgAlarmProperties::ActivateOpenDialog();
                                   }),
                                   Click(IDCANCEL)});
    ExpectFinished(run);
    EXPECT_NE(whileOpen, nullptr);
    EXPECT_TRUE(activated);
    EXPECT_EQ(CDlgAlarmProperties::GetOpenDialog(), nullptr);
}

TEST_F(AlarmPropertiesTest, CentresOnItsOwnerWhichWaitsMeanwhile)
{
    // A 900 by 700 owner at (200,150) has its centre at (650,500).
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 200, 150, 900, 700, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    RECT dialog{};
    bool ownerEnabled = true;
    CRun run = RunDialog(m_alarm, {Check([&] {
                                       GetWindowRect(Dialog(), &dialog);
                                       ownerEnabled = IsWindowEnabled(owner) != FALSE;
                                   }),
                                   Click(IDCANCEL)},
                         10000, owner);
    ExpectFinished(run);
    // Centred means left plus right is twice 650, that is 1300, within a pixel; likewise top plus
    // bottom is 1000.
    EXPECT_NEAR(dialog.left + dialog.right, 200 + 1100, 1);
    EXPECT_NEAR(dialog.top + dialog.bottom, 150 + 850, 1);
    // The owner is disabled while the dialog is modal and enabled again once it closes.
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(AlarmPropertiesTest, TheProgramEndingCancelsTheDialogAlsoDuringTest)
{
    CMoravantisDoc document;
    // Posts WM_QUIT with code 3 before recording, so the quit arrives while Test is still running
    // its actions.
    SetMessageWindowRunner([](const CAlarm& alarm, bool& repeat, int64_t& time) {
        // The user ends the program from the clock while the message window is open.
        PostQuitMessage(3);
        RecordMessageWindow(alarm, repeat, time);
    });
    for (bool duringTest : {false, true}) {
        // The script has no closing step, so the quit alone must end DoModal, either from a plain
        // step or from inside Test.
        CRun run = RunDialog(m_alarm, {SetText(IDC_ALARM_NAME, L"Changed"), duringTest ? Click(IDC_ALARM_TEST) : Check([] {
                                           PostQuitMessage(3);
                                       })});
        // Either way the dialog returns IDCANCEL, discards the edited name, passes the quit code
        // on outwards and unregisters itself.
        EXPECT_EQ(run.result, IDCANCEL) << duringTest;
        EXPECT_TRUE(run.alarm == m_alarm) << duringTest;
        EXPECT_EQ(testutil::TakeQuitMessage(), 3) << "the quit goes on outwards: " << duringTest;
        EXPECT_EQ(CDlgAlarmProperties::GetOpenDialog(), nullptr);
    }
}

// ---- language -------------------------------------------------------------------------------------

TEST_F(AlarmPropertiesTest, ShowsInTheChosenLanguage)
{
    CLanguage russian;
    // Language 1 after loading the defaults; the expected texts below are Russian.
    russian.LoadDefault();
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    std::wstring caption, active, name, recurrence, background, test, cancel;
    CRun run = RunDialog(m_alarm, {Check([&] {
                                       caption = TextOf(Dialog());
                                       active = ItemText(IDC_ALARM_ACTIVE);
                                       name = ItemText(IDC_ALARM_NAME_LABEL);
                                       recurrence = SelectedRecurrence();
                                       background = ItemText(IDC_ALARM_MESSAGE_BACK_COLOR);
                                       test = ItemText(IDC_ALARM_TEST);
                                       cancel = ItemText(IDCANCEL);
                                   }),
                                   Click(IDCANCEL)});
    ExpectFinished(run);
    EXPECT_EQ(caption, L"Свойства будильника");
    EXPECT_EQ(active, L"&Активен");
    EXPECT_EQ(name, L"&Название:");
    EXPECT_EQ(recurrence, L"Однократно");
    EXPECT_EQ(background, L"&Фон...");
    EXPECT_EQ(test, L"&Проверка");
    // Only checks that Cancel is no longer the English word, without fixing its exact text.
    EXPECT_NE(cancel, L"Cancel");
}

// ---- a picture for a person ---------------------------------------------------------------------------

// Holds the dialog open for a picture: only when the screenshot script runs
// the program, which names a folder for its signal files.
void AlarmPropertiesTest::HoldForScreenshot()
{
    // Set only by the screenshot script; when it is unset or empty, the case is skipped before any
    // dialog opens.
    const char* folder = std::getenv("MORAVANTIS_SCREENSHOT_SIGNAL");
    if (!folder || !*folder)
        GTEST_SKIP() << "only for the screenshot script";
    const std::string ready = std::string(folder) + "\\ready";
    const std::string taken = std::string(folder) + "\\taken";

    TurnEverythingOn();
    m_alarm.m_strAlarmName = L"Team meeting";
    m_alarm.m_nAlarmType = ALARM_WEEKLY;
    m_alarm.m_strMessageText = L"Room 4.12, third floor.\r\nBring the quarterly figures.";
    m_alarm.m_strSoundPath = L"C:\\Windows\\Media\\Alarm01.wav";
    // The default colours, taken from a fresh record, replace the test colours.
    m_alarm.m_clrMessageWnd = CAlarm().m_clrMessageWnd;
    m_alarm.m_clrMessageText = CAlarm().m_clrMessageText;
    m_alarm.m_strOpenURLAddress = L"https://intranet.example/meetings/quarterly";

    // Brings the dialog forward, writes the ready file, waits until the taken file exists, then
    // cancels, all within 60 s.
    CRun run = RunDialog(m_alarm,
                         {[] {
                              SetForegroundWindow(Dialog());
                              // Gives the dialog 300 ms of messages to paint before its rectangle
                              // is recorded.
                              testutil::PumpFor(300);
                              return true;
                          },
                          [&] {
                              RECT rc{};
                              GetWindowRect(Dialog(), &rc);
                              // The ready file holds left, top, width and height on one line; if
                              // it cannot be opened, the step still ends.
                              FILE* file = std::fopen(ready.c_str(), "w");
                              if (!file)
                                  return true;
                              std::fprintf(file, "%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left,
                                           rc.bottom - rc.top);
                              std::fclose(file);
                              return true;
                          },
                          [&] { return GetFileAttributesA(taken.c_str()) != INVALID_FILE_ATTRIBUTES; },
                          Click(IDCANCEL)},
                         60000);
    ExpectFinished(run);
}

TEST_F(AlarmPropertiesTest, HoldsTheDialogForAScreenshot) { HoldForScreenshot(); }

TEST_F(AlarmPropertiesTest, HoldsTheDialogInRussianForAScreenshot)
{
    CLanguage russian;
    russian.LoadDefault();
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    HoldForScreenshot();
}
