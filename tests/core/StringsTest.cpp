/*
 * Tests the text helpers of core/Strings. FormatString is checked for Microsoft-style specifiers,
 * output without a length limit, a null format and a length pass that fails through a test hook.
 * SplitString and SplitStringA are checked for how they cut, trim and drop pieces. Smaller tests
 * cover trimming, backslash handling, uppercasing, natural ordering, zero-filled heap buffers and
 * the default font face.
 */
#include "core/Strings.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FormatString, FollowsMicrosoftConventions)
{
    std::wstring out;
    // In a wide format, %s takes a wide string.
    FormatString(out, L"[%s]", L"wide text");
    EXPECT_EQ(out, L"[wide text]");
    // 4000000000 is above INT_MAX, so %u must print it as unsigned.
    FormatString(out, L"%c|%i|%d|%u", L'\x0416', -7, 42, 4000000000u);
    EXPECT_EQ(out, L"\x0416|-7|42|4000000000");
    FormatString(out, L"%I64i", 5000000000LL);
    EXPECT_EQ(out, L"5000000000");
    // I64 reads a 64-bit argument, and 02 pads it to "07".
    FormatString(out, L"%02I64i:%02d:%03d", 7LL, 5, 9);
    EXPECT_EQ(out, L"07:05:009");
    // %.0lf prints 2500 with no fraction, and %.2d gives at least two digits ("03").
    FormatString(out, L"%.0lf|%.2d", 2.5e3, 3);
    EXPECT_EQ(out, L"2500|03");
    FormatString(out, L"%s\\%s\\", L"Talvori Software", L"Mora Vantis");
    EXPECT_EQ(out, L"Talvori Software\\Mora Vantis\\");
}

TEST(FormatString, HasNoLengthLimitAndReplacesTheWholeText)
{
    // 100000 characters is far past any fixed buffer; the result replaces "old" entirely.
    std::wstring big(100000, L'x');
    std::wstring out = L"old";
    FormatString(out, L"<%s>", big.c_str());
    ASSERT_EQ(out.size(), big.size() + 2);
    EXPECT_EQ(out.front(), L'<');
    EXPECT_EQ(out.back(), L'>');
    FormatString(out, L"");
    EXPECT_EQ(out, L"");
}

TEST(FormatString, NullFormatKeepsTheOldText)
{
    std::wstring out = L"kept";
    FormatString(out, nullptr);
    EXPECT_EQ(out, L"kept");
}

TEST(FormatString, RejectedFormatRaisesEFailAndKeepsTheText)
{
    // The hook makes the length pass return -1. FormatString then throws CHResultException with
    // E_FAIL and leaves out unchanged. The hook is removed before the checks, so a failed check
    // cannot leave it installed.
    SetFormatCounterForTests([](const wchar_t*, va_list) { return -1; });
    std::wstring out = L"kept";
    HRESULT code = S_OK;
    try {
        FormatString(out, L"%d", 1);
    } catch (const CHResultException& e) {
        code = e.Code();
    }
    SetFormatCounterForTests(nullptr);
    EXPECT_EQ(code, E_FAIL);
    EXPECT_EQ(out, L"kept");
}

// Pieces lose spaces but keep tabs, and empty pieces are dropped. Text made only of delimiters
// comes back whole as one piece ("||" gives {"||"}). All-space text gives true with no pieces, and
// empty text gives false. Each call replaces the "stale" entry.
TEST(SplitString, CutsTrimsAndKeepsNonEmptyPieces)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* delimiters;
        bool result;
        std::vector<std::wstring> parts;
    } cases[] = {
        {L" a | b ||c ", L"|", true, {L"a", L"b", L"c"}},
        {L"   ", L"|", true, {}},
        {L"|", L"|", true, {L"|"}},
        {L"||", L"|", true, {L"||"}},
        {L"", L"|", false, {}},
        {L"desc\ntip", L"\n", true, {L"desc", L"tip"}},
        {L"a\t|b", L"|", true, {L"a\t", L"b"}},
        {L"x;y,z", L";,", true, {L"x", L"y", L"z"}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> parts{L"stale"};
        EXPECT_EQ(SplitString(c.text, c.delimiters, parts), c.result) << c.text;
        EXPECT_EQ(parts, c.parts) << c.text;
    }
}

TEST(SplitString, NarrowVersionCutsAtCommas)
{
    std::vector<std::string> parts;
    // Cuts at commas and trims spaces; "" gives false with the vector cleared, and ",," comes back
    // whole.
    EXPECT_TRUE(SplitStringA("1, English ,Native", parts));
    EXPECT_EQ(parts, (std::vector<std::string>{"1", "English", "Native"}));
    EXPECT_FALSE(SplitStringA("", parts));
    EXPECT_TRUE(parts.empty());
    EXPECT_TRUE(SplitStringA(",,", parts));
    EXPECT_EQ(parts, (std::vector<std::string>{",,"}));

    std::string s = "  both  ";
    TrimLeftA(s);
    EXPECT_EQ(s, "both  ");
    TrimRightA(s);
    EXPECT_EQ(s, "both");
    std::string spaces = "   ";
    TrimRightA(spaces);
    EXPECT_EQ(spaces, "");
}

// The language files' reader trims each side of a line's "=" with it.
TEST(TrimSpaces, TakesOnlySpacesOffBothEnds)
{
    const struct {
        const wchar_t* text;
        const wchar_t* trimmed;
    } cases[] = {
        {L"  both ends  ", L"both ends"},
        {L"   ", L""},
        {L"", L""},
        {L"\tTabs stay\t", L"\tTabs stay\t"},
        {L"\u00A0No-break space stays ", L"\u00A0No-break space stays"},
        {L" inner  spaces stay ", L"inner  spaces stay"},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        TrimSpaces(text);
        EXPECT_EQ(text, c.trimmed);
    }
}

// AddBackslash adds one only when the text is non-empty and lacks one. RemoveBackslash takes off
// exactly one, so "\\" becomes "\".
TEST(Backslash, AddsAndRemovesExactlyOne)
{
    struct Case {
        std::wstring in, added, removed;
    } cases[] = {
        {L"C:", L"C:\\", L"C:"},
        {L"C:\\", L"C:\\", L"C:"},
        {L"", L"", L""},
        {L"C:\\a\\\\", L"C:\\a\\\\", L"C:\\a\\"},
    };
    for (const Case& c : cases) {
        std::wstring a = c.in, r = c.in;
        AddBackslash(a);
        RemoveBackslash(r);
        EXPECT_EQ(a, c.added) << c.in;
        EXPECT_EQ(r, c.removed) << c.in;
    }
}

// Each UTF-16 unit maps to one unit, so the length stays 6 even for a character whose full
// uppercase form is longer.
TEST(ToUpperString, MapsEachUnitAndKeepsTheLength)
{
    std::wstring s = L"c:\\d\x0436\x00DF";
    ToUpperString(s);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s.substr(0, 4), L"C:\\D");
    EXPECT_EQ(s[4], L'\x0416');
}

// Only the first number compares by value: 2 < 10, and "a007" equals "a7". After an equal first
// number the rest compares as text, so "y3" is above "y20" because '3' > '2'. For the 11-digit
// numbers the trailing letter decides. In case-sensitive mode "B" sorts before "a", yet "a2b" and
// "a2B" still compare equal.
TEST(CompareNatural, OrdersByFirstNumberThenText)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool caseSensitive;
        int sign;
    } cases[] = {
        {L"item2", L"item10", false, -1},
        {L"Item2", L"item10", false, -1},
        {L"x10y3", L"x10y20", false, 1},
        {L"a2b", L"a2B", false, 0},
        {L"5", L"abc5", false, -1},
        {L"a1", L"ab", false, -1},
        {L"abc", L"ABC", false, 0},
        {L"", L"a", false, -1},
        {L"Item2", L"item10", true, -1},
        {L"a2b", L"a2B", true, 0},
        {L"abc", L"abcd", true, -1},
        {L"B", L"a", true, -1},
        {L"B", L"a", false, 1},
        {L"n99999999999x", L"n88888888888y", false, -1},
        {L"n99999999999y", L"n88888888888x", false, 1},
        {L"a007", L"a7", false, 0},
    };
    for (const Case& c : cases) {
        int r = CompareNatural(c.a, c.b, c.caseSensitive);
        // Only the sign is checked, because the function may return any magnitude.
        int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.sign) << c.a << L" vs " << c.b << L" caseSensitive=" << c.caseSensitive;
    }
}

TEST(HeapBuffer, AllocatesZeroFilledAndFreesTwice)
{
    // The memory comes zero-filled. Free resets data and size, so the second Free must be
    // harmless.
    HeapBuffer<wchar_t> buffer(16);
    ASSERT_NE(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 16u);
    for (uint64_t i = 0; i < buffer.size; ++i)
        EXPECT_EQ(buffer.data[i], L'\0');
    buffer.Free();
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.size, 0u);
    buffer.Free();
}

TEST(DefaultFontFace, IsSegoeUi)
{
    std::wstring face;
    // The call reports success and gives the face name the test expects in this environment.
    EXPECT_TRUE(GetDefaultFontFace(face));
    EXPECT_EQ(face, L"Segoe UI");
}
