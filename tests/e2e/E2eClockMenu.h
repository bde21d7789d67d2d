#pragma once
// Driving the clock's popup menu and hot keys from another process, as the
// shell and the keyboard would: the icon's notification message, keys through
// SendInput, and the menu's window found by its class.

#include <windows.h>

#include <initializer_list>

namespace e2e {

// The class of a popup menu's window.
inline constexpr wchar_t kMenuClass[] = L"#32768";
// Commands of the clock window.
inline constexpr UINT kDigitalFaceCommand = 236;

// The notification message the program's icon calls back with.
UINT IconNotificationMessage();
// Presses the keys together and lets them go in reverse order.
void PressKeys(std::initializer_list<WORD> keys);
// The visible popup menu of the process, waited for; null when none opened.
HWND WaitForMenu(DWORD pid, DWORD timeoutMs = 5000);

} // namespace e2e
