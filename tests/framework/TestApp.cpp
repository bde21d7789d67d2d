/*
 * Implements the test application's document, view, frame and app objects; each constructor maps
 * the routed test commands listed for it in the shared RoutingSetup, and every handled command and
 * lifecycle step is written as a line to the shared Events list. Which ids get a command or update
 * handler is read from GetRouting() only in the constructors, so a test must fill it before the
 * objects are built. The verdicts themselves are read again each time an update runs. InitInstance
 * builds the document, frame and view through one template and starts a timer that runs queued
 * steps inside Run's loop.
 */
#include "TestApp.h"

#include "TestResource.h"

#include "framework/DocumentTemplate.h"

#include <algorithm>

namespace testapp {

namespace {

// Maps a handler for each id in handles and an update handler for each id that has a verdict, each
// as a one-id range. The two lists are independent, so a target can update a command it does not
// handle.
void MapRouted(const TargetSetup& setup, const std::function<void(UINT)>& mapHandler,
               const std::function<void(UINT)>& mapUpdate)
{
    for (UINT id : setup.handles)
        mapHandler(id);
    for (const auto& update : setup.updates)
        mapUpdate(update.first);
}

// Scans every verdict: a nonzero one enables the command and zero disables it. When an id appears
// twice, the last match wins, so {{2003,1},{2003,0}} leaves 2003 disabled. With no match the state
// is left as it was.
void ApplyVerdict(const TargetSetup& setup, CCommandState& state)
{
    for (const auto& update : setup.updates) {
        if (update.first == state.GetId())
            state.Enable(update.second != 0);
    }
}

} // namespace

// A line is present exactly when the linear search finds its first index.
bool Events::Has(const std::wstring& line) const { return IndexOf(line) >= 0; }

int Events::Count(const std::wstring& line) const
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int Events::IndexOf(const std::wstring& line) const
{
    auto it = std::find(lines.begin(), lines.end(), line);
    // The index is the distance from the start, so for lines {"a","b"} IndexOf("b") gives 1.
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

Events& GetEvents()
{
    // A function-local static: one list for the whole process, built on first use, so lines from
    // earlier app objects stay until something clears lines.
    static Events events;
    return events;
}

RoutingSetup& GetRouting()
{
    // One routing setup for the process, shared by every target object and read by each one's
    // constructor.
    static RoutingSetup setup;
    return setup;
}

// Document

CTestDoc::CTestDoc()
{
    MapRouted(
        GetRouting().document, [this](UINT id) { MapCommandRange(id, id, &CTestDoc::OnRouted); },
        [this](UINT id) { MapUpdateRange(id, id, &CTestDoc::OnUpdateRouted); });
    // Copy is enabled only while m_bCopyEnabled is true, and it starts false.
    MapCommand(ID_TEST_COPY, &CTestDoc::OnCopy, &CTestDoc::OnUpdateCopy);
}

CTestDoc::~CTestDoc() { GetEvents().Add(L"document deleted"); }

bool CTestDoc::OnNewDocument()
{
    GetEvents().Add(L"new document");
    // The line is added before the base call, so it comes before any event the base work causes.
    return CDocumentBase::OnNewDocument();
}

// Routed lines name the target and id, for example "document 2003", so tests can see which target
// got the command.
void CTestDoc::OnRouted(UINT id) { GetEvents().Add(L"document " + std::to_wstring(id)); }
void CTestDoc::OnUpdateRouted(CCommandState& state) { ApplyVerdict(GetRouting().document, state); }
void CTestDoc::OnUpdateCopy(CCommandState& state) { state.Enable(m_bCopyEnabled); }
void CTestDoc::OnCopy() { GetEvents().Add(L"copy"); }

// View

CTestView::CTestView()
{
    MapRouted(
        GetRouting().view, [this](UINT id) { MapCommandRange(id, id, &CTestView::OnRouted); },
        [this](UINT id) { MapUpdateRange(id, id, &CTestView::OnUpdateRouted); });
    MapCommand(ID_TEST_NEW, &CTestView::OnNew, &CTestView::OnUpdateNew);
}

void CTestView::OnUpdate(CViewBase*, LPARAM hint, LPARAM extra)
{
    // For the name "view", hint 5 and extra 0 the line reads "view update 5 0".
    GetEvents().Add(m_strName + L" update " + std::to_wstring(hint) + L" " + std::to_wstring(extra));
}

void CTestView::OnInitialUpdate() { GetEvents().Add(m_strName + L" initial update"); }

LRESULT CTestView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE is answered here without the base procedure; returning -1 makes window creation
    // fail.
    if (msg == WM_CREATE) {
        // The factory is installed before the toolbar is created and loaded. It builds a static
        // only for ID_TEST_CUSTOM and returns null for any other id.
        m_toolBar.SetCustomControlFactory([this](UINT id) -> HWND {
            if (id != ID_TEST_CUSTOM)
                return nullptr;
            // The control id goes in the HMENU slot, as a child window requires, and SS_NOTIFY
            // lets the static report clicks to its parent.
            m_hCustom = CreateWindowExW(0, L"STATIC", L"Begin:", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 60, 20,
                                        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
            return m_hCustom;
        });
        if (!m_toolBar.CreateToolBar(m_hWnd, 0xE800) || !m_toolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return -1;
        // The custom control is marked excluded from update only if the loaded toolbar holds it.
        if (CBarControl* custom = m_toolBar.GetControls().FindControl(ID_TEST_CUSTOM))
            custom->SetExcludedFromUpdate(true);
        return 0;
    }
    // The low word of lParam is the new client width, so the toolbar spans the view at its ideal
    // height; the message still goes on to the base.
    if (msg == WM_SIZE && m_toolBar.GetHwnd()) {
        SetWindowPos(m_toolBar.GetHwnd(), nullptr, 0, 0, LOWORD(lParam), m_toolBar.GetIdealHeight(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return CViewBase::WindowProc(msg, wParam, lParam);
}

void CTestView::OnRouted(UINT id) { GetEvents().Add(L"view " + std::to_wstring(id)); }
void CTestView::OnUpdateRouted(CCommandState& state) { ApplyVerdict(GetRouting().view, state); }
void CTestView::OnNew() { GetEvents().Add(L"new"); }

void CTestView::OnUpdateNew(CCommandState& state)
{
    state.Enable(true);
    state.SetCheck(1);
    // The '&' marks the mnemonic letter, and the text after the tab is the shortcut shown beside
    // the item.
    state.SetText(L"&New thing\tCtrl+N");
}

// Frame

CTestFrame::CTestFrame()
{
    MapRouted(
        GetRouting().frame, [this](UINT id) { MapCommandRange(id, id, &CTestFrame::OnRouted); },
        [this](UINT id) { MapUpdateRange(id, id, &CTestFrame::OnUpdateRouted); });
}

int CTestFrame::OnCreate(CREATESTRUCTW* cs)
{
    // The base creation runs first; then the command bars, menu bar, shortcuts and status bar
    // follow in that order, and any failure returns -1.
    if (CFrameBase::OnCreate(cs) == -1)
        return -1;
    if (!CreateCommandBars() || !GetCommandBars()->LoadMenuBar(IDR_TEST_MENU, L"Main Menu") ||
        !GetCommandBars()->LoadShortcuts(IDR_TEST_MENU))
        return -1;
    // Two panes: id 0, which is stretched below, and the test pane. The array is static, so it
    // outlives this call.
    static const UINT indicators[] = {0, ID_TEST_STATUS_PANE};
    if (!m_statusBar.CreateStatusBar(m_hWnd, ID_TEST_STATUS_BAR) || !m_statusBar.SetIndicators(indicators, 2))
        return -1;
    m_statusBar.SetPaneInfo(0, 0, CWndStatusBar::kPaneStretch, 150);
    SetStatusBar(&m_statusBar);
    return 0;
}

LRESULT CTestFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE goes to the frame's own OnCreate, which calls the base OnCreate itself and does
    // not fall through to the base procedure.
    if (msg == WM_CREATE)
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    return CFrameBase::WindowProc(msg, wParam, lParam);
}

void CTestFrame::OnRouted(UINT id) { GetEvents().Add(L"frame " + std::to_wstring(id)); }
void CTestFrame::OnUpdateRouted(CCommandState& state) { ApplyVerdict(GetRouting().frame, state); }

// Application

CTestApp::CTestApp()
{
    MapRouted(
        GetRouting().app, [this](UINT id) { MapCommandRange(id, id, &CTestApp::OnRouted); },
        [this](UINT id) { MapUpdateRange(id, id, &CTestApp::OnUpdateRouted); });
    MapCommand(ID_TEST_EXIT, &CTestApp::OnExit, &CTestApp::OnUpdateExit);
}

bool CTestApp::InitInstance()
{
    AddDocTemplate(CDocumentTemplate::Make<CTestDoc, CTestFrame, CTestView>(IDR_TEST_MENU));
    // The frame stays hidden unless m_bShowFrame is set, and SW_SHOWNOACTIVATE keeps it from
    // taking focus.
    SetShowCommand(m_bShowFrame ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!OnFileNew())
        return false;
    ::SetWindowPos(GetFrame()->GetHwnd(), nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // This is a thread timer with no window, ticking every 10 ms; its returned id is kept because
    // KillTimer needs it.
    m_nStepTimer = ::SetTimer(nullptr, 0, 10, OnStepTimer);
    return true;
}

int CTestApp::Run()
{
    // Steps keep running while this loop runs. The timer is killed only after the loop returns, so
    // no step runs after that.
    int code = CAppBase::Run();
    ::KillTimer(nullptr, m_nStepTimer);
    GetEvents().Add(L"run returned");
    return code;
}

int CTestApp::ExitInstance()
{
    GetEvents().Add(L"exit instance");
    return CAppBase::ExitInstance();
}

void CALLBACK CTestApp::OnStepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // The static callback reaches the app through GetApp() and does nothing when there is no app
    // or no step is queued.
    auto* app = static_cast<CTestApp*>(GetApp());
    if (!app || app->m_steps.empty())
        return;
    // The callable is copied before it is called, so it stays valid even if the step changes
    // m_steps.
    auto step = app->m_steps.front();
    // Only a step that returns true is removed; one that returns false stays at the front for the
    // next tick.
    if (step())
        app->m_steps.erase(app->m_steps.begin());
}

// The result is null when there is no main window or it is not a CTestFrame.
CTestFrame* CTestApp::GetFrame() const { return dynamic_cast<CTestFrame*>(GetMainWnd()); }

CTestDoc* CTestApp::GetDocument() const
{
    return GetDocTemplate() ? static_cast<CTestDoc*>(GetDocTemplate()->GetDocument()) : nullptr;
}

CTestView* CTestApp::GetView() const
{
    return GetFrame() ? static_cast<CTestView*>(GetFrame()->GetActiveView()) : nullptr;
}

void CTestApp::OnRouted(UINT id) { GetEvents().Add(L"app " + std::to_wstring(id)); }
void CTestApp::OnUpdateRouted(CCommandState& state) { ApplyVerdict(GetRouting().app, state); }
void CTestApp::OnExit() { GetEvents().Add(L"exit command"); }
// Exit is always disabled, so its handler is mapped but shown as unavailable.
void CTestApp::OnUpdateExit(CCommandState& state) { state.Enable(false); }

} // namespace testapp
