/*
 * Helpers for tests of the main window. They reach the frame, the view and the view's grid through
 * the application's main window, send keystrokes, and watch how the alarm list is rebuilt.
 * CListRebuildWatch subclasses the list and records each column or item-count change, whether
 * redraw was held at that moment and whether the wait cursor was showing. Alarms are seeded into
 * the registry and read back through CAlarmList.
 */
#include "MainWindowSupport.h"

#include "alarms/AlarmList.h"
#include "app/MoravantisApp.h"

#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace apptest {

CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(theApp.GetMainWnd()); }

CMoravantisView* View()
{
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CMoravantisView*>(frame->GetActiveView()) : nullptr;
}

HWND Grid() { return View() ? View()->GetGrid().GetHwnd() : nullptr; }

std::vector<std::wstring> ShownNames()
{
    std::vector<std::wstring> names;
    CReportGrid& grid = View()->GetGrid();
    for (int row = 0; row < grid.GetRowCount(); ++row)
        names.push_back(grid.GetRowRecord(row)->GetItem(1)->GetCaption(nullptr));
    return names;
}

// For Ctrl and Shift with A, the keys go Ctrl↓ Shift↓ A↓ A↑ Shift↑ Ctrl↑. They are all sent in one
// SendInput call, so no other input falls between them.
void Type(std::vector<WORD> modifiers, WORD key, bool release)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers)
        add(modifier, false);
    add(key, false);
    if (release)
        add(key, true);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        add(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

CListRebuildWatch::CListRebuildWatch(HWND list) : m_hList(list)
{
    // The watch passes itself as the subclass data under id 1. The destructor removes the
    // subclass, so Proc does not run with a deleted watch.
    SetWindowSubclass(m_hList, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
}

CListRebuildWatch::~CListRebuildWatch() { RemoveWindowSubclass(m_hList, Proc, 1); }

LRESULT CALLBACK CListRebuildWatch::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* watch = reinterpret_cast<CListRebuildWatch*>(data);
    switch (msg) {
    case WM_SETREDRAW:
        // WM_SETREDRAW with FALSE holds drawing and with TRUE lets it go again.
        watch->m_bRedrawHeld = wParam == FALSE;
        break;
    case LVM_DELETECOLUMN:
    case LVM_INSERTCOLUMNW:
    case LVM_SETITEMCOUNT:
        watch->m_changes.push_back({msg, watch->m_bRedrawHeld, GetCursor() == LoadCursorW(nullptr, IDC_WAIT)});
        break;
    }
    // Every message still reaches the list, so watching it does not change how the list behaves.
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

void SeedNamedAlarms(const std::vector<std::wstring>& names)
{
    CAlarmList stored;
    int day = 1;
    for (const std::wstring& name : names) {
        CAlarm* alarm = stored.Add(std::make_unique<CAlarm>());
        alarm->m_strAlarmName = name;
        alarm->m_stDateTime = testutil::MakeTime(2099, 1, static_cast<WORD>(day), 12);
        alarm->m_stDateFirst = alarm->m_stDateTime;
        alarm->m_bSoundPlay = false;
        // The day runs 1 to 28 and then starts over (28 % 28 + 1 = 1). Every January date is then
        // valid, and 2099 keeps each alarm in the future.
        day = day % 28 + 1;
    }
    ASSERT_TRUE(stored.SaveToRegistry());
}

std::vector<std::wstring> StoredAlarmNames()
{
    CAlarmList stored;
    stored.LoadFromRegistry();
    std::vector<std::wstring> names;
    for (size_t i = 0; i < stored.GetCount(); ++i)
        names.push_back(stored.GetAt(i)->m_strAlarmName);
    return names;
}

} // namespace apptest
