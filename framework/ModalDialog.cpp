/*
 * DoModal runs its own GetMessage loop until EndDialog sets m_bEnded, the window is destroyed or
 * WM_QUIT arrives. EndDialog only records the result, hides the window and wakes the loop, and
 * DoModal then destroys the window. ReleaseOwner is called from both, and its flag makes the owner
 * be enabled only once.
 */
#include "framework/ModalDialog.h"

#include "framework/MessageLoop.h"

INT_PTR CModalDialog::DoModal(HWND owner)
{
    // A second DoModal while one runs, or while a window exists, fails instead of nesting.
    if (m_bRunning || m_hWnd)
        return -1;
    m_bEnded = false;
    // Stays the result when the window is closed without EndDialog.
    m_nResult = IDCANCEL;
    m_hOwner = owner;
    m_bOwnerDisabled = false;
    m_bRunning = true;

    HWND dialog = CreateFromTemplate(owner);
    if (!dialog) {
        m_bRunning = false;
        return -1;
    }
    // EndDialog may have been called while the window was being created; then the owner is left
    // enabled and nothing is shown.
    if (!m_bEnded && owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        m_bOwnerDisabled = true;
    }
    if (!m_bEnded)
        ShowWindow(dialog, SW_SHOW);

    bool quit = false;
    WPARAM quitCode = 0;
    while (!m_bEnded && IsWindow(dialog)) {
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessage returns 0 for WM_QUIT; its code is posted again after the clean-up, so the
        // outer loop ends too.
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        // -1 is a GetMessage failure; the loop ends with the result set so far.
        if (got == -1)
            break;
        if (PreTranslateChain(msg))
            continue;
        if (IsDialogMessageW(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    ReleaseOwner();
    if (IsWindow(dialog))
        ::DestroyWindow(dialog);
    m_bRunning = false;
    if (quit) {
        PostQuitMessage(static_cast<int>(quitCode));
        return IDCANCEL;
    }
    return m_nResult;
}

void CModalDialog::ReleaseOwner()
{
    // The owner is enabled before the dialog goes, so that it gets the activation back.
    if (m_bOwnerDisabled && IsWindow(m_hOwner))
        EnableWindow(m_hOwner, TRUE);
    m_bOwnerDisabled = false;
}

void CModalDialog::EndDialog(INT_PTR result)
{
    // The result is kept even when no loop runs, but nothing else happens then.
    m_nResult = result;
    if (!m_bRunning)
        return;
    m_bEnded = true;
    ReleaseOwner();
    if (m_hWnd) {
        ShowWindow(m_hWnd, SW_HIDE);
        // Wake the loop, which may be waiting in GetMessage.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}
