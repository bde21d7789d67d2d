#pragma once
// How the alarm list fits its cells' texts: a right-aligned text that does not
// fit keeps its end and loses its beginning to "...", where the list view
// would cut the end.

#include "framework/ReportGrid.h"

class CReportPaintManager : public CGridPaintManager {
public:
    std::wstring FitCellText(HDC dc, const std::wstring& text, int width, int format) const override;
};
