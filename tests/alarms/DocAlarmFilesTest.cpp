// The document's export and import commands, with the real file dialogs
// driven by a timer of the test's thread.

#include "alarms/AlarmActions.h"
#include "alarms/AlarmFile.h"
#include "alarms/MoravantisDoc.h"

#include "AlarmFileTestSupport.h"
#include "common/ScratchKey.h"
#include "common/FileDialogScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using filetest::AlarmFileTest;
using filetest::g_boxTypes;
using filetest::g_whileBoxOpen;
using filetest::WriteFileBytes;

namespace {

// Stands in for the application's host. It keeps each hint passed to UpdateAllViews, in order, and
// ignores the sender and the document, so a test can check that a command broadcast exactly once
// or not at all.
class CRecordingHost : public IDocumentHost {
public:
    void SetDocument(CMoravantisDoc*) override {}
    void UpdateAllViews(CViewBase*, LPARAM hint, LPARAM) override { m_hints.push_back(hint); }
    std::vector<LPARAM> m_hints;
};

class DocumentFiles : public AlarmFileTest {
protected:
    void SetUp() override
    {
        AlarmFileTest::SetUp();
        // The host goes in before the document is made, so the document's constructor finds it
        // installed.
        SetDocumentHost(&m_host);
        m_doc = std::make_unique<CMoravantisDoc>();
        // The new document reads the stored list, the same list that AddListed writes and
        // StoredCount reads back.
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    void TearDown() override
    {
        // The document goes first, while the host is still installed for its destructor, and
        // before the base class tears down its own state.
        m_doc.reset();
        SetDocumentHost(nullptr);
        AlarmFileTest::TearDown();
    }

    // Lists an alarm and commits it, so it is sorted, stored and broadcast. The hints from that
    // commit are then dropped, which leaves m_hints to the command under test.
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
    static bool RunWithDialog(testutil::CFileDialogScript script, const std::function<bool()>& command)
    {
        // The script's done flag is set only when a file dialog really showed. A command that
        // returns without one fails here instead of passing on its result alone.
        const bool result = testutil::RunWithFileDialog(script, command);
        EXPECT_TRUE(script.done) << "no file dialog showed";
        return result;
    }

    // Counts what the registry holds by loading it into a list of its own, apart from the
    // document's list in memory.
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

// Shorthand for test times; the hour defaults to midnight.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0) { return testutil::MakeTime(year, month, day, hour); }

// Two alarms given out of date order (2032 before 2030), so an import must sort them. With a
// listed 2031 alarm, the list becomes Sooner, Listed, Later.
const std::string kTwoAlarms = "[Info]\r\nFileVersion=1\r\nAlarmCount=2\r\n"
                               "[Alarm.1]\r\nActive=1\r\nAlarmName=Later\r\nDateYear=2032\r\nDateMonth=1\r\nDateDay=1\r\n"
                               "[Alarm.2]\r\nActive=1\r\nAlarmName=Sooner\r\nDateYear=2030\r\nDateMonth=1\r\nDateDay=1\r\n";

} // namespace

TEST_F(DocumentFiles, ImportAddsAllAndRunsTheProtocolOnceBeforeTheSummary)
{
    AddListed(L"Listed", Time(2031, 1, 1));
    WriteFileBytes(Path(L"two.alr"), kTwoAlarms);
    bool checked = false;
    // Runs while the summary box is open, so each check here sees the state the import left before
    // it told the user.
    g_whileBoxOpen = [&](const std::wstring&) {
        // While the summary is open the list is complete, sorted and stored.
        ASSERT_EQ(m_doc->m_alarms.GetCount(), 3u);
        EXPECT_EQ(m_doc->m_alarms.GetAt(0)->m_strAlarmName, L"Sooner");
        EXPECT_EQ(m_doc->m_alarms.GetAt(2)->m_strAlarmName, L"Later");
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_EQ(StoredCount(), 3u);
        // The import's commit has sent its one hint by the time the summary shows. The same check
        // after the call shows that the summary adds none.
        EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
        checked = true;
    };
    EXPECT_TRUE(m_doc->AddAlarmsFromPath(Path(L"two.alr")));
    EXPECT_TRUE(checked);
    // The only box is the informational summary, counting the two alarms from the file.
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Added: 2 alarm(s)."});
    EXPECT_EQ(g_boxTypes, std::vector<UINT>{MB_ICONINFORMATION});
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
}

namespace {
std::function<void()> g_whileWindowOpen;
// A message window runner that declines any repeat and runs g_whileWindowOpen while the window
// counts as open.
void RunWhileWindowOpen(const CAlarm&, bool& repeat, int64_t&)
{
    repeat = false;
    if (g_whileWindowOpen)
        g_whileWindowOpen();
}
} // namespace

TEST_F(DocumentFiles, ImportedAlarmsNeverTakeTheIdOfAnAlarmBeingFired)
{
    // Due shows its window; meanwhile it is deleted and a file imported. An
    // imported alarm with Due's id would get Due's write-back.
    AddListed(L"Due", Time(2024, 5, 6, 10));
    const int due = m_doc->m_alarms.GetAt(0)->m_nId;
    WriteFileBytes(Path(L"two.alr"), kTwoAlarms);
    std::vector<int> ids;
    // Runs inside Due's window, while ProcessAlarm still holds Due's id: Due is deleted, the file
    // is imported, and the ids then listed are kept for the check.
    g_whileWindowOpen = [&] {
        EXPECT_TRUE(m_doc->DeleteAlarms({due}));
        EXPECT_TRUE(m_doc->AddAlarmsFromPath(Path(L"two.alr")));
        for (size_t i = 0; i < m_doc->m_alarms.GetCount(); ++i)
            ids.push_back(m_doc->m_alarms.GetAt(i)->m_nId);
    };
    SetMessageWindowRunner(RunWhileWindowOpen);
    EXPECT_TRUE(m_doc->ProcessAlarm(due, Time(2024, 5, 6, 10), true));
    // Both hooks are removed before any ASSERT, so a fatal failure cannot leave them installed for
    // later tests.
    SetMessageWindowRunner(nullptr);
    g_whileWindowOpen = nullptr;
    // Due is gone, so only the two imported alarms remain.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), due), 0) << "an imported alarm took the id being fired";
}

TEST_F(DocumentFiles, ARejectedFileIsToldTwiceAndChangesNothing)
{
    AddListed(L"Listed", Time(2031, 1, 1));
    // The file has an [Info] section with AlarmCount=2 and no alarm sections.
    WriteFileBytes(Path(L"bad.alr"), "[Info]\r\nAlarmCount=2\r\n");
    EXPECT_FALSE(m_doc->AddAlarmsFromPath(Path(L"bad.alr")));
    // Two boxes show in order: an MB_OK box about the format, then the document's warning that
    // nothing was read. No hint is sent, and the listed alarm stays alone.
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Alarms file format is invalid.", L"Alarms were not read from file."}));
    EXPECT_EQ(g_boxTypes, (std::vector<UINT>{MB_OK, MB_ICONWARNING}));
    EXPECT_TRUE(m_host.m_hints.empty());
    EXPECT_EQ(m_doc->m_alarms.GetCount(), 1u);
}

TEST_F(DocumentFiles, TheDocumentGoingInsideABoxEndsTheImportThere)
{
    WriteFileBytes(Path(L"bad.alr"), "[Info]\r\nAlarmCount=2\r\n");
    // The first box destroys the document. The raw pointer keeps the call possible after m_doc is
    // null, and the single expected box shows the import stopping right after it.
    g_whileBoxOpen = [&](const std::wstring&) { m_doc.reset(); };
    CMoravantisDoc* doc = m_doc.get();
    EXPECT_FALSE(doc->AddAlarmsFromPath(Path(L"bad.alr")));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"Alarms file format is invalid."});
}

TEST_F(DocumentFiles, SaveProposesTodaysNameAndCancellingDoesNothing)
{
    std::wstring proposed;
    testutil::CFileDialogScript script;
    // The name is read from the dialog while it is open. No name is typed; the command returns
    // false and shows no box. The proposal ends in the date 2024-05-06 as YYYYMMDD digits.
    script.whileOpen = [&](HWND dialog) { proposed = testutil::GetFileDialogName(dialog); };
    EXPECT_FALSE(RunWithDialog(script, [&] { return m_doc->SaveAlarmsToFile(); }));
    EXPECT_EQ(proposed, L"MyAlarms20240506");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DocumentFiles, ExportAndImportThroughTheDialogs)
{
    AddListed(L"Tea", Time(2031, 1, 1, 16));
    AddListed(L"Lunch", Time(2031, 1, 2, 12));
    testutil::CFileDialogScript save;
    // Typed without an extension; the folder afterwards holds export.alr, so the save adds .alr.
    save.typedName = Path(L"export");
    EXPECT_TRUE(RunWithDialog(save, [&] { return m_doc->SaveAlarmsToFile(); }));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"export.alr"});

    testutil::CFileDialogScript open;
    open.typedName = Path(L"export.alr");
    // Importing the file just written finds both alarms already listed. AddAlarmsFromFile still
    // returns true, shows one box saying so, and leaves the count at two.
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
    testutil::CFileDialogScript save;
    save.typedName = Path(L"taken.alr");
    // Confirmed, so true, although nothing was saved.
    EXPECT_TRUE(RunWithDialog(save, [&] { return m_doc->SaveAlarmsToFile(); }));
    SetFileWriteAccess(nullptr);
    // The folder stays empty, so nothing the export wrote is left behind. Two boxes follow: an
    // MB_OK box naming the path, then the document's warning.
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Can not overwrite file: \"" + Path(L"taken.alr") + L"\".",
                                                  L"Alarms were not saved to file."}));
    EXPECT_EQ(g_boxTypes, (std::vector<UINT>{MB_OK, MB_ICONWARNING}));
}

TEST_F(DocumentFiles, TheDocumentGoingInsideAFileDialogEndsTheCommand)
{
    AddListed(L"Tea", Time(2031, 1, 1, 16));
    CMoravantisDoc* doc = m_doc.get();
    testutil::CFileDialogScript save;
    save.typedName = Path(L"gone");
    // The document is destroyed while its save dialog is open; doc keeps the raw pointer the
    // command was called on.
    save.whileOpen = [&](HWND) { m_doc.reset(); }; // the end of the session
    EXPECT_FALSE(RunWithDialog(save, [&] { return doc->SaveAlarmsToFile(); }));
    EXPECT_TRUE(FilesInFolder().empty());

    // A fresh document for the import half. It is not given OnNewDocument, and the stored list
    // still holds only Tea from AddListed.
    m_doc = std::make_unique<CMoravantisDoc>();
    doc = m_doc.get();
    WriteFileBytes(Path(L"two.alr"), kTwoAlarms);
    testutil::CFileDialogScript open;
    open.typedName = Path(L"two.alr");
    open.whileOpen = [&](HWND) { m_doc.reset(); };
    EXPECT_FALSE(RunWithDialog(open, [&] { return doc->AddAlarmsFromFile(); }));
    EXPECT_TRUE(Boxes().empty());
    // A stored count of one shows the import wrote nothing after its document was destroyed inside
    // the dialog.
    EXPECT_EQ(StoredCount(), 1u) << "nothing was added after the document went";
}

// Import and export take the system's two dialogs by their own names: after
// either one has shown, the other command still gets its own kind, and the
// export asks before it replaces a file.
TEST_F(DocumentFiles, EachCommandShowsItsOwnKindOfFileDialogWhateverShowedBefore)
{
    AddListed(L"Tea", Time(2031, 1, 1, 16));
    WriteFileBytes(Path(L"taken.alr"), kTwoAlarms);
    // Open and save alternate twice, so each kind of dialog shows after the other kind has shown.
    for (const bool save : {false, true, false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        testutil::CFileDialogScript script;
        std::wstring title;
        script.whileOpen = [&](HWND dialog) {
            wchar_t text[256] = {};
            GetWindowTextW(dialog, text, 256);
            title = text;
        };
        // The save types the name of an existing file and answers IDYES to the overwrite question.
        // The script records that question; an empty one means the file was replaced without
        // asking.
        if (save) {
            script.typedName = Path(L"taken.alr"); // there already
            script.answer = IDYES;
        }
        const bool ok = testutil::RunWithFileDialog(
            script, [&] { return save ? m_doc->SaveAlarmsToFile() : m_doc->AddAlarmsFromFile(); });
        ASSERT_TRUE(script.done) << "no file dialog showed";
        EXPECT_EQ(title, save ? L"Save As" : L"Open");
        // The open script types no name, so only the save returns true.
        EXPECT_EQ(ok, save);
        if (save) {
            EXPECT_FALSE(script.question.empty()) << "replaced without asking";
        }
    }
    // No box showed and the open added none of the file's two alarms, so Tea stays the only one.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_doc->m_alarms.GetCount(), 1u);
}
