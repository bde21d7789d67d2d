/*
 * Small interface helpers: a default window placement, text shortened at its left with dots, font
 * sizes and descriptions, a sample time in the user's format and the text of a hot key. They share
 * no state; the ones that measure or scale read the screen DPI or the device context they are
 * given.
 */
#include "core/InterfaceHelpers.h"

#include "core/Language.h"
#include "core/Strings.h"
#include "framework/Dpi.h"

#include <climits>
#include <cmath>
#include <cwchar>

namespace {

bool MeasureText(HDC hdc, const wchar_t* text, size_t length, LONG& width)
{
    if (length == 0) {
        width = 0;
        return true;
    }
    if (length > INT_MAX)
        return false;
    SIZE size{};
    if (!GetTextExtentPoint32W(hdc, text, static_cast<int>(length), &size))
        return false;
    width = size.cx;
    return true;
}

bool Fits(LONG width, unsigned available) { return static_cast<unsigned>(width) <= available; }

} // namespace

void GetDefaultWindowPlacement(WINDOWPLACEMENT& placement)
{
    const SIZE screen = GetPrimaryScreenSize();
    const int top = ScaleY(40);
    placement = WINDOWPLACEMENT{};
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.flags = 0;
    placement.showCmd = SW_SHOWNORMAL;
    placement.ptMinPosition = POINT{-1, -1};
    placement.ptMaxPosition = POINT{-1, -1};
    // The window is half the screen wide and high and centred across it: a 1920 x 1080 screen
    // gives left 480, right 1440 and a height of 540 below the scaled top.
    placement.rcNormalPosition.left = (screen.cx - screen.cx / 2) / 2;
    placement.rcNormalPosition.top = top;
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + screen.cx / 2;
    placement.rcNormalPosition.bottom = top + screen.cy / 2;
}

bool CompactTextLeft(HDC hdc, wchar_t* buffer, size_t capacity, int width)
{
    if (!buffer)
        return false;
    const size_t length = wcslen(buffer);

    // Compared without sign: a cell narrower than the margin lets every text fit.
    const unsigned available = static_cast<unsigned>(width) - 4u;
    LONG textWidth = 0;
    if (!MeasureText(hdc, buffer, length, textWidth))
        return false;
    if (Fits(textWidth, available))
        return true;

    static const wchar_t kDots[] = L"...";
    LONG dotsWidth = 0;
    if (!MeasureText(hdc, kDots, 3, dotsWidth))
        return false;

    // Every pass drops one character, so the loop ends with the empty tail at the latest.
    for (size_t start = 1; start <= length; ++start) {
        // start counts the characters dropped from the front; each pass measures "..." plus the
        // remaining tail, so the shortest cut that fits is kept.
        const size_t tailLength = length - start;
        LONG tailWidth = 0;
        if (!MeasureText(hdc, buffer + start, tailLength, tailWidth))
            return false;
        const bool fits = Fits(tailWidth + dotsWidth, available);
        // A tail of one character or none is taken even when it is still too wide, so a very
        // narrow cell gets "..." and at most one character.
        if ((fits || tailLength <= 1) && capacity >= tailLength + 3) {
            wmemmove(buffer + 3, buffer + start, tailLength);
            wmemcpy(buffer, kDots, 3);
            buffer[3 + tailLength] = L'\0';
            return true;
        }
    }
    return false;
}

int FontHeightToPoints(int height)
{
    int dpi = GetScreenDpiY();
    if (dpi <= 0)
        dpi = 96;
    // The result is ten times the point size: height -16 at 96 dpi gives 16 * 720 / 96 = 120.
    return static_cast<int>(std::floor(std::fabs(static_cast<double>(height)) * 720.0 / dpi + 0.5));
}

std::wstring FormatSampleTime(bool withSeconds)
{
    // A sample time at 23 o'clock with no minutes or seconds, formatted for g_lcidUser; a failed
    // call gives an empty string.
    SYSTEMTIME sample{};
    sample.wYear = 2001;
    sample.wMonth = 10;
    sample.wDayOfWeek = 3;
    sample.wDay = 17;
    sample.wHour = 23;
    wchar_t text[64] = {};
    if (GetTimeFormatW(g_lcidUser, withSeconds ? 0 : TIME_NOSECONDS, &sample, nullptr, text, 64) <= 0)
        return std::wstring();
    return text;
}

std::wstring HotKeyToText(DWORD hotKey, bool withTab)
{
    const UINT key = LOWORD(hotKey);
    if (key == 0)
        return std::wstring();
    std::wstring text;
    if (withTab)
        text = L"\t";
    // The modifiers sit in the high word as MOD_ values: Ctrl with F5 gives "Ctrl+F5", and
    // "\tCtrl+F5" with the tab.
    if (hotKey & (MOD_CONTROL << 16))
        text += L"Ctrl+";
    if (hotKey & (MOD_SHIFT << 16))
        text += L"Shift+";
    if (hotKey & (MOD_ALT << 16))
        text += L"Alt+";

    if (key >= VK_F1 && key <= VK_F12) {
        text += L'F';
        text += std::to_wstring(key - VK_F1 + 1);
    } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        // Digits and letters are shown as the character MapVirtualKeyW gives; any key other than
        // these, the function keys and Scroll Lock adds only the modifiers.
        const wchar_t name = static_cast<wchar_t>(MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0xFFFF);
        if (name)
            text += name;
    } else if (key == VK_SCROLL) {
        text += L"Scroll Lock";
    }
    return text;
}

void GetFontDescription(const LOGFONTW& font, std::wstring& description)
{
    const double tenths = std::round(std::fabs(static_cast<double>(font.lfHeight)) * 72.0 / 254.0);
    // lfHeight 423 gives 423 * 72 / 254 = 119.9, rounded to 120 tenths and then to 12 points.
    const int points = static_cast<int>(std::round(tenths * 0.1));

    // The face name may fill all LF_FACESIZE characters with no zero, so its length is bounded.
    description.assign(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
    if (font.lfWeight > FW_NORMAL)
        description += L' ' + TranslateText(L"Bold");
    if (font.lfItalic)
        description += L' ' + TranslateText(L"Italic");
    if (font.lfUnderline)
        description += L", " + TranslateText(L"Underlined");

    description += FormatTranslated(L", %i %s", points, TranslateText(L"pt").c_str());
}
