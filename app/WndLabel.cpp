/*
 * Implements a child window that fills its client area with the button-face colour and draws its
 * text in the UI font. The text sits on the baseline from LabelBaseline, left-aligned or
 * right-aligned with m_nMargin. WindowProc lets the base class run creation first, then rereads
 * the colours. All drawing happens in OnPaint, because the background-erase message is swallowed.
 */
#include "app/WndLabel.h"

#include "framework/Dpi.h"
#include "framework/UiFont.h"

namespace {

const wchar_t kLabelClass[] = L"MoravantisLabel";

} // namespace

int LabelBaseline(int height, const TEXTMETRICW* metrics)
{
    if (!metrics || metrics->tmHeight <= 0)
        return height * 12 / 16;
    // Height 20, ascent 13 and font height 16 give 20 × 13 / 16 = 16, less ScaleY(2).
    const int baseline = height * metrics->tmAscent / metrics->tmHeight - ScaleY(2);
    // The baseline is clamped so the text origin stays inside the label.
    return baseline < height ? baseline : height;
}

CWndLabel::CWndLabel() { ReadColors(); }

void CWndLabel::ReadColors()
{
    // The colours of the bar the label sits on.
    m_clrText = GetSysColor(COLOR_BTNTEXT);
    m_clrBack = GetSysColor(COLOR_BTNFACE);
}

bool CWndLabel::CreateLabel(HWND parent, UINT id, const RECT& rect, DWORD style)
{
    WNDCLASSEXW wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The class brush is never painted, because WM_ERASEBKGND is answered without erasing and
    // OnPaint fills the whole client area itself.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kLabelClass;
    return RegisterWindowClass(wc) && Create(0, kLabelClass, L"", style, rect.left, rect.top, rect.right - rect.left,
                                             rect.bottom - rect.top, parent, id);
}

SIZE CWndLabel::MeasureText(const std::wstring& text) const { return MeasureUiText(text); }

int CWndLabel::OnCreate()
{
    ReadColors();
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

void CWndLabel::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    if (!dc)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    if (HBRUSH brush = CreateSolidBrush(m_clrBack)) {
        FillRect(dc, &client, brush);
        // The brush is only passed to FillRect and never selected into the DC, so it can be
        // deleted right away.
        DeleteObject(brush);
        const std::wstring text = GetWindowText();
        if (!text.empty()) {
            HGDIOBJ old = SelectObject(dc, GetUiFont());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, m_clrText);
            SetTextAlign(dc, m_bAlignRight ? TA_BASELINE | TA_RIGHT : TA_BASELINE);
            TEXTMETRICW metrics{};
            const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
            const int y = LabelBaseline(client.bottom - client.top, measured ? &metrics : nullptr);
            // With right alignment and TA_RIGHT, x is where the text ends, m_nMargin pixels in
            // from the right edge.
            const int x = m_bAlignRight ? client.right - m_nMargin - client.left : m_nMargin;
            TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
            // Selects the previous font back before EndPaint releases the DC.
            SelectObject(dc, old);
        }
    }
    EndPaint(m_hWnd, &paint);
}

LRESULT CWndLabel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // The default handling runs the base creation first. A result of -1 from it fails the
        // window's creation before OnCreate is reached.
        if (Default() == -1)
            return -1;
        return OnCreate();
    case WM_ERASEBKGND:
        // Reports the background as erased, so nothing is painted before OnPaint's own fill.
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return 0;
    }
    return CWindow::WindowProc(msg, wParam, lParam);
}
