// Exit while a modal window is open: the program ends cleanly, and nothing
// uses the document or a window after it has gone.

#include "AppTestResource.h"
#include "ProgramRunSupport.h"

#include "alarms/AlarmActions.h"
#include "app/MainFrame.h"
#include "core/DateTime.h"
#include "framework/ModalDialog.h"

#include "common/TestTime.h"

#include <gtest/gtest.h>

namespace {

using apptest::ProgramRun;

SYSTEMTIME g_now;
void HeldNow(SYSTEMTIME& now) { now = g_now; }

SYSTEMTIME Time(WORD hour, WORD minute) { return testutil::MakeTime(2024, 5, 6, hour, minute); }

// How the modal window is told to end the program, and what it saw.
struct WindowRoad {
    enum Ending { Exit, Close, EndSession } ending = Exit;
    bool ownedByFrame = false;
    int windows = 0;
    bool windowReturned = false;
    bool documentAfterWindow = false;
};
WindowRoad g_window;

void EndTheProgram()
{
    HWND frame = ProgramRun::MainFrame();
    switch (g_window.ending) {
    case WindowRoad::Exit: ProgramRun::PostExit(); break;
    case WindowRoad::Close: PostMessageW(frame, WM_CLOSE, 0, 0); break;
    case WindowRoad::EndSession: PostMessageW(frame, WM_ENDSESSION, TRUE, 0); break;
    }
}

// The alarm's message window: the program is told to end while it is open.
void EndingMessageWindow(const CAlarm&, bool& repeat, int64_t&)
{
    ++g_window.windows;
    EndTheProgram();
    CModalDialog window(IDD_TEST_WINDOW);
    window.DoModal(g_window.ownedByFrame ? ProgramRun::MainFrame() : nullptr);
    g_window.windowReturned = true;
    g_window.documentAfterWindow = GetAppDocument() != nullptr;
    repeat = false;
}

class ModalExit : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        g_window = WindowRoad();
        g_now = Time(10, 0);
        SetLocalTimeSource(HeldNow);
        SetMessageWindowRunner(EndingMessageWindow);
    }
    void TearDown() override
    {
        SetMessageWindowRunner(nullptr);
        SetLocalTimeSource(nullptr);
        ProgramRun::TearDown();
    }
    void SeedAlarm(const SYSTEMTIME& time)
    {
        CAlarmList stored;
        CAlarm* tea = stored.Add(std::make_unique<CAlarm>());
        tea->m_strAlarmName = L"Tea";
        tea->m_stDateTime = time;
        tea->m_bSoundPlay = false;
        ASSERT_TRUE(stored.SaveToRegistry());
    }
    static bool StoredActive()
    {
        CAlarmList stored;
        stored.LoadFromRegistry();
        return stored.GetCount() == 1 && stored.GetAt(0)->m_bActive;
    }
    void ExpectStoredRun()
    {
        int value = -1;
        EXPECT_TRUE(ReadInt(L"Options", L"LastSessionResult", value) && value == 2);
        EXPECT_EQ(theApp.m_wndClock.GetHwnd(), nullptr);
        EXPECT_EQ(GetAppDocument(), nullptr);
        EXPECT_EQ(MainFrame(), nullptr);
    }
};

TEST_F(ModalExit, EndingWhileAnAlarmsMessageWindowIsOpenNeverUsesAGoneDocument)
{
    // Exit and a plain close end the window's loop with the quit message; the
    // firing finishes on the live document and stores the alarm, and only then
    // does the document go. The end of the session saves and deletes the
    // document at once, inside the window's loop: the firing then stops
    // without touching it.
    const struct {
        const char* name;
        WindowRoad::Ending ending;
        bool ownedByFrame;
        bool documentLives;
    } cases[] = {
        {"Exit, window without owner", WindowRoad::Exit, false, true},
        {"Exit, window owned by the main frame", WindowRoad::Exit, true, true},
        {"plain close", WindowRoad::Close, false, true},
        {"end of the session", WindowRoad::EndSession, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_window = WindowRoad();
        g_window.ending = c.ending;
        g_window.ownedByFrame = c.ownedByFrame;
        g_now = Time(10, 0);
        SeedAlarm(Time(11, 0));
        bool fired = !c.documentLives;
        RunProgram([&] {
            CMoravantisDoc* document = GetAppDocument();
            ASSERT_NE(document, nullptr);
            g_now = Time(11, 0);
            fired = document->ProcessAlarm(document->m_alarms.GetAt(0)->m_nId, g_now, true);
        });
        EXPECT_FALSE(m_bExpired) << "the program did not end by itself";
        EXPECT_EQ(g_window.windows, 1);
        EXPECT_TRUE(g_window.windowReturned);
        EXPECT_EQ(g_window.documentAfterWindow, c.documentLives);
        EXPECT_EQ(fired, c.documentLives);
        EXPECT_EQ(StoredActive(), !c.documentLives) << "stored inactive only by a finished firing";
        ExpectStoredRun();
    }
}

TEST_F(ModalExit, EndingWhileTheClocksTickHasAMessageWindowOpenEndsCleanly)
{
    // The clock's own tick fires the alarm: its handler is on the stack while
    // the window is open, and the clock window may go under it.
    const struct {
        const char* name;
        WindowRoad::Ending ending;
        bool documentLives;
    } cases[] = {{"Exit", WindowRoad::Exit, true}, {"end of the session", WindowRoad::EndSession, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_window = WindowRoad();
        g_window.ending = c.ending;
        g_now = Time(10, 0);
        SeedAlarm(Time(11, 0));
        RunProgram([] { g_now = Time(11, 0); });
        EXPECT_FALSE(m_bExpired) << "the program did not end by itself";
        EXPECT_EQ(g_window.windows, 1) << "the tick fired the alarm once";
        EXPECT_TRUE(g_window.windowReturned);
        EXPECT_EQ(g_window.documentAfterWindow, c.documentLives);
        EXPECT_EQ(StoredActive(), !c.documentLives);
        ExpectStoredRun();
    }
}

TEST_F(ModalExit, ExitWhileADialogIsOpenEndsCleanly)
{
    const struct {
        const char* name;
        bool ownedByFrame;
    } cases[] = {{"dialog without owner", false}, {"dialog owned by the main frame", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        RunProgram([&] {
            PostExit();
            CModalDialog dialog(IDD_TEST_WINDOW);
            dialog.DoModal(c.ownedByFrame ? MainFrame() : nullptr);
            returned = true;
        });
        EXPECT_FALSE(m_bExpired) << "the program did not end by itself";
        EXPECT_TRUE(returned);
        ExpectStoredRun();
    }
}

TEST_F(ModalExit, ExitOrTheEndOfTheSessionWhileTheCatchUpShowsAWindowEndsTheStart)
{
    // The alarm fell due while the program was not running: start-up fires it
    // and its window is open when the program is told to end. The frame and
    // the document are in use further down; start-up ends once the window has.
    const struct {
        const char* name;
        WindowRoad::Ending ending;
    } cases[] = {{"Exit", WindowRoad::Exit}, {"end of the session", WindowRoad::EndSession}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_window = WindowRoad();
        g_window.ending = c.ending;
        g_now = Time(10, 30);
        SeedAlarm(Time(10, 0));
        RunProgram([] {});
        EXPECT_FALSE(m_bExpired);
        EXPECT_FALSE(m_bInLoopRan) << "the program did not go on to its loop";
        EXPECT_EQ(g_window.windows, 1);
        EXPECT_TRUE(g_window.windowReturned);
        EXPECT_FALSE(StoredActive()) << "the caught-up alarm is stored inactive";
        EXPECT_EQ(CountInLog(ReadLog(), L"Initial show window"), 0) << "no clock after an Exit";
        ExpectStoredRun();
    }
}

} // namespace
