/*
 * Each exchange call finds its control through Item, then either reads the control into the member
 * (saving) or writes the member into the control (loading). Item turns a missing control into a
 * logged failure by setting m_bFailed. After that, Item returns null, so every later call on the
 * same object leaves its member alone. Fail sets the same flag, shows the message when one is
 * given, and puts the focus on the control that refused the value. Int reads its text through Text
 * and parses it with ParseDialogInt, which narrows the 64-bit parse to the int range.
 */
#include "framework/DialogDataExchange.h"

#include "framework/FrameworkLog.h"
#include "framework/MessageBox.h"
#include "framework/Window.h"

#include <climits>
#include <cwctype>

HWND CDialogDataExchange::Item(UINT id)
{
    // This is where the stop-after-failure rule is kept: once failed, every exchange method gets
    // null here and returns.
    if (m_bFailed)
        return nullptr;
    HWND control = ::GetDlgItem(m_hDialog, static_cast<int>(id));
    if (!control) {
        LogFrameworkText(L"Dialog data exchange: no control " + std::to_wstring(id));
        m_bFailed = true;
    }
    return control;
}

void CDialogDataExchange::Fail(HWND control, const wchar_t* message)
{
    m_bFailed = true;
    if (message)
        AppMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    // The focus goes back to the refused control. EM_SETSEL with 0 and -1 selects its whole text
    // when it is an edit.
    if (control && IsWindow(control)) {
        SetFocus(control);
        SendMessageW(control, EM_SETSEL, 0, -1);
    }
}

void CDialogDataExchange::Check(UINT id, int& value)
{
    HWND control = Item(id);
    if (!control)
        return;
    if (m_bSave)
        value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void CDialogDataExchange::Check(UINT id, bool& value)
{
    // This goes through the int overload, so a missing control is handled in one place. The bool
    // is written only on a successful save, so an indeterminate state (2) reads back as false.
    int state = value ? BST_CHECKED : BST_UNCHECKED;
    Check(id, state);
    if (m_bSave && !m_bFailed)
        value = state == BST_CHECKED;
}

void CDialogDataExchange::Text(UINT id, std::wstring& value, size_t maxLength)
{
    HWND control = Item(id);
    if (!control)
        return;
    if (m_bSave) {
        int length = GetWindowTextLengthW(control);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        int copied = GetWindowTextW(control, text.data(), length + 1);
        // The string is cut to the count actually copied, which can be less than the length
        // reported; a count of zero or less gives an empty string.
        text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        // Saving also trims to maxLength: a 12-character entry with maxLength 8 keeps its first 8.
        if (maxLength > 0 && text.size() > maxLength)
            text.resize(maxLength);
        value = text;
    } else {
        if (maxLength > 0)
            SendMessageW(control, EM_LIMITTEXT, maxLength, 0);
        SetWindowTextW(control, value.c_str());
    }
}

bool ParseDialogInt64(const std::wstring& text, long long& value)
{
    size_t i = 0;
    size_t end = text.size();
    while (i < end && iswspace(text[i]))
        ++i;
    while (end > i && iswspace(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    // An empty string, blanks only or a lone sign are refused here.
    if (i == end)
        return false;
    // Counted towards the negative end, which holds one more than the positive.
    long long number = 0;
    for (; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        const int digit = text[i] - L'0';
        // This keeps number * 10 - digit from going below LLONG_MIN. With digit 8 the bound is
        // exactly -922337203685477580, so "-9223372036854775808" reaches LLONG_MIN on its last
        // digit; with digit 9 the bound is one higher and that same prefix is refused.
        if (number < (LLONG_MIN + digit) / 10)
            return false;
        number = number * 10 - digit;
    }
    // Only the negative side can hold LLONG_MIN, so "9223372036854775808" without a minus is
    // refused here.
    if (!negative && number == LLONG_MIN)
        return false;
    // The digits were counted as a negative number, so a positive result is negated here.
    value = negative ? number : -number;
    return true;
}

bool ParseDialogInt(const std::wstring& text, int& value)
{
    long long number = 0;
    if (!ParseDialogInt64(text, number) || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

void CDialogDataExchange::Int(UINT id, int& value)
{
    HWND control = Item(id);
    if (!control)
        return;
    if (!m_bSave) {
        SetWindowTextW(control, std::to_wstring(value).c_str());
        return;
    }
    std::wstring text;
    // Text looks the control up again, and its failure is checked before parsing.
    Text(id, text);
    int parsed = 0;
    if (m_bFailed)
        return;
    if (!ParseDialogInt(text, parsed)) {
        Fail(control, L"Please enter an integer.");
        return;
    }
    value = parsed;
}

void CDialogDataExchange::Control(UINT id, CWindow& control)
{
    HWND item = Item(id);
    // A control already bound to this object needs nothing, in either direction.
    if (!item || control.GetHwnd() == item)
        return;
    // An object that already owns a different window, or a subclassing that fails, stops the rest
    // of the exchange.
    if (control.GetHwnd() || !control.SubclassWindow(item)) {
        LogFrameworkText(L"Dialog data exchange: control " + std::to_wstring(id) + L" cannot be bound");
        m_bFailed = true;
    }
}
