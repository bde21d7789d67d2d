#pragma once
// The Options dialog: a tree of four pages on the left, a caption band naming
// the selected page above the page area, and OK, Cancel and Help. OK runs the
// pages' own OK in a fixed order: the short cuts first, whose failure keeps
// the dialog open, then General, the round face and the digital face.

#include "app/DlgPageDigital.h"
#include "app/DlgPageGeneral.h"
#include "app/DlgPageRound.h"
#include "app/DlgPageShortcuts.h"
#include "framework/ModalDialog.h"
#include "framework/PageHost.h"

class CDlgOptions : public CModalDialog {
public:
    // The pages get their copies of the clock's options here.
    CDlgOptions();

    void OnOK() override;

    CWindow m_wndTree;
    CWindow m_wndBand;
    CDlgPageGeneral m_pageGeneral;
    CDlgPageRound m_pageRound;
    CDlgPageDigital m_pageDigital;
    CDlgPageShortcuts m_pageShortcuts;
    // Template id of the page shown first.
    UINT m_nStartPage;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    void OnTvnSelchangedPages();
    void OnBnClickedHelp();

private:
    RECT GetBandRect() const;

    CPageHost m_pages;
};

// The character set of the band's font for the user's language: Cyrillic,
// Baltic, Greek, Turkish, Central European, Korean, Japanese or ANSI.
BYTE GetCharsetForLanguage(LANGID language);
// The band's character set for this run, from the user's default language.
BYTE GetBandCharset();
