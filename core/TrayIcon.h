#pragma once
// The program's one icon in the notification area: its shell record, owner,
// four pictures and the blink cycle that runs while an alarm lies ahead.

#include <windows.h>
#include <shellapi.h>

#include <string>

// Blink step of the tray icon, on the owner window.
inline constexpr UINT_PTR TIMER_TRAY_BLINK = 5003;
inline constexpr UINT kTrayBlinkMs = 1000;

// The longest tip the shell shows, without its terminating zero.
inline constexpr size_t kMaxTrayTipLength = 127;

class CTrayIcon {
public:
    CTrayIcon() = default;
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Loads the four pictures and adds the icon without picture or tip.
    void Create(HWND owner, UINT callbackMessage);
    // Still picture (no alarm) or the blink cycle (alarm), and the tip; an
    // empty tip stands for "Alarm" or "No active alarms".
    void SetAlarmState(bool alarm, const std::wstring& tip);
    // One step of the cycle; the owner calls it for TIMER_TRAY_BLINK.
    void Blink();
    // Takes the icon out of the notification area and stops the cycle; the
    // pictures and the owner stay.
    void Remove();
    void DestroyIcons();
    void Destroy();

    HWND GetOwner() const { return m_hWndOwner; }
    const NOTIFYICONDATAW& GetRecord() const { return m_nid; }
    int GetState() const { return m_nState; }
    // index 0 still, 1..3 the cycle's frames; null when out of range or not loaded.
    HICON GetIcon(int index) const;

private:
    // NIM_ADD, then the notification version the clock understands.
    void Add();
    void Notify(DWORD fallbackFlags);

    NOTIFYICONDATAW m_nid{};
    HWND m_hWndOwner = nullptr;
    int m_nState = 0;
    HICON m_hIcons[4] = {};
};

// Seam for tests: every shell call of CTrayIcon goes through this function.
// nullptr restores Shell_NotifyIconW.
using TrayNotifyFunction = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);
void SetTrayNotifyFunction(TrayNotifyFunction function);
