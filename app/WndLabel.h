#pragma once
// A small child window that paints one line of text on a solid background,
// on a baseline that follows the font's proportions, left- or right-aligned
// with a margin. The alarm list's toolbar shows its "Filter:" label in one.

#include "framework/Window.h"

#include <string>

class CWndLabel : public CWindow {
public:
    CWndLabel();

    bool CreateLabel(HWND parent, UINT id, const RECT& rect, DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    // The text's size in the font the label paints with.
    SIZE MeasureText(const std::wstring& text) const;
    // The window system's colours, read anew.
    void ReadColors();

    COLORREF m_clrText;
    COLORREF m_clrBack;
    bool m_bAlignRight = false;
    int m_nMargin = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate();
    void OnPaint();
};

// The baseline of a label height pixels high: height × ascent / height of the
// font less ScaleY(2), at most the label's height; three quarters of the
// height without usable metrics (none, or a font of no height).
int LabelBaseline(int height, const TEXTMETRICW* metrics);
