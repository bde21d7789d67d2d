#pragma once
// The main window: the frame of the alarm list. It is created hidden at start,
// only hides when the user closes it, and closes for real on
// WM_EXIT_APPLICATION, which the Exit command posts.

#include "app/WindowPosition.h"
#include "framework/FrameBase.h"

#include <shellapi.h>

// Posted by the Exit command: the frame stores its placement and closes for real.
inline constexpr UINT WM_EXIT_APPLICATION = WM_USER + 27;

// The frame's window class.
inline constexpr wchar_t kMainFrameClassName[] = L"Talvori Software:Mora Vantis:6";

class CMainFrame : public CFrameBase {
public:
    CMainFrame() = default;

    CWindowPosition m_wndPosition;
    bool m_bDestroying = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;

    int OnCreate(CREATESTRUCTW* cs);
    void OnDestroy();
    // False when the system command is left to the default handling.
    bool OnSysCommand(UINT id);
    LRESULT OnExitApplication(WPARAM wParam, LPARAM lParam);
    void OnEndSession(bool ending);
    void OnDropFiles(HDROP drop);

private:
    // Stores the placement and hides the frame without a taskbar button.
    void HideFrame();
};
