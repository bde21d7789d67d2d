#include "core/TrayIcon.h"

#include "core/Language.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

namespace {

TrayNotifyFunction g_notify = nullptr;

BOOL CallShell(DWORD message, NOTIFYICONDATAW& data)
{
    return g_notify ? g_notify(message, &data) : Shell_NotifyIconW(message, &data);
}

constexpr int kTrayIconIds[4] = {IDI_TRAY_IDLE, IDI_TRAY_ALARM1, IDI_TRAY_ALARM2, IDI_TRAY_ALARM3};

// The whole record, as the shells of every version since Vista expect it.
static_assert(sizeof(NOTIFYICONDATAW) == 976);

} // namespace

void SetTrayNotifyFunction(TrayNotifyFunction function) { g_notify = function; }

CTrayIcon::~CTrayIcon() { Destroy(); }

HICON CTrayIcon::GetIcon(int index) const { return index >= 0 && index < 4 ? m_hIcons[index] : nullptr; }

void CTrayIcon::Create(HWND owner, UINT callbackMessage)
{
    m_hWndOwner = owner;
    DestroyIcons();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (int i = 0; i < 4; ++i)
        m_hIcons[i] = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(kTrayIconIds[i]), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));

    m_nid = NOTIFYICONDATAW{};
    m_nid.cbSize = sizeof(NOTIFYICONDATAW);
    m_nid.hWnd = owner;
    m_nid.uID = 0;
    m_nid.uCallbackMessage = callbackMessage;
    m_nid.uFlags = NIF_MESSAGE;
    Add();
}

// Version 3 makes the shell send the keyboard and balloon notifications too;
// version 4 would change what lParam holds.
void CTrayIcon::Add()
{
    if (!CallShell(NIM_ADD, m_nid))
        return;
    m_nid.uVersion = NOTIFYICON_VERSION;
    CallShell(NIM_SETVERSION, m_nid);
}

void CTrayIcon::SetAlarmState(bool alarm, const std::wstring& tip)
{
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.hIcon = alarm ? m_hIcons[1] : m_hIcons[0];

    std::wstring text = tip;
    if (text.empty()) {
        text = alarm ? L"Alarm" : L"No active alarms";
        AppLanguage().Translate(text);
    }
    // A shorter tip must not leave the tail of a longer one behind.
    std::memset(m_nid.szTip, 0, sizeof(m_nid.szTip));
    std::copy_n(text.c_str(), std::min(text.size(), kMaxTrayTipLength), m_nid.szTip);

    if (m_hWndOwner)
        KillTimer(m_hWndOwner, TIMER_TRAY_BLINK);
    if (alarm) {
        // A repeated alarm state keeps the cycle's position.
        if (m_nState == 0)
            m_nState = 2;
        if (m_hWndOwner)
            SetTimer(m_hWndOwner, TIMER_TRAY_BLINK, kTrayBlinkMs, nullptr);
    } else {
        m_nState = 0;
    }
    Notify(m_nid.uFlags);
}

void CTrayIcon::Blink()
{
    HICON picture = nullptr;
    switch (m_nState) {
    case 0: picture = m_hIcons[0]; break;
    case 1: picture = m_hIcons[1]; m_nState = 2; break;
    case 2: picture = m_hIcons[2]; m_nState = 3; break;
    case 3: picture = m_hIcons[3]; m_nState = 1; break;
    default: return;
    }
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON;
    m_nid.hIcon = picture;
    Notify(NIF_MESSAGE | NIF_ICON | NIF_TIP);
}

// A modification that fails means the shell lost the icon (Explorer restarted):
// add it again with the flags given.
void CTrayIcon::Notify(DWORD fallbackFlags)
{
    if (CallShell(NIM_MODIFY, m_nid))
        return;
    m_nid.uFlags = fallbackFlags;
    Add();
}

void CTrayIcon::Remove()
{
    // The record's window is set from Create on, with or without a picture.
    if (m_hWndOwner && m_nid.hWnd)
        CallShell(NIM_DELETE, m_nid);
    m_nid = NOTIFYICONDATAW{};
    m_nState = 0;
    if (m_hWndOwner)
        KillTimer(m_hWndOwner, TIMER_TRAY_BLINK);
}

void CTrayIcon::DestroyIcons()
{
    for (HICON& icon : m_hIcons) {
        if (icon) {
            DestroyIcon(icon);
            icon = nullptr;
        }
    }
}

void CTrayIcon::Destroy()
{
    Remove();
    DestroyIcons();
}
