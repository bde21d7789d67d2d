/*
 * Finds the program's dialogs and drives their controls from the driver. DialogsOf filters the
 * process's visible windows to the dialog class, and WaitForDialogWhere polls that list until a
 * test passes; WaitForDialog builds on it. Controls are reached by id, and tree and combo items by
 * sending their messages. Buttons get a posted BN_CLICKED, so the driver does not block while the
 * program handles the click.
 */
#include "E2eDialogs.h"

#include "E2eSupport.h"

#include <commctrl.h>

namespace e2e {

std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::vector<HWND> DialogsOf(DWORD pid)
{
    std::vector<HWND> dialogs;
    for (HWND window : VisibleWindowsOf(pid)) {
        wchar_t name[16] = {};
        // Names are cut to 15 characters, which is enough to compare against the seven-character
        // dialog class.
        GetClassNameW(window, name, 16);
        if (wcscmp(name, L"#32770") == 0)
            dialogs.push_back(window);
    }
    return dialogs;
}

HWND WaitForDialogWhere(DWORD pid, const std::function<bool(HWND)>& test, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            // The list is taken afresh on each poll, so a dialog that shows late is still found.
            // The first passing dialog in enumeration order wins.
            for (HWND dialog : DialogsOf(pid)) {
                if (test(dialog)) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

HWND WaitForDialog(DWORD pid, const std::wstring& caption, DWORD timeoutMs)
{
    return WaitForDialogWhere(pid, [&](HWND dialog) { return WindowText(dialog) == caption; }, timeoutMs);
}

bool WaitForClose(HWND window, DWORD timeoutMs)
{
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs);
}

HWND FindDescendant(HWND parent, int id)
{
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // Returning TRUE goes on with the enumeration; FALSE stops it at the first match in
            // EnumChildWindows' order.
            if (GetDlgCtrlID(child) != s->id)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SelectTreeItem(HWND tree, int n)
{
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // Walks n siblings from the first root item, so n = 0 selects the first root. When the tree
    // has fewer items, item ends up null and false is returned.
    for (int i = 0; i < n && item; ++i)
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    return item && SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

bool SelectComboItemByData(HWND combo, LPARAM data)
{
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data)
            return SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0) == i;
    }
    return false;
}

void PressButton(HWND dialog, int id)
{
    // Posted rather than sent, so the call returns even when the click opens a modal box.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring ProductVersion(const std::wstring& path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return std::wstring();
    std::vector<BYTE> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // Reads the fixed info at the root block. Each 32-bit half holds two 16-bit parts, high word
    // first, so an MS of 0x00020003 gives "2.3".
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
        return std::wstring();
    const WORD parts[] = {HIWORD(info->dwProductVersionMS), LOWORD(info->dwProductVersionMS),
                          HIWORD(info->dwProductVersionLS), LOWORD(info->dwProductVersionLS)};
    std::wstring version;
    for (WORD part : parts)
        version += (version.empty() ? L"" : L".") + std::to_wstring(part);
    return version;
}

} // namespace e2e
