/*
 * Reads and drives the program's main window from the driver process. FindMainFrame enumerates
 * top-level windows for the frame class within the given process. FindMainWindowParts then reaches
 * the view, list, header, tool bar, picker and status bar by fixed control ids, each found inside
 * the one before. Common controls that fill a buffer through a pointer get that buffer from
 * CRemoteMemory: it allocates in the owning process, the request is written there, the message
 * runs there and the answer is read back. Mouse actions go out through xdotool, started as a Unix
 * program through the Z: drive.
 */
#include "E2eMainWindow.h"

#include "E2eSupport.h"

#include <commctrl.h>

namespace e2e {

namespace {

constexpr int kViewId = 0xE900;
constexpr int kGridId = 100;
constexpr int kToolBarId = 0xE800;
constexpr int kPickerId = 156;
constexpr int kStatusBarId = 0xE801;
// Capacity in characters of each remote text buffer; longer texts are cut off or refused.
constexpr int kTextChars = 512;

// Carries the pid in and the found frame out through EnumWindows' LPARAM.
struct FrameSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindFrame(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<FrameSearch*>(data);
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    // Both process and class must match; the first such top-level window stops the enumeration.
    if (WindowProcess(hwnd) == search->pid && std::wstring(name) == kFrameClass) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Stops at the first null or at capacity, so a buffer filled to the end without a terminator still
// gives a bounded string.
std::wstring Text(const wchar_t* buffer, size_t capacity)
{
    size_t length = 0;
    while (length < capacity && buffer[length])
        ++length;
    return std::wstring(buffer, length);
}

// Takes rect in the window's client coordinates and replaces it with screen coordinates; on
// failure rect is left as passed.
bool ScreenRectOf(HWND window, RECT& rect)
{
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    if (!ClientToScreen(window, &corners[0]) || !ClientToScreen(window, &corners[1]))
        return false;
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

std::wstring ToText(long value) { return std::to_wstring(value); }

} // namespace

HWND FindMainFrame(DWORD pid)
{
    FrameSearch search{pid, nullptr};
    EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

MainWindowParts FindMainWindowParts(HWND frame)
{
    MainWindowParts parts;
    parts.frame = frame;
    parts.view = GetDlgItem(frame, kViewId);
    parts.grid = GetDlgItem(parts.view, kGridId);
    // A missing grid gives a null header instead of a message sent to no window. GetDlgItem also
    // fails on a null parent, so the parts found below a missing one come out null.
    parts.header = parts.grid ? reinterpret_cast<HWND>(SendMessageW(parts.grid, LVM_GETHEADER, 0, 0)) : nullptr;
    parts.toolBar = GetDlgItem(parts.view, kToolBarId);
    parts.picker = GetDlgItem(parts.toolBar, kPickerId);
    parts.statusBar = GetDlgItem(frame, kStatusBarId);
    return parts;
}

CRemoteMemory::CRemoteMemory(HWND window, size_t size)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Without a pid there is no window, so OpenProcess is skipped and nothing is allocated.
    m_hProcess = pid ? OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid) : nullptr;
    if (m_hProcess)
        m_pAddress = VirtualAllocEx(m_hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

CRemoteMemory::~CRemoteMemory()
{
    // Freed before the process handle is closed, because VirtualFreeEx needs that handle.
    if (m_pAddress)
        VirtualFreeEx(m_hProcess, m_pAddress, 0, MEM_RELEASE);
    if (m_hProcess)
        CloseHandle(m_hProcess);
}

bool CRemoteMemory::Write(const void* data, size_t size, size_t offset) const
{
    SIZE_T written = 0;
    // True only when every byte arrived. The offset places data behind a structure, as with text
    // after an LVITEMW.
    return m_pAddress && WriteProcessMemory(m_hProcess, static_cast<char*>(m_pAddress) + offset, data, size, &written) &&
           written == size;
}

bool CRemoteMemory::Read(void* data, size_t size, size_t offset) const
{
    SIZE_T read = 0;
    return m_pAddress && ReadProcessMemory(m_hProcess, static_cast<char*>(m_pAddress) + offset, data, size, &read) &&
           read == size;
}

std::wstring ListCellText(HWND list, int row, int column)
{
    // One block holds the LVITEMW followed by the text buffer, and pszText points at the second
    // part as an address in the program's process.
    CRemoteMemory memory(list, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    if (!memory.IsValid())
        return L"(no memory)";
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(memory.Address(sizeof(LVITEMW)));
    item.cchTextMax = kTextChars;
    memory.Write(&item, sizeof(item));
    // The list writes the text into the remote buffer. The result is ignored; if the call fails,
    // the freshly committed, zeroed pages read back as an empty string.
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), memory.Address());
    wchar_t text[kTextChars] = {};
    memory.Read(text, sizeof(text), sizeof(LVITEMW));
    return Text(text, kTextChars);
}

std::vector<std::vector<std::wstring>> ListRows(HWND list, int columns)
{
    std::vector<std::vector<std::wstring>> rows;
    // Each cell costs its own remote allocation and round trip, so r rows of c columns take r*c of
    // them.
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        std::vector<std::wstring> cells;
        for (int column = 0; column < columns; ++column)
            cells.push_back(ListCellText(list, row, column));
        rows.push_back(cells);
    }
    return rows;
}

std::vector<int> ListSelectedRows(HWND list)
{
    std::vector<int> rows;
    // Searching from -1 finds the first selected row, and each answer starts the next search. The
    // loop stops at -1, and also when the index does not grow, so no row is listed twice.
    for (int row = -1;;) {
        row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
        if (row < 0 || (!rows.empty() && row <= rows.back()))
            break;
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> ListColumnWidths(HWND list)
{
    std::vector<int> widths;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // Without a header, no widths are returned.
    const int count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
    return widths;
}

namespace {

// Shared by both header readers. The mask chooses which fields the header fills, and text is read
// from behind the structure only when asked for.
bool ReadHeaderItem(HWND header, int index, UINT mask, HDITEMW& item, std::wstring* text)
{
    CRemoteMemory memory(header, sizeof(HDITEMW) + kTextChars * sizeof(wchar_t));
    if (!memory.IsValid())
        return false;
    item = HDITEMW{};
    item.mask = mask;
    item.pszText = reinterpret_cast<wchar_t*>(memory.Address(sizeof(HDITEMW)));
    item.cchTextMax = kTextChars;
    memory.Write(&item, sizeof(item));
    // HDM_GETITEMW reads mask, pszText and cchTextMax from the remote copy, so these are written
    // there first.
    if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), memory.Address()))
        return false;
    memory.Read(&item, sizeof(item));
    if (text) {
        wchar_t buffer[kTextChars] = {};
        memory.Read(buffer, sizeof(buffer), sizeof(HDITEMW));
        *text = Text(buffer, kTextChars);
    }
    return true;
}

} // namespace

std::wstring HeaderItemText(HWND header, int index)
{
    HDITEMW item{};
    std::wstring text;
    ReadHeaderItem(header, index, HDI_TEXT, item, &text);
    return text;
}

int HeaderSortFormat(HWND header, int index)
{
    HDITEMW item{};
    if (!ReadHeaderItem(header, index, HDI_FORMAT, item, nullptr))
        return -1;
    // Keeps only the sort-arrow bits: 0 for an unsorted column, and -1 when the item could not be
    // read.
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

bool HeaderItemScreenRect(HWND header, int index, RECT& rect)
{
    CRemoteMemory memory(header, sizeof(RECT));
    if (!memory.IsValid() || !SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), memory.Address()) ||
        !memory.Read(&rect, sizeof(rect)))
        return false;
    return ScreenRectOf(header, rect);
}

bool ToolBarButtonScreenRect(HWND toolBar, UINT id, RECT& rect)
{
    // The command id becomes a button index first. An id the tool bar lacks gives -1, and the call
    // returns false.
    const LRESULT index = SendMessageW(toolBar, TB_COMMANDTOINDEX, id, 0);
    CRemoteMemory memory(toolBar, sizeof(RECT));
    if (index < 0 || !memory.IsValid() ||
        !SendMessageW(toolBar, TB_GETITEMRECT, static_cast<WPARAM>(index), memory.Address()) ||
        !memory.Read(&rect, sizeof(rect)))
        return false;
    return ScreenRectOf(toolBar, rect);
}

bool IsToolBarButtonChecked(HWND toolBar, UINT id) { return SendMessageW(toolBar, TB_ISBUTTONCHECKED, id, 0) != 0; }

std::wstring StatusPaneText(HWND statusBar, int pane)
{
    CRemoteMemory memory(statusBar, kTextChars * sizeof(wchar_t));
    if (!memory.IsValid())
        return L"(no memory)";
    const LRESULT length = SendMessageW(statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(pane), 0);
    // LOWORD is the length in characters. Text of 512 or more would not fit with its terminator,
    // so it is refused instead of cut.
    if (LOWORD(length) >= kTextChars)
        return L"(too long)";
    SendMessageW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(pane), memory.Address());
    wchar_t text[kTextChars] = {};
    memory.Read(text, sizeof(text));
    return Text(text, kTextChars);
}

bool SetPickerDate(HWND picker, const SYSTEMTIME& date)
{
    CRemoteMemory memory(picker, sizeof(SYSTEMTIME));
    // GDT_VALID sets a real date; a nonzero return means the picker took it.
    return memory.Write(&date, sizeof(date)) &&
           SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, memory.Address()) != 0;
}

bool RunUnixProgram(const wchar_t* path, const std::wstring& arguments, DWORD timeoutMs)
{
    std::wstring commandLine = std::wstring(path) + L" " + arguments;
    std::wstring windowsPath = L"Z:" + std::wstring(path);
    for (wchar_t& c : windowsPath) {
        if (c == L'/')
            c = L'\\';
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(windowsPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // True only when the program ended within the time. Its exit code is not checked.
    const bool ended = WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

bool ClickAt(POINT point)
{
    return RunUnixProgram(L"/usr/bin/xdotool",
                          L"mousemove " + ToText(point.x) + L" " + ToText(point.y) + L" sleep 0.1 click 1");
}

bool DragFromTo(POINT from, POINT to)
{
    // Goes through a middle point halfway across in x but already at the target's y, with 0.1 s
    // pauses between press, moves and release.
    return RunUnixProgram(L"/usr/bin/xdotool", L"mousemove " + ToText(from.x) + L" " + ToText(from.y) +
                                                   L" sleep 0.1 mousedown 1 sleep 0.1 mousemove " +
                                                   ToText((from.x + to.x) / 2) + L" " + ToText(to.y) +
                                                   L" sleep 0.1 mousemove " + ToText(to.x) + L" " + ToText(to.y) +
                                                   L" sleep 0.1 mouseup 1");
}

} // namespace e2e
