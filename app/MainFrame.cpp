/*
 * Builds and runs the program's main window. It registers the window class once, creates the
 * status bar, menu bar and shortcuts, and loads the command pictures and caption icon at the
 * current scale. Closing from the caption or system menu only hides the frame and saves its
 * placement for a later show. Exit goes through WM_EXIT_APPLICATION, which ends start-up, closes
 * at once or posts a quit message, depending on the state of the message loop. A one-shot timer
 * fills the status pane from the active report view, and WindowProc routes each handled message to
 * its member.
 */
#include "app/MainFrame.h"

#include "app/MoravantisApp.h"
#include "app/ReportView.h"
#include "core/ImageHelpers.h"
#include "core/InterfaceHelpers.h"
#include "core/Language.h"
#include "core/LogFile.h"
#include "framework/CommandImages.h"
#include "framework/Dpi.h"
#include "framework/FrameworkIds.h"
#include "framework/MessageBox.h"
#include "framework/WndToolBar.h"
#include "res/resource.h"

namespace {

const wchar_t kRecoverQuestion[] = L"Are you sure you want to recover default settings and exit?";

std::wstring LoadResourceText(UINT id)
{
    const wchar_t* text = nullptr;
    // With a buffer size of zero, LoadStringW gives a read-only pointer into the resource and its
    // length, and that text is not null-terminated, so the length is passed explicitly.
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

// The frame's caption icon from the picture drawn for its scaled size.
HICON CreateFrameIcon()
{
    const SIZE size{ScaleX(20), ScaleY(20)};
    // Only the scaled widths 20 and 60 have their own picture; any other width, such as 30, uses
    // the 80 picture, loaded at the scaled size.
    const UINT resource = size.cx == 20 ? IDB_FRAME_ICON_20 : (size.cx == 60 ? IDB_FRAME_ICON_60 : IDB_FRAME_ICON_80);
    SIZE drawn{};
    HBITMAP bitmap = CreateAlphaBitmapFromPngResource(MAKEINTRESOURCEW(resource), size, &drawn);
    if (!bitmap)
        return nullptr;
    HICON icon = nullptr;
    // The icon is taken through a one-entry image list; the list and the bitmap are freed on every
    // path, and the caller owns the icon.
    if (HIMAGELIST list = ImageList_Create(drawn.cx, drawn.cy, ILC_COLOR32, 1, 1)) {
        if (ImageList_Add(list, bitmap, nullptr) >= 0)
            icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
        ImageList_Destroy(list);
    }
    DeleteObject(bitmap);
    return icon;
}

} // namespace

const CommandImageTable& GetCommandImageTable()
{
    // Built once on first use; each command id maps to the name of the PNG resource its picture
    // comes from.
    static const CommandImageTable table = {
        {ID_NEW_ALARM, L"new-alarm"},         {ID_DELETE_ITEMS, L"delete"},
        {ID_EDIT_COPY, L"copy"},              {ID_EDIT_PASTE, L"paste"},
        {ID_EDIT_ITEMS, L"edit"},             {ID_APP_ABOUT, L"about"},
        {ID_FILTER_DAY, L"calendar-day"},     {ID_FILTER_WEEK, L"calendar-week"},
        {ID_FILTER_MONTH, L"calendar-month"}, {ID_FILTER_TODAY, L"calendar-today"},
        {ID_FILTER_SHOW_ALL, L"calendar"},    {ID_SHOW_MAIN_WINDOW, L"main-window"},
    };
    return table;
}

void LoadCommandImages(CCommandImages& images, const CommandImageTable& table, SIZE size)
{
    for (const auto& [id, picture] : table) {
        // A picture that fails to load is skipped, leaving that command without it.
        if (HBITMAP bitmap = LoadSizedAlphaPngResource(picture, size, nullptr, nullptr))
            images.SetImage(id, bitmap);
    }
}

CMainFrame::CMainFrame()
{
    MapCommand(ID_HIDE_MAIN_WINDOW, &CMainFrame::OnHideMainWindow, &CMainFrame::OnUpdateHideMainWindow);
    MapCommand(ID_SHOW_MAIN_WINDOW, &CMainFrame::OnShowMainWindow, &CMainFrame::OnUpdateAlwaysEnabled);
    MapCommand(ID_RECOVER_DEFAULT_SETTINGS, &CMainFrame::OnRecoverDefaultSettings,
               &CMainFrame::OnUpdateAlwaysEnabled);
}

// ---------------------------------------------------------------- creation

bool CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The class is registered only when it is not yet registered for this instance; later
    // creations reuse it.
    if (!IsClassRegistered(kMainFrameClassName, cs.hInstance)) {
        WriteLog(L"Precreating main frame..");
        WNDCLASSEXW wc{};
        wc.style = CS_DBLCLKS;
        wc.hInstance = cs.hInstance;
        wc.hIcon = LoadIconW(cs.hInstance ? cs.hInstance : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kMainFrameClassName;
        if (!RegisterWindowClass(wc))
            return false;
    }
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.lpszClass = kMainFrameClassName;
    return CFrameBase::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCTW* cs)
{
    WriteLog(L"Creating main frame");
    if (CFrameBase::OnCreate(cs) == -1)
        return -1;
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);

    WriteLog(L"Creating toolbars");
    // One indicator with id 0 forms the stretching first pane, and the view's status pane is added
    // after it with a scaled width of 300.
    const UINT indicator = 0;
    if (!m_wndStatusBar.CreateStatusBar(m_hWnd, ID_VIEW_STATUS_BAR,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) ||
        !m_wndStatusBar.SetIndicators(&indicator, 1)) {
        WriteLog(L"Failed to create status bar\n");
        return -1;
    }
    m_wndStatusBar.SetPaneInfo(0, 0, CWndStatusBar::kPaneStretch, ScaleX(300));
    m_wndStatusBar.AddPane(ID_INDICATOR_VIEW_STATUS, 0, ScaleX(300));
    SetStatusBar(&m_wndStatusBar);

    if (!CreateCommandBars())
        return -1;
    CCommandBars* bars = GetCommandBars();
    // The menu caption comes from the string table and is empty when the resource is missing.
    bars->LoadMenuBar(IDR_MAINFRAME, LoadResourceText(IDS_MAIN_MENU));
    bars->LoadShortcuts(IDR_MAINFRAME);
    // InitAppearance needs the command bars made just above, and returns at once without them.
    InitAppearance();
    WriteLog(L"Main frame created");
    return 0;
}

void CMainFrame::InitAppearance()
{
    CCommandBars* bars = GetCommandBars();
    if (!bars)
        return;
    CCommandImages& images = GetCommandImages();
    // The images are cleared first, so repeated calls start again from nothing.
    images.RemoveAll();
    const SIZE small = ScaledSquareForDpi(16);
    LoadCommandImages(images, GetCommandImageTable(), small);
    // Pictures are loaded at both the 16 and the 24 scaled sizes, and the bars are given the small
    // width.
    LoadCommandImages(images, GetCommandImageTable(), ScaledSquareForDpi(24));
    bars->ApplyCommandImages(small.cx);
    // The view's toolbar was made before the pictures were there.
    ReloadToolBarImages(m_hWnd);

    // The frame owns its icon: the previous one is freed here, and the last one at WM_NCDESTROY.
    if (m_hFrameIcon)
        DestroyIcon(m_hFrameIcon);
    m_hFrameIcon = CreateFrameIcon();
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hFrameIcon));

    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CMainFrame::OnDestroy()
{
    // Set before the base teardown so that OnTimer ignores any WM_TIMER that arrives meanwhile.
    m_bDestroying = true;
    CFrameBase::OnDestroy();
}

// ---------------------------------------------------------------- showing, hiding, closing

void CMainFrame::SavePlacementIfShown()
{
    // A hidden or minimised frame is not saved, so the last shown placement is kept.
    if (IsWindowVisible() && !IsIconic(m_hWnd))
        m_wndPosition.Save(m_hWnd);
}

void CMainFrame::HideFrame()
{
    // The placement is saved before the frame hides; the WS_EX_TOOLWINDOW style added here is
    // removed again in OnShowMainWindow.
    m_wndPosition.Save(m_hWnd);
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    ShowWindow(m_hWnd, SW_HIDE);
}

void CMainFrame::OnHideMainWindow() { HideFrame(); }

void CMainFrame::OnUpdateHideMainWindow(CCommandState& state) { state.Enable(IsWindowVisible()); }

void CMainFrame::OnUpdateAlwaysEnabled(CCommandState& state) { state.Enable(); }

void CMainFrame::OnShowMainWindow()
{
    if (IsWindowVisible()) {
        SetForegroundWindow(m_hWnd);
        // A maximised frame stays maximised.
        ShowWindow(m_hWnd, IsIconic(m_hWnd) ? SW_RESTORE : (IsZoomed(m_hWnd) ? SW_SHOW : SW_SHOWNORMAL));
    } else {
        SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
        WINDOWPLACEMENT placement{};
        // A saved placement shows the frame maximised or normal, never minimised; without one, the
        // default placement is used.
        if (m_wndPosition.Load()) {
            placement = m_wndPosition.m_placement;
            if (placement.showCmd != SW_SHOWMAXIMIZED)
                placement.showCmd = SW_SHOWNORMAL;
        } else {
            GetDefaultWindowPlacement(placement);
            placement.showCmd = SW_SHOWNORMAL;
        }
        // SetWindowPlacement needs length set to the structure's size; if it still fails, the
        // frame is simply shown normally.
        placement.length = sizeof(placement);
        if (!SetWindowPlacement(m_hWnd, &placement))
            ShowWindow(m_hWnd, SW_SHOWNORMAL);
        SetForegroundWindow(m_hWnd);
    }
    UpdateWindow(m_hWnd);
}

bool CMainFrame::OnSysCommand(UINT id)
{
    // The low four bits of a system command are used by the system, so they are masked off before
    // the comparison.
    switch (id & 0xFFF0) {
    case SC_MINIMIZE:
        // Returning false lets the default minimise go ahead after the placement is saved.
        m_wndPosition.Save(m_hWnd);
        return false;
    case SC_CLOSE:
        // The close box, Alt+F4 and the system menu only hide the frame: the
        // clock and the program go on.
        HideFrame();
        return true;
    }
    return false;
}

LRESULT CMainFrame::OnExitApplication(WPARAM, LPARAM)
{
    // While start-up still runs (the catch-up may show windows), the frame and
    // the document are in use further down the stack: start-up ends instead.
    CAppBase* app = GetApp();
    if (app && app->GetMainWnd() == this && !app->IsInMessageLoop()) {
        theApp.RequestExitDuringStart();
        return 0;
    }
    SavePlacementIfShown();
    // Closes at once when there is no app, when this frame is not its main window, or when
    // IsLoopDispatching reports this message for this window; otherwise the quit path below is
    // taken.
    if (!app || app->GetMainWnd() != this || app->IsLoopDispatching(m_hWnd, WM_EXIT_APPLICATION)) {
        CloseFrame();
        return 0;
    }
    // A dialog, box or menu is open over a handler that is still running: the
    // quit message ends their loops, then the program's, and the frame goes
    // only after every handler has returned.
    PostQuitMessage(0);
    return 0;
}

void CMainFrame::OnEndSession(bool ending)
{
    CAppBase* app = GetApp();
    if (ending && app && app->GetMainWnd() == this && !app->IsInMessageLoop()) {
        // Nothing has changed since the options were read; start-up just ends.
        theApp.RequestExitDuringStart();
        return;
    }
    CFrameBase::OnEndSession(ending);
}

void CMainFrame::OnDropFiles(HDROP drop) { theApp.OnDropFiles(drop); }

void CMainFrame::OnRecoverDefaultSettings()
{
    std::wstring question = kRecoverQuestion;
    AppLanguage().Translate(question);
    // Any answer but Yes leaves the settings alone.
    if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The flag is set first, so it is already in place when the posted Exit command runs.
    theApp.m_optionsOther.m_bRecoverDefaults = true;
    // Through the Exit command, after this handler has returned.
    if (m_hWnd)
        PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

// ---------------------------------------------------------------- status bar

void CMainFrame::OnTimer(UINT_PTR id)
{
    // The timer is one-shot: it is killed at its first tick and has to be started again for the
    // next refresh.
    if (m_bDestroying || id != TIMER_STATUS_REFRESH)
        return;
    KillTimer(TIMER_STATUS_REFRESH);
    if (!m_wndStatusBar.GetHwnd())
        return;
    // A single space is written when there is no report view, so the pane is still overwritten.
    std::wstring text = L" ";
    if (auto* view = dynamic_cast<CReportView*>(GetActiveView()))
        view->GetStatusText(text);
    const int pane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_VIEW_STATUS);
    // A negative index means the pane is missing, and nothing is written.
    if (pane >= 0)
        m_wndStatusBar.SetPaneText(static_cast<size_t>(pane), text);
}

LRESULT CMainFrame::OnSetMessageString(WPARAM stringId, LPARAM text)
{
    // Literal texts (the framework's own prompts) are not shown.
    if (!stringId && text)
        return CFrameBase::OnSetMessageString(0, reinterpret_cast<LPARAM>(L""));
    return CFrameBase::OnSetMessageString(stringId, text);
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // A result of -1 from OnCreate is returned for WM_CREATE, which makes window creation
        // fail.
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return Default();
    case WM_NCDESTROY:
        // The icon is freed at the window's last message, and the handle is cleared so that it is
        // never freed twice.
        if (m_hFrameIcon) {
            DestroyIcon(m_hFrameIcon);
            m_hFrameIcon = nullptr;
        }
        break;
    case WM_SYSCOMMAND:
        if (OnSysCommand(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case kWmSetMessageString:
        return OnSetMessageString(wParam, lParam);
    case WM_EXIT_APPLICATION:
        return OnExitApplication(wParam, lParam);
    case WM_ENDSESSION:
        // A nonzero wParam means the session is really ending.
        OnEndSession(wParam != 0);
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    return CFrameBase::WindowProc(msg, wParam, lParam);
}
