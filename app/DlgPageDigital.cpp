/*
 * Edits the digital face's settings on a page of the Options dialog. OnInitDialog loads the
 * seconds flag and the hours text from the options, sets the alarm-line radio, the pickers'
 * defaults and the font text, and translates the labels. The spin arrows rewrite the hours text,
 * and the font button replaces the page's font copy. OnOK writes everything back into the clock's
 * options and notifies the views.
 */
#include "app/DlgPageDigital.h"

#include "alarms/UpdateHints.h"
#include "app/DigitalHours.h"
#include "app/MoravantisApp.h"
#include "core/AppOptions.h"
#include "core/InterfaceHelpers.h"
#include "core/Strings.h"
#include "core/TranslateUi.h"
#include "framework/DialogDataExchange.h"
#include "framework/FontDialog.h"
#include "res/resource.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The defaults the colour buttons offer: those of the options.
constexpr COLORREF kDefaultAlarmTimeColor = 0x0000FF;
constexpr COLORREF kDefaultTimeColor = 0x000000;

} // namespace

CDlgPageDigital::CDlgPageDigital() : CChildDialog(IDD_PAGE_DIGITAL) {}

void CDlgPageDigital::DoDataExchange(CDialogDataExchange& dx)
{
    dx.Check(IDC_DIGITAL_SHOW_SECONDS, m_bShowSeconds);
    dx.Text(IDC_DIGITAL_FONT, m_strFontText);
    dx.Control(IDC_DIGITAL_ALARM_COLOR, m_pickerAlarmTime);
    ExchangeColor(dx, m_pickerAlarmTime, m_clrAlarmTime);
    dx.Control(IDC_DIGITAL_TIME_COLOR, m_pickerTime);
    ExchangeColor(dx, m_pickerTime, m_clrTime);
    dx.Text(IDC_DIGITAL_HOURS, m_strHours);
}

bool CDlgPageDigital::OnInitDialog()
{
    const COptionsClock& options = AppOptionsClock();
    m_bShowSeconds = options.ShowSeconds;
    FormatString(m_strHours, L"%i", options.DigitalTimeAlarmIntervalHours);
    CChildDialog::OnInitDialog();

    // The radios IDC_DIGITAL_DONT_SHOW to IDC_DIGITAL_COUNT_DOWN stand for ShowAlarmTime 0, 1 and
    // 2 by id offset, so their ids must be consecutive. A stored value outside 0 to 2 leaves all
    // three unchecked.
    if (options.ShowAlarmTime >= 0 && options.ShowAlarmTime <= 2)
        CheckRadioButton(m_hWnd, IDC_DIGITAL_DONT_SHOW, IDC_DIGITAL_COUNT_DOWN,
                         IDC_DIGITAL_DONT_SHOW + options.ShowAlarmTime);
    const std::wstring defaultText = TranslateText(L"Default");
    m_pickerAlarmTime.SetDefaultColor(kDefaultAlarmTimeColor);
    m_pickerAlarmTime.SetDefaultChoiceText(defaultText);
    m_pickerTime.SetDefaultColor(kDefaultTimeColor);
    m_pickerTime.SetDefaultChoiceText(defaultText);

    m_logFont = options.Font;
    UpdateFontText();

    static const int kTranslated[] = {IDC_DIGITAL_COLOR_GROUP, IDC_DIGITAL_SHOW_SECONDS, IDC_DIGITAL_FONT_LABEL,
                                      IDC_DIGITAL_DONT_SHOW,   IDC_DIGITAL_SHOW_ALARM,   IDC_DIGITAL_COUNT_DOWN,
                                      IDC_DIGITAL_ALARM_GROUP, IDC_DIGITAL_HOURS_LABEL,  IDC_DIGITAL_HOURS_AFTER};
    TranslateDialog(AppLanguage(), m_hWnd, kTranslated, std::size(kTranslated));
    return true;
}

LRESULT CDlgPageDigital::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_DIGITAL_CHOOSE_FONT && HIWORD(wParam) == BN_CLICKED) {
            OnBnClickedFont();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_DIGITAL_HOURS_SPIN && header->code == UDN_DELTAPOS) {
            OnDeltaposSpinHours(*reinterpret_cast<const NMUPDOWN*>(lParam));
            return 0;
        }
        break;
    }
    }
    return CChildDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPageDigital::UpdateFontText()
{
    // The description wants the height in HIMETRIC.
    LOGFONTW font = m_logFont;
    HDC dc = GetDC(m_hWnd);
    // Without a DC, 96 dpi is assumed.
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc)
        ReleaseDC(m_hWnd, dc);
    // Device units to HIMETRIC (2540 per inch). For example, -16 at 96 dpi gives 16 * 2540 / 96 =
    // 423 (MulDiv rounds 423.33), and the sign is kept, giving -423.
    const int height = MulDiv(std::abs(font.lfHeight), 2540, dpi > 0 ? dpi : 96);
    font.lfHeight = font.lfHeight < 0 ? -height : height;
    GetFontDescription(font, m_strFontText);
    SetDlgItemTextW(m_hWnd, IDC_DIGITAL_FONT, m_strFontText.c_str());
}

void CDlgPageDigital::OnBnClickedFont()
{
    LOGFONTW font = m_logFont;
    // Owned by the Options dialog, which is disabled meanwhile.
    if (!ChooseFontDialog(GetAncestor(m_hWnd, GA_ROOT), font, CF_SCREENFONTS) || !m_hWnd)
        return;
    m_logFont = font;
    UpdateFontText();
}

void CDlgPageDigital::OnDeltaposSpinHours(const NMUPDOWN& change)
{
    HWND edit = GetDlgItem(IDC_DIGITAL_HOURS);
    const int length = GetWindowTextLengthW(edit);
    // The buffer leaves room for the terminating null and is then cut to the count GetWindowTextW
    // returns, which is 0 on failure.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(std::max(0, ::GetWindowTextW(edit, text.data(), length + 1))));
    // The click changes the edit's text, not the spin's own position; text that is no number stays
    // as typed.
    if (SpinHoursText(text, change.iDelta))
        ::SetWindowTextW(edit, text.c_str());
}

void CDlgPageDigital::OnOK()
{
    UpdateData(true);
    COptionsClock& options = AppOptionsClock();
    options.ShowSeconds = m_bShowSeconds;
    // When neither of the other two radios is checked, including when none is, the value is 1,
    // showing the alarm time.
    if (IsDlgButtonChecked(m_hWnd, IDC_DIGITAL_DONT_SHOW) == BST_CHECKED)
        options.ShowAlarmTime = 0;
    else if (IsDlgButtonChecked(m_hWnd, IDC_DIGITAL_COUNT_DOWN) == BST_CHECKED)
        options.ShowAlarmTime = 2;
    else
        options.ShowAlarmTime = 1;
    options.Font = m_logFont;
    // Uses the ShowAlarmTime just stored, so an interval of 0 or less becomes 12 only when the
    // alarm line is not hidden.
    options.DigitalTimeAlarmIntervalHours = HoursForOptions(m_strHours, options.ShowAlarmTime);
    options.AlarmTimeColor = m_clrAlarmTime;
    options.TimeColor = m_clrTime;
    // The views are told only after every field is written, so they redraw from complete options.
    theApp.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED, 0);
    EndDialog(IDOK);
}
