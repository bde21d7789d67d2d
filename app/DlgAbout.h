#pragma once
// The About box: the program's icon, the translated product name, the version
// line, the maker's notice and a link to the maker's web site.

#include "framework/ModalDialog.h"

class CDlgAbout : public CModalDialog {
public:
    CDlgAbout();

    // The link control (SysLink); it opens the maker's web site.
    CWindow m_wndLink;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnLinkClicked();
};

// "Version: 6.0.0.1, 64-bit" in the current language.
std::wstring GetAboutVersionLine(const std::wstring& version);
// The maker's notice: in Russian for the built-in Russian (language id 1).
std::wstring GetMakerNotice(int languageId);
