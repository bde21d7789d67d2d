/*
 * Tests the picture helpers over GDI+ and GDI: the GDI+ start-up record, the 32-bit DIB section
 * wrapper, PNG loading from resources and files, mean luminance, bitmaps and image lists built
 * from PNG resources, size lookup with fall-backs, DPI scaling of sizes and colour-code
 * resolution. Most fixtures derive from GdiPlusTest, while the session tests drive StartGdiPlus
 * and the g_gdiPlus record directly and flip its started flag. Expected pixels are mostly derived
 * from the same resource loaded through LoadPngResource and read with PixelOf, not from literal
 * tables. Every HBITMAP, HDC and image list a test creates is released inside that test.
 */
#include "core/ColorCodes.h"
#include "core/DibSection.h"
#include "core/ImageHelpers.h"
#include "framework/Dpi.h"

#include "ImageTestSupport.h"

#include <cmath>
#include <cstring>

using namespace imagetest;

namespace {

// Placing L"" before the narrow TEST_DATA_DIR literal makes the joined literal wide, so the folder
// can be used as a wchar_t path.
const wchar_t kDataDir[] = L"" TEST_DATA_DIR;

std::wstring DataFile(const wchar_t* name)
{
    return std::wstring(kDataDir) + L"/" + name;
}

// The picture as it lands on the black of a fresh compatible bitmap.
Bgra OnBlack(const Gdiplus::Color& c)
{
    // Multiplies each channel by alpha with rounding, as a straight-alpha pixel composited onto
    // black gives. Example: blue 255 at alpha 128 gives (255*128+127)/255 = 128, the value the
    // pattern's half blue pixel is expected to show.
    auto over = [&](BYTE v) { return static_cast<uint8_t>((v * c.GetA() + 127) / 255); };
    // Alpha is set to 0 because NearlyEqual never compares it.
    return Bgra{over(c.GetB()), over(c.GetG()), over(c.GetR()), 0};
}

bool NearlyEqual(const Bgra& a, const Bgra& b)
{
    // Allows one step of difference per colour channel to absorb rounding in GDI+ drawing. Alpha
    // is not compared.
    return std::abs(a.b - b.b) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.r - b.r) <= 1;
}

// True when the bitmap's bits are not left locked by an earlier call.
bool CanLockAgain(Gdiplus::Bitmap& bitmap)
{
    // Locks the whole picture for writing in 32bppARGB and releases it at once. The lock fails if
    // an earlier LockBits was never matched by UnlockBits.
    Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    bitmap.UnlockBits(&data);
    return true;
}

} // namespace

TEST(GdiPlusSession, StartsOnce)
{
    // Asserts that after StartGdiPlus the shared record is marked started and holds a non-zero
    // token.
    StartGdiPlus();
    EXPECT_TRUE(g_gdiPlus.started);
    EXPECT_NE(g_gdiPlus.token, 0u);
}

TEST(GdiPlusSession, OnlyAStartThatSucceededCounts)
{
    // Static so the capture-free lambda below can read it; only a lambda without captures converts
    // to the plain function pointer the hook takes.
    static Gdiplus::Status answer = Gdiplus::Ok;
    // The fake start-up writes token 77 only when it reports Ok, so the token check below can tell
    // whether Startup copied a token after a failure.
    SetGdiplusStartupForTests([](ULONG_PTR* token, const Gdiplus::GdiplusStartupInput*,
                                 Gdiplus::GdiplusStartupOutput*) -> Gdiplus::Status {
        if (answer == Gdiplus::Ok)
            *token = 77;
        return answer;
    });
    // Two failing statuses and one success; each one must come back unchanged from Startup and set
    // started only on Ok.
    const struct {
        Gdiplus::Status status;
        bool started;
    } cases[] = {
        {Gdiplus::GenericError, false},
        {Gdiplus::UnsupportedGdiplusVersion, false},
        {Gdiplus::Ok, true},
    };
    for (const auto& c : cases) {
        answer = c.status;
        GdiPlusEx session;
        EXPECT_EQ(session.Startup(), c.status);
        EXPECT_EQ(session.started, c.started) << c.status;
        EXPECT_EQ(session.token, c.started ? 77u : 0u) << "nothing to shut down after a failed start";
        session.started = false; // the fake token is no session to end
    }
    // Removes the fake so later tests reach the real GDI+ start-up.
    SetGdiplusStartupForTests(nullptr);
}

TEST(GdiPlusSession, WithoutItNoPictureIsLoaded)
{
    StartGdiPlus();
    // Marks the shared session as not started without shutting GDI+ down, so each loader must
    // check the flag itself.
    g_gdiPlus.started = false;
    std::unique_ptr<Gdiplus::Bitmap> resource(LoadPngResource(L"\"TEST-PATTERN\""));
    std::unique_ptr<Gdiplus::Bitmap> file(LoadImageFile(DataFile(L"images/pattern-3x2.png").c_str()));
    HBITMAP bitmap = CreateBitmapFromPngResource(L"\"TEST-PATTERN\"", SIZE{0, 0}, nullptr);
    // Restored before the expectations run, so a failed check cannot leave later tests without a
    // session.
    g_gdiPlus.started = true;
    EXPECT_EQ(resource, nullptr);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(bitmap, nullptr);
    if (bitmap)
        DeleteObject(bitmap);
}

// ---------------------------------------------------------------- CDibSection

TEST(DibSection, SideOfZeroOrLessLeavesItEmpty)
{
    // Covers zero width, zero height, negative width and both zero; each must leave every accessor
    // returning null.
    for (SIZE size : {SIZE{0, 10}, SIZE{10, 0}, SIZE{-3, 5}, SIZE{0, 0}}) {
        CDibSection dib(size);
        EXPECT_FALSE(dib.IsValid());
        EXPECT_EQ(dib.GetBitmap(), nullptr);
        EXPECT_EQ(dib.GetInfo(), nullptr);
        EXPECT_EQ(dib.GetBits(), nullptr);
    }
}

TEST(DibSection, IsA32BitTopDownBitmap)
{
    CDibSection dib(SIZE{3, 2});
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.BytesPerPixel(), 4);
    // 32-bit rows are always a multiple of 4 bytes, so a 3-pixel row needs no padding and the
    // stride is 3*4 = 12.
    EXPECT_EQ(dib.RowFill(), 0);
    EXPECT_EQ(dib.Stride(), 12);

    const BITMAPINFOHEADER& header = dib.GetInfo()->bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    // A negative height makes the DIB top-down, so the first row in memory is the top of the
    // picture.
    EXPECT_EQ(header.biHeight, -2);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));

    DIBSECTION section{};
    // GetObjectW fills and returns the full DIBSECTION size only for a DIB section, which also
    // proves the bits pointer belongs to this bitmap.
    ASSERT_EQ(GetObjectW(dib.GetBitmap(), sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(section.dsBm.bmBits, dib.GetBits());
}

TEST(DibSection, FirstRowOfBitsIsTheTopOfThePicture)
{
    CDibSection dib(SIZE{4, 3});
    ASSERT_TRUE(dib.IsValid());
    // Clears every byte first so that any red found in row 1 can only come from the drawing.
    std::memset(dib.GetBits(), 0, static_cast<size_t>(dib.Stride()) * dib.Height());

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib.GetBitmap());
    {
        Gdiplus::Graphics graphics(dc);
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        graphics.FillRectangle(&red, 0, 0, 4, 1);
    }
    // GDI may batch drawing calls; flushing ensures the painted pixels are in the bits before they
    // are read.
    GdiFlush();
    // The bitmap is deselected before the DC is deleted so the DC does not hold it.
    SelectObject(dc, old);
    DeleteDC(dc);

    for (int x = 0; x < 4; ++x) {
        const uint8_t* top = dib.PixelAt(x, 0);
        EXPECT_EQ(top[0], 0) << x;
        EXPECT_EQ(top[1], 0) << x;
        // Bytes are stored blue, green, red, so index 2 holds the red channel.
        EXPECT_EQ(top[2], 255) << x;
        const uint8_t* below = dib.PixelAt(x, 1);
        EXPECT_EQ(below[2], 0) << x;
    }
}

// ---------------------------------------------------------------- loading

class LoadPictures : public GdiPlusTest {};

TEST_F(LoadPictures, PngResourceKeepsItsPixels)
{
    std::unique_ptr<Gdiplus::Bitmap> pattern(LoadPngResource(L"\"TEST-PATTERN\""));
    ASSERT_TRUE(pattern);
    ASSERT_EQ(pattern->GetWidth(), 3u);
    ASSERT_EQ(pattern->GetHeight(), 2u);
    // The 3x2 pattern holds opaque red, opaque green, half-alpha blue, white, a fully transparent
    // pixel and opaque grey.
    const struct {
        int x, y;
        Gdiplus::ARGB argb;
    } expected[] = {
        {0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}, {2, 0, 0x800000FF},
        {0, 1, 0xFFFFFFFF}, {1, 1, 0x00000000}, {2, 1, 0xFF808080},
    };
    for (const auto& e : expected) {
        const Gdiplus::ARGB value = PixelOf(*pattern, e.x, e.y).GetValue();
        // For a fully transparent pixel only alpha is checked; its colour channels are not
        // compared.
        if ((e.argb >> 24) == 0)
            EXPECT_EQ(value >> 24, 0u) << e.x << "," << e.y;
        else
            EXPECT_EQ(value, e.argb) << e.x << "," << e.y;
    }
}

TEST_F(LoadPictures, PngResourceNamesIgnoreCase)
{
    // The lower-case name must find the upper-case resource.
    std::unique_ptr<Gdiplus::Bitmap> lower(LoadPngResource(L"\"test-pattern\""));
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->GetWidth(), 3u);
}

TEST_F(LoadPictures, PngResourceFailuresGiveNull)
{
    // Each of these names must make the loader return null rather than a bitmap.
    const wchar_t* names[] = {
        L"\"TEST-TOO-SMALL\"",     // 9 bytes: not handed to GDI+
        L"\"TEST-NOT-A-PICTURE\"", // GDI+ cannot read it
        L"\"NO-SUCH-PICTURE\"",
        L"TEST-PATTERN", // the quotes belong to the name
    };
    for (const wchar_t* name : names)
        EXPECT_EQ(LoadPngResource(name), nullptr) << testing::PrintToString(std::wstring(name));
}

TEST_F(LoadPictures, ImageFileNeedsAPictureWithPixels)
{
    std::unique_ptr<Gdiplus::Bitmap> pattern(LoadImageFile(DataFile(L"images/pattern-3x2.png").c_str()));
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->GetWidth(), 3u);
    EXPECT_EQ(PixelOf(*pattern, 0, 0).GetValue(), 0xFFFF0000u);

    EXPECT_EQ(LoadImageFile(DataFile(L"images/not-a-picture.png").c_str()), nullptr);
    EXPECT_EQ(LoadImageFile(DataFile(L"images/too-small.png").c_str()), nullptr);
    EXPECT_EQ(LoadImageFile(DataFile(L"images/missing.png").c_str()), nullptr);
    // Passing the data folder itself checks that a directory path gives null.
    EXPECT_EQ(LoadImageFile(kDataDir), nullptr); // a folder
    EXPECT_EQ(LoadImageFile(nullptr), nullptr);
}

// ---------------------------------------------------------------- luminance

class Luminance : public GdiPlusTest {};

TEST_F(Luminance, MeanOverPixelsOfAlpha200OrMore)
{
    // Each case fills a 5x4 bitmap with one colour. The expected values scale with alpha: white at
    // alpha 200 counts as 200 of 255, while alpha 199 drops every pixel and the call fails. The
    // three weights add up to exactly 2^20, so grey keeps its value (128 stays 128) and green
    // alone gives 255*639002/2^20, about 155.4, taken as 155.
    const struct {
        const char* what;
        Gdiplus::Color color;
        bool ok;
        double value;
    } cases[] = {
        {"opaque white", Gdiplus::Color(255, 255, 255, 255), true, 1.0},
        {"opaque black", Gdiplus::Color(255, 0, 0, 0), true, 0.0},
        {"opaque mid-grey", Gdiplus::Color(255, 128, 128, 128), true, 128.0 / 255.0},
        {"white at alpha 200", Gdiplus::Color(200, 255, 255, 255), true, 200.0 / 255.0},
        {"white at alpha 199", Gdiplus::Color(199, 255, 255, 255), false, 0.0},
        {"fully transparent", Gdiplus::Color(0, 255, 255, 255), false, 0.0},
        // Weights 323591, 639002 and 85983 of 2^20: pure green is 155.
        {"opaque green", Gdiplus::Color(255, 0, 255, 0), true, 155.0 / 255.0},
    };
    for (const auto& c : cases) {
        auto bitmap = FilledBitmap(5, 4, c.color);
        // Starts from -1 so a failed call can be shown to leave the result untouched.
        double luminance = -1.0;
        EXPECT_EQ(GetImageLuminance(bitmap.get(), luminance), c.ok) << c.what;
        if (c.ok)
            EXPECT_NEAR(luminance, c.value, 1e-9) << c.what;
        else
            EXPECT_EQ(luminance, -1.0) << c.what << ": result left alone";
    }
}

TEST_F(Luminance, IgnoresPixelsBelowAlpha200)
{
    // Four pixels: opaque black, black at alpha 199 (skipped) and two opaque white. The mean of
    // the three counted pixels is (0+255+255)/3 = 170, and 170/255 = 2/3.
    auto bitmap = FilledBitmap(4, 1, Gdiplus::Color(255, 255, 255, 255));
    bitmap->SetPixel(0, 0, Gdiplus::Color(255, 0, 0, 0));
    bitmap->SetPixel(1, 0, Gdiplus::Color(199, 0, 0, 0));
    double luminance = 0.0;
    ASSERT_TRUE(GetImageLuminance(bitmap.get(), luminance));
    EXPECT_NEAR(luminance, 2.0 / 3.0, 1e-9);
}

TEST_F(Luminance, NoPictureGivesFalse)
{
    // A null bitmap must fail without writing the output.
    double luminance = -1.0;
    EXPECT_FALSE(GetImageLuminance(nullptr, luminance));
    EXPECT_EQ(luminance, -1.0);
}

// The bits are unlocked whatever the outcome, so the picture can be read and
// drawn again afterwards.
TEST_F(Luminance, LeavesTheBitsUnlockedOnEveryPath)
{
    // The 24-bit and premultiplied cases start in formats other than 32bppARGB. Because the
    // premultiplied case uses alpha 100, no pixel reaches 200 and the call reports false.
    const struct {
        const char* what;
        Gdiplus::PixelFormat format;
        Gdiplus::Color color;
        bool ok;
    } cases[] = {
        {"counted pixels", PixelFormat32bppARGB, Gdiplus::Color(255, 10, 20, 30), true},
        {"no pixel counted", PixelFormat32bppARGB, Gdiplus::Color(0, 10, 20, 30), false},
        {"converted from 24 bits", PixelFormat24bppRGB, Gdiplus::Color(255, 10, 20, 30), true},
        {"converted from premultiplied", PixelFormat32bppPARGB, Gdiplus::Color(100, 10, 20, 30), false},
    };
    for (const auto& c : cases) {
        // Cleared through a Graphics object that is destroyed before the luminance is read, so no
        // drawing is pending.
        Gdiplus::Bitmap bitmap(6, 3, c.format);
        {
            Gdiplus::Graphics graphics(&bitmap);
            graphics.Clear(c.color);
        }
        double luminance = 0.0;
        EXPECT_EQ(GetImageLuminance(&bitmap, luminance), c.ok) << c.what;
        // After each call, success or not, the bits must be lockable again and a second call must
        // give the same answer.
        EXPECT_TRUE(CanLockAgain(bitmap)) << c.what;
        EXPECT_EQ(GetImageLuminance(&bitmap, luminance), c.ok) << c.what << ", asked again";
    }
}

// ---------------------------------------------------------------- bitmaps from resources

class PngBitmaps : public GdiPlusTest {};

TEST_F(PngBitmaps, OwnSizeIsDrawnPixelForPixel)
{
    SIZE out{-1, -1};
    // SIZE{0,0} asks for the picture's own size, which is reported through out.
    HBITMAP bitmap = CreateBitmapFromPngResource(L"\"new-alarm-14\"", SIZE{0, 0}, &out);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(out.cx, 14);
    EXPECT_EQ(out.cy, 14);

    int width = 0, height = 0;
    const std::vector<Bgra> pixels = ReadPixels(bitmap, width, height);
    DeleteObject(bitmap);
    ASSERT_EQ(width, 14);
    ASSERT_EQ(height, 14);
    ASSERT_EQ(pixels.size(), 14u * 14u);

    // Loaded with a name in different case; each output pixel must match the source pixel
    // composited onto black.
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(L"\"NEW-ALARM-14\""));
    ASSERT_TRUE(picture);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            EXPECT_TRUE(NearlyEqual(pixels[y * 14 + x], OnBlack(PixelOf(*picture, x, y)))) << x << "," << y;
}

TEST_F(PngBitmaps, TransparentPartsLandOnBlack)
{
    SIZE out{};
    // The 3x2 pattern comes out in row-major order, so index 2 is (2,0), index 4 is (1,1) and
    // index 5 is (2,1).
    HBITMAP bitmap = CreateBitmapFromPngResource(L"\"TEST-PATTERN\"", SIZE{0, 0}, &out);
    ASSERT_NE(bitmap, nullptr);
    int width = 0, height = 0;
    const std::vector<Bgra> pixels = ReadPixels(bitmap, width, height);
    DeleteObject(bitmap);
    ASSERT_EQ(pixels.size(), 6u);
    // Half-alpha blue composited on black gives (255*128+127)/255 = 128 in the blue byte.
    EXPECT_TRUE(NearlyEqual(pixels[0], Bgra{0, 0, 255, 0}));   // opaque red
    EXPECT_TRUE(NearlyEqual(pixels[2], Bgra{128, 0, 0, 0}));   // half blue over black
    EXPECT_TRUE(NearlyEqual(pixels[4], Bgra{0, 0, 0, 0}));     // transparent
    EXPECT_TRUE(NearlyEqual(pixels[5], Bgra{128, 128, 128, 0}));
}

TEST_F(PngBitmaps, WantedSizeScalesThePicture)
{
    SIZE out{};
    // A non-square wanted size checks that width and height are each applied, both in out and in
    // the bitmap itself.
    HBITMAP bitmap = CreateBitmapFromPngResource(L"\"CLOCK-48\"", SIZE{32, 30}, &out);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(out.cx, 32);
    EXPECT_EQ(out.cy, 30);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 30);
    DeleteObject(bitmap);
}

TEST_F(PngBitmaps, MissingPictureGivesNullAndNoSize)
{
    SIZE out{7, 7};
    // On failure the reported size is reset to zero, replacing the 7x7 put there first.
    EXPECT_EQ(CreateBitmapFromPngResource(L"\"NO-SUCH-PICTURE\"", SIZE{16, 16}, &out), nullptr);
    EXPECT_EQ(out.cx, 0);
    EXPECT_EQ(out.cy, 0);
    // A null out pointer is accepted on the failure path as well.
    EXPECT_EQ(CreateBitmapFromPngResource(L"\"TEST-TOO-SMALL\"", SIZE{0, 0}, nullptr), nullptr);
}

TEST_F(PngBitmaps, NumberedResources)
{
    SIZE out{};
    // An integer resource id made with MAKEINTRESOURCEW must load just as a named one does.
    HBITMAP bitmap = CreateBitmapFromPngResource(MAKEINTRESOURCEW(3045), SIZE{0, 0}, &out);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(out.cx, 20);
    DeleteObject(bitmap);
}

// ---------------------------------------------------------------- sized pictures

namespace {

// The pixels of a bitmap that is deleted afterwards; none for a null bitmap.
std::vector<Bgra> TakePixels(HBITMAP bitmap)
{
    // A failed load gives an empty vector; SamePixels then treats it as no match.
    if (!bitmap)
        return {};
    int width = 0, height = 0;
    std::vector<Bgra> pixels = ReadPixels(bitmap, width, height);
    DeleteObject(bitmap);
    return pixels;
}

std::vector<Bgra> SizedPixels(const wchar_t* picture, SIZE size, const wchar_t* suffix, SIZE* out)
{
    // Reads the pixels and then deletes the bitmap, so callers get only the pixel vector.
    return TakePixels(LoadSizedPngResource(picture, size, suffix, out));
}

std::vector<Bgra> NamedPixels(const wchar_t* name, SIZE size)
{
    return TakePixels(CreateBitmapFromPngResource(name, size, nullptr));
}

bool SamePixels(const std::vector<Bgra>& a, const std::vector<Bgra>& b)
{
    // Two empty vectors count as different, so two failed loads cannot pass as identical pictures.
    if (a.size() != b.size() || a.empty())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].b != b[i].b || a[i].g != b[i].g || a[i].r != b[i].r)
            return false;
    return true;
}

} // namespace

class SizedPictures : public GdiPlusTest {};

// For each base name and wanted width the result must be pixel-identical to drawing the named
// source resource at that width. Examples: CLOCK at 32 has no exact resource and must come from
// CLOCK-48 scaled down; ABOUT at 24 must take 48 before 16.
TEST_F(SizedPictures, TakesTheWantedWidthFirstThenTheFallBackOrder)
{
    const struct {
        const wchar_t* picture;
        int wanted;
        const wchar_t* source; // the resource the picture must come from
    } cases[] = {
        {L"CLOCK", 20, L"\"CLOCK-20\""},            // present: 1:1
        {L"CLOCK", 32, L"\"CLOCK-48\""},            // 96 and 72 absent: 48 scaled down
        {L"NEW-ALARM", 20, L"\"NEW-ALARM-48\""},
        {L"NEW-ALARM", 24, L"\"NEW-ALARM-24\""},
        {L"ABOUT", 24, L"\"ABOUT-48\""},           // no 24: 48 comes before 16
        {L"MAIN-WINDOW", 12, L"\"MAIN-WINDOW-48\""},
        {L"TEST-PATTERN-NONE", 16, nullptr},
    };
    for (const auto& c : cases) {
        SIZE out{-1, -1};
        // The out size starts at -1 so the check below proves the call wrote it.
        const std::vector<Bgra> got = SizedPixels(c.picture, SIZE{c.wanted, c.wanted}, nullptr, &out);
        if (!c.source) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        EXPECT_EQ(out.cx, c.wanted);
        EXPECT_EQ(out.cy, c.wanted);
        // The expected pixels come from drawing the source resource through
        // CreateBitmapFromPngResource at the same size, so the scaling path is shared by both
        // sides.
        EXPECT_TRUE(SamePixels(got, NamedPixels(c.source, SIZE{c.wanted, c.wanted})))
            << testing::PrintToString(std::wstring(c.picture)) << " at " << c.wanted;
    }
}

TEST_F(SizedPictures, SuffixFollowsTheSize)
{
    SIZE out{};
    // SUFFIXED resolves only with the -DARK suffix at 16 pixels.
    EXPECT_FALSE(SizedPixels(L"SUFFIXED", SIZE{16, 16}, L"-DARK", &out).empty());
    EXPECT_EQ(out.cx, 16);
    // Without the suffix no resource matches, so the result is empty.
    EXPECT_TRUE(SizedPixels(L"SUFFIXED", SIZE{16, 16}, nullptr, &out).empty());
}

// ---------------------------------------------------------------- image lists

class PngImageLists : public GdiPlusTest {};

TEST_F(PngImageLists, IndexFollowsTheNames)
{
    // Each case gives names, a side and the expected image count. A missing name after the list
    // has started makes the whole call fail, a missing name before the first found one is skipped,
    // and an empty or wholly missing set gives no list.
    const struct {
        std::vector<std::wstring> names;
        LONG side;
        int count; // -1: no list
    } cases[] = {
        {{L"ALARM", L"ALARM-INACTIVE"}, 16, 2},
        {{L"alarm", L"alarm-inactive"}, 16, 2},
        {{L"ALARM"}, 32, 1},                                 // the list takes the drawn size
        {{L"ALARM", L"MISSING", L"ALARM-INACTIVE"}, 16, -1}, // a gap after the list was begun
        {{L"MISSING", L"ALARM"}, 16, 1},                     // missing before the first found: skipped
        {{L"MISSING"}, 16, -1},
        {{}, 16, -1},
    };
    for (const auto& c : cases) {
        // The side passed here becomes the icon size of the list, as the checks below show.
        HIMAGELIST list = CreateImageListFromPngResources(c.names, SIZE{c.side, c.side});
        if (c.count < 0) {
            EXPECT_EQ(list, nullptr) << testing::PrintToString(c.names);
            continue;
        }
        ASSERT_NE(list, nullptr) << testing::PrintToString(c.names);
        EXPECT_EQ(ImageList_GetImageCount(list), c.count);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(list, &cx, &cy);
        EXPECT_EQ(cx, c.side);
        EXPECT_EQ(cy, c.side);
        ImageList_Destroy(list);
    }
}

TEST_F(PngImageLists, TransparentCornersAreMaskedOut)
{
    HIMAGELIST list = CreateImageListFromPngResources({L"ALARM"}, SIZE{16, 16});
    ASSERT_NE(list, nullptr);
    CDibSection dib(SIZE{16, 16});
    ASSERT_TRUE(dib.IsValid());
    // Fills the target with white first, so a masked-out pixel is recognised by staying white.
    std::memset(dib.GetBits(), 0xFF, static_cast<size_t>(dib.Stride()) * 16);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib.GetBitmap());
    EXPECT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_Destroy(list);

    // The transparent corner must keep the white background, which shows it was masked.
    const uint8_t* corner = dib.PixelAt(0, 0);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 255);
    EXPECT_EQ(corner[2], 255);
    const uint8_t* body = dib.PixelAt(8, 3); // the clock's red rim
    // Compares red against green at a pixel of the clock's rim to confirm the picture itself was
    // drawn there.
    EXPECT_GT(body[2], body[1] + 60);
}

// ---------------------------------------------------------------- DPI and colours

TEST(ScaleSizeForDpi, WholeFactorsOfTheDpi)
{
    // Each axis scales by its own dpi/96 rounded to a whole factor, halves up, and a factor of 1
    // or less leaves the side alone. Examples: 120 gives 1.25, which rounds to 1 (unchanged); 144
    // gives 1.5, which rounds to 2 (16 becomes 32); 240 gives 2.5, which rounds to 3 (48). The
    // result is true when a side changed.
    const struct {
        int dpiX, dpiY;
        bool changed;
        LONG cx, cy;
    } cases[] = {
        {96, 96, false, 16, 16},  {72, 72, false, 16, 16},   {120, 120, false, 16, 16},
        {144, 144, true, 32, 32}, {168, 168, true, 32, 32},  {192, 192, true, 32, 32},
        {240, 240, true, 48, 48}, {144, 96, true, 32, 16},   {96, 240, true, 16, 48},
    };
    for (const auto& c : cases) {
        SIZE size{16, 16};
        EXPECT_EQ(ScaleSizeForDpi(size, c.dpiX, c.dpiY), c.changed) << c.dpiX << "x" << c.dpiY;
        EXPECT_EQ(size.cx, c.cx) << c.dpiX;
        EXPECT_EQ(size.cy, c.cy) << c.dpiY;
    }
}

// The one-argument form takes the screen's dpi, each axis its own.
TEST(ScaleSizeForDpi, UsesTheScreenDpi)
{
    const struct {
        int dpiX, dpiY;
        bool changed;
        LONG cx, cy;
    } cases[] = {
        {192, 288, true, 48, 72},
        {96, 96, false, 24, 24},
    };
    for (const auto& c : cases) {
        // 192 dpi gives factor 2 and 288 gives factor 3, so 24x24 becomes 48x72.
        SetDpiOverride(c.dpiX, c.dpiY);
        SIZE size{24, 24};
        EXPECT_EQ(ScaleSizeForDpi(size), c.changed) << c.dpiX << "x" << c.dpiY;
        EXPECT_EQ(size.cx, c.cx) << c.dpiX;
        EXPECT_EQ(size.cy, c.cy) << c.dpiY;
    }
    // Removes the override so later tests see the real screen dpi.
    SetDpiOverride(0, 0);
}

TEST(ResolveColorCode, FixedColoursPaletteAndRgb)
{
    // Codes in the 100s either resolve to a fixed colour or come back unchanged, larger RGB values
    // pass through, and negative codes give 0x7FFFFFFF.
    const struct {
        int value;
        COLORREF color;
    } fixed[] = {
        {101, 0xF6F6F6}, {103, 0xF9EAD8}, {104, 0xFFFFFF}, {106, 0x282828}, {115, 0xC77A4C},
        {122, 0x0000FF}, {135, 0x84E7FF}, {141, 0xFF0080}, {146, 0xDCDCDC}, {153, 0x808080},
        {157, 0x3C3C3C}, {163, 0x000000},
        // Codes without a fixed colour, and RGB values, pass through the palette.
        {121, 121}, {124, 124}, {130, 130}, {139, 139}, {148, 148}, {159, 159}, {100, 100}, {164, 164},
        {0xDCDCDC, 0xDCDCDC}, {0xFF0000, 0xFF0000}, {-1, 0x7FFFFFFF}, {-5000, 0x7FFFFFFF},
    };
    for (const auto& c : fixed)
        EXPECT_EQ(ResolveColorCode(c.value), c.color) << c.value;

    // Some small codes are read from the current system colours, so the expected values are
    // fetched at run time.
    EXPECT_EQ(ResolveColorCode(5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ResolveColorCode(0), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(ResolveColorCode(30), GetSysColor(COLOR_MENUBAR));
    EXPECT_EQ(ResolveColorCode(62), GetSysColor(COLOR_WINDOWTEXT));
    // Code 63 is returned unchanged rather than taken from the system colours.
    EXPECT_EQ(ResolveColorCode(63), 63u);
}

// ---------------------------------------------------------------- pictures with alpha

class AlphaPictures : public GdiPlusTest {};

TEST_F(AlphaPictures, AreDrawnPremultipliedWithTheirTransparency)
{
    SIZE out{};
    // The alpha variant must produce a 32-bit DIB section whose colour is premultiplied and whose
    // alpha byte is kept.
    HBITMAP bitmap = CreateAlphaBitmapFromPngResource(L"\"TEST-PATTERN\"", SIZE{0, 0}, &out);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(out.cx, 3);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    int width = 0, height = 0;
    const std::vector<Bgra> pixels = ReadPixels(bitmap, width, height);
    DeleteObject(bitmap);
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(L"\"TEST-PATTERN\""));
    ASSERT_TRUE(picture);
    ASSERT_EQ(pixels.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // i % 3 and i / 3 map the row-major index back to (x, y) in the 3x2 pattern.
        const Gdiplus::Color c = PixelOf(*picture, i % 3, i / 3);
        const Bgra expected = OnBlack(c); // premultiplied: the colour scaled by alpha
        EXPECT_TRUE(NearlyEqual(pixels[i], expected)) << i;
        // Alpha may differ by one step from the source.
        EXPECT_NEAR(pixels[i].a, c.GetA(), 1) << i << ": alpha kept";
    }
}

TEST_F(AlphaPictures, ImageListsBlendThemOntoAnyBackground)
{
    HIMAGELIST list = CreateAlphaImageListFromPngResources({L"ALARM", L"ALARM-INACTIVE"}, SIZE{16, 16});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // Drawing onto two different backgrounds shows the list blends per pixel rather than masking
    // against a single colour.
    for (const uint8_t background : {uint8_t{0xFF}, uint8_t{0x40}}) {
        CDibSection dib(SIZE{16, 16});
        ASSERT_TRUE(dib.IsValid());
        std::memset(dib.GetBits(), background, static_cast<size_t>(dib.Stride()) * 16);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, dib.GetBitmap());
        EXPECT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
        GdiFlush();
        SelectObject(dc, old);
        DeleteDC(dc);
        const uint8_t* corner = dib.PixelAt(0, 0);
        // Both blue and red are checked against the background byte, since memset wrote it into
        // every channel.
        EXPECT_EQ(corner[0], background) << "the transparent corner shows the background";
        EXPECT_EQ(corner[2], background);
        const uint8_t* body = dib.PixelAt(8, 3); // the clock's red rim
        EXPECT_GT(body[2], body[1] + 60);
    }
    ImageList_Destroy(list);
}
