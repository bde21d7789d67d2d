/*
 * Checks CompactTextLeft against widths measured with a real font. CompactTextLeft shortens a text
 * in place from the left and puts a leading "..." on it so that it fits a pixel width.
 * CMeasuringDC owns a memory DC with a font selected and measures strings in it. Compact copies a
 * text into a padded buffer, calls CompactTextLeft on it and reads the result back as a zero-ended
 * string. The tests cover a table of capacities and widths, a long path, and a missing DC or
 * buffer.
 */
#include "core/InterfaceHelpers.h"

#include "common/Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A memory DC with a real font; widths are measured, never pinned, because the
// fonts under Wine are substitutes.
class CMeasuringDC {
public:
    CMeasuringDC()
    {
        m_dc = CreateCompatibleDC(nullptr);
        // A height of -16 asks for a 16-unit character height, and selecting the font into the DC
        // makes GetTextExtentPoint32W measure with it.
        m_font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        m_old = SelectObject(m_dc, m_font);
    }
    ~CMeasuringDC()
    {
        // The previous object goes back into the DC before DeleteObject, because GDI does not
        // delete a font that is still selected into a DC.
        SelectObject(m_dc, m_old);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    HDC Get() const { return m_dc; }
    int Width(const std::wstring& text) const
    {
        SIZE size{};
        // If the call fails, size keeps its zero initialization, so Width returns 0 rather than an
        // undefined value.
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct CompactResult {
    bool ok;
    std::wstring text;
};

// The text in a buffer that holds it; capacity limits what may be written back.
CompactResult Compact(HDC dc, const std::wstring& text, size_t capacity, int width)
{
    // The buffer holds max(capacity, length) characters plus a zero and is pre-filled with '#', so
    // anything written past the text without a terminator would show up in the compared string;
    // capacity 0 with "abcdef" still gets seven elements.
    std::vector<wchar_t> buffer(std::max(capacity, text.size()) + 1, L'#');
    text.copy(buffer.data(), text.size());
    buffer[text.size()] = L'\0';
    // The table treats capacity as characters excluding the terminating zero: capacity 4 yields
    // the four-character "...f" in this five-element buffer.
    bool ok = CompactTextLeft(dc, buffer.data(), capacity, width);
    return CompactResult{ok, buffer.data()};
}

TEST(CompactTextLeft, CutsFromTheLeftForEveryCapacityAndWidth)
{
    testutil::RunWithWatchdog("CompactTextLeft table", [] {
        CMeasuringDC dc;
        // Without a working font every width would be 0 and the widths below would no longer tell
        // the cases apart; a failed ASSERT returns from the lambda.
        ASSERT_GT(dc.Width(L"d"), 0);
        // The cases assume CompactTextLeft keeps 4 units of the width unused: a text fits when its
        // width plus 4 is at most the given width, as the "fits exactly" row shows.
        const int margin = 4;
        const int dotsEf = dc.Width(L"...ef") + margin; // room for "...ef", not for "...def"
        const struct {
            const wchar_t* text;
            size_t capacity;
            int width;
            bool ok;
            const wchar_t* result;
        } cases[] = {
            {L"abcdef", 6, dotsEf, true, L"...ef"},
            {L"abcdef", 64, dotsEf, true, L"...ef"},
            {L"abcdef", 4, dotsEf, true, L"...f"},        // the capacity decides
            {L"abcdef", 3, dotsEf, true, L"..."},
            {L"abcdef", 2, dotsEf, false, L"abcdef"},
            {L"abcdef", 0, dotsEf, false, L"abcdef"},
            {L"abcdef", 6, dc.Width(L"abcdef") + margin, true, L"abcdef"}, // fits exactly
            {L"abcdef", 6, margin, true, L"...f"},        // nothing fits: the last character stays
            {L"abcdef", 6, margin + 1, true, L"...f"},
            {L"a", 3, dc.Width(L"a") + margin - 1, true, L"..."},
            {L"a", 1, dc.Width(L"a") + margin - 1, false, L"a"}, // not even "..." fits the buffer
            {L"ab", 2, margin, false, L"ab"},
            {L"abc", 3, margin, true, L"..."},
            {L"abcd", 4, margin, true, L"...d"},
            {L"", 0, margin, true, L""},
            {L"", 0, 0, true, L""},
            {L"abcdef", 6, 3, true, L"abcdef"},           // narrower than the margin: everything fits
            {L"abcdef", 6, 0, true, L"abcdef"},
            {L"abcdef", 6, -100, true, L"abcdef"},
        };
        for (const auto& c : cases) {
            const CompactResult r = Compact(dc.Get(), c.text, c.capacity, c.width);
            EXPECT_EQ(r.ok, c.ok) << testing::PrintToString(std::wstring(c.text)) << " capacity " << c.capacity
                                  << " width " << c.width;
            EXPECT_EQ(r.text, c.result) << testing::PrintToString(std::wstring(c.text)) << " capacity "
                                        << c.capacity << " width " << c.width;
        }
    });
}

TEST(CompactTextLeft, KeepsTheLongestTailThatFits)
{
    testutil::RunWithWatchdog("CompactTextLeft long text", [] {
        CMeasuringDC dc;
        const std::wstring path = L"C:\\Users\\someone\\Music\\alarms\\morning bell.wav";
        // This width has room for the expected tail plus the 4-unit margin, so the result must be
        // the longest tail of the path that fits.
        const int width = dc.Width(L"...morning bell.wav") + 4;
        const CompactResult r = Compact(dc.Get(), path, path.size(), width);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.text, L"...morning bell.wav");
    });
}

TEST(CompactTextLeft, AFailedMeasurementLeavesTheText)
{
    testutil::RunWithWatchdog("CompactTextLeft without DC", [] {
        // A null DC makes the measurement fail, so the call must return false and leave the text
        // untouched.
        const CompactResult r = Compact(nullptr, L"abcdef", 6, 20);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, L"abcdef");
        wchar_t* none = nullptr;
        // A null buffer is refused with false even though the capacity is nonzero.
        EXPECT_FALSE(CompactTextLeft(nullptr, none, 10, 20));
    });
}

} // namespace
