/*
 * Runs a dialog made from a template. CreateFromTemplate passes this object to CreateDialogParamW.
 * At WM_INITDIALOG, StaticDialogProc subclasses the window and calls OnInitDialog, which loads the
 * data into the controls. From then on WindowProc turns IDOK and IDCANCEL into OnOK and OnCancel.
 * OnOK saves the data and ends the dialog only when the exchange succeeds.
 */
#include "framework/DialogBase.h"

#include "framework/DialogDataExchange.h"
#include "framework/FrameworkLog.h"

#include <algorithm>

HINSTANCE CDialogBase::GetResourceInstance() { return GetModuleHandleW(nullptr); }

bool CDialogBase::UpdateData(bool save)
{
    if (!m_hWnd)
        return false;
    CDialogDataExchange dx(m_hWnd, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialogBase::DoDataExchange(CDialogDataExchange&) {}

bool CDialogBase::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialogBase::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialogBase::OnCancel() { EndDialog(IDCANCEL); }

bool CDialogBase::PreTranslateMessage(MSG* msg)
{
    // A child dialog, such as a page, is left to its top-level dialog for keyboard navigation.
    if (!m_hWnd || !msg || (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD))
        return false;
    return IsDialogMessageW(m_hWnd, msg) != FALSE;
}

LRESULT CDialogBase::WindowProc(UINT msg, WPARAM wParam, LPARAM)
{
    // Code 0 comes from buttons and menus, code 1 from accelerators.
    if (msg == WM_COMMAND && HIWORD(wParam) <= 1) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return 0;
        case IDCANCEL:
            OnCancel();
            return 0;
        }
    }
    return Default();
}

void CDialogBase::CenterWindow()
{
    if (!m_hWnd)
        return;
    HWND owner = GetWindow(m_hWnd, GW_OWNER);
    // The dialog is centred on a visible, non-minimised owner; otherwise on its monitor's work
    // area.
    const bool onOwner = owner && ::IsWindowVisible(owner) && !IsIconic(owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(onOwner ? owner : m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    const RECT& area = monitor.rcWork;
    RECT around = area;
    if (onOwner)
        GetWindowRect(owner, &around);
    RECT rc{};
    GetWindowRect(m_hWnd, &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    int x = around.left + ((around.right - around.left) - width) / 2;
    int y = around.top + ((around.bottom - around.top) - height) / 2;
    // The result is clamped into the work area. With a work area of 0 to 1920, a 400-wide dialog
    // and an owner at 1700 to 2100, x is 1700, clamped to 1520.
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CDialogBase::CreateFromTemplate(HWND parent)
{
    // An attached object cannot be created twice.
    if (m_hWnd)
        return nullptr;
    HWND hwnd = CreateDialogParamW(GetResourceInstance(), MAKEINTRESOURCEW(m_nTemplateId), parent,
                                   StaticDialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd && m_hWnd != hwnd) {
        // Created but not attached (it failed at WM_INITDIALOG): nobody would own it.
        ::DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

INT_PTR CALLBACK CDialogBase::StaticDialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam)
{
    // Everything after WM_INITDIALOG reaches the object through its subclass;
    // this procedure then answers "not handled" so the system does the rest.
    if (msg != WM_INITDIALOG)
        return FALSE;
    auto* dialog = reinterpret_cast<CDialogBase*>(lParam);
    if (!dialog || !dialog->SubclassWindow(hwnd))
        return TRUE;
    dialog->m_bOwnsWindow = true;
    try {
        // TRUE asks the system to set the default focus. If initialisation throws, it is logged
        // and the dialog still opens.
        return dialog->OnInitDialog() ? TRUE : FALSE;
    } catch (...) {
        LogCurrentException(L"dialog initialisation");
    }
    return TRUE;
}
