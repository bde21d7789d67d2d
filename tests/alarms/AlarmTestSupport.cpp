/*
 * Helpers shared by the alarm tests. A clock and a message-box handler read and record through
 * globals, a temporary file lives as long as its object, and readers return a window's text and a
 * date picker's value.
 */
#include "AlarmTestSupport.h"

#include <commctrl.h>

namespace alarmtest {

SYSTEMTIME g_now{};
void HeldNow(SYSTEMTIME& now) { now = g_now; }

std::vector<CRecordedBox> g_boxes;
// Answers IDOK, so the code that showed the box goes on as if the user pressed OK; the caption is
// not kept.
int RecordBox(HWND owner, const std::wstring& text, const std::wstring&, UINT type)
{
    g_boxes.push_back({text, type, owner});
    return IDOK;
}

std::wstring TempFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, buffer);
    return buffer;
}

CTempFile::CTempFile(const std::wstring& name) : m_path(TempFolder() + name)
{
    // CREATE_ALWAYS leaves an empty file even where one already existed; a failure to create it is
    // ignored.
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

CTempFile::~CTempFile() { DeleteFileW(m_path.c_str()); }

std::wstring TextOf(HWND hwnd)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    // Keeps only the characters copied and drops the terminator; a failed read gives an empty
    // string.
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

SYSTEMTIME PickerValue(HWND picker)
{
    SYSTEMTIME value{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return value;
}

} // namespace alarmtest
