/*
 * Checks the DPI helpers: how ScaleByDpi rounds and handles range edges, ScaleX and ScaleY each
 * using their own axis under an override, and a zero override giving back the real device values.
 */
#include "framework/Dpi.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Each value is v*dpi/96 rounded half away from zero: 150 at 120 gives 187.5, so 188; 1 at 144
// gives 1.5, so 2; -2 at 120 gives -2.5, so -3. INT_MAX and INT_MIN stay as they are, and any dpi
// of 96 or less, including zero and negatives, returns v.
TEST(ScaleByDpi, RoundsHalvesUpAndLeavesLowDpiAlone)
{
    struct Case {
        int dpi, v, expected;
    } cases[] = {
        {96, 150, 150}, {96, 4, 4},    {96, 50, 50},   {96, 100, 100}, {96, 3, 3},
        {120, 150, 188}, {120, 4, 5},  {120, 50, 63},  {120, 100, 125}, {120, 2, 3}, {120, 1, 1},
        {144, 150, 225}, {144, 4, 6},  {144, 50, 75},  {144, 100, 150}, {144, 1, 2}, {144, 3, 5},
        {192, 150, 300}, {192, 4, 8},  {192, 50, 100}, {192, 100, 200},
        {72, 150, 150},  {72, 3, 3},   {0, 7, 7},      {-5, 7, 7},
        {120, 0, 0},     {120, -2, -3}, {144, -1, -2},
        {192, INT_MAX, INT_MAX},       {192, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleByDpi(c.v, c.dpi), c.expected) << "v " << c.v << " at " << c.dpi << " dpi";
}

TEST(ScaleXY, UseTheirOwnAxis)
{
    SetDpiOverride(120, 144);
    EXPECT_EQ(GetScreenDpiX(), 120);
    EXPECT_EQ(GetScreenDpiY(), 144);
    EXPECT_EQ(ScaleX(50), 63);
    EXPECT_EQ(ScaleY(50), 75);
    SetDpiOverride(72, 72);
    EXPECT_EQ(ScaleX(50), 50);
    EXPECT_EQ(ScaleY(50), 50);

    // Zeros end the override, so later tests see the real screen.
    SetDpiOverride(0, 0);
    HDC dc = GetDC(nullptr);
    const int realX = GetDeviceCaps(dc, LOGPIXELSX), realY = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(GetScreenDpiX(), realX);
    EXPECT_EQ(GetScreenDpiY(), realY);
}

TEST(PrimaryScreenSize, OverrideHoldsItStill)
{
    SetScreenSizeOverride(1280, 1024);
    SIZE size = GetPrimaryScreenSize();
    EXPECT_EQ(size.cx, 1280);
    EXPECT_EQ(size.cy, 1024);
    SetScreenSizeOverride(0, 0);
    size = GetPrimaryScreenSize();
    EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(size.cy, GetSystemMetrics(SM_CYSCREEN));
}

} // namespace
