// The clock by mouse: real X input (xdotool) for the move loop, the hand, the
// resize and the double click; sent messages for what X cannot stage (a
// capture taken away, a button let go unseen, alarms changing mid-drag).

#include "clock/FaceGeometry.h"
#include "clock/MouseGeometry.h"

#include "ClockMenuSupport.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace clocktest;
using testutil::PumpUntil;
using testutil::ShowTime;

namespace {

// A face point along the alarm hand showing hour:minute.
POINT OnDial(int hour, int minute, double along)
{
    return FacePoint(HandAngle(HAND_ALARM, hour, minute, 0, 0), along, 0);
}

// Prints a point as "x,y". Comparing two points as strings gives readable gtest failures, since
// POINT has no comparison or printer of its own.
std::string Show(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// The cursor is loaded from the test executable's own resources. Tests compare it by handle
// against GetCursor(), so it must be the same handle the clock sets over the hand.
HCURSOR HandCursor() { return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_ALARM_HAND)); }

class ClockMouse : public ClockMenuTest {
protected:
    // The clock starts at 700,300 for every test here. Tests that check a hand drag did not move
    // the window compare against that 700.
    ClockMouse()
    {
        Options().PosX = 700;
        Options().PosY = 300;
        // Away from every clock of these tests.
        PutCursor(POINT{60, 1000});
    }
    // Runs before the base destructor resets m_clock. A test that stopped mid-drag therefore still
    // has a window whose capture can be released.
    ~ClockMouse() override
    {
        // No capture or drag is left behind for the next test.
        if (m_clock && GetCapture() == Hwnd())
            ReleaseCapture();
        PutCursor(POINT{60, 1000});
    }

    // SetCursorPos may take effect only after messages are pumped, so this waits up to 2000 ms for
    // GetCursorPos to report the point. The result of PumpUntil is not checked, so a cursor that
    // never arrives does not fail here.
    static void PutCursor(POINT at)
    {
        SetCursorPos(at.x, at.y);
        PumpUntil(
            [&] {
                POINT now{};
                return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
            },
            2000);
    }

    // MakeClock replaces any earlier clock. Calling this again in a loop therefore starts each
    // case with a fresh window built from the options as they stand.
    CWndClock& ShowClock()
    {
        MakeClock();
        m_clock->ShowClock();
        return *m_clock;
    }
    RECT Rect() const
    {
        RECT rc{};
        GetWindowRect(Hwnd(), &rc);
        return rc;
    }
    // Face coordinates run from 0 to 10000 across the window's width, and the same scale is used
    // for y. For example, a 356-pixel window gives a scale of 0.0356, so face x 3000 becomes 106.8
    // and rounds to 107.
    POINT Client(POINT face) const
    {
        const double scale = (Rect().right - Rect().left) / 10000.0;
        return POINT{RoundHalfAway(face.x * scale), RoundHalfAway(face.y * scale)};
    }
    // The client origin is taken as the window's top-left corner. Screen points are therefore the
    // window rectangle's left and top plus the client point.
    POINT Screen(POINT face) const
    {
        const POINT client = Client(face);
        return POINT{Rect().left + client.x, Rect().top + client.y};
    }

    // One chain of xdotool commands, then pumping until its effect shows.
    static bool Xdo(const std::wstring& chain, const std::function<bool()>& effect, DWORD timeoutMs = 5000)
    {
        // If xdotool cannot be started, the && skips the pumping and the result is false.
        // Otherwise the call returns whether the effect showed within the timeout; the chain's own
        // success is not checked.
        return testutil::StartXdotool(chain) && PumpUntil(effect, timeoutMs);
    }

    // Mouse messages as the system would send them, at a client point.
    void Send(UINT msg, WPARAM keys, POINT client) const
    {
        // SendMessageW returns only after the clock has handled the message, so the next assertion
        // already sees its effect. Each coordinate is packed into 16 bits by MAKELPARAM.
        SendMessageW(Hwnd(), msg, keys, MAKELPARAM(client.x, client.y));
    }
    // Over the hand, pressed, dragged to the face point; not released.
    void GrabHandAndDrag(int hour, int minute, POINT to)
    {
        // A move comes first so that the clock's hit test finds the hand before the press. The
        // point is 3000 face units along the hand showing hour:minute.
        Send(WM_MOUSEMOVE, 0, Client(OnDial(hour, minute, 3000)));
        // Without the hand under the pointer, the press would start another mode and the rest of
        // the helper would test nothing.
        ASSERT_EQ(m_clock->GetHitCode(), kHitAlarmHand);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Client(OnDial(hour, minute, 3000)));
        // Mode 1 is what a press on the hand must start; the resize tests expect mode 2 instead.
        ASSERT_EQ(m_clock->GetDragMode(), 1);
        // The button stays down and no release is sent, so each caller decides how the drag ends:
        // a sent release, a mouse leave, or something in between.
        Send(WM_MOUSEMOVE, MK_LBUTTON, Client(to));
    }
};

TEST_F(ClockMouse, ARealDragMovesEitherFaceAndSettlesItsHidePlaces)
{
    for (bool round : {true, false}) {
        // The option must be set before ShowClock, because MakeClock reads it when the window is
        // made.
        Options().RoundFace = round;
        ShowClock();
        const RECT start = Rect();
        // Round: off the hand and the edge bands; digital: anywhere.
        const POINT grab = round ? POINT{start.left + 100, start.top + 120}
                                 : POINT{(start.left + start.right) / 2, (start.top + start.bottom) / 2};
        const POINT drop{grab.x + 150, grab.y + 80};
        // The chain is: move, press, move 150 right and 80 down, release. The effect waits for the
        // left edge to shift by 150 and for the capture to be gone, which shows the move loop has
        // finished.
        const bool moved = Xdo(testutil::XdoMoveTo(grab) + L" mousedown 1" + testutil::XdoMoveTo(drop) + L" mouseup 1",
                               [&] { return Rect().left == start.left + 150 && GetCapture() == nullptr; });
        EXPECT_TRUE(moved) << (round ? "round" : "digital") << " face now at " << Rect().left << "," << Rect().top;
        EXPECT_EQ(Rect().top, start.top + 80);
        EXPECT_EQ(Rect().right - Rect().left, start.right - start.left) << "moved, not resized";
        EXPECT_EQ(m_clock->GetDragMode(), 0);
        // The end of the move loop settles the hide places at the new corner.
        const CHidePosition* record = m_clock->GetHidePosition(m_clock->GetScreenQuadrant());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Show(record->m_ptShown), Show(POINT{Rect().left, Rect().top}));
        // Dropping the clock and parking the cursor again lets the digital round start clean.
        m_clock.reset();
        PutCursor(POINT{60, 1000});
    }
}

TEST_F(ClockMouse, ARealDragOfTheAlarmHandRetimesTheNextAlarm)
{
    CMoravantisDoc& document = UseDocument();
    // With the held time at 10:10:30, 11:00 is the next alarm, so the alarm hand points at 11.
    const int id = AddDocumentAlarm(11, 0)->m_nId; // the held time is 10:10:30
    ShowClock();
    // The pointer comes from 7 o'clock, 2000 units along and off the hand, into the hand. This
    // gives the clock a real move onto the hand, which updates its hit code.
    const POINT hand = Screen(OnDial(11, 0, 3000));
    const POINT beside = Screen(OnDial(7, 0, 2000));
    ASSERT_TRUE(Xdo(testutil::XdoMoveTo(beside) + testutil::XdoMoveTo(hand),
                    [&] { return m_clock->GetHitCode() == kHitAlarmHand; }));
    EXPECT_EQ(GetCursor(), HandCursor());

    // Dropped on 3 o'clock: the first 3:00 ahead is 15:00 today.
    const POINT three = Screen(OnDial(3, 0, 3500));
    // The drag passes 1 o'clock on its way to 3. The effect waits for the stored hour to become
    // 15: the first 3:00 after 10:10:30 is this afternoon, not 03:00 the next day.
    const bool dropped = Xdo(L"mousedown 1" + testutil::XdoMoveTo(Screen(OnDial(1, 0, 3500))) +
                                 testutil::XdoMoveTo(three) + L" mouseup 1",
                             [&] { return document.m_alarms.FindById(id)->m_stDateTime.wHour == 15; });
    EXPECT_TRUE(dropped);
    // The new time is written both to the document and to the store.
    EXPECT_EQ(ShowTime(document.m_alarms.FindById(id)->m_stDateTime), "2001-10-17 15:00:00.000");
    ASSERT_TRUE(StoredAlarm(L"Tea").has_value());
    EXPECT_EQ(ShowTime(StoredAlarm(L"Tea")->m_stDateTime), "2001-10-17 15:00:00.000");
    // A successful save leaves the document unmodified; compare the failing-save test below.
    EXPECT_FALSE(document.IsModified());
    // Exactly one alarms-changed hint is expected for the drop.
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
    EXPECT_EQ(m_clock->GetDragMode(), 0);
    EXPECT_EQ(Rect().left, 700) << "the window stays where it is";
}

TEST_F(ClockMouse, APressOnTheHandIsADragOnlyOnceItHasLeftTheDragRectangle)
{
    // The hand's band runs through the middle, where a double click opens the
    // main window; the middle itself stands for 6:00 on the dial.
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    const POINT middle{kFaceCentre, kFaceCentre};
    const POINT onHand = OnDial(11, 0, 3000);
    const struct {
        const char* what;
        POINT press; // on the face
        std::function<std::wstring(POINT press)> gesture;
        bool showsMainWindow;
        bool retimes;
    } cases[] = {
        {"a double click", middle, [](POINT) { return std::wstring(L" click --repeat 2 --delay 80 1"); }, true, false},
        {"a click", middle, [](POINT) { return std::wstring(L" click 1"); }, false, false},
        {"a press that wavers within the drag rectangle", middle,
         [&](POINT press) {
             // The pointer moves right by one pixel less than SM_CXDRAG and up by one pixel less
             // than SM_CYDRAG, then the button is released. This case counts that as staying in
             // place, so it must act as a plain click.
             return L" mousedown 1" + testutil::XdoMoveTo(POINT{press.x + cx - 1, press.y - (cy - 1)}) + L" mouseup 1";
         },
         false, false},
        // Once out, a drag until release: the hand shows 11:0x when let go,
        // beside the press at an angle a few minutes later.
        {"a drag out to 12 o'clock and back beside the press", onHand,
         [&](POINT press) {
             // The release point is the hand's angle at 11:03. The EXPECT checks the case's
             // premise: that this point lies inside the drag rectangle around the press. A failure
             // there points at the geometry, not at the clock.
             const POINT back = Screen(OnDial(11, 3, 3000));
             EXPECT_TRUE(IsWithinDragRect(press, back, SIZE{cx, cy})) << Show(press) << " " << Show(back);
             // A pause out there, so that the window sees the pointer out.
             return L" mousedown 1" + testutil::XdoMoveTo(Screen(OnDial(12, 0, 3000))) + L" sleep 0.2" +
                    testutil::XdoMoveTo(back) + L" mouseup 1";
         },
         false, true},
    };
    for (const auto& c : cases) {
        // The previous case's window is destroyed before the next one is made.
        m_clock.reset();
        // No press here makes a double click with the last case's.
        testutil::PumpFor(GetDoubleClickTime() + 100);
        m_frame.m_commands.clear();
        CMoravantisDoc& document = UseDocument();
        const int id = AddDocumentAlarm(11, 0)->m_nId;
        ShowClock();
        // Hints are cleared after the clock is shown, so only those caused by the gesture are
        // counted.
        m_host.m_hints.clear();
        const POINT beside = Screen(OnDial(7, 0, 2000));
        const POINT press = Screen(c.press);
        ASSERT_TRUE(Xdo(testutil::XdoMoveTo(beside) + testutil::XdoMoveTo(press),
                        [&] { return m_clock->GetHitCode() == kHitAlarmHand; }))
            << c.what;
        // Moving off the hand afterwards shows that the gesture has been seen whole.
        const bool done = Xdo(c.gesture(press) + testutil::XdoMoveTo(beside), [&] {
            return m_clock->GetHitCode() == 0 && m_clock->GetDragMode() == 0 &&
                   (!c.showsMainWindow || !m_frame.m_commands.empty());
        });
        EXPECT_TRUE(done) << c.what;
        const SYSTEMTIME alarm = document.m_alarms.FindById(id)->m_stDateTime;
        if (c.retimes) {
            // Only the hour is pinned. The minute may be 1 to 5, because pixel rounding of the
            // 11:03 point lets the dropped angle land a little either side of it.
            EXPECT_EQ(ShowTime(alarm).substr(0, 14), "2001-10-17 11:") << c.what;
            EXPECT_TRUE(alarm.wMinute >= 1 && alarm.wMinute <= 5) << c.what << ": " << ShowTime(alarm);
            EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED}) << c.what;
            ASSERT_TRUE(StoredAlarm(L"Tea").has_value());
            EXPECT_EQ(ShowTime(StoredAlarm(L"Tea")->m_stDateTime), ShowTime(alarm)) << c.what;
        } else {
            // No drag means the alarm keeps 11:00 and no hint is sent.
            EXPECT_EQ(ShowTime(alarm), "2001-10-17 11:00:00.000") << c.what;
            EXPECT_TRUE(m_host.m_hints.empty()) << c.what;
        }
        // In every case the alarm hand ends up showing the alarm's own hour and minute, whether
        // the alarm was retimed or not.
        EXPECT_EQ(m_clock->GetHand(HAND_ALARM).m_stShown.wHour, 11) << c.what << ": the hand shows the alarm";
        EXPECT_EQ(m_clock->GetHand(HAND_ALARM).m_stShown.wMinute, alarm.wMinute) << c.what;
        EXPECT_EQ(FrameCommands(),
                  c.showsMainWindow ? std::vector<UINT>{ID_SHOW_MAIN_WINDOW} : std::vector<UINT>{})
            << c.what;
    }
}

TEST_F(ClockMouse, ARealResizeFromTheRightEdgeKeepsTheFaceSquare)
{
    ShowClock();
    const RECT start = Rect(); // 356 x 356
    // The band point is 4 pixels inside the right edge, at half height.
    const POINT band{start.right - 4, (start.top + start.bottom) / 2};
    // The pointer approaches from 30 pixels to the left. The wait is for the clock to set the
    // east-west sizing cursor, which shows it has hit-tested the band.
    ASSERT_TRUE(Xdo(testutil::XdoMoveTo(POINT{band.x - 30, band.y}) + testutil::XdoMoveTo(band),
                    [&] { return GetCursor() == LoadCursorW(nullptr, IDC_SIZEWE); }));
    // Dragging 44 pixels to the right takes the width from 356 to 400. Releasing the capture marks
    // the end of the sizing.
    const bool resized = Xdo(L"mousedown 1" + testutil::XdoMoveTo(POINT{band.x + 44, band.y}) + L" mouseup 1",
                             [&] { return Rect().right == start.right + 44 && GetCapture() == nullptr; });
    EXPECT_TRUE(resized) << Rect().right - Rect().left;
    // The height follows the width, so the face stays square.
    EXPECT_EQ(Rect().bottom - Rect().top, 400) << "squared";
    EXPECT_EQ(Rect().left, start.left);
    // The new side is stored in the options for the next start.
    EXPECT_EQ(Options().SizeRoundWndPixels, 400);
    EXPECT_EQ(m_clock->GetDragMode(), 0);
}

TEST_F(ClockMouse, ARealDoubleClickShowsTheMainWindow)
{
    ShowClock();
    const RECT start = Rect();
    // This is the same off-hand spot the round drag test grabs. A double click there must not
    // start a move.
    const POINT at{start.left + 100, start.top + 120};
    // An 80 ms gap between the clicks keeps them well within a usual double-click time.
    EXPECT_TRUE(Xdo(testutil::XdoMoveTo(at) + L" click --repeat 2 --delay 80 1",
                    [&] { return !m_frame.m_commands.empty(); }));
    EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{ID_SHOW_MAIN_WINDOW});
    EXPECT_EQ(Rect().left, start.left);
    // No capture must remain afterwards.
    EXPECT_EQ(GetCapture(), nullptr) << "no move loop left running";
}

TEST_F(ClockMouse, TheDropRetimesOnlyTheGrabbedAlarmWhileItIsStillNext)
{
    // What happens to the alarms while the hand is dragged (the tick goes on).
    const struct {
        const char* what;
        // Runs after the hand has been grabbed and dragged to 3 o'clock, but before the button is
        // released.
        std::function<void(CMoravantisDoc&, int grabbed)> meanwhile;
        bool written;
    } cases[] = {
        {"nothing", [](CMoravantisDoc&, int) {}, true},
        {"an earlier alarm was added",
         [this](CMoravantisDoc&, int) { AddDocumentAlarm(10, 30, ALARM_SINGLE, L"Earlier"); }, false},
        {"the grabbed alarm was deleted",
         [](CMoravantisDoc& document, int grabbed) {
             // DeleteAlarms takes a set of ids, here holding only the grabbed one.
             std::set<int> ids{grabbed};
             document.DeleteAlarms(ids);
         },
         false},
        {"the grabbed alarm fired and ended",
         [](CMoravantisDoc& document, int grabbed) { document.m_alarms.FindById(grabbed)->m_bActive = false; },
         false},
    };
    for (const auto& c : cases) {
        m_clock.reset();
        CMoravantisDoc& document = UseDocument();
        // The grabbed alarm is at 11:00 and a later one at 11:40. Adding one at 10:30 therefore
        // makes the grabbed alarm no longer the next.
        const int grabbed = AddDocumentAlarm(11, 0)->m_nId;
        AddDocumentAlarm(11, 40, ALARM_SINGLE, L"Later");
        ShowClock();
        m_host.m_hints.clear();
        GrabHandAndDrag(11, 0, OnDial(3, 0, 3500));
        c.meanwhile(document, grabbed);
        // The release is sent at the same 3 o'clock point, so a drop there would mean 15:00.
        Send(WM_LBUTTONUP, 0, Client(OnDial(3, 0, 3500)));

        // Every alarm at hour 15 is counted. When nothing may be written, this also proves that no
        // other alarm took the drop.
        int retimed = 0;
        for (size_t i = 0; i < document.m_alarms.GetCount(); ++i)
            retimed += document.m_alarms.GetAt(i)->m_stDateTime.wHour == 15;
        EXPECT_EQ(retimed, c.written ? 1 : 0) << c.what;
        if (c.written) {
            EXPECT_EQ(document.m_alarms.FindById(grabbed)->m_stDateTime.wHour, 15) << c.what;
        }
        EXPECT_EQ(m_host.m_hints.size(), c.written ? 1u : 0u) << c.what;
        EXPECT_EQ(m_clock->GetDragMode(), 0) << c.what;
    }
}

TEST_F(ClockMouse, ADropWhoseSaveFailsLeavesTheDocumentModified)
{
    CMoravantisDoc& document = UseDocument();
    const int id = AddDocumentAlarm(11, 0)->m_nId;
    ShowClock();
    GrabHandAndDrag(11, 0, OnDial(3, 0, 3500));
    // Registry writes fail only while the release is handled. They are restored straight after, so
    // the fixture's teardown writes normally.
    CFailingWrites failing;
    SetRegistryAccess(&failing);
    Send(WM_LBUTTONUP, 0, Client(OnDial(3, 0, 3500)));
    SetRegistryAccess(nullptr);
    EXPECT_EQ(document.m_alarms.FindById(id)->m_stDateTime.wHour, 15);
    // The time changes in memory but could not be saved, so the document stays modified.
    EXPECT_TRUE(document.IsModified()) << "the registry still holds the old time";
    // The hint is still sent, so views show the new time.
    EXPECT_EQ(m_host.m_hints, std::vector<LPARAM>{HINT_ALARMS_CHANGED});
}

TEST_F(ClockMouse, LeavingTheClockWithTheHandDropsItAtTheCursor)
{
    CMoravantisDoc& document = UseDocument();
    const int id = AddDocumentAlarm(11, 0)->m_nId;
    ShowClock();
    // The drag ends at 5 o'clock, which would mean 17:00.
    GrabHandAndDrag(11, 0, OnDial(5, 0, 3500));
    // The mouse left at 9 o'clock.
    PutCursor(Screen(OnDial(9, 0, 4800)));
    // The leave drops the hand at the cursor's position, not at the last sent move. The first 9:00
    // after 10:10:30 is 21:00 today.
    SendMessageW(Hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ShowTime(document.m_alarms.FindById(id)->m_stDateTime), "2001-10-17 21:00:00.000");
    EXPECT_EQ(m_clock->GetDragMode(), 0);
}

TEST_F(ClockMouse, ALostCaptureOrAnUnseenReleaseEndsAResize)
{
    // This plain popup window exists only to take the capture away from the clock.
    CWindow other;
    ASSERT_TRUE(other.Create(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    const struct {
        const char* what;
        std::function<void()> lose;
    } cases[] = {
        {"another window took the capture", [&] { SetCapture(other.GetHwnd()); }},
        {"a move without the button", [&] { Send(WM_MOUSEMOVE, 0, POINT{380, 178}); }},
    };
    for (const auto& c : cases) {
        ShowClock();
        const RECT start = Rect();
        // In a 356-pixel window, x 352 is 4 pixels from the right edge and y 178 is half the
        // height, inside the right sizing band.
        Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{352, 178}); // in the right band
        // Mode 2 is the resize mode.
        ASSERT_EQ(m_clock->GetDragMode(), 2) << c.what;
        ASSERT_EQ(GetCapture(), Hwnd()) << c.what;
        c.lose();
        EXPECT_EQ(m_clock->GetDragMode(), 0) << c.what;
        // Moves with the button down no longer resize.
        Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{400, 178});
        EXPECT_EQ(Rect().right, start.right) << c.what;
        EXPECT_NE(GetCapture(), Hwnd()) << c.what;
        // Frees whatever capture is left, in the first case the other window's, before the next
        // round makes a new clock.
        ReleaseCapture();
    }
}

TEST_F(ClockMouse, TheCursorOfTheHitTestStaysOverTheClient)
{
    // The alarm goes into the fixture's own list, which the clock reads here, so the alarm hand
    // points at 11.
    AddAlarm(11, 0, 0);
    ShowClock();
    const struct {
        const char* what;
        POINT client;
        HCURSOR cursor;
    } cases[] = {
        {"right band", {352, 178}, LoadCursorW(nullptr, IDC_SIZEWE)},
        {"top band", {178, 3}, LoadCursorW(nullptr, IDC_SIZENS)},
        {"alarm hand", Client(OnDial(11, 0, 3000)), HandCursor()},
        {"elsewhere", Client(OnDial(7, 0, 2000)), LoadCursorW(nullptr, IDC_ARROW)},
    };
    for (const auto& c : cases) {
        // A move without buttons makes the clock hit-test the point and set the cursor.
        Send(WM_MOUSEMOVE, 0, c.client);
        EXPECT_EQ(GetCursor(), c.cursor) << c.what;
        // The system asks again for the cursor with every move.
        SetCursor(nullptr);
        SendMessageW(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), c.cursor) << c.what;
    }
}

TEST_F(ClockMouse, APressStopsARunningSlideWhereItIs)
{
    for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        ShowClock();
        // The show/hide command starts a slide, which is slide state 3.
        SendMessageW(Hwnd(), WM_COMMAND, ID_SHOW_HIDE_CLOCK, 0);
        ASSERT_EQ(m_clock->GetSlideState(), 3);
        // Waiting until the window has left x 700 ensures the slide is running and the press stops
        // it mid-way.
        ASSERT_TRUE(PumpUntil([&] { return Rect().left != 700; }, 2000));
        // The press lands in the right band.
        Send(press, press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, POINT{352, 178});
        // For the left button, the release is sent too, so no resize is left open.
        if (press == WM_LBUTTONDOWN)
            Send(WM_LBUTTONUP, 0, POINT{352, 178});
        EXPECT_EQ(m_clock->GetSlideState(), 1);
        const RECT stopped = Rect();
        // If a slide were still running, 300 ms of pumping would move the window.
        testutil::PumpFor(300);
        EXPECT_EQ(Rect().left, stopped.left) << "the window stays where the press stopped it";
        EXPECT_TRUE(IsWindowVisible(Hwnd()));
    }
}

} // namespace
