/*
 * Tests for the framework's document, frame and view wiring, command routing, update handlers,
 * status bar and message loop. They drive a test app whose handlers write lines into a shared
 * event log (GetEvents) and whose per-target handled and update ids come from GetRouting.
 * AppFixture builds the app and calls InitInstance without a loop, so tests send messages straight
 * to its windows. RunFixture runs the whole Main while a list of steps acts from inside the loop.
 * Each test sets any routing before starting the app, and TearDown puts the routing back to its
 * defaults.
 */
#include "TestApp.h"
#include "TestPump.h"
#include "TestResource.h"

#include "framework/DocumentTemplate.h"
#include "framework/FrameworkIds.h"

#include <gtest/gtest.h>

using namespace testapp;
using testutil::CLoopDeadline;

namespace {

// An application started without its loop; the tests send it messages.
class AppFixture : public ::testing::Test {
protected:
    // The log is shared across tests, so it is emptied first; Has, Count and IndexOf then see only
    // this test's lines.
    void SetUp() override { GetEvents().lines.clear(); }

    // ASSERT failures here only leave this helper, which is why every caller wraps it in
    // ASSERT_NO_FATAL_FAILURE. The first check confirms that building the app made it the one
    // GetApp returns.
    void StartApp()
    {
        m_app = std::make_unique<CTestApp>();
        ASSERT_EQ(GetApp(), m_app.get());
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(m_app->GetFrame(), nullptr);
        ASSERT_NE(m_app->GetView(), nullptr);
    }

    // The main window is destroyed before the documents are closed and the app is freed. The
    // routing, which outlives the fixture, is then reset so later tests start from an empty setup.
    void TearDown() override
    {
        if (m_app) {
            if (CWindow* main = m_app->GetMainWnd())
                main->DestroyWindow();
            m_app->CloseAllDocuments();
            m_app.reset();
        }
        GetRouting() = RoutingSetup();
    }

    HWND Frame() const { return m_app->GetFrame()->GetHwnd(); }
    // SendMessageW returns only after the handlers have run, so the log can be checked right away.
    // The notification code 0 makes this look like a menu command.
    void Command(UINT id) const { SendMessageW(Frame(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Stays null until StartApp or a RunFixture test fills it; TearDown checks for that.
    std::unique_ptr<CTestApp> m_app;
};

} // namespace

TEST_F(AppFixture, TemplateMakesDocumentFrameAndViewOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartApp());
    CTestDoc* document = m_app->GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(m_app->GetView()->GetDocument(), document);
    EXPECT_EQ(m_app->GetView()->GetParentFrame(), m_app->GetFrame());
    EXPECT_EQ(GetParent(m_app->GetView()->GetHwnd()), Frame());
    EXPECT_EQ(m_app->GetFrame()->GetActiveDocument(), document);
    EXPECT_FALSE(IsWindowVisible(Frame())) << "started hidden";
    // The document is made new before the view gets its initial update.
    EXPECT_LT(GetEvents().IndexOf(L"new document"), GetEvents().IndexOf(L"view initial update"));
    EXPECT_NE(GetMenu(Frame()), nullptr);

    // A second new document is the same document made new again.
    ASSERT_TRUE(m_app->OnFileNew());
    EXPECT_EQ(m_app->GetDocument(), document);
    // Two of each event and the same pointer show that the one document was reset rather than
    // replaced.
    EXPECT_EQ(GetEvents().Count(L"new document"), 2);
    EXPECT_EQ(GetEvents().Count(L"view initial update"), 2);
}

TEST_F(AppFixture, CommandsGoToViewDocumentFrameAppInThatOrder)
{
    // Each later target also handles the ids of the earlier ones.
    auto& r = GetRouting();
    r.view.handles = {2001};
    r.document.handles = {2001, 2002};
    r.frame.handles = {2001, 2002, 2003};
    r.app.handles = {2001, 2002, 2003, 2004};
    ASSERT_NO_FATAL_FAILURE(StartApp());
    struct Case {
        UINT id;
        const wchar_t* handledBy;
    };
    const Case cases[] = {{2001, L"view"}, {2002, L"document"}, {2003, L"frame"}, {2004, L"app"}};
    // With the overlapping handled ids, each id must land on the first target in the order view,
    // document, frame, app. For example, 2002 is skipped by the view and taken by the document.
    // Exactly one log line proves that no later target ran as well.
    for (const Case& c : cases) {
        GetEvents().lines.clear();
        Command(c.id);
        ASSERT_EQ(GetEvents().lines.size(), 1u) << c.id;
        EXPECT_EQ(GetEvents().lines[0], std::wstring(c.handledBy) + L" " + std::to_wstring(c.id));
    }
    GetEvents().lines.clear();
    // 2005 is handled by no target, so nothing is logged and RouteCommand reports false.
    Command(2005);
    EXPECT_TRUE(GetEvents().lines.empty());
    EXPECT_FALSE(m_app->GetFrame()->RouteCommand(2005));
}

TEST_F(AppFixture, CommandThatItsUpdateHandlerDisablesIsNotRun)
{
    auto& r = GetRouting();
    r.frame.handles = {2006, 2007, 2008};
    r.view.updates = {{2006, 0}};     // disabled by the first target along the route
    r.document.updates = {{2007, 1}}; // enabled explicitly
    r.app.updates = {{2008, 0}};      // the frame's own handler stands before the app's verdict
    ASSERT_NO_FATAL_FAILURE(StartApp());
    // The frame handles 2006, but the view's update handler disables it first, so it is not run.
    Command(2006);
    EXPECT_FALSE(GetEvents().Has(L"frame 2006"));
    Command(2007);
    EXPECT_TRUE(GetEvents().Has(L"frame 2007"));
    Command(2008);
    EXPECT_FALSE(GetEvents().Has(L"frame 2008")) << "an update handler anywhere on the route decides";
    // ID_TEST_EXIT, which also shows greyed in the File menu below, is not run when sent as a
    // command.
    Command(ID_TEST_EXIT);
    EXPECT_FALSE(GetEvents().Has(L"exit command"));
}

TEST_F(AppFixture, UpdateHandlersRunBeforeAMenuOpens)
{
    ASSERT_NO_FATAL_FAILURE(StartApp());
    HMENU bar = GetMenu(Frame());
    HMENU file = GetSubMenu(bar, 0);
    HMENU view = GetSubMenu(bar, 2);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(view, nullptr);
    // Greyed by hand, so that the update handler has something to undo.
    EnableMenuItem(file, ID_TEST_NEW, MF_BYCOMMAND | MF_GRAYED);

    // The low word of the lparam is the popup's position in the bar (0 for File), and FALSE says
    // it is not the window menu. The frame runs the update handlers for that popup's items.
    SendMessageW(Frame(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE));
    UINT newState = GetMenuState(file, ID_TEST_NEW, MF_BYCOMMAND);
    EXPECT_FALSE(newState & MF_GRAYED);
    EXPECT_TRUE(newState & MF_CHECKED);
    wchar_t text[64] = {};
    GetMenuStringW(file, ID_TEST_NEW, text, 64, MF_BYCOMMAND);
    // Besides enabling and checking the item, its update handler also sets its text.
    EXPECT_STREQ(text, L"&New thing\tCtrl+N");
    EXPECT_TRUE(GetMenuState(file, ID_TEST_EXIT, MF_BYCOMMAND) & MF_GRAYED);

    SendMessageW(Frame(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(2, FALSE));
    EXPECT_TRUE(GetMenuState(view, ID_TEST_ORPHAN, MF_BYCOMMAND) & MF_GRAYED) << "no handler: greyed";
    EXPECT_TRUE(GetMenuState(view, ID_TEST_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);

    // The status bar command belongs to the frame: it hides the bar, and the mark follows.
    Command(ID_TEST_STATUS_BAR);
    // After the command, the bar's window no longer has the visible style.
    EXPECT_FALSE(m_app->GetFrame()->m_statusBar.HasVisibleStyle());
    SendMessageW(Frame(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(2, FALSE));
    EXPECT_FALSE(GetMenuState(view, ID_TEST_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(AppFixture, ToolbarClicksTakeTheFrameRouting)
{
    ASSERT_NO_FATAL_FAILURE(StartApp());
    HWND toolBar = m_app->GetView()->m_toolBar.GetHwnd();
    ASSERT_NE(toolBar, nullptr);
    // What a click makes the toolbar send to its parent, the view.
    SendMessageW(GetParent(toolBar), WM_COMMAND, MAKEWPARAM(ID_TEST_NEW, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolBar));
    // The view passes the click on to the routing, so the new command runs.
    EXPECT_TRUE(GetEvents().Has(L"new"));
    m_app->GetDocument()->m_bCopyEnabled = false;
    SendMessageW(GetParent(toolBar), WM_COMMAND, MAKEWPARAM(ID_TEST_COPY, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolBar));
    // Once the document reports copy as disabled, a toolbar click on copy is refused as well.
    EXPECT_FALSE(GetEvents().Has(L"copy"));
}

TEST_F(AppFixture, ControlNotificationsAreNoCommands)
{
    auto& r = GetRouting();
    r.frame.handles = {2001};
    ASSERT_NO_FATAL_FAILURE(StartApp());
    // A control whose id equals a command, as a combo box in a toolbar may have.
    const auto control = reinterpret_cast<LPARAM>(m_app->GetView()->m_toolBar.GetHwnd());
    // BN_CLICKED is 0, the same code as a menu, so a button click differs from a menu only by its
    // non-null control handle. The combo notifications carry other codes and must not run the
    // command.
    const struct {
        const char* what;
        WORD code;
        LPARAM from;
        bool runs;
    } cases[] = {
        {"menu", 0, 0, true},
        {"accelerator", 1, 0, true},
        {"button click", BN_CLICKED, control, true},
        {"CBN_SELCHANGE", CBN_SELCHANGE, control, false},
        {"CBN_DROPDOWN", CBN_DROPDOWN, control, false},
    };
    // Both the frame and the view must give the same verdict for every case.
    for (HWND target : {Frame(), m_app->GetView()->GetHwnd()}) {
        for (const auto& c : cases) {
            GetEvents().lines.clear();
            SendMessageW(target, WM_COMMAND, MAKEWPARAM(2001, c.code), c.from);
            EXPECT_EQ(GetEvents().Has(L"frame 2001"), c.runs) << c.what << (target == Frame() ? " at the frame" : " at the view");
        }
    }
}

TEST_F(AppFixture, StatusBarShowsPromptsInTheFirstPane)
{
    ASSERT_NO_FATAL_FAILURE(StartApp());
    CWndStatusBar& bar = m_app->GetFrame()->m_statusBar;
    // The second pane is the one bound to ID_TEST_STATUS_PANE; an unknown id maps to -1.
    ASSERT_EQ(bar.GetPaneCount(), 2u);
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_STATUS_PANE), 1);
    EXPECT_EQ(bar.CommandToIndex(12345), -1);

    // A wparam id shows that command's prompt. With wparam 0, the lparam is read as the text
    // itself.
    SendMessageW(Frame(), kWmSetMessageString, ID_TEST_NEW, 0);
    EXPECT_EQ(bar.GetPaneText(0), L"Create a new thing");
    SendMessageW(Frame(), kWmSetMessageString, 0, reinterpret_cast<LPARAM>(L"literal"));
    EXPECT_EQ(bar.GetPaneText(0), L"literal");
    // Choosing a menu item shows its prompt.
    SendMessageW(Frame(), WM_MENUSELECT, MAKEWPARAM(ID_TEST_COPY, MF_STRING),
                 reinterpret_cast<LPARAM>(GetSubMenu(GetMenu(Frame()), 1)));
    // Selecting the copy item leaves the first pane empty.
    EXPECT_EQ(bar.GetPaneText(0), L"");
    SendMessageW(Frame(), WM_MENUSELECT, MAKEWPARAM(ID_TEST_NEW, MF_STRING),
                 reinterpret_cast<LPARAM>(GetSubMenu(GetMenu(Frame()), 0)));
    EXPECT_EQ(bar.GetPaneText(0), L"Create a new thing");

    bar.SetPaneText(static_cast<size_t>(bar.CommandToIndex(ID_TEST_STATUS_PANE)), L"Selected: 1, Total: 3");
    wchar_t text[64] = {};
    // The text is read back through the status window's own message, to show it reached the
    // control.
    SendMessageW(bar.GetHwnd(), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Selected: 1, Total: 3");
}

TEST_F(AppFixture, DocumentBroadcastSkipsTheSender)
{
    ASSERT_NO_FATAL_FAILURE(StartApp());
    CTestDoc* document = m_app->GetDocument();
    // Two stack views join the app's view, so the document then holds three.
    CTestView second;
    second.m_strName = L"second";
    CTestView third;
    third.m_strName = L"third";
    document->AddView(&second);
    document->AddView(&third);
    ASSERT_EQ(document->GetViews().size(), 3u);

    GetEvents().lines.clear();
    // The sender, second, gets no update; the app's view (named "view") and third do.
    document->UpdateAllViews(&second, 101, 7);
    EXPECT_TRUE(GetEvents().Has(L"view update 101 7"));
    EXPECT_TRUE(GetEvents().Has(L"third update 101 7"));
    EXPECT_FALSE(GetEvents().Has(L"second update 101 7"));

    GetEvents().lines.clear();
    // With no sender, all three views are updated.
    document->UpdateAllViews(nullptr, 100, 0);
    EXPECT_EQ(GetEvents().lines.size(), 3u);

    // Removing a view also clears that view's document pointer.
    document->RemoveView(&third);
    EXPECT_EQ(third.GetDocument(), nullptr);
    EXPECT_EQ(document->GetViews().size(), 2u);
}

TEST_F(AppFixture, DocumentGoneFirstLeavesViewsWithoutADocument)
{
    // The view outlives the document, whose destruction must detach it.
    CTestView view;
    {
        CTestDoc document;
        document.AddView(&view);
        EXPECT_EQ(view.GetDocument(), &document);
    }
    EXPECT_EQ(view.GetDocument(), nullptr);
}

namespace {

class RunFixture : public AppFixture {
protected:
    // The whole run: InitInstance, the loop with the steps, the shut-down.
    int RunApp()
    {
        // m_bExpired records whether the 5000 ms deadline had passed when Main returned.
        CLoopDeadline deadline(5000);
        int code = m_app->Main(GetModuleHandleW(nullptr), SW_HIDE);
        m_bExpired = deadline.Expired();
        return code;
    }
    bool m_bExpired = false;
};

} // namespace

TEST_F(RunFixture, LoopRunsShortcutsIdleUpdatesAndEndsWithTheFrame)
{
    m_app = std::make_unique<CTestApp>();
    // The frame is shown in this run, unlike in the fixture tests.
    m_app->m_bShowFrame = true;
    CTestApp& app = *m_app;
    bool copyDisabledAtFirst = false;
    bool copyEnabledLater = false;
    bool documentAliveAfterClose = false;
    // Each step returns false while what it waits for has not happened yet, and true to go on to
    // the next step.
    app.m_steps.push_back([&] {
        // A shortcut pressed in the view: the frame's table turns it into the command.
        PostMessageW(app.GetView()->GetHwnd(), WM_KEYDOWN, VK_F5, 0);
        return true;
    });
    // Waits until the F5 key has turned into the new command.
    app.m_steps.push_back([&] { return GetEvents().Has(L"new"); });
    app.m_steps.push_back([&] {
        // Buttons start enabled; an idle pass asks the document, which says no.
        if (app.GetView()->m_toolBar.IsButtonEnabled(ID_TEST_COPY))
            return false;
        copyDisabledAtFirst = true;
        app.GetDocument()->m_bCopyEnabled = true;
        return true;
    });
    app.m_steps.push_back([&] {
        // The next idle pass enables the button; F6 then reaches the document.
        if (!app.GetView()->m_toolBar.IsButtonEnabled(ID_TEST_COPY))
            return false;
        copyEnabledLater = true;
        PostMessageW(app.GetView()->GetHwnd(), WM_KEYDOWN, VK_F6, 0);
        return true;
    });
    app.m_steps.push_back([&] { return GetEvents().Has(L"copy"); });
    // Closing the frame is what must end the loop.
    app.m_steps.push_back([&] {
        PostMessageW(app.GetFrame()->GetHwnd(), WM_CLOSE, 0, 0);
        return true;
    });
    app.m_steps.push_back([&] {
        documentAliveAfterClose = app.GetDocument() != nullptr && !GetEvents().Has(L"document deleted");
        return true;
    });

    EXPECT_EQ(RunApp(), 0);
    ASSERT_FALSE(m_bExpired) << "the loop did not end with the frame";
    EXPECT_TRUE(copyDisabledAtFirst);
    EXPECT_TRUE(copyEnabledLater);
    EXPECT_TRUE(GetEvents().Has(L"new"));
    EXPECT_TRUE(GetEvents().Has(L"copy"));
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    // The document outlives the loop and goes before ExitInstance.
    int returned = GetEvents().IndexOf(L"run returned");
    int deleted = GetEvents().IndexOf(L"document deleted");
    int exited = GetEvents().IndexOf(L"exit instance");
    EXPECT_GE(returned, 0);
    EXPECT_GT(deleted, returned);
    EXPECT_GT(exited, deleted);
    EXPECT_EQ(GetEvents().Count(L"exit instance"), 1);
    EXPECT_EQ(app.GetDocument(), nullptr);
}

TEST_F(RunFixture, EndOfSessionTakesTheExitRoadOnce)
{
    m_app = std::make_unique<CTestApp>();
    CTestApp& app = *m_app;
    bool nothingAtFalse = false;
    bool shutDownDuringMessage = false;
    app.m_steps.push_back([&] {
        // wparam FALSE means the session is not ending, so nothing may shut down.
        SendMessageW(app.GetFrame()->GetHwnd(), WM_ENDSESSION, FALSE, 0);
        nothingAtFalse = !GetEvents().Has(L"exit instance") && app.GetMainWnd() != nullptr;
        // With TRUE, ExitInstance and document deletion must both happen inside this call, before
        // the loop returns.
        SendMessageW(app.GetFrame()->GetHwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        // The process may end as soon as the message returns: all is done by then.
        shutDownDuringMessage = GetEvents().Has(L"exit instance") && GetEvents().Has(L"document deleted") &&
                                !GetEvents().Has(L"run returned");
        return true;
    });
    // Only the deadline and the logged shut-down are checked; the exit code is not.
    RunApp();
    ASSERT_FALSE(m_bExpired);
    EXPECT_TRUE(nothingAtFalse);
    EXPECT_TRUE(shutDownDuringMessage);
    EXPECT_EQ(GetEvents().Count(L"exit instance"), 1);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
}

TEST_F(RunFixture, FailedStartDestroysTheFrameAndStillExits)
{
    // Runs the normal start, so the frame and document exist, then reports failure. Main must skip
    // the loop yet still delete the document, run ExitInstance once and leave no main window.
    struct CFailingApp : CTestApp {
        bool InitInstance() override
        {
            CTestApp::InitInstance();
            return false;
        }
    };
    m_app = std::make_unique<CFailingApp>();
    RunApp();
    EXPECT_FALSE(m_bExpired);
    EXPECT_FALSE(GetEvents().Has(L"run returned"));
    EXPECT_TRUE(GetEvents().Has(L"document deleted"));
    EXPECT_EQ(GetEvents().Count(L"exit instance"), 1);
    EXPECT_EQ(m_app->GetMainWnd(), nullptr);
}
