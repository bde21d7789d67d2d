#pragma once
// How the clock's popup menu is tracked. The clock asks for the chosen command
// back (TPM_RETURNCMD) and runs it after the menu has closed.

#include <windows.h>

// Tracks the popup at (x, y) for the owner; the chosen command, or 0.
using ClockMenuTracker = UINT (*)(HMENU popup, UINT flags, int x, int y, HWND owner);
// Seam for tests; nullptr restores TrackPopupMenuEx.
void SetClockMenuTracker(ClockMenuTracker tracker);
