// The main window in the running program: shown, hidden, closed and placed;
// its status pane, column widths, focus, keyboard, filter and language; and
// the ways the program ends from it.

#include "MainWindowSupport.h"
#include "ProgramRunSupport.h"

#include "AppTestResource.h"
#include "alarms/AlarmList.h"
#include "alarms/UpdateHints.h"
#include "app/AlarmRecords.h"
#include "app/MainFrame.h"
#include "app/MoravantisView.h"
#include "core/ColumnWidths.h"
#include "core/InterfaceHelpers.h"
#include "framework/Dpi.h"
#include "framework/MessageBox.h"
#include "framework/ModalDialog.h"
#include "framework/Profile.h"
#include "framework/UiFont.h"
#include "res/resource.h"

#include "common/TestPump.h"
#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using apptest::Frame;
using apptest::Grid;
using apptest::ProgramRun;
using apptest::ShownNames;
using apptest::Type;
using apptest::View;

// Reads the frame's placement as it is now. The length field must be set before GetWindowPlacement
// is called, so the struct is zeroed and sized first. Callers use only rcNormalPosition, which is
// the restored rectangle even while the frame is minimised or maximised.
WINDOWPLACEMENT PlacementOf(HWND hwnd)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(hwnd, &placement);
    return placement;
}

// Reads the raw WINDOWPLACEMENT blob from the same Settings value that StorePlacement writes. A
// missing value, or one whose size differs from the struct, returns false and leaves the caller's
// struct untouched. The tests therefore see such a value as nothing stored.
bool ReadStoredPlacement(WINDOWPLACEMENT& placement)
{
    std::vector<BYTE> data;
    if (!GetProfileBinary(L"Settings", L"Window Position", data) || data.size() != sizeof(placement))
        return false;
    std::memcpy(&placement, data.data(), sizeof(placement));
    return true;
}

// Writes a placement with only length, showCmd and the normal rectangle set; every other field is
// zero. It is the start place the program reads, or a marker that a later read compares against.
// ASSERT_TRUE in a void helper returns from the helper on failure, not from the test.
void StorePlacement(const RECT& normal, UINT showCommand = SW_SHOWNORMAL)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.showCmd = showCommand;
    placement.rcNormalPosition = normal;
    ASSERT_TRUE(WriteProfileBinary(L"Settings", L"Window Position", &placement, sizeof(placement)));
}

// Finds the pane by its command id, not by its position. When the frame is gone or has no such
// pane the result is empty, so polling loops keep waiting instead of crashing.
std::wstring StatusText()
{
    CMainFrame* frame = Frame();
    if (!frame)
        return {};
    const int pane = frame->m_wndStatusBar.CommandToIndex(ID_INDICATOR_VIEW_STATUS);
    // The index is cast to size_t only after the negative "not found" case has been handled.
    return pane < 0 ? std::wstring() : frame->m_wndStatusBar.GetPaneText(static_cast<size_t>(pane));
}

// SendMessageW is synchronous, so the command's handler has finished when Command returns.
void Command(UINT id) { SendMessageW(ProgramRun::MainFrame(), WM_COMMAND, id, 0); }

// A clipboard that another process holds yields a marker text rather than an empty string. That
// way a polling loop that waits for a change cannot take "held" for "copied nothing". With no
// Unicode text on the clipboard the result is empty.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"(clipboard held)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Goes through the program's own copy routine, so the baseline text is put on the clipboard
// exactly the way copies under test put theirs.
void PutOnClipboard(const std::wstring& text)
{
    CopyTextToClipboard(text);
}

// Fixture for the main window tests. Show sends the show command the clock's menu uses and reports
// whether the frame is visible afterwards.
class MainWindow : public ProgramRun {
protected:
    void SeedAlarms(const std::vector<std::wstring>& names) { apptest::SeedNamedAlarms(names); }
    static bool Show()
    {
        Command(ID_SHOW_MAIN_WINDOW);
        return IsWindowVisible(MainFrame()) != FALSE;
    }
};

// ---------------------------------------------------------------- showing and hiding

TEST_F(MainWindow, ShowHideCloseAndMinimiseKeepThePlace)
{
    // A known start place, so the first Show can be checked against it.
    StorePlacement({10, 20, 410, 320});
    // Each field starts at the opposite of its expected value, so a step that never runs fails its
    // check instead of passing by default.
    struct {
        bool shown = false;
        bool toolWindowWhileShown = true;
        RECT shownAt{};
        bool hideEnabledWhileShown = false;
        bool hiddenByCloseBox = false;
        bool toolWindowWhenHidden = false;
        WINDOWPLACEMENT storedByClose{};
        RECT reshownAt{};
        WINDOWPLACEMENT storedByMinimise{};
        WINDOWPLACEMENT storedByHide{};
        bool hideEnabledWhileHidden = true;
        bool stillAlive = false;
    } seen;
    RunProgram([&] {
        HWND frame = MainFrame();
        seen.shown = Show();
        seen.toolWindowWhileShown = GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
        seen.shownAt = PlacementOf(frame).rcNormalPosition;
        // Routes an update query through the frame, as a menu would before drawing the item, to
        // learn whether Hide is enabled.
        CCommandState hide(ID_HIDE_MAIN_WINDOW);
        Frame()->RouteCommandUpdate(hide);
        seen.hideEnabledWhileShown = hide.IsEnabled();

        // Moving to 30,40 at 500 by 400 gives the normal rectangle {30, 40, 530, 440}, which the
        // close must store and the next Show must restore.
        SetWindowPos(frame, nullptr, 30, 40, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        // The low four bits of a WM_SYSCOMMAND wParam are reserved for the system, so the handler
        // has to mask them off to recognise SC_CLOSE.
        SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE | 3, 0); // low bits set: still the close box
        seen.hiddenByCloseBox = !IsWindowVisible(frame);
        seen.toolWindowWhenHidden = GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
        ReadStoredPlacement(seen.storedByClose);
        CCommandState hidden(ID_HIDE_MAIN_WINDOW);
        Frame()->RouteCommandUpdate(hidden);
        seen.hideEnabledWhileHidden = hidden.IsEnabled();

        Show();
        seen.reshownAt = PlacementOf(frame).rcNormalPosition;
        SetWindowPos(frame, nullptr, 50, 60, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        // Minimising must store the place as well: 50,60 at 500 by 400 is stored as {50, 60, 550,
        // 460}.
        SendMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ReadStoredPlacement(seen.storedByMinimise);
        Show();
        SetWindowPos(frame, nullptr, 70, 80, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        // The Hide command stores too: {70, 80, 570, 480}.
        Command(ID_HIDE_MAIN_WINDOW);
        ReadStoredPlacement(seen.storedByHide);
        seen.stillAlive = IsWindow(frame) != FALSE;
        // Exit while hidden stores nothing more.
        StorePlacement({1, 2, 303, 204});
        // The marker rectangle written just before this exit tells whether exiting a hidden frame
        // wrote the placement again.
        PostExit();
    });
    // m_bExpired is set when the program did not end within the run's time limit.
    EXPECT_FALSE(m_bExpired);
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(seen.toolWindowWhileShown) << "a shown frame has its taskbar button";
    const RECT storedAtStart{10, 20, 410, 320};
    EXPECT_TRUE(EqualRect(&seen.shownAt, &storedAtStart));
    EXPECT_TRUE(seen.hideEnabledWhileShown);
    EXPECT_TRUE(seen.hiddenByCloseBox);
    EXPECT_TRUE(seen.toolWindowWhenHidden);
    EXPECT_FALSE(seen.hideEnabledWhileHidden);
    const RECT closed{30, 40, 530, 440};
    EXPECT_TRUE(EqualRect(&seen.storedByClose.rcNormalPosition, &closed));
    EXPECT_EQ(seen.storedByClose.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_TRUE(EqualRect(&seen.reshownAt, &closed)) << "shown again where it was closed";
    const RECT minimised{50, 60, 550, 460};
    EXPECT_TRUE(EqualRect(&seen.storedByMinimise.rcNormalPosition, &minimised));
    const RECT hidden{70, 80, 570, 480};
    EXPECT_TRUE(EqualRect(&seen.storedByHide.rcNormalPosition, &hidden));
    EXPECT_TRUE(seen.stillAlive);
    WINDOWPLACEMENT atExit{};
    ASSERT_TRUE(ReadStoredPlacement(atExit));
    const RECT untouched{1, 2, 303, 204};
    EXPECT_TRUE(EqualRect(&atExit.rcNormalPosition, &untouched)) << "Exit of a hidden frame stores nothing";
}

TEST_F(MainWindow, MaximisedStaysMaximisedAndMinimisedComesBack)
{
    StorePlacement({10, 20, 410, 320});
    struct {
        bool zoomedAfterShow = false;
        WINDOWPLACEMENT storedByClose{};
        bool zoomedAfterReshow = false;
        bool restoredFromMinimised = false;
        bool visibleAtExit = false;
    } seen;
    RunProgram([&] {
        HWND frame = MainFrame();
        Show();
        ShowWindow(frame, SW_MAXIMIZE);
        // A second Show on a frame that is already shown and maximised must not restore it.
        Show(); // the clock's Show Main Window on a shown, maximised frame
        seen.zoomedAfterShow = IsZoomed(frame) != FALSE;
        SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
        ReadStoredPlacement(seen.storedByClose);
        Show();
        seen.zoomedAfterReshow = IsZoomed(frame) != FALSE;
        // Restoring before minimising means the later Show has to bring the frame back from iconic
        // to normal, not to maximised.
        ShowWindow(frame, SW_RESTORE);
        ShowWindow(frame, SW_MINIMIZE);
        Show();
        seen.restoredFromMinimised = !IsIconic(frame) && IsWindowVisible(frame);
        // 90,100 at 400 by 300 becomes the normal rectangle {90, 100, 490, 400}, which the exit of
        // a shown frame must store.
        SetWindowPos(frame, nullptr, 90, 100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        seen.visibleAtExit = IsWindowVisible(frame) != FALSE;
        PostExit();
    });
    EXPECT_TRUE(seen.zoomedAfterShow) << "Show keeps a maximised frame maximised";
    EXPECT_EQ(seen.storedByClose.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(seen.zoomedAfterReshow) << "closed maximised, shown maximised";
    EXPECT_TRUE(seen.restoredFromMinimised);
    EXPECT_TRUE(seen.visibleAtExit);
    WINDOWPLACEMENT atExit{};
    ASSERT_TRUE(ReadStoredPlacement(atExit));
    const RECT last{90, 100, 490, 400};
    EXPECT_TRUE(EqualRect(&atExit.rcNormalPosition, &last)) << "Exit of a shown frame stores its place";
}

// Three unusable stored rectangles are tried: an empty one, an inverted one whose right edge lies
// left of its left edge, and one far off every screen. Each runs the program afresh and must yield
// the default place both at start and after Show.
TEST_F(MainWindow, AStoredPlaceThatShowsNothingGivesTheDefaultPlace)
{
    WINDOWPLACEMENT expected{};
    GetDefaultWindowPlacement(expected);
    const RECT stored[] = {{0, 0, 0, 0}, {500, 400, 100, 50}, {-20000, -20000, -19600, -19700}};
    for (const RECT& rect : stored) {
        StorePlacement(rect);
        RECT atStart{};
        RECT shown{};
        RunProgram([&] {
            atStart = PlacementOf(MainFrame()).rcNormalPosition;
            Show();
            shown = PlacementOf(MainFrame()).rcNormalPosition;
            PostExit();
        });
        EXPECT_TRUE(EqualRect(&atStart, &expected.rcNormalPosition)) << rect.left << "," << rect.top;
        EXPECT_TRUE(EqualRect(&shown, &expected.rcNormalPosition)) << rect.left << "," << rect.top;
    }
}

// ---------------------------------------------------------------- the ways out

TEST_F(MainWindow, ExitWhileABoxOfTheMainWindowIsOpenEndsAfterTheBox)
{
    StorePlacement({10, 20, 410, 320});
    // The Recover Default Settings question is open when Exit comes (from
    // the clock's menu, say); the box runs a modal loop of its own.
    static bool frameAfterBox;
    static bool boxReturned;
    frameAfterBox = false;
    boxReturned = false;
    SetMessageBoxHandler([](HWND, const std::wstring&, const std::wstring&, UINT) {
        // Exit is posted rather than sent, so it arrives while the box's own modal loop below is
        // pumping messages, not before the box opens.
        PostMessageW(MainFrame(), WM_COMMAND, ID_APP_EXIT, 0);
        CModalDialog box(IDD_TEST_WINDOW);
        box.DoModal(MainFrame());
        // Set only if DoModal returns. The frame check next shows whether the frame survived the
        // Exit that came during the box.
        boxReturned = true;
        frameAfterBox = IsWindow(MainFrame()) != FALSE;
        // Answering No means Recover Default Settings does not go ahead, so only the posted Exit
        // ends the program.
        return IDNO;
    });
    RunProgram([&] {
        Show();
        SetWindowPos(MainFrame(), nullptr, 40, 30, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        Command(ID_RECOVER_DEFAULT_SETTINGS);
    });
    EXPECT_FALSE(m_bExpired) << "the program did not end";
    EXPECT_TRUE(boxReturned);
    EXPECT_TRUE(frameAfterBox) << "the frame went while its handler still ran";
    EXPECT_EQ(MainFrame(), nullptr);
    EXPECT_EQ(GetAppDocument(), nullptr);
    int result = 0;
    EXPECT_TRUE(ReadInt(L"Options", L"LastSessionResult", result) && result == 2);
    WINDOWPLACEMENT stored{};
    ASSERT_TRUE(ReadStoredPlacement(stored));
    const RECT place{40, 30, 640, 430};
    EXPECT_TRUE(EqualRect(&stored.rcNormalPosition, &place)) << "the place is stored on the way out";
}

TEST_F(MainWindow, RecoverDefaultSettingsFromTheMenuAsksFirst)
{
    // Each answer gets a fresh seed, because Yes removes the stored alarms.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        SeedAlarms({L"Tea"});
        static int reply;
        reply = answer;
        SetMessageBoxHandler([](HWND, const std::wstring& text, const std::wstring&, UINT type) {
            EXPECT_EQ(text, L"Are you sure you want to recover default settings and exit?");
            EXPECT_EQ(type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
            return reply;
        });
        bool ending = false;
        RunProgram(
            [&] {
                Command(ID_RECOVER_DEFAULT_SETTINGS);
                // Gives a Yes time to end the program by itself. The program is ending if WM_QUIT
                // is already queued, and PM_NOREMOVE leaves it in the queue for the program's own
                // loop.
                testutil::PumpFor(300);
                MSG quit;
                ending = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
                if (!ending)
                    PostExit();
            },
            5000);
        EXPECT_FALSE(m_bExpired);
        EXPECT_EQ(ending, answer == IDYES) << "Yes ends the program by itself";
        // The test takes a negative value count as the alarm list's key being gone, which must
        // happen only after Yes.
        EXPECT_EQ(CountValues(L"Options\\ListOfAlarms") < 0, answer == IDYES) << "the stored alarms";
    }
}

// ---------------------------------------------------------------- status pane and widths

TEST_F(MainWindow, TheStatusPaneFollowsTheListWhoeverRebuildsIt)
{
    SeedAlarms({L"Tea", L"Bread"});
    std::wstring shown, selected, afterOtherWindow, emptied, keptByEmptyList = L"kept";
    RunProgram([&] {
        Show();
        // The status pane can change after the call that caused it, so each step waits for the
        // expected text while pumping messages.
        testutil::PumpTranslatedUntil([&] { return StatusText() == L"Selected: 0, Total: 2"; });
        shown = StatusText();
        // The user selects a row.
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        // Setting the state through the list control's own message goes the way a user's click
        // goes, not through the grid's calls.
        SendMessageW(Grid(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
        testutil::PumpTranslatedUntil([&] { return StatusText() == L"Selected: 1, Total: 2"; });
        selected = StatusText();
        // Another window (the clock, an alarm's window) adds an alarm.
        CAlarm* added = GetAppDocument()->m_alarms.Add(std::make_unique<CAlarm>());
        added->m_stDateTime = testutil::MakeTime(2099, 2, 1);
        theApp.UpdateAllViews(nullptr, HINT_ALARMS_CHANGED, 0);
        testutil::PumpTranslatedUntil([&] { return StatusText() == L"Selected: 0, Total: 3"; });
        afterOtherWindow = StatusText();
        // Another window deletes them all.
        GetAppDocument()->DeleteAlarms({1, 2, added->m_nId});
        theApp.UpdateAllViews(nullptr, HINT_ALARMS_CHANGED, 0);
        testutil::PumpTranslatedUntil([&] { return StatusText() == L" "; });
        emptied = StatusText();
        // For an empty list GetStatusText must leave its argument alone, and the starting "kept"
        // shows whether it did.
        View()->GetStatusText(keptByEmptyList);
        PostExit();
    });
    EXPECT_EQ(shown, L"Selected: 0, Total: 2");
    EXPECT_EQ(selected, L"Selected: 1, Total: 2");
    EXPECT_EQ(afterOtherWindow, L"Selected: 0, Total: 3");
    EXPECT_EQ(emptied, L" ") << "an empty list leaves the frame's single blank";
    EXPECT_EQ(keptByEmptyList, L"kept");
}

// For each of three ways the list is rebuilt, every column or row-count change must happen while
// painting is held back. Painting must be allowed again afterwards, and the list must be
// invalidated whole.
TEST_F(MainWindow, ARebuildIsPaintedOnlyWhole)
{
    SeedAlarms({L"Tea", L"Bread"});
    struct Rebuild {
        const char* road = "";
        std::vector<apptest::CListRebuildWatch::Change> changes;
        bool heldAfter = true;
        bool invalidated = false;
    };
    std::vector<Rebuild> seen;
    RunProgram([&] {
        Show();
        // Painting everything first means any update region found later was made by the rebuild.
        UpdateWindow(MainFrame());
        const std::pair<const char*, std::function<void()>> roads[] = {
            {"a refill", [] { View()->FillList(); }},
            {"a change by another window", [] { theApp.UpdateAllViews(nullptr, HINT_ALARMS_CHANGED, 0); }},
            {"a filter command", [] { Command(ID_FILTER_DAY); }},
        };
        for (const auto& [road, rebuild] : roads) {
            Rebuild watched;
            watched.road = road;
            {
                apptest::CListRebuildWatch watch(Grid());
                rebuild();
                watched.changes = watch.Changes();
                watched.heldAfter = watch.RedrawHeld();
            }
            RECT update{};
            // Passing FALSE reads the update region without erasing it. A non-empty rectangle
            // means the rebuild invalidated the list.
            watched.invalidated = GetUpdateRect(Grid(), &update, FALSE) && !IsRectEmpty(&update);
            seen.push_back(watched);
            // Painting now empties the update region before the next rebuild is watched.
            UpdateWindow(MainFrame());
        }
        PostExit();
    });
    EXPECT_FALSE(m_bExpired);
    ASSERT_EQ(seen.size(), 3u);
    for (const Rebuild& rebuild : seen) {
        SCOPED_TRACE(rebuild.road);
        // With seven columns removed and seven added, plus at least one row-count change, there
        // are at least 15 changes.
        EXPECT_GE(rebuild.changes.size(), 15u) << "seven columns out, seven in, the rows";
        const auto painting = std::count_if(rebuild.changes.begin(), rebuild.changes.end(),
                                            [](const auto& change) { return !change.redrawHeld; });
        EXPECT_EQ(painting, 0) << "changes while the list could paint, of " << rebuild.changes.size();
        EXPECT_FALSE(rebuild.heldAfter) << "the list paints again";
        EXPECT_TRUE(rebuild.invalidated) << "and is painted anew, whole";
    }
}

TEST_F(MainWindow, WidthsAreStoredWhenTheUserChangesThemNotWhenTheListIsRebuilt)
{
    SeedAlarms({L"Tea"});
    bool storedByRebuild = true;
    std::vector<int> storedByUser;
    std::vector<int> shownByUser;
    RunProgram([&] {
        Show();
        const std::wstring options = GetProfileKeyPath() + L"\\Options";
        // The stored widths are deleted, so any value found afterwards was written by the rebuilds
        // or the resize below.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, options.c_str(), kColumnWidthsValue);
        View()->FillList();
        View()->RefillKeepingSelection();
        SetWindowPos(MainFrame(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER); // stretches the last one
        std::vector<BYTE> data;
        storedByRebuild = GetProfileBinary(L"Options", kColumnWidthsValue, data);
        // The user drags "State" wider: the list's own message, not the grid's call.
        SendMessageW(Grid(), LVM_SETCOLUMNWIDTH, 2, 90);
        // Reads the widths back from the store and, next, from the list itself. The two must
        // match, so the stored set includes the last column as stretched by the resize.
        ReadReportColumnWidths(kColumnWidthsValue, storedByUser);
        GetReportColumnWidths(Grid(), shownByUser);
        PostExit();
    });
    EXPECT_FALSE(storedByRebuild) << "rebuilding and stretching wrote the widths";
    ASSERT_EQ(storedByUser.size(), kAlarmColumnCount);
    EXPECT_EQ(storedByUser[2], 90);
    EXPECT_EQ(storedByUser, shownByUser) << "the last column stretched before the widths were stored";
}

// ---------------------------------------------------------------- focus and keyboard

TEST_F(MainWindow, TheRememberedFocusReturnsOnlyToAChildOfTheView)
{
    SeedAlarms({L"Tea"});
    HWND focusAfterMove = nullptr;
    HWND focusBack = nullptr;
    HWND picker = nullptr;
    HWND grid = nullptr;
    RunProgram([&] {
        Show();
        grid = Grid();
        HWND toolBar = GetDlgItem(View()->GetHwnd(), ID_FILTER_TOOLBAR_BAR);
        picker = GetDlgItem(toolBar, ID_FILTER_BEGIN_DATE);
        SetFocus(picker);
        // Deactivating the frame makes the view remember the child that has the focus, here the
        // date picker.
        View()->OnActivateFrame(WA_INACTIVE, Frame()); // the picker is remembered
        // Focusing the view must pass the focus on to the remembered child.
        SetFocus(View()->GetHwnd());
        focusBack = GetFocus();
        // The picker now belongs to another window: it is no longer the view's.
        View()->OnActivateFrame(WA_INACTIVE, Frame());
        // A top-level popup to adopt the picker, so that the remembered window is no longer a
        // descendant of the view.
        HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        SetParent(picker, stranger);
        SetFocus(View()->GetHwnd());
        focusAfterMove = GetFocus();
        // The picker is put back before the stranger is destroyed, since DestroyWindow would
        // destroy it too as a child.
        SetParent(picker, toolBar);
        DestroyWindow(stranger);
        PostExit();
    });
    EXPECT_EQ(focusBack, picker) << "the remembered child gets the focus back";
    EXPECT_EQ(focusAfterMove, grid) << "not a window that is no longer the view's: the grid";
}

TEST_F(MainWindow, KeysCopyRowsAndCellsAndSortTheList)
{
    SeedAlarms({L"Tea", L"Bread", L"Alarm 10", L"Alarm 9"});
    std::wstring rows, cell, noCopy;
    std::vector<std::wstring> up, down;
    RunProgram([&] {
        Show();
        HWND frame = MainFrame();
        SetForegroundWindow(frame);
        SetFocus(Grid());
        CReportGrid& grid = View()->GetGrid();
        // Rows 0 and 2 are selected, and the focus is on row 2, column 5. Column 5 is the time
        // column in the copied row text, so the cell copy gives "12:00:00".
        grid.SelectRow(0);
        grid.SelectRow(2);
        grid.SetFocusedRow(2);
        grid.SetFocusedColumn(5);

        PutOnClipboard(L"before");
        // Ctrl+Alt+Insert copies the selected rows; plain Ctrl+Insert below copies the focused
        // cell.
        Type({VK_CONTROL, VK_MENU}, VK_INSERT);
        testutil::PumpTranslatedUntil([&] { return ClipboardText() != L"before"; });
        rows = ClipboardText();

        Type({VK_CONTROL}, VK_INSERT);
        // Waits for the clipboard to differ from the rows copied just before, since the cell copy
        // replaces them.
        testutil::PumpTranslatedUntil([&] { return ClipboardText() != rows; });
        cell = ClipboardText();

        // With Shift as well, Ctrl+Insert is not the cell's copy.
        PutOnClipboard(L"before");
        Type({VK_CONTROL, VK_SHIFT}, VK_INSERT);
        // A fixed wait, because here nothing should change and there is no new text to wait for.
        testutil::PumpFor(200);
        noCopy = ClipboardText();

        // Sorting by column 1, the name, ascending, so that Ctrl+minus has a direction to flip.
        grid.SetSortOrder({{1, true}});
        Type({VK_CONTROL}, VK_SUBTRACT);
        // Ctrl+minus must turn the first sort key descending. Names sort by number value, so
        // "Alarm 10" comes after "Alarm 9" going up and before it going down.
        testutil::PumpTranslatedUntil([&] { return !grid.GetSortOrder().empty() && !grid.GetSortOrder().front().ascending; });
        down = ShownNames();
        Type({VK_CONTROL}, VK_ADD);
        testutil::PumpTranslatedUntil([&] { return grid.GetSortOrder().front().ascending; });
        up = ShownNames();
        PostExit();
    });
    // Rows by time: Tea on 1 January, Bread 2, Alarm 10 3, Alarm 9 4.
    EXPECT_EQ(rows, L"1 Tea Active Single Occurrence 01.01.2099 12:00:00 01.01.2099\r\n"
                    L"3 Alarm 10 Active Single Occurrence 03.01.2099 12:00:00 03.01.2099\r\n");
    EXPECT_EQ(cell, L"12:00:00") << "the focused cell as it shows";
    EXPECT_EQ(noCopy, L"before");
    EXPECT_EQ(down, (std::vector<std::wstring>{L"Tea", L"Bread", L"Alarm 10", L"Alarm 9"}));
    EXPECT_EQ(up, (std::vector<std::wstring>{L"Alarm 9", L"Alarm 10", L"Bread", L"Tea"}));
}

// ---------------------------------------------------------------- the list

TEST_F(MainWindow, NamesWhoseNumbersMakeNoOrderSortWithoutLosingARow)
{
    // "Pill 2" < "Pill-free" < "Pill2" < "Pill 2": natural order is no order here.
    std::vector<std::wstring> names;
    // Since 7 leaves 1 when divided by 6, (i*7)%6 equals i%6. The 200 names therefore walk the six
    // names in turn; for example, i = 1 gives "Pill-free".
    for (int i = 0; i < 200; ++i) {
        const wchar_t* cycle[] = {L"Pill 2", L"Pill-free", L"Pill2", L"pill 10", L"Pill 3x", L"Pill"};
        names.push_back(cycle[(i * 7) % 6]);
    }
    SeedAlarms(names);
    int rows = 0;
    std::vector<int> ids;
    RunProgram([&] {
        Show();
        CReportGrid& grid = View()->GetGrid();
        // The list is sorted both ways, with a repopulate after each. The final list must still
        // hold 200 rows with 200 distinct alarm ids, however inconsistent the name comparison is.
        for (bool ascending : {true, false}) {
            grid.SetSortOrder({{1, ascending}});
            grid.Populate();
        }
        rows = grid.GetRowCount();
        for (int row = 0; row < rows; ++row)
            ids.push_back(static_cast<CRecord*>(grid.GetRowRecord(row))->m_nAlarmId);
        PostExit();
    });
    EXPECT_EQ(rows, 200);
    // Once sorted, unique collapses repeated ids, so a count of 200 means no alarm was lost or
    // shown twice.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()) - ids.begin(), 200) << "every alarm once";
}

TEST_F(MainWindow, FilterCommandsAndThePickerChooseTheRows)
{
    // Alarms on 1 to 4 January 2099 at noon.
    SeedAlarms({L"Tea", L"Bread", L"Jam", L"Soup"});
    std::vector<std::wstring> day, week, picked, all;
    bool dayMarked = false, todayMarked = true;
    SYSTEMTIME range[2]{};
    DWORD limits = 0;
    RunProgram([&] {
        Show();
        HWND picker = GetDlgItem(GetDlgItem(View()->GetHwnd(), ID_FILTER_TOOLBAR_BAR), ID_FILTER_BEGIN_DATE);
        // DTM_GETRANGE returns flags telling which limits are set, and range[1] receives the upper
        // limit.
        limits = static_cast<DWORD>(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
        SYSTEMTIME date = testutil::MakeTime(2099, 1, 2);
        // The picker is set to 2 January, so the Day filter shows only Bread, the alarm seeded for
        // that day.
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
        Command(ID_FILTER_DAY);
        day = ShownNames();
        // Queried through the frame's update routing: Day must be checked, and Today must not be,
        // since the picker holds a date that is not today.
        CCommandState dayState(ID_FILTER_DAY), todayState(ID_FILTER_TODAY);
        Frame()->RouteCommandUpdate(dayState);
        Frame()->RouteCommandUpdate(todayState);
        dayMarked = dayState.GetCheck() == 1;
        todayMarked = todayState.GetCheck() == 1;
        // The Week filter leaves out Tea of 1 January and shows the alarms of 2 to 4 January.
        Command(ID_FILTER_WEEK);
        week = ShownNames();
        // The user picks another day: the list follows a moment later.
        Command(ID_FILTER_DAY);
        date = testutil::MakeTime(2099, 1, 4);
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
        // Builds the DTN_DATETIMECHANGE notification the picker sends when the user picks a date,
        // and sends it to the picker's parent. The list updates later, so the test waits up to
        // 2000 ms for it.
        NMDATETIMECHANGE change{};
        change.nmhdr.hwndFrom = picker;
        change.nmhdr.idFrom = ID_FILTER_BEGIN_DATE;
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.st = date;
        SendMessageW(GetParent(picker), WM_NOTIFY, ID_FILTER_BEGIN_DATE, reinterpret_cast<LPARAM>(&change));
        testutil::PumpTranslatedUntil([&] { return ShownNames() == std::vector<std::wstring>{L"Soup"}; }, 2000);
        picked = ShownNames();
        // Show All brings back all four alarms in their time order.
        Command(ID_FILTER_SHOW_ALL);
        all = ShownNames();
        PostExit();
    });
    EXPECT_TRUE(limits & GDTR_MAX);
    EXPECT_EQ(range[1].wYear, 3000) << "the filter's date ends on 31 December 3000";
    EXPECT_EQ(range[1].wMonth, 12);
    EXPECT_EQ(range[1].wDay, 31);
    EXPECT_EQ(day, std::vector<std::wstring>{L"Bread"});
    EXPECT_TRUE(dayMarked);
    EXPECT_FALSE(todayMarked) << "the picker does not show today";
    EXPECT_EQ(week, (std::vector<std::wstring>{L"Bread", L"Jam", L"Soup"}));
    EXPECT_EQ(picked, std::vector<std::wstring>{L"Soup"});
    EXPECT_EQ(all, (std::vector<std::wstring>{L"Tea", L"Bread", L"Jam", L"Soup"}));
}

TEST_F(MainWindow, ALanguageChangeTranslatesTheListAndKeepsItsSort)
{
    SeedAlarms({L"Tea", L"Bread"});
    std::wstring caption;
    std::vector<CGridSortKey> sort;
    std::wstring labelText;
    int labelWidth = 0;
    int paintedWidth = 0;
    std::wstring state;
    RunProgram([&] {
        Show();
        CReportGrid& grid = View()->GetGrid();
        // Sorting by name, descending, and then repopulating gives a sort of the user's own that
        // the language change must keep.
        grid.SetSortOrder({{1, false}});
        grid.Populate();
        theApp.m_language.LoadDefault();
        theApp.m_language.m_nLanguage = 1;
        // Broadcasts the language hint the way the Options dialog's switch does, so the view
        // translates its columns, cells and filter label.
        theApp.UpdateAllViews(nullptr, HINT_LANGUAGE_CHANGED, 0);
        caption = grid.GetColumn(4)->GetCaption();
        sort = grid.GetSortOrder();
        // Row 0, column 2: the state text of the first row, which must appear translated.
        state = grid.GetRowRecord(0)->GetItem(2)->GetCaption(nullptr);
        // The label paints its text in the interface font, right-aligned
        // ScaleX(7) from its right edge: all of it must lie inside.
        HWND label = GetDlgItem(GetDlgItem(View()->GetHwnd(), ID_FILTER_TOOLBAR_BAR), ID_FILTER_LABEL);
        wchar_t shown[64] = {};
        GetWindowTextW(label, shown, 64);
        labelText = shown;
        RECT rc{};
        GetClientRect(label, &rc);
        labelWidth = rc.right - rc.left;
        HDC dc = GetDC(label);
        // The text is measured in the interface font the label paints with. The DC's previous font
        // is put back before the DC is released.
        HGDIOBJ old = SelectObject(dc, GetUiFont());
        SIZE text{};
        GetTextExtentPoint32W(dc, labelText.c_str(), static_cast<int>(labelText.size()), &text);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        // The label needs the text's width plus the right-hand gap it paints at.
        paintedWidth = text.cx + ScaleX(7);
        PostExit();
    });
    EXPECT_EQ(caption, L"Дата");
    ASSERT_EQ(sort.size(), 1u);
    EXPECT_EQ(sort[0].column, 1);
    EXPECT_FALSE(sort[0].ascending) << "the user's sort stays";
    EXPECT_EQ(state, L"Активен");
    EXPECT_EQ(labelText, L"Фильтр:");
    // A client width smaller than the text plus its gap would clip the translated text.
    EXPECT_GE(labelWidth, paintedWidth) << "the label cuts its text";
}

} // namespace
