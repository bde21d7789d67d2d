#pragma once
// Base of a view: a child window of the frame that shows its document.
// Commands that reach the view (from its own toolbar, say) take the frame's
// routing, which starts at the active view.

#include "framework/CommandTarget.h"
#include "framework/Window.h"

class CDocumentBase;
class CFrameBase;

class CViewBase : public CWindow, public CCommandTarget {
public:
    CViewBase() = default;
    ~CViewBase() override;

    CDocumentBase* GetDocument() const { return m_pDocument; }
    // The frame around the view, or null.
    CFrameBase* GetParentFrame() const;

    bool CreateView(HWND frame, UINT id);

    // Once, after the frame and the document stand. The base calls OnUpdate(null, 0, 0).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews). The base repaints the view.
    virtual void OnUpdate(CViewBase* sender, LPARAM hint, LPARAM extra);
    virtual void OnActivateView(bool activate, CViewBase* activated, CViewBase* deactivated);
    virtual void OnActivateFrame(UINT state, CFrameBase* frame);

    // The object deletes itself when its window is gone (set for views the frame creates).
    void SetAutoDelete(bool autoDelete) { m_bAutoDelete = autoDelete; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;

private:
    friend class CDocumentBase;
    CDocumentBase* m_pDocument = nullptr;
    CFrameBase* m_pFrame = nullptr;
    bool m_bAutoDelete = false;
};
