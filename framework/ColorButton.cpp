#include "framework/ColorButton.h"

#include "framework/DialogDataExchange.h"

#include <commdlg.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace {

// The user's own colours of the colour dialog, kept for the run as Windows
// programs usually do.
COLORREF g_customColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

// The button's face and the rectangle left inside it for its content.
RECT DrawButtonFace(HWND button, HDC dc, const RECT& bounds, UINT state)
{
    RECT content = bounds;
    if (HTHEME theme = IsAppThemed() ? OpenThemeData(button, L"BUTTON") : nullptr) {
        int part = PBS_NORMAL;
        if (state & ODS_DISABLED)
            part = PBS_DISABLED;
        else if (state & ODS_SELECTED)
            part = PBS_PRESSED;
        else if (state & ODS_FOCUS)
            part = PBS_DEFAULTED;
        RECT parentArea = bounds;
        DrawThemeParentBackground(button, dc, &parentArea);
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, part, &bounds, nullptr);
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, part, &bounds, &content);
        CloseThemeData(theme);
        return content;
    }
    DrawFrameControl(dc, &content, DFC_BUTTON, DFCS_BUTTONPUSH | ((state & ODS_SELECTED) ? DFCS_PUSHED : 0));
    InflateRect(&content, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    if (state & ODS_SELECTED)
        OffsetRect(&content, 1, 1);
    return content;
}

} // namespace

void CColorButton::SetColor(COLORREF color)
{
    m_color = color;
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CColorButton::SetChoiceTexts(const std::wstring& defaultText, const std::wstring& moreText)
{
    m_strDefaultText = defaultText;
    m_strMoreText = moreText;
}

bool CColorButton::Choose()
{
    if (!m_hWnd)
        return false;
    HWND button = m_hWnd;
    RECT rc{};
    GetWindowRect(button, &rc);
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return false;
    AppendMenuW(menu, MF_STRING | (m_color == m_defaultColor ? MF_CHECKED : MF_UNCHECKED), ChoiceDefault,
                m_strDefaultText.c_str());
    AppendMenuW(menu, MF_STRING, ChoiceMore, m_strMoreText.c_str());
    const UINT choice = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rc.left,
                       rc.bottom, 0, button, nullptr));
    DestroyMenu(menu);
    // The menu ran a loop of its own: the dialog may have gone meanwhile.
    if (m_hWnd != button || !IsWindow(button))
        return false;

    COLORREF chosen = m_color;
    if (choice == ChoiceDefault) {
        chosen = m_defaultColor;
    } else if (choice == ChoiceMore) {
        CHOOSECOLORW request{};
        request.lStructSize = sizeof(request);
        request.hwndOwner = GetAncestor(button, GA_ROOT);
        request.rgbResult = m_color;
        request.lpCustColors = g_customColors;
        request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        if (!ChooseColorW(&request) || m_hWnd != button || !IsWindow(button))
            return false;
        chosen = request.rgbResult & 0x00FFFFFF;
    } else {
        return false;
    }
    if (chosen == m_color)
        return false;
    SetColor(chosen);
    const int id = GetDlgCtrlID(button);
    ::SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, CLRBN_CHANGED), reinterpret_cast<LPARAM>(button));
    return true;
}

void CColorButton::Draw(const DRAWITEMSTRUCT& item) const
{
    HDC dc = item.hDC;
    const RECT content = DrawButtonFace(item.hwndItem, dc, item.rcItem, item.itemState);

    // The swatch: a square as high as the text line allows, at the left.
    const int margin = std::max(2, static_cast<int>(content.bottom - content.top) / 6);
    const int side = std::max(0, static_cast<int>(content.bottom - content.top) - 2 * margin);
    RECT swatch{content.left + margin, content.top + margin, content.left + margin + side, content.top + margin + side};
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    if (side > 0) {
        HBRUSH fill = CreateSolidBrush(disabled ? GetSysColor(COLOR_BTNFACE) : (m_color & 0x00FFFFFF));
        FillRect(dc, &swatch, fill);
        DeleteObject(fill);
        FrameRect(dc, &swatch, GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    }

    RECT text = content;
    text.left = swatch.right + margin * 2;
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const int length = GetWindowTextLengthW(item.hwndItem);
    std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
    caption.resize(static_cast<size_t>(std::max(0, ::GetWindowTextW(item.hwndItem, caption.data(), length + 1))));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;
    if (item.itemState & ODS_NOACCEL)
        format |= DT_HIDEPREFIX;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (oldFont)
        SelectObject(dc, oldFont);

    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = content;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
}

bool ReflectColorButtonMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item || item->CtlType != ODT_BUTTON)
            return false;
        const auto* button = dynamic_cast<const CColorButton*>(CWindow::FromHandle(item->hwndItem));
        if (!button)
            return false;
        button->Draw(*item);
        result = TRUE;
        return true;
    }
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam) {
        auto* button = dynamic_cast<CColorButton*>(CWindow::FromHandle(reinterpret_cast<HWND>(lParam)));
        if (!button)
            return false;
        button->Choose();
        result = 0;
        return true;
    }
    return false;
}

void ExchangeColor(CDialogDataExchange& dx, UINT id, CColorButton& button, COLORREF& value)
{
    dx.Control(id, button);
    if (dx.Failed() || !button.GetHwnd())
        return;
    if (dx.IsSaving())
        value = button.GetColor();
    else
        button.SetColor(value);
}
