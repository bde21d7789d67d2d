#pragma once
// What the alarm tests share: a held clock, captured message boxes, files in
// the temporary folder, and reading dialog controls.

#include <windows.h>

#include <string>
#include <vector>

namespace alarmtest {

// The local time that HeldNow gives (install with SetLocalTimeSource(HeldNow)).
extern SYSTEMTIME g_now;
void HeldNow(SYSTEMTIME& now);

// Boxes shown through AppMessageBox (install with SetMessageBoxHandler(RecordBox)); each is answered OK.
struct CRecordedBox {
    std::wstring text;
    UINT type;
    HWND owner;
};
extern std::vector<CRecordedBox> g_boxes;
int RecordBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

std::wstring TempFolder();

// An empty file in the temporary folder for the life of the object.
class CTempFile {
public:
    explicit CTempFile(const std::wstring& name);
    ~CTempFile();
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// A window's whole text.
std::wstring TextOf(HWND hwnd);
// The time a date-and-time picker holds.
SYSTEMTIME PickerValue(HWND picker);

} // namespace alarmtest
