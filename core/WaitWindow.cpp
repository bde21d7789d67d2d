#include "core/WaitWindow.h"

#include "core/WaitWindowProgressWnd.h"
#include "framework/AppBase.h"
#include "framework/FrameworkLog.h"
#include "framework/Window.h"

#include <atomic>

namespace {

// The popup's size at 96 dpi: a 48-pixel disc, a 20-pixel close box.
constexpr int kDiameter = 48;
constexpr int kCloseBoxSize = 20;
// How long the interface thread waits for the popup to show, and for its
// thread to end. Short: that thread also answers the clock's mouse hook.
constexpr DWORD kCreatedWaitMs = 200;
constexpr DWORD kEndWaitMs = 200;

std::atomic<WaitThreadHook> g_startHook{nullptr};
std::atomic<int> g_threadObjects{0};

} // namespace

// The popup's thread and everything it shares with the interface thread. The
// interface thread fills it before the thread starts; afterwards the two
// meet only through the events, the atomics and the popup's handle.
class CWaitWindowThread {
public:
    CWaitWindowThread(POINT center, bool closeBox) : m_ptCenter(center), m_bCloseBox(closeBox) { ++g_threadObjects; }
    ~CWaitWindowThread()
    {
        for (HANDLE handle : {m_hThread, m_hCreated, m_hStop})
            if (handle)
                CloseHandle(handle);
        --g_threadObjects;
    }
    CWaitWindowThread(const CWaitWindowThread&) = delete;
    CWaitWindowThread& operator=(const CWaitWindowThread&) = delete;

    // Creates the events and starts the thread, which holds self until it ends.
    bool Start(const std::shared_ptr<CWaitWindowThread>& self);
    // On the interface thread: the popup's window once it exists, or null when
    // it could not be made or did not come in time.
    HWND WaitCreated() const;
    // On the interface thread: asks the thread to end and waits a little for it.
    void Stop(HWND popup) const;

    std::atomic<bool> m_bCancel{false};

private:
    static DWORD WINAPI ThreadProc(void* parameter);
    int Run();
    int RunMessageLoop();

    const POINT m_ptCenter;
    const bool m_bCloseBox;
    HANDLE m_hThread = nullptr;
    // Manual-reset: set once the popup exists or could not be made.
    HANDLE m_hCreated = nullptr;
    // Manual-reset: the interface thread wants the popup gone.
    HANDLE m_hStop = nullptr;
    // Written once by the thread, before m_hCreated is set.
    std::atomic<HWND> m_hPopup{nullptr};
    // Touched only by the popup's thread.
    CWaitWindowProgressWnd m_wnd;
};

bool CWaitWindowThread::Start(const std::shared_ptr<CWaitWindowThread>& self)
{
    m_hCreated = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!m_hCreated || !m_hStop)
        return false;
    auto* holder = new std::shared_ptr<CWaitWindowThread>(self);
    m_hThread = CreateThread(nullptr, 0, ThreadProc, holder, CREATE_SUSPENDED, nullptr);
    if (!m_hThread) {
        delete holder;
        return false;
    }
    ResumeThread(m_hThread);
    return true;
}

HWND CWaitWindowThread::WaitCreated() const
{
    if (WaitForSingleObject(m_hCreated, kCreatedWaitMs) != WAIT_OBJECT_0)
        return nullptr;
    return m_hPopup.load();
}

void CWaitWindowThread::Stop(HWND popup) const
{
    SetThreadPriority(m_hThread, THREAD_PRIORITY_ABOVE_NORMAL);
    SetEvent(m_hStop);
    // Also ends a move loop of a popup being dragged.
    if (popup && IsWindow(popup))
        PostMessageW(popup, WM_CLOSE, 0, 0);
    WaitForSingleObject(m_hThread, kEndWaitMs);
}

DWORD WINAPI CWaitWindowThread::ThreadProc(void* parameter)
{
    int result = 1;
    {
        std::shared_ptr<CWaitWindowThread> self;
        self.swap(*static_cast<std::shared_ptr<CWaitWindowThread>*>(parameter));
        delete static_cast<std::shared_ptr<CWaitWindowThread>*>(parameter);
        result = CallGuarded(
            L"wait window thread", [&] { return self->Run(); },
            [&] {
                // Show must not wait in vain.
                SetEvent(self->m_hCreated);
                return 1;
            });
        // The last use of the object: it may be freed right here.
    }
    return static_cast<DWORD>(result);
}

int CWaitWindowThread::Run()
{
    if (WaitThreadHook hook = g_startHook.load())
        hook();
    bool created = false;
    if (WaitForSingleObject(m_hStop, 0) != WAIT_OBJECT_0) {
        m_wnd.Configure(m_ptCenter, m_bCloseBox, kDiameter, kCloseBoxSize, &m_bCancel);
        created = m_wnd.CreateProgressWindow();
        if (created)
            m_hPopup = m_wnd.GetHwnd();
    }
    SetEvent(m_hCreated);
    if (!created)
        return 1;
    const int result = RunMessageLoop();
    if (m_wnd.GetHwnd())
        m_wnd.DestroyWindow();
    return result;
}

int CWaitWindowThread::RunMessageLoop()
{
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &m_hStop, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken != WAIT_OBJECT_0 + 1)
            return 0; // stop, or the wait failed
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

CWaitWindow::~CWaitWindow() { Hide(); }

void CWaitWindow::Show()
{
    if (m_pThread)
        return;
    auto thread = std::make_shared<CWaitWindowThread>(m_ptCenter, m_bCloseBox);
    if (!thread->Start(thread))
        return;
    m_pThread = thread;
    m_hPopup = thread->WaitCreated();
}

void CWaitWindow::Hide()
{
    std::shared_ptr<CWaitWindowThread> thread = std::move(m_pThread);
    if (!thread)
        return;
    thread->Stop(m_hPopup);
    m_hPopup = nullptr;
}

bool CWaitWindow::IsCancelled() const { return m_pThread && m_pThread->m_bCancel.load(); }

POINT GetMainWindowCenter()
{
    CAppBase* app = GetApp();
    CWindow* main = app ? app->GetMainWnd() : nullptr;
    RECT rect{};
    if (!main || !main->GetHwnd() || !GetWindowRect(main->GetHwnd(), &rect))
        return POINT{0, 0};
    return POINT{rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

void SetWaitThreadStartHook(WaitThreadHook hook) { g_startHook = hook; }

int GetWaitThreadCount() { return g_threadObjects.load(); }
