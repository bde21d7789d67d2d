#pragma once
// The command bars of a frame: the menu bar (a menu model shown as the
// frame's menu), the keyboard shortcuts (an accelerator table) and the
// tracking of popup menus whose commands are routed like any other.

#include "framework/MenuModel.h"

class CCommandBars {
public:
    explicit CCommandBars(HWND frame) : m_hFrame(frame) {}
    ~CCommandBars();
    CCommandBars(const CCommandBars&) = delete;
    CCommandBars& operator=(const CCommandBars&) = delete;

    HWND GetFrame() const { return m_hFrame; }

    // Null until LoadMenuBar succeeded.
    CMenuModel* GetMenuBar() const { return m_menuBar.get(); }
    // Builds the menu bar from the menu resource and shows it in the frame.
    bool LoadMenuBar(UINT menuId, const std::wstring& title, HINSTANCE instance = nullptr);

    bool LoadShortcuts(UINT acceleratorId, HINSTANCE instance = nullptr);
    HACCEL GetShortcuts() const { return m_hShortcuts; }
    // A key message that is one of the shortcuts becomes a WM_COMMAND to the frame.
    bool TranslateShortcut(MSG* msg) const;

    // Shows a popup menu with the frame as owner: WM_INITMENUPOPUP runs the
    // update handlers, and the chosen command reaches the frame's routing.
    // Its items show their command pictures.
    bool TrackPopupMenu(HMENU popup, UINT flags, int x, int y) const;

    // The menu bar's items (and later popups) show the command pictures
    // (GetCommandImages) of the width.
    void ApplyCommandImages(int width);

private:
    HWND m_hFrame;
    std::unique_ptr<CMenuModel> m_menuBar;
    HACCEL m_hShortcuts = nullptr;
    int m_nImageWidth = 0;
};
