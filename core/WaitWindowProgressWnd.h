#pragma once
// The wait popup itself: a white disc with a dark 30-degree wedge that turns
// one step every 200 ms, in a layered topmost tool window. It lives on the
// wait window's own thread (CWaitWindow), which creates and destroys it.
// The geometry and the picture are free functions, so tests check them
// without a window.

#include "core/DibSection.h"
#include "framework/Window.h"

#include <atomic>

// The popup's rectangle in screen coordinates: a square of diameter + 16
// centred on the point, widened by the close box when it is shown.
RECT GetWaitPopupRect(POINT center, int diameter, bool closeBox, int closeBoxSize);
// The close box in client coordinates of a popup of that width.
RECT GetWaitCloseBoxRect(int clientWidth, int closeBoxSize);
// The animation step after this one: 0 to 11, one turn in 12 steps.
int NextWaitStep(int step);
// Where the wedge of a step begins, in GDI+ degrees (clockwise from 3 o'clock):
// twelve o'clock at step 0.
float GetWaitWedgeStart(int step);

// What one frame of the popup shows.
struct CWaitPicture {
    int diameter = 32;
    int step = 0;
    bool tracking = false; // the mouse is over the popup: frame and close box
    bool closeBoxShown = false;
    bool closeBoxHot = false;
    RECT closeBox{};
};

// Draws the frame into the whole bitmap (premultiplied BGRA). Pixels outside
// the disc get alpha 1: invisible, yet they take the mouse.
void DrawWaitPicture(CDibSection& dib, const CWaitPicture& picture);

class CWaitWindowProgressWnd : public CWindow {
public:
    CWaitWindowProgressWnd() = default;

    // Set before the window is created.
    void Configure(POINT center, bool closeBox, int diameter, int closeBoxSize, std::atomic<bool>* cancel);
    // Creates, places and shows the popup and starts its timer.
    bool CreateProgressWindow();
    // Draws the popup and hands the picture to the layered window.
    void UpdateLayered();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnTimer(UINT_PTR id);
    void OnDestroy();

private:
    BLENDFUNCTION m_blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    bool m_bTracking = false;
    bool m_bCloseBoxHot = false;
    RECT m_rcCloseBox{};
    POINT m_ptCenter{0, 0};
    int m_nStep = 0;
    // The owning thread's cancel flag: set by a click on the close box.
    std::atomic<bool>* m_pCancel = nullptr;
    bool m_bCloseBox = true;
    int m_nDiameter = 32;
    int m_nCloseBoxSize = 16;
};

inline constexpr wchar_t kWaitPopupClassName[] = L"MoravantisWaitWindow";
