#pragma once
// The two encodings of a hot key that meet on the short-cuts options page, and
// the step that makes the clock's registration follow a new key.
//
// Stored (the options, and what RegisterHotKey takes): MAKELONG(virtual key,
// MOD_ALT 1 | MOD_CONTROL 2 | MOD_SHIFT 4); 0 none.
// Hot-key control: MAKEWORD(virtual key, HOTKEYF_SHIFT 1 | HOTKEYF_CONTROL 2 | HOTKEYF_ALT 4).

#include <windows.h>

#include <string>

WORD StoredToHotKeyControl(DWORD stored);
DWORD HotKeyControlToStored(WORD control);

// Shows a stored key in a hot-key control, whose rules turn a key typed alone,
// with Shift alone or with Alt alone into Ctrl+Alt with that key.
void SetHotKeyControl(HWND control, DWORD stored);

enum class HotKeyApplied {
    NoClock,            // there is no clock window to hold keys; said nowhere
    Unchanged,          // the key is the option's already
    Applied,            // registered (or cleared) and stored
    CannotUnregister,   // the old key could not be let go; nothing changed
    CannotRegister,     // refused; the old key is registered and stored again
    CannotRegisterLost, // refused, and the old key could not be had back: stored as 0
};

// Makes the registration of hot-key id on the clock window, and the option,
// follow newKey. The option always names what is registered afterwards.
HotKeyApplied ApplyHotKey(HWND clock, int id, DWORD newKey, DWORD& option);

// The English message of a failed step, with the key's text; empty for success.
std::wstring HotKeyFailureText(HotKeyApplied result, DWORD oldKey, DWORD newKey);
