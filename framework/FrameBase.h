#pragma once
// Base of the main frame: a top-level window that holds one view, its command
// bars (menu bar and shortcuts) and a status bar. It routes commands to the
// active view, the view's document, itself and the application, in that order;
// the first one with a handler runs it, unless an update handler disables it.
// Update handlers run before a popup menu opens and, for toolbars, at idle.
//
//     class CMainFrame : public CFrameBase {
//     public:
//         CMainFrame() { MapCommand(ID_HIDE_MAIN_WINDOW, &CMainFrame::OnHideMainWindow, &CMainFrame::OnUpdateHide); }
//     protected:
//         LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
//         {
//             switch (msg) {
//             case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam)); // calls CFrameBase::OnCreate first
//             case WM_TIMER: OnTimer(wParam); return 0;
//             }
//             return CFrameBase::WindowProc(msg, wParam, lParam);
//         }
//     };

#include "framework/CommandBars.h"
#include "framework/CommandTarget.h"
#include "framework/Window.h"

#include <functional>
#include <memory>
#include <string>

class CDocumentBase;
class CViewBase;
class CWndStatusBar;

class CFrameBase : public CWindow, public CCommandTarget {
public:
    using ViewFactory = std::function<CViewBase*()>;

    CFrameBase();
    ~CFrameBase() override;

    // Creates the frame window: title from the first line of string resourceId,
    // icon resourceId. WM_CREATE makes the view for the document (when a
    // factory is given) through OnCreate.
    bool LoadFrame(UINT resourceId, DWORD style, HWND parent, CDocumentBase* document, ViewFactory createView);
    UINT GetResourceId() const { return m_nResourceId; }

    CViewBase* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CViewBase* view);
    CDocumentBase* GetActiveDocument() const;

    // Shows the view's first contents and, when asked, the frame.
    void InitialUpdateFrame(bool makeVisible, int showCommand = SW_SHOW);

    bool CreateCommandBars();
    CCommandBars* GetCommandBars() const { return m_commandBars.get(); }
    // The status bar that the layout places at the bottom (owned by the derived frame).
    void SetStatusBar(CWndStatusBar* statusBar) { m_pStatusBar = statusBar; }
    // Places the status bar at the bottom and the view in the rest.
    virtual void RecalcLayout();

    // Runs the command through the routing; false when no target ran it (none
    // has a handler, or an update handler disabled it).
    bool RouteCommand(UINT id);
    // Runs the first update handler along the routing; true when one ran.
    // hasHandler tells whether some target has a handler for the command.
    bool RouteCommandUpdate(CCommandState& state, bool* hasHandler = nullptr);
    // Menu items without a handler and without an update handler are greyed.
    void SetAutoMenuEnable(bool autoEnable) { m_bAutoMenuEnable = autoEnable; }

    // The idle pass: states of the toolbar buttons inside the frame.
    void OnIdleUpdate();

    void SetTitle(const std::wstring& title);
    const std::wstring& GetTitle() const { return m_strTitle; }

    // The close road: the document may keep the frame open; else it is destroyed.
    bool CloseFrame();

    bool PreTranslateMessage(MSG* msg) override;
    void SetAutoDelete(bool autoDelete) { m_bAutoDelete = autoDelete; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;

    // Handlers of the base; a derived frame that takes the message calls them.
    int OnCreate(CREATESTRUCTW* cs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus();
    void OnActivate(UINT state);
    void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu);
    void OnMenuSelect(UINT id, UINT flags, HMENU menu);
    LRESULT OnSetMessageString(WPARAM stringId, LPARAM text);
    void OnEndSession(bool ending);

    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCommandState& state);

private:
    UINT m_nResourceId = 0;
    CDocumentBase* m_pInitialDocument = nullptr;
    ViewFactory m_createView;
    CViewBase* m_pActiveView = nullptr;
    std::unique_ptr<CCommandBars> m_commandBars;
    CWndStatusBar* m_pStatusBar = nullptr;
    std::wstring m_strTitle;
    bool m_bAutoMenuEnable = true;
    bool m_bAutoDelete = false;
};
