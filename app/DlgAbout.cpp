/*
 * Fills the About box at run time and opens the maker's web site from its link. The constructor
 * registers the SysLink control class before the dialog is created. OnInitDialog writes the name,
 * the version line, the notice and the link text, then translates the label. WindowProc sends the
 * link's click or Enter notification to OnLinkClicked.
 */
#include "app/DlgAbout.h"

#include "app/MoravantisApp.h"
#include "app/WebPages.h"
#include "core/Strings.h"
#include "core/Version.h"
#include "framework/DialogDataExchange.h"
#include "res/resource.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

namespace {

const wchar_t kNotice[] = L"Copyright \u00A9 Talvori Software. All rights reserved.";
const wchar_t kNoticeRussian[] = L"\u00A9 Talvori Software. Все права защищены.";

} // namespace

std::wstring GetAboutVersionLine(const std::wstring& version)
{
    std::wstring line;
    FormatString(line, L"%s: %s, %s", TranslateText(L"Version").c_str(), version.c_str(),
                 TranslateText(L"64-bit").c_str());
    return line;
}

// Any language id other than 1 gets the notice in the default text.
std::wstring GetMakerNotice(int languageId) { return languageId == 1 ? kNoticeRussian : kNotice; }

CDlgAbout::CDlgAbout() : CModalDialog(IDD_ABOUTBOX)
{
    // The link class must be registered before the template's SysLink control is created, so this
    // runs in the constructor, ahead of OnInitDialog.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LINK_CLASS;
    InitCommonControlsEx(&controls);
}

void CDlgAbout::DoDataExchange(CDialogDataExchange& dx) { dx.Control(IDC_ABOUT_WEB_SITE, m_wndLink); }

bool CDlgAbout::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    // The link shows the address it opens.
    const std::wstring site = GetMakerWebSite();
    // The <a> tags make the whole address one link; activating it arrives as NM_CLICK or NM_RETURN
    // in WindowProc.
    m_wndLink.SetWindowText(L"<a>" + site + L"</a>");

    SetDlgItemTextW(m_hWnd, IDC_ABOUT_NAME, GetTranslatedProductName().c_str());
    SetDlgItemTextW(m_hWnd, IDC_ABOUT_VERSION, GetAboutVersionLine(GetFileVersionString()).c_str());
    SetDlgItemTextW(m_hWnd, IDC_ABOUT_NOTICE, GetMakerNotice(AppLanguage().m_nLanguage).c_str());
    CenterWindow();
    static const int kTranslated[] = {IDC_ABOUT_WEB_SITE_LABEL};
    TranslateDialog(AppLanguage(), m_hWnd, kTranslated, std::size(kTranslated));
    return true;
}

LRESULT CDlgAbout::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_ABOUT_WEB_SITE && (header->code == NM_CLICK || header->code == NM_RETURN)) {
            OnLinkClicked();
            return 0;
        }
    }
    return CModalDialog::WindowProc(msg, wParam, lParam);
}

void CDlgAbout::OnLinkClicked() { OpenInShell(m_hWnd, GetMakerWebSite()); }
