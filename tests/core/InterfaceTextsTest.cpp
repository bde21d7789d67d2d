/*
 * Tests the interface helpers that format text for the user and place the main window: default
 * window placement, font height to points, hot-key text, font descriptions, their translation and
 * the sample time. HeldScreenTest fixes the screen size and DPI through overrides and clears both
 * when each test ends, so screen-dependent results are reproducible.
 */
#include "core/InterfaceHelpers.h"

#include "core/AppOptions.h"
#include "core/Language.h"
#include "framework/Dpi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Holds the screen at a known size and DPI for the duration of a test.
class HeldScreenTest : public testing::Test {
protected:
    // Clearing the overrides here runs even when an assertion stops the test early.
    ~HeldScreenTest() override
    {
        SetDpiOverride(0, 0);
        SetScreenSizeOverride(0, 0);
    }
    static void Hold(int width, int height, int dpi)
    {
        SetScreenSizeOverride(width, height);
        SetDpiOverride(dpi, dpi);
    }
};

TEST_F(HeldScreenTest, DefaultPlacementIsHalfTheScreenCentredBelowTheTop)
{
    const struct {
        int width, height, dpi;
        RECT expected;
    } cases[] = {
        {1920, 1080, 96, {480, 40, 1440, 580}},
        {1920, 1080, 72, {480, 40, 1440, 580}},   // below 96 dpi nothing is scaled
        {1920, 1080, 144, {480, 60, 1440, 600}},  // 40 at 144 dpi is 60
        {2560, 1440, 120, {640, 50, 1920, 770}},
        {1921, 1081, 96, {480, 40, 1440, 580}},   // halves round toward zero
        {1, 1, 96, {0, 40, 0, 40}},
    };
    for (const auto& c : cases) {
        Hold(c.width, c.height, c.dpi);
        WINDOWPLACEMENT placement;
        // Filling with 0xCC proves every field checked below was written by the call.
        std::memset(&placement, 0xCC, sizeof(placement));
        GetDefaultWindowPlacement(placement);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi);
        // 44 is sizeof(WINDOWPLACEMENT).
        EXPECT_EQ(placement.length, 44u);
        EXPECT_EQ(placement.flags, 0u);
        // The window is half the screen wide and high, centred across, with its top 40 pixels down
        // scaled by dpi/96 above 96 dpi. Example: 2560x1440 at 120 dpi gives left (2560-1280)/2 =
        // 640, right 1920, top 40*120/96 = 50 and bottom 50+720 = 770.
        EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
        EXPECT_EQ(placement.ptMinPosition.x, -1);
        EXPECT_EQ(placement.ptMinPosition.y, -1);
        EXPECT_EQ(placement.ptMaxPosition.x, -1);
        EXPECT_EQ(placement.ptMaxPosition.y, -1);
        EXPECT_EQ(placement.rcNormalPosition.left, c.expected.left);
        EXPECT_EQ(placement.rcNormalPosition.top, c.expected.top);
        EXPECT_EQ(placement.rcNormalPosition.right, c.expected.right);
        EXPECT_EQ(placement.rcNormalPosition.bottom, c.expected.bottom);
    }
}

TEST_F(HeldScreenTest, FontHeightToPointsGivesTenthsOfAPointRoundedHalfUp)
{
    const struct {
        int height, dpi, tenths;
    } cases[] = {
        {-19, 96, 143}, // 142.5
        {19, 96, 143},  // the sign is ignored
        {-16, 96, 120},
        {-16, 120, 96},
        {-20, 144, 100},
        {0, 96, 0},
        {-1, 96, 8},    // 7.5
    };
    // Tenths of a point are |height|*720/dpi rounded half up. Examples: 16 at 120 dpi gives 96; 20
    // at 144 dpi gives 100; 1 at 96 dpi gives 7.5, which rounds to 8.
    for (const auto& c : cases) {
        Hold(1920, 1080, c.dpi);
        EXPECT_EQ(FontHeightToPoints(c.height), c.tenths) << c.height << " at " << c.dpi;
    }
}

TEST(InterfaceTexts, HotKeyTexts)
{
    // Modifier flags go in the high word and the virtual key in the low word. So 0x00030051 holds
    // MOD_ALT|MOD_CONTROL with 'Q', the same value the clock's default show shortcut is expected
    // to hold.
    const DWORD ctrl = MOD_CONTROL << 16, shift = MOD_SHIFT << 16, alt = MOD_ALT << 16;
    const struct {
        DWORD hotKey;
        bool tab;
        const wchar_t* text;
    } cases[] = {
        {AppOptionsClock().ShortCutShow, false, L"Ctrl+Alt+Q"},
        {0x00030051, true, L"\tCtrl+Alt+Q"},
        {shift | VK_F1, true, L"\tShift+F1"},
        {VK_F12, false, L"F12"},
        {ctrl | shift | alt | '7', false, L"Ctrl+Shift+Alt+7"},
        {alt | 'Z', false, L"Alt+Z"},
        {ctrl | VK_SCROLL, false, L"Ctrl+Scroll Lock"},
        {ctrl, false, L""},                  // modifiers without a key
        {ctrl, true, L""},
        {0, false, L""},
        {ctrl | VK_SPACE, false, L"Ctrl+"},  // a key without a name
        {ctrl | VK_F13, false, L"Ctrl+"},
    };
    // Modifiers alone or a zero value give an empty text, even with the tab requested; a key
    // without a name still yields its modifiers with the trailing '+'.
    for (const auto& c : cases)
        EXPECT_EQ(HotKeyToText(c.hotKey, c.tab), c.text) << std::hex << c.hotKey;
}

LOGFONTW Font(const wchar_t* face, LONG height, LONG weight, BYTE italic, BYTE underline)
{
    LOGFONTW font{};
    // The structure is zeroed first and at most LF_FACESIZE-1 characters are copied, so the face
    // name always ends in a terminator.
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    return font;
}

TEST(InterfaceTexts, FontDescriptions)
{
    const struct {
        LOGFONTW font;
        const wchar_t* text;
    } cases[] = {
        {Font(L"Verdana", 423, 700, 0, 0), L"Verdana Bold, 12 pt"},
        {Font(L"Verdana", -423, 700, 0, 0), L"Verdana Bold, 12 pt"},
        {Font(L"Arial", 353, 400, 0, 0), L"Arial, 10 pt"},           // weight 400 is not bold
        {Font(L"Arial", 353, 401, 1, 1), L"Arial Bold Italic, Underlined, 10 pt"},
        {Font(L"Tahoma", 300, 400, 0, 1), L"Tahoma, Underlined, 9 pt"}, // 85 tenths: 8.5 rounds up
        {Font(L"", 0, 0, 0, 0), L", 0 pt"},
    };
    for (const auto& c : cases) {
        // Starts with stale text to show the description replaces the string rather than
        // appending.
        std::wstring text = L"stale";
        GetFontDescription(c.font, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(InterfaceTexts, FontDescriptionReadsAFaceNameWithoutTerminator)
{
    LOGFONTW font{};
    // Fills all LF_FACESIZE characters with no terminator; the description must take exactly that
    // many and stop.
    wmemset(font.lfFaceName, L'F', LF_FACESIZE);
    font.lfWeight = 400;
    std::wstring text;
    GetFontDescription(font, text);
    EXPECT_EQ(text, std::wstring(LF_FACESIZE, L'F') + L", 0 pt");
}

TEST(InterfaceTexts, FontDescriptionWordsAreTranslated)
{
    CLanguage russian;
    russian.LoadDefault();
    // Selects language number 1 after loading the defaults; the global language is reset right
    // after the call so later tests format in English.
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    std::wstring text;
    GetFontDescription(Font(L"Verdana", 423, 700, 1, 1), text);
    SetAppLanguage(nullptr);
    EXPECT_EQ(text, L"Verdana Полужирный Курсив, Подчеркнутый, 12 пт");
}

TEST(InterfaceTexts, SampleTimeIsElevenPmInTheUserFormat)
{
    const std::wstring withSeconds = FormatSampleTime(true);
    const std::wstring withoutSeconds = FormatSampleTime(false);
    ASSERT_FALSE(withSeconds.empty());
    ASSERT_FALSE(withoutSeconds.empty());
    EXPECT_GT(withSeconds.size(), withoutSeconds.size());
    // The sample time is 23:00:00, which can appear as 23 or 11 depending on the user's clock
    // format; the seconds add the extra 00.
    EXPECT_TRUE(withSeconds.find(L"23") != std::wstring::npos || withSeconds.find(L"11") != std::wstring::npos)
        << testing::PrintToString(withSeconds);
    EXPECT_NE(withSeconds.find(L"00"), std::wstring::npos);
}

} // namespace
