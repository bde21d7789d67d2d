/*
 * The document and its views point at each other: the document holds m_views, and each view holds
 * m_pDocument. AddView, RemoveView and the destructor keep both sides in step.
 */
#include "framework/DocumentBase.h"

#include "framework/ViewBase.h"

#include <algorithm>

CDocumentBase::~CDocumentBase()
{
    // The views are not deleted; only their back pointer is cleared.
    for (CViewBase* view : m_views)
        view->m_pDocument = nullptr;
}

bool CDocumentBase::OnNewDocument()
{
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::CanCloseFrame(CFrameBase*) { return true; }

void CDocumentBase::AddView(CViewBase* view)
{
    // A null view or one already listed is ignored. A view that belongs to another document is
    // taken from it first.
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    if (view->m_pDocument && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocumentBase::RemoveView(CViewBase* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
}

void CDocumentBase::UpdateAllViews(CViewBase* sender, LPARAM hint, LPARAM extra)
{
    // A view may go away while another one updates: walk a copy, ask each time.
    std::vector<CViewBase*> views = m_views;
    for (CViewBase* view : views) {
        if (view == sender || std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            continue;
        view->OnUpdate(sender, hint, extra);
    }
}
