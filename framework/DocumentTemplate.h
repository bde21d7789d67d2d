#pragma once
// The single-document template: makes the one document, the main frame and
// its view the first time a new document is asked for, and makes the same
// document new again later. The document is deleted by CloseDocument, which
// the application calls after its message loop has returned.

#include "framework/FrameBase.h"

#include <functional>
#include <memory>

class CDocumentBase;

class CDocumentTemplate {
public:
    using DocumentFactory = std::function<CDocumentBase*()>;
    using FrameFactory = std::function<CFrameBase*()>;

    CDocumentTemplate(UINT resourceId, DocumentFactory createDocument, FrameFactory createFrame,
                      CFrameBase::ViewFactory createView);
    ~CDocumentTemplate();
    CDocumentTemplate(const CDocumentTemplate&) = delete;
    CDocumentTemplate& operator=(const CDocumentTemplate&) = delete;

    template <typename TDocument, typename TFrame, typename TView>
    static std::unique_ptr<CDocumentTemplate> Make(UINT resourceId)
    {
        return std::make_unique<CDocumentTemplate>(
            resourceId, [] { return new TDocument; }, [] { return new TFrame; }, [] { return new TView; });
    }

    UINT GetResourceId() const { return m_nResourceId; }
    CDocumentBase* GetDocument() const { return m_pDocument; }
    // The style of the frame window.
    void SetFrameStyle(DWORD style) { m_dwFrameStyle = style; }

    // Null when the document, the frame or the view could not be made, or the
    // document refused to be new. The frame shows with showCommand when asked.
    CDocumentBase* OpenNewDocument(bool makeVisible, int showCommand = SW_SHOW);
    void CloseDocument();

private:
    UINT m_nResourceId;
    DocumentFactory m_createDocument;
    FrameFactory m_createFrame;
    CFrameBase::ViewFactory m_createView;
    DWORD m_dwFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    CDocumentBase* m_pDocument = nullptr;
};
