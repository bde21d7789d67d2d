#pragma once
// The main window: the frame of the alarm list, with its menu bar, shortcuts,
// command pictures and status bar. It is created hidden at start, only hides
// when the user closes it, and closes for real on WM_EXIT_APPLICATION, which
// the Exit command posts. Every hide, close-box close and minimise stores its
// placement; Show Main Window brings it back there.

#include "app/WindowPosition.h"
#include "framework/CommandImages.h"
#include "framework/FrameBase.h"
#include "framework/WndStatusBar.h"

#include <shellapi.h>

#include <utility>
#include <vector>

// Posted by the Exit command: the frame stores its placement and closes for real.
inline constexpr UINT WM_EXIT_APPLICATION = WM_USER + 27;

// The frame's window class.
inline constexpr wchar_t kMainFrameClassName[] = L"Talvori Software:Mora Vantis:6";

// Command ids and the PNG pictures of their buttons and menu items.
using CommandImageTable = std::vector<std::pair<UINT, const wchar_t*>>;
const CommandImageTable& GetCommandImageTable();
// Fills the images with the table's pictures at the size; a missing picture
// leaves its command without one of that size.
void LoadCommandImages(CCommandImages& images, const CommandImageTable& table, SIZE size);

class CMainFrame : public CFrameBase {
public:
    CMainFrame();

    CWndStatusBar m_wndStatusBar;
    CWindowPosition m_wndPosition;
    bool m_bDestroying = false;

    void OnHideMainWindow();
    void OnShowMainWindow();
    void OnRecoverDefaultSettings();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;

    int OnCreate(CREATESTRUCTW* cs);
    // Command pictures, frame icon and tooltips.
    void InitAppearance();
    void OnDestroy();
    // False when the system command is left to the default handling.
    bool OnSysCommand(UINT id);
    LRESULT OnExitApplication(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    LRESULT OnSetMessageString(WPARAM stringId, LPARAM text);
    void OnEndSession(bool ending);
    void OnDropFiles(HDROP drop);

    void OnUpdateHideMainWindow(CCommandState& state);
    void OnUpdateAlwaysEnabled(CCommandState& state);

private:
    // Stores the placement and hides the frame without a taskbar button.
    void HideFrame();
    // The placement stored when the frame is visible and not minimised.
    void SavePlacementIfShown();
    HICON m_hFrameIcon = nullptr;
};
