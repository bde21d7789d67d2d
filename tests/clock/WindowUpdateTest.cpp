// What the clock window shows after its ticks: a tick that moved only the
// second hand hands the window only the changed part of its bitmap, and the
// window must still show, pixel for pixel, what a full render gives. The
// window's pixels are read back from the screen: Xvfb has no compositor, so
// they are the window's own premultiplied bytes, alpha included.

#include "clock/ClockMessages.h"

#include "ClockTestSupport.h"
#include "TestPump.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace clocktest;
using testutil::PumpUntil;

namespace {

// The clock window's pixels as the screen shows them.
std::unique_ptr<CDibSection> ReadWindow(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    auto dib = std::make_unique<CDibSection>(SIZE{rc.right - rc.left, rc.bottom - rc.top});
    if (!dib->IsValid())
        return dib;
    std::memset(dib->GetBits(), 0x77, static_cast<size_t>(dib->Stride()) * dib->Height());
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, dib->GetBitmap());
    BitBlt(memory, 0, 0, dib->Width(), dib->Height(), screen, rc.left, rc.top, SRCCOPY | CAPTUREBLT);
    GdiFlush();
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return dib;
}

// How many pixels differ, and the first of them.
struct Difference {
    int count = 0;
    int x = -1, y = -1;
    Bgra shown{}, full{};
};

Difference Compare(const CDibSection& shown, const CDibSection& full)
{
    Difference d;
    if (shown.Width() != full.Width() || shown.Height() != full.Height()) {
        d.count = -1;
        return d;
    }
    for (int y = 0; y < full.Height(); ++y) {
        for (int x = 0; x < full.Width(); ++x) {
            if (std::memcmp(shown.PixelAt(x, y), full.PixelAt(x, y), 4) == 0)
                continue;
            if (d.count++ == 0) {
                d.x = x;
                d.y = y;
                d.shown = PixelOf(shown, x, y);
                d.full = PixelOf(full, x, y);
            }
        }
    }
    return d;
}

std::string Describe(const Difference& d)
{
    if (d.count < 0)
        return "the sizes differ";
    return std::to_string(d.count) + " pixels differ, first at " + std::to_string(d.x) + "," + std::to_string(d.y) +
           ": shown " + clocktest::Describe(d.shown) + ", full render " + clocktest::Describe(d.full);
}

class WindowUpdateTest : public ClockTest {
protected:
    WindowUpdateTest()
    {
        COptionsClock defaults;
        Options().ColorHandHour = defaults.ColorHandHour;
        Options().ColorHandMinute = defaults.ColorHandMinute;
        Options().ColorHandSecond = defaults.ColorHandSecond;
        Options().ColorHandAlarm = defaults.ColorHandAlarm;
        Options().AlwaysOnTop = true;
    }

    // A clock in plain sight whose ticks the test sends itself, and a hidden
    // one beside it that draws the same face afresh for comparison, so that
    // nothing the test draws touches what the first one keeps. The clock
    // under test is made last: the process's clock window is that one.
    void ShowTestClock()
    {
        m_reference = std::make_unique<CWndClock>();
        const int side = Options().SizeRoundWndPixels;
        ASSERT_TRUE(m_reference->CreateClock(Options().PosX, Options().PosY, side, side));
        MakeClock();
        m_clock->ShowClock();
        KillTimer(Hwnd(), TIMER_CLOCK_TICK);
        KillTimer(Hwnd(), TIMER_CLOCK_PHASE);
    }

    // The tick of the next second, as the timer sends it.
    void Tick()
    {
        AddSeconds(g_now, 1);
        SendMessageW(Hwnd(), WM_TIMER, TIMER_CLOCK_TICK, 0);
    }

    // The face at the clock's size and time, drawn afresh with nothing kept.
    std::unique_ptr<CDibSection> FullRender()
    {
        m_reference->SetHandsTime(g_now, false);
        for (int type : {HAND_HOUR, HAND_MINUTE, HAND_SECOND, HAND_ALARM})
            EXPECT_EQ(m_reference->GetHand(type).m_dAngle, m_clock->GetHand(type).m_dAngle) << "hand " << type;
        m_reference->LoadFaceImage();
        auto dib = std::make_unique<CDibSection>(WindowSize());
        EXPECT_TRUE(m_reference->RenderFace(*dib));
        return dib;
    }

    // The window shows the face as it stands. The screen may lag behind a
    // window just mapped; pixels a tick left wrong stay wrong.
    void ExpectShown(const CDibSection& face)
    {
        Difference d;
        PumpUntil([&] { return (d = Compare(*ReadWindow(Hwnd()), face)).count == 0; }, 2000);
        EXPECT_EQ(d.count, 0) << Describe(d);
    }

    // The angles of the hands under the second hand.
    std::array<double, 3> OtherHands() const
    {
        return {m_clock->GetHand(HAND_HOUR).m_dAngle, m_clock->GetHand(HAND_MINUTE).m_dAngle,
                m_clock->GetHand(HAND_ALARM).m_dAngle};
    }

    // Seconds of ticks, each checked against a full render; returns how many
    // of them sent only the changed part. From the second tick on, each tick
    // that moved only the second hand must have done so, and no other; the
    // first may follow a change of the window.
    int TickAndCheck(int seconds)
    {
        int partial = 0;
        for (int i = 0; i < seconds; ++i) {
            SCOPED_TRACE(testing::Message() << "tick at " << g_now.wHour << ":" << g_now.wMinute << ":"
                                            << g_now.wSecond << " + 1 s");
            const auto others = OtherHands();
            const int before = m_clock->GetPartialUpdateCount();
            Tick();
            const bool onlySecond = OtherHands() == others;
            const int sent = m_clock->GetPartialUpdateCount() - before;
            if (i > 0) {
                EXPECT_EQ(sent, onlySecond ? 1 : 0);
            }
            partial += sent;
            ExpectShown(*FullRender());
            if (HasFailure())
                break;
        }
        return partial;
    }

    std::unique_ptr<CWndClock> m_reference;
};

// A run of ticks: the second hand goes round more than once, over the minute,
// hour and alarm hands and through minute changes; then the window is
// resized, moved, hidden and shown again, its picture changes, and the ticks
// go on. After every tick the window shows what a full render of the face
// gives.
TEST_F(WindowUpdateTest, TheWindowShowsAFullRenderAfterTicksThatSentOnlyTheChange)
{
    const std::wstring picture = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    Options().SizeRoundWndPixels = 356;
    Options().ImagePathFileRound = picture;
    AddAlarm(16, 0, 0);
    ShowTestClock();
    ASSERT_TRUE(m_clock->HasFaceImage());
    // Until the window is mapped the screen shows nothing of it.
    {
        const auto face = FullRender();
        ASSERT_TRUE(PumpUntil([&] { return Compare(*ReadWindow(Hwnd()), *face).count == 0; }))
            << Describe(Compare(*ReadWindow(Hwnd()), *face));
    }

    struct Stretch {
        const char* what;
        std::function<void()> before;
        int seconds;
    };
    const Stretch stretches[] = {
        {"a minute and a half from 10:10:30", [] {}, 90},
        {"smaller window",
         [this] { SetWindowPos(Hwnd(), nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }, 12},
        {"moved",
         [this] { SetWindowPos(Hwnd(), nullptr, 400, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, 8},
        {"hidden and shown",
         [this] {
             ShowWindow(Hwnd(), SW_HIDE);
             m_clock->ShowClock();
         },
         8},
        {"the disc instead of the picture",
         [this] {
             Options().ImagePathFileRound.clear();
             SendMessageW(Hwnd(), WM_CLOCK_REFRESH, 0, 0);
         },
         12},
        {"five hours later", [] { AddSeconds(g_now, 5 * 3600 + 17); }, 12},
    };
    int partial = 0;
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(s.what);
        s.before();
        partial += TickAndCheck(s.seconds);
        if (HasFailure())
            return;
    }
    EXPECT_GT(partial, 80) << "the ticks mostly sent only the changed part";
}

} // namespace
