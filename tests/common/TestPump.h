#pragma once
// Waiting in window tests: every wait pumps the thread's messages and ends at
// a deadline, so that nothing hangs when a window does not do its part.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testutil {

// Pumps messages until done() holds (true) or the time is up (false).
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// The same as the program's loop pumps: each message is offered to the
// windows' PreTranslateMessage chain (shortcuts, a view's keys) first.
bool PumpTranslatedUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Pumps messages for a while.
void PumpFor(DWORD ms);
// Removes a WM_QUIT left in the queue; its exit code, or -1 when there was none.
int TakeQuitMessage();

// While it exists, a thread timer posts WM_QUIT after the limit, which ends any
// message loop or modal loop that a test is running; Expired() tells a test
// that its loop did not end by itself. The quit message is removed again when
// the object goes.
class CLoopDeadline {
public:
    explicit CLoopDeadline(DWORD limitMs = 5000);
    ~CLoopDeadline();
    CLoopDeadline(const CLoopDeadline&) = delete;
    CLoopDeadline& operator=(const CLoopDeadline&) = delete;
    bool Expired() const { return m_bExpired; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    UINT_PTR m_nTimer = 0;
    bool m_bExpired = false;
};

// Collects the framework's log lines while it exists.
class CLogCapture {
public:
    CLogCapture();
    ~CLogCapture();
    const std::vector<std::wstring>& Lines() const;
    bool Contains(const std::wstring& part) const;
};

} // namespace testutil
