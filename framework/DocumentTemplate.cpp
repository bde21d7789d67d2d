/*
 * OpenNewDocument makes the document first, then the frame, whose window creation makes the view
 * and adds it to the document. Only after that is the document asked to be new, and then the frame
 * runs its initial update. The template keeps a raw document pointer, deleted in CloseDocument or
 * its destructor, while the frame is released to delete itself.
 */
#include "framework/DocumentTemplate.h"

#include "framework/AppBase.h"
#include "framework/DocumentBase.h"
#include "framework/ViewBase.h"

CDocumentTemplate::CDocumentTemplate(UINT resourceId, DocumentFactory createDocument, FrameFactory createFrame,
                                     CFrameBase::ViewFactory createView)
    : m_nResourceId(resourceId), m_createDocument(std::move(createDocument)), m_createFrame(std::move(createFrame)),
      m_createView(std::move(createView))
{
}

CDocumentTemplate::~CDocumentTemplate() { CloseDocument(); }

CDocumentBase* CDocumentTemplate::OpenNewDocument(bool makeVisible, int showCommand)
{
    if (m_pDocument) {
        // One document: it is made new again and its views start over.
        if (!m_pDocument->OnNewDocument())
            return nullptr;
        // The list is copied, so a change to it during an update does not disturb the walk.
        std::vector<CViewBase*> views = m_pDocument->GetViews();
        for (CViewBase* view : views)
            view->OnInitialUpdate();
        return m_pDocument;
    }

    std::unique_ptr<CDocumentBase> document(m_createDocument ? m_createDocument() : nullptr);
    std::unique_ptr<CFrameBase> frame(document && m_createFrame ? m_createFrame() : nullptr);
    if (!frame)
        return nullptr;
    // Returning here frees both the document and the unfinished frame through their unique_ptrs.
    if (!frame->LoadFrame(m_nResourceId, m_dwFrameStyle, nullptr, document.get(), m_createView))
        return nullptr;
    // From here the frame deletes itself when its window goes.
    CFrameBase* created = frame.release();
    created->SetAutoDelete(true);
    CAppBase* app = GetApp();
    // The first frame made becomes the application's main window.
    if (app && !app->GetMainWnd())
        app->SetMainWnd(created);

    if (!document->OnNewDocument()) {
        // The document is still held by its unique_ptr, so it is freed on this return.
        created->DestroyWindow();
        return nullptr;
    }
    m_pDocument = document.release();
    created->InitialUpdateFrame(makeVisible, showCommand);
    return m_pDocument;
}

void CDocumentTemplate::CloseDocument()
{
    delete m_pDocument;
    m_pDocument = nullptr;
}
