/*
 * Owns the command pictures, keyed by command id and the bitmap's own width, and deletes them on
 * replacement, RemoveAll or destruction. Toolbars get copies through CreateImageList. Menus go
 * through ApplyToMenu, which marks items as owner-drawn pictures and records the width.
 * MeasureMenuItem and DrawMenuItem look pictures up at that recorded width, so they depend on the
 * last ApplyToMenu call. CreatePremultipliedBitmap makes the empty canvases the pictures are drawn
 * into.
 */
#include "framework/CommandImages.h"

#include <cstring>

namespace {

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return SIZE{0, 0};
    // A top-down DIB reports a negative height, so the absolute value is used.
    return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

} // namespace

HBITMAP CreatePremultipliedBitmap(SIZE size, BYTE** bits)
{
    if (bits)
        *bits = nullptr;
    // A non-positive size gives no bitmap, with bits left null.
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    // The negative height makes the first row of bits the top row.
    info.bmiHeader.biHeight = -size.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap || !pixels) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    // Zeroed premultiplied BGRA is fully transparent; 16 by 16 pixels is 1024 bytes.
    std::memset(pixels, 0, static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4);
    if (bits)
        *bits = static_cast<BYTE*>(pixels);
    return bitmap;
}

CCommandImages::~CCommandImages() { RemoveAll(); }

void CCommandImages::RemoveAll()
{
    for (auto& entry : m_images)
        DeleteObject(entry.second);
    m_images.clear();
}

void CCommandImages::SetImage(UINT id, HBITMAP bitmap)
{
    const SIZE size = BitmapSize(bitmap);
    // Ownership is taken even on rejection: a bitmap without a readable width is deleted and not
    // stored.
    if (size.cx <= 0) {
        if (bitmap)
            DeleteObject(bitmap);
        return;
    }
    // The key uses the bitmap's real width, so GetImage finds it only at that width.
    HBITMAP& slot = m_images[{id, static_cast<int>(size.cx)}];
    if (slot)
        DeleteObject(slot);
    slot = bitmap;
}

HBITMAP CCommandImages::GetImage(UINT id, int width) const
{
    auto it = m_images.find({id, width});
    return it != m_images.end() ? it->second : nullptr;
}

HIMAGELIST CCommandImages::CreateImageList(const std::vector<UINT>& ids, int width, std::vector<int>& indexes) const
{
    // Every id starts at -1 and keeps it unless its picture is added.
    indexes.assign(ids.size(), -1);
    HIMAGELIST list = nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        HBITMAP image = GetImage(ids[i], width);
        if (!image)
            continue;
        const SIZE size = BitmapSize(image);
        // The list takes the size of the first picture found, with room for every id. If creating
        // it fails, the result is null.
        if (!list && !(list = ImageList_Create(size.cx, size.cy, ILC_COLOR32, static_cast<int>(ids.size()), 1)))
            return nullptr;
        // The image list copies the bitmap, so the set keeps its own.
        indexes[i] = ImageList_Add(list, image, nullptr);
    }
    return list;
}

void CCommandImages::ApplyToMenu(HMENU menu, int width)
{
    // The recorded width is used by MeasureMenuItem and DrawMenuItem for every menu, so a later
    // call with another width changes them all.
    m_nMenuWidth = width;
    bool pictures = false;
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        // Items are addressed by position; separators get no picture.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) || (item.fType & MFT_SEPARATOR))
            continue;
        if (item.hSubMenu) {
            // Submenus are handled recursively, and each gets its own MNS_CHECKORBMP when it has a
            // picture.
            ApplyToMenu(item.hSubMenu, width);
            continue;
        }
        if (!GetImage(item.wID, width))
            continue;
        MENUITEMINFOW picture{};
        picture.cbSize = sizeof(picture);
        picture.fMask = MIIM_BITMAP;
        picture.hbmpItem = HBMMENU_CALLBACK;
        SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &picture);
        pictures = true;
    }
    // The pictures stand in the check marks' column (a checked item shows its
    // mark instead). Without that Wine moves every text right by the widest
    // picture but widens only the items that have one, and cuts the end off
    // the longest texts without one.
    if (pictures) {
        MENUINFO style{};
        style.cbSize = sizeof(style);
        style.fMask = MIM_STYLE;
        if (GetMenuInfo(menu, &style)) {
            style.dwStyle |= MNS_CHECKORBMP;
            SetMenuInfo(menu, &style);
        }
    }
}

HBITMAP CCommandImages::GetMenuImage(UINT controlType, UINT id, SIZE& size) const
{
    // Only menu items have pictures here; other control types get null and a zero size.
    HBITMAP image = controlType == ODT_MENU ? GetImage(id, m_nMenuWidth) : nullptr;
    size = BitmapSize(image);
    return image;
}

bool CCommandImages::MeasureMenuItem(MEASUREITEMSTRUCT& item) const
{
    SIZE size{};
    if (!GetMenuImage(item.CtlType, item.itemID, size))
        return false;
    item.itemWidth = static_cast<UINT>(size.cx);
    item.itemHeight = static_cast<UINT>(size.cy);
    return true;
}

bool CCommandImages::DrawMenuItem(const DRAWITEMSTRUCT& item) const
{
    SIZE size{};
    HBITMAP image = GetMenuImage(item.CtlType, item.itemID, size);
    if (!image)
        return false;
    HDC memory = CreateCompatibleDC(item.hDC);
    if (!memory)
        return true;
    HGDIOBJ old = SelectObject(memory, image);
    BLENDFUNCTION blend{};
    blend.BlendOp = AC_SRC_OVER;
    // A disabled command's picture is faded.
    blend.SourceConstantAlpha = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) ? 96 : 255;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // The picture is centred, so a 16-pixel picture in a 20-pixel item sits 2 pixels in.
    const int x = item.rcItem.left + ((item.rcItem.right - item.rcItem.left) - size.cx) / 2;
    const int y = item.rcItem.top + ((item.rcItem.bottom - item.rcItem.top) - size.cy) / 2;
    // AC_SRC_ALPHA expects premultiplied source pixels, which is the form these bitmaps have.
    GdiAlphaBlend(item.hDC, x, y, size.cx, size.cy, memory, 0, 0, size.cx, size.cy, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
    return true;
}

CCommandImages& GetCommandImages()
{
    // Created on first use and destroyed at exit, which deletes every stored bitmap.
    static CCommandImages images;
    return images;
}
