// OBM_CHECK, the system's check mark, is one of the OEM resources.
#define OEMRESOURCE

#include "clock/ClockMenu.h"

#include "alarms/Alarm.h"
#include "clock/ClockHotKeys.h"
#include "clock/WndClock.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/ImageHelpers.h"
#include "core/InterfaceHelpers.h"
#include "core/Language.h"
#include "core/TranslateUi.h"
#include "res/resource.h"

#include <optional>
#include <vector>

namespace {

UINT TrackWithSystem(HMENU popup, UINT flags, int x, int y, HWND owner)
{
    return static_cast<UINT>(TrackPopupMenuEx(popup, flags, x, y, owner, nullptr));
}

ClockMenuTracker g_tracker = nullptr;

// The menu's items and the strings that name them, besides the new-alarm ones.
constexpr MenuItemText kMenuTexts[] = {
    {ID_CANCEL_ALARM, IDS_CANCEL_ALARM, nullptr},
    {ID_ROUND_FACE, IDS_ROUND_FACE, nullptr},
    {ID_DIGITAL_FACE, IDS_DIGITAL_FACE, nullptr},
    {ID_ALWAYS_ON_TOP, IDS_ALWAYS_ON_TOP, nullptr},
    {ID_ZOOM_100, IDS_ZOOM_100, nullptr},
    {ID_ADJUST_DATE_TIME, IDS_ADJUST_DATE_TIME, nullptr},
    {ID_CLOCK_OPTIONS, IDS_CLOCK_OPTIONS, L"..."},
    {ID_APP_ABOUT, IDS_ABOUT, L"..."},
    {ID_HIDE_AUTOMATICALLY, IDS_HIDE_AUTOMATICALLY, nullptr},
    {ID_SHOW_HIDE_CLOCK, IDS_SHOW_HIDE_CLOCK, nullptr},
    {ID_SHOW_MAIN_WINDOW, IDS_SHOW_MAIN_WINDOW, nullptr},
    {ID_APP_EXIT, IDS_EXIT, nullptr},
};

// The menu of one opening and the bitmaps it shows; all of it goes when the menu closes.
class CClockMenu {
public:
    CClockMenu() : m_menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_CLOCK_POPUP))) {}
    ~CClockMenu()
    {
        if (m_menu)
            DestroyMenu(m_menu);
        for (HBITMAP bitmap : m_bitmaps)
            DeleteObject(bitmap);
    }
    CClockMenu(const CClockMenu&) = delete;
    CClockMenu& operator=(const CClockMenu&) = delete;

    HMENU Popup() const { return m_menu ? GetSubMenu(m_menu, 0) : nullptr; }

    // Shows the bitmap beside the item (when it loaded) and keeps it until the menu goes.
    void SetPicture(UINT command, HBITMAP picture) { SetMarks(command, Keep(picture), nullptr); }
    HBITMAP Keep(HBITMAP bitmap)
    {
        if (bitmap)
            m_bitmaps.push_back(bitmap);
        return bitmap;
    }
    void SetMarks(UINT command, HBITMAP unchecked, HBITMAP checked) const
    {
        if (unchecked || checked)
            SetMenuItemBitmaps(Popup(), command, MF_BYCOMMAND, unchecked, checked);
    }

private:
    HMENU m_menu;
    std::vector<HBITMAP> m_bitmaps;
};

void SetItemText(HMENU popup, UINT command, const std::wstring& text)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    SetMenuItemInfoW(popup, command, FALSE, &info);
}

// Texts, marks, grey items, hot keys and pictures, as the options stand now.
void FillMenu(CClockMenu& menu, bool alarmAhead)
{
    HMENU popup = menu.Popup();
    const COptionsClock& options = AppOptionsClock();
    CLanguage& language = AppLanguage();
    TranslateMenuItems(language, popup, NewAlarmMenuTexts());
    TranslateMenuItems(language, popup, kMenuTexts);

    // The mark is the item's bitmap whatever its check state, so it shows either way.
    if (HBITMAP check = menu.Keep(LoadBitmapW(nullptr, MAKEINTRESOURCEW(OBM_CHECK)))) {
        if (options.AlwaysOnTop)
            menu.SetMarks(ID_ALWAYS_ON_TOP, check, check);
        if (options.Autohide)
            menu.SetMarks(ID_HIDE_AUTOMATICALLY, check, check);
        menu.SetMarks(options.RoundFace ? ID_ROUND_FACE : ID_DIGITAL_FACE, check, check);
    }

    EnableMenuItem(popup, ID_ZOOM_100, MF_BYCOMMAND | (options.RoundFace ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(popup, ID_CANCEL_ALARM, MF_BYCOMMAND | (alarmAhead ? MF_ENABLED : MF_GRAYED));

    for (const ClockHotKey& key : kClockHotKeys) {
        const DWORD value = options.*key.option;
        if (value == 0)
            continue;
        std::wstring text = key.label;
        language.Translate(text);
        SetItemText(popup, key.command, text + HotKeyToText(value, true));
    }

    HINSTANCE instance = GetModuleHandleW(nullptr);
    menu.SetPicture(ID_APP_ABOUT, LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_ABOUT)));
    menu.SetPicture(ID_NEW_ALARM, CreateBitmapFromPngResource(L"\"NEW-ALARM-14\"", SIZE{0, 0}, nullptr));
    menu.SetPicture(ID_CLOCK_OPTIONS, LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_CLOCK_OPTIONS)));
    menu.SetPicture(ID_SHOW_MAIN_WINDOW,
                    CreateBitmapFromPngResource(L"\"MAIN-WINDOW-OPAQUE-14\"", SIZE{0, 0}, nullptr));
}

} // namespace

void SetClockMenuTracker(ClockMenuTracker tracker) { g_tracker = tracker; }

void CWndClock::ShowContextMenu(int x, int y)
{
    // A thread tracks one menu at a time.
    if (!m_hWnd || m_bMenuOpen)
        return;
    CClockMenu menu;
    HMENU popup = menu.Popup();
    if (!popup)
        return;
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    // Held by id: alarms fire and the list changes while the menu is open.
    std::optional<int> shownAlarm;
    if (const CAlarm* next = FindNextAlarm(now))
        shownAlarm = next->m_nId;
    FillMenu(menu, shownAlarm.has_value());

    HWND hwnd = m_hWnd;
    // Only a menu of the foreground window closes when the user clicks elsewhere.
    SetForegroundWindow(hwnd);
    m_bMenuOpen = true;
    const UINT command = (g_tracker ? g_tracker : TrackWithSystem)(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, hwnd);
    m_bMenuOpen = false;
    m_dwMenuClosed = GetTickCount();
    if (!IsWindow(hwnd) || hwnd != m_hWnd)
        return;
    PostMessage(WM_NULL);
    if (command == ID_CANCEL_ALARM) {
        // The alarm the menu showed, not whichever is next by now.
        if (shownAlarm)
            CancelAlarm(*shownAlarm);
    } else if (command != 0) {
        SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
}

void CWndClock::OnContextMenu(POINT point)
{
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // From the keyboard (Shift+F10, the menu key): at the clock, not at the screen's corner.
    if (point.x == -1 && point.y == -1) {
        RECT rc{};
        GetWindowRect(m_hWnd, &rc);
        point = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    ShowContextMenu(point.x, point.y);
}
