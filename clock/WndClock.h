#pragma once
// The desktop clock: one borderless layered popup window showing the round or
// the digital face, with its notification icon, tooltip, hot keys, tick and
// auto-hide. Its handlers live in the files of what they do: creation and
// dispatch here, drawing in RoundFace.cpp, the tick and the other timers in
// ClockTimers.cpp, power, time and session events in ClockPower.cpp, the next
// alarm in ClockNextAlarm.cpp, the firing walk in ClockAlarmWalk.cpp, the icon
// and tooltip in ClockIndicators.cpp, hot keys in ClockHotKeys.cpp, the
// digital face in DigitalFace.cpp, the popup menu in ClockMenu.cpp, its
// commands in ClockCommands.cpp, the mouse in ClockMouse.cpp, the edge slides
// in AutoHide.cpp.

#include "clock/ClockHand.h"
#include "clock/ClockMessages.h"
#include "clock/FaceCache.h"
#include "clock/HidePosition.h"
#include "core/GdiPlusEx.h"
#include "core/TrayIcon.h"
#include "framework/CommandTarget.h"
#include "framework/Window.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAlarm;
class CDibSection;

// Commands from the popup menu and the hot keys come as WM_COMMAND and run
// through the command table of CCommandTarget.
class CWndClock : public CWindow, public CCommandTarget {
public:
    CWndClock();
    ~CWndClock() override;

    // Registers the window class once and creates the window at the screen
    // rectangle; false when either fails.
    bool CreateClock(int x, int y, int width, int height);
    // Icon, tooltip, hands, region, tick, mouse hook and auto-hide; always true.
    bool Initialize();

    // Shows the clock at the stored position without activating it, in the
    // topmost band when AlwaysOnTop is set; the last step of start-up. A
    // stored place mostly off every monitor is pulled onto the nearest one.
    void ShowClock();

    void UpdateWindowStyle();
    // Sizes the digital window to its texts.
    void FitDigitalWindow();

    // The tick: true starts it at 850 ms into a second, false stops it.
    bool StartTimer(bool start);
    // The current local time as the digital face shows it; empty on failure.
    static std::wstring FormatCurrentTime();
    // The digital face's text of the next alarm; empty when there is none.
    std::wstring FormatAlarmInfo();
    // The first active alarm at or after t within the face's look-ahead (12
    // hours round, DigitalTimeAlarmIntervalHours digital); null when none or
    // when there is no alarm list. Valid until the list changes.
    static const CAlarm* FindNextAlarm(const SYSTEMTIME& t);

    // Draws the face into the bitmap of the window's size and shows it.
    BOOL RenderLayered();
    // Draws the current face into a bitmap (of the window's size for the
    // layered window); false when the bitmap is not usable.
    bool RenderFace(CDibSection& dib);
    // Converts window pixels to face units in place.
    void WindowToFace(POINT& point) const;
    void WindowToFace(SIZE& size) const;
    // Moves each hand whose time moved past its threshold; renders on a change when asked.
    void SetHandsTime(const SYSTEMTIME& now, bool redraw);
    void LoadFaceImage();
    void UpdateWindowRegion();
    // Resizes the round window to its picture's size; true when it was resized.
    bool ZoomToImageSize();

    // The notification icon and tooltip for the next alarm.
    void UpdateAlarmIndicators();
    // The alarm list changed: alarm hand, tooltip and notification icon anew.
    void OnAlarmsChanged();
    void UpdateTrayIcon(const CAlarm* alarm);
    void UpdateToolTip(const CAlarm* alarm);

    void RegisterHotKeys();
    void UnregisterHotKeys();

    // Builds the popup menu as the options and the next alarm stand now and
    // tracks it at the screen point; the chosen command comes back as WM_COMMAND.
    void ShowContextMenu(int x, int y);
    // Moves the alarm with the id past its next occurrence, but only while it
    // is still listed and still the next alarm; true when it was changed.
    bool CancelAlarm(int id);

    // The mouse: the alarm hand (4) or nothing (0) at a face point, the
    // resize band or HTCAPTION at a screen point of the window.
    int HitTestAlarmHand(POINT face) const;
    static int HitTestEdges(const RECT& window, POINT point);
    // Sets the cursor for the face point, or moves the dragged alarm hand there.
    void UpdateCursor(POINT face);
    static void PointToTime(POINT face, int& hour, int& minute, int& second);
    // Re-times the alarm grabbed by its hand to the time at the screen point,
    // if it is still the next alarm.
    void DropAlarmHand(POINT screen);

    // Auto-hide: the four records of the primary screen's quadrants, the
    // check, the slides and the stored position.
    void CheckAutoHide();
    // The share of the window on the primary screen, 0..100.
    int GetVisiblePercent() const;
    int GetScreenQuadrant() const;
    // Out of sight and back, for the record of quadrant k (-1: where the window
    // stands); a k without a record does nothing.
    void SlideOut(int k);
    void SlideIn(int k);
    void BuildSlidePath(POINT from, POINT to);
    void CalcHidePositions();
    void ClearHidePositions();
    void SavePosition();
    // What the low-level mouse hook learnt of a move: its event time, and
    // whether the mouse was fast enough to end a show by command.
    void NoteMouseMove(DWORD time, bool fast);

    // The digital face: its texts at 110 % and the grip.
    SIZE MeasureDigitalFace();
    void DrawDigitalFace(CDibSection& dib);

    bool PreTranslateMessage(MSG* msg) override;

    // Read-only views for the application and tests.
    const CTrayIcon& GetTrayIcon() const { return m_trayIcon; }
    const CClockHand& GetHand(int type) const;
    bool HasFaceImage() const { return m_pImage != nullptr; }
    HHOOK GetMouseHook() const { return m_hMouseHook; }
    HWND GetToolTip() const { return m_toolTip; }
    const std::wstring& GetToolTipText() const { return m_strToolTip; }
    const std::wstring& GetTimeText() const { return m_strTimeText; }
    int GetSlideState() const { return m_nSlideState; }
    int GetDragMode() const { return m_nDragMode; }
    int GetHitCode() const { return m_nHitCode; }
    bool IsAppActive() const { return m_bAppActive; }
    bool IsForcedShown() const { return m_bForcedShown; }
    DWORD GetLastMouseMove() const { return m_dwLastMouseMove; }
    const std::vector<POINT>& GetSlidePath() const { return m_slidePath; }
    // The record of quadrant k, or null when there is none.
    const CHidePosition* GetHidePosition(int k) const;
    // The last second the tick has processed.
    const SYSTEMTIME& GetLastTickSecond() const { return m_stLastTick; }
    bool IsTickRunning() const { return m_bTickRunning; }
    bool IsTickPhasePending() const { return m_bPhasePending; }
    // Faces drawn so far, layered or not.
    int GetRenderCount() const { return m_nRenderCount; }
    // Window updates that sent only the changed part of the bitmap.
    int GetPartialUpdateCount() const { return m_nPartialUpdates; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCTW* cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnTick();
    // The tick's drawing: hands, or the digital texts when they changed.
    void ShowTickTime(const SYSTEMTIME& now);
    void OnSlideStep();
    void OnTimeChange();
    LRESULT OnPowerBroadcast(WPARAM event, LPARAM data);
    void OnEndSession(bool ending);
    void OnWindowPosChanged(const WINDOWPOS* pos);
    void OnFocusChange();
    LRESULT OnRefreshClock(WPARAM wParam, LPARAM lParam);

    // The mouse; points are client coordinates.
    void OnMouseMove(WPARAM keys, POINT point);
    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);
    void OnMouseLeave();
    void OnRButtonDown();
    void OnLButtonDblClk();
    void OnCaptureChanged(HWND gaining);
    bool OnSetCursor(HWND over, UINT hitTest);
    // Ends a drag of the hand (dropping it at the screen point) or a resize.
    void EndDrag(POINT screen);
    void EndDragAtCursor();
    void StopSlide();

    // Auto-hide.
    LRESULT OnAutoHideOut(WPARAM wParam);
    LRESULT OnAutoHideIn(WPARAM wParam);
    LRESULT OnSlideFinished();
    void OnActivateApp(bool active);
    void OnExitSizeMove();
    // The screen's size or work area changed: the clock comes within reach of
    // the new screen, hidden at its new edge if it was hidden.
    void OnDisplayChange();
    CHidePosition* HideRecord(int k);
    // Where the window would show at the point: there, or pulled onto the
    // nearest monitor when it would lie mostly off every monitor.
    POINT ReachablePoint(POINT topLeft) const;

    // Menu, hot keys and the notification icon.
    void OnContextMenu(POINT point);
    void OnHotKey(int id);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnTrayNotifyPosted(WPARAM wParam, LPARAM lParam);
    void OnTaskbarCreated();

    // Fills the command table; the constructor calls it.
    void MapCommands();

    // The commands of the clock.
    void OnShowHide();
    void OnAlwaysOnTop();
    void OnCancelAlarm();
    void OnRoundFace();
    void OnDigitalFace();
    void OnZoom100();
    void OnAdjustDateTime();
    void OnOptions();
    void OnHideAutomatically();
    void OnShowMainWindow();
    void OnNewAlarm(UINT id);
    void OnAppAbout();
    void OnAppExit();

    // Draws the current face into the pixels of the kept bitmap.
    bool PaintFace(CDibSection& dib);
    void DrawRoundFace(CDibSection& dib);
    // The picture (or the disc) and the marks, kept in the face layer.
    void DrawFaceLayer(CFaceSurface& face, const CDibSection& dib);
    void DrawMarks(Gdiplus::Graphics& graphics, double faceWidth);
    double GetFaceScale() const;
    void StartTick();
    void StopTickTimers();

    CTrayIcon m_trayIcon;
    std::wstring m_strTimeText;
    std::wstring m_strAlarmText;
    int m_nHitCode = 0;
    int m_nDragMode = 0;
    POINT m_ptGrab{};
    int m_nGrabEdge = 0;
    HWND m_toolTip = nullptr;
    std::wstring m_strToolTip;
    std::vector<std::unique_ptr<CHidePosition>> m_hidePositions;
    CClockHand m_handHour{HAND_HOUR};
    CClockHand m_handMinute{HAND_MINUTE};
    CClockHand m_handSecond{HAND_SECOND};
    CClockHand m_handAlarm{HAND_ALARM};
    BLENDFUNCTION m_blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    std::unique_ptr<Gdiplus::Bitmap> m_pImage;
    HHOOK m_hMouseHook = nullptr;
    int m_nSlideState = 0;
    std::vector<POINT> m_slidePath;
    int m_nSlideIndex = 0;
    // The record of the running slide, as it began: hidden at its edge when
    // sliding out, shown at its shown place when sliding in.
    CHidePosition m_slideRecord{};
    bool m_bSlidingOut = false;
    bool m_bAppActive = false;
    DWORD m_dwLastMouseMove = 0;
    bool m_bForcedShown = false;

    // The size the square rule last saw, and whether its own resize is running.
    SIZE m_szRemembered{};
    bool m_bSquaring = false;
    bool m_bTickRunning = false;
    bool m_bPhasePending = false;
    // Every second up to this one has had its alarms fired (or left to the catch-up).
    SYSTEMTIME m_stLastTick{};
    int m_nRenderCount = 0;
    int m_nPartialUpdates = 0;
    // The window's bitmap and the round face's layers, kept between renders.
    CFaceRenderCache m_faceCache;
    // The popup menu is open; when it last closed (GetTickCount).
    bool m_bMenuOpen = false;
    DWORD m_dwMenuClosed = 0;
    // The alarm whose hand was grabbed: only it is re-timed by the drop.
    std::optional<int> m_grabbedAlarm;
    // Where the hand was grabbed (screen), and whether the mouse has left the
    // drag rectangle around that point since: until then the hand stays.
    POINT m_ptHandPress{};
    bool m_bHandDragged = false;
    // The cursor the hit test chose, kept over the client area.
    HCURSOR m_hCursor = nullptr;
};

// The clock window of the process, null when there is none; the mouse hook reaches it here.
extern CWndClock* g_pClockWnd;

// The low-level mouse hook of the clock window.
LRESULT CALLBACK ClockMouseHookProc(int code, WPARAM wParam, LPARAM lParam);
