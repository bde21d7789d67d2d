#pragma once
// The program's alarm properties dialog and its boxes, driven from the
// driver's process as a user would: control texts (WM_GETTEXT and WM_SETTEXT
// cross processes), buttons pressed (BM_CLICK), the date and time pickers set
// through memory in the program's process.

#include <windows.h>

#include <string>

namespace e2e {

// The dialog's controls.
enum AlarmDialogItem : int {
    kAlarmName = 192,
    kAlarmTime = 194,
    kAlarmDate = 196,
    kAlarmMessageShow = 201,
    kAlarmMessageText = 204,
    kAlarmSoundPlay = 206,
    kAlarmSoundPath = 207,
    kAlarmProgramRun = 212,
    kAlarmProgramPath = 213,
    kAlarmArguments = 216,
    kAlarmOpenUrl = 218,
    kAlarmUrl = 219,
    kAlarmActive = 221,
};

// The process's "Alarm Properties" dialog once it shows; null when none
// showed within the time.
HWND WaitForPropertiesDialog(DWORD pid, DWORD timeoutMs = 10000);
// A box of the process (any dialog but the properties dialog) once it shows.
HWND WaitForBox(DWORD pid, DWORD timeoutMs = 10000);

std::wstring ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::wstring& text);
bool IsItemChecked(HWND dialog, int id);
// A click on the check box when it is not as wanted; true once it is.
bool SetItemChecked(HWND dialog, int id, bool checked);
// A click on a button or check box of the dialog (BM_CLICK).
void ClickItem(HWND dialog, int id);
// The date picker and the time picker both to the time.
bool SetDialogPickers(HWND dialog, const SYSTEMTIME& time);

// A cell of a list-view row in screen coordinates.
bool ListCellScreenRect(HWND list, int row, int column, RECT& rect);
// A real double click of the left button at a screen point.
bool DoubleClickAt(POINT point);

} // namespace e2e
