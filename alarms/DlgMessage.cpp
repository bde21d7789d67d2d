/*
 * Shows the message window for an alarm that has fired and lets the user ask for it again at a
 * later time. The dialog reads its CAlarm through a pointer stored by the constructor, so that
 * alarm must outlive the dialog. OnInitDialog sets the fonts, texts, icon, a brush in the alarm's
 * background colour, a rounded region and topmost placement; after that, the erase and
 * WM_CTLCOLOR* handlers paint with the alarm's colours. Closing with Repeat checked checks the
 * picked time and leaves m_bRepeat and m_tRepeatTime for the caller, and the destructor frees the
 * GDI objects and the icon.
 */
#include "alarms/DlgMessage.h"

#include "alarms/PickerTimes.h"

#include "core/DateTime.h"
#include "core/Language.h"
#include "core/TranslateUi.h"
#include "framework/DialogDataExchange.h"
#include "framework/Dpi.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include <commctrl.h>

#include <iterator>

namespace {

const wchar_t kRepeatTimePassed[] = L"It is impossible to repeat this alarm because it's time has been passed.";

HFONT CreateBoldFont(int height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = RUSSIAN_CHARSET;
    wcscpy_s(font.lfFaceName, L"Segoe UI");
    return CreateFontIndirectW(&font);
}

} // namespace

// Starts from now and lets GetDefaultAlarmTime adjust it. Only the time picker gets this value;
// the date picker is given today.
SYSTEMTIME GetProposedRepeatTime(const SYSTEMTIME& now)
{
    SYSTEMTIME proposed = now;
    GetDefaultAlarmTime(proposed);
    SetTrueWeekday(proposed);
    return proposed;
}

// Names shorter than 20 characters get the larger font: a 19-character name gives -50 and a
// 20-character name gives -40. A negative LOGFONT height selects by character height.
int GetMessageNameFontHeight(const std::wstring& name) { return name.size() < 20 ? -50 : -40; }

CDlgMessage::CDlgMessage(const CAlarm& alarm) : CModalDialog(IDD_MESSAGE), m_pAlarm(&alarm)
{
    // The pickers' window class must exist before the template is made.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
}

CDlgMessage::~CDlgMessage()
{
    // The dialog and its controls are gone when DoModal returns; their GDI objects go now.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_fontName), static_cast<HGDIOBJ>(m_fontTime),
                           static_cast<HGDIOBJ>(m_fontMessage), static_cast<HGDIOBJ>(m_brushBack)}) {
        // Any of these may still be null if OnInitDialog never ran or a creation call failed.
        if (object)
            DeleteObject(object);
    }
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

void CDlgMessage::DoDataExchange(CDialogDataExchange& dx)
{
    dx.Control(IDC_MESSAGE_REPEAT_TIME, m_ctrlRepeatTime);
    dx.Control(IDC_MESSAGE_REPEAT_DATE, m_ctrlRepeatDate);
    dx.Control(IDC_MESSAGE_TEXT, m_editMessage);
    dx.Control(IDC_MESSAGE_NAME, m_staticName);
    dx.Control(IDC_MESSAGE_TIME, m_staticTime);
    dx.Check(IDC_MESSAGE_REPEAT, m_nRepeatCheck);
}

bool CDlgMessage::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    const CAlarm& alarm = *m_pAlarm;

    // Loaded without LR_SHARED, which is why the destructor calls DestroyIcon on it.
    m_hIcon = static_cast<HICON>(
        LoadImageW(GetResourceInstance(), MAKEINTRESOURCEW(IDI_ALARM_MESSAGE), IMAGE_ICON, 16, 16, 0));
    if (m_hIcon)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    SetFonts();

    SetWindowText(alarm.m_strAlarmName);
    m_staticName.SetWindowText(alarm.m_strAlarmName);
    // Only single and daily alarms show their time; every other kind gets an empty label.
    const bool showsTime = alarm.m_nAlarmType == ALARM_SINGLE || alarm.m_nAlarmType == ALARM_DAILY;
    m_staticTime.SetWindowText(showsTime ? FormatTimeText(alarm.m_stDateTime, false) : std::wstring());
    m_editMessage.SetWindowText(alarm.m_strMessageText);

    SYSTEMTIME now{};
    GetCurrentLocalTime(now);
    SYSTEMTIME proposed = GetProposedRepeatTime(now);
    m_ctrlRepeatTime.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&proposed));
    // The date offered is today; no later than the conversion to seconds accepts.
    SetPickerRange(m_ctrlRepeatDate.GetHwnd(), false);
    SYSTEMTIME today = now;
    SetTrueWeekday(today);
    m_ctrlRepeatDate.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&today));

    // OnEraseBkgnd fills with this brush and OnCtlColor returns it for statics; the destructor
    // frees it.
    m_brushBack = CreateSolidBrush(alarm.m_clrMessageWnd);

    SetRoundRegion();
    // Only SetWindowPos puts a window into the topmost band; the style bit alone does not.
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CenterWindow();

    const int translatedIds[] = {IDC_MESSAGE_REPEAT, IDOK};
    TranslateDialog(AppLanguage(), m_hWnd, translatedIds, std::size(translatedIds));

    UpdateRepeatControls();
    // The focus goes to "Close" itself: the first tab stop, the message, would
    // show its text selected.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDOK)), TRUE);
    // False tells the dialog manager that the focus has already been set here.
    return false;
}

void CDlgMessage::SetFonts()
{
    m_fontName = CreateBoldFont(GetMessageNameFontHeight(m_pAlarm->m_strAlarmName));
    m_fontTime = CreateBoldFont(-30);
    m_fontMessage = CreateBoldFont(-19);
    m_staticName.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontName), TRUE);
    m_staticTime.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontTime), TRUE);
    m_editMessage.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontMessage), TRUE);
}

void CDlgMessage::SetRoundRegion()
{
    RECT rc{};
    GetWindowRect(m_hWnd, &rc);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    const int dx = ScaleX(1);
    const int dy = ScaleY(1);
    // Inset by one scaled unit at the left and top and by two at the right and bottom, with
    // 40-unit corners. Example, if ScaleX and ScaleY return their input, a 400x300 window gives a
    // region from (1,1) to (398,298).
    HRGN region = CreateRoundRectRgn(dx, dy, width - 2 * dx, height - 2 * dy, ScaleX(40), ScaleY(40));
    // The window owns the region from here on.
    if (region && !SetWindowRgn(m_hWnd, region, TRUE))
        DeleteObject(region);
}

LRESULT CDlgMessage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The seven messages are consecutive and in the same order as the CTLCOLOR_* constants, so
        // the offset from WM_CTLCOLORMSGBOX is that index.
        return OnCtlColor(reinterpret_cast<HDC>(wParam), msg - WM_CTLCOLORMSGBOX);
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        // Close carries the IDOK id; any other command goes to the base procedure.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
            OnBnClickedClose();
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MESSAGE_REPEAT) {
            OnBnClickedRepeat();
            return 0;
        }
        break;
    }
    return CModalDialog::WindowProc(msg, wParam, lParam);
}

LRESULT CDlgMessage::OnEraseBkgnd(HDC dc)
{
    RECT rc{};
    GetClientRect(m_hWnd, &rc);
    FillRect(dc, &rc, m_brushBack);
    return 0;
}

LRESULT CDlgMessage::OnCtlColor(HDC dc, UINT kind)
{
    // Default runs first for its return value, and the colours set on dc afterwards replace the
    // ones it chose.
    const LRESULT standard = Default();
    SetBkColor(dc, m_pAlarm->m_clrMessageWnd);
    SetTextColor(dc, m_pAlarm->m_clrMessageText);
    // Only statics get the alarm's brush; other controls keep the standard brush but use the
    // alarm's text and background colours.
    if (kind == CTLCOLOR_STATIC && m_brushBack)
        return reinterpret_cast<LRESULT>(m_brushBack);
    return standard;
}

LRESULT CDlgMessage::OnNotify(const NMHDR* header)
{
    // A changed picker needs nothing until the window is closed.
    if (header && header->code == DTN_DATETIMECHANGE &&
        (header->idFrom == IDC_MESSAGE_REPEAT_TIME || header->idFrom == IDC_MESSAGE_REPEAT_DATE))
        return 0;
    return Default();
}

void CDlgMessage::OnBnClickedRepeat() { UpdateRepeatControls(); }

void CDlgMessage::UpdateRepeatControls()
{
    const bool repeat = IsDlgButtonChecked(m_hWnd, IDC_MESSAGE_REPEAT) == BST_CHECKED;
    for (CWindow* picker : {&m_ctrlRepeatTime, &m_ctrlRepeatDate}) {
        HWND hwnd = picker->GetHwnd();
        // Hidden and disabled together, so tabbing also skips the pickers while Repeat is clear.
        ShowWindow(hwnd, repeat ? SW_SHOW : SW_HIDE);
        EnableWindow(hwnd, repeat);
    }
}

void CDlgMessage::OnBnClickedClose()
{
    // Read from the button directly; the member is kept in step for the caller.
    m_nRepeatCheck = IsDlgButtonChecked(m_hWnd, IDC_MESSAGE_REPEAT) == BST_CHECKED ? 1 : 0;
    if (!m_nRepeatCheck) {
        EndDialog(IDOK);
        return;
    }
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    m_ctrlRepeatDate.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    m_ctrlRepeatTime.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    const SYSTEMTIME repeat = CombinePickerDateTime(date, time);

    SYSTEMTIME now{};
    GetCurrentLocalTime(now);
    // A time that cannot be turned into seconds would re-arm the alarm somewhere
    // else entirely: it is refused like a past one.
    const int64_t seconds = IsSystemTimeLessOrEqual(repeat, now) ? -1 : SystemTimeToTime(repeat);
    if (seconds < 0) {
        std::wstring text = kRepeatTimePassed;
        AppLanguage().Translate(text);
        AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
        // The window stays open with Repeat still checked, so the user can pick another time.
        return;
    }
    // Both results are set only on this path; a plain close leaves m_bRepeat as it was.
    m_bRepeat = true;
    m_tRepeatTime = seconds;
    EndDialog(IDOK);
}
