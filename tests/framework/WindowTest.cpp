/*
 * Tests CWindow: the object is attached to its handle before WM_CREATE, messages reach an
 * overridden WindowProc with Default() for the rest, and destruction clears the handle and calls
 * PostNcDestroy once. Other tests cover subclassing an existing EDIT control and exceptions thrown
 * in handlers, which are logged and answered with a fallback. CWndTest uses flags to make its
 * handlers close the window, throw or count. CEditCounter counts characters and passes everything
 * else on to CWindow::WindowProc. PumpUntil runs the message loop for timers, and CLogCapture
 * collects the framework log.
 */
#include "framework/FrameworkLog.h"
#include "framework/Window.h"

#include "TestPump.h"

#include <gtest/gtest.h>

#include <stdexcept>

using testutil::CLogCapture;
using testutil::PumpUntil;

namespace {

// Private message ids taken above WM_APP so they cannot clash with system messages.
constexpr UINT WM_TEST_ANSWER = WM_APP + 1;
constexpr UINT WM_TEST_THROW = WM_APP + 2;
constexpr UINT WM_TEST_THROW_AFTER_DEFAULT = WM_APP + 3;
const wchar_t kClassName[] = L"FrameworkTestWindow";

// CreateTest calls this every time, because registering the same class again is expected to
// succeed.
bool RegisterTestClass()
{
    WNDCLASSEXW wc{};
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    return CWindow::RegisterWindowClass(wc);
}

class CWndTest : public CWindow {
public:
    // A parent makes the window a child; without one it is a 100 by 100 popup at the origin.
    bool CreateTest(HWND parent = nullptr)
    {
        return RegisterTestClass() &&
               Create(0, kClassName, L"Test", parent ? WS_CHILD : WS_POPUP, 0, 0, 100, 100, parent, 0);
    }

    // Counts WM_CREATE only when the object was already attached at that point.
    int m_nCreated = 0;
    int m_nTicks = 0;
    // Counts PostNcDestroy calls, which each destruction test expects to be exactly one.
    int m_nPostNcDestroy = 0;
    bool m_bThrowOnTimer = false;
    // Makes WM_CLOSE destroy the window from inside its own handler.
    bool m_bCloseDestroys = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_CLOSE:
            if (m_bCloseDestroys) {
                DestroyWindow();
                return 0;
            }
            break;
        case WM_TEST_ANSWER:
            return 42;
        case WM_TEST_THROW:
            throw std::runtime_error("handler failed");
        case WM_SETTEXT:
            // Only this one text throws, and only after Default() has stored it. This lets a test
            // check that the text stands and the default work is not repeated.
            if (lParam && std::wstring(reinterpret_cast<const wchar_t*>(lParam)) == L"throw after default") {
                Default();
                throw std::runtime_error("after default");
            }
            break;
        }
        return Default();
    }

    void PostNcDestroy() override { ++m_nPostNcDestroy; }

private:
    // The create parameter must be this object and the handle lookup must already return it;
    // returning 0 lets creation go on.
    int OnCreate(CREATESTRUCTW* cs)
    {
        // The object is already attached when WM_CREATE arrives.
        if (cs->lpCreateParams == this && FromHandle(m_hWnd) == this)
            ++m_nCreated;
        return 0;
    }

    void OnTimer(UINT_PTR)
    {
        ++m_nTicks;
        if (m_bThrowOnTimer)
            throw std::runtime_error("tick failed");
    }
};

// Wraps an EDIT control: it counts WM_CHAR but still passes it on, so the characters reach the
// control's text.
class CEditCounter : public CWindow {
public:
    int m_nChars = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_CHAR:
            ++m_nChars;
            break;
        case WM_TEST_ANSWER:
            return 7;
        case WM_TEST_THROW:
            throw std::logic_error("subclass failed");
        }
        return CWindow::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

TEST(Window, CreationAttachesTheObjectAndDispatchesToHandlers)
{
    CWndTest wnd;
    ASSERT_TRUE(wnd.CreateTest());
    HWND hwnd = wnd.GetHwnd();
    EXPECT_EQ(wnd.m_nCreated, 1);
    EXPECT_EQ(CWindow::FromHandle(hwnd), &wnd);
    // The object pointer is kept in the window's GWLP_USERDATA slot.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&wnd));

    EXPECT_EQ(SendMessageW(hwnd, WM_TEST_ANSWER, 0, 0), 42);
    // Not handled by the class: the default processing stores the text.
    SetWindowTextW(hwnd, L"plain");
    EXPECT_EQ(wnd.GetWindowText(), L"plain");

    wnd.SetTimer(1, 10);
    // Runs the message loop until at least three timer ticks have come in.
    EXPECT_TRUE(PumpUntil([&] { return wnd.m_nTicks >= 3; }));
    wnd.KillTimer(1);

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.GetHwnd(), nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Window, RegisteringAClassTwiceSucceeds)
{
    EXPECT_TRUE(RegisterTestClass());
    EXPECT_TRUE(RegisterTestClass());
    EXPECT_TRUE(CWindow::IsClassRegistered(kClassName));
    EXPECT_FALSE(CWindow::IsClassRegistered(L"FrameworkTestNoSuchClass"));
}

TEST(Window, DestroyedFromItsOwnHandlerIsHandedOverOnlyAtTheEnd)
{
    CWndTest wnd;
    ASSERT_TRUE(wnd.CreateTest());
    wnd.m_bCloseDestroys = true;
    HWND hwnd = wnd.GetHwnd();
    // SendMessage handles the close at once, so the window is destroyed inside its own WM_CLOSE
    // handler.
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(wnd.GetHwnd(), nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
}

TEST(Window, ObjectDestroyedFirstTakesItsWindowAlong)
{
    HWND hwnd = nullptr;
    {
        CWndTest wnd;
        ASSERT_TRUE(wnd.CreateTest());
        hwnd = wnd.GetHwnd();
    }
    // Leaving the scope destroys the object, and its window goes with it.
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Window, SubclassedControlSeesItsMessagesFirst)
{
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    CEditCounter counter;
    ASSERT_TRUE(counter.SubclassWindow(edit));
    EXPECT_EQ(CWindow::FromHandle(edit), &counter);
    // A second, temporary object cannot take a window that is already attached.
    EXPECT_FALSE(CEditCounter().SubclassWindow(edit)) << "a window is attached to one object only";

    SendMessageW(edit, WM_CHAR, L'a', 0);
    SendMessageW(edit, WM_CHAR, L'b', 0);
    EXPECT_EQ(counter.m_nChars, 2);
    EXPECT_EQ(counter.GetWindowText(), L"ab") << "Default() reaches the edit control";
    EXPECT_EQ(SendMessageW(edit, WM_TEST_ANSWER, 0, 0), 7);

    counter.UnsubclassWindow();
    EXPECT_EQ(CWindow::FromHandle(edit), nullptr);
    SendMessageW(edit, WM_CHAR, L'c', 0);
    // After unsubclassing, the control gets characters directly, so the count stays at 2.
    EXPECT_EQ(counter.m_nChars, 2);

    ASSERT_TRUE(counter.SubclassWindow(edit));
    DestroyWindow(edit);
    // Destroying the control through the raw API still detaches the object.
    EXPECT_EQ(counter.GetHwnd(), nullptr) << "let go at WM_NCDESTROY";
}

TEST(Window, CreateWithAControlClassSubclassesIt)
{
    CEditCounter edit;
    ASSERT_TRUE(edit.Create(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, 0));
    // Creating with a system class such as EDIT subclasses the control instead of using the
    // object's own class.
    EXPECT_TRUE(edit.IsSubclassed());
    SendMessageW(edit.GetHwnd(), WM_CHAR, L'x', 0);
    EXPECT_EQ(edit.m_nChars, 1);
    HWND hwnd = edit.GetHwnd();
    edit.DestroyWindow();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Window, ExceptionInAHandlerIsLoggedAndAnsweredByDefault)
{
    CLogCapture log;
    CWndTest wnd;
    ASSERT_TRUE(wnd.CreateTest());
    HWND hwnd = wnd.GetHwnd();

    // The throwing handler is answered with 0, and the log names both the error and the window
    // procedure.
    EXPECT_EQ(SendMessageW(hwnd, WM_TEST_THROW, 0, 0), 0);
    EXPECT_TRUE(log.Contains(L"handler failed"));
    EXPECT_TRUE(log.Contains(L"window procedure"));

    // Default() had run before the throw: its work stands and is not done twice.
    EXPECT_TRUE(SetWindowTextW(hwnd, L"throw after default"));
    EXPECT_EQ(wnd.GetWindowText(), L"throw after default");
    EXPECT_TRUE(log.Contains(L"after default"));

    wnd.m_bThrowOnTimer = true;
    wnd.SetTimer(1, 10);
    // A second tick must come, so a throw in the first tick does not stop the timer.
    EXPECT_TRUE(PumpUntil([&] { return wnd.m_nTicks >= 2; }));
    wnd.KillTimer(1);
    EXPECT_TRUE(log.Contains(L"tick failed"));

    // The window goes on working.
    EXPECT_EQ(SendMessageW(hwnd, WM_TEST_ANSWER, 0, 0), 42);
}

TEST(Window, ExceptionInASubclassIsLoggedAndTheControlAnswers)
{
    CLogCapture log;
    CEditCounter edit;
    ASSERT_TRUE(edit.Create(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, 0));
    EXPECT_EQ(SendMessageW(edit.GetHwnd(), WM_TEST_THROW, 0, 0), 0);
    EXPECT_TRUE(log.Contains(L"subclass failed"));
    SendMessageW(edit.GetHwnd(), WM_CHAR, L'q', 0);
    // The control still takes characters after its subclass threw.
    EXPECT_EQ(edit.GetWindowText(), L"q");
}

TEST(Window, CallGuardedLogsAndFallsBack)
{
    CLogCapture log;
    // Takes a label, a function and a fallback; when the function throws, the fallback's value is
    // returned and "Exception in <label>: <message>" is logged.
    int result = CallGuarded(
        L"mouse hook", []() -> int { throw std::runtime_error("hook failed"); }, [] { return -5; });
    EXPECT_EQ(result, -5);
    EXPECT_TRUE(log.Contains(L"Exception in mouse hook: hook failed"));
    // Without a throw, the function's own result is returned.
    EXPECT_EQ(CallGuarded(L"x", [] { return 3; }, [] { return 0; }), 3);
}
