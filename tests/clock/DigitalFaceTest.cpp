/*
 * Tests for the digital clock face, in two groups. The first group checks the pure layout helpers
 * with fixed numbers: count-down text, font point size, text extent and window size. The second
 * group uses a ClockTest fixture that builds a real clock window and checks its size, region,
 * style, alarm text and rendered pixels. Each fixture test sets Options before MakeClock because
 * the window takes its size when it is made, and some tests reset m_clock and make it again to
 * compare widths.
 */
#include "clock/DigitalFaceLayout.h"
#include "core/InterfaceHelpers.h"

#include "ClockTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace clocktest;

namespace {

TEST(DigitalFaceLayout, CountDownTexts)
{
    // Each seconds value comes with its expected text with and without seconds; for example 3909 =
    // 3600 + 5 × 60 + 9 gives 01:05:09.
    const struct {
        int64_t seconds;
        const wchar_t* withSeconds;
        const wchar_t* withoutSeconds;
    } cases[] = {
        {0, L"00:00:00", L"00:00"},
        {3909, L"01:05:09", L"01:05"},         // 1 h 5 min 9 s
        {35999, L"09:59:59", L"09:59"},        // 9 h 59 min 59 s
        {36000, L"10:00:00", L"10:00"},        // 10 h
        {43380, L"12:03:00", L"12:03"},        // 12 h 3 min
        {360000 + 61, L"100:01:01", L"100:01"}, // hours above 99 in full
        {-3909, L"01:05:09", L"01:05"},        // a distance either way
    };
    for (const auto& c : cases) {
        // Both forms are checked for every case, and streaming c.seconds names the case that
        // failed.
        EXPECT_EQ(FormatCountDown(c.seconds, true), c.withSeconds) << c.seconds;
        EXPECT_EQ(FormatCountDown(c.seconds, false), c.withoutSeconds) << c.seconds;
    }
}

TEST(DigitalFaceLayout, FontPointsAreWholeAndNeverZero)
{
    // 143 gives 14 while 145 gives 15, so the result is rounded rather than cut down; 4 and 0 both
    // give 1, the floor that keeps a usable font.
    EXPECT_EQ(DigitalFontPoints(143), 14); // FontHeight -19 at 96 dpi
    EXPECT_EQ(DigitalFontPoints(145), 15);
    EXPECT_EQ(DigitalFontPoints(4), 1);
    EXPECT_EQ(DigitalFontPoints(0), 1) << "a stored height of 0 still gives a font";
}

TEST(DigitalFaceLayout, TheWindowHoldsBothTextsAtTheirRoomOrKeepsItsSize)
{
    // The trailing comment's 110 + 55 shows each width grows by a tenth before the two are summed,
    // while the height is the larger one, 22.9, truncated to 22.
    const SIZE text = DigitalTextExtent(100.0f, 20.7f, 50.0f, 22.9f);
    EXPECT_EQ(text.cx, 165); // 110 + 55
    EXPECT_EQ(text.cy, 22);  // the taller one, cut down
    SIZE window{};
    ASSERT_TRUE(DigitalWindowSize(text, window));
    // The window is the text width plus 10 (165 + 10 = 175) and exactly the text height.
    EXPECT_EQ(window.cx, 175);
    EXPECT_EQ(window.cy, 22);

    // Any zero side makes DigitalWindowSize return false, and the sentinel 7 proves it leaves the
    // output untouched.
    for (SIZE nothing : {SIZE{0, 0}, SIZE{120, 0}, SIZE{0, 20}}) {
        window = SIZE{7, 7};
        EXPECT_FALSE(DigitalWindowSize(nothing, window)) << nothing.cx << "x" << nothing.cy;
        EXPECT_EQ(window.cx, 7);
    }
}

class DigitalFace : public ClockTest {
protected:
    // Turning the round face off makes MakeClock build the rectangular digital face these tests
    // measure.
    DigitalFace() { Options().RoundFace = false; }

    // The face as the layered window gets it.
    std::unique_ptr<CDibSection> Render()
    {
        // The DIB has the window's size, so each of its pixels stands for one window pixel;
        // RenderFace is only EXPECTed so the test can still inspect what was drawn.
        auto dib = std::make_unique<CDibSection>(WindowSize());
        EXPECT_TRUE(m_clock->RenderFace(*dib));
        return dib;
    }
    // Columns in [from, to) with a pixel, frame rows left out, for which holds() is true.
    static int ColumnsWhere(const CDibSection& dib, int from, int to, const std::function<bool(const Bgra&)>& holds)
    {
        int columns = 0;
        for (int x = from; x < to; ++x) {
            // Rows 0 and Height − 1 are the frame and are skipped; the break makes each column
            // count at most once.
            for (int y = 1; y + 1 < dib.Height(); ++y) {
                if (holds(PixelOf(dib, x, y))) {
                    ++columns;
                    break;
                }
            }
        }
        return columns;
    }
    static int ColumnsWith(const CDibSection& dib, COLORREF colour, int from, int to)
    {
        // ColumnsWith passes 60 where ColumnsUnlike passes 2, so text pixels only roughly of the
        // colour still count, while almost any departure from the colour counts as unlike.
        return ColumnsWhere(dib, from, to, [colour](const Bgra& p) { return IsNear(p, colour, 255, 60); });
    }
    static int ColumnsUnlike(const CDibSection& dib, COLORREF colour, int from, int to)
    {
        return ColumnsWhere(dib, from, to, [colour](const Bgra& p) { return !IsNear(p, colour, 255, 2); });
    }
};

TEST_F(DigitalFace, TheWindowIsTenPixelsWiderThanItsTextsWithARectangularRegion)
{
    AddAlarm(12, 0, 0);
    MakeClock();
    const SIZE text = m_clock->MeasureDigitalFace();
    ASSERT_GT(text.cx, 0);
    ASSERT_GT(text.cy, 0);
    EXPECT_EQ(WindowSize().cx, text.cx + 10);
    EXPECT_EQ(WindowSize().cy, text.cy);
    RECT region{};
    // SIMPLEREGION means the region is one rectangle, and its box must match the window's
    // text-plus-10 size.
    ASSERT_EQ(GetWindowRgnBox(Hwnd(), &region), SIMPLEREGION);
    EXPECT_EQ(region.right, text.cx + 10);
    EXPECT_EQ(region.bottom, text.cy);
    EXPECT_TRUE(GetWindowLongPtrW(Hwnd(), GWL_STYLE) & WS_BORDER);

    // The same after a refresh.
    SendMessageW(Hwnd(), WM_CLOCK_REFRESH, 0, 0);
    // A refresh must not resize the window.
    EXPECT_EQ(WindowSize().cx, text.cx + 10);
}

TEST_F(DigitalFace, TheAlarmTextWidensTheWindowOnlyWhenShown)
{
    AddAlarm(12, 0, 0);
    // The clock is made anew for each setting because its width is fixed when it is created.
    Options().ShowAlarmTime = 0;
    MakeClock();
    const LONG timeOnly = WindowSize().cx;
    m_clock.reset();

    Options().ShowAlarmTime = 1;
    MakeClock();
    const LONG withAlarm = WindowSize().cx;
    // Showing the alarm must add more than a quarter of the time-only width.
    EXPECT_GT(withAlarm, timeOnly + timeOnly / 4);
    m_clock.reset();

    // No alarm within DigitalTimeAlarmIntervalHours: the time alone.
    Options().DigitalTimeAlarmIntervalHours = 1;
    MakeClock();
    EXPECT_EQ(m_clock->FormatAlarmInfo(), L"");
    EXPECT_EQ(WindowSize().cx, timeOnly);
}

TEST_F(DigitalFace, AlarmTextIsTheTimeOrTheCountDown)
{
    AddAlarm(11, 15, 39); // 1 h 5 min 9 s after 10:10:30
    MakeClock(false);
    // Options are changed after the clock is made, which works because FormatAlarmInfo reads them
    // on each call.
    Options().ShowAlarmTime = 1;
    EXPECT_EQ(m_clock->FormatAlarmInfo(), L"11:15:39 AM");
    Options().ShowSeconds = false;
    EXPECT_EQ(m_clock->FormatAlarmInfo(), L"11:15 AM");
    Options().ShowAlarmTime = 2;
    // Mode 2 shows the count-down: 11:15:39 − 10:10:30 = 1:05:09, cut to 01:05 without seconds.
    EXPECT_EQ(m_clock->FormatAlarmInfo(), L"01:05");
    Options().ShowSeconds = true;
    EXPECT_EQ(m_clock->FormatAlarmInfo(), L"01:05:09");
}

TEST_F(DigitalFace, IsOpaqueWithFrameGripAndBothTexts)
{
    AddAlarm(12, 0, 0);
    MakeClock();
    // The tick fills the alarm text.
    SendMessageW(Hwnd(), WM_TIMER, TIMER_CLOCK_TICK, 0);
    const auto dib = Render();
    const int w = dib->Width();
    const int h = dib->Height();

    // Every pixel is opaque: a layered window shows nothing where alpha is low.
    int seeThrough = 0;
    // Pixels whose alpha is not 255 are counted across the whole DIB.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            seeThrough += PixelOf(*dib, x, y).a != 255;
    EXPECT_EQ(seeThrough, 0);

    // The corners must be the frame colour, which confirms the border is drawn on the outermost
    // pixels.
    EXPECT_TRUE(IsNear(PixelOf(*dib, 0, 0), GetSysColor(COLOR_WINDOWFRAME), 255, 2)) << Describe(PixelOf(*dib, 0, 0));
    EXPECT_TRUE(IsNear(PixelOf(*dib, w - 1, h - 1), GetSysColor(COLOR_WINDOWFRAME), 255, 2));
    // The grip inside the frame: lit at its top left, shaded at its right.
    EXPECT_TRUE(IsNear(PixelOf(*dib, 3, 3), RGB(255, 255, 255), 255, 2)) << Describe(PixelOf(*dib, 3, 3));
    // Down the middle row, x = 4 is light grey, x = 5 is the dark shade and x = 8 is already
    // button face.
    EXPECT_TRUE(IsNear(PixelOf(*dib, 5, h / 2), RGB(0x7F, 0x7F, 0x7F), 255, 2)) << Describe(PixelOf(*dib, 5, h / 2));
    EXPECT_TRUE(IsNear(PixelOf(*dib, 4, h / 2), RGB(0xC0, 0xC0, 0xC0), 255, 2)) << Describe(PixelOf(*dib, 4, h / 2));
    EXPECT_TRUE(IsNear(PixelOf(*dib, 8, h / 2), GetSysColor(COLOR_BTNFACE), 255, 2)) << Describe(PixelOf(*dib, 8, h / 2));

    // The time in black from x = 11, then the alarm in red after it.
    const int blackColumns = ColumnsWith(*dib, RGB(0, 0, 0), 11, w / 2);
    const int redColumns = ColumnsWith(*dib, RGB(255, 0, 0), w / 2, w);
    EXPECT_GT(blackColumns, 10);
    EXPECT_GT(redColumns, 10);
    // Columns 6 to 10 must be pure button face.
    EXPECT_EQ(ColumnsUnlike(*dib, GetSysColor(COLOR_BTNFACE), 6, 11), 0) << "nothing between grip and text";
}

TEST_F(DigitalFace, AStoredFontHeightOfZeroStillGivesAFont)
{
    // DigitalFontPoints(0) is 1, so a zero height still yields a measurable one-point font.
    Options().Font.lfHeight = 0;
    MakeClock();
    const SIZE text = m_clock->MeasureDigitalFace();
    EXPECT_GT(text.cx, 0);
    EXPECT_GT(text.cy, 0);
    // A one-point font: the window fits it instead of keeping the size it had.
    EXPECT_EQ(WindowSize().cx, text.cx + 10);
    EXPECT_EQ(WindowSize().cy, text.cy);
}

TEST_F(DigitalFace, BoldFromWeight700)
{
    MakeClock(false);
    // The alarm is hidden so that only the time's width is compared.
    Options().ShowAlarmTime = 0;
    Options().Font.lfWeight = 699;
    const LONG regular = m_clock->MeasureDigitalFace().cx;
    Options().Font.lfWeight = 700;
    // Weight 700 must measure wider than 699, which shows bold starts exactly at 700.
    const LONG bold = m_clock->MeasureDigitalFace().cx;
    EXPECT_GT(bold, regular);
}

} // namespace
