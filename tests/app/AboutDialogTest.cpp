// The About box: what it shows in English and Russian, its link, and that a
// second About command while it is open does nothing.

#include "OptionsDialogSupport.h"

#include "app/DlgAbout.h"
#include "res/resource.h"

#include <commctrl.h>

using apptest::DialogTest;

namespace {

const wchar_t kEnglishNotice[] = L"Copyright \u00A9 Talvori Software. All rights reserved.";
const wchar_t kRussianNotice[] = L"\u00A9 Talvori Software. Все права защищены.";

class AboutDialog : public DialogTest {};

TEST_F(AboutDialog, ShowsNameVersionNoticeAndLink)
{
    RunWith<CDlgAbout>([] { theApp.OnAppAbout(); },
                       [&](CDlgAbout& about) {
                           HWND hwnd = about.GetHwnd();
                           // The About command again, from the clock's menu: no second box.
                           theApp.OnAppAbout();
                           EXPECT_EQ(about.GetWindowText(), L"About");
                           // Enter closes the box: the focus is on OK, not on the link.
                           EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, IDOK));
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_NAME), L"Mora Vantis");
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_VERSION), L"Version: 6.0.0.1, 64-bit");
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_NOTICE), kEnglishNotice);
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_WEB_SITE_LABEL), L"Web Site:");
                           EXPECT_NE(about.m_wndLink.GetWindowText().find(L"https://www.example.com/"),
                                     std::wstring::npos);

                           NMLINK click{};
                           click.hdr.hwndFrom = about.m_wndLink.GetHwnd();
                           click.hdr.idFrom = IDC_ABOUT_WEB_SITE;
                           click.hdr.code = NM_CLICK;
                           SendMessageW(hwnd, WM_NOTIFY, IDC_ABOUT_WEB_SITE, reinterpret_cast<LPARAM>(&click));

                           // Centred on the screen's work area, the owner being hidden.
                           RECT rc{}, work{};
                           GetWindowRect(hwnd, &rc);
                           SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
                           EXPECT_NEAR((rc.left + rc.right) / 2, (work.left + work.right) / 2, 1);
                           EXPECT_NEAR((rc.top + rc.bottom) / 2, (work.top + work.bottom) / 2, 1);
                           Click(hwnd, IDOK);
                       });
    EXPECT_EQ(s_launched, (std::vector<std::wstring>{L"https://www.example.com/mora-vantis/"}));
    // Open again once the first has closed.
    RunWith<CDlgAbout>([] { theApp.OnAppAbout(); }, [&](CDlgAbout& about) { Click(about.GetHwnd(), IDCANCEL); });
}

TEST_F(AboutDialog, InRussianTheWordsAndTheNoticeAreRussian)
{
    theApp.m_language.m_nLanguage = 1;
    RunWith<CDlgAbout>([] { theApp.OnAppAbout(); },
                       [&](CDlgAbout& about) {
                           HWND hwnd = about.GetHwnd();
                           EXPECT_EQ(about.GetWindowText(), L"О программе");
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_VERSION), L"Версия: 6.0.0.1, 64-разрядная");
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_WEB_SITE_LABEL), L"Веб-сайт:");
                           EXPECT_EQ(Text(hwnd, IDC_ABOUT_NOTICE), kRussianNotice);
                           EXPECT_EQ(Text(hwnd, IDOK), L"OK");
                           Click(hwnd, IDOK);
                       });
}

} // namespace
