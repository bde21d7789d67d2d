#pragma once
// Ids that the framework itself acts on. The program's resources use the same
// numbers under their own names.

#include <windows.h>

// The frame shows or hides its status bar and marks the menu item.
constexpr UINT kCmdViewStatusBar = 0xE801;
// The child id of the frame's one view.
constexpr UINT kIdViewPane = 0xE900;
// The frame's request to show a text in the status bar's first pane:
// wParam a string id (its first line is shown) or lParam a text.
constexpr UINT kWmSetMessageString = 0x0362;
// The string shown in the first pane when no prompt is shown.
constexpr UINT kIdsIdleMessage = 0xE001;
