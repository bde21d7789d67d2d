/*
 * Saves and restores list-view column widths as DPI-independent binary profile values.
 * GetReportColumnWidths reads the widths from the control. SaveReportColumnWidths divides them by
 * ColumnWidthFactor in EncodeColumnWidths and writes the bytes. ReadReportColumnWidths fetches the
 * bytes and multiplies them back in DecodeColumnWidths. Both directions use the same factor, so
 * widths saved and read on one screen return up to rounding.
 */
#include "core/ColumnWidths.h"

#include "core/Options.h"
#include "framework/Dpi.h"
#include "framework/Profile.h"

#include <commctrl.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Half away from zero, kept within int.
int RoundToInt(double value)
{
    double rounded = std::round(value);
    // Written as a negated >= so that a NaN also gives INT_MIN.
    if (!(rounded >= INT_MIN))
        return INT_MIN;
    if (rounded > INT_MAX)
        return INT_MAX;
    return static_cast<int>(rounded);
}

// memcpy writes in the host's byte order and needs no alignment of out.
void PutInt32(BYTE* out, uint32_t value) { memcpy(out, &value, sizeof(value)); }

uint32_t GetInt32(const BYTE* in)
{
    uint32_t value = 0;
    memcpy(&value, in, sizeof(value));
    return value;
}

} // namespace

double ColumnWidthFactor()
{
    double factor = ScaleX(96) / 96.0;
    // Never below 1: at 96 dpi or less, stored and on-screen pixels are equal.
    return factor > 1.0 ? factor : 1.0;
}

std::vector<BYTE> EncodeColumnWidths(const std::vector<int>& widths, double factor)
{
    // Four bytes for the count, then four per width.
    std::vector<BYTE> data(4 + 4 * widths.size());
    PutInt32(data.data(), static_cast<uint32_t>(widths.size()));
    for (size_t i = 0; i < widths.size(); ++i)
        PutInt32(data.data() + 4 + 4 * i, static_cast<uint32_t>(RoundToInt(widths[i] / factor)));
    return data;
}

bool DecodeColumnWidths(const BYTE* data, size_t size, double factor, std::vector<int>& widths)
{
    widths.clear();
    if (!data || size < 4)
        return false;
    const uint64_t count = GetInt32(data);
    // In 64 bits: a huge count must not wrap round to the size at hand.
    if (4 + 4 * count != size)
        return false;
    // The size check counted every stored width, but only the first kMaxStoredColumnWidths are
    // kept.
    const size_t taken = count < kMaxStoredColumnWidths ? static_cast<size_t>(count) : kMaxStoredColumnWidths;
    widths.reserve(taken);
    for (size_t i = 0; i < taken; ++i) {
        // Read back as signed, so a stored -5 stays -5 until it is raised to 0 below.
        const int stored = static_cast<int32_t>(GetInt32(data + 4 + 4 * i));
        const int width = RoundToInt(stored * factor);
        widths.push_back(width < 0 ? 0 : width);
    }
    return true;
}

void GetReportColumnWidths(HWND listView, std::vector<int>& widths)
{
    HWND header = listView ? ListView_GetHeader(listView) : nullptr;
    const int count = header ? Header_GetItemCount(header) : 0;
    // Returns before clearing, so the caller's widths survive a list without a header or columns.
    if (count <= 0)
        return;
    widths.clear();
    for (int i = 0; i < count; ++i)
        widths.push_back(ListView_GetColumnWidth(listView, i));
}

void SaveReportColumnWidths(const std::vector<int>& widths, const wchar_t* valueName)
{
    const std::vector<BYTE> data = EncodeColumnWidths(widths, ColumnWidthFactor());
    WriteProfileBinary(kOptionsSection, valueName, data.data(), data.size());
}

bool ReadReportColumnWidths(const wchar_t* valueName, std::vector<int>& widths)
{
    std::vector<BYTE> data;
    // A missing value empties widths, the same as refused data.
    if (!GetProfileBinary(kOptionsSection, valueName, data)) {
        widths.clear();
        return false;
    }
    return DecodeColumnWidths(data.data(), data.size(), ColumnWidthFactor(), widths);
}
