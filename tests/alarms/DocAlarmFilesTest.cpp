// The document's export and import commands, with the real file dialogs
// driven by a timer of the test's thread.

#include "alarms/AlarmFile.h"
#include "alarms/MoravantisDoc.h"

#include "AlarmFileTestSupport.h"
#include "common/ScratchKey.h"
#include "common/Watchdog.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using filetest::AlarmFileTest;
using filetest::g_boxTypes;
using filetest::g_whileBoxOpen;
using filetest::WriteBytes;

namespace {

class CRecordingHost : public IDocumentHost {
public:
    void SetDocument(CMoravantisDoc*) override {}
    void UpdateAllViews(CViewBase*, LPARAM hint, LPARAM) override { m_hints.push_back(hint); }
    std::vector<LPARAM> m_hints;
};

// What the test does with the next file dialog of its thread: runs an action
// while it is open, then types a name and confirms, or cancels.
struct DialogScript {
    std::function<void(HWND dialog)> whileOpen;
    std::wstring typedName; // empty: cancel
    bool done = false;
};
DialogScript g_script;

BOOL CALLBACK FindDialog(HWND window, LPARAM result)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (wcscmp(className, L"#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || g_script.done)
        return;
    g_script.done = true;
    KillTimer(nullptr, timer);
    if (g_script.whileOpen)
        g_script.whileOpen(dialog);
    if (g_script.typedName.empty()) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    for (int id : {cmb13, edt1})
        SetDlgItemTextW(dialog, id, g_script.typedName.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The file name that the dialog proposes.
std::wstring ProposedName(HWND dialog)
{
    wchar_t name[MAX_PATH] = {};
    if (!GetDlgItemTextW(dialog, cmb13, name, MAX_PATH))
        GetDlgItemTextW(dialog, edt1, name, MAX_PATH);
    return name;
}

class DocumentFiles : public AlarmFileTest {
protected:
    void SetUp() override
    {
        AlarmFileTest::SetUp();
        SetDocumentHost(&m_host);
        m_doc = std::make_unique<CMoravantisDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    void TearDown() override
    {
        m_doc.reset();
        SetDocumentHost(nullptr);
        AlarmFileTest::TearDown();
    }

    void AddListed(const std::wstring& name, const SYSTEMTIME& time)
    {
        CAlarm alarm;
        alarm.m_strAlarmName = name;
        alarm.m_stDateTime = time;
        alarm.m_stDateFirst = time;
        m_doc->m_alarms.Add(std::make_unique<CAlarm>(alarm));
        m_doc->CommitChanges();
        m_host.m_hints.clear();
    }

    // Runs a command whose file dialog the script drives.
    template <typename Command>
    bool RunWithDialog(DialogScript script, Command command)
    {
        g_script = std::move(script);
        bool result = false;
        testutil::RunWithWatchdog("file dialog", [&] {
            UINT_PTR timer = SetTimer(nullptr, 0, 100, DriveDialog);
            result = command();
            KillTimer(nullptr, timer);
        }, std::chrono::seconds(60));
        EXPECT_TRUE(g_script.done) << "no file dialog showed";
        return result;
    }

    static size_t StoredCount()
    {
        CAlarmList stored;
        stored.LoadFromRegistry();
        return stored.GetCount();
    }

    testutil::CScratchProfile m_profile;
    CRecordingHost m_host;
    std::unique_ptr<CMoravantisDoc> m_doc;
};

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0) { return testutil::MakeTime(year, month, day, hour); }

const std::string kTwoAlarms = "[Info]\r\nFileVersion=1\r\nAlarmCount=2\r\n"
                               "[Alarm.1]\r\nActive=1\r\nAlarmName=Later\r\nDateYear=2032\r\nDateMonth=1\r\nDateDay=1\r\n"
                               "[Alarm.2]\r\nActive=1\r\nAlarmName=Sooner\r\nDateYear=2030\r\nDateMonth=1\r\nDateDay=1\r\n";

} // namespace

TEST_F(DocumentFiles, ImportAddsAllAndRunsTheProtocolOnceBeforeTheSummary)
{
    AddListed(L"Listed", Time(2031, 1, 1));
    WriteBytes(Path(L"two.alr"), kTwoAlarms);
    bool checked = false;
    g_whileBoxOpen = [&](const std::wstring&) {
        // While the summary is open the list is complete, sorted and stored.
        ASSERT_EQ(m_doc->m_alarms.GetCount(), 3u);
        EXPECT_EQ(m_doc->m_alarms.GetAt(0)->m_strAlarmName, L"Sooner");
        EXPECT_EQ(m_doc->m_alarms.GetAt(2)->m_strAlarmName, L"Later");
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_EQ(StoredCount(), 3u);
        EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
        checked = true;
    };
    EXPECT_TRUE(m_doc->AddAlarmsFromPath(Path(L"two.alr")));
    EXPECT_TRUE(checked);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Added: 2 alarm(s)."});
    EXPECT_EQ(g_boxTypes, std::vector<UINT>{MB_ICONINFORMATION});
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
}

TEST_F(DocumentFiles, ARejectedFileIsToldTwiceAndChangesNothing)
{
    AddListed(L"Listed", Time(2031, 1, 1));
    WriteBytes(Path(L"bad.alr"), "[Info]\r\nAlarmCount=2\r\n");
    EXPECT_FALSE(m_doc->AddAlarmsFromPath(Path(L"bad.alr")));
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Alarms file format is invalid.", L"Alarms were not read from file."}));
    EXPECT_EQ(g_boxTypes, (std::vector<UINT>{MB_OK, MB_ICONWARNING}));
    EXPECT_TRUE(m_host.m_hints.empty());
    EXPECT_EQ(m_doc->m_alarms.GetCount(), 1u);
}

TEST_F(DocumentFiles, TheDocumentGoingInsideABoxEndsTheImportThere)
{
    WriteBytes(Path(L"bad.alr"), "[Info]\r\nAlarmCount=2\r\n");
    g_whileBoxOpen = [&](const std::wstring&) { m_doc.reset(); };
    CMoravantisDoc* doc = m_doc.get();
    EXPECT_FALSE(doc->AddAlarmsFromPath(Path(L"bad.alr")));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Alarms file format is invalid."});
}

TEST_F(DocumentFiles, SaveProposesTodaysNameAndCancellingDoesNothing)
{
    std::wstring proposed;
    DialogScript script;
    script.whileOpen = [&](HWND dialog) { proposed = ProposedName(dialog); };
    EXPECT_FALSE(RunWithDialog(script, [&] { return m_doc->SaveAlarmsToFile(); }));
    EXPECT_EQ(proposed, L"MyAlarms20240506");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DocumentFiles, ExportAndImportThroughTheDialogs)
{
    AddListed(L"Tea", Time(2031, 1, 1, 16));
    AddListed(L"Lunch", Time(2031, 1, 2, 12));
    DialogScript save;
    save.typedName = Path(L"export");
    EXPECT_TRUE(RunWithDialog(save, [&] { return m_doc->SaveAlarmsToFile(); }));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"export.alr"});

    DialogScript open;
    open.typedName = Path(L"export.alr");
    EXPECT_TRUE(RunWithDialog(open, [&] { return m_doc->AddAlarmsFromFile(); }));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{
                           L"2 alarms are already in the list.\n\nNo alarms were added to existing alarms."});
    EXPECT_EQ(m_doc->m_alarms.GetCount(), 2u);
}

// The file in the way cannot be replaced.
class CNoReplace : public CFileWriteAccess {
public:
    BOOL Move(const wchar_t*, const wchar_t*, DWORD) override
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
};

TEST_F(DocumentFiles, AFailedExportIsToldAfterTheOverwriteBox)
{
    AddListed(L"Tea", Time(2031, 1, 1, 16));
    CNoReplace noReplace;
    SetFileWriteAccess(&noReplace);
    DialogScript save;
    save.typedName = Path(L"taken.alr");
    // Confirmed, so true, although nothing was saved.
    EXPECT_TRUE(RunWithDialog(save, [&] { return m_doc->SaveAlarmsToFile(); }));
    SetFileWriteAccess(nullptr);
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Can not overwrite file: \"" + Path(L"taken.alr") + L"\".",
                                                  L"Alarms were not saved to file."}));
    EXPECT_EQ(g_boxTypes, (std::vector<UINT>{MB_OK, MB_ICONWARNING}));
}

TEST_F(DocumentFiles, TheDocumentGoingInsideAFileDialogEndsTheCommand)
{
    AddListed(L"Tea", Time(2031, 1, 1, 16));
    CMoravantisDoc* doc = m_doc.get();
    DialogScript save;
    save.typedName = Path(L"gone");
    save.whileOpen = [&](HWND) { m_doc.reset(); }; // the end of the session
    EXPECT_FALSE(RunWithDialog(save, [&] { return doc->SaveAlarmsToFile(); }));
    EXPECT_TRUE(FilesInFolder().empty());

    m_doc = std::make_unique<CMoravantisDoc>();
    doc = m_doc.get();
    WriteBytes(Path(L"two.alr"), kTwoAlarms);
    DialogScript open;
    open.typedName = Path(L"two.alr");
    open.whileOpen = [&](HWND) { m_doc.reset(); };
    EXPECT_FALSE(RunWithDialog(open, [&] { return doc->AddAlarmsFromFile(); }));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(StoredCount(), 1u) << "nothing was added after the document went";
}
