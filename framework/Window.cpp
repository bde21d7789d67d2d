/*
 * Binds C++ window objects to handles in two ways and funnels every message through Dispatch.
 * Class windows get their object at WM_NCCREATE and keep it in GWLP_USERDATA; attached windows
 * carry it as subclass data plus a window property, which FromHandle reads. Dispatch records the
 * message being handled so that Default can forward it, and it catches handler exceptions. At
 * WM_NCDESTROY it detaches and defers PostNcDestroy until nested dispatches unwind. LetGo is the
 * single detach step, used by the destructor, UnsubclassWindow and WM_NCDESTROY.
 */
#include "framework/Window.h"

#include "framework/FrameworkLog.h"

#include <commctrl.h>

namespace {

// Our one subclass id; the object pointer is the subclass's reference data and,
// for FromHandle, a window property (mingw's comctl32 import library lacks
// GetWindowSubclass).
constexpr UINT_PTR kSubclassId = 0x4D56; // "MV"
const wchar_t kObjectProperty[] = L"FrameworkWindowObject";

// Four hex digits of the low 16 bits, higher bits dropped: message 0x111 gives "0x0111".
std::wstring HexMessage(UINT msg)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text = L"0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += digits[(msg >> shift) & 0xF];
    return text;
}

} // namespace

CWindow::~CWindow()
{
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The object is going: no more messages may reach it.
        HWND hwnd = m_hWnd;
        // Read before LetGo, which clears m_bOwnsWindow; a window merely attached by
        // SubclassWindow is detached but left alive.
        bool owns = m_bOwnsWindow;
        LetGo();
        if (owns)
            ::DestroyWindow(hwnd);
    }
}

bool CWindow::IsClassRegistered(const wchar_t* className, HINSTANCE instance)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A null instance means the program's own module, as in RegisterWindowClass and Create.
    return GetClassInfoExW(instance ? instance : GetModuleHandleW(nullptr), className, &existing) != FALSE;
}

bool CWindow::RegisterWindowClass(WNDCLASSEXW wc)
{
    wc.cbSize = sizeof(wc);
    // Always overwritten, so every class registered here is served by StaticWindowProc, and
    // FromHandle recognises its windows by that procedure.
    wc.lpfnWndProc = StaticWindowProc;
    if (!wc.hInstance)
        wc.hInstance = GetModuleHandleW(nullptr);
    // An existing class counts as success and is left unchanged, so a second registration with
    // different fields has no effect.
    if (IsClassRegistered(wc.lpszClassName, wc.hInstance))
        return true;
    return RegisterClassExW(&wc) != 0;
}

bool CWindow::PreCreateWindow(CREATESTRUCTW&) { return true; }

bool CWindow::Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, UINT_PTR idOrMenu, HINSTANCE instance)
{
    if (m_hWnd)
        return false;
    CREATESTRUCTW cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = title;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = reinterpret_cast<HMENU>(idOrMenu);
    cs.hInstance = instance ? instance : GetModuleHandleW(nullptr);
    // PreCreateWindow sees this pointer too, but CreateWindowExW is given this directly, so
    // changing lpCreateParams there does not reach WM_NCCREATE.
    cs.lpCreateParams = this;
    if (!PreCreateWindow(cs))
        return false;
    HWND hwnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, this);
    if (!hwnd)
        return false;
    // m_hWnd is already set when StaticWindowProc handled WM_NCCREATE. It is still null for a
    // class with another procedure, such as a common control, and that window is then attached by
    // subclassing.
    if (!m_hWnd && !SubclassWindow(hwnd)) {
        // Not one of our classes and it cannot be attached: do not leave it behind.
        ::DestroyWindow(hwnd);
        return false;
    }
    m_bOwnsWindow = true;
    return true;
}

bool CWindow::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    return ::DestroyWindow(m_hWnd) != FALSE;
}

bool CWindow::SubclassWindow(HWND hwnd)
{
    // Refuses a second attachment: either this object already holds a window or the window already
    // has an object.
    if (m_hWnd || !hwnd || FromHandle(hwnd))
        return false;
    if (!SetPropW(hwnd, kObjectProperty, this))
        return false;
    // On failure the property is taken back, so FromHandle never finds an object that would
    // receive no messages.
    if (!SetWindowSubclass(hwnd, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        RemovePropW(hwnd, kObjectProperty);
        return false;
    }
    m_hWnd = hwnd;
    m_bSubclassed = true;
    return true;
}

void CWindow::UnsubclassWindow()
{
    if (m_bSubclassed)
        LetGo();
}

void CWindow::LetGo()
{
    if (!m_hWnd)
        return;
    if (m_bSubclassed) {
        RemoveWindowSubclass(m_hWnd, SubclassProc, kSubclassId);
        RemovePropW(m_hWnd, kObjectProperty);
    } else
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    m_bSubclassed = false;
    m_bOwnsWindow = false;
}

CWindow* CWindow::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    // A class window is recognised by its class procedure; any other window is looked up by the
    // property, which is null when it was never attached.
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) == StaticWindowProc)
        return reinterpret_cast<CWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return static_cast<CWindow*>(GetPropW(hwnd, kObjectProperty));
}

bool CWindow::PreTranslateMessage(MSG*) { return false; }

LRESULT CWindow::WindowProc(UINT, WPARAM, LPARAM) { return Default(); }

LRESULT CWindow::Default()
{
    if (!m_pCurrent)
        return 0;
    return CallDefault(*m_pCurrent);
}

LRESULT CWindow::CallDefault(CurrentMessage& current)
{
    LRESULT result;
    if (m_bSubclassed)
        result = DefSubclassProc(current.hwnd, current.msg, current.wParam, current.lParam);
    else
        result = DefWindowProcW(current.hwnd, current.msg, current.wParam, current.lParam);
    // Recorded so that Dispatch does not run default processing a second time, after an exception
    // or at WM_NCDESTROY.
    current.defaultDone = true;
    current.defaultResult = result;
    return result;
}

LRESULT CALLBACK CWindow::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWindow* window = nullptr;
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The pointer given as CreateWindowExW's last argument; messages that arrive before
        // WM_NCCREATE find no object and go to DefWindowProcW.
        window = static_cast<CWindow*>(cs->lpCreateParams);
        if (window) {
            window->m_hWnd = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        }
    } else {
        window = reinterpret_cast<CWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!window)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return window->Dispatch(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CWindow::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR refData)
{
    auto* window = reinterpret_cast<CWindow*>(refData);
    if (!window)
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    return window->Dispatch(hwnd, msg, wParam, lParam);
}

LRESULT CWindow::Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CurrentMessage current{hwnd, msg, wParam, lParam, false, 0};
    // Saved and restored, so a message sent from inside a handler gets its own record and Default
    // always answers the innermost message.
    CurrentMessage* previous = m_pCurrent;
    m_pCurrent = &current;
    ++m_nDispatchDepth;
    LRESULT result = 0;
    try {
        result = WindowProc(msg, wParam, lParam);
    } catch (...) {
        std::wstring where = L"window procedure (message " + HexMessage(msg) + L")";
        LogCurrentException(where.c_str());
        // Default processing runs at most once: if the handler called Default before it threw,
        // that result is reused.
        result = current.defaultDone ? current.defaultResult : CallDefault(current);
    }
    if (msg == WM_NCDESTROY) {
        // The control behind a subclass must see its last message whatever the handler did.
        if (!current.defaultDone && m_bSubclassed)
            CallDefault(current);
        // Detaching first means nothing after WM_NCDESTROY reaches this object; m_hWnd is null
        // from here on.
        LetGo();
        m_bNcDestroyPending = true;
    }
    m_pCurrent = previous;
    --m_nDispatchDepth;
    // A handler further up the stack may still run on this object: the object
    // is handed over (and may delete itself) only when the outermost returns.
    if (m_nDispatchDepth == 0 && m_bNcDestroyPending) {
        m_bNcDestroyPending = false;
        PostNcDestroy();
    }
    return result;
}

LRESULT CWindow::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
}

BOOL CWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
}

std::wstring CWindow::GetWindowText() const
{
    if (!m_hWnd)
        return {};
    int length = GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void CWindow::SetWindowText(const std::wstring& text) const
{
    if (m_hWnd)
        ::SetWindowTextW(m_hWnd, text.c_str());
}
