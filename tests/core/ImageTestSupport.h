#pragma once
// Shared by the image tests: the GDI+ session and pixel read-back.

#include "core/GdiPlusEx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace imagetest {

// Starts the process's GDI+ session once; it ends among the static destructors.
inline void StartGdiPlus()
{
    if (!g_gdiPlus.started) {
        ASSERT_EQ(g_gdiPlus.Startup(), Gdiplus::Ok);
    }
}

class GdiPlusTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartGdiPlus(); }
};

// One pixel as B, G, R, A bytes.
struct Bgra {
    uint8_t b = 0, g = 0, r = 0, a = 0;
};

// The pixels of a bitmap as 32-bit rows, top row first.
inline std::vector<Bgra> ReadPixels(HBITMAP bitmap, int& width, int& height)
{
    BITMAP info{};
    width = height = 0;
    if (!GetObjectW(bitmap, sizeof(info), &info))
        return {};
    width = info.bmWidth;
    height = info.bmHeight;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<Bgra> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height)
        return {};
    return pixels;
}

// A picture's pixel as ARGB.
inline Gdiplus::Color PixelOf(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color color;
    bitmap.GetPixel(x, y, &color);
    return color;
}

inline std::unique_ptr<Gdiplus::Bitmap> FilledBitmap(int width, int height, Gdiplus::Color color)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, color);
    return bitmap;
}

inline std::wstring QuotedName(const std::wstring& picture, int size)
{
    return L"\"" + picture + L"-" + std::to_wstring(size) + L"\"";
}

} // namespace imagetest
