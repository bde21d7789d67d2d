/*
 * Drives the alarm properties dialog and the boxes it raises, all from the driver's process.
 * Dialogs are found through the shared wait helpers by caption. Control text goes through
 * GetDlgItemText and WM_SETTEXT, and check boxes and buttons get a posted BM_CLICK. Picker dates
 * and list-view cell rectangles pass through memory allocated in the program's process. Setting a
 * check box posts the click and then polls until the state is as wanted, because the posted click
 * is handled later on the program's thread.
 */
#include "E2eAlarmDialogs.h"

#include "E2eDialogs.h"
#include "E2eMainWindow.h"
#include "E2eSupport.h"

#include <commctrl.h>

namespace e2e {

namespace {

const wchar_t kPropertiesCaption[] = L"Alarm Properties";

} // namespace

HWND WaitForPropertiesDialog(DWORD pid, DWORD timeoutMs) { return WaitForDialog(pid, kPropertiesCaption, timeoutMs); }

HWND WaitForBox(DWORD pid, DWORD timeoutMs)
{
    return WaitForDialogWhere(pid, [](HWND dialog) { return WindowText(dialog) != kPropertiesCaption; }, timeoutMs);
}

// Text past 1023 characters is cut off, and the zeroed buffer turns a failed read into an empty
// string.
std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

void SetItemText(HWND dialog, int id, const std::wstring& text)
{
    SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool IsItemChecked(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A click is posted only when the state differs. The wait still runs and returns at once when the
// box was already right.
bool SetItemChecked(HWND dialog, int id, bool checked)
{
    if (IsItemChecked(dialog, id) != checked)
        ClickItem(dialog, id);
    return WaitUntil([&] { return IsItemChecked(dialog, id) == checked; }, 5000);
}

void ClickItem(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

bool SetDialogPickers(HWND dialog, const SYSTEMTIME& time)
{
    // The date picker is set first; when that fails, the time picker is not touched.
    return SetPickerDate(GetDlgItem(dialog, kAlarmDate), time) && SetPickerDate(GetDlgItem(dialog, kAlarmTime), time);
}

bool ListCellScreenRect(HWND list, int row, int column, RECT& rect)
{
    // LVM_GETSUBITEMRECT takes the wanted part and column from the rect's left and top before it
    // fills the rect. These must therefore be written into memory of the list's own process, since
    // the list cannot read the driver's memory.
    CRemoteMemory memory(list, sizeof(RECT));
    rect = RECT{LVIR_LABEL, column, 0, 0};
    if (!memory.Write(&rect, sizeof(rect)) ||
        !SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), memory.Address()) ||
        !memory.Read(&rect, sizeof(rect)))
        return false;
    // The rect comes back in the list's client coordinates; both corners are moved to the screen.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    if (!ClientToScreen(list, &corners[0]) || !ClientToScreen(list, &corners[1]))
        return false;
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

bool DoubleClickAt(POINT point)
{
    // xdotool moves the real pointer and clicks button 1 twice, 100 ms apart. The result is false
    // when the program does not end in time.
    return RunUnixProgram(L"/usr/bin/xdotool", L"mousemove " + std::to_wstring(point.x) + L" " +
                                                   std::to_wstring(point.y) +
                                                   L" sleep 0.1 click --repeat 2 --delay 100 1");
}

} // namespace e2e
