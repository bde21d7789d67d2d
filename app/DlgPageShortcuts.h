#pragma once
// The short-cuts options page: the clock's eight global hot keys in hot-key
// controls. Its OK acts on the system at once: each changed key is let go and
// the new one registered on the clock window before the option takes it.

#include "framework/ChildDialog.h"

class CDlgPageShortcuts : public CChildDialog {
public:
    CDlgPageShortcuts();

    // Applies the eight keys in order and stops at the first that fails
    // (m_bFailed, after a message).
    void OnOK() override;

    // The eight hot-key controls, in the order of the clock's hot-key ids.
    CWindow m_hotKeys[8];
    // Set by the last OK when a key failed; the Options dialog then stays open.
    bool m_bFailed = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnNMOutofmemoryHotkey();
};
