/*
 * Runs the Options dialog, which hosts four child pages in a CPageHost driven by the tree control.
 * It paints a gradient caption band with the selected page's title and opens the help page. The
 * constructor copies the round face's picture and colours and the digital face's colours into the
 * pages before any window exists. OnInitDialog adds the pages and places them below the band, and
 * each tree selection change repaints the band. OnOK commits the pages whose windows exist and
 * closes the dialog unless the short-cuts page reports failure.
 */
#include "app/DlgOptions.h"

#include "app/WebPages.h"
#include "core/AppOptions.h"
#include "core/Language.h"
#include "core/Strings.h"
#include "core/TranslateUi.h"
#include "framework/AppBase.h"
#include "framework/DialogDataExchange.h"
#include "framework/Dpi.h"
#include "framework/Window.h"
#include "res/resource.h"

#include <commctrl.h>

#include <iterator>

namespace {

// The band's text: 11 point bold.
constexpr int kBandPointTenths = 110;

// One 8-bit channel as the 16-bit value a gradient vertex takes.
COLOR16 Channel(BYTE value) { return static_cast<COLOR16>(value << 8); }

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color)
{
    TRIVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    vertex.Red = Channel(GetRValue(color));
    vertex.Green = Channel(GetGValue(color));
    vertex.Blue = Channel(GetBValue(color));
    vertex.Alpha = 0;
    return vertex;
}

} // namespace

// The static is set once, on the first call, so a later change of the user's language during the
// run leaves the band's font as it was.
BYTE GetBandCharset()
{
    // Decided once for the run.
    static const BYTE charset = GetCharsetForLanguage(GetUserDefaultLangID());
    return charset;
}

BYTE GetCharsetForLanguage(LANGID language)
{
    // Matches the full LANGID, primary language plus sublanguage, so only the listed values get a
    // special charset; any other id, including other sublanguages of the same language, gets
    // ANSI_CHARSET.
    switch (language) {
    case 0x0402: // Bulgarian
    case 0x0419: // Russian
    case 0x0422: // Ukrainian
    case 0x0423: // Belarusian
    case 0x0C1A: // Serbian (Cyrillic)
        return RUSSIAN_CHARSET;
    case 0x0425: // Estonian
    case 0x0426: // Latvian
    case 0x0427: // Lithuanian
        return BALTIC_CHARSET;
    case 0x0408:
        return GREEK_CHARSET;
    case 0x041F:
        return TURKISH_CHARSET;
    case 0x0405: // Czech
    case 0x040E: // Hungarian
    case 0x0415: // Polish
    case 0x0418: // Romanian
    case 0x041A: // Croatian
    case 0x041B: // Slovak
    case 0x041C: // Albanian
    case 0x0424: // Slovenian
    case 0x081A: // Serbian (Latin)
        return EASTEUROPE_CHARSET;
    case 0x0412:
        return HANGEUL_CHARSET;
    case 0x0411:
        return SHIFTJIS_CHARSET;
    default:
        return ANSI_CHARSET;
    }
}

CDlgOptions::CDlgOptions() : CModalDialog(IDD_OPTIONS), m_nStartPage(IDD_PAGE_GENERAL)
{
    const COptionsClock& options = AppOptionsClock();
    m_pageRound.m_strImagePath = options.ImagePathFileRound;
    m_pageRound.m_clrHand[0] = options.ColorHandHour;
    m_pageRound.m_clrHand[1] = options.ColorHandMinute;
    m_pageRound.m_clrHand[2] = options.ColorHandSecond;
    m_pageRound.m_clrHand[3] = options.ColorHandAlarm;
    m_pageRound.m_clrHand[4] = options.ColorHandEdge;
    m_pageRound.m_clrMarks = options.ColorMarks;
    m_pageRound.m_bDrawMarks = options.DrawMarks;
    m_pageDigital.m_clrAlarmTime = options.AlarmTimeColor;
    m_pageDigital.m_clrTime = options.TimeColor;
}

void CDlgOptions::DoDataExchange(CDialogDataExchange& dx)
{
    dx.Control(IDC_OPTIONS_PAGES, m_wndTree);
    dx.Control(IDC_OPTIONS_BAND, m_wndBand);
}

RECT CDlgOptions::GetBandRect() const
{
    RECT band{};
    GetWindowRect(GetDlgItem(IDC_OPTIONS_BAND), &band);
    // Converts the band's screen rectangle into the dialog's client coordinates; both corner
    // points of the RECT are mapped in place.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&band), 2);
    return band;
}

bool CDlgOptions::OnInitDialog()
{
    CModalDialog::OnInitDialog();

    // Resetting the host first means it holds exactly these four pages, in this order.
    m_pages = CPageHost();
    m_pages.AddPage(m_pageGeneral, TranslateText(L"General"));
    m_pages.AddPage(m_pageRound, TranslateText(L"Mora Vantis Face"));
    m_pages.AddPage(m_pageDigital, TranslateText(L"Digital Clock Face"));
    m_pages.AddPage(m_pageShortcuts, TranslateText(L"Short Cuts"));
    const RECT band = GetBandRect();
    // Pages are placed left-aligned with the band and 2 scaled pixels below its bottom edge, so
    // the band stays visible above every page.
    m_pages.Create(m_hWnd, m_wndTree.GetHwnd(), POINT{band.left, band.bottom + ScaleY(2)});
    // m_nStartPage is IDD_PAGE_GENERAL unless the caller changed it before the dialog opened.
    m_pages.SelectPage(m_nStartPage);

    static const int kTranslated[] = {IDC_OPTIONS_HELP, IDOK, IDCANCEL};
    TranslateDialog(AppLanguage(), m_hWnd, kTranslated, std::size(kTranslated));
    return true;
}

LRESULT CDlgOptions::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_OPTIONS_PAGES &&
            (header->code == TVN_SELCHANGEDW || header->code == TVN_SELCHANGEDA)) {
            OnTvnSelchangedPages();
            return 0;
        }
        break;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_OPTIONS_HELP && HIWORD(wParam) == BN_CLICKED) {
            OnBnClickedHelp();
            return 0;
        }
        break;
    }
    return CModalDialog::WindowProc(msg, wParam, lParam);
}

void CDlgOptions::OnTvnSelchangedPages()
{
    if (!m_hWnd)
        return;
    m_pages.OnSelectionChanged();
    const RECT band = GetBandRect();
    // Only the band is invalidated, so OnPaint redraws the caption with the new page's title.
    InvalidateRect(m_hWnd, &band, TRUE);
}

void CDlgOptions::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    const RECT band = GetBandRect();
    // Horizontal gradient from the button-shadow colour at the band's left edge to the menu colour
    // at its right edge.
    TRIVERTEX vertices[2] = {
        Vertex(band.left, band.top, GetSysColor(COLOR_BTNSHADOW)),
        Vertex(band.right + 1, band.bottom + 1, GetSysColor(COLOR_MENU)),
    };
    GRADIENT_RECT rect{0, 1};
    GdiGradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);

    const std::wstring title = m_pages.GetSelectedTitle();
    if (!title.empty()) {
        LOGFONTW font{};
        // Points to pixels, rounded: 110 tenths times dpi over 720 tenths per inch, plus 360 to
        // round. At 96 dpi, (10560 + 360) / 720 = 15, giving -15, a character height rather than a
        // cell height.
        font.lfHeight = -((GetScreenDpiY() * kBandPointTenths + 360) / 720);
        font.lfWeight = FW_BOLD;
        font.lfCharSet = GetBandCharset();
        std::wstring face;
        GetDefaultFontFace(face);
        wcsncpy_s(font.lfFaceName, face.c_str(), _TRUNCATE);
        HFONT bold = CreateFontIndirectW(&font);
        HGDIOBJ oldFont = SelectObject(dc, bold);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        TextOutW(dc, band.left + ScaleX(4), band.top + ScaleY(3), title.c_str(), static_cast<int>(title.size()));
        // The old colour, mode and font go back into the DC before the bold font is deleted,
        // because a font must not be deleted while it is still selected.
        SetTextColor(dc, oldColor);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
        DeleteObject(bold);
    }
    EndPaint(m_hWnd, &paint);
}

void CDlgOptions::OnBnClickedHelp()
{
    CAppBase* app = GetApp();
    CWindow* main = app ? app->GetMainWnd() : nullptr;
    // Without a main window there is nothing to own the shell call, so Help does nothing.
    if (!main || !main->GetHwnd())
        return;
    OpenInShell(main->GetHwnd(), GetMakerHelpPage(AppLanguage().m_nLanguage));
}

void CDlgOptions::OnOK()
{
    // A page without a window has no controls to read: running it would
    // store what empty controls say (no hot keys at all, for one).
    if (m_pageShortcuts.GetHwnd()) {
        m_pageShortcuts.OnOK();
        if (m_pageShortcuts.m_bFailed)
            return;
    }
    // The remaining pages follow in this order; a page without a window is skipped, as the
    // short-cuts page is above.
    CChildDialog* pages[] = {&m_pageGeneral, &m_pageRound, &m_pageDigital};
    for (CChildDialog* page : pages) {
        if (page->GetHwnd())
            page->OnOK();
    }
    // Reached when the short-cuts page did not fail or had no window.
    CModalDialog::OnOK();
}
