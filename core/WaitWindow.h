#pragma once
// A small turning disc that asks the user to wait while the interface thread
// writes or reads an alarm file and pumps no messages. The popup runs on a
// thread of its own, from Show to Hide; the destructor hides it too, so it
// goes when the operation leaves early.
//
// The popup is only a sign: every wait here has a short time limit, and when
// one runs out the work goes on without it. The interface thread also serves
// the clock's low-level mouse hook, so it is never blocked for long.

#include <windows.h>

#include <memory>

class CWaitWindowThread;

class CWaitWindow {
public:
    CWaitWindow() = default;
    ~CWaitWindow();
    CWaitWindow(const CWaitWindow&) = delete;
    CWaitWindow& operator=(const CWaitWindow&) = delete;

    // Starts the popup and returns once it shows, could not be made, or the
    // wait for it ran out. Does nothing while a popup is there.
    void Show();
    // Closes the popup and lets its thread go. Does nothing without one.
    void Hide();

    // The popup's window, once it has shown; null otherwise.
    HWND GetPopup() const { return m_hPopup; }
    // The user clicked the close box. The operations go on all the same.
    bool IsCancelled() const;

    // In screen coordinates; (0, 0) without a main window.
    POINT m_ptCenter{0, 0};
    bool m_bCloseBox = false;

private:
    // Shared with the thread: whichever lets go last frees it, so a thread
    // that outlives Hide's wait never touches a freed object.
    std::shared_ptr<CWaitWindowThread> m_pThread;
    HWND m_hPopup = nullptr;
};

// The centre of the application's main window, halves rounded toward zero;
// (0, 0) when there is none.
POINT GetMainWindowCenter();

// Seam for tests: runs on the popup's thread before its window is made.
using WaitThreadHook = void (*)();
void SetWaitThreadStartHook(WaitThreadHook hook);
// Popup threads that have not ended yet.
int GetWaitThreadCount();
