#pragma once
// Base of the application object: start-up (InitInstance), the one message
// loop (Run) and shut-down (ExitInstance). The loop offers each message to the
// PreTranslateMessage chain (the frame's shortcuts among them) and, when the
// queue is empty, runs an idle pass that updates the toolbar buttons. After the
// loop the document is deleted, then ExitInstance runs. WM_ENDSESSION with
// TRUE takes the same road at once, since the process ends after it.
// The application is the last target of the command routing.

#include "framework/CommandTarget.h"

#include <memory>

class CDocumentTemplate;
class CWindow;

class CAppBase : public CCommandTarget {
public:
    CAppBase();
    ~CAppBase() override;

    // The program's whole run: InitInstance, Run when it succeeded, then the
    // shut-down. Returns the exit code. Resources come from the module that
    // GetModuleHandleW(nullptr) names, so the instance is not kept.
    int Main(HINSTANCE instance, int showCommand);

    virtual bool InitInstance();
    virtual int Run();
    // The base returns the exit code of the loop's WM_QUIT.
    virtual int ExitInstance();
    // count counts the passes since the queue became empty; false: no more idle work.
    virtual bool OnIdle(long count);
    // The chain from the message's window up to its top-level window.
    virtual bool PreTranslateMessage(MSG* msg);
    // How the end of the session closes the main window (the normal exit road).
    // The base sends WM_CLOSE.
    virtual void CloseMainWindow();

    // WM_ENDSESSION (TRUE): main window closed, document deleted, ExitInstance;
    // once only.
    void EndSession();

    CWindow* GetMainWnd() const { return m_pMainWnd; }
    void SetMainWnd(CWindow* window) { m_pMainWnd = window; }
    void SetShowCommand(int showCommand) { m_nShowCommand = showCommand; }
    bool IsInMessageLoop() const { return m_bInMessageLoop; }
    // True while the message loop of Run itself dispatches this message, and
    // not a loop of a dialog, box or menu that some handler runs meanwhile.
    bool IsLoopDispatching(HWND hwnd, UINT message) const;

    void AddDocTemplate(std::unique_ptr<CDocumentTemplate> docTemplate);
    CDocumentTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    // A new document through the template; the first one also makes the frame
    // and the view (shown with the show command unless it is SW_HIDE).
    bool OnFileNew();
    // Deletes the document; its views must be gone or go with it.
    void CloseAllDocuments();

protected:
    int m_nExitCode = 0;

private:
    void ShutDown();

    int m_nShowCommand = SW_SHOW;
    CWindow* m_pMainWnd = nullptr;
    std::unique_ptr<CDocumentTemplate> m_docTemplate;
    bool m_bInMessageLoop = false;
    bool m_bShutDown = false;
    const MSG* m_pLoopMessage = nullptr;
};

// The one application object, or null.
CAppBase* GetApp();
