#pragma once
// A dialog run modally in our own message loop. The owner is disabled while
// the dialog runs; every message of the thread is still dispatched, so the
// timers of other windows (the clock's tick) keep running. A WM_QUIT that
// arrives meanwhile ends the dialog with IDCANCEL and is posted again, so that
// the loop further out ends as well.

#include "framework/DialogBase.h"

class CModalDialog : public CDialogBase {
public:
    explicit CModalDialog(UINT templateId) : CDialogBase(templateId) {}

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not
    // be created or is running already. No owner: nothing is disabled.
    INT_PTR DoModal(HWND owner = nullptr);
    // Ends the loop; the window is hidden at once and destroyed when the loop returns.
    void EndDialog(INT_PTR result) override;
    bool IsRunning() const { return m_bRunning; }

private:
    void ReleaseOwner();

    HWND m_hOwner = nullptr;
    bool m_bOwnerDisabled = false;
    bool m_bRunning = false;
    bool m_bEnded = false;
};
