// The application's roads into the alarm-file import: the Add Alarms From
// File command and files dropped on the main window.

#include "app/MoravantisApp.h"

#include "core/LogFile.h"
#include "core/Paths.h"
#include "core/Strings.h"

#include <string>
#include <vector>

namespace {

bool IsAlarmFile(const std::wstring& path)
{
    const std::wstring extension = GetFileExtension(path.c_str());
    return CompareStringOrdinal(extension.c_str(), -1, L".alr", -1, TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring> DroppedFiles(HDROP drop)
{
    std::vector<std::wstring> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        if (DragQueryFileW(drop, i, path.data(), length + 1) == length) {
            path.resize(length);
            files.push_back(std::move(path));
        }
    }
    return files;
}

} // namespace

void CMoravantisApp::OnFileOpen()
{
    if (m_pDoc)
        m_pDoc->AddAlarmsFromFile();
}

void CMoravantisApp::OnDropFiles(HDROP drop)
{
    // The drop is let go before the import shows its boxes.
    const std::vector<std::wstring> files = DroppedFiles(drop);
    DragFinish(drop);
    for (const std::wstring& path : files) {
        if (!IsAlarmFile(path)) {
            std::wstring line;
            FormatString(line, L"Dropped file not used: %s", path.c_str());
            WriteLog(line.c_str());
            continue;
        }
        // The session may end inside the boxes of an import.
        if (!m_pDoc)
            return;
        m_pDoc->AddAlarmsFromPath(path);
    }
}
