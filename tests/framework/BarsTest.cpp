/*
 * Tests the command-bar framework: a menu model read from a menu resource, the native menu built
 * from it that keeps up with caption changes, the frame's command bars and popup menus, toolbar
 * resources and hosted windows, idle updates and the status bar's pane layout. Tests that need a
 * frame create a testapp::CTestApp, call InitInstance, and finish by destroying the main window
 * and then closing the documents. The toolbar tests instead parent the toolbar to a bare CWndHost
 * popup, which records each WM_COMMAND and WM_NOTIFY it receives. WalkBar reads the model side and
 * MenuText reads the built HMENU side, so a test can change one and check the other.
 */
#include "framework/CommandBars.h"
#include "framework/FrameworkIds.h"
#include "framework/MenuModel.h"
#include "framework/WndStatusBar.h"
#include "framework/WndToolBar.h"

#include "TestApp.h"
#include "TestPump.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads an item's text by position, not by command id. The 128-character buffer holds at most 127
// characters and the terminator, so longer texts come back cut. A position with no item leaves the
// zeroed buffer untouched, so the result is an empty string.
std::wstring MenuText(HMENU menu, UINT position)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// Visits every control of the bar and of its popups, three levels deep, as
// the language walkers do.
void WalkBar(CMenuModel* bar, const std::function<void(CBarControl&)>& visit, int level = 0)
{
    // Level 0 is the bar itself, so the bar, its popups and their popups are visited, which makes
    // three levels. A control with no popup returns here through the null check.
    if (!bar || level > 2)
        return;
    for (size_t i = 0; i < bar->GetCount(); ++i) {
        CBarControl* control = bar->GetAt(i);
        // The visit runs before the descent, so a popup's own caption is changed before the
        // captions of its items.
        visit(*control);
        WalkBar(control->GetPopup(), visit, level + 1);
    }
}

// Parent window for the toolbar tests. It records which messages reached it without changing how
// they are handled.
class CWndHost : public CWindow {
public:
    bool CreateHost()
    {
        WNDCLASSEXW wc{};
        wc.lpszClassName = L"FrameworkTestHost";
        // Create runs only when registration succeeded, because the && stops at the first false.
        return RegisterWindowClass(wc) &&
               Create(0, L"FrameworkTestHost", L"Host", WS_POPUP, 0, 0, 500, 200, nullptr, 0);
    }
    // Message and wParam pairs in the order they arrived; tests read back() for the latest one.
    std::vector<std::pair<UINT, WPARAM>> m_received;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Only records, then always passes the message to the base procedure.
        if (msg == WM_COMMAND || msg == WM_NOTIFY)
            m_received.emplace_back(msg, wParam);
        return CWindow::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

// The File popup holds New, a separator and Exit, yet counts two controls: the separator only sets
// BeginGroup on Exit. The built menu shows New as "&New\tCtrl+N", so the loader keeps the caption
// and the shortcut text apart.
TEST(MenuModel, LoadsCaptionsApartFromShortcutsThreeLevelsDeep)
{
    CMenuModel bar;
    ASSERT_TRUE(bar.LoadMenuResource(IDR_TEST_MENU));
    ASSERT_EQ(bar.GetCount(), 3u);
    EXPECT_EQ(bar.GetAt(0)->GetCaption(), L"&File");
    EXPECT_EQ(bar.GetAt(0)->GetType(), BarControlType::Popup);

    CMenuModel* file = bar.GetAt(0)->GetPopup();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetCount(), 2u) << "the separator is a group, not a control";
    EXPECT_EQ(file->GetAt(0)->GetCaption(), L"&New");
    EXPECT_EQ(file->GetAt(0)->GetShortcutText(), L"Ctrl+N");
    EXPECT_EQ(file->GetAt(0)->GetId(), static_cast<UINT>(ID_TEST_NEW));
    EXPECT_FALSE(file->GetAt(0)->GetBeginGroup());
    EXPECT_EQ(file->GetAt(1)->GetCaption(), L"E&xit");
    EXPECT_TRUE(file->GetAt(1)->GetShortcutText().empty());
    EXPECT_TRUE(file->GetAt(1)->GetBeginGroup());

    // The second item of the second popup is itself a popup, which is the third level.
    CBarControl* more = bar.GetAt(1)->GetPopup()->GetAt(1);
    ASSERT_NE(more->GetPopup(), nullptr);
    EXPECT_EQ(more->GetPopup()->GetAt(0)->GetCaption(), L"&Deep");
    // By default FindControl reaches the third level. With false as second argument it does not
    // reach it and returns nullptr.
    EXPECT_EQ(bar.FindControl(ID_TEST_DEEP), more->GetPopup()->GetAt(0));
    EXPECT_EQ(bar.FindControl(ID_TEST_DEEP, false), nullptr);
    // An id that names no menu resource makes loading fail.
    EXPECT_FALSE(bar.LoadMenuResource(9999));
}

TEST(MenuModel, BuiltMenuFollowsCaptionChangesAndKeepsTheShortcut)
{
    CMenuModel bar;
    ASSERT_TRUE(bar.LoadMenuResource(IDR_TEST_MENU));
    // The returned HMENU stays tied to the model, so later SetCaption calls show in it. Destroying
    // it is left to the caller, as the end of this test does.
    HMENU menu = bar.BuildMenu(true);
    ASSERT_NE(menu, nullptr);
    HMENU file = GetSubMenu(menu, 0);
    EXPECT_EQ(MenuText(file, 0), L"&New\tCtrl+N");
    // In the native menu the separator takes position 1, so Exit is at position 2 while it is
    // index 1 in the model.
    EXPECT_EQ(GetMenuItemID(file, 2), static_cast<UINT>(ID_TEST_EXIT)) << "separator at 1";

    bar.GetAt(0)->SetCaption(L"&Datei");
    bar.GetAt(0)->GetPopup()->GetAt(0)->SetCaption(L"&Neu");
    bar.GetAt(0)->GetPopup()->GetAt(1)->SetCaption(L"&Beenden");
    // The third-level item is reached through two popups, like the walk in WalkBar.
    bar.GetAt(1)->GetPopup()->GetAt(1)->GetPopup()->GetAt(0)->SetCaption(L"&Tief");
    EXPECT_EQ(MenuText(menu, 0), L"&Datei");
    // Only the caption was changed; the tab and the shortcut text are still appended to it.
    EXPECT_EQ(MenuText(file, 0), L"&Neu\tCtrl+N");
    EXPECT_EQ(MenuText(file, 2), L"&Beenden");
    EXPECT_EQ(MenuText(GetSubMenu(GetSubMenu(menu, 1), 1), 0), L"&Tief");
    DestroyMenu(menu);
}

// The frame's menu bar is a CMenuModel titled "Main Menu", and the frame also has a shortcut
// table. Wrapping each caption in brackets through the model shows at once in the frame's HMENU,
// at every level, with shortcuts kept.
TEST(CommandBars, MenuBarOfTheFrameCanBeWalkedAndTranslated)
{
    testapp::CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    HWND frame = app.GetFrame()->GetHwnd();
    CCommandBars* bars = app.GetFrame()->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(bars->GetMenuBar(), nullptr);
    EXPECT_EQ(bars->GetMenuBar()->GetTitle(), L"Main Menu");
    EXPECT_NE(bars->GetShortcuts(), nullptr);

    int visited = 0;
    WalkBar(bars->GetMenuBar(), [&](CBarControl& control) {
        ++visited;
        control.SetCaption(L"[" + control.GetCaption() + L"]");
    });
    // 10 is the total number of controls across all three levels of the test frame's menu, counted
    // once each.
    EXPECT_EQ(visited, 10);
    HMENU menu = GetMenu(frame);
    EXPECT_EQ(MenuText(menu, 1), L"[&Edit]");
    EXPECT_EQ(MenuText(GetSubMenu(menu, 1), 0), L"[&Copy]\tCtrl+C");
    EXPECT_EQ(MenuText(GetSubMenu(GetSubMenu(menu, 1), 1), 0), L"[&Deep]");

    // The window is destroyed before the documents are closed, the same teardown order used by
    // every frame test here.
    app.GetMainWnd()->DestroyWindow();
    app.CloseAllDocuments();
}

// TrackPopupMenu runs a modal menu loop that does not return until the menu closes. A thread timer
// fires inside that loop, reads the state the update handlers gave to Copy, and closes the menu.
TEST(CommandBars, PopupMenuRunsUpdateHandlersAndRoutesItsCommand)
{
    testapp::GetEvents().lines.clear();
    testapp::CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    HWND frame = app.GetFrame()->GetHwnd();
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    HMENU loaded = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TEST_POPUP));
    HMENU popup = GetSubMenu(loaded, 0);
    // Static, because the lambda below is converted to a plain TIMERPROC pointer and so cannot
    // capture locals.
    static HMENU s_popup;
    static UINT s_copyState;
    s_popup = popup;
    s_copyState = 0;
    // While the menu is open: read what the update handlers made of it, then choose "New".
    UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_copyState = GetMenuState(s_popup, ID_TEST_COPY, MF_BYCOMMAND);
        EndMenu();
    });
    // Checked after the menu loop returns, to show that the timer, not the time limit, ended the
    // menu.
    testutil::CLoopDeadline deadline(3000);
    EXPECT_TRUE(app.GetFrame()->GetCommandBars()->TrackPopupMenu(popup, TPM_RIGHTBUTTON, 10, 10));
    // Also killed here in case the menu closed before the timer fired.
    KillTimer(nullptr, timer);
    EXPECT_FALSE(deadline.Expired());
    // Copy is grayed while the menu is open, so the update handlers ran before the menu showed.
    EXPECT_TRUE(s_copyState & MF_GRAYED) << "the document disables Copy";
    // Destroying the loaded menu also destroys its submenu, the popup that was shown.
    DestroyMenu(loaded);

    // A chosen item arrives as WM_COMMAND at the frame, which routes it.
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_TEST_NEW, 0), 0);
    // The command is posted, so it takes the frame's normal queue path. PumpUntil pumps messages
    // until the event log has "new" or 2000 ms pass.
    EXPECT_TRUE(testutil::PumpUntil([] { return testapp::GetEvents().Has(L"new"); }, 2000));

    app.GetMainWnd()->DestroyWindow();
    app.CloseAllDocuments();
}

// One layout is WORDs with a leading version of 1, then width, height, count and ids. The other is
// DWORDs without the version. Both give the same three ids. The second parse leaves exactly three
// ids, not six, so the parser replaces the vector's contents rather than appending.
TEST(ToolBar, ParsesBothLayoutsOfTheToolbarResource)
{
    const WORD microsoft[] = {1, 16, 15, 3, 350, 0, 168};
    const DWORD gnu[] = {16, 15, 3, 350, 0, 168};
    const WORD badVersion[] = {2, 16, 15, 1, 350};
    std::vector<UINT> ids;
    ASSERT_TRUE(ParseToolBarResource(microsoft, sizeof(microsoft), ids));
    EXPECT_EQ(ids, (std::vector<UINT>{350, 0, 168}));
    ASSERT_TRUE(ParseToolBarResource(gnu, sizeof(gnu), ids));
    EXPECT_EQ(ids, (std::vector<UINT>{350, 0, 168}));
    // Cutting 4 bytes drops the last DWORD id, so the stated count of 3 no longer fits the data
    // and parsing fails.
    EXPECT_FALSE(ParseToolBarResource(gnu, sizeof(gnu) - 4, ids)) << "count does not match the size";
    // Version 2 is rejected.
    EXPECT_FALSE(ParseToolBarResource(badVersion, sizeof(badVersion), ids));
    EXPECT_FALSE(ParseToolBarResource(nullptr, 0, ids));
}

TEST(ToolBar, ButtonsCarryTooltipsAndHostWindows)
{
    CWndHost host;
    ASSERT_TRUE(host.CreateHost());
    CWndToolBar toolBar;
    HWND label = nullptr;
    // The factory is called with a control's id. For any other id it returns nullptr, and only
    // ID_TEST_CUSTOM gets a window.
    toolBar.SetCustomControlFactory([&](UINT id) -> HWND {
        if (id != ID_TEST_CUSTOM)
            return nullptr;
        // The label is first created as a child of the host; the check further down shows the
        // toolbar takes it over as parent.
        label = CreateWindowExW(0, L"STATIC", L"Begin:", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 60, 20,
                                host.GetHwnd(), nullptr, nullptr, nullptr);
        return label;
    });
    ASSERT_TRUE(toolBar.CreateToolBar(host.GetHwnd(), 0xE800));
    ASSERT_TRUE(toolBar.LoadToolBar(IDR_TEST_TOOLBAR));
    CMenuModel& controls = toolBar.GetControls();
    // The test toolbar resource yields four controls.
    ASSERT_EQ(controls.GetCount(), 4u);

    CBarControl* newButton = controls.FindControl(ID_TEST_NEW);
    EXPECT_EQ(newButton->GetTooltip(), L"New");
    // New has both a tooltip and a description. Copy has a tooltip only and starts a group.
    EXPECT_EQ(newButton->GetDescription(), L"Create a new thing");
    CBarControl* copy = controls.FindControl(ID_TEST_COPY);
    EXPECT_EQ(copy->GetTooltip(), L"Copy");
    EXPECT_TRUE(copy->GetDescription().empty());
    EXPECT_TRUE(copy->GetBeginGroup());

    // The hosted window lives in the toolbar, over the place kept for it.
    CBarControl* custom = controls.FindControl(ID_TEST_CUSTOM);
    ASSERT_EQ(custom->GetType(), BarControlType::Custom);
    ASSERT_EQ(custom->GetWindow(), label);
    EXPECT_EQ(GetParent(label), toolBar.GetHwnd());
    RECT place{};
    // The placeholder button's index, found by command id; TB_GETITEMRECT gives its rectangle in
    // toolbar client coordinates.
    LRESULT index = SendMessageW(toolBar.GetHwnd(), TB_COMMANDTOINDEX, ID_TEST_CUSTOM, 0);
    SendMessageW(toolBar.GetHwnd(), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&place));
    RECT rc{};
    GetWindowRect(label, &rc);
    // A RECT is two POINTs, so this maps both corners from screen coordinates to toolbar client
    // coordinates before the left edges are compared.
    MapWindowPoints(nullptr, toolBar.GetHwnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, place.left);
    // The placeholder is as wide as the label was created, 60 pixels.
    EXPECT_EQ(place.right - place.left, 60);

    // A wider label pushes the buttons after it to the right.
    ASSERT_TRUE(toolBar.SetControlSize(ID_TEST_CUSTOM, SIZE{90, 20}));
    RECT next{};
    SendMessageW(toolBar.GetHwnd(), TB_GETITEMRECT, static_cast<WPARAM>(index + 1), reinterpret_cast<LPARAM>(&next));
    // The next button's left edge moves to at least the placeholder's left plus the new width of
    // 90.
    EXPECT_GE(next.left, place.left + 90);
    EXPECT_FALSE(toolBar.SetControlSize(ID_TEST_NEW, SIZE{10, 10})) << "only hosted windows have a size";

    // What the hosted window tells its parent reaches the toolbar's parent.
    SendMessageW(toolBar.GetHwnd(), WM_COMMAND, MAKEWPARAM(ID_TEST_CUSTOM, STN_CLICKED), reinterpret_cast<LPARAM>(label));
    ASSERT_FALSE(host.m_received.empty());
    EXPECT_EQ(host.m_received.back().first, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(host.m_received.back().second), ID_TEST_CUSTOM);
}

TEST(ToolBar, TextsFollowTheModelAndCheckBoxesShowTheirCaption)
{
    CWndHost host;
    ASSERT_TRUE(host.CreateHost());
    CWndToolBar toolBar;
    ASSERT_TRUE(toolBar.CreateToolBar(host.GetHwnd(), 0xE800));
    ASSERT_TRUE(toolBar.LoadToolBar(IDR_TEST_TOOLBAR));
    // Fetched by command id, since TBIF_BYINDEX is not set. The 64-character buffer cuts longer
    // texts.
    auto buttonText = [&](UINT id) {
        wchar_t text[64] = {};
        TBBUTTONINFOW info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_TEXT;
        info.pszText = text;
        info.cchText = 64;
        SendMessageW(toolBar.GetHwnd(), TB_GETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
        return std::wstring(text);
    };
    EXPECT_EQ(buttonText(ID_TEST_NEW), L"New");
    CBarControl* newButton = toolBar.GetControls().FindControl(ID_TEST_NEW);
    newButton->SetTooltip(L"Neu");
    // For an ordinary button the shown text follows the tooltip.
    EXPECT_EQ(buttonText(ID_TEST_NEW), L"Neu");

    // Turns the button into a check box. From then on the shown text follows the caption, while
    // the tooltip is kept apart.
    ASSERT_TRUE(toolBar.SetCheckBox(ID_TEST_CHECKBOX));
    CBarControl* check = toolBar.GetControls().FindControl(ID_TEST_CHECKBOX);
    EXPECT_TRUE(check->IsCheckBox());
    check->SetCaption(L"Draw marks");
    check->SetTooltip(L"Marks tip");
    EXPECT_EQ(buttonText(ID_TEST_CHECKBOX), L"Draw marks");
    EXPECT_EQ(check->GetTooltip(), L"Marks tip");
}

// OnIdle passes the document's state to the toolbar only while the frame is visible. A hidden
// frame keeps its old state until the first idle pass after it shows again.
TEST(ToolBar, IdleUpdatesTheButtonsOnlyWhileTheFrameShows)
{
    testapp::CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    HWND frame = app.GetFrame()->GetHwnd();
    HWND toolBar = app.GetView()->m_toolBar.GetHwnd();
    auto copyEnabled = [&] { return SendMessageW(toolBar, TB_ISBUTTONENABLED, ID_TEST_COPY, 0) != 0; };

    ShowWindow(frame, SW_SHOWNOACTIVATE);
    // Clearing the flag makes the document report Copy as disabled at the next update.
    app.GetDocument()->m_bCopyEnabled = false;
    app.OnIdle(0);
    EXPECT_FALSE(copyEnabled()) << "a shown frame takes the document's state";

    ShowWindow(frame, SW_HIDE);
    app.GetDocument()->m_bCopyEnabled = true;
    app.OnIdle(0);
    // Copy stays disabled although the document now enables it, which shows the hidden pass
    // skipped the update.
    EXPECT_FALSE(copyEnabled()) << "a hidden frame is left alone";

    ShowWindow(frame, SW_SHOWNOACTIVATE);
    app.OnIdle(0);
    EXPECT_TRUE(copyEnabled()) << "the first idle pass after showing catches up";

    app.GetMainWnd()->DestroyWindow();
    app.CloseAllDocuments();
}

// ComputePaneEdges returns each pane's right edge, a running sum. With one stretch pane and total
// 1000, the fixed 300 leaves 700, giving edges 700 and 1000. With total 500 the stretch pane would
// get 200, so it keeps its own 300 and the edges run past the total to 600. With no stretch pane
// the total is ignored, so edges are 100 and 300. With widths 10, 10, 10 and total 111, the 101
// left beside the fixed pane is split 50 and 51, the odd pixel going to the last stretch pane.
TEST(StatusBar, StretchPaneTakesWhatTheOthersLeave)
{
    struct Case {
        std::vector<int> widths;
        std::vector<bool> stretch;
        int total;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {{300, 300}, {true, false}, 1000, {700, 1000}},
        {{300, 300}, {true, false}, 500, {300, 600}},  // never narrower than its own width
        {{100, 200}, {false, false}, 1000, {100, 300}},
        {{10, 10, 10}, {true, false, true}, 111, {50, 60, 111}},
        {{}, {}, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWndStatusBar::ComputePaneEdges(c.widths, c.stretch, c.total), c.edges) << c.total;
}
