#pragma once
// Common part of the modal and the child dialogs: a dialog built from a
// template in the program's resources. The window is attached to the object
// at WM_INITDIALOG (SetWindowSubclass), so the dialog's WindowProc sees every
// message after that and Default() is the system's dialog processing.
//
//     class CDlgExample : public CModalDialog {
//     public:
//         CDlgExample() : CModalDialog(IDD_EXAMPLE) {}
//     protected:
//         bool OnInitDialog() override;                    // call the base first
//         void DoDataExchange(CDialogDataExchange& dx) override { dx.Check(IDC_REPEAT, m_nRepeat); }
//         LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
//         {
//             switch (msg) {
//             case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
//             }
//             return CModalDialog::WindowProc(msg, wParam, lParam);
//         }
//     };

#include "framework/Window.h"

class CDialogDataExchange;

class CDialogBase : public CWindow {
public:
    explicit CDialogBase(UINT templateId) : m_nTemplateId(templateId) {}

    UINT GetTemplateId() const { return m_nTemplateId; }
    INT_PTR GetResult() const { return m_nResult; }

    // Moves the members into the controls (save false) or the controls into
    // the members (save true). False when a control holds a value that cannot
    // be taken; the user has been told and the control has the focus.
    bool UpdateData(bool save);

    // OK: UpdateData(true), then EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    // Cancel: EndDialog(IDCANCEL).
    virtual void OnCancel();
    virtual void EndDialog(INT_PTR result) = 0;

    // Centres the dialog on its owner when the owner shows, else on the work
    // area of its monitor; it stays inside that work area.
    void CenterWindow();

    // The dialog's keys (Tab, Enter, Escape, mnemonics) for a top-level
    // dialog, also while a newer modal loop runs. Pages (DS_CONTROL children)
    // are served by their parent dialog's call.
    bool PreTranslateMessage(MSG* msg) override;

    // Where dialog templates are loaded from: the program's module.
    static HINSTANCE GetResourceInstance();

protected:
    // After the window is attached; the base moves the members into the
    // controls. True: the system gives the focus to the first control.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDialogDataExchange& dx);

    // IDOK and IDCANCEL go to OnOK and OnCancel; the rest to Default().
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Creates the dialog window from the template (modeless; shown when its
    // template says so).
    HWND CreateFromTemplate(HWND parent);

    INT_PTR m_nResult = IDCANCEL;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    UINT m_nTemplateId;
};
