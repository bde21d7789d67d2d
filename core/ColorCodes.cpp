/*
 * Turns a stored colour value into a COLORREF. ResolveColorCode looks the value up in a fixed
 * table of program colour codes. When no entry matches, it hands the value to GetPaletteColor,
 * which maps small indexes to system colours and returns larger values unchanged as RGB.
 */
#include "core/ColorCodes.h"

namespace {

struct ColorCode {
    int code;
    COLORREF color;
};

// Searched linearly and the first match wins, so a code listed here never reaches the palette.
constexpr ColorCode kFixedColors[] = {
    {101, 0xF6F6F6}, {102, 0xFCFCFC}, {103, 0xF9EAD8}, {104, 0xFFFFFF}, {105, 0x000000}, {106, 0x282828},
    {107, 0xF2EFEF}, {108, 0xE6DDDB}, {109, 0xFFFFFF}, {110, 0x000000}, {111, 0xFFFFFF}, {112, 0xE6DDDB},
    {113, 0x000000}, {114, 0x000000}, {115, 0xC77A4C}, {116, 0xA0EBFF}, {117, 0x83E4FF}, {118, 0xDEDEDE},
    {119, 0xA1DEFB}, {120, 0xF0C8AE}, {122, 0x0000FF}, {123, 0xE6DDDB}, {131, 0xBFFFBF}, {132, 0xEEEEEE},
    {133, 0xBFFFBF}, {134, 0xEEEEEE}, {135, 0x84E7FF}, {136, 0xEEEEEE}, {137, 0x84E7FF}, {138, 0xEEEEEE},
    {140, 0x000000}, {141, 0xFF0080}, {142, 0xFF0080}, {143, 0xFFFFFF}, {144, 0x0000FF}, {145, 0xFFFFFF},
    {146, 0xDCDCDC}, {147, 0xDCDCDC}, {150, 0xFFFFFF}, {151, 0x000000}, {152, 0x000000}, {153, 0x808080},
    {154, 0x0000FF}, {155, 0xFFFFFF}, {156, 0x3C3C3C}, {157, 0x3C3C3C}, {160, 0x0000FF}, {161, 0x0000FF},
    {162, 0x000000}, {163, 0x000000},
};

constexpr int kLastSystemColor = COLOR_MENUBAR; // 30
constexpr int kLastPaletteIndex = 62;

} // namespace

COLORREF GetPaletteColor(int value)
{
    if (value < 0)
        return 0x7FFFFFFF;
    if (value <= kLastSystemColor)
        return GetSysColor(value);
    if (value <= kLastPaletteIndex)
        return GetSysColor(COLOR_WINDOWTEXT);
    // Example: 0x0000FF (255) matches no table code and exceeds 62, so it comes back unchanged as
    // pure red.
    return static_cast<COLORREF>(value);
}

COLORREF ResolveColorCode(int value)
{
    for (const ColorCode& entry : kFixedColors)
        if (entry.code == value)
            return entry.color;
    return GetPaletteColor(value);
}
