/*
 * Loads PNG resources and image files into GDI+ bitmaps and draws them into HBITMAPs and image
 * lists. Every resource path runs through BitmapFromPngResource, which loads the picture, picks
 * the target size and hands it to a PictureDrawer. That drawer is DrawPicture for a
 * screen-compatible bitmap or DrawPictureWithAlpha for a premultiplied DIB section.
 * SizedPngResource adds the search over pixel widths, and ImageListFromPngResources calls it once
 * per name. Loading needs g_gdiPlus.started.
 */
#include "core/ImageHelpers.h"

#include "framework/CommandImages.h"
#include "framework/Dpi.h"

#include "core/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Unlocks the bits on every way out of the function that locked them.
class CLockedBits {
public:
    CLockedBits(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& rect, Gdiplus::PixelFormat format) : m_bitmap(bitmap)
    {
        // m_bLocked records whether LockBits succeeded, so the destructor unlocks only bits that
        // were locked.
        m_bLocked = m_bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead, format, &m_data) == Gdiplus::Ok;
    }
    ~CLockedBits()
    {
        if (m_bLocked)
            m_bitmap.UnlockBits(&m_data);
    }
    CLockedBits(const CLockedBits&) = delete;
    CLockedBits& operator=(const CLockedBits&) = delete;

    bool IsLocked() const { return m_bLocked; }
    const Gdiplus::BitmapData& Data() const { return m_data; }

private:
    Gdiplus::Bitmap& m_bitmap;
    Gdiplus::BitmapData m_data{};
    bool m_bLocked = false;
};

// Releases a screen device context and a memory context made from it.
class CScreenMemoryDC {
public:
    CScreenMemoryDC() : m_hScreen(GetDC(nullptr))
    {
        if (m_hScreen)
            m_hMemory = CreateCompatibleDC(m_hScreen);
    }
    ~CScreenMemoryDC()
    {
        if (m_hMemory)
            DeleteDC(m_hMemory);
        if (m_hScreen)
            ReleaseDC(nullptr, m_hScreen);
    }
    CScreenMemoryDC(const CScreenMemoryDC&) = delete;
    CScreenMemoryDC& operator=(const CScreenMemoryDC&) = delete;

    HDC Screen() const { return m_hScreen; }
    HDC Memory() const { return m_hMemory; }

private:
    HDC m_hScreen = nullptr;
    HDC m_hMemory = nullptr;
};

// The whole picture into the target rectangle at (0, 0): pixel for pixel at its
// own size, smoothly scaled at any other.
void DrawWhole(Gdiplus::Graphics& graphics, Gdiplus::Bitmap& picture, SIZE target)
{
    const bool sameSize = static_cast<LONG>(picture.GetWidth()) == target.cx &&
                          static_cast<LONG>(picture.GetHeight()) == target.cy;
    // At 1:1, nearest-neighbour copying keeps every pixel as it is; any scaling uses bicubic
    // filtering instead.
    if (sameSize) {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
    } else {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    }
    graphics.DrawImage(&picture, Gdiplus::Rect(0, 0, target.cx, target.cy), 0, 0,
                       static_cast<INT>(picture.GetWidth()), static_cast<INT>(picture.GetHeight()),
                       Gdiplus::UnitPixel);
}

// A screen-compatible bitmap: transparent parts land on black.
HBITMAP DrawPicture(Gdiplus::Bitmap& picture, SIZE target)
{
    CScreenMemoryDC dc;
    if (!dc.Memory())
        return nullptr;
    // The bitmap is made compatible with the screen, not with the memory context, whose own bitmap
    // is a monochrome 1x1 until another is selected.
    HBITMAP bitmap = CreateCompatibleBitmap(dc.Screen(), target.cx, target.cy);
    if (!bitmap)
        return nullptr;
    HGDIOBJ old = SelectObject(dc.Memory(), bitmap);
    {
        // The Graphics lives in its own scope so it is gone, with its drawing done, before the
        // bitmap is taken back out of the context.
        Gdiplus::Graphics graphics(dc.Memory());
        DrawWhole(graphics, picture, target);
    }
    SelectObject(dc.Memory(), old);
    GdiFlush();
    return bitmap;
}

// A 32-bit DIB section with premultiplied alpha.
HBITMAP DrawPictureWithAlpha(Gdiplus::Bitmap& picture, SIZE target)
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = CreatePremultipliedBitmap(target, &bits);
    if (!bitmap)
        return nullptr;
    {
        // The GDI+ bitmap wraps the DIB's own bits, 4 bytes a pixel with a stride of cx * 4, so
        // drawing as PARGB writes premultiplied pixels straight into the DIB section.
        Gdiplus::Bitmap surface(target.cx, target.cy, target.cx * 4, PixelFormat32bppPARGB, bits);
        Gdiplus::Graphics graphics(&surface);
        DrawWhole(graphics, picture, target);
    }
    GdiFlush();
    return bitmap;
}

using PictureDrawer = HBITMAP (*)(Gdiplus::Bitmap& picture, SIZE target);

HBITMAP BitmapFromPngResource(const wchar_t* name, SIZE wanted, SIZE* outSize, PictureDrawer draw)
{
    // outSize reads (0, 0) on every failure, including a picture with no width or height.
    if (outSize)
        *outSize = SIZE{0, 0};
    Gdiplus::Bitmap* picture = LoadPngResource(name);
    if (!picture)
        return nullptr;
    HBITMAP bitmap = nullptr;
    if (picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        SIZE target = wanted;
        // Only (0, 0) means the picture's own size: a 20x20 picture asked for at (0, 0) is drawn
        // 20x20, while (16, 0) is passed on as it is.
        if (target.cx == 0 && target.cy == 0)
            target = SIZE{static_cast<LONG>(picture->GetWidth()), static_cast<LONG>(picture->GetHeight())};
        bitmap = draw(*picture, target);
        if (outSize)
            *outSize = target;
    }
    // The loaded picture is freed after drawing; the returned bitmap is a separate GDI object.
    delete picture;
    return bitmap;
}

HBITMAP SizedPngResource(const wchar_t* picture, SIZE wanted, const wchar_t* suffix, SIZE* outSize,
                         PictureDrawer draw)
{
    // The wanted width is tried first, then the list without it: wanted 24 gives 24, 96, 72, 48,
    // 32, 20, 16, 14, 10.
    static const int kFallbackWidths[] = {96, 72, 48, 32, 24, 20, 16, 14, 10};
    std::vector<int> widths{static_cast<int>(wanted.cx)};
    for (int w : kFallbackWidths)
        if (w != wanted.cx)
            widths.push_back(w);

    for (int w : widths) {
        std::wstring name;
        // Picture "NEW-ALARM" at width 14 with no suffix gives "\"NEW-ALARM-14\""; a picture found
        // at a fallback width is still drawn at the wanted size.
        FormatString(name, L"\"%s-%i%s\"", picture, w, suffix ? suffix : L"");
        if (HBITMAP bitmap = BitmapFromPngResource(name.c_str(), wanted, outSize, draw))
            return bitmap;
    }
    return nullptr;
}

// Lists are masked by the top-left pixel for screen bitmaps, or blend by alpha.
HIMAGELIST ImageListFromPngResources(const std::vector<std::wstring>& pictures, SIZE size, bool alpha)
{
    HIMAGELIST list = nullptr;
    for (const std::wstring& picture : pictures) {
        SIZE drawn{};
        // drawn gets the size of each bitmap, and the list is created at the size of the first
        // one.
        HBITMAP bitmap = SizedPngResource(picture.c_str(), size, nullptr, &drawn,
                                          alpha ? DrawPictureWithAlpha : DrawPicture);
        if (!bitmap) {
            // A name missing before the list exists is skipped; once the list exists, a missing
            // name destroys it, so indexes never shift.
            if (list) {
                ImageList_Destroy(list);
                return nullptr;
            }
            continue;
        }
        if (!list) {
            list = ImageList_Create(drawn.cx, drawn.cy, alpha ? ILC_COLOR32 : ILC_COLOR32 | ILC_MASK, 1, 1);
            if (!list) {
                DeleteObject(bitmap);
                return nullptr;
            }
        }
        if (alpha)
            ImageList_Add(list, bitmap, nullptr);
        else
            ImageList_AddMasked(list, bitmap, CLR_DEFAULT);
        // The list keeps its own copy, so each drawn bitmap is deleted here.
        DeleteObject(bitmap);
    }
    return list;
}

} // namespace

Gdiplus::Bitmap* LoadPngResource(const wchar_t* name)
{
    if (!g_gdiPlus.started)
        return nullptr;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name, L"PNG");
    if (!resource)
        return nullptr;
    const DWORD size = SizeofResource(module, resource);
    // Resources of 9 bytes or fewer are refused before any loading.
    if (size <= 9)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return nullptr;

    IStream* stream = nullptr;
    // With a null handle and TRUE, the stream allocates its own memory and frees it on the final
    // Release.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || !stream)
        return nullptr;
    Gdiplus::Bitmap* bitmap = nullptr;
    ULONG written = 0;
    const LARGE_INTEGER start{};
    if (SUCCEEDED(stream->Write(bytes, size, &written)) && written == size &&
        SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        try {
            bitmap = new Gdiplus::Bitmap(stream, FALSE);
        } catch (const std::bad_alloc&) {
            bitmap = nullptr;
        }
        // GDI+ reports a failed decode through GetLastStatus rather than an exception, so the
        // status is checked and a bad bitmap deleted.
        if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok) {
            delete bitmap;
            bitmap = nullptr;
        }
    }
    stream->Release();
    return bitmap;
}

Gdiplus::Bitmap* LoadImageFile(const wchar_t* path)
{
    if (!path || !g_gdiPlus.started)
        return nullptr;
    Gdiplus::Bitmap* bitmap = nullptr;
    try {
        bitmap = new Gdiplus::Bitmap(path, FALSE);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // A file that GDI+ opens but reports as 0 pixels wide or high is refused as well.
    if (bitmap && (bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)) {
        delete bitmap;
        bitmap = nullptr;
    }
    return bitmap;
}

bool GetImageLuminance(Gdiplus::Bitmap* bitmap, double& luminance)
{
    if (!bitmap)
        return false;
    const UINT width = bitmap->GetWidth();
    const UINT height = bitmap->GetHeight();
    if (width == 0 || height == 0)
        return false;

    const Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    CLockedBits bits(*bitmap, all, PixelFormat32bppARGB);
    // GDI+ may hand back another format; the loop reads 4-byte B, G, R, A pixels, so any other
    // format is refused.
    if (!bits.IsLocked() || bits.Data().PixelFormat != PixelFormat32bppARGB)
        return false;

    const auto* scan0 = static_cast<const uint8_t*>(bits.Data().Scan0);
    double sum = 0.0;
    uint64_t count = 0;
    for (UINT y = 0; y < height; ++y) {
        // Each row starts at Scan0 plus y times Stride; Stride may be padded or negative, hence
        // the signed multiply.
        const uint8_t* pixel = scan0 + static_cast<ptrdiff_t>(y) * bits.Data().Stride;
        for (UINT x = 0; x < width; ++x, pixel += 4) {
            const uint32_t b = pixel[0], g = pixel[1], r = pixel[2], a = pixel[3];
            if (a < 200)
                continue;
            // The weights add up to 2^20, so the shift gives 0-255.
            const uint32_t level = (r * 323591u + g * 639002u + b * 85983u) >> 20;
            // Each pixel adds its level scaled by its alpha: white at alpha 255 adds 1.0 and white
            // at alpha 200 adds about 0.78, so translucent pixels darken the mean.
            sum += level / 255.0 * a / 255.0;
            ++count;
        }
    }
    if (count == 0)
        return false;
    luminance = sum / static_cast<double>(count);
    return true;
}

HBITMAP CreateBitmapFromPngResource(const wchar_t* name, SIZE wanted, SIZE* outSize)
{
    return BitmapFromPngResource(name, wanted, outSize, DrawPicture);
}

HBITMAP CreateAlphaBitmapFromPngResource(const wchar_t* name, SIZE wanted, SIZE* outSize)
{
    return BitmapFromPngResource(name, wanted, outSize, DrawPictureWithAlpha);
}

HBITMAP LoadSizedPngResource(const wchar_t* picture, SIZE wanted, const wchar_t* suffix, SIZE* outSize)
{
    return SizedPngResource(picture, wanted, suffix, outSize, DrawPicture);
}

HBITMAP LoadSizedAlphaPngResource(const wchar_t* picture, SIZE wanted, const wchar_t* suffix, SIZE* outSize)
{
    return SizedPngResource(picture, wanted, suffix, outSize, DrawPictureWithAlpha);
}

HIMAGELIST CreateImageListFromPngResources(const std::vector<std::wstring>& pictures, SIZE size)
{
    return ImageListFromPngResources(pictures, size, false);
}

HIMAGELIST CreateAlphaImageListFromPngResources(const std::vector<std::wstring>& pictures, SIZE size)
{
    return ImageListFromPngResources(pictures, size, true);
}

bool ScaleSizeForDpi(SIZE& size, int dpiX, int dpiY)
{
    // The DPI helper leaves lengths at 96 DPI or less unscaled.
    auto factor = [](int dpi) {
        // 120 dpi gives 1.25, rounded to 1; 144 dpi gives 1.5, rounded to 2; 168 dpi gives 1.75,
        // rounded to 2.
        const double f = dpi > 96 ? dpi / 96.0 : 1.0;
        return static_cast<LONG>(std::round(std::max(1.0, f)));
    };
    const LONG fx = factor(dpiX);
    const LONG fy = factor(dpiY);
    if (fx == 1 && fy == 1)
        return false;
    size.cx *= fx;
    size.cy *= fy;
    return true;
}

bool ScaleSizeForDpi(SIZE& size)
{
    return ScaleSizeForDpi(size, GetScreenDpiX(), GetScreenDpiY());
}

SIZE ScaledSquareForDpi(LONG side)
{
    SIZE size{side, side};
    // Side 16 at 144 dpi gives 32 x 32; at 120 dpi it stays 16 x 16.
    ScaleSizeForDpi(size);
    return size;
}
