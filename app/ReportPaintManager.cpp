/*
 * Cuts a right-aligned, non-empty text at its start through a writable terminated copy; every
 * other cell goes to the grid's default fitting.
 */
#include "app/ReportPaintManager.h"

#include "core/InterfaceHelpers.h"
#include "framework/Dpi.h"

#include <vector>

std::wstring CReportPaintManager::FitCellText(HDC dc, const std::wstring& text, int width, int format) const
{
    if ((format & LVCFMT_JUSTIFYMASK) != LVCFMT_RIGHT || text.empty())
        return CGridPaintManager::FitCellText(dc, text, width, format);
    std::vector<wchar_t> copy(text.begin(), text.end());
    copy.push_back(L'\0');
    if (!CompactTextLeft(dc, copy.data(), text.size(), width + ScaleX(5)))
        return text;
    return copy.data();
}
