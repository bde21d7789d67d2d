#include "app/MainFrame.h"

#include "app/MoravantisApp.h"
#include "core/LogFile.h"
#include "res/resource.h"

int CMainFrame::OnCreate(CREATESTRUCTW* cs)
{
    WriteLog(L"Creating main frame");
    if (CFrameBase::OnCreate(cs) == -1)
        return -1;
    if (!CreateCommandBars())
        return -1;
    CCommandBars* bars = GetCommandBars();
    bars->LoadMenuBar(IDR_MAINFRAME, L"Main Menu");
    bars->LoadShortcuts(IDR_MAINFRAME);
    WriteLog(L"Main frame created");
    return 0;
}

bool CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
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

void CMainFrame::OnDestroy()
{
    m_bDestroying = true;
    CFrameBase::OnDestroy();
}

void CMainFrame::HideFrame()
{
    m_wndPosition.Save(m_hWnd);
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    ShowWindow(m_hWnd, SW_HIDE);
}

bool CMainFrame::OnSysCommand(UINT id)
{
    // The close box, Alt+F4 and the system menu only hide the frame: the clock
    // and the program go on.
    if ((id & 0xFFF0) != SC_CLOSE)
        return false;
    HideFrame();
    return true;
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
    if (IsWindowVisible() && !IsIconic(m_hWnd))
        m_wndPosition.Save(m_hWnd);
    CloseFrame();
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

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return Default();
    case WM_SYSCOMMAND:
        if (OnSysCommand(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_EXIT_APPLICATION:
        return OnExitApplication(wParam, lParam);
    case WM_ENDSESSION:
        OnEndSession(wParam != 0);
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    return CFrameBase::WindowProc(msg, wParam, lParam);
}
