#pragma once
// The pictures of the commands: one bitmap per command id and width, shown by
// the menu bar, popup menus and toolbars. The bitmaps are 32-bit DIB sections
// with premultiplied alpha, so that the pictures keep their soft edges on any
// background. The frame fills the one set (GetCommandImages) at start.

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <utility>
#include <vector>

class CCommandImages {
public:
    CCommandImages() = default;
    ~CCommandImages();
    CCommandImages(const CCommandImages&) = delete;
    CCommandImages& operator=(const CCommandImages&) = delete;

    void RemoveAll();
    // Takes the bitmap; one of the same id and width is replaced.
    void SetImage(UINT id, HBITMAP bitmap);
    // The picture of the id at the width; null when there is none.
    HBITMAP GetImage(UINT id, int width) const;

    // An image list (ILC_COLOR32, no mask) of the ids' pictures at the width;
    // indexes gets the image of each id, -1 for an id without a picture.
    HIMAGELIST CreateImageList(const std::vector<UINT>& ids, int width, std::vector<int>& indexes) const;

    // Every item of the menu (and its submenus) with a picture of the width
    // shows it, in the column of the check marks (MNS_CHECKORBMP on each menu
    // that has one). The menu asks its owner window to measure and draw it
    // (HBMMENU_CALLBACK): the owner passes WM_MEASUREITEM and WM_DRAWITEM on
    // to MeasureMenuItem and DrawMenuItem. Drawn by hand, the picture keeps
    // its alpha wherever menus would copy the bitmap as it is.
    void ApplyToMenu(HMENU menu, int width);
    // True when the item is one of the pictures.
    bool MeasureMenuItem(MEASUREITEMSTRUCT& item) const;
    bool DrawMenuItem(const DRAWITEMSTRUCT& item) const;

private:
    // The picture a menu item of the control type shows, with its size.
    HBITMAP GetMenuImage(UINT controlType, UINT id, SIZE& size) const;

    std::map<std::pair<UINT, int>, HBITMAP> m_images;
    int m_nMenuWidth = 0;
};

// The program's one set.
CCommandImages& GetCommandImages();

// A 32-bit DIB section of the size with premultiplied alpha, all transparent;
// bits (optional) gets its top-down rows of BGRA pixels. The caller owns the bitmap.
HBITMAP CreatePremultipliedBitmap(SIZE size, BYTE** bits);
