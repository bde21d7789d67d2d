#pragma once
// Shared by the tests of the clock's menu, commands and notification icon: the
// menu as it was when it opened (the tracker seam answers in place of the
// user), a main frame that records the commands posted to it, a document
// over a scratch profile whose broadcasts are recorded, and registry writes
// that fail.

#include "alarms/MoravantisDoc.h"
#include "clock/ClockMenu.h"
#include "core/Registry.h"
#include "framework/AppBase.h"
#include "framework/FrameBase.h"
#include "res/resource.h"

#include "ClockTestSupport.h"
#include "ScratchKey.h"
#include "TestPump.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace clocktest {

struct MenuItemState {
    UINT id = 0;
    bool separator = false;
    std::wstring text;
    bool grey = false;
    HBITMAP unchecked = nullptr;
    HBITMAP checked = nullptr;
};

// What the tracker saw of the last menu.
struct TrackedMenu {
    int count = 0;
    POINT at{};
    UINT flags = 0;
    HWND owner = nullptr;
    HWND foreground = nullptr;
    std::vector<MenuItemState> items;

    const MenuItemState* Find(UINT id) const
    {
        for (const MenuItemState& item : items)
            if (!item.separator && item.id == id)
                return &item;
        return nullptr;
    }
    std::wstring Text(UINT id) const
    {
        const MenuItemState* item = Find(id);
        return item ? item->text : L"<missing>";
    }
};

inline TrackedMenu g_tracked;
// The command the "user" chooses, and what happens while the menu is open.
inline UINT g_menuChoice = 0;
inline std::function<void()> g_whileMenuOpen;

inline UINT TrackForTest(HMENU popup, UINT flags, int x, int y, HWND owner)
{
    ++g_tracked.count;
    g_tracked.at = POINT{x, y};
    g_tracked.flags = flags;
    g_tracked.owner = owner;
    g_tracked.foreground = GetForegroundWindow();
    g_tracked.items.clear();
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_CHECKMARKS;
        info.dwTypeData = text;
        info.cch = 256;
        GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info);
        MenuItemState item;
        item.id = info.wID;
        item.separator = (info.fType & MFT_SEPARATOR) != 0;
        item.text = text;
        item.grey = (info.fState & MFS_GRAYED) != 0;
        item.unchecked = info.hbmpUnchecked;
        item.checked = info.hbmpChecked;
        g_tracked.items.push_back(item);
    }
    if (g_whileMenuOpen)
        g_whileMenuOpen();
    return g_menuChoice;
}

// A main frame that only records the commands that reach it.
class CRecordingFrame : public CFrameBase {
public:
    std::vector<UINT> m_commands;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_COMMAND) {
            m_commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CFrameBase::WindowProc(msg, wParam, lParam);
    }
};

// Registry writes that fail, as on a full or locked-down hive.
class CFailingWrites : public CRegistryAccess {
public:
    LSTATUS SetValue(HKEY, const wchar_t*, DWORD, const BYTE*, DWORD) override { return ERROR_ACCESS_DENIED; }
};

// The stored alarm of the name, as the registry holds it now.
inline std::optional<CAlarm> StoredAlarm(const std::wstring& name)
{
    CAlarmList list;
    list.LoadFromRegistry();
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->m_strAlarmName == name)
            return *list.GetAt(i);
    return std::nullopt;
}

class CRecordingHost : public IDocumentHost {
public:
    void SetDocument(CMoravantisDoc*) override {}
    void UpdateAllViews(CViewBase*, LPARAM hint, LPARAM) override { m_hints.push_back(hint); }
    std::vector<LPARAM> m_hints;
};

// A clock whose menu answers through the tracker seam, beside a main frame
// that records what the clock passes on.
class ClockMenuTest : public ClockTest {
protected:
    ClockMenuTest()
    {
        g_tracked = TrackedMenu{};
        g_menuChoice = 0;
        g_whileMenuOpen = nullptr;
        SetClockMenuTracker(TrackForTest);
        m_app.SetMainWnd(&m_frame);
        m_frame.LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr, nullptr);
    }
    ~ClockMenuTest() override
    {
        m_clock.reset();
        m_document.reset();
        SetDocumentHost(nullptr);
        g_whileMenuOpen = nullptr;
        SetClockMenuTracker(nullptr);
        m_app.SetMainWnd(nullptr);
        m_frame.DestroyWindow();
    }

    // The posted commands that reached the frame so far.
    const std::vector<UINT>& FrameCommands()
    {
        testutil::PumpFor(50);
        return m_frame.m_commands;
    }

    // The clock reads the alarms of a document over a scratch profile from now on.
    CMoravantisDoc& UseDocument()
    {
        SetDocumentHost(&m_host);
        m_document = std::make_unique<CMoravantisDoc>();
        SetClockAlarmListSource(nullptr);
        return *m_document;
    }
    CAlarm* AddDocumentAlarm(int hour, int minute, int kind = ALARM_SINGLE, const wchar_t* name = L"Tea")
    {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_stDateTime = MakeTime(g_now.wYear, g_now.wMonth, g_now.wDay, hour, minute, 0);
        alarm->m_stDateFirst = alarm->m_stDateTime;
        alarm->m_nAlarmType = kind;
        alarm->m_strAlarmName = name;
        CAlarm* added = m_document->m_alarms.Add(std::move(alarm));
        m_document->m_alarms.Sort();
        return added;
    }

    CAppBase m_app;
    CRecordingFrame m_frame;
    testutil::CScratchProfile m_profile;
    CRecordingHost m_host;
    std::unique_ptr<CMoravantisDoc> m_document;
};

} // namespace clocktest
