// Command pictures keep their alpha in menus and toolbars.

#include "framework/CommandImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Only this id is given a picture; kPlain has none.
constexpr UINT kPictured = 3001;
constexpr UINT kPlain = 3002;

// A 2 × 1 picture: half-transparent red, then fully transparent.
HBITMAP TwoPixels()
{
    BYTE* bits = nullptr;
    HBITMAP bitmap = CreatePremultipliedBitmap(SIZE{2, 1}, &bits);
    if (bits) {
        // Premultiplied: a red of 128 with alpha 128 is full red at half cover.
        const BYTE halfRed[4] = {0, 0, 128, 128}; // B, G, R premultiplied, A
        std::memcpy(bits, halfRed, 4);
    }
    return bitmap;
}

// A white 32-bit surface that a menu item is drawn onto.
struct CSurface {
    CSurface()
    {
        // Four pixels of 4 bytes each make 16 bytes, all set to 0xFF, so the surface is opaque
        // white.
        bitmap = CreatePremultipliedBitmap(SIZE{4, 1}, &bits);
        std::memset(bits, 0xFF, 16);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~CSurface()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    const BYTE* Pixel(int x) const
    {
        // Flushes pending GDI drawing before the caller reads the bits.
        GdiFlush();
        return bits + 4 * x;
    }
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

} // namespace

TEST(CommandImages, MenusAskForThePicturesAndDrawThemBlended)
{
    CCommandImages images;
    images.SetImage(kPictured, TwoPixels());
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kPictured, L"With");
    AppendMenuW(menu, MF_STRING, kPlain, L"Without");
    // Only the item that has a picture is marked HBMMENU_CALLBACK, so the menu asks for its size
    // and drawing through WM_MEASUREITEM and WM_DRAWITEM.
    images.ApplyToMenu(menu, 2);

    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_BITMAP;
    GetMenuItemInfoW(menu, kPictured, FALSE, &item);
    EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK);
    GetMenuItemInfoW(menu, kPlain, FALSE, &item);
    EXPECT_EQ(item.hbmpItem, nullptr);
    DestroyMenu(menu);

    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = kPictured;
    ASSERT_TRUE(images.MeasureMenuItem(measure));
    // The measured size is the picture's own 2 by 1.
    EXPECT_EQ(measure.itemWidth, 2u);
    EXPECT_EQ(measure.itemHeight, 1u);
    measure.itemID = kPlain;
    // An id without a picture is not handled, so the caller's default measuring applies.
    EXPECT_FALSE(images.MeasureMenuItem(measure));

    for (bool disabled : {false, true}) {
        CSurface surface;
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = kPictured;
        draw.itemState = disabled ? ODS_GRAYED : 0;
        draw.hDC = surface.dc;
        draw.rcItem = RECT{0, 0, 2, 1};
        ASSERT_TRUE(images.DrawMenuItem(draw));
        const BYTE* red = surface.Pixel(0);
        const BYTE* clear = surface.Pixel(1);
        EXPECT_EQ(clear[0], 0xFF) << "the transparent pixel leaves the background";
        EXPECT_EQ(clear[2], 0xFF);
        EXPECT_NEAR(red[2], 255, 2) << "red over white";
        if (disabled)
            EXPECT_GT(red[1], 200) << "a disabled command's picture is faint";
        else
            EXPECT_NEAR(red[1], 127, 3) << "half red over white";
    }
}

TEST(CommandImages, ImageListsHoldThePicturesOfTheIdsThatHaveOne)
{
    CCommandImages images;
    images.SetImage(kPictured, TwoPixels());
    // The second picture replaces the first, so the image list below still holds one image.
    images.SetImage(kPictured, TwoPixels()); // replaces the first
    std::vector<int> indexes;
    HIMAGELIST list = images.CreateImageList({kPlain, kPictured}, 2, indexes);
    ASSERT_NE(list, nullptr);
    // One index per requested id, in order: −1 for an id with no picture, otherwise its place in
    // the list.
    EXPECT_EQ(indexes, (std::vector<int>{-1, 0}));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    ImageList_Destroy(list);
    // When no requested id has a picture, no list is made.
    EXPECT_EQ(images.CreateImageList({kPlain}, 2, indexes), nullptr);
    EXPECT_EQ(images.GetImage(kPictured, 16), nullptr) << "no picture of another width";
}
