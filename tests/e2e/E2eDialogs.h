#pragma once
// Finding and driving the program's dialogs from the driver: dialogs by
// caption, controls by id inside pages, tree items, list choices, buttons.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

std::wstring WindowText(HWND window);
// The visible dialogs (#32770) of the process.
std::vector<HWND> DialogsOf(DWORD pid);
// A visible dialog of the process with the caption, waited for; null when none showed.
HWND WaitForDialog(DWORD pid, const std::wstring& caption, DWORD timeoutMs = 15000);
// The first visible dialog of the process that passes the test, waited for; null when none showed.
HWND WaitForDialogWhere(DWORD pid, const std::function<bool(HWND)>& test, DWORD timeoutMs);
// Waits until the window is gone or hidden.
bool WaitForClose(HWND window, DWORD timeoutMs = 15000);
// The first window below parent (at any depth) with the control id.
HWND FindDescendant(HWND parent, int id);
// Selects the n-th item at the root of a tree-view, as a click does.
bool SelectTreeItem(HWND tree, int n);
// Selects the item of a combo box whose item data is data.
bool SelectComboItemByData(HWND combo, LPARAM data);
// Clicks a button of a dialog: the dialog gets its BN_CLICKED.
void PressButton(HWND dialog, int id);
// "major.minor.build.revision" of the file's product version; empty when it has none.
std::wstring ProductVersion(const std::wstring& path);

} // namespace e2e
