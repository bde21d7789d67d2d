#pragma once
// Pictures from the program's "PNG" resources and from files, bitmaps and
// image lists made from them, and the mean luminance of a picture.
//
// The PNG resources are named with their double quotes: an upper-case picture
// name, a hyphen and the pixel size, all between quotes ("\"NEW-ALARM-14\"").
// Names are found without regard to case.

#include "core/GdiPlusEx.h"

#include <commctrl.h>

#include <string>
#include <vector>

// Pictures come only from a GDI+ that started (g_gdiPlus); without it every
// loader gives null, and so do the bitmaps and image lists made from them.

// A new bitmap owned by the caller, or null when the resource is missing, too
// small or not a picture GDI+ reads. The name may be a MAKEINTRESOURCE id.
Gdiplus::Bitmap* LoadPngResource(const wchar_t* name);

// A new bitmap owned by the caller, or null unless GDI+ reads the file and
// the picture has a width and a height.
Gdiplus::Bitmap* LoadImageFile(const wchar_t* path);

// The mean luminance 0.0-1.0 of the pixels whose alpha is 200 or more.
// False when there is no such pixel or the pixels cannot be read.
bool GetImageLuminance(Gdiplus::Bitmap* bitmap, double& luminance);

// The resource drawn into a screen-compatible bitmap of the wanted size
// ((0, 0): the picture's own size), owned by the caller; null when the
// resource or the bitmap cannot be had. outSize (optional) gets the size drawn.
HBITMAP CreateBitmapFromPngResource(const wchar_t* name, SIZE wanted, SIZE* outSize);

// The picture named "\"<picture>-<width><suffix>\"" of the wanted width or,
// failing that, the first of the widths 96, 72, 48, 32, 24, 20, 16, 14, 10,
// drawn at the wanted size. suffix may be null.
HBITMAP LoadSizedPngResource(const wchar_t* picture, SIZE wanted, const wchar_t* suffix, SIZE* outSize);

// The same pictures drawn into a 32-bit DIB section with premultiplied alpha:
// transparent parts stay transparent where menus, toolbars and image lists
// blend the picture onto their own background.
HBITMAP CreateAlphaBitmapFromPngResource(const wchar_t* name, SIZE wanted, SIZE* outSize);
HBITMAP LoadSizedAlphaPngResource(const wchar_t* picture, SIZE wanted, const wchar_t* suffix, SIZE* outSize);

// One image per picture name, at index = position, masked by the top-left
// pixel's colour. Names missing before the first one found are skipped; a
// name missing after it gives null.
HIMAGELIST CreateImageListFromPngResources(const std::vector<std::wstring>& pictures, SIZE size);
// The same with the alpha pictures: a 32-bit list without a mask.
HIMAGELIST CreateAlphaImageListFromPngResources(const std::vector<std::wstring>& pictures, SIZE size);

// Multiplies the size by the screen's DPI factor (the DPI over 96, rounded to a
// whole number, at least 1); false when the factor is 1 and nothing changed.
bool ScaleSizeForDpi(SIZE& size);
// A square of side pixels at 96 dpi, scaled by ScaleSizeForDpi.
SIZE ScaledSquareForDpi(LONG side);
bool ScaleSizeForDpi(SIZE& size, int dpiX, int dpiY);
