/*
 * Draws and runs the wait popup. The free functions work out the popup and close-box rectangles,
 * the animation step and the wedge angle, and DrawWaitPicture paints one frame from a CWaitPicture
 * into a DIB. CWaitWindowProgressWnd keeps the picture's state (step, tracking, hot close box),
 * builds a CWaitPicture from it in UpdateLayered and hands the bitmap to UpdateLayeredWindow.
 * Configure must run before CreateProgressWindow, which registers the class, creates the window,
 * makes it layered, shows it and starts the step timer. Each tick and each change of the mouse
 * state redraws, and WM_DESTROY posts the quit that ends the thread's loop.
 */
#include "core/WaitWindowProgressWnd.h"

#include "core/GdiPlusEx.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace {

// Only ticks with this id move the wedge; 12 steps of 200 ms make one turn in 2.4 s, and 12 times
// 30 degrees covers the whole circle.
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kStepMs = 200;
constexpr int kSteps = 12;
constexpr float kWedgeDegrees = 30.0f;
// Added to the diameter to give the popup's height: a 48-pixel disc makes a 64-pixel square.
constexpr int kMargin = 16;

Gdiplus::Color Argb(DWORD argb) { return Gdiplus::Color(argb); }

void DrawFrameAndCloseBox(Gdiplus::Graphics& graphics, int width, int height, const CWaitPicture& picture)
{
    // Blended, not copied: below the frame and the box lies only the almost
    // clear ground, so the result is the same, and Wine's GDI+ would clear
    // the whole bounding box of each shape in copy mode.
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    // DrawRectangle covers width + 1 pixels, hence the -1 and -3: the outer line runs along the
    // bitmap's edge and the inner one a pixel inside it.
    Gdiplus::Pen inner(Argb(0x9BDFDFDF), 1.0f);
    graphics.DrawRectangle(&inner, 1, 1, width - 3, height - 3);
    Gdiplus::Pen outer(Argb(0x37DFDFDF), 1.0f);
    graphics.DrawRectangle(&outer, 0, 0, width - 1, height - 1);
    if (!picture.closeBoxShown)
        return;

    const bool hot = picture.closeBoxHot;
    const RECT& box = picture.closeBox;
    const int x = box.left;
    const int y = box.top;
    const int cw = box.right - box.left;
    const int ch = box.bottom - box.top;
    Gdiplus::SolidBrush fill(Argb(hot ? 0xFFFFFFFF : 0xFFDCDCDC));
    graphics.FillRectangle(&fill, x, y, cw, ch);
    Gdiplus::Pen outline(Argb(hot ? 0xFFC0C0C0 : 0xFF808080), 1.0f);
    graphics.DrawRectangle(&outline, x, y, cw, ch);
    Gdiplus::Pen cross(Argb(hot ? 0xFF800000 : 0xFF808080), 2.0f);
    // The cross runs 4 pixels in from each corner of the box.
    graphics.DrawLine(&cross, x + 4, y + 4, x + cw - 4, y + ch - 4);
    graphics.DrawLine(&cross, x + 4, y + ch - 4, x + cw - 4, y + 4);
}

} // namespace

// Worked example: diameter 48 with a 20-pixel close box gives height 64 and width 84; centred on
// (500, 300) that is left 458, top 268, right 542, bottom 332. With an odd width, the extra pixel
// goes to the right.
RECT GetWaitPopupRect(POINT center, int diameter, bool closeBox, int closeBoxSize)
{
    const int height = diameter + kMargin;
    const int width = height + (closeBox ? closeBoxSize : 0);
    RECT rect;
    rect.left = center.x - width / 2;
    rect.top = center.y - height / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

RECT GetWaitCloseBoxRect(int clientWidth, int closeBoxSize)
{
    // Right-aligned 4 pixels in from the client's right edge and 3 down from the top; for client
    // width 84 and size 20 that is left 60, top 3, right 80, bottom 23.
    return RECT{clientWidth - closeBoxSize - 4, 3, clientWidth - 4, closeBoxSize + 3};
}

// Step 11 wraps to 0, and so does any larger step.
int NextWaitStep(int step) { return step + 1 >= kSteps ? 0 : step + 1; }

// Step 0 starts at -90 degrees, step 3 at 0, step 11 at 240.
float GetWaitWedgeStart(int step) { return static_cast<float>(step) * kWedgeDegrees - 90.0f; }

void DrawWaitPicture(CDibSection& dib, const CWaitPicture& picture)
{
    if (!dib.IsValid())
        return;
    // Pending GDI drawing into the DIB must finish before its bits are written directly.
    GdiFlush();
    // Every byte set to 1 gives each pixel alpha 1 with a premultiplied colour of 1 in each
    // channel.
    std::memset(dib.GetBits(), 1, static_cast<size_t>(dib.Stride()) * dib.Height());

    const int width = dib.Width();
    const int height = dib.Height();
    // The GDI+ bitmap draws straight into the DIB's own bits, so nothing has to be copied back.
    Gdiplus::Bitmap surface(width, height, dib.Stride(), PixelFormat32bppPARGB, dib.GetBits());
    Gdiplus::Graphics graphics(&surface);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);

    // The disc sits at the left of a popup that has a close box.
    const int d = picture.diameter;
    // The disc sits as far from the left edge as from the top, so with a close box it stays in the
    // left square; for height 64 and d 48, e is 8. A disc taller than the bitmap starts at 0.
    const int e = std::max(0, height / 2 - d / 2);
    Gdiplus::SolidBrush white(Argb(0xFFFFFFFF));
    graphics.FillEllipse(&white, e, e, d, d);
    Gdiplus::Pen outline(Argb(0xFF505050), 1.0f);
    graphics.DrawEllipse(&outline, e, e, d, d);
    Gdiplus::SolidBrush wedge(Argb(0xFF505050));
    graphics.FillPie(&wedge, e, e, d, d, GetWaitWedgeStart(picture.step), kWedgeDegrees);

    if (picture.tracking)
        DrawFrameAndCloseBox(graphics, width, height, picture);
    // The drawing must be complete in the bits before UpdateLayered passes them on.
    graphics.Flush(Gdiplus::FlushIntentionSync);
}

void CWaitWindowProgressWnd::Configure(POINT center, bool closeBox, int diameter, int closeBoxSize,
                                       std::atomic<bool>* cancel)
{
    // Only stores the values; nothing is drawn before CreateProgressWindow. The cancel flag must
    // live as long as the window.
    m_ptCenter = center;
    m_bCloseBox = closeBox;
    m_nDiameter = diameter;
    m_nCloseBoxSize = closeBoxSize;
    m_pCancel = cancel;
}

bool CWaitWindowProgressWnd::CreateProgressWindow()
{
    WNDCLASSEXW wc{};
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWaitPopupClassName;
    if (!RegisterWindowClass(wc))
        return false;

    // Worked out before creation, so the window gets its final place and size at once.
    const RECT rect = GetWaitPopupRect(m_ptCenter, m_nDiameter, m_bCloseBox, m_nCloseBoxSize);
    if (!Create(WS_EX_TOOLWINDOW, kWaitPopupClassName, L"", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, nullptr, 0))
        return false;

    RECT client{};
    GetClientRect(m_hWnd, &client);
    // The close box depends on the real client width, which is known only after creation.
    m_rcCloseBox = GetWaitCloseBoxRect(client.right, m_nCloseBoxSize);
    // Layered before the first UpdateLayered, so the first picture is in place when the window is
    // shown.
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    UpdateLayered();
    // Not activated: activation would send to the interface thread's windows,
    // and that thread answers nothing while it works.
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Started only once the window shows; OnDestroy kills it.
    SetTimer(kStepTimer, kStepMs);
    return true;
}

void CWaitWindowProgressWnd::UpdateLayered()
{
    if (!m_hWnd)
        return;
    RECT rect{};
    GetWindowRect(m_hWnd, &rect);
    POINT position{rect.left, rect.top};
    // At least the close-box size in each direction, so a collapsed window rectangle still yields
    // a bitmap.
    SIZE size{std::max<LONG>(rect.right - rect.left, m_nCloseBoxSize),
              std::max<LONG>(rect.bottom - rect.top, m_nCloseBoxSize)};
    CDibSection dib(size);
    if (!dib.IsValid())
        return;

    HDC windowDc = GetDC(m_hWnd);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    if (memoryDc) {
        HGDIOBJ old = SelectObject(memoryDc, dib.GetBitmap());
        CWaitPicture picture;
        picture.diameter = m_nDiameter;
        picture.step = m_nStep;
        picture.tracking = m_bTracking;
        picture.closeBoxShown = m_bCloseBox;
        picture.closeBoxHot = m_bCloseBoxHot;
        picture.closeBox = m_rcCloseBox;
        try {
            DrawWaitPicture(dib, picture);
        } catch (...) {
            // The popup is only a sign; a frame that cannot be drawn shows what the bitmap holds.
        }
        // UpdateLayeredWindow needs the layered style, so it is checked again before each update.
        const LONG_PTR exStyle = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
        if (!(exStyle & WS_EX_LAYERED))
            SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        // Full constant alpha: the bitmap's per-pixel alpha alone decides what shows.
        m_blend.SourceConstantAlpha = 255;
        POINT source{0, 0};
        // Position and size come from the current window rectangle, so a dragged popup is redrawn
        // where it now is.
        UpdateLayeredWindow(m_hWnd, nullptr, &position, &size, memoryDc, &source, 0, &m_blend, ULW_ALPHA);
        SelectObject(memoryDc, old);
        DeleteDC(memoryDc);
    }
    if (windowDc)
        ReleaseDC(m_hWnd, windowDc);
}

void CWaitWindowProgressWnd::OnLButtonDown(POINT point)
{
    // The cancel flag is set before WM_CLOSE is posted, so it is already set when the popup goes.
    if (m_bCloseBox && PtInRect(&m_rcCloseBox, point)) {
        if (m_pCancel)
            m_pCancel->store(true);
        PostMessage(WM_CLOSE);
        return;
    }
    // Dragged by any point.
    SendMessage(WM_LBUTTONUP);
    SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION);
}

void CWaitWindowProgressWnd::OnMouseMove(POINT point)
{
    Default();
    bool redraw = false;
    // The first move after the mouse enters asks for WM_MOUSELEAVE and redraws to show the frame.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        m_bTracking = true;
        redraw = true;
    }
    // Without a close box the frame comes with the next step.
    if (!m_bCloseBox)
        return;
    const bool hot = PtInRect(&m_rcCloseBox, point) != FALSE;
    // Redraws only when the hot state changes, not on every move.
    if (hot != m_bCloseBoxHot) {
        m_bCloseBoxHot = hot;
        redraw = true;
    }
    if (redraw)
        UpdateLayered();
}

void CWaitWindowProgressWnd::OnMouseLeave()
{
    // Drops the frame at once; the next move asks for leave tracking again.
    m_bTracking = false;
    UpdateLayered();
    Default();
}

void CWaitWindowProgressWnd::OnTimer(UINT_PTR id)
{
    if (id == kStepTimer) {
        m_nStep = NextWaitStep(m_nStep);
        UpdateLayered();
    }
    Default();
}

void CWaitWindowProgressWnd::OnDestroy()
{
    KillTimer(kStepTimer);
    // The popup is its thread's only window: its loop ends with it.
    PostQuitMessage(0);
}

// The x and y taken from lParam are signed client coordinates. The four mouse and timer cases
// return 0 after their handler; WM_DESTROY also goes on to Default.
LRESULT CWaitWindowProgressWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return Default();
    }
    return Default();
}
