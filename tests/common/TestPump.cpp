/*
 * Keeps window tests from hanging by pumping the thread's messages under deadlines. Pump drains
 * the queue, checks the condition, and then waits up to 10 ms for new input, repeating until the
 * timeout. CLoopDeadline posts WM_QUIT from a thread timer that finds its object through
 * g_deadline, and its destructor removes that quit message again. CLogCapture routes framework log
 * lines into the shared g_logLines. Because each helper uses one global, a second live object of
 * the same kind replaces the first.
 */
#include "TestPump.h"

#include "framework/FrameworkLog.h"
#include "framework/MessageLoop.h"

namespace testutil {

namespace {

// The live deadline, for the timer callback, which is given no pointer to its object.
CLoopDeadline* g_deadline = nullptr;
std::vector<std::wstring> g_logLines;

void CaptureLine(const std::wstring& line) { g_logLines.push_back(line); }

void PumpPending(bool preTranslate)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Reposting instead of dropping the quit keeps it for an outer loop or for
        // TakeQuitMessage; returning at once stops this loop from peeking the reposted quit again
        // and again.
        if (msg.message == WM_QUIT) {
            // Not ours to take: leave it for whoever runs a loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (preTranslate && PreTranslateChain(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool Pump(const std::function<bool()>& done, DWORD timeoutMs, bool preTranslate)
{
    DWORD start = GetTickCount();
    for (;;) {
        PumpPending(preTranslate);
        if (done())
            return true;
        // The unsigned subtraction stays correct when GetTickCount wraps round; since done() is
        // checked first, a condition already met wins even with a timeout of 0.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        // Sleeps until any input arrives or 10 ms pass, instead of spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

} // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) { return Pump(done, timeoutMs, false); }

bool PumpTranslatedUntil(const std::function<bool()>& done, DWORD timeoutMs) { return Pump(done, timeoutMs, true); }

void PumpFor(DWORD ms)
{
    // A condition that never holds turns the wait into a fixed pump of ms milliseconds.
    PumpUntil([] { return false; }, ms);
}

int TakeQuitMessage()
{
    MSG msg;
    if (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return static_cast<int>(msg.wParam);
    return -1;
}

CLoopDeadline::CLoopDeadline(DWORD limitMs)
{
    g_deadline = this;
    // A thread timer without a window: OnTimer runs only while this thread dispatches messages.
    m_nTimer = ::SetTimer(nullptr, 0, limitMs, OnTimer);
}

CLoopDeadline::~CLoopDeadline()
{
    ::KillTimer(nullptr, m_nTimer);
    g_deadline = nullptr;
    // The quit is removed only after expiry, so when the timer did not fire, a quit that the test
    // posted itself stays in the queue.
    if (m_bExpired)
        TakeQuitMessage();
}

void CALLBACK CLoopDeadline::OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // A callback whose id does not match the live deadline does nothing.
    if (g_deadline && g_deadline->m_nTimer == id) {
        g_deadline->m_bExpired = true;
        PostQuitMessage(0xDEAD);
    }
}

CLogCapture::CLogCapture()
{
    g_logLines.clear();
    SetFrameworkLogger(&CaptureLine);
}

CLogCapture::~CLogCapture() { SetFrameworkLogger(nullptr); }

const std::vector<std::wstring>& CLogCapture::Lines() const { return g_logLines; }

bool CLogCapture::Contains(const std::wstring& part) const
{
    for (const std::wstring& line : g_logLines) {
        if (line.find(part) != std::wstring::npos)
            return true;
    }
    return false;
}

} // namespace testutil
