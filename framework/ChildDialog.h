#pragma once
// A modeless dialog that lives inside another window (an options page held as
// a member of its dialog). Its template has WS_CHILD and DS_CONTROL; it is
// destroyed with its parent.

#include "framework/DialogBase.h"

class CChildDialog : public CDialogBase {
public:
    explicit CChildDialog(UINT templateId) : CDialogBase(templateId) {}

    bool Create(HWND parent);
    // A page only keeps the result; the dialog around it decides when to close.
    void EndDialog(INT_PTR result) override { m_nResult = result; }
};
