/*
 * Binds the clock window's commands to handlers. Most handlers flip a clock option and then
 * repaint synchronously with WM_CLOCK_REFRESH. Showing and hiding go through the auto-hide slide
 * methods. Cancelling skips one occurrence of the next alarm through the document. Commands that
 * belong to the main window are posted to the main frame.
 */
#include "clock/WndClock.h"

#include "alarms/AlarmActions.h"
#include "alarms/MoravantisDoc.h"
#include "alarms/Recurrence.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/Language.h"
#include "core/Strings.h"
#include "framework/AppBase.h"
#include "framework/FrameBase.h"
#include "res/resource.h"

#include <shellapi.h>

namespace {

// Commands the main window carries out: the clock posts them to the main frame
// and drops them while there is none.
void PassToMainFrame(UINT id)
{
    CAppBase* app = GetApp();
    // Null if the main window is not a CFrameBase. The post is asynchronous, so the frame acts
    // after this handler returns.
    auto* frame = app ? dynamic_cast<CFrameBase*>(app->GetMainWnd()) : nullptr;
    if (frame && frame->GetHwnd())
        frame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

} // namespace

void CWndClock::MapCommands()
{
    MapCommand(ID_SHOW_HIDE_CLOCK, &CWndClock::OnShowHide);
    MapCommand(ID_ALWAYS_ON_TOP, &CWndClock::OnAlwaysOnTop);
    MapCommand(ID_CANCEL_ALARM, &CWndClock::OnCancelAlarm);
    MapCommand(ID_ROUND_FACE, &CWndClock::OnRoundFace);
    MapCommand(ID_DIGITAL_FACE, &CWndClock::OnDigitalFace);
    MapCommand(ID_ZOOM_100, &CWndClock::OnZoom100);
    MapCommand(ID_ADJUST_DATE_TIME, &CWndClock::OnAdjustDateTime);
    MapCommand(ID_CLOCK_OPTIONS, &CWndClock::OnOptions);
    MapCommand(ID_HIDE_AUTOMATICALLY, &CWndClock::OnHideAutomatically);
    MapCommand(ID_SHOW_MAIN_WINDOW, &CWndClock::OnShowMainWindow);
    // Every id in this range reaches OnNewAlarm, which forwards the id unchanged.
    MapCommandRange(ID_NEW_ALARM, ID_NEW_ALARM_2_HOURS, &CWndClock::OnNewAlarm);
    MapCommand(ID_APP_ABOUT, &CWndClock::OnAppAbout);
    MapCommand(ID_APP_EXIT, &CWndClock::OnAppExit);
}

void CWndClock::OnShowHide()
{
    // A hidden clock counts as out of sight wherever it stands.
    if (IsWindowVisible() && GetVisiblePercent() >= 50) {
        SlideOut(-1);
        return;
    }
    // m_bForcedShown stops DecideAutoHide from sliding the clock out until NoteMouseMove sees a
    // fast move.
    if (AppOptionsClock().Autohide)
        m_bForcedShown = true;
    SlideIn(-1);
}

void CWndClock::OnAlwaysOnTop()
{
    COptionsClock& options = AppOptionsClock();
    options.AlwaysOnTop = !options.AlwaysOnTop;
    if (m_hWnd)
        SetWindowPos(m_hWnd, options.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(WM_CLOCK_REFRESH);
}

void CWndClock::OnCancelAlarm()
{
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    if (const CAlarm* next = FindNextAlarm(now))
        CancelAlarm(next->m_nId);
}

// Only the alarm that FindNextAlarm returns can be cancelled, and any other id gives false. An
// inactive one is replaced unchanged.
bool CWndClock::CancelAlarm(int id)
{
    CMoravantisDoc* document = GetAppDocument();
    if (!document)
        return false;
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    const CAlarm* next = FindNextAlarm(now);
    if (!next || next->m_nId != id)
        return false;
    CAlarm changed(*next);
    if (changed.m_bActive)
        SkipOneOccurrence(changed);
    return document->ReplaceAlarm(id, changed);
}

void CWndClock::OnRoundFace()
{
    AppOptionsClock().RoundFace = true;
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    SetHandsTime(now, false);
    SendMessage(WM_CLOCK_REFRESH);
}

void CWndClock::OnDigitalFace()
{
    AppOptionsClock().RoundFace = false;
    m_strTimeText = FormatCurrentTime();
    SendMessage(WM_CLOCK_REFRESH);
}

void CWndClock::OnZoom100()
{
    // Nothing is refreshed when the zoom did not change.
    if (!ZoomToImageSize())
        return;
    SendMessage(WM_CLOCK_REFRESH);
    // The larger window may stick out past the screen, so less than half in sight slides it back.
    if (GetVisiblePercent() < 50)
        SlideIn(-1);
}

void CWndClock::OnAdjustDateTime()
{
    SHELLEXECUTEINFOW info{};
    info.hwnd = GetDesktopWindow();
    info.lpVerb = L"open";
    info.lpFile = L"control.exe";
    info.lpParameters = L"date/time";
    info.nShow = SW_SHOWNORMAL;
    std::wstring format = L"Cannot run program: \"%s\"";
    // The format is translated before the file name is inserted, so translation works on the fixed
    // text.
    AppLanguage().Translate(format);
    std::wstring text;
    FormatString(text, format.c_str(), info.lpFile);
    LaunchOrReport(info, text);
}

void CWndClock::OnOptions() { PassToMainFrame(ID_TOOLS_OPTIONS); }

void CWndClock::OnHideAutomatically()
{
    COptionsClock& options = AppOptionsClock();
    options.Autohide = !options.Autohide;
    // WPARAM 0 names record 0 (QUADRANT_TOP_RIGHT). Only a negative index would pick the current
    // quadrant.
    if (options.Autohide)
        CheckAutoHide();
    else if (!IsWindowVisible())
        PostMessage(WM_CLOCK_SLIDE_IN, 0, 0);
}

void CWndClock::OnShowMainWindow()
{
    SetForegroundWindow(m_hWnd);
    PassToMainFrame(ID_SHOW_MAIN_WINDOW);
}

void CWndClock::OnNewAlarm(UINT id) { PassToMainFrame(id); }

void CWndClock::OnAppAbout() { PassToMainFrame(ID_APP_ABOUT); }

void CWndClock::OnAppExit() { PassToMainFrame(ID_APP_EXIT); }
