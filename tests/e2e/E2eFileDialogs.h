#pragma once
// Driving the program's common file dialogs and its message boxes from the
// end-to-end driver, as a user would: the name typed into the file name box,
// OK pressed, the box read and closed.

#include <windows.h>

#include <string>

namespace e2e {

// A file dialog of the process (a dialog with a file name box), waited for; null when none showed.
HWND WaitForFileDialog(DWORD pid, DWORD timeoutMs = 20000);
// A message box of the process, waited for; null when none showed.
HWND WaitForMessageBox(DWORD pid, DWORD timeoutMs = 20000);
// What the file name box holds.
std::wstring FileDialogName(HWND dialog);
// Types the path into the file name box and presses OK; true when the dialog went.
bool ChooseFile(HWND dialog, const std::wstring& path, DWORD timeoutMs = 10000);
// Types the path of a file that is there into a save dialog and presses OK;
// the question that the dialog then asks (empty when it asked none) is
// answered with Yes. True when the dialog went.
bool ChooseFileToReplace(HWND dialog, const std::wstring& path, std::wstring& question, DWORD timeoutMs = 10000);
// Presses OK of a message box; true when it went.
bool CloseMessageBox(HWND box, DWORD timeoutMs = 10000);

} // namespace e2e
