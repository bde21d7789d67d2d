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

// Centred on the owner while it shows, else on the work area of its monitor.
void CenterOnOwner(HWND dialog)
{
    RECT rc{};
    GetWindowRect(dialog, &rc);
    HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT area = monitor.rcWork;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &area);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    // Never off the work area, whatever the owner's place.
    x = std::max<int>(monitor.rcWork.left, std::min<int>(x, monitor.rcWork.right - width));
    y = std::max<int>(monitor.rcWork.top, std::min<int>(y, monitor.rcWork.bottom - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

std::wstring GetAboutVersionLine(const std::wstring& version)
{
    std::wstring line;
    FormatString(line, L"%s: %s, %s", TranslateText(L"Version").c_str(), version.c_str(),
                 TranslateText(L"64-bit").c_str());
    return line;
}

std::wstring GetMakerNotice(int languageId) { return languageId == 1 ? kNoticeRussian : kNotice; }

CDlgAbout::CDlgAbout() : CModalDialog(IDD_ABOUTBOX)
{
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
    m_wndLink.SetWindowText(L"<a>" + site + L"</a>");

    SetDlgItemTextW(m_hWnd, IDC_ABOUT_NAME, GetTranslatedProductName().c_str());
    SetDlgItemTextW(m_hWnd, IDC_ABOUT_VERSION, GetAboutVersionLine(GetFileVersionString()).c_str());
    SetDlgItemTextW(m_hWnd, IDC_ABOUT_NOTICE, GetMakerNotice(AppLanguage().m_nLanguage).c_str());
    CenterOnOwner(m_hWnd);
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
