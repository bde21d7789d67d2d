/*
 * Sends input to the clock as the shell and the keyboard would: a registered notification message,
 * key presses through SendInput, and the popup menu's window looked up by its class.
 */
#include "E2eClockMenu.h"

#include "E2eSupport.h"

#include <vector>

namespace e2e {

UINT IconNotificationMessage()
{
    return RegisterWindowMessageW(L"MoravantisIconNotification{4C7E2B19-8D3A-4F6E-A51B-93D0C6E27F48}");
}

void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    // Key-ups run backwards, so {Ctrl, Alt, D} sends Ctrl, Alt, D down and then D, Alt, Ctrl up.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *--it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HWND WaitForMenu(DWORD pid, DWORD timeoutMs)
{
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = FindProcessWindow(pid, kMenuClass)) != nullptr; }, timeoutMs);
    return menu;
}

} // namespace e2e
