#pragma once
// The main window of the program that ProgramRun runs in-process, as its
// tests reach it: the frame, the list view and its grid, keys typed as a user
// types them, and the stored alarms.

#include "app/MainFrame.h"
#include "app/MoravantisView.h"

#include <windows.h>

#include <string>
#include <vector>

namespace apptest {

CMainFrame* Frame();
CMoravantisView* View();
HWND Grid();

// The names the list shows, top to bottom.
std::vector<std::wstring> ShownNames();

// Keys as the user types them: through the system's input queue, so that
// GetKeyState tells the modifiers.
void Type(std::vector<WORD> modifiers, WORD key, bool release = true);

// What the list sees while it is rebuilt: at each change of its columns or
// of its row count, whether its painting was held back (WM_SETREDRAW) and
// whether the wait cursor showed.
class CListRebuildWatch {
public:
    explicit CListRebuildWatch(HWND list);
    ~CListRebuildWatch();
    CListRebuildWatch(const CListRebuildWatch&) = delete;
    CListRebuildWatch& operator=(const CListRebuildWatch&) = delete;

    struct Change {
        UINT message;
        bool redrawHeld;
        bool waitCursor;
    };
    const std::vector<Change>& Changes() const { return m_changes; }
    // The painting is held back now.
    bool RedrawHeld() const { return m_bRedrawHeld; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

    HWND m_hList;
    bool m_bRedrawHeld = false;
    std::vector<Change> m_changes;
};

// Stores single alarms of the names, one a day at noon from 1 January 2099,
// doing nothing but show their message; their ids are 1, 2, ...
void SeedNamedAlarms(const std::vector<std::wstring>& names);
// The names of the stored alarms, in their stored order.
std::vector<std::wstring> StoredAlarmNames();

} // namespace apptest
