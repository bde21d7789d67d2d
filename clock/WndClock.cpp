/*
 * Creates, sets up and tears down the clock's layered popup window, and routes its messages to
 * handlers spread over the clock's files. The constructor publishes the object in g_pClockWnd and
 * fills the command table. CreateClock registers the class and creates the window, and WM_CREATE
 * adds the tooltip, style, picture and first frame. Initialize then sets the hands, region, tick,
 * mouse hook and auto-hide, and ShowClock places the window. OnDestroy undoes the icon, hook, hot
 * keys, tick, tooltip and face cache before the default handling runs.
 */
#include "clock/WndClock.h"

#include "clock/DigitalFaceLayout.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/LogFile.h"
#include "res/resource.h"

#include <commctrl.h>
#include <windowsx.h>

// Set by each constructor; a destructor clears it only while it still points at that object, so an
// earlier clock's end cannot null a later clock's pointer.
CWndClock* g_pClockWnd = nullptr;

namespace {

// Client coordinates may be negative while the mouse is captured.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

CWndClock::CWndClock()
{
    g_pClockWnd = this;
    MapCommands();
}

CWndClock::~CWndClock()
{
    // A window still standing is taken down here, so the icon, hook and hot
    // keys go the ordinary way before the members do.
    if (m_hWnd)
        DestroyWindow();
    WriteLog(L"Clock window - end...");
    m_pImage.reset();
    ClearHidePositions();
    if (g_pClockWnd == this)
        g_pClockWnd = nullptr;
    WriteLog(L"Clock window - end.");
}

// Any type other than minute, second or alarm, HAND_HOUR included, yields the hour hand.
const CClockHand& CWndClock::GetHand(int type) const
{
    switch (type) {
    case HAND_MINUTE: return m_handMinute;
    case HAND_SECOND: return m_handSecond;
    case HAND_ALARM: return m_handAlarm;
    default: return m_handHour;
    }
}

bool CWndClock::CreateClock(int x, int y, int width, int height)
{
    if (!IsClassRegistered(kClockClassName)) {
        WriteLog(L"Registering clock window class");
        WNDCLASSEXW wc{};
        // Without CS_DBLCLKS the window would get two WM_LBUTTONDOWN messages instead of
        // WM_LBUTTONDBLCLK, and OnLButtonDblClk would never run.
        wc.style = CS_DBLCLKS;
        wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClockClassName;
        if (!RegisterWindowClass(wc))
            return false;
    }
    // False also when Create reports success but leaves no window handle.
    return Create(0, kClockClassName, kClockWindowTitle, WS_POPUP, x, y, width, height, nullptr, 0) && m_hWnd;
}

int CWndClock::OnCreate(CREATESTRUCTW*)
{
    WriteLog(L"Creating clock window...");
    // A -1 from the default handling aborts creation, so no tooltip, style, picture, frame or hot
    // keys are set up.
    if (Default() == -1)
        return -1;
    // The tooltip has no owner: under Wine a window that owns a popup never
    // enters the topmost band. It goes with the clock in OnDestroy. Alarm
    // names show as typed: an "&" is no mnemonic there.
    if (m_hWnd)
        m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    UpdateWindowStyle();
    LoadFaceImage();
    // The tool-window style keeps the clock off the taskbar. The layered style is set before the
    // first RenderLayered, which otherwise would add it itself and mark the whole bitmap changed.
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE,
                      GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    RenderLayered();
    RegisterHotKeys();
    WriteLog(L"Creating clock window - finished.");
    return 0;
}

bool CWndClock::Initialize()
{
    WriteLog(L"Initialize...");
    UpdateAlarmIndicators();
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    // The hands move without drawing. The single render at the end of this method comes after the
    // digital size and the region are settled, so the first frame matches them.
    SetHandsTime(now, false);
    m_strTimeText = FormatCurrentTime();
    if (!AppOptionsClock().RoundFace)
        FitDigitalWindow();
    UpdateWindowRegion();
    RenderLayered();
    CalcHidePositions();
    StartTimer(true);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // Thread id 0 makes this a global low-level hook. OnDestroy removes it.
    m_hMouseHook = SetWindowsHookExW(WH_MOUSE_LL, ClockMouseHookProc, GetModuleHandleW(nullptr), 0);
    if (AppOptionsClock().Autohide)
        SetTimer(TIMER_AUTOHIDE_START, kAutoHideStartMs);
    else if (m_nSlideState == 0)
        m_nSlideState = 1;
    WriteLog(L"Initialize - finished.");
    return true;
}

void CWndClock::ShowClock()
{
    if (!m_hWnd)
        return;
    const COptionsClock& options = AppOptionsClock();
    // Only the position changes (SWP_NOSIZE), so the zero width and height are ignored.
    const POINT place = ReachablePoint(POINT{options.PosX, options.PosY});
    SetWindowPos(m_hWnd, options.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CWndClock::UpdateWindowStyle()
{
    if (!m_hWnd)
        return;
    LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const COptionsClock& options = AppOptionsClock();
    if (!options.RoundFace) {
        // Digital face: the sizing frame gives way to a thin border. Round face: the border goes
        // and the frame is left as it is.
        style = (style & ~static_cast<LONG_PTR>(WS_THICKFRAME)) | WS_BORDER;
    } else {
        std::wstring line = L"Adjusting clock window style, always on top: ";
        line += options.AlwaysOnTop ? L"1" : L"0";
        WriteLog(line.c_str());
        style &= ~static_cast<LONG_PTR>(WS_BORDER);
    }
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
}

void CWndClock::FitDigitalWindow()
{
    // Nothing measured: keep the size rather than shrink to a sliver.
    SIZE window{};
    // A failed measurement leaves the window's size and region untouched.
    if (!m_hWnd || !DigitalWindowSize(MeasureDigitalFace(), window))
        return;
    SetWindowPos(m_hWnd, nullptr, 0, 0, window.cx, window.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE);
    // FALSE skips the repaint, because both callers render the layered frame right after.
    SetWindowRgn(m_hWnd, CreateRectRgn(0, 0, window.cx, window.cy), FALSE);
}

LRESULT CWndClock::OnRefreshClock(WPARAM, LPARAM)
{
    LoadFaceImage();
    UpdateWindowStyle();
    UpdateWindowRegion();
    m_strTimeText = FormatCurrentTime();
    if (!AppOptionsClock().RoundFace)
        FitDigitalWindow();
    // One render after the picture, style, region and digital size have changed, so the frame
    // reflects all of them. The hide positions are then recomputed for the new size.
    RenderLayered();
    CalcHidePositions();
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    const CAlarm* next = FindNextAlarm(now);
    UpdateTrayIcon(next);
    UpdateToolTip(next);
    // Hidden at an edge: come back at the top right.
    if (!IsWindowVisible())
        PostMessage(WM_CLOCK_SLIDE_IN, 0, 0);
    return 0;
}

void CWndClock::OnDestroy()
{
    WriteLog(L"Clock window on destroy...");
    m_trayIcon.Remove();
    if (m_hMouseHook) {
        UnhookWindowsHookEx(m_hMouseHook);
        // The handle is nulled so that a second destroy cannot unhook it twice.
        m_hMouseHook = nullptr;
    }
    SavePosition();
    UnregisterHotKeys();
    StartTimer(false);
    if (m_toolTip) {
        ::DestroyWindow(m_toolTip);
        m_toolTip = nullptr;
    }
    // The kept bitmaps and layers go before the default handling ends the window.
    m_faceCache.Release();
    Default();
}

void CWndClock::OnFocusChange()
{
    Default();
    // The whole client area is invalidated and its background erased.
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CWndClock::PreTranslateMessage(MSG* msg)
{
    // Every message the loop passes here goes to the tooltip, so it sees the mouse moves over the
    // clock.
    if (m_toolTip && IsWindow(m_toolTip))
        ::SendMessageW(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
    return CWindow::PreTranslateMessage(msg);
}

LRESULT CWndClock::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Registered messages have no fixed number.
    if (msg == g_wmIconNotification && msg != 0)
        return OnTrayNotify(wParam, lParam);
    // The taskbar was recreated. OnTaskbarCreated runs first, and the message still gets the
    // default handling.
    if (msg == g_wmTaskbarCreated && msg != 0) {
        OnTaskbarCreated();
        return Default();
    }
    switch (msg) {
    case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_TIMECHANGE: OnTimeChange(); return 0;
    case WM_POWERBROADCAST: return OnPowerBroadcast(wParam, lParam);
    case WM_ENDSESSION: OnEndSession(wParam != 0); return 0;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocusChange(); return 0;
    case WM_CLOCK_REFRESH: return OnRefreshClock(wParam, lParam);
    case WM_CLOCK_TRAY_NOTIFY: return OnTrayNotifyPosted(wParam, lParam);
    case WM_MOUSEMOVE: OnMouseMove(wParam, PointOf(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(PointOf(lParam)); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_SETCURSOR:
        // TRUE keeps the cursor the handler chose. Otherwise the default handler sets the class
        // cursor.
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam)))
            return TRUE;
        break;
    case WM_ACTIVATEAPP: OnActivateApp(wParam != FALSE); return 0;
    case WM_EXITSIZEMOVE: OnExitSizeMove(); return 0;
    case WM_DISPLAYCHANGE: OnDisplayChange(); return 0;
    case WM_SETTINGCHANGE:
        // Only a change of the work area counts as a display change. Other setting changes go
        // straight to the default handling.
        if (wParam == SPI_SETWORKAREA)
            OnDisplayChange();
        break;
    case WM_CLOCK_SLIDE_OUT: return OnAutoHideOut(wParam);
    case WM_CLOCK_SLIDE_IN: return OnAutoHideIn(wParam);
    case WM_CLOCK_SLIDE_DONE: return OnSlideFinished();
    case WM_CONTEXTMENU: OnContextMenu(PointOf(lParam)); return 0;
    case WM_HOTKEY: OnHotKey(static_cast<int>(wParam)); return Default();
    case WM_COMMAND:
        // HIWORD 0 is a menu and 1 an accelerator. Control notifications and commands the table
        // does not know fall through to Default.
        if (HIWORD(wParam) <= 1 && ExecuteCommand(LOWORD(wParam)))
            return 0;
        break;
    }
    return Default();
}
