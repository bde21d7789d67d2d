#include "FileDialogScript.h"

#include "Watchdog.h"

#include <dlgs.h>

namespace testutil {

namespace {

CFileDialogScript* g_script = nullptr;

BOOL CALLBACK FindFileDialog(HWND window, LPARAM result)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (wcscmp(className, L"#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !g_script || g_script->done)
        return;
    g_script->done = true;
    KillTimer(nullptr, timer);
    if (g_script->whileOpen)
        g_script->whileOpen(dialog);
    if (g_script->typedName.empty()) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    // The file name box: a combo box in Explorer-style dialogs, an edit in older ones.
    for (int id : {cmb13, edt1})
        SetDlgItemTextW(dialog, id, g_script->typedName.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

} // namespace

bool RunWithFileDialog(CFileDialogScript& script, const std::function<bool()>& show)
{
    script.done = false;
    g_script = &script;
    bool result = false;
    RunWithWatchdog("file dialog", [&] {
        UINT_PTR timer = SetTimer(nullptr, 0, 100, DriveDialog);
        result = show();
        KillTimer(nullptr, timer);
    }, std::chrono::seconds(60));
    g_script = nullptr;
    return result;
}

std::wstring GetFileDialogName(HWND dialog)
{
    wchar_t name[MAX_PATH] = {};
    if (!GetDlgItemTextW(dialog, cmb13, name, MAX_PATH))
        GetDlgItemTextW(dialog, edt1, name, MAX_PATH);
    return name;
}

} // namespace testutil
