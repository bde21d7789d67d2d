/*
 * Tests the column-width storage: a 32-bit count followed by one 32-bit width per column. Widths
 * are divided by the DPI factor on save and multiplied by it on load, rounding halves away from
 * zero. Decoding accepts only data exactly 4 + 4 × n bytes long, and keeps at most
 * kMaxStoredColumnWidths widths. The registry tests save under Options through the
 * OptionsRegistryTest fixture and set the DPI with SetDpiOverride; the last test reads the widths
 * from a real report list view.
 */
#include "core/ColumnWidths.h"

#include "framework/Profile.h"

#include "OptionsTestSupport.h"

#include <commctrl.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Lays out the words in memory order, then extra zero bytes: Bytes({}, 3) gives three bytes, too
// short to hold a count.
std::vector<BYTE> Bytes(std::initializer_list<uint32_t> words, size_t extra = 0)
{
    std::vector<BYTE> data(words.size() * 4 + extra);
    size_t offset = 0;
    for (uint32_t word : words) {
        memcpy(data.data() + offset, &word, 4);
        offset += 4;
    }
    return data;
}

TEST(ColumnWidths, EncodeDividesByTheFactorRoundingHalvesAwayFromZero)
{
    // 150 / 1.25 = 120, and 1 / 1.25 = 0.8 rounds to 1; the count 3 comes first.
    EXPECT_EQ(EncodeColumnWidths({150, 1, 0}, 1.25), Bytes({3, 120, 1, 0}));
    // 3 / 2 = 1.5 becomes 2, and -1.5 becomes -2, both away from zero; 5 / 2 = 2.5 becomes 3.
    EXPECT_EQ(EncodeColumnWidths({3, -3, 5}, 2.0), Bytes({3, 2, static_cast<uint32_t>(-2), 3}));
    EXPECT_EQ(EncodeColumnWidths({}, 1.5), Bytes({0}));
}

TEST(ColumnWidths, DecodeChecksTheSizeAndScales)
{
    std::vector<BYTE> many = Bytes({1030});
    many.resize(4 + 4 * 1030, 0);
    // In the expected results, 100 × 1.5 = 150 and a negative width comes back as 0; 3 × 1.5 = 4.5
    // gives 5 and 1 × 1.5 = 1.5 gives 2; 0x7FFFFFFF × 2 is held at INT_MAX.
    struct Case {
        const char* what;
        std::vector<BYTE> data;
        double factor;
        bool accepted;
        std::vector<int> widths;
    } cases[] = {
        {"two widths", Bytes({2, 100, static_cast<uint32_t>(-5)}), 1.5, true, {150, 0}},
        {"half rounds up", Bytes({2, 3, 1}), 1.5, true, {5, 2}},
        {"no widths", Bytes({0}), 1.0, true, {}},
        {"n = 2 in 8 bytes", Bytes({2, 100}), 1.0, false, {}},
        {"too long", Bytes({1, 100, 0}), 1.0, false, {}},
        {"shorter than n", Bytes({}, 3), 1.0, false, {}},
        {"empty", {}, 1.0, false, {}},
        // 4 + 4 × n wraps round to the size in 32 bits.
        {"n = 0x40000000 in 4 bytes", Bytes({0x40000000}), 1.0, false, {}},
        {"n = 0x40000001 in 8 bytes", Bytes({0x40000001, 100}), 1.0, false, {}},
        {"huge width", Bytes({1, 0x7FFFFFFF}), 2.0, true, {INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-empty, so each refused case shows that the output is emptied rather than left
        // as it was.
        std::vector<int> widths{7, 7};
        EXPECT_EQ(DecodeColumnWidths(c.data.data(), c.data.size(), c.factor, widths), c.accepted);
        EXPECT_EQ(widths, c.widths);
    }
    std::vector<int> widths;
    // All 1030 stored widths pass the size check, but only kMaxStoredColumnWidths of them are
    // kept.
    ASSERT_TRUE(DecodeColumnWidths(many.data(), many.size(), 1.0, widths));
    EXPECT_EQ(widths.size(), kMaxStoredColumnWidths);
}

class ColumnWidthsRegistryTest : public OptionsRegistryTest {};

TEST_F(ColumnWidthsRegistryTest, StoredAt96DpiAndReadBackForTheScreen)
{
    // At 120 dpi the factor is 1.25: 200, 150 and 70 are stored as 160, 120 and 56, and the
    // leading 1 stays 1 because 0.8 rounds up.
    SetDpiOverride(120, 120);
    EXPECT_DOUBLE_EQ(ColumnWidthFactor(), 1.25);
    SaveReportColumnWidths({1, 200, 150, 70}, L"ViewChannelsColumnWidthsExpVars");
    std::vector<BYTE> stored;
    ASSERT_TRUE(GetProfileBinary(L"Options", L"ViewChannelsColumnWidthsExpVars", stored));
    EXPECT_EQ(stored, Bytes({4, 1, 160, 120, 56}));

    std::vector<int> widths;
    EXPECT_TRUE(ReadReportColumnWidths(L"ViewChannelsColumnWidthsExpVars", widths));
    EXPECT_EQ(widths, (std::vector<int>{1, 200, 150, 70}));

    // The factor does not fall below 1, so at 72 dpi the stored 96-dpi values come back unchanged.
    SetDpiOverride(72, 72);
    EXPECT_DOUBLE_EQ(ColumnWidthFactor(), 1.0);
    EXPECT_TRUE(ReadReportColumnWidths(L"ViewChannelsColumnWidthsExpVars", widths));
    EXPECT_EQ(widths, (std::vector<int>{1, 160, 120, 56}));
}

TEST_F(ColumnWidthsRegistryTest, MissingOrWrongValuesAreRefused)
{
    std::vector<int> widths{1};
    EXPECT_FALSE(ReadReportColumnWidths(L"ViewChannelsColumnWidthsExpVars", widths));
    EXPECT_TRUE(widths.empty());
    // A DWORD under the name instead of binary data is refused.
    ASSERT_TRUE(Store(L"ViewChannelsColumnWidthsExpVars", 0));
    EXPECT_FALSE(ReadReportColumnWidths(L"ViewChannelsColumnWidthsExpVars", widths));
    const std::vector<BYTE> wrapped = Bytes({0x40000000});
    // Four bytes claiming 0x40000000 widths are refused, and the widths are emptied.
    ASSERT_TRUE(StoreBytes(L"ViewChannelsColumnWidthsExpVars", wrapped.data(), 4));
    EXPECT_FALSE(ReadReportColumnWidths(L"ViewChannelsColumnWidthsExpVars", widths));
    EXPECT_TRUE(widths.empty());
}

TEST(ColumnWidths, ReadFromAReportList)
{
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_LISTVIEW_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 400, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    // With no columns, the read leaves the vector as it was.
    std::vector<int> widths{9, 9};
    GetReportColumnWidths(list, widths);
    EXPECT_EQ(widths, (std::vector<int>{9, 9}));

    for (int width : {10, 200, 30}) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_TEXT;
        column.cx = width;
        column.pszText = const_cast<wchar_t*>(L"Column");
        // Index 100 lies past the end, so each column is appended and the order stays 10, 200, 30.
        ListView_InsertColumn(list, 100, &column);
    }
    GetReportColumnWidths(list, widths);
    EXPECT_EQ(widths, (std::vector<int>{10, 200, 30}));
    DestroyWindow(list);
}

} // namespace
