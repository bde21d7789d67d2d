// Alarms made and changed through the program's own windows: a user with no
// alarms asks the clock for an alarm in 5 minutes and accepts it; opens the
// main window and makes an alarm with New that runs a program a few seconds
// later, which it does on its second; looks at the properties of the quick
// alarm with every action switched on (and cancels); renames the fired alarm
// after a double click on its row; selects both alarms with Ctrl+A, copies
// and pastes them; deletes the pasted copy that is selected, answering the
// question; and leaves with Exit. The registry then holds exactly the three
// alarms the run made.

#include "E2eAlarmDialogs.h"
#include "E2eDialogs.h"
#include "E2eClockMenu.h"
#include "E2eMainWindow.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr UINT kShowMainWindow = 256;
constexpr UINT kNewAlarm = 350;
constexpr UINT kNewAlarmIn5Minutes = 351;
constexpr UINT kEditItems = 168;
constexpr UINT kDeleteItems = 169;
constexpr UINT kCopy = 57634;
constexpr UINT kPaste = 57637;
// Each list row is read as seven cell texts, and the alarm's name is the second of them, index 1;
// ShownNames, SelectedNames and the click targets all use this column.
constexpr int kColumns = 7;
constexpr int kNameColumn = 1;
// How far ahead the program alarm is set: time enough to fill in the dialog.
constexpr long long kProgramAlarmDelaySeconds = 8;

// The name the program proposes for an alarm made with "New alarm in 5 minutes"; the copy pasted
// later carries it too, so CheckStoredAlarms expects it twice.
const wchar_t kQuickName[] = L"5 minutes alarm";
const wchar_t kProgramName[] = L"Marker";
// Replaces kProgramName in RenameWithADoubleClick; afterwards no row or stored alarm may still
// carry the old name.
const wchar_t kRenamed[] = L"Marker renamed";

// State handed from step to step in the road's order: pid, clock and parts are filled in by the
// road body, arguments by ProgramAlarmWithNew and quickDue by QuickAlarmFromTheClock, and
// CheckStoredAlarms compares the store against the last two.
struct Road {
    DWORD pid = 0;
    HWND clock = nullptr;
    MainWindowParts parts;
    // The file that cmd writes when the program alarm fires; the road deletes it before the start
    // and at the end, so FileExists only sees this run's write.
    std::wstring marker = TempFolder() + L"moravantis-e2e-editing-marker.txt";
    std::wstring arguments;
    long long quickDue = 0; // seconds, as the quick alarm was offered
};

// Reads the grid afresh on each call and keeps display order, which matters because WaitForNames
// compares whole vectors.
std::vector<std::wstring> ShownNames(const Road& road)
{
    std::vector<std::wstring> names;
    for (const auto& row : ListRows(road.parts.grid, kColumns))
        names.push_back(row[kNameColumn]);
    return names;
}

// Example: {"a", "b", "c"} gives "a, b, c"; an empty list gives an empty text.
std::wstring Joined(const std::vector<std::wstring>& texts)
{
    std::wstring joined;
    for (const std::wstring& text : texts)
        joined += (joined.empty() ? L"" : L", ") + text;
    return joined;
}

// Polls for up to 10 s; seen keeps the last reading even on timeout, so the caller's failed check
// can print what was actually listed.
bool WaitForNames(const Road& road, const std::vector<std::wstring>& expected, std::vector<std::wstring>& seen)
{
    return WaitUntil(
        [&] {
            seen = ShownNames(road);
            return seen == expected;
        },
        10000);
}

// The first row showing the name, or -1 when none does; ClickRowUntil turns -1 into a failure
// without clicking.
int RowOf(const Road& road, const std::wstring& name)
{
    const std::vector<std::wstring> names = ShownNames(road);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Integer midpoint in screen coordinates, e.g. left 10 and right 31 give x 20.
POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// The clicks are real X events (xdotool) that arrive a moment later, and one
// may be lost to a window passing over the list (the alarm program's console):
// each click waits for what it does and is given again, as a user would.
bool ClickUntil(POINT point, const std::function<bool()>& done, bool twice = false)
{
    // Three attempts, each followed by a wait of up to 4 s, so a step may take about 12 s before
    // it fails; done is checked after every click, so an effect that arrives late from an earlier
    // click still counts.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (twice)
            DoubleClickAt(point);
        else
            ClickAt(point);
        if (WaitUntil(done, 4000))
            return true;
    }
    return false;
}

bool ClickRowUntil(const Road& road, int row, const std::function<bool()>& done, bool twice = false)
{
    RECT cell{};
    // The row is checked first, so a missing name never reaches ListCellScreenRect; the click
    // lands on the centre of the name cell.
    return row >= 0 && ListCellScreenRect(road.parts.grid, row, kNameColumn, cell) &&
           ClickUntil(Centre(cell), done, twice);
}

bool ClickButtonUntil(const Road& road, UINT id, const std::function<bool()>& done)
{
    RECT button{};
    // The button is found by its command id, and the click goes to the centre of its screen
    // rectangle.
    return ToolBarButtonScreenRect(road.parts.toolBar, id, button) && ClickUntil(Centre(button), done);
}

// The properties dialog once a click opened it.
bool OpenedDialog(const Road& road, HWND& dialog)
{
    // A timeout of 0, because the polling comes from the WaitUntil in ClickUntil that calls this
    // as its done test.
    dialog = WaitForPropertiesDialog(road.pid, 0);
    return dialog != nullptr;
}

// With one selected row this is just that name, and with several it is "a, b"; comparing it with a
// single name therefore also checks that only one row is selected.
std::wstring SelectedNames(const Road& road)
{
    std::vector<std::wstring> names;
    for (int row : ListSelectedRows(road.parts.grid))
        names.push_back(ListCellText(road.parts.grid, row, kNameColumn));
    return Joined(names);
}

// OK and the dialog goes; a box instead means the input was refused.
bool Accept(CChecks& checks, DWORD pid, HWND dialog, const std::wstring& what)
{
    ClickItem(dialog, IDOK);
    const bool gone = WaitForClose(dialog);
    // When the dialog stays, a box that shows within 1 s is reported as an extra failure with its
    // text; the returned result is still only whether the dialog closed.
    if (!gone) {
        if (HWND box = WaitForBox(pid, 1000))
            checks.Check(false, what + L": refused with \"" + MessageBoxText(box) + L"\"");
    }
    return checks.Check(gone, what + L": OK closes the dialog");
}

void QuickAlarmFromTheClock(CChecks& checks, Road& road)
{
    SYSTEMTIME now{};
    // Read before the command is posted, so the expected due time comes from the moment the alarm
    // was asked for.
    GetLocalTime(&now);
    // "New alarm in 5 minutes" from the clock's menu, which the clock passes on.
    PostMessageW(road.clock, WM_COMMAND, kNewAlarmIn5Minutes, 0);
    HWND dialog = WaitForPropertiesDialog(road.pid);
    if (!checks.Check(dialog != nullptr, L"the clock's \"New alarm in 5 minutes\" opens the properties dialog"))
        return;
    // Only the clock is visible at the start, so the dialog must open on its own without the list.
    checks.Check(!IsWindowVisible(road.parts.frame), L"without the main window");
    const std::wstring name = ItemText(dialog, kAlarmName);
    checks.Check(name == kQuickName, L"named \"" + name + L"\"");
    checks.Check(IsItemChecked(dialog, kAlarmActive), L"active");
    SYSTEMTIME due = FromSeconds(ToSeconds(now) + 300);
    // The expected time is rounded down to the minute: a request at 10:03:47 expects 10:08:00.
    // CheckStoredAlarms compares the stored time with this.
    due.wSecond = 0;
    road.quickDue = ToSeconds(due);
    Accept(checks, road.pid, dialog, L"the quick alarm");
}

bool ShowMainWindow(CChecks& checks, Road& road)
{
    PostMessageW(road.parts.frame, WM_COMMAND, kShowMainWindow, 0);
    // Only a hidden frame ends the road here; if the list lacks the quick alarm, that check fails
    // but the later steps still run.
    if (!checks.Check(WaitUntil([&] { return IsWindowVisible(road.parts.frame) != FALSE; }, 10000),
                      L"Show Main Window shows the list"))
        return false;
    std::vector<std::wstring> names;
    const bool listed = WaitForNames(road, {kQuickName}, names);
    checks.Check(listed, L"it lists the quick alarm: " + Joined(names));
    return true;
}

void ProgramAlarmWithNew(CChecks& checks, Road& road)
{
    HWND dialog = nullptr;
    if (!checks.Check(ClickButtonUntil(road, kNewAlarm, [&] { return OpenedDialog(road, dialog); }),
                      L"the New Alarm button opens the properties dialog"))
        return;
    checks.Check(ItemText(dialog, kAlarmName) == L"New Alarm", L"named \"New Alarm\"");
    SetItemText(dialog, kAlarmName, kProgramName);
    // The message action is switched off, so firing only runs the program.
    checks.Check(SetItemChecked(dialog, kAlarmMessageShow, false), L"no message window");
    checks.Check(SetItemChecked(dialog, kAlarmProgramRun, true), L"\"Run program\" checked");
    SetItemText(dialog, kAlarmProgramPath, L"C:\\windows\\system32\\cmd.exe");
    // cmd writes "fired" into the marker; the path is quoted so that spaces in the temp folder do
    // not split it, and the text is kept to compare with the stored ProgramArguments.
    road.arguments = L"/c echo fired> \"" + road.marker + L"\"";
    SetItemText(dialog, kAlarmArguments, road.arguments);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Eight seconds ahead, e.g. now at 36000 s gives a due time of 36008 s.
    const long long due = ToSeconds(now) + kProgramAlarmDelaySeconds;
    checks.Check(SetDialogPickers(dialog, FromSeconds(due)), L"date and time set to " + TimeText(FromSeconds(due)));
    if (!Accept(checks, road.pid, dialog, L"the program alarm"))
        return;
    // By date: the program alarm is due first.
    std::vector<std::wstring> names;
    // Due in seconds rather than in about five minutes, the program alarm is listed first.
    const bool listed = WaitForNames(road, {kProgramName, kQuickName}, names);
    checks.Check(listed, L"the list shows both: " + Joined(names));
    checks.Check(SelectedNames(road) == kProgramName, L"the new alarm is selected: " + SelectedNames(road));

    SYSTEMTIME seen{};
    const bool fired = WaitUntil(
        [&] {
            if (!FileExists(road.marker))
                return false;
            GetLocalTime(&seen);
            return true;
        },
        static_cast<DWORD>((kProgramAlarmDelaySeconds + 10) * 1000));
    if (checks.Check(fired, L"the alarm's program wrote its marker (due " + TimeText(FromSeconds(due)) + L")")) {
        // The tick takes the nearest whole second: the alarm's second begins half a second early.
        const long long at = ToSeconds(seen) * 1000 + seen.wMilliseconds;
        checks.Check(at >= due * 1000 - 500 && at <= due * 1000 + 4000, L"on its second: seen at " + TimeText(seen));
    }
}

void PropertiesWithEveryActionOn(CChecks& checks, const CRoadContext& context, Road& road)
{
    // Clicks the quick alarm's name cell until it alone is selected, so that Edit opens its
    // properties.
    if (!checks.Check(ClickRowUntil(road, RowOf(road, kQuickName), [&] { return SelectedNames(road) == kQuickName; }),
                      L"a click selects the quick alarm"))
        return;
    HWND dialog = nullptr;
    if (!checks.Check(ClickButtonUntil(road, kEditItems, [&] { return OpenedDialog(road, dialog); }),
                      L"the Edit button opens the quick alarm's properties"))
        return;
    checks.Check(ItemText(dialog, kAlarmName) == kQuickName, L"they show its name");
    SetItemText(dialog, kAlarmMessageText, L"Time to stretch.\r\nStand up, look out of the window.");
    SetItemChecked(dialog, kAlarmSoundPlay, true);
    SetItemText(dialog, kAlarmSoundPath, L"C:\\windows\\media\\Alarm01.wav");
    SetItemChecked(dialog, kAlarmProgramRun, true);
    SetItemText(dialog, kAlarmProgramPath, L"C:\\windows\\notepad.exe");
    SetItemText(dialog, kAlarmArguments, L"C:\\users\\public\\exercises.txt");
    SetItemChecked(dialog, kAlarmOpenUrl, true);
    SetItemText(dialog, kAlarmUrl, L"https://example.org/stretching");
    checks.Check(IsItemChecked(dialog, kAlarmMessageShow) && IsItemChecked(dialog, kAlarmSoundPlay) &&
                     IsItemChecked(dialog, kAlarmProgramRun) && IsItemChecked(dialog, kAlarmOpenUrl),
                 L"every action is on");
    // Brought to the front, with 300 ms for it to be drawn, so the screenshot shows the filled-in
    // dialog.
    SetForegroundWindow(dialog);
    Sleep(300);
    context.Screenshot(L"e2e-alarm-properties.png", dialog);
    // Cancelled, so none of these actions is stored; CheckStoredAlarms still expects the quick
    // alarm with no program.
    ClickItem(dialog, IDCANCEL);
    checks.Check(WaitForClose(dialog), L"Cancel closes it");
}

void RenameWithADoubleClick(CChecks& checks, Road& road)
{
    HWND dialog = nullptr;
    // A double click is retried up to three times, like a single click, until the properties
    // dialog appears.
    if (!checks.Check(ClickRowUntil(road, RowOf(road, kProgramName), [&] { return OpenedDialog(road, dialog); }, true),
                      L"a double click on the fired alarm's row opens its properties"))
        return;
    checks.Check(ItemText(dialog, kAlarmName) == kProgramName, L"they show \"" + ItemText(dialog, kAlarmName) + L"\"");
    // The program alarm is a single one that has already fired, so its Active box must now be
    // clear.
    checks.Check(!IsItemChecked(dialog, kAlarmActive), L"the fired single alarm is no longer active");
    SetItemText(dialog, kAlarmName, kRenamed);
    if (!Accept(checks, road.pid, dialog, L"the renamed alarm"))
        return;
    // Waits for both the new name to appear and the old one to go.
    const bool renamed = WaitUntil([&] { return RowOf(road, kRenamed) >= 0 && RowOf(road, kProgramName) < 0; }, 5000);
    checks.Check(renamed, L"the list shows the new name: " + Joined(ShownNames(road)));
    checks.Check(SelectedNames(road) == kRenamed, L"and it stays selected: " + SelectedNames(road));
}

void CopyAndPasteBoth(CChecks& checks, Road& road)
{
    // One row is selected first so that the list has the focus for Ctrl+A.
    checks.Check(ClickRowUntil(road, RowOf(road, kQuickName), [&] { return SelectedNames(road) == kQuickName; }),
                 L"a click selects one alarm");
    PressKeys({VK_CONTROL, 'A'});
    // Only two alarms exist at this point, so two selected rows means all of them.
    const bool both = WaitUntil([&] { return ListSelectedRows(road.parts.grid).size() == 2; }, 5000);
    checks.Check(both, L"Ctrl+A selects both alarms: " + SelectedNames(road));
    // The Paste button is enabled at the idle pass after the copy.
    checks.Check(ClickButtonUntil(road, kCopy,
                                  [&] { return SendMessageW(road.parts.toolBar, TB_ISBUTTONENABLED, kPaste, 0) != 0; }),
                 L"after Copy, Paste is enabled");
    std::vector<std::wstring> names;
    // Clicks Paste until the list holds four names; names keeps the last reading for the message.
    const bool pasted = ClickButtonUntil(road, kPaste, [&] {
        names = ShownNames(road);
        return names.size() == 4;
    });
    std::vector<std::wstring> sorted = names;
    // Sorted, because the list is ordered by date and the copies may come between the originals.
    std::sort(sorted.begin(), sorted.end());
    checks.Check(pasted && sorted == std::vector<std::wstring>{kQuickName, kQuickName, kRenamed, kRenamed},
                 L"Paste adds a copy of each: " + Joined(names));
    // After the paste exactly one row is selected; DeleteTheSelectedCopy deletes that row.
    checks.Check(ListSelectedRows(road.parts.grid).size() == 1, L"one pasted alarm is selected: " + SelectedNames(road));
}

void DeleteTheSelectedCopy(CChecks& checks, Road& road)
{
    // Read before the delete: afterwards that name must be listed exactly once, the original
    // remaining.
    const std::wstring selected = SelectedNames(road);
    HWND box = nullptr;
    // The box is looked for once per poll of ClickUntil, with a timeout of 0.
    if (!checks.Check(ClickButtonUntil(road, kDeleteItems, [&] { return (box = WaitForBox(road.pid, 0)) != nullptr; }),
                      L"the Delete button asks first"))
        return;
    const std::wstring question = MessageBoxText(box);
    checks.Check(question == L"Are you sure you want to delete 1 selected alarm(s)?", L"\"" + question + L"\"");
    // Answers the question by posting IDOK to the box itself rather than clicking.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    std::vector<std::wstring> names;
    const bool deleted = WaitUntil(
        [&] {
            names = ShownNames(road);
            return names.size() == 3;
        },
        5000);
    checks.Check(deleted && std::count(names.begin(), names.end(), selected) == 1,
                 L"OK deletes the selected \"" + selected + L"\": " + Joined(names));
}

// The stored alarms: name -> (active, program path, program arguments, time in seconds).
struct StoredAlarm {
    std::wstring name;
    // 2 matches neither 0 nor 1, so a value that cannot be read fails the active and program tests
    // in CheckStoredAlarms.
    DWORD active = 2;
    DWORD program = 2;
    std::wstring programPath;
    std::wstring arguments;
    long long time = 0;
};

std::vector<StoredAlarm> StoredAlarms()
{
    std::vector<StoredAlarm> alarms;
    DWORD count = 0;
    // Without AlarmCount the result is empty, and the check for three alarms fails.
    if (!ReadDword(kAlarmsKey, L"AlarmCount", count))
        return alarms;
    for (DWORD number = 1; number <= count; ++number) {
        const std::wstring key = std::wstring(kAlarmsKey) + L"\\" + std::to_wstring(number);
        StoredAlarm alarm;
        // Failed reads are ignored; the field then keeps its default.
        ReadText(key, L"AlarmName", alarm.name);
        ReadDword(key, L"Active", alarm.active);
        ReadDword(key, L"ProgramRun", alarm.program);
        ReadText(key, L"ProgramPath", alarm.programPath);
        ReadText(key, L"ProgramArguments", alarm.arguments);
        DWORD year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        ReadDword(key, L"DateYear", year);
        ReadDword(key, L"DateMonth", month);
        ReadDword(key, L"DateDay", day);
        ReadDword(key, L"TimeHour", hour);
        ReadDword(key, L"TimeMinutes", minute);
        ReadDword(key, L"TimeSeconds", second);
        SYSTEMTIME t{};
        t.wYear = static_cast<WORD>(year);
        t.wMonth = static_cast<WORD>(month);
        t.wDay = static_cast<WORD>(day);
        t.wHour = static_cast<WORD>(hour);
        t.wMinute = static_cast<WORD>(minute);
        t.wSecond = static_cast<WORD>(second);
        // The six date and time values are combined into seconds, for comparison with
        // road.quickDue.
        alarm.time = ToSeconds(t);
        alarms.push_back(alarm);
    }
    return alarms;
}

void CheckStoredAlarms(CChecks& checks, const Road& road)
{
    const RegistrySnapshot snapshot = TakeSnapshot(kAlarmsKey);
    int keys = 0;
    // Counts the numbered keys that hold an AlarmName apart from AlarmCount, so a key left beyond
    // the count is caught too.
    for (const auto& [name, value] : snapshot) {
        if (name.find(L"\\AlarmName") != std::wstring::npos)
            ++keys;
    }
    std::vector<StoredAlarm> alarms = StoredAlarms();
    checks.Check(alarms.size() == 3 && keys == 3, L"three alarms are stored (" + std::to_wstring(alarms.size()) +
                                                      L" counted, " + std::to_wstring(keys) + L" keys)");
    int quick = 0, renamed = 0;
    for (const StoredAlarm& alarm : alarms) {
        if (alarm.name == kQuickName) {
            ++quick;
            // Both the quick alarm and its pasted copy must be active, have no program and be due
            // at the time offered.
            checks.Check(alarm.active == 1 && alarm.program == 0 && alarm.time == road.quickDue,
                         L"a quick alarm: active, no program, due " + TimeText(FromSeconds(alarm.time)));
        } else if (alarm.name == kRenamed) {
            ++renamed;
            checks.Check(alarm.active == 0 && alarm.program == 1 &&
                             alarm.programPath == L"C:\\windows\\system32\\cmd.exe" && alarm.arguments == road.arguments,
                         L"\"" + std::wstring(kRenamed) + L"\": fired, inactive, with its program");
        } else {
            // Any other name is a failure, including the old name kProgramName.
            checks.Check(false, L"an alarm the run did not make: \"" + alarm.name + L"\"");
        }
    }
    // Exactly two quick alarms and one renamed alarm, which together make the three stored.
    checks.Check(quick == 2 && renamed == 1, L"the quick alarm and its copy, the renamed alarm once");
}

} // namespace

E2E_ROAD(alarmediting)
{
    CChecks checks;
    Road state;
    // Either the tree is deleted or there was none; either way the run begins with no alarms.
    checks.Check(DeleteTree(kProgramKey) || !KeyExists(kProgramKey), L"no alarms to begin with");
    DeleteFileW(state.marker.c_str());

    HANDLE process = StartProgram(road.Program(), L"", state.pid);
    if (!checks.Check(process != nullptr, L"the program starts"))
        return checks.Finish();
    // Only the pid is used from here on, so the process handle is closed at once.
    CloseHandle(process);
    road.RememberProgram(state.pid);
    state.clock = WaitForClock(state.pid);
    // The main window exists but is hidden; its parts are found once and kept in the state.
    state.parts = FindMainWindowParts(FindMainFrame(state.pid));
    if (!checks.Check(state.clock && state.parts.grid && state.parts.toolBar, L"the clock shows, the list waits hidden"))
        return checks.Finish();

    // The quick alarm comes first and does not need the main window; the other steps run only once
    // the list shows, in this order, each relying on what the one before left.
    QuickAlarmFromTheClock(checks, state);
    if (ShowMainWindow(checks, state)) {
        ProgramAlarmWithNew(checks, state);
        PropertiesWithEveryActionOn(checks, road, state);
        RenameWithADoubleClick(checks, state);
        CopyAndPasteBoth(checks, state);
        DeleteTheSelectedCopy(checks, state);
    }

    // Starts at 1, so that a failed exit cannot pass the code == 0 test.
    DWORD code = 1;
    checks.Check(ExitProgram(state.pid, code) && code == 0, L"Exit ends the program");
    // The store is read only after the process has ended.
    CheckStoredAlarms(checks, state);
    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    DeleteFileW(state.marker.c_str());
    return checks.Finish();
}
