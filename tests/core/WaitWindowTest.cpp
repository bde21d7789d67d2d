#include "core/WaitWindow.h"
#include "core/WaitWindowProgressWnd.h"

#include "ImageTestSupport.h"
#include "common/TestPump.h"
#include "common/Watchdog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using imagetest::GdiPlusTest;

struct Pixel {
    int b, g, r, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

Pixel At(const CDibSection& dib, int x, int y)
{
    const uint8_t* p = dib.PixelAt(x, y);
    return Pixel{p[0], p[1], p[2], p[3]};
}

// A point of the disc at an angle (GDI+ degrees: clockwise from 3 o'clock).
POINT OnDisc(POINT centre, double degrees, double radius)
{
    const double radians = degrees * 3.14159265358979 / 180.0;
    return POINT{static_cast<LONG>(std::lround(centre.x + radius * std::cos(radians))),
                 static_cast<LONG>(std::lround(centre.y + radius * std::sin(radians)))};
}

const Pixel kWhite{255, 255, 255, 255};
const Pixel kWedge{0x50, 0x50, 0x50, 255};
const Pixel kClear{1, 1, 1, 1};

TEST(WaitWindowGeometry, PopupAndCloseBoxFollowTheCentreAndTheSizes)
{
    const RECT plain = GetWaitPopupRect(POINT{500, 400}, 48, false, 20);
    EXPECT_EQ(plain.left, 468);
    EXPECT_EQ(plain.top, 368);
    EXPECT_EQ(plain.right, 532);
    EXPECT_EQ(plain.bottom, 432);

    const RECT boxed = GetWaitPopupRect(POINT{500, 400}, 48, true, 20);
    EXPECT_EQ(boxed.left, 458);
    EXPECT_EQ(boxed.top, 368);
    EXPECT_EQ(boxed.right, 542);
    EXPECT_EQ(boxed.bottom, 432);

    const RECT box = GetWaitCloseBoxRect(84, 20);
    EXPECT_EQ(box.left, 60);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.right, 80);
    EXPECT_EQ(box.bottom, 23);

    // Without a main window the popup is centred on the screen's corner.
    const RECT corner = GetWaitPopupRect(POINT{0, 0}, 48, false, 20);
    EXPECT_EQ(corner.left, -32);
    EXPECT_EQ(corner.top, -32);
}

TEST(WaitWindowGeometry, TheWedgeTurnsOnceIn12Steps)
{
    EXPECT_FLOAT_EQ(GetWaitWedgeStart(0), -90.0f);
    EXPECT_FLOAT_EQ(GetWaitWedgeStart(3), 0.0f);
    int step = 0;
    for (int i = 0; i < 11; ++i)
        step = NextWaitStep(step);
    EXPECT_EQ(step, 11);
    EXPECT_EQ(NextWaitStep(11), 0);
}

class WaitPicture : public GdiPlusTest {};

TEST_F(WaitPicture, DiscWithItsWedgeOnAnAlmostInvisibleGround)
{
    CDibSection dib(SIZE{64, 64});
    ASSERT_TRUE(dib.IsValid());
    const POINT centre{32, 32}; // disc (8, 8, 48, 48)
    const struct {
        int step;
        double darkAt;  // the middle of the wedge
        double whiteAt; // elsewhere on the disc
    } cases[] = {
        {0, -75.0, 90.0},  // twelve to one o'clock
        {3, 15.0, -75.0},  // three to four o'clock
        {11, -105.0, 15.0}, // eleven to twelve o'clock
    };
    for (const auto& c : cases) {
        CWaitPicture picture;
        picture.diameter = 48;
        picture.step = c.step;
        DrawWaitPicture(dib, picture);
        const POINT dark = OnDisc(centre, c.darkAt, 14);
        const POINT white = OnDisc(centre, c.whiteAt, 14);
        EXPECT_EQ(At(dib, dark.x, dark.y), kWedge) << "step " << c.step;
        EXPECT_EQ(At(dib, white.x, white.y), kWhite) << "step " << c.step;
        // Outside the disc: alpha 1, so the mouse still finds the popup.
        EXPECT_EQ(At(dib, 0, 0), kClear);
        EXPECT_EQ(At(dib, 63, 63), kClear);
        EXPECT_EQ(At(dib, 2, 32), kClear);
    }
}

TEST_F(WaitPicture, UnderTheMouseAFrameAndTheCloseBoxShow)
{
    CDibSection dib(SIZE{84, 64});
    ASSERT_TRUE(dib.IsValid());
    CWaitPicture picture;
    picture.diameter = 48;
    picture.closeBoxShown = true;
    picture.closeBox = GetWaitCloseBoxRect(84, 20);

    // The disc keeps to the left; nothing else while the mouse is away.
    DrawWaitPicture(dib, picture);
    EXPECT_EQ(At(dib, 32, 48), kWhite);
    EXPECT_EQ(At(dib, 62, 13), kClear);
    EXPECT_EQ(At(dib, 0, 32), kClear);

    picture.tracking = true;
    DrawWaitPicture(dib, picture);
    EXPECT_NEAR(At(dib, 0, 32).a, 0x37, 1); // outer frame, over the clear ground
    EXPECT_NEAR(At(dib, 1, 32).a, 0x9B, 1); // inner frame
    EXPECT_EQ(At(dib, 32, 48), kWhite);     // the disc stays
    EXPECT_EQ(At(dib, 62, 13), (Pixel{0xDC, 0xDC, 0xDC, 255}));
    EXPECT_EQ(At(dib, 70, 13), (Pixel{0x80, 0x80, 0x80, 255})); // the cross

    picture.closeBoxHot = true;
    DrawWaitPicture(dib, picture);
    EXPECT_EQ(At(dib, 62, 13), kWhite);
    EXPECT_EQ(At(dib, 70, 13), (Pixel{0, 0, 0x80, 255}));
}

HWND FindPopup()
{
    return FindWindowW(kWaitPopupClassName, nullptr);
}

// Waits, pumping, until every popup thread has ended and freed its object.
bool AllThreadsGone() { return testutil::PumpUntil([] { return GetWaitThreadCount() == 0 && !FindPopup(); }, 5000); }

class WaitWindowTest : public GdiPlusTest {
protected:
    void SetUp() override { ASSERT_TRUE(AllThreadsGone()); }
    void TearDown() override
    {
        SetWaitThreadStartHook(nullptr);
        EXPECT_TRUE(AllThreadsGone());
    }
};

TEST_F(WaitWindowTest, ShowsATopmostToolWindowOnItsOwnThreadUntilHidden)
{
    CWaitWindow wait;
    wait.m_ptCenter = POINT{500, 400};
    wait.Show();
    HWND popup = wait.GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(FindPopup(), popup);
    EXPECT_NE(GetWindowThreadProcessId(popup, nullptr), GetCurrentThreadId());
    EXPECT_TRUE(IsWindowVisible(popup));
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.left, 468);
    EXPECT_EQ(rect.top, 368);
    EXPECT_EQ(rect.right, 532);
    EXPECT_EQ(rect.bottom, 432);
    const LONG_PTR exStyle = GetWindowLongPtrW(popup, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    // The work's own window keeps the focus.
    EXPECT_NE(GetForegroundWindow(), popup);

    // Opaque pixels reach the screen: the disc below its centre is white.
    COLORREF below = 0;
    testutil::PumpUntil([&] {
        HDC screen = GetDC(nullptr);
        below = GetPixel(screen, 500, 416);
        ReleaseDC(nullptr, screen);
        return below == RGB(255, 255, 255);
    }, 3000);
    EXPECT_EQ(below, RGB(255, 255, 255));

    wait.Show(); // a second Show starts no second thread
    EXPECT_EQ(GetWaitThreadCount(), 1);
    EXPECT_EQ(wait.GetPopup(), popup);

    wait.Hide();
    EXPECT_EQ(wait.GetPopup(), nullptr);
    EXPECT_TRUE(testutil::PumpUntil([&] { return !IsWindow(popup); }));
    wait.Hide(); // nothing left to hide
}

TEST_F(WaitWindowTest, HideWithoutShowAndTheDestructorAreSafe)
{
    {
        CWaitWindow idle;
        idle.Hide();
        EXPECT_EQ(GetWaitThreadCount(), 0);
    }
    HWND popup = nullptr;
    {
        CWaitWindow wait;
        wait.Show();
        popup = wait.GetPopup();
        ASSERT_NE(popup, nullptr);
        // An operation that leaves early: the destructor hides the popup.
    }
    EXPECT_TRUE(testutil::PumpUntil([&] { return !IsWindow(popup); }));
}

TEST_F(WaitWindowTest, TheCloseBoxSetsCancelAndTheWorkGoesOn)
{
    CWaitWindow wait;
    wait.m_ptCenter = POINT{500, 400};
    wait.m_bCloseBox = true;
    wait.Show();
    HWND popup = wait.GetPopup();
    ASSERT_NE(popup, nullptr);
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.right - rect.left, 84);
    EXPECT_FALSE(wait.IsCancelled());

    PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 13));
    EXPECT_TRUE(testutil::PumpUntil([&] { return !IsWindow(popup); }));
    EXPECT_TRUE(wait.IsCancelled());
    wait.Hide(); // returns at once: the thread is gone
}

// Holds the popup's thread before it makes its window.
HANDLE g_release = nullptr;
void HoldThread() { WaitForSingleObject(g_release, 10000); }

TEST_F(WaitWindowTest, AThreadThatDoesNotAnswerHoldsNothingUpAndFreesItself)
{
    g_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(g_release, nullptr);
    SetWaitThreadStartHook(HoldThread);
    testutil::RunWithWatchdog("wait window with a held thread", [] {
        CWaitWindow wait;
        wait.Show(); // returns although the thread never says "created"
        EXPECT_EQ(wait.GetPopup(), nullptr);
        EXPECT_EQ(GetWaitThreadCount(), 1);
        wait.Hide(); // returns although the thread has not ended
    }, std::chrono::seconds(5));
    EXPECT_EQ(GetWaitThreadCount(), 1) << "the thread still holds its object";
    SetEvent(g_release);
    // The thread sees that it is no longer wanted: no popup, and its object
    // is freed by the thread itself.
    EXPECT_TRUE(testutil::PumpUntil([] { return GetWaitThreadCount() == 0; }));
    EXPECT_EQ(FindPopup(), nullptr);
    CloseHandle(g_release);
    g_release = nullptr;
}

} // namespace
