#pragma once
// The digital-face options page: seconds, the face's font, the colours of the
// time and of the alarm line, what the alarm line shows and how many hours
// before an alarm it shows.

#include "framework/ChildDialog.h"

#include <commctrl.h>
#include "framework/ColorButton.h"

#include <string>

class CDlgPageDigital : public CChildDialog {
public:
    CDlgPageDigital();

    // Writes the values into the clock's options and tells the clock.
    void OnOK() override;

    bool m_bShowSeconds = false;
    std::wstring m_strFontText;
    CColorButton m_pickerAlarmTime;
    COLORREF m_clrAlarmTime = 0;
    CColorButton m_pickerTime;
    COLORREF m_clrTime = 0;
    std::wstring m_strHours;
    // The page's copy of the clock's font, height in device units.
    LOGFONTW m_logFont{};

    // The font's description into its box (and only there).
    void UpdateFontText();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedFont();
    void OnDeltaposSpinHours(const NMUPDOWN& change);
};
