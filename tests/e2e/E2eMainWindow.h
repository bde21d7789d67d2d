#pragma once
// Reading and driving the program's main window from the driver's process.
// List-view, header, toolbar and status-bar messages carry no data between
// processes, so their structures and texts go through memory allocated in the
// program's process. Clicks are real X events (xdotool).

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The program's main frame, shown or hidden; null when it has none.
HWND FindMainFrame(DWORD pid);

struct MainWindowParts {
    HWND frame = nullptr;
    HWND view = nullptr;
    HWND grid = nullptr;
    HWND header = nullptr;
    HWND toolBar = nullptr;
    HWND picker = nullptr;
    HWND statusBar = nullptr;
};
MainWindowParts FindMainWindowParts(HWND frame);

// Memory in the window's process for one message's data.
class CRemoteMemory {
public:
    CRemoteMemory(HWND window, size_t size);
    ~CRemoteMemory();
    CRemoteMemory(const CRemoteMemory&) = delete;
    CRemoteMemory& operator=(const CRemoteMemory&) = delete;

    bool IsValid() const { return m_pAddress != nullptr; }
    LPARAM Address(size_t offset = 0) const { return reinterpret_cast<LPARAM>(static_cast<char*>(m_pAddress) + offset); }
    bool Write(const void* data, size_t size, size_t offset = 0) const;
    bool Read(void* data, size_t size, size_t offset = 0) const;

private:
    HANDLE m_hProcess = nullptr;
    void* m_pAddress = nullptr;
};

// Cell texts of a list view in report mode, row by row.
std::wstring ListCellText(HWND list, int row, int column);
std::vector<std::vector<std::wstring>> ListRows(HWND list, int columns);
std::vector<int> ListSelectedRows(HWND list);
std::vector<int> ListColumnWidths(HWND list);

std::wstring HeaderItemText(HWND header, int index);
// The HDF_SORTUP / HDF_SORTDOWN bits of a header item's format.
int HeaderSortFormat(HWND header, int index);
// The item's rectangle in screen coordinates.
bool HeaderItemScreenRect(HWND header, int index, RECT& rect);

bool ToolBarButtonScreenRect(HWND toolBar, UINT id, RECT& rect);
bool IsToolBarButtonChecked(HWND toolBar, UINT id);

std::wstring StatusPaneText(HWND statusBar, int pane);
bool SetPickerDate(HWND picker, const SYSTEMTIME& date);

// Starts a Unix program through Wine and waits for it.
bool RunUnixProgram(const wchar_t* path, const std::wstring& arguments, DWORD timeoutMs = 15000);
// A real click of the left button at a screen point.
bool ClickAt(POINT point);
// A real drag with the left button.
bool DragFromTo(POINT from, POINT to);

} // namespace e2e
