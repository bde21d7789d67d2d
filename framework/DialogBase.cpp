#include "framework/DialogBase.h"

#include "framework/DialogDataExchange.h"
#include "framework/FrameworkLog.h"

namespace {

HINSTANCE g_resourceInstance = nullptr;

} // namespace

void CDialogBase::SetResourceInstance(HINSTANCE instance) { g_resourceInstance = instance; }

HINSTANCE CDialogBase::GetResourceInstance()
{
    return g_resourceInstance ? g_resourceInstance : GetModuleHandleW(nullptr);
}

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
    if (!m_hWnd || !msg || (GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD))
        return false;
    return IsDialogMessageW(m_hWnd, msg) != FALSE;
}

LRESULT CDialogBase::WindowProc(UINT msg, WPARAM wParam, LPARAM)
{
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

HWND CDialogBase::CreateFromTemplate(HWND parent)
{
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
        return dialog->OnInitDialog() ? TRUE : FALSE;
    } catch (...) {
        LogCurrentException(L"dialog initialisation");
    }
    return TRUE;
}
