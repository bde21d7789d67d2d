#include "clock/WndClock.h"

#include "alarms/Alarm.h"
#include "alarms/MoravantisDoc.h"
#include "clock/FaceGeometry.h"
#include "clock/MouseGeometry.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "res/resource.h"

#include <utility>

namespace {

// Moves the window with the mouse in the system's loop, as a caption would.
constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;

POINT ToScreen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

// How far the mouse may move from a press before the press becomes a drag.
SIZE DragRectSize() { return SIZE{GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)}; }

HCURSOR CursorForEdge(int edge)
{
    switch (edge) {
    case HTLEFT:
    case HTRIGHT: return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursorW(nullptr, IDC_SIZENS);
    default: return LoadCursorW(nullptr, IDC_ARROW);
    }
}

} // namespace

int CWndClock::HitTestAlarmHand(POINT face) const
{
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    const CAlarm* next = FindNextAlarm(now);
    if (!next)
        return 0;
    return IsOnAlarmHand(face, next->m_stDateTime.wHour, next->m_stDateTime.wMinute) ? kHitAlarmHand : 0;
}

int CWndClock::HitTestEdges(const RECT& window, POINT point) { return ::HitTestEdges(window, point); }

void CWndClock::PointToTime(POINT face, int& hour, int& minute, int& second)
{
    ::PointToTime(face, hour, minute, second);
}

void CWndClock::UpdateCursor(POINT face)
{
    if (!AppOptionsClock().RoundFace) {
        m_hCursor = LoadCursorW(nullptr, IDC_ARROW);
        SetCursor(m_hCursor);
        return;
    }
    if (m_nDragMode == 1 && m_nHitCode == kHitAlarmHand) {
        // The hand follows the mouse in whole minutes; the cursor stays.
        int hour = 0, minute = 0, second = 0;
        PointToTime(face, hour, minute, second);
        m_handAlarm.SetTime(hour, minute, second, 0);
        RenderLayered();
        return;
    }
    if (m_nDragMode != 0)
        return;
    m_nHitCode = HitTestAlarmHand(face);
    HCURSOR cursor = nullptr;
    if (m_nHitCode == kHitAlarmHand) {
        cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_ALARM_HAND));
    } else {
        RECT rc{};
        GetWindowRect(m_hWnd, &rc);
        const double scale = GetFaceScale();
        const POINT screen{RoundHalfAway(face.x * scale) + rc.left, RoundHalfAway(face.y * scale) + rc.top};
        cursor = CursorForEdge(HitTestEdges(rc, screen));
    }
    if (cursor) {
        m_hCursor = cursor;
        SetCursor(cursor);
    }
}

void CWndClock::OnMouseMove(WPARAM keys, POINT point)
{
    // The button went up where the window did not see it: that ends the drag
    // as a release would, so a resize never sticks to the mouse.
    if (m_nDragMode != 0 && !(keys & MK_LBUTTON))
        EndDrag(ToScreen(m_hWnd, point));
    if (AppOptionsClock().RoundFace) {
        if (m_nDragMode == 2) {
            // The cursor as this move saw it.
            RECT rc{};
            GetWindowRect(m_hWnd, &rc);
            const RECT resized = ResizeFromEdge(rc, m_nGrabEdge, m_ptGrab, ToScreen(m_hWnd, point));
            UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW;
            if (m_nGrabEdge == HTBOTTOM || m_nGrabEdge == HTRIGHT)
                flags |= SWP_NOMOVE;
            // The square rule (OnWindowPosChanged) makes it square again.
            SetWindowPos(m_hWnd, nullptr, resized.left, resized.top, resized.right - resized.left,
                         resized.bottom - resized.top, flags);
        } else {
            // A press on the hand becomes a drag once the mouse leaves the drag rectangle.
            if (m_nDragMode == 1 && !m_bHandDragged)
                m_bHandDragged = !IsWithinDragRect(m_ptHandPress, ToScreen(m_hWnd, point), DragRectSize());
            if (m_nDragMode != 1 || m_bHandDragged) {
                POINT face = point;
                WindowToFace(face);
                UpdateCursor(face);
            }
        }
    }
    Default();
}

void CWndClock::OnLButtonDown(POINT point)
{
    StopSlide();
    const bool round = AppOptionsClock().RoundFace;
    if (round && m_nHitCode == kHitAlarmHand) {
        // Held by id: the tick goes on during the drag and may fire or move it.
        SYSTEMTIME now;
        GetCurrentLocalTime(now);
        if (const CAlarm* next = FindNextAlarm(now)) {
            m_grabbedAlarm = next->m_nId;
            m_ptHandPress = ToScreen(m_hWnd, point);
            m_bHandDragged = false;
            m_nDragMode = 1;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            TrackMouseEvent(&track);
            Default();
            return;
        }
        m_nHitCode = 0;
    }
    RECT rc{};
    GetWindowRect(m_hWnd, &rc);
    const POINT screen = ToScreen(m_hWnd, point);
    const int edge = round ? HitTestEdges(rc, screen) : HTCAPTION;
    if (edge != HTCAPTION) {
        m_nDragMode = 2;
        m_ptGrab = GrabOffset(rc, edge, screen);
        m_nGrabEdge = edge;
        SetCapture(m_hWnd);
        return;
    }
    // Anywhere else the window follows the mouse in the system's move loop,
    // which ends with WM_EXITSIZEMOVE.
    HWND hwnd = m_hWnd;
    SendMessage(WM_LBUTTONUP);
    SendMessage(WM_SYSCOMMAND, kMoveByCaption);
    if (IsWindow(hwnd) && hwnd == m_hWnd)
        Default();
}

void CWndClock::OnLButtonUp(POINT point)
{
    EndDrag(ToScreen(m_hWnd, point));
    Default();
}

void CWndClock::EndDrag(POINT screen)
{
    const int mode = m_nDragMode;
    m_nDragMode = 0;
    m_nGrabEdge = -1;
    m_ptGrab = POINT{0, 0};
    if (mode == 1)
        DropAlarmHand(screen);
    else if (mode == 2 && GetCapture() == m_hWnd)
        ReleaseCapture();
    m_grabbedAlarm.reset();
}

void CWndClock::EndDragAtCursor()
{
    // Without a cursor position there is nowhere to drop the hand.
    POINT cursor{};
    if (!GetCursorPos(&cursor))
        m_nHitCode = 0;
    EndDrag(cursor);
}

void CWndClock::OnMouseLeave()
{
    // Leaving with the hand sets the alarm at the cursor's angle.
    if (AppOptionsClock().RoundFace && m_nDragMode == 1) {
        EndDragAtCursor();
        return;
    }
    Default();
}

void CWndClock::OnCaptureChanged(HWND gaining)
{
    // Another window took the mouse: the drag ends as with a release.
    if (m_nDragMode != 0 && gaining != m_hWnd)
        EndDragAtCursor();
    Default();
}

bool CWndClock::OnSetCursor(HWND over, UINT hitTest)
{
    // The class's arrow would flicker over the cursor the hit test chose.
    if (over != m_hWnd || hitTest != HTCLIENT || !m_hCursor || !AppOptionsClock().RoundFace)
        return false;
    SetCursor(m_hCursor);
    return true;
}

void CWndClock::OnRButtonDown()
{
    StopSlide();
    Default();
}

void CWndClock::OnLButtonDblClk()
{
    Default();
    OnShowMainWindow();
}

void CWndClock::DropAlarmHand(POINT screen)
{
    if (!AppOptionsClock().RoundFace)
        return;
    m_nDragMode = 0;
    const std::optional<int> grabbed = std::exchange(m_grabbedAlarm, std::nullopt);
    if (m_nHitCode != kHitAlarmHand || !grabbed)
        return;
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    // A press that never left the drag rectangle is a click, such as the
    // first half of a double click in the middle, through which the hand's
    // band runs. One that left it is a drag until release, wherever it ends.
    const bool dragged =
        std::exchange(m_bHandDragged, false) || !IsWithinDragRect(m_ptHandPress, screen, DragRectSize());
    // Only the alarm that was grabbed, and only while it is still the next
    // one: it may have fired, or been moved or deleted, during the drag.
    const CAlarm* next = dragged ? FindNextAlarm(now) : nullptr;
    if (next && next->m_nId == *grabbed) {
        CAlarm copy(*next);
        POINT face = screen;
        ScreenToClient(m_hWnd, &face);
        WindowToFace(face);
        int hour = 0, minute = 0, second = 0;
        PointToTime(face, hour, minute, second);
        RetimeDroppedAlarm(copy, now, hour, minute, second);
        if (CMoravantisDoc* document = GetAppDocument())
            document->ReplaceAlarm(copy.m_nId, copy);
    }
    // The hand shows the next alarm again, whatever was written.
    SetHandsTime(now, true);
}
