// The program's own pictures: every resource that the windows load is present
// at the sizes they ask for, and keeps the properties the drawing code relies on.

#include "core/ImageHelpers.h"

#include "ImageTestSupport.h"
#include "res/resource.h"

using namespace imagetest;

namespace {

// A resource's base name and every square size at which it must exist.
struct PictureSizes {
    const wchar_t* picture;
    std::vector<int> sizes;
};

const std::vector<PictureSizes>& NamedPictures()
{
    // The loops below walk this list; MAIN-WINDOW-OPAQUE exists only at size 14 and is one of the
    // two menu pictures that must be fully opaque.
    static const std::vector<PictureSizes> pictures = {
        {L"ABOUT", {16, 48}},
        {L"ALARM", {16, 48}},
        {L"ALARM-INACTIVE", {16, 48}},
        {L"CALENDAR", {16, 24, 48}},
        {L"CALENDAR-DAY", {16, 24, 48}},
        {L"CALENDAR-FILTER", {16, 24, 48}},
        {L"CALENDAR-MONTH", {16, 24, 48}},
        {L"CALENDAR-TODAY", {16, 24, 48}},
        {L"CALENDAR-WEEK", {16, 24, 48}},
        {L"CALENDAR-WEEKEND", {16, 24, 48}},
        {L"COPY", {16, 24, 48}},
        {L"DELETE", {16, 24, 48}},
        {L"EDIT", {16, 24, 48}},
        {L"PASTE", {16, 24, 48}},
        {L"CLOCK", {16, 20, 24, 48}},
        {L"MAIN-WINDOW", {14, 16, 24, 48}},
        {L"NEW-ALARM", {14, 16, 24, 48}},
        {L"MAIN-WINDOW-OPAQUE", {14}},
    };
    return pictures;
}

// The width and hotspot of an icon or cursor.
struct IconFacts {
    // ok stays false when there is no icon or GetIconInfo fails; the other fields count only when
    // it is set.
    bool ok = false;
    bool isIcon = false;
    int width = 0;
    DWORD hotX = 0, hotY = 0;
};

IconFacts FactsOf(HICON icon)
{
    IconFacts facts;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return facts;
    BITMAP bitmap{};
    // A monochrome icon or cursor has only the mask bitmap, whose width matches the picture's, so
    // the width is taken from the mask then.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    facts = IconFacts{true, info.fIcon != FALSE, bitmap.bmWidth, info.xHotspot, info.yHotspot};
    // GetIconInfo hands back bitmaps that the caller must delete; the facts are copied out before
    // they go.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return facts;
}

// The two pictures of the clock's popup menu are opaque; menus show a bitmap
// as it is, so they carry the menu's own colour.
bool IsMenuPicture(const std::wstring& name)
{
    // Compared against the full quoted name with its size, not against the base name.
    return name == L"\"NEW-ALARM-14\"" || name == L"\"MAIN-WINDOW-OPAQUE-14\"";
}

} // namespace

class Artwork : public GdiPlusTest {};

TEST_F(Artwork, EveryNamedPictureLoadsAtItsSizes)
{
    for (const PictureSizes& entry : NamedPictures()) {
        for (int size : entry.sizes) {
            const std::wstring name = QuotedName(entry.picture, size);
            const std::string label = testing::PrintToString(name);
            // The picture is owned by the unique_ptr; an ASSERT ends the test at the first missing
            // picture.
            std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(name.c_str()));
            ASSERT_TRUE(picture) << label;
            EXPECT_EQ(picture->GetWidth(), static_cast<UINT>(size)) << label;
            EXPECT_EQ(picture->GetHeight(), static_cast<UINT>(size)) << label;

            // Asked for by its size, the picture is found without falling back.
            SIZE out{};
            HBITMAP bitmap = LoadSizedPngResource(entry.picture, SIZE{size, size}, nullptr, &out);
            ASSERT_NE(bitmap, nullptr) << label;
            EXPECT_EQ(out.cx, size) << label;
            DeleteObject(bitmap);
        }
    }
}

// Image lists are masked by the colour of the top-left pixel after the
// picture is drawn on black: that pixel must be transparent, and no opaque
// part may be pure black or it would vanish with the background.
TEST_F(Artwork, ListPicturesHaveATransparentCornerAndNoBlack)
{
    for (const PictureSizes& entry : NamedPictures()) {
        for (int size : entry.sizes) {
            const std::wstring name = QuotedName(entry.picture, size);
            std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(name.c_str()));
            ASSERT_TRUE(picture);
            const std::string label = testing::PrintToString(name);
            // Menu pictures are checked the other way: every pixel opaque and no transparent
            // corner.
            if (IsMenuPicture(name)) {
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        ASSERT_EQ(PixelOf(*picture, x, y).GetA(), 255) << label << " " << x << "," << y;
                continue;
            }
            EXPECT_EQ(PixelOf(*picture, 0, 0).GetA(), 0) << label;
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const Gdiplus::Color c = PixelOf(*picture, x, y);
                    // Pixels under half alpha count as background and are skipped; the black check
                    // applies only to the rest.
                    if (c.GetA() < 128)
                        continue;
                    ++opaque;
                    // A sum of 0 means red, green and blue are all 0, which is pure black.
                    EXPECT_GT(c.GetR() + c.GetG() + c.GetB(), 0) << label << " " << x << "," << y;
                }
            // Integer division: at size 16, more than 32 of the 256 pixels must be opaque; at size
            // 14, more than 24 of 196.
            EXPECT_GT(opaque, size * size / 8) << label << ": the picture is nearly empty";
        }
    }
}

TEST_F(Artwork, ChessTextureIsFourSquares)
{
    std::unique_ptr<Gdiplus::Bitmap> chess(LoadPngResource(L"\"texture-chess\""));
    ASSERT_TRUE(chess);
    ASSERT_EQ(chess->GetWidth(), 14u);
    ASSERT_EQ(chess->GetHeight(), 14u);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            // A pixel is white when x and y fall in the same half: (0,0) and (13,13) are white,
            // while (10,3) takes the other colour; GetValue compares the whole ARGB value, alpha
            // included.
            const bool white = (x < 7) == (y < 7);
            EXPECT_EQ(PixelOf(*chess, x, y).GetValue(), white ? 0xFFFFFFFFu : 0xFFC3C3C3u) << x << "," << y;
        }
}

TEST_F(Artwork, FrameIconPicturesByNumber)
{
    const struct {
        int id;
        UINT side;
    } cases[] = {{IDB_FRAME_ICON_20, 20}, {IDB_FRAME_ICON_60, 60}, {IDB_FRAME_ICON_80, 80}};
    for (const auto& c : cases) {
        std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(MAKEINTRESOURCEW(c.id)));
        ASSERT_TRUE(picture) << c.id;
        EXPECT_EQ(picture->GetWidth(), c.side);
        EXPECT_EQ(picture->GetHeight(), c.side);
        // Only the corner's transparency is checked for these numbered pictures.
        EXPECT_EQ(PixelOf(*picture, 0, 0).GetA(), 0) << c.id;
    }
}

TEST(ArtworkResources, IconsLoadAtTheSizesAsked)
{
    const struct {
        int id;
        int size;
    } cases[] = {
        {IDR_MAINFRAME, 16},    {IDR_MAINFRAME, 32},     {IDR_MAINFRAME, 48},     {IDR_MAINFRAME, 256},
        {IDI_TRAY_IDLE, 16},    {IDI_TRAY_ALARM1, 16},   {IDI_TRAY_ALARM2, 16},   {IDI_TRAY_ALARM3, 16},
        {IDI_TRAY_IDLE, 32},    {IDI_ALARM_MESSAGE, 16}, {IDI_ALARM_MESSAGE, 32},
    };
    for (const auto& c : cases) {
        HICON icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), IMAGE_ICON, c.size, c.size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << c.id << " at " << c.size;
        const IconFacts facts = FactsOf(icon);
        // fIcon tells an icon from a cursor; both must load as icons here.
        EXPECT_TRUE(facts.ok && facts.isIcon) << c.id;
        EXPECT_EQ(facts.width, c.size) << c.id;
        DestroyIcon(icon);
    }
}

TEST(ArtworkResources, AlarmHandCursorTurnsAboutItsCentre)
{
    HCURSOR cursor = static_cast<HCURSOR>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_ALARM_HAND), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(cursor, nullptr);
    const IconFacts facts = FactsOf(cursor);
    ASSERT_TRUE(facts.ok);
    EXPECT_FALSE(facts.isIcon);
    EXPECT_EQ(facts.width, 32);
    EXPECT_EQ(facts.hotX, 16u);
    EXPECT_EQ(facts.hotY, 16u);
    DestroyCursor(cursor);
}

TEST(ArtworkResources, MenuBitmaps)
{
    for (int id : {IDB_CLOCK_OPTIONS, IDB_ABOUT}) {
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        ASSERT_NE(bitmap, nullptr) << id;
        BITMAP info{};
        // Both menu bitmaps must be 14 by 14, the size of the opaque menu pictures.
        GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 14) << id;
        EXPECT_EQ(info.bmHeight, 14) << id;
        DeleteObject(bitmap);
    }
}

// The default face picture beside the program: a round picture in the clock
// window's default size, dark enough that the default (light) hands and
// marks stay in force when it is chosen.
TEST_F(Artwork, DefaultFacePicture)
{
    // The L"" prefix widens the TEST_DATA_DIR literal by concatenation; the path climbs two
    // directories to the resource images.
    const std::wstring path = std::wstring(L"" TEST_DATA_DIR) + L"/../../res/images/clock1.png";
    std::unique_ptr<Gdiplus::Bitmap> face(LoadImageFile(path.c_str()));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetWidth(), 356u);
    EXPECT_EQ(face->GetHeight(), 356u);
    // In a 356-pixel square, the four corners at 0 and 355 are transparent, while the centre 178
    // and points one pixel in from the top, left and bottom edges are opaque, so the round face
    // fills the square edge to edge.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{355, 0}, std::pair{0, 355}, std::pair{355, 355}})
        EXPECT_EQ(PixelOf(*face, x, y).GetA(), 0) << x << "," << y;
    for (auto [x, y] : {std::pair{178, 178}, std::pair{178, 1}, std::pair{1, 178}, std::pair{178, 354}})
        EXPECT_EQ(PixelOf(*face, x, y).GetA(), 255) << x << "," << y;

    double luminance = 1.0;
    ASSERT_TRUE(GetImageLuminance(face.get(), luminance));
    // A luminance of 0.5 is the upper bound for a face that counts as dark.
    EXPECT_LE(luminance, 0.5);
}
