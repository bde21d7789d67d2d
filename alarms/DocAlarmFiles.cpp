// The document's alarm-file commands: export to and import from a file that
// the user chooses. The file dialogs and the boxes are modal, and at the end
// of the session the document can go inside them; after each one the
// commands check that it still exists before they go on.

#include "alarms/MoravantisDoc.h"

#include "alarms/AlarmFile.h"
#include "core/DateTime.h"
#include "core/InterfaceHelpers.h"
#include "core/Language.h"
#include "core/Strings.h"
#include "framework/MessageBox.h"
#include "framework/WaitCursor.h"

void CMoravantisDoc::OnFileSaveAs() { SaveAlarmsToFile(); }

bool CMoravantisDoc::SaveAlarmsToFile()
{
    const std::weak_ptr<int> life = m_lifeToken;
    SYSTEMTIME today;
    GetCurrentLocalTime(today);
    std::wstring name;
    FormatString(name, L"%s%04i%02i%02i", TranslateText(L"MyAlarms").c_str(), today.wYear, today.wMonth,
                 today.wDay);
    std::wstring path;
    if (!SaveFileDialog(name, kAlarmFileExtension, kAlarmFileFilter, path, std::wstring()) || life.expired())
        return false;
    if (!m_alarms.SaveToFile(path) && !life.expired())
        AppMessageBox(TranslateText(L"Alarms were not saved to file."), MB_ICONWARNING);
    return true;
}

bool CMoravantisDoc::AddAlarmsFromFile()
{
    const std::weak_ptr<int> life = m_lifeToken;
    std::wstring path;
    if (!OpenFileDialog(kAlarmFileExtension, kAlarmFileFilter, path, std::wstring(), nullptr) || life.expired())
        return false;
    return AddAlarmsFromPath(path);
}

bool CMoravantisDoc::AddAlarmsFromPath(const std::wstring& path)
{
    const std::weak_ptr<int> life = m_lifeToken;
    CAlarmImport import;
    // Ids of alarms whose windows are open stay free for their write-back.
    if (!m_alarms.AddFromFile(path, import, GetProcessingIds())) {
        if (!life.expired())
            AppMessageBox(TranslateText(L"Alarms were not read from file."), MB_ICONWARNING);
        return false;
    }
    {
        // Sorted, saved and announced before the summary shows; the views
        // rebuild their lists meanwhile.
        const CWaitCursor wait;
        CommitChanges();
    }
    ShowImportSummary(import);
    return true;
}
