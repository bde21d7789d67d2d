/*
 * Converts a hot key between the stored encoding and the hot-key control's encoding by remapping
 * the modifier bits. It also changes the clock window's registration of a hot-key id so that the
 * registration and the option stay in step. ApplyHotKey lets the old key go before it registers
 * the new one, and on refusal tries to register the old key again.
 */
#include "app/HotKeyControl.h"

#include "core/InterfaceHelpers.h"
#include "core/Strings.h"

#include <commctrl.h>

WORD StoredToHotKeyControl(DWORD stored)
{
    // Only the low byte of the low word (the virtual key) and these three modifiers are carried
    // over. For example, MAKELONG(VK_F8, MOD_CONTROL | MOD_SHIFT) gives MAKEWORD(VK_F8,
    // HOTKEYF_CONTROL | HOTKEYF_SHIFT).
    const WORD modifiers = HIWORD(stored);
    BYTE flags = 0;
    if (modifiers & MOD_CONTROL)
        flags |= HOTKEYF_CONTROL;
    if (modifiers & MOD_SHIFT)
        flags |= HOTKEYF_SHIFT;
    if (modifiers & MOD_ALT)
        flags |= HOTKEYF_ALT;
    return MAKEWORD(LOBYTE(LOWORD(stored)), flags);
}

DWORD HotKeyControlToStored(WORD control)
{
    const BYTE flags = HIBYTE(control);
    WORD modifiers = 0;
    if (flags & HOTKEYF_CONTROL)
        modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_SHIFT)
        modifiers |= MOD_SHIFT;
    if (flags & HOTKEYF_ALT)
        modifiers |= MOD_ALT;
    return MAKELONG(LOBYTE(control), modifiers);
}

void SetHotKeyControl(HWND control, DWORD stored)
{
    SendMessageW(control, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S | HKCOMB_A,
                 MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
    SendMessageW(control, HKM_SETHOTKEY, StoredToHotKeyControl(stored), 0);
}

HotKeyApplied ApplyHotKey(HWND clock, int id, DWORD newKey, DWORD& option)
{
    // This is checked first, so a missing window reports NoClock even when the key is unchanged.
    if (!clock || !IsWindow(clock))
        return HotKeyApplied::NoClock;
    if (newKey == option)
        return HotKeyApplied::Unchanged;
    const DWORD oldKey = option;
    // A stored 0 means no key, so nothing is unregistered. A new key of 0 only clears the
    // registration and stores 0 through the Applied path.
    if (oldKey != 0 && !UnregisterHotKey(clock, id))
        return HotKeyApplied::CannotUnregister;
    if (newKey != 0 && !RegisterHotKey(clock, id, HIWORD(newKey), LOWORD(newKey))) {
        // The old key was let go above: take it back, or say that it is gone.
        if (oldKey != 0 && RegisterHotKey(clock, id, HIWORD(oldKey), LOWORD(oldKey)))
            return HotKeyApplied::CannotRegister;
        // Also reached when there was no old key: the option is already 0 and the result is plain
        // CannotRegister.
        option = 0;
        return oldKey != 0 ? HotKeyApplied::CannotRegisterLost : HotKeyApplied::CannotRegister;
    }
    option = newKey;
    return HotKeyApplied::Applied;
}

std::wstring HotKeyFailureText(HotKeyApplied result, DWORD oldKey, DWORD newKey)
{
    std::wstring text;
    switch (result) {
    case HotKeyApplied::CannotUnregister:
        // CannotRegisterLost gets the same text as CannotRegister; NoClock, Unchanged and Applied
        // give an empty string.
        FormatString(text, L"Cannot unregister short cut %s of the clock window", HotKeyToText(oldKey, false).c_str());
        break;
    case HotKeyApplied::CannotRegister:
    case HotKeyApplied::CannotRegisterLost:
        FormatString(text, L"Cannot register short cut %s for the clock window", HotKeyToText(newKey, false).c_str());
        break;
    default:
        break;
    }
    return text;
}
