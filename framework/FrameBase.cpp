/*
 * Runs the main frame window. LoadFrame creates the window, and WM_CREATE makes the view through
 * the factory, adds it to the document and makes it the active view. Commands and their enable,
 * check and text states go along a fixed chain: the active view, its document, the frame, then the
 * application, and the first target that takes the command wins. RecalcLayout gives the status bar
 * the bottom of the client area and the view the rest. When the window goes, the frame stops being
 * the main window and, with auto-delete set, deletes itself in PostNcDestroy.
 */
#include "framework/FrameBase.h"

#include "framework/AppBase.h"
#include "framework/CommandImages.h"
#include "framework/DocumentBase.h"
#include "framework/FrameworkIds.h"
#include "framework/ViewBase.h"
#include "framework/WndStatusBar.h"
#include "framework/WndToolBar.h"

#include <vector>

namespace {

const wchar_t kFrameClass[] = L"FrameworkFrame";

std::wstring LoadFirstLine(UINT id)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a read-only pointer to the resource text, which
    // is not null-terminated, and returns its length. The copy therefore takes exactly that many
    // characters, and only the part before the first newline is kept.
    int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return {};
    std::wstring line(text, static_cast<size_t>(length));
    size_t newline = line.find(L'\n');
    if (newline != std::wstring::npos)
        line.resize(newline);
    return line;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    // Returning TRUE keeps EnumChildWindows going over every descendant.
    return TRUE;
}

} // namespace

CFrameBase::CFrameBase()
{
    MapCommand(kCmdViewStatusBar, &CFrameBase::OnViewStatusBar, &CFrameBase::OnUpdateViewStatusBar);
}

CFrameBase::~CFrameBase()
{
    // A frame deleted while still the main window clears the application's pointer here as well as
    // in PostNcDestroy.
    if (CAppBase* app = GetApp(); app && app->GetMainWnd() == this)
        app->SetMainWnd(nullptr);
}

bool CFrameBase::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The frame class is registered only when no class was chosen. It gets the icon with the
    // frame's resource id and the window colour as background; false when registration fails.
    if (!cs.lpszClass) {
        WNDCLASSEXW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = kFrameClass;
        wc.hInstance = cs.hInstance;
        wc.hIcon = LoadIconW(cs.hInstance, MAKEINTRESOURCEW(m_nResourceId));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        if (!RegisterWindowClass(wc))
            return false;
        cs.lpszClass = kFrameClass;
    }
    return true;
}

bool CFrameBase::LoadFrame(UINT resourceId, DWORD style, HWND parent, CDocumentBase* document, ViewFactory createView)
{
    m_nResourceId = resourceId;
    // OnCreate reads the document and the factory during WM_CREATE inside Create, so they are set
    // only for that call and cleared whether or not creation succeeded.
    m_pInitialDocument = document;
    m_createView = std::move(createView);
    // The caption is the first line of the string resource with the same id.
    m_strTitle = LoadFirstLine(resourceId);
    bool created = Create(0, nullptr, m_strTitle.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, parent, 0);
    m_pInitialDocument = nullptr;
    m_createView = nullptr;
    if (!created)
        return false;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(resourceId)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return true;
}

int CFrameBase::OnCreate(CREATESTRUCTW*)
{
    // Without a factory the frame has no view. A null view or a failed view window returns -1,
    // which makes the system fail the frame's creation.
    if (!m_createView)
        return 0;
    CViewBase* view = m_createView();
    if (!view)
        return -1;
    // The view is added to its document before its window exists, so the document is already known
    // while CreateView runs.
    if (m_pInitialDocument)
        m_pInitialDocument->AddView(view);
    if (!view->CreateView(m_hWnd, kIdViewPane)) {
        delete view;
        return -1;
    }
    // Auto-delete is set only after a successful CreateView; on failure the view was deleted just
    // above.
    view->SetAutoDelete(true);
    SetActiveView(view);
    return 0;
}

void CFrameBase::SetActiveView(CViewBase* view)
{
    if (view == m_pActiveView)
        return;
    CViewBase* previous = m_pActiveView;
    m_pActiveView = view;
    // The old view is told it lost activation before the new one is told it gained it, and both
    // calls get both pointers.
    if (previous)
        previous->OnActivateView(false, view, previous);
    if (view)
        view->OnActivateView(true, view, previous);
}

CDocumentBase* CFrameBase::GetActiveDocument() const { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

void CFrameBase::InitialUpdateFrame(bool makeVisible, int showCommand)
{
    // The view's initial update runs before layout and showing, so the first paint already has its
    // content.
    if (m_pActiveView)
        m_pActiveView->OnInitialUpdate();
    RecalcLayout();
    if (makeVisible) {
        ShowWindow(m_hWnd, showCommand);
        UpdateWindow(m_hWnd);
    }
}

bool CFrameBase::CreateCommandBars()
{
    if (!m_hWnd)
        return false;
    if (!m_commandBars)
        m_commandBars = std::make_unique<CCommandBars>(m_hWnd);
    return true;
}

void CFrameBase::RecalcLayout()
{
    // A minimised frame keeps its old layout; OnSize also skips that case.
    if (!m_hWnd || IsIconic(m_hWnd))
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    if (m_pStatusBar && m_pStatusBar->HasVisibleStyle()) {
        // The status control places itself at the bottom when told the size changed.
        m_pStatusBar->SendMessage(WM_SIZE, 0, 0);
        client.bottom -= m_pStatusBar->GetHeight();
    }
    if (m_pActiveView && m_pActiveView->GetHwnd()) {
        // The height stops at 0 when the status bar is taller than the client area.
        SetWindowPos(m_pActiveView->GetHwnd(), nullptr, client.left, client.top, client.right - client.left,
                     client.bottom > client.top ? client.bottom - client.top : 0, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CFrameBase::RouteCommandUpdate(CCommandState& state, bool* hasHandler)
{
    CDocumentBase* document = GetActiveDocument();
    CCommandTarget* targets[] = {m_pActiveView, document, this, GetApp()};
    // Every target is asked about a handler, whichever answers first below. OnInitMenuPopup uses
    // this for menus with no explicit enable.
    if (hasHandler) {
        *hasHandler = false;
        for (CCommandTarget* target : targets) {
            if (target && target->HasCommandHandler(state.GetId()))
                *hasHandler = true;
        }
    }
    // The first target whose UpdateCommand returns true ends the walk.
    for (CCommandTarget* target : targets) {
        if (target && target->UpdateCommand(state))
            return true;
    }
    return false;
}

bool CFrameBase::RouteCommand(UINT id)
{
    CCommandState state(id);
    // A command is refused only when an update handler ran and explicitly disabled it; with no
    // handler, or no enable set, it still goes to the targets.
    if (RouteCommandUpdate(state) && state.IsEnableSet() && !state.IsEnabled())
        return false;
    CDocumentBase* document = GetActiveDocument();
    CCommandTarget* targets[] = {m_pActiveView, document, this, GetApp()};
    for (CCommandTarget* target : targets) {
        if (target && target->ExecuteCommand(id))
            return true;
    }
    return false;
}

void CFrameBase::OnIdleUpdate()
{
    // A hidden frame shows no states; its update waits for the idle pass
    // after it is shown. Kept out, a tray program's every timer message would
    // query each toolbar button through the Wine server.
    if (!m_hWnd || !::IsWindowVisible(m_hWnd))
        return;
    std::vector<HWND> children;
    // EnumChildWindows also reaches nested children, so toolbars inside other child windows are
    // found. The list is gathered before any toolbar is updated.
    EnumChildWindows(m_hWnd, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        // Only windows whose object is a CWndToolBar get their buttons updated.
        if (auto* toolBar = dynamic_cast<CWndToolBar*>(CWindow::FromHandle(child)))
            toolBar->UpdateCommandStates(*this);
    }
}

void CFrameBase::SetTitle(const std::wstring& title)
{
    m_strTitle = title;
    // m_strTitle is kept in step with the caption.
    SetWindowText(title);
}

bool CFrameBase::CloseFrame()
{
    CDocumentBase* document = GetActiveDocument();
    // The active document can veto the close; a refusal leaves the window as it is.
    if (document && !document->CanCloseFrame(this))
        return false;
    return DestroyWindow();
}

bool CFrameBase::PreTranslateMessage(MSG* msg)
{
    // Without command bars, no shortcut is translated here.
    return m_commandBars && m_commandBars->TranslateShortcut(msg);
}

void CFrameBase::OnClose() { CloseFrame(); }

void CFrameBase::OnDestroy()
{
    // The main frame gone ends the program's message loop.
    CAppBase* app = GetApp();
    // The quit message is posted only while the application's loop runs, so destroying the main
    // frame outside it posts nothing.
    if (app && app->GetMainWnd() == this && app->IsInMessageLoop())
        PostQuitMessage(0);
}

void CFrameBase::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameBase::OnSetFocus()
{
    // The focus is passed on to the view's window.
    if (m_pActiveView && m_pActiveView->GetHwnd())
        SetFocus(m_pActiveView->GetHwnd());
}

void CFrameBase::OnActivate(UINT state)
{
    if (!m_pActiveView)
        return;
    m_pActiveView->OnActivateFrame(state, this);
    // On activation, the view first hears about the frame, then about itself as both the new and
    // the old view.
    m_pActiveView->OnActivateView(state != WA_INACTIVE, m_pActiveView, m_pActiveView);
}

void CFrameBase::OnInitMenuPopup(HMENU menu, UINT, bool systemMenu)
{
    // The system menu is left to the system.
    if (systemMenu)
        return;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        // Separators, submenu headers and items whose information cannot be read keep their state.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii) || (mii.fType & MFT_SEPARATOR) || mii.hSubMenu)
            continue;
        CCommandState state(mii.wID);
        bool hasHandler = false;
        RouteCommandUpdate(state, &hasHandler);
        // When no handler set the enable state, the item is enabled if some target has a handler
        // or m_bAutoMenuEnable is off. With auto-enable on and no handler, the item is grey.
        bool enabled = state.IsEnableSet() ? state.IsEnabled() : (hasHandler || !m_bAutoMenuEnable);
        EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        if (state.IsCheckSet())
            CheckMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (state.GetCheck() ? MF_CHECKED : MF_UNCHECKED));
        if (state.GetText()) {
            // The text is copied, because dwTypeData needs a buffer it can write.
            std::wstring text = *state.GetText();
            MENUITEMINFOW textInfo{};
            textInfo.cbSize = sizeof(textInfo);
            textInfo.fMask = MIIM_STRING;
            textInfo.dwTypeData = text.data();
            SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &textInfo);
        }
    }
}

void CFrameBase::OnMenuSelect(UINT id, UINT flags, HMENU menu)
{
    // Flags 0xFFFF with a null menu means the menu closed, so the idle message is shown. Popups,
    // separators and id 0 leave the pane text unchanged.
    if (flags == 0xFFFF && !menu)
        SendMessage(kWmSetMessageString, kIdsIdleMessage, 0);
    else if (!(flags & (MF_POPUP | MF_SEPARATOR)) && id != 0)
        SendMessage(kWmSetMessageString, id, 0);
}

LRESULT CFrameBase::OnSetMessageString(WPARAM stringId, LPARAM text)
{
    if (!m_pStatusBar || !m_pStatusBar->GetHwnd())
        return 0;
    // A string id wins over a text pointer; the text pointer travels in lParam as a wide string.
    if (stringId)
        m_pStatusBar->SetPaneText(0, LoadFirstLine(static_cast<UINT>(stringId)));
    else if (text)
        m_pStatusBar->SetPaneText(0, reinterpret_cast<const wchar_t*>(text));
    return 0;
}

void CFrameBase::OnEndSession(bool ending)
{
    if (ending) {
        if (CAppBase* app = GetApp())
            app->EndSession();
    }
}

void CFrameBase::OnViewStatusBar()
{
    if (!m_pStatusBar || !m_pStatusBar->GetHwnd())
        return;
    // The bar is toggled from its current visibility, and the view is then resized to fill the
    // space it leaves or takes.
    ShowWindow(m_pStatusBar->GetHwnd(), m_pStatusBar->HasVisibleStyle() ? SW_HIDE : SW_SHOW);
    RecalcLayout();
}

void CFrameBase::OnUpdateViewStatusBar(CCommandState& state)
{
    bool exists = m_pStatusBar && m_pStatusBar->GetHwnd();
    state.Enable(exists);
    // Without a status bar window, the command is disabled and unchecked.
    state.SetCheck(exists && m_pStatusBar->HasVisibleStyle() ? 1 : 0);
}

LRESULT CFrameBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        // The system's own WM_SIZE handling runs before the frame lays out its children.
        Default();
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam));
        break;
    case WM_COMMAND:
        // A command taken by a target returns 0; anything else, including an unrouted command,
        // goes to Default.
        if (IsCommandMessage(wParam, lParam) && RouteCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case kWmSetMessageString:
        return OnSetMessageString(wParam, lParam);
    case WM_MEASUREITEM:
        // Owner-drawn menu items are measured and drawn by the command images; an item they
        // decline goes to Default.
        if (lParam && GetCommandImages().MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (lParam && GetCommandImages().DrawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_ENDSESSION:
        OnEndSession(wParam != 0);
        return 0;
    }
    return Default();
}

void CFrameBase::PostNcDestroy()
{
    // The command bars are released before the object can delete itself below.
    m_commandBars.reset();
    if (CAppBase* app = GetApp(); app && app->GetMainWnd() == this)
        app->SetMainWnd(nullptr);
    // delete this is the last step, so no member is touched after it.
    if (m_bAutoDelete)
        delete this;
}
