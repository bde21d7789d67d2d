/*
 * Registers, unregisters and dispatches the clock's global hot keys from the kClockHotKeys table,
 * where each option holds modifiers in its high word and the key in its low word, and 0 means
 * none. RegisterHotKeys needs the window to exist. Clearing a failed option also makes
 * UnregisterHotKeys skip it.
 */
#include "clock/ClockHotKeys.h"

#include "clock/WndClock.h"
#include "core/AppOptions.h"

void CWndClock::RegisterHotKeys()
{
    COptionsClock& options = AppOptionsClock();
    for (const ClockHotKey& key : kClockHotKeys) {
        // A reference into the stored options, so setting it to 0 below changes the setting
        // itself.
        DWORD& value = options.*key.option;
        if (value == 0)
            continue;
        // A key that another program holds is switched off.
        if (!m_hWnd || !RegisterHotKey(m_hWnd, key.id, HIWORD(value), LOWORD(value)))
            value = 0;
    }
}

void CWndClock::UnregisterHotKeys()
{
    if (!m_hWnd)
        return;
    const COptionsClock& options = AppOptionsClock();
    for (const ClockHotKey& key : kClockHotKeys) {
        if (options.*key.option != 0)
            UnregisterHotKey(m_hWnd, key.id);
    }
}

void CWndClock::OnHotKey(int id)
{
    // Handled as if chosen from the menu.
    for (const ClockHotKey& key : kClockHotKeys) {
        if (key.id == id) {
            PostMessage(WM_COMMAND, MAKEWPARAM(key.command, 0), 0);
            return;
        }
    }
}
