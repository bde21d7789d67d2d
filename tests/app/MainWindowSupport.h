#pragma once
// The main window of the program that ProgramRun runs in-process, as its
// tests reach it: the frame, the list view and its grid, keys typed as a user
// types them, and the stored alarms.

#include "app/MainFrame.h"
#include "app/MoravantisView.h"

#include <windows.h>

#include <string>
#include <vector>

namespace apptest {

CMainFrame* Frame();
CMoravantisView* View();
HWND Grid();

// The names the list shows, top to bottom.
std::vector<std::wstring> ShownNames();

// Keys as the user types them: through the system's input queue, so that
// GetKeyState tells the modifiers.
void Type(std::vector<WORD> modifiers, WORD key, bool release = true);

// Stores single alarms of the names, one a day at noon from 1 January 2099,
// doing nothing but show their message; their ids are 1, 2, ...
void SeedNamedAlarms(const std::vector<std::wstring>& names);
// The names of the stored alarms, in their stored order.
std::vector<std::wstring> StoredAlarmNames();

} // namespace apptest
