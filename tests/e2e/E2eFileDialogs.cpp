#include "E2eFileDialogs.h"

#include "E2eSupport.h"

#include <dlgs.h>

#include <vector>

namespace e2e {

namespace {

// The file name box: a combo box in Explorer-style dialogs, an edit in older ones.
HWND FileNameBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, cmb13);
    return box ? box : GetDlgItem(dialog, edt1);
}

// The first visible dialog of the process that passes the test.
template <typename Test>
HWND WaitForDialog(DWORD pid, DWORD timeoutMs, Test test)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : VisibleWindowsOf(pid)) {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (lstrcmpW(name, L"#32770") == 0 && test(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool WaitGone(HWND window, DWORD timeoutMs)
{
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs);
}

} // namespace

HWND WaitForFileDialog(DWORD pid, DWORD timeoutMs)
{
    return WaitForDialog(pid, timeoutMs, [](HWND dialog) { return FileNameBox(dialog) != nullptr; });
}

HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs)
{
    return WaitForDialog(pid, timeoutMs, [](HWND dialog) { return GetDlgItem(dialog, 0xFFFF) != nullptr; });
}

std::wstring FileDialogName(HWND dialog)
{
    // Asked by message: GetWindowText does not ask a window of another process.
    wchar_t name[MAX_PATH] = {};
    SendMessageW(FileNameBox(dialog), WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(name));
    return name;
}

bool ChooseFile(HWND dialog, const std::wstring& path, DWORD timeoutMs)
{
    HWND box = FileNameBox(dialog);
    if (!box)
        return false;
    // WM_SETTEXT carries its text across processes.
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return WaitGone(dialog, timeoutMs);
}

bool CloseMessageBox(HWND box, DWORD timeoutMs)
{
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return WaitGone(box, timeoutMs);
}

} // namespace e2e
