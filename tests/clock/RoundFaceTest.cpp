/*
 * Renders the round clock face into a CDibSection through the ClockTest fixture and checks pixels
 * at face points, the window's size, region and resizing rules, face pictures loaded from PNG
 * files, and the layers kept between renders. The fixture makes the window 800 pixels and gives
 * each hand and the marks a colour of its own, so At can identify them by sampling the pixel under
 * a point given in face units. A message-box handler counts boxes instead of showing them. Helpers
 * write test pictures to the temp folder with GDI+'s PNG encoder and save screenshots next to the
 * build folder.
 */
#include "clock/FaceGeometry.h"
#include "framework/MessageBox.h"

#include "ClockTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

using namespace clocktest;

namespace {

constexpr double pi = std::numbers::pi;

// Colours the hands are told apart by.
constexpr COLORREF kHour = RGB(255, 0, 0);
constexpr COLORREF kMinute = RGB(0, 255, 0);
constexpr COLORREF kSecond = RGB(0, 0, 255);
constexpr COLORREF kAlarm = RGB(255, 255, 0);
constexpr COLORREF kMarks = RGB(220, 220, 220);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// GDI+ returns all encoders in one block of the given size in bytes: the ImageCodecInfo array
// followed by the strings it points to. The buffer is therefore sized in bytes rather than by
// count, and it must outlive the scan. The function returns false when no encoder has the MIME
// type.
bool FindEncoder(const wchar_t* mime, CLSID& clsid)
{
    UINT count = 0, bytes = 0;
    if (Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || !bytes)
        return false;
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::DllExports::GdipGetImageEncoders(count, bytes, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, mime) == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool SavePng(Gdiplus::Bitmap& bitmap, const std::wstring& path)
{
    CLSID png;
    return FindEncoder(L"image/png", png) && bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

std::wstring TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// A picture file: one colour, or transparent in its top-left quarter.
std::wstring WritePicture(const wchar_t* name, int width, int height, Gdiplus::Color color,
                          bool clearCorner = false)
{
    // 32bpp ARGB keeps the cleared quarter at alpha 0 in the saved file.
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, clearCorner && x < width / 2 && y < height / 2 ? Gdiplus::Color(0, 0, 0, 0) : color);
    const std::wstring path = TempPath(name);
    // EXPECT rather than ASSERT, so the path is returned even when saving fails.
    EXPECT_TRUE(SavePng(bitmap, path));
    return path;
}

// For a person to look at: the layered window's bitmap as a PNG in build/screenshots.
void SaveScreenshot(const CDibSection& dib, const wchar_t* name)
{
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder = module;
    // The first cut removes the executable's name and leaves its folder; the second removes that
    // folder, so screenshots go to a sibling folder.
    folder = folder.substr(0, folder.find_last_of(L"\\/"));   // build/tests
    folder = folder.substr(0, folder.find_last_of(L"\\/")) + L"\\screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    // The bitmap is built over the DIB's own bits with its stride and read as premultiplied ARGB.
    Gdiplus::Bitmap picture(dib.Width(), dib.Height(), dib.Stride(), PixelFormat32bppPARGB, dib.GetBits());
    EXPECT_TRUE(SavePng(picture, folder + L"\\" + name));
}

// Nothing drawn: blue, green, red and alpha 1.
bool IsClear(const Bgra& p) { return p.b == 1 && p.g == 1 && p.r == 1 && p.a == 1; }

// Both globals are written by CountBox; the fixture's constructor zeroes the count.
int g_boxes = 0;
std::wstring g_boxText;
// Answers IDOK without showing anything, keeping the text of the latest box.
int CountBox(HWND, const std::wstring& text, const std::wstring&, UINT)
{
    ++g_boxes;
    g_boxText = text;
    return IDOK;
}

// An 800-pixel face at 10:10:30 with hands in colours of their own.
class RoundFaceTest : public ClockTest {
protected:
    RoundFaceTest()
    {
        Options().SizeRoundWndPixels = 800;
        Options().ColorHandHour = kHour;
        Options().ColorHandMinute = kMinute;
        Options().ColorHandSecond = kSecond;
        Options().ColorHandAlarm = kAlarm;
        Options().ColorMarks = kMarks;
        g_boxes = 0;
        SetMessageBoxHandler(CountBox);
    }
    // The handler is removed so it does not outlive the fixture that counts through it.
    ~RoundFaceTest() override { SetMessageBoxHandler(nullptr); }

    // Each call draws into a fresh DIB the current size of the window.
    std::unique_ptr<CDibSection> Render()
    {
        auto dib = std::make_unique<CDibSection>(WindowSize());
        EXPECT_TRUE(dib->IsValid());
        EXPECT_TRUE(m_clock->RenderFace(*dib));
        return dib;
    }

    // The pixel under a face point given along an angle and across it.
    static Bgra At(const CDibSection& dib, double angle, double along, double across = 0.0)
    {
        const POINT p = FacePoint(angle, along, across);
        const double scale = FaceScale(dib.Width(), 32);
        // At 800 pixels the scale works out to 0.08 pixels per unit, the factor the centre-line
        // check below uses; here the result is truncated rather than rounded.
        return PixelOf(dib, static_cast<int>(p.x * scale), static_cast<int>(p.y * scale));
    }

    // Hand angles at the fixture's time, 10:10:30.
    static double Angle(int type) { return HandAngle(type, 10, 10, 30, 0); }
    static double AlarmAt16() { return HandAngle(HAND_ALARM, 16, 0, 0, 0); } // 4 o'clock

    // The colours a user sees, for the screenshots.
    void UseDefaultColours()
    {
        // A default-constructed COptionsClock holds the colours a user starts with.
        COptionsClock defaults;
        Options().ColorHandHour = defaults.ColorHandHour;
        Options().ColorHandMinute = defaults.ColorHandMinute;
        Options().ColorHandSecond = defaults.ColorHandSecond;
        Options().ColorHandAlarm = defaults.ColorHandAlarm;
        Options().ColorMarks = defaults.ColorMarks;
    }
};

TEST_F(RoundFaceTest, DrawsTheMarksAndEveryHandWhereTheTimeSays)
{
    AddAlarm(16, 0, 0);
    MakeClock();
    auto dib = Render();

    // Angle 0 is 3 o'clock. Marks lie 4683 units out, a minute is 6 degrees, and at 3 degrees the
    // sample falls between two marks on black.
    Bgra p = At(*dib, 0.0, 4683);
    EXPECT_TRUE(IsNear(p, kMarks)) << "long mark at 3 o'clock: " << Describe(p);
    p = At(*dib, 6 * pi / 180, 4750);
    EXPECT_TRUE(IsNear(p, kMarks)) << "short mark at 1 minute: " << Describe(p);
    p = At(*dib, 3 * pi / 180, 4683);
    EXPECT_TRUE(IsNear(p, kBlack)) << "between two marks: " << Describe(p);
    p = At(*dib, 0.0, 4000);
    EXPECT_TRUE(IsNear(p, kBlack)) << "inside the marks: " << Describe(p);

    // Sampled off the hand's axis by the given amount, so that the point hits the hand's body
    // rather than its lighter centre line.
    p = At(*dib, Angle(HAND_HOUR), 1000, 80);
    EXPECT_TRUE(IsNear(p, kHour)) << "hour hand: " << Describe(p);
    p = At(*dib, Angle(HAND_MINUTE), 1500, 70);
    EXPECT_TRUE(IsNear(p, kMinute)) << "minute hand: " << Describe(p);
    p = At(*dib, Angle(HAND_SECOND), 3000);
    EXPECT_TRUE(IsNear(p, kSecond)) << "second hand: " << Describe(p);
    p = At(*dib, AlarmAt16(), 3000);
    EXPECT_TRUE(IsNear(p, kAlarm)) << "alarm hand: " << Describe(p);

    // Past the tips there is only the black face.
    for (int type : {HAND_HOUR, HAND_MINUTE}) {
        // Past 2900 units on the hour hand and 3900 on the minute hand there must be face, not
        // hand.
        p = At(*dib, Angle(type), type == HAND_HOUR ? 2900 : 3900);
        EXPECT_TRUE(IsNear(p, kBlack)) << "beyond hand " << type << ": " << Describe(p);
    }
    // Wide hands have a light centre line, thinner than two pixels here.
    const POINT centre = FacePoint(Angle(HAND_MINUTE), 1500, 0);
    // kMinute has no red, so any red above 64 in the 3x3 pixels round the hand's axis can only
    // come from the lighter centre line.
    int lightest = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            lightest = std::max(lightest, PixelOf(*dib, RoundHalfAway(centre.x * 0.08) + dx,
                                                  RoundHalfAway(centre.y * 0.08) + dy).r);
    EXPECT_GT(lightest, 64) << "the minute hand's centre line";
}

// The 16:00 alarm is 5 h 49 m 30 s after 10:10:30, so its hand shows at 4 o'clock. Changing the
// alarm to 23:00 puts it past the twelve-hour limit of 22:10:30, and 9:00 has already passed.
TEST_F(RoundFaceTest, TheAlarmHandShowsOnlyWhileAnAlarmLiesAhead)
{
    CAlarm* alarm = AddAlarm(16, 0, 0);
    MakeClock();
    ASSERT_TRUE(IsNear(At(*Render(), AlarmAt16(), 3000), kAlarm));

    struct Case {
        const char* what;
        void (*change)(CAlarm& alarm);
        bool list;
    } cases[] = {
        {"inactive", [](CAlarm& a) { a.m_bActive = false; }, true},
        {"more than 12 hours ahead", [](CAlarm& a) { a.m_stDateTime.wHour = 23; }, true},
        {"passed", [](CAlarm& a) { a.m_stDateTime.wHour = 9; }, true},
        {"no alarm list", [](CAlarm&) {}, false},
    };
    // Each case starts from this copy, so the changes do not pile up.
    const CAlarm original(*alarm);
    for (const Case& c : cases) {
        *alarm = original;
        c.change(*alarm);
        // Nulling g_pAlarms detaches the list.
        g_pAlarms = c.list ? &m_alarms : nullptr;
        // The hand keeps its angle but is not drawn.
        const Bgra p = At(*Render(), AlarmAt16(), 3000);
        EXPECT_TRUE(IsNear(p, kBlack)) << c.what << ": " << Describe(p);
    }
    *alarm = original;
    // The fixture's list goes back before the last check, which shows the hand is drawn again.
    g_pAlarms = &m_alarms;
    EXPECT_TRUE(IsNear(At(*Render(), AlarmAt16(), 3000), kAlarm));
}

// SetHandsTime's second argument asks for a redraw, but only when some hand has moved past its
// threshold. At 99 ms nothing moves and nothing renders. One second on, the second hand moves and
// one render follows. Five seconds on, the minute hand moves, but with no redraw asked.
TEST_F(RoundFaceTest, HandsMoveOnlyPastTheirThresholdsAndRedrawThen)
{
    MakeClock();
    const double minute = m_clock->GetHand(HAND_MINUTE).m_dAngle;
    const double hour = m_clock->GetHand(HAND_HOUR).m_dAngle;
    int renders = m_clock->GetRenderCount();

    SYSTEMTIME t = g_now;
    t.wMilliseconds = 99; // below every threshold
    m_clock->SetHandsTime(t, true);
    EXPECT_EQ(m_clock->GetRenderCount(), renders);

    t = g_now;
    AddSeconds(t, 1); // the second hand moves, the minute hand (5 s) not
    m_clock->SetHandsTime(t, true);
    EXPECT_EQ(m_clock->GetRenderCount(), renders + 1);
    EXPECT_DOUBLE_EQ(m_clock->GetHand(HAND_MINUTE).m_dAngle, minute);

    AddSeconds(t, 4); // 5 s after the minute hand was set
    m_clock->SetHandsTime(t, false);
    EXPECT_GT(m_clock->GetHand(HAND_MINUTE).m_dAngle, minute);
    EXPECT_DOUBLE_EQ(m_clock->GetHand(HAND_HOUR).m_dAngle, hour);
    EXPECT_EQ(m_clock->GetRenderCount(), renders + 1) << "no redraw asked";

    // The alarm hand follows the next alarm's time of day.
    AddAlarm(16, 0, 0);
    // Once the alarm is in the list, the next SetHandsTime brings the alarm hand to its angle.
    m_clock->SetHandsTime(t, false);
    EXPECT_NEAR(m_clock->GetHand(HAND_ALARM).m_dAngle, AlarmAt16(), 1e-12);
}

TEST_F(RoundFaceTest, PictureFaceHasMarksOnlyWhenAsked)
{
    const Gdiplus::Color green(255, 0, 128, 0);
    Options().ImagePathFileRound = WritePicture(L"clock-face-green.png", 400, 400, green);
    MakeClock();
    ASSERT_TRUE(m_clock->HasFaceImage());

    Options().DrawMarks = true;
    auto dib = Render();
    // With DrawMarks set, the mark at 4683 units is drawn over the picture, while 4000 units shows
    // the picture's green.
    EXPECT_TRUE(IsNear(At(*dib, 0.0, 4683), kMarks)) << Describe(At(*dib, 0.0, 4683));
    EXPECT_TRUE(IsNear(At(*dib, 0.0, 4000), RGB(0, 128, 0))) << Describe(At(*dib, 0.0, 4000));

    Options().DrawMarks = false;
    dib = Render();
    EXPECT_TRUE(IsNear(At(*dib, 0.0, 4683), RGB(0, 128, 0))) << Describe(At(*dib, 0.0, 4683));

    // The black disc keeps its marks whatever the option says.
    Options().ImagePathFileRound.clear();
    // LoadFaceImage reads the path option again; an empty path brings back the black disc, which
    // draws marks whatever DrawMarks says.
    m_clock->LoadFaceImage();
    dib = Render();
    EXPECT_TRUE(IsNear(At(*dib, 0.0, 4683), kMarks)) << Describe(At(*dib, 0.0, 4683));
}

TEST_F(RoundFaceTest, UntouchedPixelsStayClearButClickable)
{
    Options().ImagePathFileRound =
        WritePicture(L"clock-face-corner.png", 400, 400, Gdiplus::Color(255, 0, 0, 255), true);
    MakeClock();
    auto dib = Render();
    // Where the picture is transparent, the pixel holds the clear value whose alpha of 1 still
    // lets the layered window take clicks, as the test's name says.
    EXPECT_TRUE(IsClear(PixelOf(*dib, 5, 5))) << Describe(PixelOf(*dib, 5, 5));
    EXPECT_TRUE(IsNear(PixelOf(*dib, 795, 795), RGB(0, 0, 255))) << Describe(PixelOf(*dib, 795, 795));
}

TEST_F(RoundFaceTest, TheDiscWithoutAPictureIsAnEllipseInTheBitmapItself)
{
    MakeClock();
    ASSERT_FALSE(m_clock->HasFaceImage());
    auto dib = Render();
    // Outside the circle, corners included, the pixels stay clear but clickable.
    for (const POINT p : {POINT{5, 5}, POINT{794, 5}, POINT{5, 794}, POINT{794, 794}, POINT{740, 60}}) {
        const Bgra pixel = PixelOf(*dib, p.x, p.y);
        EXPECT_TRUE(IsClear(pixel)) << p.x << "," << p.y << ": " << Describe(pixel);
    }
    // Inside it, just within the rim, the disc is opaque black.
    for (const POINT p : {POINT{670, 130}, POINT{130, 670}, POINT{400, 6}}) {
        const Bgra pixel = PixelOf(*dib, p.x, p.y);
        EXPECT_TRUE(IsNear(pixel, kBlack)) << p.x << "," << p.y << ": " << Describe(pixel);
    }
    UseDefaultColours();
    SaveScreenshot(*Render(), L"round-face-no-picture.png");
}

TEST_F(RoundFaceTest, WithoutGdiPlusTheFaceIsLeftClear)
{
    MakeClock();
    // With GDI+ marked as not started, the whole bitmap, centre included, must stay clear. The
    // flag is set back right after the render so that the rest of the test runs with GDI+ started.
    g_gdiPlus.started = false;
    std::unique_ptr<CDibSection> dib = Render();
    g_gdiPlus.started = true;
    for (const POINT p : {POINT{400, 400}, POINT{400, 100}, POINT{5, 5}}) {
        const Bgra pixel = PixelOf(*dib, p.x, p.y);
        EXPECT_TRUE(IsClear(pixel)) << p.x << "," << p.y << ": " << Describe(pixel);
    }
}

TEST_F(RoundFaceTest, PicturesBelowTheSmallestFaceAreDropped)
{
    Options().ImagePathFileRound = WritePicture(L"clock-face-20.png", 20, 20, Gdiplus::Color(255, 9, 9, 9));
    MakeClock(false);
    // A 20-pixel picture is dropped, a 32-pixel one is kept, and a missing file leaves no picture.
    EXPECT_FALSE(m_clock->HasFaceImage());
    Options().ImagePathFileRound = WritePicture(L"clock-face-32.png", 32, 32, Gdiplus::Color(255, 9, 9, 9));
    m_clock->LoadFaceImage();
    EXPECT_TRUE(m_clock->HasFaceImage());
    Options().ImagePathFileRound = TempPath(L"clock-face-missing.png");
    m_clock->LoadFaceImage();
    EXPECT_FALSE(m_clock->HasFaceImage());
}

TEST_F(RoundFaceTest, TheWindowIsAnEllipseOfTheStoredSide)
{
    MakeClock();
    EXPECT_EQ(WindowSize().cx, 800);
    EXPECT_EQ(WindowSize().cy, 800);
    // GetWindowRgn copies into an existing region, so one is created first and deleted at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(Hwnd(), region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 400, 400));
    EXPECT_TRUE(PtInRegion(region, 400, 2));
    EXPECT_FALSE(PtInRegion(region, 5, 5)) << "the corners are outside";
    DeleteObject(region);
}

TEST_F(RoundFaceTest, ResizingKeepsTheWindowSquareAndDrawsOnce)
{
    Options().SizeRoundWndPixels = 356;
    MakeClock();
    const int renders = m_clock->GetRenderCount();
    // The smaller side wins: a 300 by 356 request gives 300 by 300, and the option stores the new
    // side.
    SetWindowPos(Hwnd(), nullptr, 0, 0, 300, 356, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(WindowSize().cx, 300);
    EXPECT_EQ(WindowSize().cy, 300);
    EXPECT_EQ(Options().SizeRoundWndPixels, 300);
    // The rule's own resize does not run the rule a second time.
    EXPECT_EQ(m_clock->GetRenderCount(), renders + 1);

    SetWindowPos(Hwnd(), nullptr, 0, 0, 300, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A 20-pixel side is raised to 32 on both axes.
    EXPECT_EQ(WindowSize().cx, 32);
    EXPECT_EQ(WindowSize().cy, 32);
    EXPECT_EQ(Options().SizeRoundWndPixels, 32);

    // The digital face has no such rule.
    Options().RoundFace = false;
    SetWindowPos(Hwnd(), nullptr, 0, 0, 200, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(WindowSize().cx, 200);
    EXPECT_EQ(WindowSize().cy, 40);
}

TEST_F(RoundFaceTest, EmptyOrEnormousWindowsDrawNothing)
{
    MakeClock();
    int renders = m_clock->GetRenderCount();
    // The round face's rule is off while sizing, so the requested sizes stand; it is switched on
    // only for RenderLayered, which must refuse without rendering.
    Options().RoundFace = false; // let the sizes stand
    for (SIZE size : {SIZE{0, 0}, SIZE{0, 300}, SIZE{20000, 20000}}) {
        SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const SIZE actual = WindowSize();
        // The system may keep the window at a drawable size, and then the case has nothing to
        // check.
        if (IsDrawableFaceSize(actual))
            continue; // the system kept the window smaller than asked
        Options().RoundFace = true;
        EXPECT_FALSE(m_clock->RenderLayered()) << actual.cx << "x" << actual.cy;
        EXPECT_EQ(m_clock->GetRenderCount(), renders);
        Options().RoundFace = false;
    }
    CDibSection empty(SIZE{0, 0});
    EXPECT_FALSE(m_clock->RenderFace(empty));
    EXPECT_EQ(m_clock->GetRenderCount(), renders);
}

TEST_F(RoundFaceTest, ZoomToThePictureSize)
{
    Options().SizeRoundWndPixels = 356;
    MakeClock();
    // Without a picture, nothing is zoomed.
    EXPECT_FALSE(m_clock->ZoomToImageSize()) << "no picture";

    Options().RoundFace = false;
    Options().ImagePathFileRound = WritePicture(L"clock-face-300.png", 300, 200, Gdiplus::Color(255, 1, 2, 3));
    m_clock->LoadFaceImage();
    EXPECT_TRUE(m_clock->ZoomToImageSize());
    // Zooming switches the round face on, and a 300 by 200 picture gives a 300-pixel square with
    // no box.
    EXPECT_TRUE(Options().RoundFace);
    EXPECT_EQ(WindowSize().cx, 300);
    EXPECT_EQ(WindowSize().cy, 300);
    EXPECT_EQ(g_boxes, 0);

    Options().PosX = 1700;
    Options().PosY = 4;
    Options().ImagePathFileRound = WritePicture(L"clock-face-3000.png", 3000, 2000, Gdiplus::Color(255, 1, 2, 3));
    m_clock->LoadFaceImage();
    EXPECT_TRUE(m_clock->ZoomToImageSize());
    EXPECT_EQ(g_boxes, 1);
    EXPECT_EQ(g_boxText, L"Warning: Size of the image is more than screen size.");
    // A 3000-pixel picture is capped at 1080 with a warning. The window is moved so that it fits:
    // x goes from 1700 to 1920 - 1080 = 840 and y from 4 to 0, both in the options and in the real
    // window.
    EXPECT_EQ(WindowSize().cx, 1080);
    EXPECT_EQ(WindowSize().cy, 1080);
    EXPECT_EQ(Options().PosX, 1920 - 1080);
    EXPECT_EQ(Options().PosY, 0);
    RECT rc{};
    GetWindowRect(Hwnd(), &rc);
    EXPECT_EQ(rc.left, 840);
    EXPECT_EQ(rc.top, 0);
}

namespace {

bool SamePixels(const CDibSection& a, const CDibSection& b)
{
    // Sizes are compared first so that the byte count, stride times height, is valid for both; it
    // covers whole rows, padding included.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.GetBits(), b.GetBits(), static_cast<size_t>(a.Stride()) * a.Height()) == 0;
}

} // namespace

// The picture (or the disc), the marks and the slower hands are kept between
// renders; what a tick draws on them must be, pixel for pixel, what drawing
// everything afresh gives: for the second hand at every second, and when the
// minute and hour hands move too.
TEST_F(RoundFaceTest, KeptLayersGiveTheSamePixelsAsAFullRender)
{
    struct Case {
        const char* what;
        bool picture;
        int side;
    };
    const Case cases[] = {
        {"picture, 356 px", true, 356},
        {"picture, 800 px", true, 800},
        {"disc, 101 px", false, 101},
    };
    // The empty wide literal before the macro makes the concatenated path a wide string.
    const std::wstring picture = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    for (const Case& c : cases) {
        UseDefaultColours();
        Options().SizeRoundWndPixels = c.side;
        Options().ImagePathFileRound = c.picture ? picture : L"";
        AddAlarm(16, 0, 0);
        MakeClock();
        ASSERT_EQ(m_clock->HasFaceImage(), c.picture);
        SYSTEMTIME t = g_now;
        auto previous = Render();
        for (int second = 1; second <= 61; ++second) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << second << " s on");
            // Sixty one-second steps move the second hand, and the last step jumps 300 seconds so
            // that the minute and hour hands move too.
            AddSeconds(t, second == 61 ? 300 : 1);
            m_clock->SetHandsTime(t, false);
            const auto kept = Render();
            // The kept render must differ from the previous one, or the comparison after it would
            // prove nothing.
            EXPECT_FALSE(SamePixels(*previous, *kept)) << "the hands did not move";
            // Dropping the kept layers makes the next Render draw everything afresh, which is then
            // compared with the kept render.
            m_clock->LoadFaceImage(); // nothing kept any more
            previous = Render();
            ASSERT_TRUE(SamePixels(*kept, *previous));
        }
        // A new clock and a list with a single alarm for the next case.
        m_clock.reset();
        m_alarms.Clear();
    }
}

// A change of the size, the picture or a colour reaches the pixels at the
// next render, though the layers under the second hand were kept.
TEST_F(RoundFaceTest, KeptLayersFollowEveryChangeOfTheirLooks)
{
    const std::wstring green = WritePicture(L"clock-face-keep-green.png", 400, 400, Gdiplus::Color(255, 0, 128, 0));
    const std::wstring red = WritePicture(L"clock-face-keep-red.png", 400, 400, Gdiplus::Color(255, 200, 0, 0));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"smaller window",
         [this] {
             SetWindowPos(Hwnd(), nullptr, 0, 0, 600, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"marks colour", [this] { Options().ColorMarks = RGB(10, 200, 250); }},
        {"marks switched off", [this] { Options().DrawMarks = false; }},
        {"marks margin", [this] { Options().MarkMarginKoef = 0.05f; }},
        {"long marks", [this] { Options().HourMarkLengthKoef = 0.08f; }},
        {"short marks", [this] { Options().SecondMarkLengthKoef = 0.05f; }},
        {"hour hand colour", [this] { Options().ColorHandHour = RGB(1, 2, 3); }},
        {"minute hand colour", [this] { Options().ColorHandMinute = RGB(4, 5, 6); }},
        {"second hand colour", [this] { Options().ColorHandSecond = RGB(7, 8, 9); }},
        {"alarm hand colour", [this] { Options().ColorHandAlarm = RGB(10, 11, 12); }},
        {"alarm gone", [this] { m_alarms.GetAt(0)->m_bActive = false; }},
        {"alarm hand moved",
         [this] {
             m_alarms.GetAt(0)->m_stDateTime.wHour = 18;
             // The alarm hand moves only when SetHandsTime reads the changed alarm.
             m_clock->SetHandsTime(g_now, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Options go back to their defaults in each case, so one case's change does not carry into
        // the next.
        Options() = COptionsClock();
        Options().SizeRoundWndPixels = 800;
        Options().ShortCutShow = 0;
        Options().PosX = 100;
        Options().PosY = 50;
        Options().ImagePathFileRound = green;
        AddAlarm(16, 0, 0);
        MakeClock();
        const auto before = Render();
        // A second render so that the layers are kept before the change.
        Render(); // and kept

        c.change();
        const auto changed = Render();
        m_clock->LoadFaceImage();
        const auto full = Render();
        // The render after the change must equal a full render and must differ from the one before
        // the change.
        EXPECT_TRUE(SamePixels(*changed, *full));
        EXPECT_FALSE(SamePixels(*before, *full)) << "the change does not show";
        m_clock.reset();
        m_alarms.Clear();
    }

    // Another picture, the same size and options.
    Options().ImagePathFileRound = green;
    MakeClock();
    ASSERT_TRUE(IsNear(At(*Render(), 0.0, 4000), RGB(0, 128, 0)));
    Options().ImagePathFileRound = red;
    // Same size and options; only the file differs, so LoadFaceImage must replace the kept
    // picture.
    m_clock->LoadFaceImage();
    EXPECT_TRUE(IsNear(At(*Render(), 0.0, 4000), RGB(200, 0, 0))) << Describe(At(*Render(), 0.0, 4000));
}

// For a person to look at (and the README): the default picture face in its
// default colours at 10:08:22 in the evening, the four hands well apart, with
// the alarm hand of the alarm at 7:00 the next morning, as the layered window gets it.
TEST_F(RoundFaceTest, WritesAScreenshotOfTheFace)
{
    UseDefaultColours();
    Options().SizeRoundWndPixels = 356;
    Options().ImagePathFileRound = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    g_now = MakeTime(2001, 10, 17, 22, 8, 22);
    // At 22:08:22, an alarm at 7:00 the next day is 8 h 51 m 38 s ahead, within the twelve-hour
    // limit, so its hand shows.
    AddAlarm(7, 0, 0, true, 1);
    MakeClock();
    ASSERT_TRUE(m_clock->HasFaceImage());
    auto dib = Render();
    const Bgra alarm = At(*dib, HandAngle(HAND_ALARM, 7, 0, 0, 0), 3000);
    // The default alarm colour is checked only as red well above green.
    EXPECT_GT(alarm.r, alarm.g + 100) << "the red alarm hand at 7 o'clock: " << Describe(alarm);
    SaveScreenshot(*dib, L"round-face.png");
}

} // namespace
