#pragma once
// Drives the file dialog that the test's own thread shows: a thread timer,
// which runs inside the dialog's modal loop, finds it, runs the script's
// action while it is open, then types a name and presses OK, or cancels.
// A question that the dialog asks after OK (whether to replace a file) can
// be answered too.

#include <windows.h>

#include <functional>
#include <string>

namespace testutil {

struct CFileDialogScript {
    std::wstring typedName; // empty: cancel
    std::function<void(HWND dialog)> whileOpen;
    bool done = false; // a dialog showed and was driven
    // The button (IDYES, IDNO) that answers a box the dialog shows after OK;
    // 0: none is looked for.
    int answer = 0;
    std::wstring question; // the text of the box answered
};

// Runs show() (which opens the dialog) under a watchdog, with the script
// driving the dialog; gives show()'s result. The script's done is set when a
// dialog was driven.
bool RunWithFileDialog(CFileDialogScript& script, const std::function<bool()>& show);

// What the dialog's file name box holds.
std::wstring GetFileDialogName(HWND dialog);

} // namespace testutil
