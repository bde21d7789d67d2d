#pragma once
// A push button that shows a colour, with its caption beside it, and lets the
// user pick another one in the system's colour dialog. The dialog offers the
// button's default colour as a choice of its own, in place of its Help button.
//
// In the template the button is an owner-drawn push button (BS_OWNERDRAW); it
// is attached with SubclassWindow (or dx.Control) and paints itself, so its
// parent need not answer WM_DRAWITEM. The parent gets the usual BN_CLICKED
// when the button is pressed and, once the user has picked a colour,
// WM_COMMAND with kColorButtonChanged as its notification code.
//
//     dx.Control(IDC_BACK, m_pickerBack);
//     ExchangeColor(dx, m_pickerBack, m_clrBack);

#include "framework/Window.h"

#include <string>

class CDialogDataExchange;

// Notification code of WM_COMMAND from a colour button: the user picked a colour.
constexpr WORD kColorButtonChanged = 0x0C01;

class CColorButton : public CWindow {
public:
    COLORREF GetColor() const { return m_clrColor; }
    void SetColor(COLORREF color);
    COLORREF GetDefaultColor() const { return m_clrDefault; }
    void SetDefaultColor(COLORREF color) { m_clrDefault = color; }
    // Whether the caption shows beside the colour (it does unless told otherwise).
    void ShowText(bool show);
    // The text of the dialog's default choice, in the user's language.
    void SetDefaultChoiceText(const std::wstring& text) { m_strDefaultChoice = text; }

    // Opens the colour dialog, owned by the button's top-level window. True
    // when the user picked a colour (the default one included), which the
    // button then shows; the parent is told.
    bool PickColor();

    // Where the caption is drawn, in client coordinates: beside the colour,
    // inside the button's border. A longer caption is cut with an ellipsis.
    RECT GetCaptionRect() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    static UINT_PTR CALLBACK ColorDialogHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnClickMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    static RECT SwatchRect(const RECT& content, bool withText);
    void Redraw() const;

    COLORREF m_clrColor = 0;
    COLORREF m_clrDefault = 0;
    bool m_bShowText = true;
    bool m_bDefaultChosen = false;
    std::wstring m_strDefaultChoice = L"Default";
};

// Inside a push button's border, where its caption goes, in client
// coordinates; part is the theme's state of the push button (PBS_NORMAL, ...).
RECT PushButtonContentRect(HWND button, HDC dc, int part);

// The button's colour into value (saving) or value into the button (loading).
void ExchangeColor(CDialogDataExchange& dx, CColorButton& button, COLORREF& value);
