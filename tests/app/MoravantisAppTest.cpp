/*
 * Tests the application object's shared state and its UpdateAllViews broadcast. The Broadcast
 * fixture builds a recording frame, a recording clock and a document with two recording views only
 * when a test asks, and hooks each into theApp. Every receiver appends a line to the shared Events
 * list; Send clears that list, broadcasts, and returns what arrived, so each case sees the order
 * of delivery. Cases cover the order frame, clock, views, the skipping of the sender, receivers
 * that are absent, and a product name that follows the language.
 */
#include "AppTestSupport.h"

#include "app/MoravantisApp.h"
#include "core/AppOptions.h"
#include "framework/MessageBox.h"

#include "common/ScratchKey.h"
#include "common/TestPump.h"

#include <gtest/gtest.h>

#include <memory>

using apptest::CRecordingClock;
using apptest::CRecordingFrame;
using apptest::CRecordingView;
using apptest::Events;

namespace {

// Stands in for the frame's command bar translation, so a language change shows as a "frame bars"
// line in its place in the order.
void RecordBarsTranslation(CLanguage&, CCommandBars*) { Events().push_back(L"frame bars"); }

// The application's receivers, each made only when a test asks for it.
class Broadcast : public ::testing::Test {
protected:
    // The names start each view's lines, as in "first 100 7": name, hint, extra.
    void SetUp() override
    {
        Events().clear();
        m_first.m_strName = L"first";
        m_second.m_strName = L"second";
    }
    // Receivers are unhooked from theApp before the objects they point to go. The language and
    // message box caption are global and changed by UseGermanName and SetAppName, so they are
    // reset for later tests.
    void TearDown() override
    {
        theApp.SetClockReceiver(nullptr);
        theApp.SetCommandBarsTranslator(nullptr);
        m_doc.reset();
        m_frame.reset();
        theApp.SetMainWnd(nullptr);
        m_clock.reset();
        theApp.m_language = CLanguage();
        SetAppMessageBoxCaption(L"Mora Vantis");
    }

    void MakeFrame()
    {
        m_frame = std::make_unique<CRecordingFrame>();
        // An ASSERT here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test.
        ASSERT_TRUE(m_frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, nullptr, nullptr));
        theApp.SetMainWnd(m_frame.get());
        theApp.SetCommandBarsTranslator(RecordBarsTranslation);
    }
    void MakeClock()
    {
        m_clock = std::make_unique<CRecordingClock>();
        ASSERT_TRUE(m_clock->CreateClock());
        theApp.SetClockReceiver(m_clock.get());
    }
    void MakeDocument()
    {
        // Making the document sets theApp.m_pDoc and resetting it clears that pointer. The views
        // are fixture members and outlive the document.
        m_doc = std::make_unique<CMoravantisDoc>();
        m_doc->AddView(&m_first);
        m_doc->AddView(&m_second);
    }
    void MakeAll()
    {
        MakeFrame();
        MakeClock();
        MakeDocument();
    }
    // A language in which the product has a name of its own.
    void UseGermanName()
    {
        // Language 5 maps the plain name to the translated one; it applies only while m_nLanguage
        // is 5, and setting it back to 0 gives the plain name again.
        theApp.m_language.SetStrings(5, {{L"Mora Vantis", L"Mora Vantis Wecker"}});
        theApp.m_language.m_nLanguage = 5;
    }
    std::vector<std::wstring> Send(CViewBase* sender, LPARAM hint, LPARAM extra = 0)
    {
        // Cleared first, so the result holds only this broadcast's lines. With extra left at 0 a
        // view writes "first 101 0".
        Events().clear();
        theApp.UpdateAllViews(sender, hint, extra);
        return Events();
    }

    CRecordingView m_first;
    CRecordingView m_second;
    std::unique_ptr<CRecordingFrame> m_frame;
    std::unique_ptr<CRecordingClock> m_clock;
    std::unique_ptr<CMoravantisDoc> m_doc;
};

using Lines = std::vector<std::wstring>;

} // namespace

TEST(Application, HoldsTheDictionaryAndTheOptionsOfTheRun)
{
    EXPECT_EQ(GetApp(), &theApp);
    EXPECT_EQ(&AppLanguage(), &theApp.m_language);
    EXPECT_EQ(&AppOptionsOther(), &theApp.m_optionsOther);
    EXPECT_EQ(&AppOptionsGeneral(), &theApp.m_optionsGeneral);
    EXPECT_EQ(&AppOptionsClock(), &theApp.m_optionsClock);
    EXPECT_EQ(theApp.m_pDoc, nullptr);
}

TEST_F(Broadcast, DocumentSetsAndClearsTheApplicationsPointer)
{
    MakeDocument();
    EXPECT_EQ(theApp.m_pDoc, m_doc.get());
    EXPECT_EQ(GetAppDocument(), m_doc.get());
    m_doc.reset();
    EXPECT_EQ(theApp.m_pDoc, nullptr);
}

TEST_F(Broadcast, ReachesFrameThenClockThenTheViewsButTheSender)
{
    ASSERT_NO_FATAL_FAILURE(MakeAll());
    UseGermanName();
    struct Case {
        CViewBase* sender;
        LPARAM hint;
        Lines expected;
    };
    const Case cases[] = {
        {nullptr, HINT_LANGUAGE_CHANGED,
         {L"frame bars", L"frame title Mora Vantis Wecker", L"clock paint", L"first 100 7", L"second 100 7"}},
        {&m_first, HINT_ALARMS_CHANGED, {L"clock alarms", L"second 101 7"}},
        {&m_second, HINT_OPTIONS_CHANGED, {L"clock options", L"first 102 7"}},
        {nullptr, 5, {L"first 5 7", L"second 5 7"}}, // another hint reaches only the views
    };
    // With &m_first as sender and alarms changed, only the clock and the second view receive it. A
    // language change also reaches the frame's bars and title before the clock.
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.sender, c.hint, 7), c.expected) << c.hint;
    EXPECT_EQ(m_frame->GetTitle(), L"Mora Vantis Wecker");
    EXPECT_EQ(m_frame->GetWindowText(), L"Mora Vantis Wecker");
}

TEST_F(Broadcast, ReceiversThatDoNotExistArePassedBy)
{
    // At start-up: the document and its views stand, no clock window yet.
    ASSERT_NO_FATAL_FAILURE(MakeFrame());
    MakeDocument();
    EXPECT_EQ(Send(nullptr, HINT_ALARMS_CHANGED), (Lines{L"first 101 0", L"second 101 0"}));

    // A clock whose window is gone is not called.
    ASSERT_NO_FATAL_FAILURE(MakeClock());
    m_clock->DestroyWindow();
    EXPECT_EQ(Send(nullptr, HINT_OPTIONS_CHANGED), (Lines{L"first 102 0", L"second 102 0"}));

    // No main frame: the language reaches the clock and the views.
    ASSERT_NO_FATAL_FAILURE(MakeClock());
    m_frame.reset();
    EXPECT_EQ(theApp.GetMainWnd(), nullptr);
    EXPECT_EQ(Send(nullptr, HINT_LANGUAGE_CHANGED), (Lines{L"clock paint", L"first 100 0", L"second 100 0"}));

    // No document: the clock alone.
    m_doc.reset();
    EXPECT_EQ(Send(nullptr, HINT_ALARMS_CHANGED), Lines{L"clock alarms"});
}

TEST_F(Broadcast, AlarmChangesOfTheDocumentGoThroughTheApplication)
{
    testutil::CScratchProfile profile;
    ASSERT_NO_FATAL_FAILURE(MakeAll());
    // Committing with m_second as the sender broadcasts an alarm change that skips that view.
    m_doc->CommitChanges(&m_second);
    EXPECT_EQ(Events(), (Lines{L"clock alarms", L"first 101 0"}));
}

TEST_F(Broadcast, ProductNameAndMessageBoxCaptionFollowTheLanguage)
{
    EXPECT_EQ(GetTranslatedProductName(), L"Mora Vantis");
    UseGermanName();
    EXPECT_EQ(GetTranslatedProductName(), L"Mora Vantis Wecker");
    theApp.SetAppName();
    EXPECT_EQ(GetAppMessageBoxCaption(), L"Mora Vantis Wecker");
    theApp.m_language.m_nLanguage = 0;
    theApp.SetAppName();
    EXPECT_EQ(GetAppMessageBoxCaption(), L"Mora Vantis");
}
