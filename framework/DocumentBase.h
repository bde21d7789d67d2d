#pragma once
// Base of the document: the data that the views show. It keeps a modified
// flag and its views, is made new by OnNewDocument, and tells its views about
// a change with UpdateAllViews. It lives until the application's message loop
// has returned (the template deletes it then).

#include "framework/CommandTarget.h"

#include <vector>

class CViewBase;
class CFrameBase;

class CDocumentBase : public CCommandTarget {
public:
    CDocumentBase() = default;
    ~CDocumentBase() override;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // Makes the document new (at start). The base clears the modified flag.
    virtual bool OnNewDocument();
    // Asked before a frame showing the document closes; false keeps it open.
    virtual bool CanCloseFrame(CFrameBase* frame);

    void AddView(CViewBase* view);
    void RemoveView(CViewBase* view);
    const std::vector<CViewBase*>& GetViews() const { return m_views; }

    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CViewBase* sender, LPARAM hint = 0, LPARAM extra = 0);

private:
    bool m_bModified = false;
    std::vector<CViewBase*> m_views;
};
