#pragma once
// Base of every window of the program. One static window procedure serves all
// window classes registered through CWindow: the object arrives in
// CREATESTRUCT::lpCreateParams at WM_NCCREATE, is kept in GWLP_USERDATA and
// is let go at WM_NCDESTROY. Existing windows (controls, dialogs) are attached
// with SetWindowSubclass instead. Either way each class overrides WindowProc,
// switches on the message, calls its On... handlers and hands the rest to
// Default(). An exception thrown by a handler is caught, logged and answered
// with the default processing.

#include <windows.h>

#include <string>

class CWindow {
public:
    CWindow() = default;
    virtual ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    HWND GetHwnd() const { return m_hWnd; }

    // Registers a window class served by the framework's window procedure; the
    // procedure and, when null, the instance are filled in. True when the class
    // exists afterwards (also when it was registered before).
    static bool RegisterWindowClass(WNDCLASSEXW wc);
    static bool IsClassRegistered(const wchar_t* className, HINSTANCE instance = nullptr);

    // Creates the window; PreCreateWindow may change the parameters first. A
    // window of a class that the framework does not serve (a common control) is
    // subclassed right after creation. The object owns the window it creates:
    // its destructor destroys a window that still exists.
    bool Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                int width, int height, HWND parent, UINT_PTR idOrMenu, HINSTANCE instance = nullptr);
    bool DestroyWindow();

    // Attaches an existing window (a control) through SetWindowSubclass. The
    // window keeps its owner; the object lets go of it at WM_NCDESTROY.
    bool SubclassWindow(HWND hwnd);
    void UnsubclassWindow();
    bool IsSubclassed() const { return m_bSubclassed; }

    // The object of a window created or subclassed by the framework, or null.
    static CWindow* FromHandle(HWND hwnd);

    // Offered every message of the message loops before it is dispatched, for
    // the target window and its parents up to the top-level window. True: the
    // message was handled and is not dispatched.
    virtual bool PreTranslateMessage(MSG* msg);

    // Small conveniences over the handle.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::wstring GetWindowText() const;
    void SetWindowText(const std::wstring& text) const;
    bool IsWindowVisible() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
    // The window's own WS_VISIBLE, whatever its parents show.
    bool HasVisibleStyle() const { return m_hWnd && (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_VISIBLE); }
    HWND GetDlgItem(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) const { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    bool KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id) != FALSE; }

protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    // The default processing of the message being handled: DefWindowProc for a
    // class window, the previous procedure for a subclassed one. 0 when no
    // message is being handled.
    LRESULT Default();

    virtual bool PreCreateWindow(CREATESTRUCTW& cs);
    // After the last message (WM_NCDESTROY) has been handled; m_hWnd is null.
    // Objects that own themselves delete themselves here.
    virtual void PostNcDestroy() {}

    HWND m_hWnd = nullptr;
    // The object destroys its window when it is destroyed first.
    bool m_bOwnsWindow = false;

private:
    struct CurrentMessage {
        HWND hwnd;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        bool defaultDone;
        LRESULT defaultResult;
    };

    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR refData);
    LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT CallDefault(CurrentMessage& current);
    void LetGo();

    CurrentMessage* m_pCurrent = nullptr;
    int m_nDispatchDepth = 0;
    bool m_bSubclassed = false;
    bool m_bNcDestroyPending = false;
};
