#pragma once
// A toolbar (the common toolbar control) whose buttons come from a toolbar
// resource or a list of command ids, described by a menu model: each button is
// a control with its id, caption, tooltip and description. A button can be a
// check box (shows its caption) or host a window (a label, a date picker) that
// the host creates on request. Clicks reach the toolbar's parent as WM_COMMAND;
// messages of hosted windows are passed on to the parent as well.

#include "framework/MenuModel.h"
#include "framework/Window.h"

#include <commctrl.h>

#include <functional>
#include <vector>

class CFrameBase;

class CWndToolBar : public CWindow {
public:
    // Asked for each id while the buttons are made; a window (created with any
    // parent) becomes a hosted control, null leaves a plain button.
    using CustomControlFactory = std::function<HWND(UINT id)>;

    CWndToolBar() = default;
    ~CWndToolBar() override;

    bool CreateToolBar(HWND parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);
    void SetCustomControlFactory(CustomControlFactory factory) { m_factory = std::move(factory); }
    // A toolbar resource (RT_TOOLBAR): its button ids, 0 for a separator.
    bool LoadToolBar(UINT resourceId, HINSTANCE instance = nullptr);
    bool SetButtons(const UINT* ids, size_t count);

    CMenuModel& GetControls() { return m_controls; }
    // Makes a button a check box that shows its caption.
    bool SetCheckBox(UINT id);
    // A hosted window gets the size; its place in the toolbar follows.
    bool SetControlSize(UINT id, SIZE size);
    bool SetButtonImage(UINT id, int image);
    // The buttons take their pictures of the width from the command images
    // (GetCommandImages), now and at every ReloadCommandImages.
    void UseCommandImages(int width);
    void ReloadCommandImages();

    // The height the toolbar needs for its buttons and hosted windows.
    int GetIdealHeight() const;

    // Enabled and checked states of the buttons from the frame's update handlers.
    void UpdateCommandStates(CFrameBase& frame);

    bool IsButtonEnabled(UINT id) const;
    bool IsButtonChecked(UINT id) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnControlChanged(size_t index, CBarControl& control);
    void PlaceHostedWindows();
    bool IsHostedWindow(HWND hwnd) const;
    std::wstring ButtonText(const CBarControl& control) const;

    CMenuModel m_controls;
    CustomControlFactory m_factory;
    int m_nImageWidth = 0;
    HIMAGELIST m_hImages = nullptr;
};

// ReloadCommandImages of every toolbar inside the window.
void ReloadToolBarImages(HWND window);

// The button ids of a toolbar resource, 0 for a separator. Takes the layout of
// Microsoft's resource compiler (16-bit fields after a version word) and that
// of windres (32-bit fields).
bool ParseToolBarResource(const void* data, size_t size, std::vector<UINT>& ids);
