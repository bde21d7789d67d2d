/*
 * A push button that paints itself and opens the common colour dialog when it is clicked.
 * WindowProc swallows erasing, paints through Paint, and repaints after each message that changes
 * pushed, hot, focus, enabled or caption state. A mouse release over the pushed button, or a Space
 * release, goes to OnClickMessage, which calls PickColor after the system's handling. In PickColor
 * a hook turns the dialog's Help button into the default-colour choice: it sets m_bDefaultChosen
 * and cancels, and PickColor then takes m_clrDefault. The new colour is shown and the parent gets
 * kColorButtonChanged. All buttons share the sixteen custom colours.
 */
#include "framework/ColorButton.h"

#include "framework/DialogDataExchange.h"
#include "framework/FrameworkLog.h"
#include "framework/SystemLibraries.h"

#include <commdlg.h>
#include <dlgs.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

namespace {

// The name under which the hook keeps the button on the colour dialog's window, so that later hook
// messages can find it.
const wchar_t kButtonProperty[] = L"FrameworkColorButton";

// The dialog's sixteen custom colours, kept for the whole run as the user left them.
COLORREF g_customColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

// Each call makes a brush and deletes it once it is used, so no GDI object outlives the paint.
void FillSolid(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rc, brush);
    DeleteObject(brush);
}

} // namespace

void CColorButton::SetColor(COLORREF color)
{
    m_clrColor = color;
    Redraw();
}

void CColorButton::ShowText(bool show)
{
    m_bShowText = show;
    Redraw();
}

void CColorButton::Redraw() const
{
    // Before the button is attached this does nothing. Erasing is skipped because Paint covers the
    // whole client area.
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CColorButton::PickColor()
{
    if (!m_hWnd)
        return false;
    // Kept so that, after the modal dialog returns, the code can tell whether this object still
    // holds the same live window.
    HWND button = m_hWnd;
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(choose);
    // Owned by the dialog the button is on, which is disabled meanwhile.
    choose.hwndOwner = GetAncestor(button, GA_ROOT);
    choose.rgbResult = m_clrColor;
    choose.lpCustColors = g_customColors;
    // CC_RGBINIT opens the dialog on the current colour. lCustData carries this object to the
    // hook's WM_INITDIALOG.
    choose.Flags = CC_RGBINIT | CC_ANYCOLOR | CC_SHOWHELP | CC_ENABLEHOOK;
    choose.lCustData = reinterpret_cast<LPARAM>(this);
    choose.lpfnHook = ColorDialogHook;
    // Only the hook sets the flag, so it is cleared before every dialog.
    m_bDefaultChosen = false;
    const bool picked = LoadedChooseColor(&choose) != FALSE;
    // The button may have gone with its dialog while the colour dialog was open.
    if (m_hWnd != button || !IsWindow(button))
        return false;
    // Cancel leaves the colour alone and sends no notice. Choosing the default makes the hook
    // cancel, so picked is false and the flag is true, and the button shows m_clrDefault.
    if (!picked && !m_bDefaultChosen)
        return false;
    SetColor(picked ? choose.rgbResult : m_clrDefault);
    // The notice is sent rather than posted, so the parent has handled it before PickColor returns
    // true.
    HWND parent = GetParent(button);
    if (parent)
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), kColorButtonChanged),
                       reinterpret_cast<LPARAM>(button));
    return true;
}

UINT_PTR CALLBACK CColorButton::ColorDialogHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallGuarded(
        L"colour dialog hook",
        [&]() -> UINT_PTR {
            switch (msg) {
            case WM_INITDIALOG: {
                // For a colour dialog hook, WM_INITDIALOG's lParam is the CHOOSECOLORW passed in,
                // which holds this button in lCustData.
                auto* choose = reinterpret_cast<CHOOSECOLORW*>(lParam);
                auto* self = reinterpret_cast<CColorButton*>(choose->lCustData);
                SetPropW(dialog, kButtonProperty, self);
                // The Help button becomes the default colour's choice.
                SetDlgItemTextW(dialog, pshHelp, self->m_strDefaultChoice.c_str());
                // FALSE lets the dialog's own procedure finish its initialisation.
                return FALSE;
            }
            case WM_COMMAND:
                // The click becomes a Cancel so the dialog closes through its usual path. TRUE
                // keeps the dialog from doing its own Help handling.
                if (LOWORD(wParam) == pshHelp && HIWORD(wParam) == BN_CLICKED) {
                    if (auto* self = static_cast<CColorButton*>(GetPropW(dialog, kButtonProperty)))
                        self->m_bDefaultChosen = true;
                    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
                    return TRUE;
                }
                break;
            case WM_DESTROY:
                // The property goes away with the window so that no pointer is left on it.
                RemovePropW(dialog, kButtonProperty);
                break;
            }
            return FALSE;
        },
        []() -> UINT_PTR { return FALSE; });
}

LRESULT CColorButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Nothing is erased, since Paint draws every pixel; erasing first would only flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // WM_PRINTCLIENT, and WM_PAINT in some cases, bring a DC in wParam. Without BeginPaint the
        // WM_PAINT region must be validated by hand, or the message would keep coming.
        if (wParam) {
            Paint(reinterpret_cast<HDC>(wParam));
            if (msg == WM_PAINT)
                ValidateRect(m_hWnd, nullptr);
            return 0;
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        Paint(dc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_KEYUP:
        return OnClickMessage(msg, wParam, lParam);
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_UPDATEUISTATE: {
        // The system's button draws its state changes through the parent
        // (owner-drawn) or not at all: the button paints them itself.
        const LRESULT result = Default();
        Redraw();
        return result;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: {
        // Only a change of the hot state shows.
        const LRESULT before = SendMessage(BM_GETSTATE) & BST_HOT;
        const LRESULT result = Default();
        if ((SendMessage(BM_GETSTATE) & BST_HOT) != before)
            Redraw();
        return result;
    }
    }
    return Default();
}

LRESULT CColorButton::OnClickMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The button clicks when a pushed state is let go over it; it tells only
    // its parent, so the state is read before the system handles the release.
    const bool space = msg == WM_KEYUP && wParam == VK_SPACE;
    bool clicks = false;
    if (msg == WM_LBUTTONUP || space) {
        RECT rc{};
        GetClientRect(m_hWnd, &rc);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // BST_PUSHED is read before Default clears it. Space counts anywhere, while a mouse
        // release counts only inside the client rect.
        clicks = (SendMessage(BM_GETSTATE) & BST_PUSHED) && (space || PtInRect(&rc, pt));
    }
    HWND button = m_hWnd;
    const LRESULT result = Default();
    Redraw();
    // The release handled in Default may reach the parent, which can destroy or disable the
    // button, so both are checked again.
    if (clicks && m_hWnd == button && IsWindowEnabled(button))
        PickColor();
    return result;
}

// With a theme, this uses the theme's content rect for the part. Without one, the client rect is
// shrunk by the edge size plus one on each side, so an SM_CXEDGE of 2 gives 3 pixels.
RECT PushButtonContentRect(HWND button, HDC dc, int part)
{
    RECT rc{};
    GetClientRect(button, &rc);
    RECT content = rc;
    if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, part, &rc, &content);
        CloseThemeData(theme);
    } else {
        InflateRect(&content, -GetSystemMetrics(SM_CXEDGE) - 1, -GetSystemMetrics(SM_CYEDGE) - 1);
    }
    return content;
}

RECT CColorButton::SwatchRect(const RECT& content, bool withText)
{
    // The colour on the left (or across the button without a caption), the caption beside it.
    RECT swatch = content;
    InflateRect(&swatch, -2, -2);
    // The side is the swatch's height, clamped at 0. Content 20 high gives a swatch 16 high and,
    // with text, at most 24 wide.
    const int side = std::max<int>(swatch.bottom - swatch.top, 0);
    if (withText)
        swatch.right = std::min<LONG>(swatch.right, swatch.left + side * 3 / 2);
    return swatch;
}

RECT CColorButton::GetCaptionRect() const
{
    HDC dc = GetDC(m_hWnd);
    // PBS_NORMAL keeps the rect the same whatever the button's state. It has no pressed offset,
    // which Paint adds only without a theme.
    RECT text = PushButtonContentRect(m_hWnd, dc, PBS_NORMAL);
    ReleaseDC(m_hWnd, dc);
    // The 2-pixel gap is the same one Paint leaves before the caption.
    text.left = SwatchRect(text, true).right + 2;
    return text;
}

void CColorButton::Paint(HDC dc)
{
    RECT rc{};
    GetClientRect(m_hWnd, &rc);
    const LRESULT state = SendMessage(BM_GETSTATE);
    const bool pushed = (state & BST_PUSHED) != 0;
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    const bool focused = GetFocus() == m_hWnd;
    const LRESULT uiState = SendMessage(WM_QUERYUISTATE);

    // Disabled wins over pressed, pressed over hot, and hot over normal.
    const int part = !enabled ? PBS_DISABLED : pushed ? PBS_PRESSED : (state & BST_HOT) ? PBS_HOT : PBS_NORMAL;
    RECT content = PushButtonContentRect(m_hWnd, dc, part);
    if (HTHEME theme = OpenThemeData(m_hWnd, L"BUTTON")) {
        // Partly transparent theme edges need the parent's background drawn beneath them first.
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, part))
            DrawThemeParentBackground(m_hWnd, dc, &rc);
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, part, &rc, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        // The classic frame looks pressed, so the content moves with it by one pixel.
        if (pushed)
            OffsetRect(&content, 1, 1);
    }

    std::wstring caption = GetWindowText();
    const bool withText = m_bShowText && !caption.empty();
    const RECT swatch = SwatchRect(content, withText);
    // A disabled button shows the button face instead of its colour.
    FillSolid(dc, swatch, enabled ? m_clrColor : GetSysColor(COLOR_BTNFACE));
    FrameSolid(dc, swatch, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));

    if (withText) {
        RECT text = content;
        text.left = swatch.right + 2;
        HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;
        // The & underline is hidden while keyboard cues are hidden.
        if (uiState & UISF_HIDEACCEL)
            format |= DT_HIDEPREFIX;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
        if (oldFont)
            SelectObject(dc, oldFont);
    }
    if (focused && !(uiState & UISF_HIDEFOCUS)) {
        RECT focus = content;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
}

void ExchangeColor(CDialogDataExchange& dx, CColorButton& button, COLORREF& value)
{
    // After one exchange has failed, later ones are skipped.
    if (dx.Failed())
        return;
    if (dx.IsSaving())
        value = button.GetColor();
    else
        button.SetColor(value);
}
