// The program ends while an alarm's message window is open: the firing must
// never go on over a deleted document.

#include "AppTestResource.h"
#include "AppTestSupport.h"

#include "alarms/AlarmActions.h"
#include "app/MoravantisApp.h"
#include "core/DateTime.h"
#include "framework/DocumentTemplate.h"
#include "framework/ModalDialog.h"

#include "common/ScratchKey.h"
#include "common/TestTime.h"
#include "common/TestPump.h"

#include <gtest/gtest.h>

using apptest::CRecordingFrame;
using apptest::CRecordingView;

namespace {

SYSTEMTIME Time(WORD hour, WORD minute) { return testutil::MakeTime(2024, 5, 6, hour, minute); }

SYSTEMTIME g_now;
void FixedNow(SYSTEMTIME& now) { now = g_now; }

// What happened, in the order it happened.
struct Road {
    UINT endMessage = 0;       // how the program is ended while the window is open
    bool windowEnded = false;  // the window's loop returned
    bool firingReturned = false;
    bool firingResult = false;
    bool documentDeleted = false;
    bool deletedWhileFiring = false;
};
Road g_road;

class CEndingDoc : public CMoravantisDoc {
public:
    ~CEndingDoc() override
    {
        g_road.documentDeleted = true;
        g_road.deletedWhileFiring = !g_road.firingReturned;
    }
};

// The message window: the program is told to end, then the window's modal loop runs.
void EndWhileWindowIsOpen(const CAlarm&, bool& repeat, int64_t&)
{
    CWindow* frame = theApp.GetMainWnd();
    ASSERT_NE(frame, nullptr);
    frame->PostMessage(g_road.endMessage, g_road.endMessage == WM_ENDSESSION ? TRUE : 0, 0);
    CModalDialog window(IDD_TEST_WINDOW);
    window.DoModal(nullptr);
    g_road.windowEnded = true;
    repeat = false;
}

// The clock's tick: fires the alarm from inside the application's message loop.
void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    CMoravantisDoc* doc = GetAppDocument();
    ASSERT_NE(doc, nullptr);
    g_now = Time(11, 0);
    const int alarmId = doc->m_alarms.GetAt(0)->m_nId;
    g_road.firingResult = doc->ProcessAlarm(alarmId, g_now, true);
    g_road.firingReturned = true;
}

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_road = Road();
        g_now = Time(10, 0);
        SetLocalTimeSource(FixedNow);
        SetMessageWindowRunner(EndWhileWindowIsOpen);
        CAlarmList stored;
        CAlarm* tea = stored.Add(std::make_unique<CAlarm>());
        tea->m_strAlarmName = L"Tea";
        tea->m_stDateTime = Time(11, 0);
        tea->m_bSoundPlay = false;
        ASSERT_TRUE(stored.SaveToRegistry());
    }
    void TearDown() override
    {
        theApp.AddDocTemplate(nullptr);
        SetMessageWindowRunner(nullptr);
        SetLocalTimeSource(nullptr);
    }

    // The program's run: the document, frame and view, the loop, the shut-down.
    void Run(UINT endMessage)
    {
        g_road.endMessage = endMessage;
        theApp.AddDocTemplate(CDocumentTemplate::Make<CEndingDoc, CRecordingFrame, CRecordingView>(0));
        theApp.SetShowCommand(SW_HIDE);
        ASSERT_TRUE(theApp.OnFileNew());
        SetTimer(nullptr, 0, 10, Tick);
        testutil::CLoopDeadline deadline(10000);
        theApp.Main(nullptr, SW_HIDE);
        EXPECT_FALSE(deadline.Expired()) << "the loop did not end by itself";
        EXPECT_TRUE(g_road.windowEnded);
        EXPECT_TRUE(g_road.firingReturned);
        EXPECT_TRUE(g_road.documentDeleted);
        EXPECT_EQ(GetAppDocument(), nullptr);
        EXPECT_EQ(theApp.m_pDoc, nullptr);
        EXPECT_EQ(theApp.GetMainWnd(), nullptr);
    }

    static bool StoredActive()
    {
        CAlarmList stored;
        stored.LoadFromRegistry();
        return stored.GetCount() == 1 && stored.GetAt(0)->m_bActive;
    }

    testutil::CScratchProfile m_profile;
};

} // namespace

TEST_F(ProgramEnd, ExitWhileTheWindowIsOpenFinishesTheFiringBeforeTheDocumentGoes)
{
    // The frame closes, the window's loop ends on the quit message and posts
    // it again; the firing writes its result back; then the loop of the
    // application ends and only then is the document deleted.
    ASSERT_NO_FATAL_FAILURE(Run(WM_CLOSE));
    EXPECT_TRUE(g_road.firingResult);
    EXPECT_FALSE(g_road.deletedWhileFiring);
    EXPECT_FALSE(StoredActive()) << "the fired alarm was saved inactive";
}

TEST_F(ProgramEnd, EndOfSessionWhileTheWindowIsOpenStopsTheFiringWithoutItsDocument)
{
    // The end of the session saves and deletes the document at once, inside
    // the window's loop; the firing then stops without touching it.
    ASSERT_NO_FATAL_FAILURE(Run(WM_ENDSESSION));
    EXPECT_TRUE(g_road.deletedWhileFiring);
    EXPECT_FALSE(g_road.firingResult);
    EXPECT_TRUE(StoredActive()) << "nothing written after the document went";
}
