#pragma once
// Moves values between a dialog's members and its controls, one call per
// control, in both directions. Once a value cannot be taken, the rest of the
// exchange is skipped and Failed() is true.

#include <windows.h>

#include <string>

class CWindow;

class CDialogDataExchange {
public:
    CDialogDataExchange(HWND dialog, bool save) : m_hDialog(dialog), m_bSave(save) {}

    bool IsSaving() const { return m_bSave; }
    bool Failed() const { return m_bFailed; }

    // A check box or radio button: 0 unchecked, 1 checked, 2 indeterminate.
    void Check(UINT id, int& value);
    void Check(UINT id, bool& value);
    // An edit or static text; maxLength > 0 also limits what an edit takes.
    void Text(UINT id, std::wstring& value, size_t maxLength = 0);
    // A whole number in an edit; text that is not one is refused with a message.
    void Int(UINT id, int& value);
    // Binds the control to a window object the first time (subclassing it).
    void Control(UINT id, CWindow& control);

private:
    HWND Item(UINT id);
    void Fail(HWND control, const wchar_t* message);

    HWND m_hDialog;
    bool m_bSave;
    bool m_bFailed = false;
};

// Parses an optionally signed whole number, blanks around it allowed; false
// for anything else and for a number beyond the type's range.
bool ParseDialogInt(const std::wstring& text, int& value);
bool ParseDialogInt64(const std::wstring& text, long long& value);
