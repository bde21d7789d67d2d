/*
 * Ties a child window to its frame and document. CreateView records the frame, and PreCreateWindow
 * supplies a default class. WindowProc sends commands through the frame's routing or, when there
 * is no frame, to the view and then its document. Mouse activation makes the view the frame's
 * active one. PostNcDestroy clears that, detaches the view from the document and may delete the
 * object.
 */
#include "framework/ViewBase.h"

#include "framework/DocumentBase.h"
#include "framework/FrameBase.h"

namespace {

const wchar_t kViewClass[] = L"FrameworkView";

} // namespace

CViewBase::~CViewBase()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameBase* CViewBase::GetParentFrame() const
{
    // The search starts at the parent, not at the view itself, so the nearest framework frame
    // among the ancestors wins.
    for (HWND hwnd = m_hWnd ? GetParent(m_hWnd) : nullptr; hwnd; hwnd = GetParent(hwnd)) {
        if (auto* frame = dynamic_cast<CFrameBase*>(CWindow::FromHandle(hwnd)))
            return frame;
    }
    return nullptr;
}

bool CViewBase::PreCreateWindow(CREATESTRUCTW& cs)
{
    // Only when the caller named no class; the shared class is registered on first use and reused
    // afterwards, since RegisterWindowClass also returns true when it already exists.
    if (!cs.lpszClass) {
        WNDCLASSEXW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = kViewClass;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        if (!RegisterWindowClass(wc))
            return false;
        cs.lpszClass = kViewClass;
    }
    return true;
}

bool CViewBase::CreateView(HWND frame, UINT id)
{
    m_pFrame = dynamic_cast<CFrameBase*>(CWindow::FromHandle(frame));
    return Create(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, frame, id);
}

void CViewBase::OnInitialUpdate() { OnUpdate(nullptr, 0, 0); }

void CViewBase::OnUpdate(CViewBase*, LPARAM, LPARAM)
{
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CViewBase::OnActivateView(bool, CViewBase*, CViewBase*) {}

void CViewBase::OnActivateFrame(UINT, CFrameBase*) {}

LRESULT CViewBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (IsCommandMessage(wParam, lParam)) {
            UINT id = LOWORD(wParam);
            if (CFrameBase* frame = GetParentFrame()) {
                // With a frame, the frame alone decides; when it does not handle the id, the
                // message falls through to Default.
                if (frame->RouteCommand(id))
                    return 0;
            } else if (ExecuteCommand(id) || (m_pDocument && m_pDocument->ExecuteCommand(id))) {
                return 0;
            }
        }
        break;
    case WM_MOUSEACTIVATE:
        if (CFrameBase* frame = GetParentFrame())
            frame->SetActiveView(this);
        break;
    }
    return Default();
}

void CViewBase::PostNcDestroy()
{
    // The frame outlives its view's last message: children get WM_NCDESTROY first.
    if (m_pFrame && m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(nullptr);
    m_pFrame = nullptr;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    // Deletion comes last, after every member use; Dispatch calls PostNcDestroy only once the
    // outermost message handler on this object has returned.
    if (m_bAutoDelete)
        delete this;
}
