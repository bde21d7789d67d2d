// The alarm list's commands in the running program: new and quick alarms,
// edit, delete, copy, paste, select all and the context menu; what they store,
// what the list then shows, and how they behave when the list changes, an
// alarm fires or the program ends while their dialog or box is open.

#include "AppTestResource.h"
#include "MainWindowSupport.h"
#include "ProgramRunSupport.h"

#include "alarms/AlarmActions.h"
#include "alarms/AlarmList.h"
#include "alarms/DlgAlarmProperties.h"
#include "alarms/UpdateHints.h"
#include "app/AlarmListCommands.h"
#include "core/DateTime.h"
#include "core/Registry.h"
#include "framework/MessageBox.h"
#include "framework/ModalDialog.h"
#include "res/resource.h"

#include "common/TestPump.h"
#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using apptest::Frame;
using apptest::Grid;
using apptest::ProgramRun;
using apptest::SeedNamedAlarms;
using apptest::StoredAlarmNames;
using apptest::ShownNames;
using apptest::Type;
using apptest::View;
using testutil::MakeTime;

// ---------------------------------------------------------------- rules without a window

TEST(AlarmListRules, TheRowAfterADeletionIsBelowTheLowestOrAboveTheLast)
{
    // Each case lists the rows' selection flags before a deletion and the zero-based index,
    // counted in the list as it stood before the deletion, of the row to select afterwards. For
    // example, flags {0,0,1,1,0,...} select indices 2 and 3, and the row below them, index 4, is
    // expected; with {1,0,1} nothing lies below index 2, so index 1 above it is expected; -1 means
    // no row is left to select.
    const struct {
        const char* name;
        std::vector<bool> selected;
        int expected;
    } cases[] = {
        {"rows 3 and 4 of 10: the row that was 5", {0, 0, 1, 1, 0, 0, 0, 0, 0, 0}, 4},
        {"the last two of 10: the row that was 8", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 7},
        {"every row: none", {1, 1, 1, 1}, -1},
        {"the only row: none", {1}, -1},
        {"rows 1 and 3 of 5: below the lowest", {1, 0, 1, 0, 0}, 3},
        {"the first and the last of 3: the middle one", {1, 0, 1}, 1},
        {"nothing selected: none", {0, 0, 0}, -1},
        {"no rows: none", {}, -1},
    };
    // The case name is streamed into each failure, so a failing expectation says which layout
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(RowToSelectAfterDelete(c.selected), c.expected) << c.name;
}

// Quick alarms are due a fixed span after now with the seconds cleared; New Alarm keeps the
// record's own default time; the name follows the language.
TEST(AlarmListRules, QuickAlarmsAreDueFromNowWithoutSeconds)
{
    // Now is 10:17:42.250. Each expected due time adds the span, sets the seconds to 0 and leaves
    // the 250 milliseconds as they were: 10:17:42.250 plus 5 minutes gives 10:22:00.250.
    const SYSTEMTIME now = MakeTime(2031, 5, 6, 10, 17, 42, 250);
    // One row per quick-alarm command: the command id, the name the new alarm must get, and its
    // due time.
    const struct {
        UINT command;
        const wchar_t* name;
        SYSTEMTIME due;
    } cases[] = {
        {ID_NEW_ALARM_5_MINUTES, L"5 minutes alarm", MakeTime(2031, 5, 6, 10, 22, 0, 250)},
        {ID_NEW_ALARM_10_MINUTES, L"10 minutes alarm", MakeTime(2031, 5, 6, 10, 27, 0, 250)},
        {ID_NEW_ALARM_15_MINUTES, L"15 minutes alarm", MakeTime(2031, 5, 6, 10, 32, 0, 250)},
        {ID_NEW_ALARM_30_MINUTES, L"30 minutes alarm", MakeTime(2031, 5, 6, 10, 47, 0, 250)},
        {ID_NEW_ALARM_1_HOUR, L"1 hour alarm", MakeTime(2031, 5, 6, 11, 17, 0, 250)},
        {ID_NEW_ALARM_2_HOURS, L"2 hours alarm", MakeTime(2031, 5, 6, 12, 17, 0, 250)},
    };
    // Each command is looked up in the quick-alarm table and applied to a fresh default alarm.
    for (const auto& c : cases) {
        const QuickAlarm* quick = FindQuickAlarm(c.command);
        // ASSERT rather than EXPECT, because the pointer is dereferenced on the next lines.
        ASSERT_NE(quick, nullptr);
        CAlarm alarm;
        PrepareNewAlarm(*quick, now, alarm);
        EXPECT_EQ(alarm.m_strAlarmName, c.name);
        // Times are compared as formatted strings, so a failure prints readable dates; the alarm's
        // name labels it.
        EXPECT_EQ(testutil::ShowTime(alarm.m_stDateTime), testutil::ShowTime(c.due)) << alarm.m_strAlarmName;
    }

    // Late in the evening the alarm is due tomorrow.
    CAlarm late;
    // 23:30:15 on 31 December plus 2 hours crosses both midnight and the year: 01:30:00.000 on
    // 2032-01-01, seconds cleared.
    PrepareNewAlarm(*FindQuickAlarm(ID_NEW_ALARM_2_HOURS), MakeTime(2031, 12, 31, 23, 30, 15), late);
    EXPECT_EQ(testutil::ShowTime(late.m_stDateTime), "2032-01-01 01:30:00.000");

    // New Alarm keeps the record's default time.
    CAlarm plain;
    // The default time is taken from a fresh record before PrepareNewAlarm runs, so the check
    // below compares against the untouched value.
    const SYSTEMTIME defaultTime = plain.m_stDateTime;
    PrepareNewAlarm(*FindQuickAlarm(ID_NEW_ALARM), now, plain);
    EXPECT_EQ(plain.m_strAlarmName, L"New Alarm");
    EXPECT_EQ(testutil::ShowTime(plain.m_stDateTime), testutil::ShowTime(defaultTime));
    // A command that is not a new-alarm command has no table entry.
    EXPECT_EQ(FindQuickAlarm(ID_EDIT_ITEMS), nullptr);

    // The language table is loaded and language 1 chosen, so the prepared name comes out
    // translated.
    theApp.m_language.LoadDefault();
    theApp.m_language.m_nLanguage = 1;
    CAlarm translated;
    PrepareNewAlarm(*FindQuickAlarm(ID_NEW_ALARM_5_MINUTES), now, translated);
    // The default-constructed language is put back before the check, so the Russian setting does
    // not reach later tests.
    theApp.m_language = CLanguage();
    EXPECT_EQ(translated.m_strAlarmName, L"Будильник на 5 минут");
}

// ---------------------------------------------------------------- a user at the properties dialog

// What the user does in each properties dialog that opens, in turn. A thread
// timer, which ticks inside every modal loop, hands the open dialog to the
// next action; an action never waits itself.
using DialogAction = std::function<void(HWND dialog)>;

// Plays the user in each Alarm Properties dialog, one action per dialog in the order given. A
// thread timer finds the dialog that is open and runs the next action on it. Commands that open
// dialogs run inside this object's lifetime.
class CPropertiesUser {
public:
    // The object registers itself as the one current user and starts a 20 ms thread timer. Because
    // it has no window, any message loop of this thread dispatches it, including a dialog's modal
    // loop.
    explicit CPropertiesUser(std::vector<DialogAction> actions) : m_actions(std::move(actions))
    {
        s_user = this;
        m_nTimer = SetTimer(nullptr, 0, 20, OnTimer);
    }
    // The timer is killed and the static pointer cleared, so no tick reaches a destroyed object.
    ~CPropertiesUser()
    {
        KillTimer(nullptr, m_nTimer);
        s_user = nullptr;
    }
    // Copying is deleted because the static pointer refers to this exact object.
    CPropertiesUser(const CPropertiesUser&) = delete;
    CPropertiesUser& operator=(const CPropertiesUser&) = delete;

    // The number of actions started so far; the index is advanced before an action runs.
    size_t Served() const { return m_nNext; }

private:
    // Runs at each timer tick and hands the visible, not yet served properties dialog to the next
    // action.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        CPropertiesUser* user = s_user;
        // The open properties dialog as the dialog class itself reports it; null when none is
        // open.
        HWND dialog = CDlgAlarmProperties::GetOpenDialog();
        // A tick does nothing if an action is still running (an action may pump messages and so
        // let the timer tick again), if no dialog is open, if this dialog was already served, if
        // no actions are left, or if the dialog is not yet shown.
        if (!user || user->m_bRunning || !dialog || GetPropW(dialog, kServed) ||
            user->m_nNext >= user->m_actions.size() || !IsWindowVisible(dialog))
            return;
        // Guards against re-entry for the whole action.
        user->m_bRunning = true;
        // The mark is a window property, so it dies with the dialog. A dialog still closing after
        // a posted OK is never handed to the next action.
        SetPropW(dialog, kServed, reinterpret_cast<HANDLE>(1));
        // The postfix increment takes effect before the call, so Served() already counts an action
        // while it runs.
        user->m_actions[user->m_nNext++](dialog);
        user->m_bRunning = false;
    }

    // The property name that marks a served dialog.
    static constexpr wchar_t kServed[] = L"test user served";
    // A TIMERPROC carries no context, so the timer finds its user through this static.
    static inline CPropertiesUser* s_user = nullptr;
    // The actions, consumed front to back.
    std::vector<DialogAction> m_actions;
    // The index of the next action to run.
    size_t m_nNext = 0;
    bool m_bRunning = false;
    // The id returned by SetTimer, needed to kill the timer.
    UINT_PTR m_nTimer = 0;
};

// The click is posted rather than sent, so the button acts after the action has returned, inside
// the dialog's own loop rather than nested in the timer callback.
void Press(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Reads at most 511 characters; longer texts come back cut short.
std::wstring TextOf(HWND hwnd)
{
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

// An action that accepts the dialog as it is.
DialogAction Accept()
{
    return [](HWND dialog) { Press(dialog, IDOK); };
}

// An action that types a new name and presses OK. The name is captured by value because the action
// runs long after this call has returned.
DialogAction Rename(std::wstring name)
{
    return [name](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_ALARM_NAME, name.c_str());
        Press(dialog, IDOK);
    };
}

// The properties dialogs of this thread that show.
int CountPropertiesDialogs()
{
    // Walks this thread's top-level windows and counts the visible ones titled Alarm Properties.
    // It matches the English caption only.
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM counter) -> BOOL {
            if (IsWindowVisible(hwnd) && TextOf(hwnd) == L"Alarm Properties")
                ++*reinterpret_cast<int*>(counter);
            // Returning TRUE lets the enumeration visit every window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// ---------------------------------------------------------------- the program

void Command(UINT id) { SendMessageW(ProgramRun::MainFrame(), WM_COMMAND, id, 0); }

// Dereferences the program's document, so it is valid only while the program runs.
CMoravantisDoc& Document() { return *GetAppDocument(); }

// The alarms in the document's in-memory order, which may differ from what the registry holds
// until the next save.
std::vector<std::wstring> DocumentNames()
{
    std::vector<std::wstring> names;
    for (size_t i = 0; i < Document().m_alarms.GetCount(); ++i)
        names.push_back(Document().m_alarms.GetAt(i)->m_strAlarmName);
    return names;
}

// The alarm ids of the selected rows, as the view reports them.
std::vector<int> SelectedIds()
{
    std::vector<int> ids;
    View()->GetSelectedAlarmIds(ids);
    return ids;
}

// Selects the rows whose records carry one of the given alarm ids, after clearing the selection.
// An id with no row is ignored, and rows whose record is not a CRecord are skipped.
void SelectIds(const std::vector<int>& ids)
{
    CReportGrid& grid = View()->GetGrid();
    grid.ClearSelection();
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const auto* record = dynamic_cast<const CRecord*>(grid.GetRowRecord(row));
        for (int id : ids) {
            if (record && record->m_nAlarmId == id)
                grid.SelectRow(row);
        }
    }
}

// Asks the frame's command-update routing, which is the same path that greys menu and toolbar
// items.
bool IsEnabled(UINT id)
{
    CCommandState state(id);
    Frame()->RouteCommandUpdate(state);
    return state.IsEnabled();
}

// Another window changes the alarms meanwhile (the clock, an alarm's window):
// the list is rebuilt, which empties its selection.
void ChangeElsewhere(const std::set<int>& deleted, const std::wstring& added = L"")
{
    // Deletes first, then adds, and then commits both at once. Observers hear of the change once,
    // and the list rebuilds with an empty selection.
    CMoravantisDoc& document = Document();
    if (!deleted.empty())
        document.DeleteAlarms(deleted);
    if (!added.empty()) {
        // The added alarm is due in 2098, so it sorts ahead of the seeded alarms and shows as the
        // first row.
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_strAlarmName = added;
        alarm->m_stDateTime = MakeTime(2098, 1, 1, 8);
        document.AddAlarm(std::move(alarm));
    }
    // Committing publishes the changes to the views and the clock.
    document.CommitChanges();
}

// The clock as the broadcast reaches it: counted, then passed on.
class CCountingClock : public IClockReceiver {
public:
    // The real clock's window, so senders aimed at the clock still reach it.
    HWND GetClockWindow() const override { return theApp.m_wndClock.GetHwnd(); }
    // Counts each broadcast, then forwards it, so the real clock keeps working while the test
    // counts.
    void OnAlarmsChanged() override
    {
        ++m_nChanges;
        theApp.m_wndClock.OnAlarmsChanged();
    }
    // Option changes are ignored.
    void OnOptionsChanged() override {}
    int m_nChanges = 0;
};

// A registry whose every value write fails with access denied. Other registry calls keep the base
// behaviour.
class CFailingWrites : public CRegistryAccess {
public:
    LSTATUS SetValue(HKEY, const wchar_t*, DWORD, const BYTE*, DWORD) override { return ERROR_ACCESS_DENIED; }
};

// Runs the whole program per test, with hooks for the clock, the registry, the time source and the
// alarm message window.
class ListCommands : public ProgramRun {
protected:
    // Every hook a test may install is removed before the base teardown, so no substitute outlives
    // its test.
    void TearDown() override
    {
        theApp.SetClockReceiver(nullptr);
        SetRegistryAccess(nullptr);
        SetLocalTimeSource(nullptr);
        SetMessageWindowRunner(nullptr);
        ProgramRun::TearDown();
    }
    // The texts of the message boxes the program showed, in order.
    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const auto& box : m_boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Installed as the clock receiver only by the tests that count broadcasts.
    CCountingClock m_clock;
};

// ---------------------------------------------------------------- new alarms

TEST_F(ListCommands, NewAlarmsAreStoredSelectedAndToldToTheClock)
{
    // Tea is seeded first and gets id 1, so the first new alarm gets id 2.
    SeedNamedAlarms({L"Tea"});
    // Static, so the captureless lambda can use it as a plain function pointer.
    static const SYSTEMTIME s_now = MakeTime(2031, 5, 6, 10, 17, 42);
    SetLocalTimeSource([](SYSTEMTIME& now) { now = s_now; });
    // The fields start at values the test must see changed, for example modified starts true, so
    // each one proves what was observed.
    struct {
        std::wstring shownName;
        std::wstring shownQuickName;
        SYSTEMTIME shownQuickTime{};
        std::vector<std::wstring> stored;
        std::vector<int> selected;
        int clockChanges = 0;
        std::vector<std::wstring> afterCancel;
        bool modified = true;
    } seen;
    RunProgram([&] {
        theApp.SetClockReceiver(&m_clock);
        Frame()->OnShowMainWindow();
        {
            // The first dialog reports its suggested name, then renames the alarm; the second
            // reports the quick alarm's name and time and accepts them.
            CPropertiesUser user({[&](HWND dialog) {
                                      seen.shownName = TextOf(GetDlgItem(dialog, IDC_ALARM_NAME));
                                      Rename(L"Dentist")(dialog);
                                  },
                                  [&](HWND dialog) {
                                      seen.shownQuickName = TextOf(GetDlgItem(dialog, IDC_ALARM_NAME));
                                      DateTime_GetSystemtime(GetDlgItem(dialog, IDC_ALARM_TIME),
                                                             &seen.shownQuickTime);
                                      Press(dialog, IDOK);
                                  }});
            // SendMessageW returns only after the modal dialog has closed and the command has
            // finished.
            Command(ID_NEW_ALARM);
            // Read straight after the first command, before the quick alarm changes the selection.
            seen.selected = SelectedIds();
            Command(ID_NEW_ALARM_5_MINUTES);
        }
        seen.stored = StoredAlarmNames();
        seen.clockChanges = m_clock.m_nChanges;
        // False here means the commands saved what they stored.
        seen.modified = Document().IsModified();
        {
            // The 1-hour alarm's dialog is cancelled.
            CPropertiesUser user({[](HWND dialog) { Press(dialog, IDCANCEL); }});
            Command(ID_NEW_ALARM_1_HOUR);
        }
        seen.afterCancel = StoredAlarmNames();
        PostExit();
    });
    // m_bExpired would mean the run timed out rather than reaching PostExit.
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(seen.shownName, L"New Alarm");
    EXPECT_EQ(seen.selected, std::vector<int>{2}) << "the new alarm is selected";
    EXPECT_EQ(seen.shownQuickName, L"5 minutes alarm");
    // 10:17:42 plus 5 minutes with the seconds cleared gives 10:22:00.
    EXPECT_EQ(seen.shownQuickTime.wHour, 10);
    EXPECT_EQ(seen.shownQuickTime.wMinute, 22);
    EXPECT_EQ(seen.shownQuickTime.wSecond, 0);
    EXPECT_EQ(seen.stored, (std::vector<std::wstring>{L"5 minutes alarm", L"Dentist", L"Tea"}))
        << "by time: 10:22, then New Alarm's default 10:45, then 2099";
    // Two accepted alarms give two broadcasts; the cancelled one adds none.
    EXPECT_EQ(seen.clockChanges, 2) << "the clock heard of each new alarm";
    EXPECT_FALSE(seen.modified);
    EXPECT_EQ(seen.afterCancel, seen.stored) << "Cancel stores nothing";
}

TEST_F(ListCommands, AQuickAlarmFromTheClocksHotKeyOrMenuWhileTheMainWindowIsHidden)
{
    SeedNamedAlarms({L"Tea"});
    std::vector<std::wstring> names;
    bool frameHidden = false;
    size_t served = 0;
    RunProgram([&] {
        // Two accepts, one for each quick alarm requested from the clock.
        CPropertiesUser user({Accept(), Accept()});
        // The hot key of "New alarm in 5 minutes" (id 2), as the system sends it.
        SendMessageW(theApp.m_wndClock.GetHwnd(), WM_HOTKEY, 2, 0);
        // The hot key only starts the dialog, so the test pumps until the action has run and the
        // dialog has gone.
        testutil::PumpUntil([&] { return user.Served() == 1 && !CDlgAlarmProperties::GetOpenDialog(); });
        // "New alarm in 2 hours" from the clock's menu.
        SendMessageW(theApp.m_wndClock.GetHwnd(), WM_COMMAND, ID_NEW_ALARM_2_HOURS, 0);
        testutil::PumpUntil([&] { return user.Served() == 2 && !CDlgAlarmProperties::GetOpenDialog(); });
        served = user.Served();
        // Read after both dialogs: the main window must never have been shown.
        frameHidden = !IsWindowVisible(MainFrame());
        names = StoredAlarmNames();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(served, 2u);
    EXPECT_TRUE(frameHidden) << "the dialog opens without the main window";
    // The seeded Tea is expected last, after both quick alarms.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"5 minutes alarm", L"2 hours alarm", L"Tea"}));
}

TEST_F(ListCommands, OnePropertiesDialogAtATime)
{
    SeedNamedAlarms({L"Tea"});
    int mostOpen = 0;
    bool broughtForward = false;
    std::vector<std::wstring> names;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // Tea is selected so that Edit has an item to open.
        SelectIds({1});
        CPropertiesUser user({[&](HWND dialog) {
            // The clock's hot key, its menu and the main window's Edit, while this one is open.
            SetForegroundWindow(MainFrame());
            // These run inside the first dialog's modal loop. The hot key is handled at once, and
            // the two posted commands are handled during the pump.
            SendMessageW(theApp.m_wndClock.GetHwnd(), WM_HOTKEY, 2, 0);
            PostMessageW(theApp.m_wndClock.GetHwnd(), WM_COMMAND, ID_NEW_ALARM_1_HOUR, 0);
            PostMessageW(MainFrame(), WM_COMMAND, ID_EDIT_ITEMS, 0);
            // 300 ms lets the posted commands reach their handlers.
            testutil::PumpFor(300);
            mostOpen = CountPropertiesDialogs();
            broughtForward = GetForegroundWindow() == dialog;
            Press(dialog, IDOK);
        }});
        Command(ID_NEW_ALARM);
        // A second pump after the dialog closes catches any dialog opened late by a queued
        // command.
        testutil::PumpFor(300);
        mostOpen = std::max(mostOpen, CountPropertiesDialogs());
        names = StoredAlarmNames();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(mostOpen, 1) << "a second properties dialog opened";
    EXPECT_TRUE(broughtForward) << "the open dialog comes forward";
    // Only the first dialog's alarm is stored; the other three requests added nothing.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"New Alarm", L"Tea"}));
}

// ---------------------------------------------------------------- edit

TEST_F(ListCommands, EditChangesTheFirstSelectedAlarmAndKeepsItSelected)
{
    SeedNamedAlarms({L"Tea", L"Bread", L"Milk"});
    std::wstring shown;
    std::vector<std::wstring> names, stored, boxes;
    std::vector<int> selected;
    int clockChanges = 0;
    RunProgram([&] {
        theApp.SetClockReceiver(&m_clock);
        Frame()->OnShowMainWindow();
        // Two rows are selected; Edit opens the first of them.
        SelectIds({2, 3});
        CPropertiesUser user({[&](HWND dialog) {
            shown = TextOf(GetDlgItem(dialog, IDC_ALARM_NAME));
            Rename(L"Rye bread")(dialog);
        }});
        Command(ID_EDIT_ITEMS);
        names = ShownNames();
        selected = SelectedIds();
        stored = StoredAlarmNames();
        clockChanges = m_clock.m_nChanges;
        // Without a selection the command asks for one (the menu and the
        // toolbar keep it disabled then).
        View()->GetGrid().ClearSelection();
        EXPECT_FALSE(IsEnabled(ID_EDIT_ITEMS));
        View()->OnEditItems();
        boxes = BoxTexts();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(shown, L"Bread") << "the first of the selection";
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Tea", L"Rye bread", L"Milk"}));
    EXPECT_EQ(selected, (std::vector<int>{2, 3})) << "the selection stays";
    EXPECT_EQ(stored, (std::vector<std::wstring>{L"Tea", L"Rye bread", L"Milk"}));
    EXPECT_EQ(clockChanges, 1);
    // The box text comes from the fixture's recorded boxes.
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"Select one or more alarms"});
}

TEST_F(ListCommands, EditKeepsTheAlarmsIdWhileTheListChangesUnderItsDialog)
{
    SeedNamedAlarms({L"Tea", L"Bread", L"Milk"});
    // Each case changes the list while the edit dialog is open: deleting Tea rebuilds the rows,
    // while deleting Bread removes the alarm being edited.
    const struct {
        const char* name;
        std::set<int> deletedMeanwhile;
        std::vector<std::wstring> expected;
    } cases[] = {
        // Tea goes and an earlier alarm comes: Bread's row and record are new.
        {"the rows are rebuilt", {1}, {L"Early", L"Rye bread", L"Milk"}},
        // Bread itself goes: the edit finds nothing, says nothing, stores nothing.
        {"the alarm is deleted", {2}, {L"Early", L"Tea", L"Milk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same three stored alarms and no recorded boxes.
        SeedNamedAlarms({L"Tea", L"Bread", L"Milk"});
        m_boxes.clear();
        std::vector<std::wstring> stored, shown, inDocument;
        bool modified = true;
        RunProgram([&] {
            Frame()->OnShowMainWindow();
            SelectIds({2});
            CPropertiesUser user({[&](HWND dialog) {
                // The change happens while the dialog is open, before it is accepted, so the edit
                // must find its alarm by id afterwards.
                ChangeElsewhere(c.deletedMeanwhile, L"Early");
                Rename(L"Rye bread")(dialog);
            }});
            Command(ID_EDIT_ITEMS);
            inDocument = DocumentNames();
            shown = ShownNames();
            stored = StoredAlarmNames();
            modified = Document().IsModified();
            PostExit();
        });
        EXPECT_FALSE(m_bExpired);
        EXPECT_EQ(inDocument, c.expected);
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(stored, c.expected);
        // False means the outcome was saved, or nothing was left to save.
        EXPECT_FALSE(modified);
        EXPECT_TRUE(m_boxes.empty()) << "nothing is said";
    }
}

TEST_F(ListCommands, SpaceAndDoubleClickOpenTheSelectedAlarm)
{
    SeedNamedAlarms({L"Tea", L"Bread"});
    std::vector<std::wstring> opened;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // The grid needs keyboard focus in the foreground window for the typed Space to reach it.
        SetForegroundWindow(MainFrame());
        SetFocus(Grid());
        View()->SelectAlarm(2);
        CPropertiesUser user({[&](HWND dialog) {
                                  opened.push_back(TextOf(GetDlgItem(dialog, IDC_ALARM_NAME)));
                                  Press(dialog, IDCANCEL);
                              },
                              [&](HWND dialog) {
                                  opened.push_back(TextOf(GetDlgItem(dialog, IDC_ALARM_NAME)));
                                  Press(dialog, IDCANCEL);
                              }});
        // Type sends real key input, so the pump below must translate and dispatch it.
        Type({}, VK_SPACE);
        testutil::PumpTranslatedUntil([&] { return user.Served() == 1 && !CDlgAlarmProperties::GetOpenDialog(); });
        // A double click on Tea's row, whose first click selected it.
        View()->SelectAlarm(1);
        RECT row{};
        // Tea is the first row; the double click lands at the centre of its label.
        ListView_GetItemRect(Grid(), 0, &row, LVIR_LABEL);
        // The double click is sent straight to the grid's window.
        SendMessageW(Grid(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2));
        testutil::PumpTranslatedUntil([&] { return user.Served() == 2 && !CDlgAlarmProperties::GetOpenDialog(); });
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"Bread", L"Tea"}));
}

// ---------------------------------------------------------------- delete

class DeleteQuestion {
public:
    // Another window changes the list while the question is open.
    static inline std::function<void()> s_whileOpen;
    // The answer the box returns.
    static inline int s_answer = IDOK;
    static inline std::vector<std::wstring> s_texts;
    static inline std::vector<UINT> s_types;
    // Stands in for the message box: records the text and the flags, runs the hook that changes
    // the list while the box is open, then answers.
    static int Box(HWND, const std::wstring& text, const std::wstring&, UINT type)
    {
        s_texts.push_back(text);
        s_types.push_back(type);
        if (s_whileOpen)
            s_whileOpen();
        return s_answer;
    }
    // Clears the record, sets the answer and the hook, and installs this handler for the program's
    // boxes.
    static void Reset(int answer, std::function<void()> whileOpen = nullptr)
    {
        s_texts.clear();
        s_types.clear();
        s_answer = answer;
        s_whileOpen = std::move(whileOpen);
        SetMessageBoxHandler(Box);
    }
};

// Ten alarms are seeded in row order, so row n holds id n. Deleting ids 3 and 4 leaves 8 stored
// and selects id 5, the row below them; deleting 9 and 10 selects 8, the row above.
TEST_F(ListCommands, DeleteAsksThenDeletesAndSelectsTheNeighbour)
{
    const std::vector<std::wstring> ten = {L"A1", L"A2", L"A3", L"A4", L"A5", L"A6", L"A7", L"A8", L"A9", L"A10"};
    const struct {
        const char* name;
        std::vector<int> selected;
        int answer;
        std::vector<int> selectedAfter;
        size_t storedAfter;
    } cases[] = {
        {"rows 3 and 4", {3, 4}, IDOK, {5}, 8},
        {"the last two rows", {9, 10}, IDOK, {8}, 8},
        {"every row", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, IDOK, {}, 0},
        {"Cancel", {3, 4}, IDCANCEL, {3, 4}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedNamedAlarms(ten);
        // Each case answers the question its own way; Cancel must leave both the selection and the
        // list alone.
        DeleteQuestion::Reset(c.answer);
        std::vector<int> selectedAfter;
        size_t stored = 0;
        RunProgram([&] {
            Frame()->OnShowMainWindow();
            SelectIds(c.selected);
            Command(ID_DELETE_ITEMS);
            selectedAfter = SelectedIds();
            stored = StoredAlarmNames().size();
            PostExit();
        });
        EXPECT_FALSE(m_bExpired);
        ASSERT_EQ(DeleteQuestion::s_texts.size(), 1u);
        // The question names the number of selected alarms.
        EXPECT_EQ(DeleteQuestion::s_texts[0], L"Are you sure you want to delete " +
                                                  std::to_wstring(c.selected.size()) + L" selected alarm(s)?");
        // OK and Cancel buttons with the question icon.
        EXPECT_EQ(DeleteQuestion::s_types[0], static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(selectedAfter, c.selectedAfter);
        EXPECT_EQ(stored, c.storedAfter);
    }
}

TEST_F(ListCommands, DeleteTakesTheIdsAndTheNextRowBeforeItAsks)
{
    SeedNamedAlarms({L"A1", L"A2", L"A3", L"A4", L"A5", L"A6"});
    // While the question is open another window deletes A4 and adds an alarm:
    // the list is rebuilt and its selection is gone.
    DeleteQuestion::Reset(IDOK, [] { ChangeElsewhere({4}, L"Early"); });
    std::vector<int> selectedAfter;
    std::vector<std::wstring> stored, shown;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // A5 is the row below the selection, so it is selected after the deletion.
        SelectIds({3, 4});
        Command(ID_DELETE_ITEMS);
        selectedAfter = SelectedIds();
        shown = ShownNames();
        stored = StoredAlarmNames();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(DeleteQuestion::s_texts, std::vector<std::wstring>{L"Are you sure you want to delete 2 selected alarm(s)?"})
        << "and no \"Cannot delete alarms\"";
    // A3 is gone, A4 was already gone, and no error box appears because A4 was missing.
    EXPECT_EQ(stored, (std::vector<std::wstring>{L"Early", L"A1", L"A2", L"A5", L"A6"}));
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(selectedAfter, std::vector<int>{5}) << "the row below the deleted ones";
}

// ---------------------------------------------------------------- copy and paste

TEST_F(ListCommands, CopyAndPasteAddCopiesWithNewIds)
{
    SeedNamedAlarms({L"Tea", L"Bread", L"Milk", L"Eggs"});
    bool pasteBeforeCopy = true, pasteAfterCopy = false, pasteAfterDeletion = false;
    std::vector<int> firstPasteSelection, secondPasteSelection;
    std::vector<std::wstring> stored, buffer;
    size_t bufferAfterGoneCopy = 0;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // Before any copy, Paste is disabled.
        pasteBeforeCopy = IsEnabled(ID_EDIT_PASTE);
        SelectIds({1, 2, 3});
        Command(ID_EDIT_COPY);
        pasteAfterCopy = IsEnabled(ID_EDIT_PASTE);
        // The first paste gives ids 5, 6 and 7 and selects 5; the second gives 8, 9 and 10 and
        // selects 8.
        Command(ID_EDIT_PASTE);
        firstPasteSelection = SelectedIds();
        Command(ID_EDIT_PASTE);
        secondPasteSelection = SelectedIds();
        stored = StoredAlarmNames();

        // Eggs is deleted by another window while it is still selected: its
        // copy finds nothing, and the buffer keeps the three.
        SelectIds({4});
        Document().DeleteAlarms({4});
        // The copy finds no alarm for the selected row, and the buffer still holds the three
        // earlier copies.
        Command(ID_EDIT_COPY);
        bufferAfterGoneCopy = Document().m_copyBuffer.GetCount();
        // The copied originals are deleted and committed; Paste must stay enabled.
        ChangeElsewhere({1, 2, 3});
        pasteAfterDeletion = IsEnabled(ID_EDIT_PASTE);
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_FALSE(pasteBeforeCopy) << "nothing to paste yet";
    EXPECT_TRUE(pasteAfterCopy);
    EXPECT_EQ(firstPasteSelection, std::vector<int>{5}) << "the first pasted alarm, the smallest new id";
    EXPECT_EQ(secondPasteSelection, std::vector<int>{8});
    EXPECT_EQ(stored, (std::vector<std::wstring>{L"Tea", L"Tea", L"Tea", L"Bread", L"Bread", L"Bread", L"Milk",
                                                 L"Milk", L"Milk", L"Eggs"}));
    EXPECT_EQ(bufferAfterGoneCopy, 3u);
    EXPECT_TRUE(pasteAfterDeletion) << "the buffer outlives the alarms it copied";
}

// ---------------------------------------------------------------- the wait cursor

// The registry as a command's saving reaches it: the cursor at each write.
class CCursorAtWrites : public CRegistryAccess {
public:
    // Records whether the wait cursor was showing at each write, then passes the write on to the
    // real registry.
    LSTATUS SetValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data, DWORD size) override
    {
        // The conditional picks which counter is incremented.
        ++(GetCursor() == LoadCursorW(nullptr, IDC_WAIT) ? m_nWaiting : m_nNotWaiting);
        return CRegistryAccess::SetValue(key, name, type, data, size);
    }
    int m_nWaiting = 0;
    int m_nNotWaiting = 0;
};

TEST_F(ListCommands, CommandsThatRewriteTheWholeListShowTheWaitCursorBetweenTheirBoxes)
{
    SeedNamedAlarms({L"Tea", L"Bread", L"Milk"});
    // A temporary alarm file in the system temp folder, deleted before writing so nothing stale
    // remains.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"moravantis-wait-cursor.alr";
    DeleteFileW(file.c_str());
    // Writes an INI-style file holding one alarm, Read, due in 2098.
    for (const auto& [section, key, value] :
         {std::tuple{L"Info", L"FileVersion", L"1"}, {L"Info", L"AlarmCount", L"1"}, {L"Alarm.1", L"AlarmName", L"Read"},
          {L"Alarm.1", L"DateYear", L"2098"}, {L"Alarm.1", L"DateMonth", L"1"}, {L"Alarm.1", L"DateDay", L"1"}})
        WritePrivateProfileStringW(section, key, value, file.c_str());

    // Static, so the captureless hook can count into it.
    static int s_boxesWaiting;
    s_boxesWaiting = 0;
    // Counts boxes that open under the wait cursor.
    DeleteQuestion::Reset(IDOK, [] { s_boxesWaiting += GetCursor() == LoadCursorW(nullptr, IDC_WAIT); });
    struct Seen {
        const char* command = "";
        int writesWaiting = 0;
        int writesNotWaiting = 0;
        std::vector<apptest::CListRebuildWatch::Change> changes;
        bool arrowAfter = false;
    };
    std::vector<Seen> seen;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // Three commands that rewrite the whole list, each run under its own registry watcher.
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"Paste", [] {
                 SelectIds({1, 2});
                 Command(ID_EDIT_COPY);
                 Command(ID_EDIT_PASTE);
             }},
            {"Delete", [] {
                 SelectIds({1, 2});
                 Command(ID_DELETE_ITEMS);
             }},
            {"Add Alarms From File", [&] { Document().AddAlarmsFromPath(file); }},
        };
        HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        for (const auto& [name, run] : commands) {
            Seen command;
            command.command = name;
            CCursorAtWrites registry;
            SetRegistryAccess(&registry);
            // Each command starts from the arrow, so a wait cursor can only come from the command
            // itself.
            SetCursor(arrow);
            {
                // The watch records each change the grid sees while the command runs, with the
                // cursor at that moment.
                apptest::CListRebuildWatch watch(Grid());
                run();
                command.changes = watch.Changes();
            }
            SetRegistryAccess(nullptr);
            command.writesWaiting = registry.m_nWaiting;
            command.writesNotWaiting = registry.m_nNotWaiting;
            command.arrowAfter = GetCursor() == arrow;
            seen.push_back(command);
        }
        PostExit();
    });
    DeleteFileW(file.c_str());
    EXPECT_FALSE(m_bExpired);
    // Paste shows no box, so the two boxes are Delete's question and the file's summary.
    EXPECT_EQ(DeleteQuestion::s_texts.size(), 2u) << "the question and the summary of the file";
    EXPECT_EQ(s_boxesWaiting, 0) << "no box shows the wait cursor";
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& command : seen) {
        SCOPED_TRACE(command.command);
        EXPECT_GT(command.writesWaiting, 0) << "saved under the wait cursor";
        EXPECT_EQ(command.writesNotWaiting, 0);
        EXPECT_FALSE(command.changes.empty());
        // Counts the list changes made without the wait cursor; none are expected.
        const auto arrow = std::count_if(command.changes.begin(), command.changes.end(),
                                         [](const auto& change) { return !change.waitCursor; });
        EXPECT_EQ(arrow, 0) << "changes of the list without the wait cursor, of " << command.changes.size();
        EXPECT_TRUE(command.arrowAfter) << "the cursor comes back";
    }
}

// ---------------------------------------------------------------- ids of alarms being fired

TEST_F(ListCommands, NewAndPastedAlarmsNeverTakeTheIdOfAnAlarmBeingFired)
{
    // The message window of alarm 3 (the largest id) is open; meanwhile the
    // user deletes alarm 3, makes a new alarm and pastes a copy of alarm 1.
    // Then the window asks to be reminded again: that must reach no alarm.
    static SYSTEMTIME s_now;
    // At 10:00 no alarm is due.
    s_now = MakeTime(2031, 5, 6, 10, 0);
    SetLocalTimeSource([](SYSTEMTIME& now) { now = s_now; });
    {
        // Three alarms are written straight to the registry before the program starts; all three
        // are due at 11:00, without sound.
        CAlarmList stored;
        for (const wchar_t* name : {L"Tea", L"Bread", L"Alarm"}) {
            CAlarm* alarm = stored.Add(std::make_unique<CAlarm>());
            alarm->m_strAlarmName = name;
            alarm->m_stDateTime = MakeTime(2031, 5, 6, 11, 0);
            alarm->m_bSoundPlay = false;
        }
        // Tea and Bread move to later days, so only Alarm, id 3 and the largest id, fires at
        // 11:00.
        stored.GetAt(0)->m_stDateTime = MakeTime(2031, 5, 7, 9, 0);
        stored.GetAt(1)->m_stDateTime = MakeTime(2031, 5, 8, 9, 0);
        ASSERT_TRUE(stored.SaveToRegistry());
    }
    // Statics, because the message-window runner is a captureless lambda.
    static std::vector<int> s_idsWhileOpen;
    static int s_windows;
    s_idsWhileOpen.clear();
    s_windows = 0;
    // Replaces the alarm's message window. The body runs while that window would be open,
    // performing the commands and then asking to be reminded.
    SetMessageWindowRunner([](const CAlarm&, bool& repeat, int64_t& repeatTime) {
        ++s_windows;
        // The new alarm made below is renamed Fresh.
        CPropertiesUser user({Rename(L"Fresh")});
        Frame()->OnShowMainWindow();
        // Alarm 3 is deleted, a new alarm is made, and a copy of Tea is pasted.
        SelectIds({3});
        Command(ID_DELETE_ITEMS);
        Command(ID_NEW_ALARM);
        SelectIds({1});
        Command(ID_EDIT_COPY);
        Command(ID_EDIT_PASTE);
        // The ids are collected while the window is still open.
        for (size_t i = 0; i < Document().m_alarms.GetCount(); ++i)
            s_idsWhileOpen.push_back(Document().m_alarms.GetAt(i)->m_nId);
        // Asks for a repeat at the given time, which must reach no alarm.
        repeat = true;
        repeatTime = 1967000000; // in 2032
    });
    std::vector<std::wstring> names;
    RunProgram([&] {
        // Moving the clock to 11:00 makes alarm 3 fire.
        s_now = MakeTime(2031, 5, 6, 11, 0);
        // Waits until the window has run and four alarms are in the document.
        testutil::PumpUntil([] { return s_windows == 1 && s_idsWhileOpen.size() == 4; });
        names = DocumentNames();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(s_windows, 1);
    std::sort(s_idsWhileOpen.begin(), s_idsWhileOpen.end());
    // The new alarm takes 4 and the paste takes 5, so id 3 stays unused.
    EXPECT_EQ(s_idsWhileOpen, (std::vector<int>{1, 2, 4, 5})) << "id 3 stays free while its window is open";
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Bread", L"Fresh", L"Tea", L"Tea"}))
        << "the window's repeat wrote into none of them";
}

// ---------------------------------------------------------------- saving

TEST_F(ListCommands, AFailedSaveLeavesEveryCommandsChangeModified)
{
    SeedNamedAlarms({L"Tea", L"Bread"});
    // Every command below tries to save against this registry and fails.
    CFailingWrites failing;
    std::vector<std::pair<std::string, bool>> modified;
    std::vector<std::wstring> stored;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // Runs one command against the failing registry, records whether the document stays
        // modified, then saves against the real registry, so the next command starts from a saved
        // state.
        const auto run = [&](const char* name, const std::function<void()>& command) {
            SetRegistryAccess(&failing);
            command();
            SetRegistryAccess(nullptr);
            modified.emplace_back(name, Document().IsModified());
            Document().DoSave();
        };
        // The first dialog, New's, is accepted; the second, Edit's, renames Bread.
        CPropertiesUser user({Accept(), Rename(L"Rye bread")});
        run("New", [] { Command(ID_NEW_ALARM); });
        run("Edit", [] {
            SelectIds({2});
            Command(ID_EDIT_ITEMS);
        });
        run("Paste", [] {
            SelectIds({1});
            Command(ID_EDIT_COPY);
            Command(ID_EDIT_PASTE);
        });
        run("Delete", [] {
            SelectIds({1});
            Command(ID_DELETE_ITEMS);
        });
        stored = StoredAlarmNames();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    for (const auto& [name, flag] : modified)
        EXPECT_TRUE(flag) << name << ": the list differs from the registry";
    EXPECT_EQ(modified.size(), 4u);
    // Bread renamed, Tea copied, then the first Tea deleted; by time.
    EXPECT_EQ(stored, (std::vector<std::wstring>{L"New Alarm", L"Tea", L"Rye bread"})) << "saved later";
}

// ---------------------------------------------------------------- the program ends meanwhile

TEST_F(ListCommands, TheProgramEndsCleanlyWhileADialogOrTheQuestionIsOpen)
{
    // Exit ends the modal loop and the command finishes on the live view and
    // document before the program ends. The end of the session destroys the
    // window and the document inside the loop: the command then stops.
    enum class Ending { Exit, EndSession };
    enum class Window { NewDialog, EditDialog, DeleteQuestion };
    const struct {
        const char* name;
        Window window;
        Ending ending;
        std::vector<std::wstring> stored;
    } cases[] = {
        {"New, Exit", Window::NewDialog, Ending::Exit, {L"Tea", L"Bread"}},
        {"New, end of the session", Window::NewDialog, Ending::EndSession, {L"Tea", L"Bread"}},
        {"Edit, Exit", Window::EditDialog, Ending::Exit, {L"Tea", L"Bread"}},
        {"Edit, end of the session", Window::EditDialog, Ending::EndSession, {L"Tea", L"Bread"}},
        {"Delete answered OK after Exit", Window::DeleteQuestion, Ending::Exit, {L"Tea"}},
        {"Delete answered OK after the end of the session", Window::DeleteQuestion, Ending::EndSession,
         {L"Tea", L"Bread"}},
    };
    // Static, so the captureless callbacks below can read it.
    static Ending s_ending;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedNamedAlarms({L"Tea", L"Bread"});
        s_ending = c.ending;
        // Ends the program in one of two ways: through Exit, or through an end-of-session message
        // to the main window.
        static const auto end = [] {
            if (s_ending == Ending::Exit)
                PostExit();
            else
                PostMessageW(MainFrame(), WM_ENDSESSION, TRUE, 0);
        };
        // The question: the program is told to end while it runs its loop.
        SetMessageBoxHandler([](HWND, const std::wstring&, const std::wstring&, UINT) {
            end();
            CModalDialog box(IDD_TEST_WINDOW);
            box.DoModal(MainFrame());
            return IDOK;
        });
        bool returned = false;
        RunProgram([&] {
            Frame()->OnShowMainWindow();
            SelectIds({2});
            // Inside the properties dialog the action only ends the program and presses nothing.
            CPropertiesUser user({[](HWND) { end(); }});
            Command(c.window == Window::NewDialog ? ID_NEW_ALARM
                                                   : (c.window == Window::EditDialog ? ID_EDIT_ITEMS : ID_DELETE_ITEMS));
            // Set only if Command came back to this code.
            returned = true;
        });
        EXPECT_FALSE(m_bExpired) << "the program did not end by itself";
        EXPECT_TRUE(returned);
        // After the run, both the main window and the document are gone.
        EXPECT_EQ(MainFrame(), nullptr);
        EXPECT_EQ(GetAppDocument(), nullptr);
        int result = 0;
        EXPECT_TRUE(ReadInt(L"Options", L"LastSessionResult", result) && result == 2);
        // Exit lets the Delete finish, so Bread is gone; at the end of the session the command
        // stops and nothing is deleted.
        EXPECT_EQ(StoredAlarmNames(), c.stored);
    }
}

// ---------------------------------------------------------------- select all and the context menu

TEST_F(ListCommands, CtrlASelectsEveryAlarmRowOnlyWhenOneIsSelected)
{
    SeedNamedAlarms({L"Tea", L"Bread", L"Milk"});
    std::vector<int> withSelection, withoutSelection;
    std::wstring status;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        SetForegroundWindow(MainFrame());
        SetFocus(Grid());
        // One alarm row is selected, so Ctrl+A knows which kind of row to select.
        SelectIds({2});
        Type({VK_CONTROL}, 'A');
        // The key goes through the real input path, so the test pumps until the selection has
        // grown.
        testutil::PumpTranslatedUntil([&] { return SelectedIds().size() == 3; });
        withSelection = SelectedIds();
        // The status bar updates later, so its pane is polled until it reports the full count.
        testutil::PumpTranslatedUntil([&] {
            const int pane = Frame()->m_wndStatusBar.CommandToIndex(ID_INDICATOR_VIEW_STATUS);
            status = Frame()->m_wndStatusBar.GetPaneText(static_cast<size_t>(pane));
            return status == L"Selected: 3, Total: 3";
        });
        View()->GetGrid().ClearSelection();
        Type({VK_CONTROL}, 'A');
        // Nothing should change, so the test pumps for a fixed time instead of waiting for a
        // condition.
        testutil::PumpFor(200);
        withoutSelection = SelectedIds();
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(withSelection, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(status, L"Selected: 3, Total: 3");
    EXPECT_TRUE(withoutSelection.empty()) << "no kind to select";
}

// One popup item as read back: its text, or "-" for a separator; its command id; and whether it is
// greyed.
struct MenuItem {
    std::wstring text;
    UINT id;
    bool grey;
};

// The items of the popup menu open now and its place, read once and then closed.
std::vector<MenuItem> g_menu;
// The screen rectangle of the last popup read.
RECT g_menuRect{};
// The number of popups read.
int g_menusSeen = 0;
// The number of times a menu loop ran without a popup on this thread.
int g_menuBarsEntered = 0;

// A thread-timer callback that runs inside the menu's own loop. It reads the open popup of this
// thread and closes it, or leaves a menu-bar loop and counts it.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // #32768 is the system class of popup menu windows.
    HWND window = FindWindowW(L"#32768", nullptr);
    if (!window || !IsWindowVisible(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        // The menu bar entered from the keyboard: no popup, but a loop all the same.
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        // No popup is shown, but the thread is in menu mode: the keys entered the menu bar.
        if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE)) {
            ++g_menuBarsEntered;
            EndMenu();
        }
        return;
    }
    // MN_GETHMENU asks the popup window for its menu handle.
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    if (!menu)
        return;
    ++g_menusSeen;
    GetWindowRect(window, &g_menuRect);
    g_menu.clear();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        // Asks for the text, the id, the state and the type, so separators and greyed items can be
        // told apart.
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE;
        info.dwTypeData = text;
        // Texts longer than 127 characters come back cut short.
        info.cch = 128;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        // A separator is stored as "-", never as greyed.
        g_menu.push_back({separator ? L"-" : text, info.wID, !separator && (info.fState & MFS_GRAYED) != 0});
    }
    // Closing the menu ends the menu loop, so the call that opened the menu returns.
    EndMenu();
}

TEST_F(ListCommands, TheContextMenuOffersTheCommandsInTheLanguage)
{
    SeedNamedAlarms({L"Tea"});
    std::vector<MenuItem> english, russian;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        // The menu runs its own loop, which dispatches this thread timer.
        UINT_PTR timer = SetTimer(nullptr, 0, 30, ReadOpenMenu);
        // A right click on the list, as the list tells it.
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = Grid();
        click.hdr.idFrom = IDC_REPORT;
        click.hdr.code = NM_RCLICK;
        // -1 means the click was on no row, so nothing is selected.
        click.iItem = -1;
        click.ptAction = POINT{20, 20};
        // Returns after the timer has read the menu and closed it.
        SendMessageW(View()->GetHwnd(), WM_NOTIFY, IDC_REPORT, reinterpret_cast<LPARAM>(&click));
        english = g_menu;
        // One alarm is selected and copied, so Delete, Copy, Paste and Edit are enabled in the
        // Russian menu.
        SelectIds({1});
        Command(ID_EDIT_COPY);
        theApp.m_language.LoadDefault();
        theApp.m_language.m_nLanguage = 1;
        View()->ShowContextMenu(100, 100);
        russian = g_menu;
        // The default language is restored right after the menu, before any checks.
        theApp.m_language = CLanguage();
        KillTimer(nullptr, timer);
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(g_menusSeen, 2);
    const std::vector<MenuItem> expected = {
        {L"New Alarm", ID_NEW_ALARM, false},
        {L"-", 0, false},
        {L"New alarm in 5 minutes", ID_NEW_ALARM_5_MINUTES, false},
        {L"New alarm in 10 minutes", ID_NEW_ALARM_10_MINUTES, false},
        {L"New alarm in 15 minutes", ID_NEW_ALARM_15_MINUTES, false},
        {L"New alarm in 30 minutes", ID_NEW_ALARM_30_MINUTES, false},
        {L"New alarm in 1 hour", ID_NEW_ALARM_1_HOUR, false},
        {L"New alarm in 2 hours", ID_NEW_ALARM_2_HOURS, false},
        {L"-", 0, false},
        {L"Delete", ID_DELETE_ITEMS, true},
        {L"-", 0, false},
        {L"Copy", ID_EDIT_COPY, true},
        {L"Paste", ID_EDIT_PASTE, true},
        {L"-", 0, false},
        {L"Edit Items...", ID_EDIT_ITEMS, true},
    };
    ASSERT_EQ(english.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(english[i].text, expected[i].text);
        EXPECT_EQ(english[i].id, expected[i].id);
        EXPECT_EQ(english[i].grey, expected[i].grey) << "nothing selected, nothing copied";
    }
    ASSERT_EQ(russian.size(), expected.size());
    EXPECT_EQ(russian[0].text, L"Новый будильник");
    EXPECT_EQ(russian[2].text, L"Новый будильник через 5 минут");
    EXPECT_EQ(russian[9].text, L"Удалить");
    EXPECT_EQ(russian[14].text, L"Изменить элементы...");
    // The positions of Delete, Copy, Paste and Edit Items in the expected layout.
    for (size_t i : {9u, 11u, 12u, 14u})
        EXPECT_FALSE(russian[i].grey) << "an alarm selected and copied: " << i;
}

TEST_F(ListCommands, ShiftF10AndTheMenuKeyOpenTheContextMenuAtTheFocusedRow)
{
    SeedNamedAlarms({L"Tea", L"Bread", L"Milk", L"Eggs"});
    const struct {
        const char* keys;
        std::vector<WORD> modifiers;
        WORD key;
    } presses[] = {{"Shift+F10", {VK_SHIFT}, VK_F10}, {"the menu key", {}, VK_APPS}};
    std::vector<MenuItem> rightClick;
    struct Opened {
        int menus = 0;
        std::vector<MenuItem> items;
        RECT menu{};
    };
    std::vector<Opened> opened;
    POINT underRow{};
    // Reset, because the counter is global and is also bumped during the other menu test.
    g_menuBarsEntered = 0;
    RunProgram([&] {
        Frame()->OnShowMainWindow();
        SetForegroundWindow(MainFrame());
        SetFocus(Grid());
        SelectIds({3});
        CReportGrid& grid = View()->GetGrid();
        const int row = grid.GetSelectedRows().front();
        // The menu keys open the menu at the focused row, so the selected row is also focused.
        grid.SetFocusedRow(row);
        // LVM_GETITEMRECT reads the wanted rectangle kind from left.
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(Grid(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        // The bottom-left corner of the row, in screen coordinates, is where the menu should open.
        underRow = POINT{bounds.left, bounds.bottom};
        ClientToScreen(Grid(), &underRow);

        UINT_PTR timer = SetTimer(nullptr, 0, 30, ReadOpenMenu);
        NMITEMACTIVATE click{};
        click.hdr.hwndFrom = Grid();
        click.hdr.idFrom = IDC_REPORT;
        click.hdr.code = NM_RCLICK;
        click.iItem = row;
        click.ptAction = POINT{20, 20};
        // The right-click menu on the same row is the reference the key-opened menus must match.
        SendMessageW(View()->GetHwnd(), WM_NOTIFY, IDC_REPORT, reinterpret_cast<LPARAM>(&click));
        rightClick = g_menu;
        for (const auto& press : presses) {
            // Each press is measured by the growth of the global count.
            const int before = g_menusSeen;
            Type(press.modifiers, press.key);
            // Waits up to 3000 ms for a popup to be read.
            testutil::PumpTranslatedUntil([&] { return g_menusSeen > before; }, 3000);
            // Records how many menus opened, their items (empty if none opened) and the rectangle
            // last read.
            opened.push_back({g_menusSeen - before, g_menusSeen > before ? g_menu : std::vector<MenuItem>{},
                              g_menuRect});
            // The predicate is never true, so this pumps for 200 ms, letting any menu-bar loop set
            // off by the keys be seen before the next press.
            testutil::PumpTranslatedUntil([] { return false; }, 200);
        }
        KillTimer(nullptr, timer);
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    EXPECT_EQ(g_menuBarsEntered, 0) << "the keys went on to the menu bar";
    ASSERT_EQ(rightClick.size(), 15u);
    ASSERT_EQ(opened.size(), std::size(presses));
    for (size_t i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(presses[i].keys);
        EXPECT_EQ(opened[i].menus, 1) << "one menu";
        EXPECT_EQ(opened[i].items.size(), rightClick.size());
        // The item loop runs only when the sizes match, so a short list is never indexed past its
        // end.
        for (size_t item = 0; item < rightClick.size() && opened[i].items.size() == rightClick.size(); ++item) {
            EXPECT_EQ(opened[i].items[item].text, rightClick[item].text);
            EXPECT_EQ(opened[i].items[item].id, rightClick[item].id);
            EXPECT_EQ(opened[i].items[item].grey, rightClick[item].grey);
        }
        const RECT& menu = opened[i].menu;
        // The menu's rectangle must reach to within 2 pixels of the point below the focused row.
        EXPECT_TRUE(menu.left <= underRow.x + 2 && menu.right >= underRow.x - 2 && menu.top <= underRow.y + 2 &&
                    menu.bottom >= underRow.y - 2)
            << "under the focused row at " << underRow.x << "," << underRow.y << ", not at " << menu.left << ","
            << menu.top;
    }
}

} // namespace
