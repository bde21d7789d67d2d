/*
 * Makes the system's message font once for the run, and measures text by selecting that same font
 * into the screen's device context.
 */
#include "framework/UiFont.h"

HFONT GetUiFont()
{
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        HFONT made = nullptr;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            made = CreateFontIndirectW(&metrics.lfMessageFont);
        return made ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

SIZE MeasureUiText(const std::wstring& text)
{
    SIZE size{};
    HDC dc = GetDC(nullptr);
    if (!dc)
        return size;
    // The old object goes back before the DC is released, so the shared screen DC is left as
    // found; when no DC is available the size stays 0 by 0.
    HGDIOBJ old = SelectObject(dc, GetUiFont());
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}
