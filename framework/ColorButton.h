#pragma once
// A push button that shows a colour beside its caption and lets the user pick
// another. A click opens a small menu under the button: the button's default
// colour, or any colour through the system's colour dialog (ChooseColorW).
//
// The button is owner-drawn (BS_OWNERDRAW in the template). Windows sends its
// WM_DRAWITEM and BN_CLICKED to the dialog, so the dialog's WindowProc hands
// them over first:
//
//     LRESULT result = 0;
//     if (ReflectColorButtonMessage(msg, wParam, lParam, result))
//         return result;
//
// and exchanges the colour in DoDataExchange with ExchangeColor.

#include "framework/Window.h"

#include <string>

class CDialogDataExchange;

// Sent to the parent as the notification code of a WM_COMMAND after the user
// picked another colour.
inline constexpr WORD CLRBN_CHANGED = 0x0C01;

class CColorButton : public CWindow {
public:
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    COLORREF GetDefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(COLORREF color) { m_defaultColor = color; }

    // The menu's two items, in the owner's language: the default colour and
    // the colour dialog ("Default", "More Colors...").
    void SetChoiceTexts(const std::wstring& defaultText, const std::wstring& moreText);

    // Opens the menu under the button (and the colour dialog when asked). True
    // when the colour changed; the parent has then been told (CLRBN_CHANGED).
    bool Choose();

    // Frame, colour swatch, caption and focus of the button.
    void Draw(const DRAWITEMSTRUCT& item) const;

    // The menu's items as TrackPopupMenu returns them.
    enum Choice : UINT { ChoiceNone = 0, ChoiceDefault = 1, ChoiceMore = 2 };

private:
    COLORREF m_color = 0;
    COLORREF m_defaultColor = 0;
    std::wstring m_strDefaultText = L"Default";
    std::wstring m_strMoreText = L"More Colors...";
};

// WM_DRAWITEM and BN_CLICKED of a colour button reach the button; true when the
// message was one of theirs, with the dialog procedure's result.
bool ReflectColorButtonMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Binds the button to the control on the first exchange, then moves the colour
// between the member and the button.
void ExchangeColor(CDialogDataExchange& dx, UINT id, CColorButton& button, COLORREF& value);
