/*
 * Drives a modal file dialog from a thread timer whose callback runs inside the dialog's own
 * message loop. The first tick that finds a visible dialog of the current thread marks the script
 * done, runs its whileOpen action, then types the name and posts OK, or posts Cancel when no name
 * is given. When both a name and an answer are set the timer keeps running, and later ticks look
 * for a second dialog (the question shown after OK), record its text and post the answer button.
 * The globals are valid only while RunWithFileDialog runs.
 */
#include "FileDialogScript.h"

#include "Watchdog.h"

#include <dlgs.h>

namespace testutil {

namespace {

// Set only for the length of RunWithFileDialog.
CFileDialogScript* g_script = nullptr;
HWND g_dialog = nullptr; // the file dialog driven

struct CDialogSearch {
    HWND skip = nullptr;
    HWND found = nullptr;
};

// Callback for EnumThreadWindows; returning FALSE stops the enumeration at the first visible
// standard dialog that is not the skipped one.
BOOL CALLBACK FindDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<CDialogSearch*>(param);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (window != search->skip && wcscmp(className, L"#32770") == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of the test's thread other than skip.
HWND FindThreadDialog(HWND skip)
{
    CDialogSearch search;
    search.skip = skip;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// After OK: the box that the file dialog asks with gets the script's answer.
void AnswerQuestion(UINT_PTR timer)
{
    // The file dialog itself is skipped; until the question box appears the timer stays and
    // polling goes on.
    HWND box = FindThreadDialog(g_dialog);
    if (!box)
        return;
    KillTimer(nullptr, timer);
    wchar_t text[1024] = {};
    // 0xFFFF is the id of a message box's static text; other boxes fall back to their title.
    if (!GetDlgItemTextW(box, 0xFFFF, text, 1024)) // a message box's text
        GetWindowTextW(box, text, 1024);
    g_script->question = text;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(g_script->answer, BN_CLICKED), 0);
}

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!g_script)
        return;
    if (g_script->done) {
        AnswerQuestion(timer);
        return;
    }
    HWND dialog = FindThreadDialog(nullptr);
    if (!dialog)
        return;
    g_script->done = true;
    g_dialog = dialog;
    // The timer is kept only when a name is typed and an answer is wanted, since only then can a
    // question follow.
    if (g_script->typedName.empty() || !g_script->answer)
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
    // The OK button's handle goes in lParam, as a real click sends it.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

} // namespace

bool RunWithFileDialog(CFileDialogScript& script, const std::function<bool()>& show)
{
    script.done = false;
    script.question.clear();
    g_script = &script;
    g_dialog = nullptr;
    bool result = false;
    RunWithWatchdog("file dialog", [&] {
        // A thread timer with no window; it fires while show() blocks in the dialog's modal loop,
        // and is killed once show() returns.
        UINT_PTR timer = SetTimer(nullptr, 0, 100, DriveDialog);
        result = show();
        KillTimer(nullptr, timer);
    }, std::chrono::seconds(60));
    g_script = nullptr;
    g_dialog = nullptr;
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
