/*
 * Keeps the one application pointer and runs the application's life. Main calls InitInstance, runs
 * the message loop only when that succeeded, and then ShutDown destroys the main window, deletes
 * the document and calls ExitInstance. An exception from an overridable step is logged and ends
 * only that step. Main and EndSession both reach ShutDown, and its flag lets it run only once.
 */
#include "framework/AppBase.h"

#include "framework/DocumentTemplate.h"
#include "framework/FrameBase.h"
#include "framework/FrameworkLog.h"
#include "framework/MessageLoop.h"

namespace {

CAppBase* g_app = nullptr;

} // namespace

CAppBase* GetApp() { return g_app; }

CAppBase::CAppBase()
{
    // Only the first object built becomes the application; later ones leave the pointer as it is.
    if (!g_app)
        g_app = this;
}

CAppBase::~CAppBase()
{
    // The document template is freed while GetApp still returns this object.
    m_docTemplate.reset();
    if (g_app == this)
        g_app = nullptr;
}

int CAppBase::Main(HINSTANCE, int showCommand)
{
    m_nShowCommand = showCommand;
    // Cleared so that a later Main shuts down again.
    m_bShutDown = false;
    bool started = false;
    try {
        started = InitInstance();
    } catch (...) {
        LogCurrentException(L"InitInstance");
    }
    if (started)
        Run();
    ShutDown();
    return m_nExitCode;
}

bool CAppBase::InitInstance() { return true; }

int CAppBase::Run()
{
    m_bInMessageLoop = true;
    bool idle = true;
    long idleCount = 0;
    for (;;) {
        MSG msg;
        // Idle passes run while the queue is empty, counting 0, 1, 2 and on. Once OnIdle returns
        // false or throws, they stop until a message that IsIdleMessage accepts arrives.
        while (idle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            bool more = false;
            try {
                more = OnIdle(idleCount++);
            } catch (...) {
                LogCurrentException(L"idle processing");
            }
            if (!more)
                idle = false;
        }
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT gives the exit code; -1 is a GetMessage failure and leaves the code unchanged.
        if (got == 0) {
            m_nExitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (got == -1)
            break;
        bool handled = false;
        try {
            handled = PreTranslateMessage(&msg);
        } catch (...) {
            LogCurrentException(L"PreTranslateMessage");
        }
        if (!handled) {
            TranslateMessage(&msg);
            // Set only during this dispatch, so IsLoopDispatching can tell it from nested loops.
            m_pLoopMessage = &msg;
            DispatchMessageW(&msg);
            m_pLoopMessage = nullptr;
        }
        if (IsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
    m_bInMessageLoop = false;
    return m_nExitCode;
}

bool CAppBase::IsLoopDispatching(HWND hwnd, UINT message) const
{
    return m_pLoopMessage && m_pLoopMessage->hwnd == hwnd && m_pLoopMessage->message == message;
}

bool CAppBase::PreTranslateMessage(MSG* msg) { return msg && PreTranslateChain(*msg); }

bool CAppBase::OnIdle(long count)
{
    // Only the first pass of an idle spell updates the frame, and only when the main window is a
    // frame; false ends the passes.
    if (count == 0) {
        if (auto* frame = dynamic_cast<CFrameBase*>(m_pMainWnd))
            frame->OnIdleUpdate();
    }
    return false;
}

int CAppBase::ExitInstance() { return m_nExitCode; }

void CAppBase::CloseMainWindow()
{
    if (m_pMainWnd && m_pMainWnd->GetHwnd())
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CAppBase::EndSession()
{
    if (m_bShutDown)
        return;
    try {
        CloseMainWindow();
    } catch (...) {
        LogCurrentException(L"closing the main window at the end of the session");
    }
    ShutDown();
}

void CAppBase::ShutDown()
{
    if (m_bShutDown)
        return;
    m_bShutDown = true;
    // The views go with the frame before their document.
    if (m_pMainWnd && m_pMainWnd->GetHwnd())
        m_pMainWnd->DestroyWindow();
    CloseAllDocuments();
    try {
        m_nExitCode = ExitInstance();
    } catch (...) {
        LogCurrentException(L"ExitInstance");
    }
}

void CAppBase::AddDocTemplate(std::unique_ptr<CDocumentTemplate> docTemplate) { m_docTemplate = std::move(docTemplate); }

bool CAppBase::OnFileNew()
{
    if (!m_docTemplate)
        return false;
    // SW_HIDE opens the document without showing it; any other command is passed on.
    bool show = m_nShowCommand != SW_HIDE;
    return m_docTemplate->OpenNewDocument(show, m_nShowCommand) != nullptr;
}

void CAppBase::CloseAllDocuments()
{
    if (m_docTemplate)
        m_docTemplate->CloseDocument();
}
