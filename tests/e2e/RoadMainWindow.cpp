// The main window: a user with a dozen alarms of every kind opens it from the
// clock (Show Main Window), reads the list and its status, selects a row,
// sorts by name with clicks on the header, opens the list's menu with
// Shift+F10 and chooses Edit Items with the keys (and cancels), filters one
// day with the picker and the Day button, widens a column, moves the window,
// closes it (it only hides and stores its place), opens it again where it
// was, and leaves with Exit; the column widths and the place are stored.

#include "E2eAlarmDialogs.h"
#include "E2eClockMenu.h"
#include "E2eDialogs.h"
#include "E2eMainWindow.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

using namespace e2e;

namespace {

// Command id that ShowMainWindow posts to the frame as WM_COMMAND; CloseAndReopen reopens the
// hidden window through the same path.
constexpr UINT kShowMainWindow = 256;
// Toolbar button id, used both to find the button's screen rectangle for the click and to read
// back whether it is checked.
constexpr UINT kFilterDay = 145;
// Cells read per row by ListRows, and the number of header captions compared in ReadTheList;
// row[0] to row[6] below index into this range.
constexpr int kColumns = 7;
// Zero-based index of "Name". It picks the cell in Column, the header item that is clicked or
// dragged, and the subitem whose rectangle is asked for.
constexpr int kNameColumn = 1;
// StoredWidths looks this value up as "Options\" plus this name inside the registry snapshot.
const wchar_t kWidthsValue[] = L"ViewChannelsColumnWidthsExpVars";
const std::wstring kSettings = std::wstring(kProgramKey) + L"\\Settings";

// Stored recurrence kinds.
enum Kind { Single = 0, Yearly = 1, Monthly = 2, Daily = 3, Weekly = 4 };

// Milliseconds and weekday stay zero from the value-initialisation, so two seeds differ only in
// the fields given here.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

// One seeded alarm together with what the road expects of it.
struct Seed {
    const wchar_t* name;
    SYSTEMTIME time;
    // One of the Kind values, handed on unchanged as AlarmSeed::type.
    int kind;
    // Inactive seeds must still be listed and counted in the totals.
    bool active;
    bool inDayFilter; // has an occurrence on 12 March 2030
};

// All in the future, so that nothing fires or is caught up while the road runs.
const Seed kSeeds[] = {
    {L"Dentist", At(2030, 3, 12, 10, 30), Single, true, true},
    {L"Flight", At(2030, 3, 13, 8, 0), Single, true, false},
    {L"Pills", At(2030, 3, 7, 7, 0), Daily, true, true},
    {L"Gym", At(2030, 3, 5, 18, 0), Weekly, true, true},
    {L"Choir", At(2030, 3, 9, 19, 0), Weekly, true, false},
    {L"Rent", At(2030, 2, 12, 9, 0), Monthly, true, true},
    {L"Birthday", At(2029, 3, 12, 12, 0), Yearly, true, true},
    {L"Old reminder", At(2030, 3, 12, 12, 0), Single, false, true},
    {L"Taxes", At(2030, 3, 11, 23, 59, 59), Single, true, false},
    {L"Midnight", At(2030, 3, 12, 0, 0), Single, true, false},
    {L"Edge", At(2030, 3, 13, 0, 0, 1), Single, true, true},
    {L"Alarm 9", At(2030, 4, 1, 6, 0), Daily, true, false},
    {L"Alarm 10", At(2030, 3, 20, 6, 0), Single, false, false},
};
// 13 seeds. ReadTheList compares it with the row count, and it appears as "Total: 13" in the
// expected status text.
constexpr int kSeedCount = static_cast<int>(std::size(kSeeds));
// Only the date matters to the picker here; the time fields are zero.
const SYSTEMTIME kFilterDate = At(2030, 3, 12, 0, 0);

// Deleting the key first means the only alarms are these, and no window place or column widths are
// stored yet. The name doubles as the message text. ReadTheList expects "Gym", fourth in kSeeds,
// to show id 4.
bool SeedProgram()
{
    DeleteTree(kProgramKey);
    std::vector<AlarmSeed> alarms;
    for (const Seed& seed : kSeeds) {
        AlarmSeed alarm;
        alarm.name = seed.name;
        alarm.messageText = seed.name;
        alarm.time = seed.time;
        alarm.type = seed.kind;
        alarm.active = seed.active;
        alarms.push_back(alarm);
    }
    // The result is the whole seed's success; a failed delete above goes unchecked.
    return SeedAlarms(alarms);
}

// Takes one cell from each row, in row order. Every row must have more than column cells, which
// ListRows with kColumns provides.
std::vector<std::wstring> Column(const std::vector<std::vector<std::wstring>>& rows, int column)
{
    std::vector<std::wstring> cells;
    for (const auto& row : rows)
        cells.push_back(row[static_cast<size_t>(column)]);
    return cells;
}

// Joins the texts with ", " for check messages; no texts give an empty string.
std::wstring Joined(const std::vector<std::wstring>& texts)
{
    std::wstring joined;
    for (const std::wstring& text : texts)
        joined += (joined.empty() ? L"" : L", ") + text;
    return joined;
}

long long SecondsOf(const Seed& seed) { return ToSeconds(seed.time); }

// Builds the expected list order from kSeeds with any comparator. stable_sort keeps kSeeds order
// on ties. When onlyDay is set, only seeds marked inDayFilter remain, and the sort order is kept.
std::vector<std::wstring> NamesBy(bool (*less)(const Seed&, const Seed&), bool onlyDay)
{
    std::vector<Seed> seeds(std::begin(kSeeds), std::end(kSeeds));
    std::stable_sort(seeds.begin(), seeds.end(), less);
    std::vector<std::wstring> names;
    for (const Seed& seed : seeds) {
        if (!onlyDay || seed.inDayFilter)
            names.push_back(seed.name);
    }
    return names;
}

// Orders by the seeded date and time, not by the next occurrence. This gives Birthday (2029),
// Rent, Gym, Pills, Choir, Taxes, Midnight, Dentist, Old reminder, Edge (13 March 00:00:01) before
// Flight (08:00), then Alarm 10 and Alarm 9.
bool ByTime(const Seed& a, const Seed& b) { return SecondsOf(a) < SecondsOf(b); }

// What the list shows sorted by name: the numbers inside names by value.
const std::vector<std::wstring> kByName = {L"Alarm 9", L"Alarm 10", L"Birthday", L"Choir", L"Dentist",
                                           L"Edge",    L"Flight",   L"Gym",      L"Midnight", L"Old reminder",
                                           L"Pills",   L"Rent",     L"Taxes"};

// Integer halves, so a rectangle from 10 to 21 gives 15.
POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Polls status pane 1 for up to five seconds. seen keeps the last text read even on timeout, so
// the failure message shows what was there.
bool WaitForStatus(HWND statusBar, const std::wstring& expected, std::wstring& seen)
{
    return WaitUntil(
        [&] {
            seen = StatusPaneText(statusBar, 1);
            return seen == expected;
        },
        5000);
}

// The value must be REG_BINARY and hold at least four bytes. The first four are skipped and each
// following whole group of four is read as one int; a shorter tail is ignored. 32 bytes give seven
// widths.
std::vector<int> StoredWidths()
{
    const RegistrySnapshot stored = TakeSnapshot(kProgramKey);
    auto found = stored.find(std::wstring(L"Options\\") + kWidthsValue);
    std::vector<int> widths;
    if (found == stored.end() || found->second.first != REG_BINARY || found->second.second.size() < 4)
        return widths;
    const std::vector<BYTE>& bytes = found->second.second;
    for (size_t at = 4; at + 4 <= bytes.size(); at += 4) {
        int width = 0;
        // memcpy avoids an unaligned int read and takes the bytes in the machine's own order.
        std::memcpy(&width, bytes.data() + at, 4);
        widths.push_back(width);
    }
    return widths;
}

// The value must be exactly one WINDOWPLACEMENT in size; its registry type is not checked. On
// false, placement is left as the caller set it.
bool StoredPlacement(WINDOWPLACEMENT& placement)
{
    const RegistrySnapshot stored = TakeSnapshot(kProgramKey);
    auto found = stored.find(L"Settings\\Window Position");
    if (found == stored.end() || found->second.second.size() != sizeof(placement))
        return false;
    std::memcpy(&placement, found->second.second.data(), sizeof(placement));
    return true;
}

std::wstring RectText(const RECT& rc)
{
    return std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"-" + std::to_wstring(rc.right) + L"," +
           std::to_wstring(rc.bottom);
}

// Space-separated widths for check messages.
std::wstring WidthsText(const std::vector<int>& widths)
{
    std::wstring text;
    for (int width : widths)
        text += (text.empty() ? L"" : L" ") + std::to_wstring(width);
    return text;
}

// Show Main Window, as the clock's menu sends it; true once the frame shows.
bool ShowMainWindow(HWND frame)
{
    // Posted, not sent, so the call returns at once; the wait below covers the frame showing up.
    PostMessageW(frame, WM_COMMAND, kShowMainWindow, 0);
    return WaitUntil([&] { return IsWindowVisible(frame) != FALSE; }, 10000);
}

// Runs on the freshly shown window, before any click changes selection or sort order.
void ReadTheList(CChecks& checks, const MainWindowParts& parts)
{
    const auto rows = ListRows(parts.grid, kColumns);
    checks.Check(rows.size() == kSeedCount, L"the list shows every alarm (" + std::to_wstring(rows.size()) + L")");
    const std::vector<std::wstring> names = Column(rows, kNameColumn);
    // This is the order ByTime gives, as traced there, with the arrow on "Date", column 4.
    checks.Check(names == NamesBy(ByTime, false), L"first sorted by date and time: " + Joined(names));
    checks.Check(HeaderSortFormat(parts.header, 4) == HDF_SORTUP, L"the \"Date\" header shows the upward arrow");

    // These captions follow the column indexes that row[...] uses below.
    const wchar_t* captions[] = {L"Id", L"Name", L"State", L"Recurrence", L"Date", L"Time", L"Original Date"};
    std::wstring seenCaptions;
    bool same = true;
    // Every caption is gathered, joined by '|', so a failure names them all and not just the first
    // mismatch.
    for (int i = 0; i < kColumns; ++i) {
        const std::wstring caption = HeaderItemText(parts.header, i);
        seenCaptions += caption + L"|";
        same = same && caption == captions[i];
    }
    checks.Check(same, L"the seven columns: " + seenCaptions);

    // The row of the weekly "Gym": every cell as the user reads it.
    auto gym = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[1] == L"Gym"; });
    if (checks.Check(gym != rows.end(), L"the \"Gym\" row is there")) {
        const auto& row = *gym;
        checks.Check(row[0] == L"4", L"its id is 4: " + row[0]);
        checks.Check(row[2] == L"Active" && row[3] == L"Weekly",
                     L"active and weekly: " + row[2] + L", " + row[3]);
        // Dates are expected as day.month.year. The original date equals the date because nothing
        // has moved this alarm yet.
        checks.Check(row[4] == L"05.03.2030" && row[5] == L"18:00:00" && row[6] == L"05.03.2030",
                     L"date, time and original date: " + row[4] + L" " + row[5] + L" " + row[6]);
    }
    auto old = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[1] == L"Old reminder"; });
    // The short-circuit keeps the dereference from running when the row is missing.
    checks.Check(old != rows.end() && (*old)[2] == L"Inactive" && (*old)[3] == L"Single Occurrence",
                 L"the inactive single alarm says so");
    const std::vector<int> widths = ListColumnWidths(parts.grid);
    // The size check comes first, so the three indexes are read only from a seven-element list.
    checks.Check(widths.size() == kColumns && widths[0] == 1 && widths[1] == 200 && widths[2] == 70,
                 L"default widths, the \"Id\" column 1 pixel wide: " + WidthsText(widths));
    std::wstring status;
    // Nothing is selected yet. 13 is kSeedCount.
    const bool statusShown = WaitForStatus(parts.statusBar, L"Selected: 0, Total: 13", status);
    checks.Check(statusShown, L"the status pane: " + status);
}

// Leaves "Dentist" selected and the list sorted by name downwards, which FilterOneDay expects.
void SelectAndSort(CChecks& checks, const MainWindowParts& parts)
{
    // A click on the "Dentist" row selects it; the status pane follows.
    const auto rows = ListRows(parts.grid, kColumns);
    const auto names = Column(rows, kNameColumn);
    // Row index in the time order; by ByTime's trace, "Dentist" is at index 7.
    const int dentist = static_cast<int>(std::find(names.begin(), names.end(), L"Dentist") - names.begin());
    // For LVM_GETSUBITEMRECT, left carries the LVIR_ code and top the subitem index. The list
    // lives in the program's process, so the RECT is copied into memory there, and the result is
    // read back from it.
    RECT rowRect{LVIR_LABEL, 0, 0, 0};
    {
        CRemoteMemory memory(parts.grid, sizeof(RECT));
        rowRect.top = kNameColumn;
        memory.Write(&rowRect, sizeof(rowRect));
        SendMessageW(parts.grid, LVM_GETSUBITEMRECT, static_cast<WPARAM>(dentist), memory.Address());
        memory.Read(&rowRect, sizeof(rowRect));
        // The message answers in the list's client coordinates; both corners become screen points
        // for ClickAt.
        POINT corners[2] = {{rowRect.left, rowRect.top}, {rowRect.right, rowRect.bottom}};
        ClientToScreen(parts.grid, &corners[0]);
        ClientToScreen(parts.grid, &corners[1]);
        rowRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    ClickAt(Centre(rowRect));
    // The selection must be exactly this one row.
    checks.Check(WaitUntil([&] { return ListSelectedRows(parts.grid) == std::vector<int>{dentist}; }, 5000),
                 L"a click selects the \"Dentist\" row");
    std::wstring status;
    const bool statusShown = WaitForStatus(parts.statusBar, L"Selected: 1, Total: 13", status);
    checks.Check(statusShown, L"the status pane: " + status);

    // A click on the "Name" header sorts by name, a second one the other way.
    RECT header{};
    if (!checks.Check(HeaderItemScreenRect(parts.header, kNameColumn, header), L"the \"Name\" header is found"))
        return;
    ClickAt(Centre(header));
    std::vector<std::wstring> seen;
    const bool sorted = WaitUntil(
        [&] {
            seen = Column(ListRows(parts.grid, kColumns), kNameColumn);
            // A plain character comparison would put "Alarm 10" before "Alarm 9", because '1' <
            // '9'. kByName demands that the numbers compare by value.
            return seen == kByName;
        },
        5000);
    checks.Check(sorted, L"a click on \"Name\" sorts by name, Alarm 9 before Alarm 10: " + Joined(seen));
    checks.Check(HeaderSortFormat(parts.header, kNameColumn) == HDF_SORTUP &&
                     HeaderSortFormat(parts.header, 4) == 0,
                 L"the arrow moved to \"Name\"");
    // Later than a double click would be.
    Sleep(GetDoubleClickTime() + 200);
    // A second, separate click on the same header turns the order round.
    ClickAt(Centre(header));
    std::vector<std::wstring> reversed(kByName.rbegin(), kByName.rend());
    const bool turned = WaitUntil(
        [&] {
            seen = Column(ListRows(parts.grid, kColumns), kNameColumn);
            return seen == reversed;
        },
        5000);
    checks.Check(turned, L"a second click sorts by name downwards: " + Joined(seen));
    checks.Check(HeaderSortFormat(parts.header, kNameColumn) == HDF_SORTDOWN, L"the arrow points down");
    // The selection follows the item, not the row index, so "Dentist" is looked up again after the
    // reorder.
    const auto selected = ListSelectedRows(parts.grid);
    checks.Check(selected.size() == 1 && ListCellText(parts.grid, selected[0], kNameColumn) == L"Dentist",
                 L"\"Dentist\" stays selected through the sorting");
}

void ContextMenuFromTheKeyboard(CChecks& checks, const CRoadContext& road, DWORD pid, const MainWindowParts& parts)
{
    // The list has the keys since the clicks on it; "Dentist" is selected and focused.
    const int focused = static_cast<int>(SendMessageW(parts.grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    RECT cell{};
    // LVM_GETNEXTITEM returns -1 when no row has the focus; the check rejects that before the
    // rectangle is asked for.
    if (!checks.Check(focused >= 0 && ListCellScreenRect(parts.grid, focused, kNameColumn, cell),
                      L"the focused row is found"))
        return;
    // x is the list's left client edge and y the bottom of the focused row's name cell, both on
    // screen. The menu must cover this point to within two pixels.
    POINT underRow{0, 0};
    ClientToScreen(parts.grid, &underRow);
    underRow.y = cell.bottom;
    // Shift+F10 goes to the window with the keyboard focus, the list since the clicks in
    // SelectAndSort.
    PressKeys({VK_SHIFT, VK_F10});
    HWND menu = WaitForMenu(pid);
    if (!checks.Check(menu != nullptr, L"Shift+F10 opens the list's menu"))
        return;
    RECT rc{};
    GetWindowRect(menu, &rc);
    checks.Check(rc.left <= underRow.x + 2 && rc.right >= underRow.x - 2 && rc.top <= underRow.y + 2 &&
                     rc.bottom >= underRow.y - 2,
                 L"under the focused row (" + std::to_wstring(underRow.x) + L"," + std::to_wstring(underRow.y) +
                     L"): " + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top));
    // More than 200 pixels high is taken as the sign of the full command list.
    checks.Check(rc.bottom - rc.top > 200, L"the menu holds the list's commands (" +
                                               std::to_wstring(rc.bottom - rc.top) + L" pixels high)");
    road.Screenshot(L"main-window-context-menu.png");

    // Edit Items... is the last item: Up from nothing selects it.
    PressKeys({VK_UP});
    // The pause lets the menu act on Up before Enter chooses the item.
    Sleep(200);
    PressKeys({VK_RETURN});
    HWND dialog = WaitForPropertiesDialog(pid);
    if (!checks.Check(dialog != nullptr, L"Edit Items chosen with the keys opens the properties dialog"))
        return;
    // The dialog must show the alarm selected in the list, not some other row.
    const std::wstring name = ItemText(dialog, kAlarmName);
    checks.Check(name == L"Dentist", L"of the selected alarm: \"" + name + L"\"");
    ClickItem(dialog, IDCANCEL);
    checks.Check(WaitForClose(dialog), L"Cancel closes it");
    const auto selected = ListSelectedRows(parts.grid);
    checks.Check(selected.size() == 1 && ListCellText(parts.grid, selected[0], kNameColumn) == L"Dentist",
                 L"\"Dentist\" stays selected");
}

void FilterOneDay(CChecks& checks, const CRoadContext& road, const MainWindowParts& parts)
{
    // The date is set before the Day button is clicked, so the filter is for 12 March 2030.
    checks.Check(SetPickerDate(parts.picker, kFilterDate), L"the picker shows 12 March 2030");
    RECT day{};
    if (!checks.Check(ToolBarButtonScreenRect(parts.toolBar, kFilterDay, day), L"the Day button is found"))
        return;
    ClickAt(Centre(day));
    // The name-downwards sort from SelectAndSort stays in force. The seeds marked inDayFilter in
    // that order are Rent, Pills, Old reminder, Gym, Edge, Dentist and Birthday: seven, the total
    // expected below.
    std::vector<std::wstring> expected = NamesBy([](const Seed& a, const Seed& b) {
        return std::wstring(a.name) > std::wstring(b.name);
    }, true);
    std::vector<std::wstring> seen;
    const bool filtered = WaitUntil(
        [&] {
            seen = Column(ListRows(parts.grid, kColumns), kNameColumn);
            return seen == expected;
        },
        5000);
    checks.Check(filtered, L"the day filter shows the alarms due that day, still by name downwards: " + Joined(seen));
    std::wstring status;
    // "Dentist" is among the seven, so one row is still selected.
    const bool statusShown = WaitForStatus(parts.statusBar, L"Selected: 1, Total: 7", status);
    checks.Check(statusShown, L"the status pane: " + status);
    checks.Check(WaitUntil([&] { return IsToolBarButtonChecked(parts.toolBar, kFilterDay); }, 5000),
                 L"the Day button is marked");
    road.Screenshot(L"main-window-filter.png");
}

void WidenNameColumn(CChecks& checks, const MainWindowParts& parts)
{
    RECT header{};
    // Returns without a failed check if the header item is not found.
    if (!HeaderItemScreenRect(parts.header, kNameColumn, header))
        return;
    const int before = ListColumnWidths(parts.grid)[kNameColumn];
    const int y = (header.top + header.bottom) / 2;
    // The press lands one pixel inside the item's right edge, on the divider, and moves 60 pixels.
    // The check asks only for 50 more, leaving room for the divider's exact position.
    DragFromTo(POINT{header.right - 1, y}, POINT{header.right + 59, y});
    int after = before;
    const bool widened = WaitUntil(
        [&] {
            after = ListColumnWidths(parts.grid)[kNameColumn];
            return after >= before + 50;
        },
        5000);
    checks.Check(widened, L"a drag widens \"Name\" from " + std::to_wstring(before) + L" to " + std::to_wstring(after));
    std::vector<int> stored;
    // Polled so that the stored widths must match the shown widths while the list is still open,
    // not only after Exit. stored[kNameColumn] is read only once stored equals the seven shown
    // widths.
    const bool storedAtOnce = WaitUntil(
        [&] {
            stored = StoredWidths();
            return stored == ListColumnWidths(parts.grid) && stored[kNameColumn] == after;
        },
        5000);
    checks.Check(storedAtOnce, L"the user's widths are stored at once: " + WidthsText(stored));
}

void CloseAndReopen(CChecks& checks, const MainWindowParts& parts)
{
    // 900 by 600 at 100,80; the road's final check expects the same rectangle after Exit.
    const RECT place{100, 80, 1000, 680};
    // SWP_NOACTIVATE keeps the activation and focus where they are.
    SetWindowPos(parts.frame, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The same system command the close box sends.
    PostMessageW(parts.frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    checks.Check(WaitUntil([&] { return !IsWindowVisible(parts.frame); }, 5000), L"the close box hides the window");
    // Hidden, not destroyed: the frame handle and parts stay valid for ShowMainWindow and the
    // width reads after it.
    checks.Check(IsWindow(parts.frame) != FALSE, L"the window lives on, hidden");
    WINDOWPLACEMENT stored{};
    const bool placed = StoredPlacement(stored);
    // The place must already be in the registry right after the close, before Exit.
    checks.Check(placed && EqualRect(&stored.rcNormalPosition, &place) && stored.showCmd == SW_SHOWNORMAL,
                 L"its place is stored: " + RectText(stored.rcNormalPosition));

    checks.Check(ShowMainWindow(parts.frame), L"Show Main Window brings it back");
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    // length must be set before GetWindowPlacement fills the structure.
    GetWindowPlacement(parts.frame, &placement);
    checks.Check(EqualRect(&placement.rcNormalPosition, &place) && placement.showCmd == SW_SHOWNORMAL,
                 L"where it was: " + RectText(placement.rcNormalPosition));
}

} // namespace

// The steps run in a fixed order. SelectAndSort gives the list the focus, the selection and the
// name-downwards sort that the context menu and day filter steps expect. WidenNameColumn and
// CloseAndReopen set the widths and place checked after Exit.
E2E_ROAD(mainwindow)
{
    CChecks checks;
    if (!checks.Check(SeedProgram(), L"a dozen alarms of every kind are seeded"))
        return checks.Finish();
    DWORD pid = 0;
    HANDLE process = StartProgram(road.Program(), L"", pid);
    if (!checks.Check(process != nullptr, L"the program starts"))
        return checks.Finish();
    // The handle is not kept; the program's end is checked through ExitProgram.
    CloseHandle(process);
    road.RememberProgram(pid);
    if (!checks.Check(WaitForClock(pid) != nullptr, L"the clock shows"))
        return checks.Finish();

    HWND frame = FindMainFrame(pid);
    // At start only the clock shows; the main window exists but is hidden.
    if (!checks.Check(frame && !IsWindowVisible(frame), L"the main window waits hidden"))
        return checks.Finish();
    if (!checks.Check(ShowMainWindow(frame), L"Show Main Window shows it"))
        return checks.Finish();
    const MainWindowParts parts = FindMainWindowParts(frame);
    checks.Check(parts.grid && parts.header && parts.toolBar && parts.picker && parts.statusBar,
                 L"list, header, toolbar, date picker and status bar are there");
    WINDOWPLACEMENT shown{};
    shown.length = sizeof(shown);
    GetWindowPlacement(frame, &shown);
    // No stored place exists yet, since SeedProgram deleted the whole key.
    checks.Check(shown.showCmd == SW_SHOWNORMAL, L"shown normally (no stored place yet)");

    ReadTheList(checks, parts);
    road.Screenshot(L"main-window.png", frame);
    SelectAndSort(checks, parts);
    ContextMenuFromTheKeyboard(checks, road, pid, parts);
    FilterOneDay(checks, road, parts);
    WidenNameColumn(checks, parts);
    CloseAndReopen(checks, parts);

    // Read while the list still exists, then compared with what Exit stores.
    const std::vector<int> widths = ListColumnWidths(parts.grid);
    DWORD code = 1;
    const bool ended = ExitProgram(pid, code);
    checks.Check(ended && code == 0, L"Exit ends the program");
    const std::vector<int> stored = StoredWidths();
    checks.Check(stored == widths, L"the column widths are stored: " + WidthsText(stored) + L" (shown " +
                                       WidthsText(widths) + L")");
    WINDOWPLACEMENT placement{};
    // The rectangle CloseAndReopen gave the window.
    const RECT place{100, 80, 1000, 680};
    const bool placed = StoredPlacement(placement);
    checks.Check(placed && EqualRect(&placement.rcNormalPosition, &place),
                 L"and the window's place: " + RectText(placement.rcNormalPosition));
    // Leaves no scratch state for the next road.
    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    return checks.Finish();
}
