#include "E2eFileDialogs.h"

#include "E2eDialogs.h"
#include "E2eSupport.h"

#include <dlgs.h>

namespace e2e {

namespace {

// The file name box: a combo box in Explorer-style dialogs, an edit in older ones.
HWND FileNameBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, cmb13);
    return box ? box : GetDlgItem(dialog, edt1);
}

} // namespace

HWND WaitForFileDialog(DWORD pid, DWORD timeoutMs)
{
    return WaitForDialogWhere(pid, [](HWND dialog) { return FileNameBox(dialog) != nullptr; }, timeoutMs);
}

HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs)
{
    return WaitForDialogWhere(pid, [](HWND dialog) { return GetDlgItem(dialog, 0xFFFF) != nullptr; }, timeoutMs);
}

std::wstring FileDialogName(HWND dialog)
{
    // Asked by message: GetWindowText does not ask a window of another process.
    wchar_t name[MAX_PATH] = {};
    SendMessageW(FileNameBox(dialog), WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(name));
    return name;
}

// Types the path into the file name box and presses OK.
bool TypeAndConfirm(HWND dialog, const std::wstring& path)
{
    HWND box = FileNameBox(dialog);
    if (!box)
        return false;
    // WM_SETTEXT carries its text across processes.
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return true;
}

bool ChooseFile(HWND dialog, const std::wstring& path, DWORD timeoutMs)
{
    return TypeAndConfirm(dialog, path) && WaitForClose(dialog, timeoutMs);
}

bool ChooseFileToReplace(HWND dialog, const std::wstring& path, std::wstring& question, DWORD timeoutMs)
{
    question.clear();
    DWORD pid = 0;
    GetWindowThreadProcessId(dialog, &pid);
    if (!TypeAndConfirm(dialog, path))
        return false;
    // Either the question shows or the dialog goes without one.
    HWND asked = nullptr;
    WaitUntil(
        [&] {
            for (HWND box : DialogsOf(pid))
                if (box != dialog && GetDlgItem(box, 0xFFFF))
                    asked = box;
            return asked || !IsWindow(dialog) || !IsWindowVisible(dialog);
        },
        timeoutMs);
    if (asked) {
        question = MessageBoxText(asked);
        PostMessageW(asked, WM_COMMAND, IDYES, 0);
    }
    return WaitForClose(dialog, timeoutMs);
}

bool CloseMessageBox(HWND box, DWORD timeoutMs)
{
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return WaitForClose(box, timeoutMs);
}

} // namespace e2e
