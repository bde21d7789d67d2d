/*
 * Runs the modal dialog that edits one alarm held in m_alarm. OnInitDialog copies the alarm into
 * members and controls, fills the pickers and the recurrence list, and then UpdateControls enables
 * controls by the check boxes, which every check-box click repeats. SaveToAlarm is the only path
 * back: OK and Test both run it on a copy of m_alarm, and only OK writes that copy back before
 * closing. A file-scope pointer records the first dialog to finish initialising, so GetOpenDialog
 * and ActivateOpenDialog can find it until WM_DESTROY or the destructor clears it.
 */
#include "alarms/DlgAlarmProperties.h"

#include "alarms/AlarmActions.h"
#include "alarms/MoravantisDoc.h"
#include "alarms/PickerTimes.h"
#include "alarms/Recurrence.h"
#include "core/DateTime.h"
#include "core/InterfaceHelpers.h"
#include "core/Language.h"
#include "core/Paths.h"
#include "core/TranslateUi.h"
#include "framework/DialogDataExchange.h"
#include "framework/MessageBox.h"
#include "res/resource.h"
#include "framework/SystemLibraries.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Shown in the URL edit when the alarm has no address; SaveToAlarm treats an edit that still holds
// exactly this text as empty.
const wchar_t kUrlPrompt[] = L"http://";

// What the user may type into the edits. Longer stored texts are shown and
// kept whole; the limit only stops typing.
constexpr int kTextLimit = 259;
constexpr int kUrlLimit = 8191;

// The recurrence list, in its order.
constexpr int kListKinds[] = {ALARM_SINGLE, ALARM_DAILY, ALARM_WEEKLY, ALARM_MONTHLY, ALARM_YEARLY};

// The real count, used whenever no counter has been set through SetWaveOutDeviceCounter.
UINT RealWaveOutDeviceCount() { return LoadedWaveOutGetNumDevs(); }

// Null means RealWaveOutDeviceCount is used. The constructor reads it once per dialog, so a change
// affects only dialogs made afterwards.
WaveOutDeviceCounter g_waveOutDevices = nullptr;

// Only the first dialog to finish OnInitDialog claims this; a second dialog open at the same time
// is not recorded, and each dialog clears it only when it is the one recorded.
CDlgAlarmProperties* g_openDialog = nullptr;

} // namespace

void SetWaveOutDeviceCounter(WaveOutDeviceCounter counter) { g_waveOutDevices = counter; }

// Linear search over kListKinds. A kind not in the list maps to position 0, the single entry:
// ALARM_WEEKLY gives 2, and an unknown value gives 0.
int RecurrenceToListPosition(int kind)
{
    const auto found = std::find(std::begin(kListKinds), std::end(kListKinds), kind);
    return found == std::end(kListKinds) ? 0 : static_cast<int>(found - std::begin(kListKinds));
}

int ListPositionToRecurrence(int position)
{
    // CB_GETCURSEL returns CB_ERR (-1) when nothing is selected, which lands here and reads as a
    // single alarm.
    if (position < 0 || position >= static_cast<int>(std::size(kListKinds)))
        return ALARM_SINGLE;
    return kListKinds[position];
}

// The device count is taken once, here, and UpdateControls later uses it. The colours start as the
// system window colours until OnInitDialog copies the alarm's colours.
CDlgAlarmProperties::CDlgAlarmProperties()
    : CModalDialog(IDD_ALARM_PROPERTIES),
      m_bSoundDevice((g_waveOutDevices ? g_waveOutDevices : RealWaveOutDeviceCount)() > 0),
      m_clrText(GetSysColor(COLOR_WINDOWTEXT)),
      m_clrBack(GetSysColor(COLOR_WINDOW))
{
    // The pickers' window class must exist before the template is made.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
}

CDlgAlarmProperties::~CDlgAlarmProperties()
{
    // Covers a dialog object that goes away without WM_DESTROY reaching WindowProc, so the global
    // is not left pointing at this object.
    if (g_openDialog == this)
        g_openDialog = nullptr;
}

HWND CDlgAlarmProperties::GetOpenDialog() { return g_openDialog ? g_openDialog->m_hWnd : nullptr; }

bool CDlgAlarmProperties::ActivateOpenDialog()
{
    HWND dialog = GetOpenDialog();
    if (!dialog)
        return false;
    // A box or file dialog open over it is what the user must answer first.
    HWND top = GetLastActivePopup(dialog);
    // GetLastActivePopup returns the dialog itself when it owns no active popup, so either branch
    // can pick the dialog; a hidden popup is passed over in favour of the dialog.
    SetForegroundWindow(top && ::IsWindowVisible(top) ? top : dialog);
    return true;
}

void CDlgAlarmProperties::DoDataExchange(CDialogDataExchange& dx)
{
    dx.Check(IDC_ALARM_ACTIVE, m_bActive);
    dx.Control(IDC_ALARM_RECURRENCE, m_comboRecurrence);
    dx.Control(IDC_ALARM_MESSAGE_TEXT, m_editMessage);
    dx.Control(IDC_ALARM_TIME, m_ctrlTime);
    dx.Control(IDC_ALARM_DATE, m_ctrlDate);
    dx.Text(IDC_ALARM_NAME, m_strName);
    dx.Check(IDC_ALARM_MESSAGE_SHOW, m_bMessageShow);
    dx.Check(IDC_ALARM_SOUND_PLAY, m_bSoundPlay);
    dx.Check(IDC_ALARM_PROGRAM_RUN, m_bProgramRun);
    dx.Check(IDC_ALARM_OPEN_URL, m_bOpenURL);
    dx.Text(IDC_ALARM_SOUND_PATH, m_strSoundPath);
    dx.Text(IDC_ALARM_PROGRAM_PATH, m_strProgramPath);
    dx.Text(IDC_ALARM_URL, m_strURL);
    dx.Check(IDC_ALARM_PROCESS_PAST, m_bProcessIfTimePassed);
    dx.Control(IDC_ALARM_TEST, m_btnTest);
    dx.Text(IDC_ALARM_ARGUMENTS, m_strArguments);
    dx.Control(IDC_ALARM_MESSAGE_TEXT_COLOR, m_pickerText);
    dx.Control(IDC_ALARM_MESSAGE_BACK_COLOR, m_pickerBack);
    ExchangeColor(dx, m_pickerText, m_clrText);
    ExchangeColor(dx, m_pickerBack, m_clrBack);
}

bool CDlgAlarmProperties::OnInitDialog()
{
    // Fields are copied into members before the base OnInitDialog runs. The message text has no
    // member: it goes straight into its edit, and SaveToAlarm reads it back from that edit.
    m_bActive = m_alarm.m_bActive;
    m_strName = m_alarm.m_strAlarmName;
    m_bProcessIfTimePassed = m_alarm.m_bProcessIfTimePassed;
    m_bSoundPlay = m_alarm.m_bSoundPlay;
    m_strSoundPath = m_alarm.m_strSoundPath;
    m_bMessageShow = m_alarm.m_bMessageShow;
    m_bProgramRun = m_alarm.m_bProgramRun;
    m_strProgramPath = m_alarm.m_strProgramPath;
    m_strArguments = m_alarm.m_strProgramArguments;
    m_bOpenURL = m_alarm.m_bOpenURL;
    // An alarm without an address shows the prompt, and SaveToAlarm strips it again.
    m_strURL = m_alarm.m_strOpenURLAddress.empty() ? kUrlPrompt : m_alarm.m_strOpenURLAddress;
    m_clrText = m_alarm.m_clrMessageText;
    m_clrBack = m_alarm.m_clrMessageWnd;
    SetDlgItemTextW(m_hWnd, IDC_ALARM_MESSAGE_TEXT, m_alarm.m_strMessageText.c_str());

    CModalDialog::OnInitDialog();
    LimitTyping();
    SetPickers();

    const std::wstring defaultChoice = TranslateText(L"Default");
    // The default choice is the same system colour that the constructor gives m_clrText and
    // m_clrBack.
    m_pickerText.SetDefaultColor(GetSysColor(COLOR_WINDOWTEXT));
    m_pickerBack.SetDefaultColor(GetSysColor(COLOR_WINDOW));
    for (CColorButton* picker : {&m_pickerText, &m_pickerBack}) {
        picker->SetDefaultChoiceText(defaultChoice);
        picker->ShowText(true);
    }

    FillRecurrenceList();
    CenterWindow();

    const int translatedIds[] = {IDC_ALARM_ACTIVE,        IDC_ALARM_NAME_LABEL,         IDC_ALARM_TIME_LABEL,
                                 IDC_ALARM_DATE_LABEL,    IDC_ALARM_RECURRENCE_LABEL,   IDC_ALARM_ACTION_GROUP,
                                 IDC_ALARM_PROCESS_PAST,  IDC_ALARM_MESSAGE_SHOW,       IDC_ALARM_SOUND_PLAY,
                                 IDC_ALARM_SOUND_TRY,     IDC_ALARM_PROGRAM_RUN,        IDC_ALARM_ARGUMENTS_LABEL,
                                 IDC_ALARM_OPEN_URL,      IDC_ALARM_TEST,               IDC_ALARM_MESSAGE_BACK_COLOR,
                                 IDC_ALARM_MESSAGE_TEXT_COLOR, IDCANCEL};
    // Only these controls are translated here; the recurrence entries are translated one by one as
    // FillRecurrenceList adds them.
    TranslateDialog(AppLanguage(), m_hWnd, translatedIds, std::size(translatedIds));

    // Runs last because it reads the check boxes from the controls, not from the members.
    UpdateControls();
    if (!g_openDialog)
        g_openDialog = this;
    return true;
}

void CDlgAlarmProperties::LimitTyping()
{
    for (int id : {IDC_ALARM_NAME, IDC_ALARM_MESSAGE_TEXT, IDC_ALARM_SOUND_PATH, IDC_ALARM_PROGRAM_PATH,
                   IDC_ALARM_ARGUMENTS})
        SendDlgItemMessageW(m_hWnd, id, EM_LIMITTEXT, kTextLimit, 0);
    SendDlgItemMessageW(m_hWnd, IDC_ALARM_URL, EM_LIMITTEXT, kUrlLimit, 0);
}

void CDlgAlarmProperties::SetPickers()
{
    // A recurring alarm shows the date the user set; its next time has moved on.
    SYSTEMTIME shown = m_alarm.m_nAlarmType == ALARM_SINGLE ? m_alarm.m_stDateTime : m_alarm.m_stDateFirst;
    // Only the time of day comes from m_stDateTime; for a recurring alarm the date comes from
    // m_stDateFirst. Example: a weekly alarm first set for the 3rd whose next time is the 17th
    // shows the 3rd, at the 17th's hour, minute and second.
    shown.wHour = m_alarm.m_stDateTime.wHour;
    shown.wMinute = m_alarm.m_stDateTime.wMinute;
    shown.wSecond = m_alarm.m_stDateTime.wSecond;
    // A picker keeps today for a value it cannot show, which OK would then store.
    shown = ClampToPickerRange(shown);
    // Both pickers get the same value, and SaveToAlarm reads the two back and joins them with
    // CombinePickerDateTime.
    for (CWindow* picker : {&m_ctrlDate, &m_ctrlTime}) {
        SetPickerRange(picker->GetHwnd(), true);
        picker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
    }
}

void CDlgAlarmProperties::FillRecurrenceList()
{
    // Entries are added in kListKinds order, so a combo position equals the array index that both
    // conversion functions use. This holds only if the combo does not sort its items.
    for (int kind : kListKinds) {
        const std::wstring name = TranslateText(CAlarm::GetAlarmTypeName(kind).c_str());
        m_comboRecurrence.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    m_comboRecurrence.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(RecurrenceToListPosition(m_alarm.m_nAlarmType)));
}

bool CDlgAlarmProperties::IsChecked(int id) const { return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

void CDlgAlarmProperties::UpdateControls()
{
    // Active gates everything below. Each action group is enabled only when Active and that
    // group's own check box are both checked.
    const bool active = IsChecked(IDC_ALARM_ACTIVE);
    const bool sound = active && IsChecked(IDC_ALARM_SOUND_PLAY);
    const auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            EnableWindow(GetDlgItem(static_cast<UINT>(id)), on);
    };
    enable({IDC_ALARM_TEST, IDC_ALARM_ACTION_GROUP, IDC_ALARM_LINE_SOUND, IDC_ALARM_LINE_PROGRAM, IDC_ALARM_LINE_URL,
            IDC_ALARM_TIME_LABEL, IDC_ALARM_TIME, IDC_ALARM_DATE_LABEL, IDC_ALARM_DATE, IDC_ALARM_RECURRENCE_LABEL,
            IDC_ALARM_RECURRENCE, IDC_ALARM_NAME_LABEL, IDC_ALARM_NAME, IDC_ALARM_PROCESS_PAST, IDC_ALARM_MESSAGE_SHOW,
            IDC_ALARM_SOUND_PLAY, IDC_ALARM_PROGRAM_RUN, IDC_ALARM_OPEN_URL},
           active);
    enable({IDC_ALARM_MESSAGE_TEXT, IDC_ALARM_MESSAGE_BACK_COLOR, IDC_ALARM_MESSAGE_TEXT_COLOR},
           active && IsChecked(IDC_ALARM_MESSAGE_SHOW));
    // The sound path and browse button also need a wave output device. With none, they stay
    // disabled even when Play sound is checked.
    enable({IDC_ALARM_SOUND_PATH, IDC_ALARM_SOUND_BROWSE}, m_bSoundDevice && sound);
    // Play follows the check box alone, also without a device.
    enable({IDC_ALARM_SOUND_TRY}, sound);
    enable({IDC_ALARM_PROGRAM_PATH, IDC_ALARM_PROGRAM_BROWSE, IDC_ALARM_ARGUMENTS_LABEL, IDC_ALARM_ARGUMENTS},
           active && IsChecked(IDC_ALARM_PROGRAM_RUN));
    enable({IDC_ALARM_URL}, active && IsChecked(IDC_ALARM_OPEN_URL));
}

// WM_NEXTDLGCTL with lParam TRUE takes wParam as the control handle. A focusId of 0 leaves the
// focus where it is.
bool CDlgAlarmProperties::Refuse(const wchar_t* english, UINT icon, int focusId)
{
    AppMessageBox(TranslateText(english), MB_OK | icon);
    if (focusId && m_hWnd)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(static_cast<UINT>(focusId))), TRUE);
    return false;
}

bool CDlgAlarmProperties::SaveToAlarm(CAlarm& alarm)
{
    // Without a window there are no controls to read, and alarm is left untouched.
    if (!m_hWnd)
        return false;
    UpdateData(true);

    SYSTEMTIME date{};
    SYSTEMTIME time{};
    m_ctrlDate.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    m_ctrlTime.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    SYSTEMTIME chosen = CombinePickerDateTime(date, time);
    // A position outside the list, including no selection, reads as ALARM_SINGLE.
    const int kind = ListPositionToRecurrence(static_cast<int>(m_comboRecurrence.SendMessage(CB_GETCURSEL)));
    SYSTEMTIME now{};
    GetCurrentLocalTime(now);
    const bool active = IsChecked(IDC_ALARM_ACTIVE);

    // The current second counts as past.
    if (!IsSystemTimeLessOrEqual(chosen, now)) {
        // A future time becomes both the first date and the next occurrence.
        alarm.m_stDateFirst = chosen;
    } else if (kind != ALARM_SINGLE) {
        // m_stDateFirst keeps the value the user picked, which SetPickers shows next time.
        // AdvanceRecurrence gets the kind, chosen and now before chosen is stored as m_stDateTime.
        alarm.m_stDateFirst = chosen;
        AdvanceRecurrence(kind, chosen, now);
    } else if (active) {
        // A past single alarm that is inactive falls through and is saved as it is; only an active
        // one is refused.
        Refuse(L"It is impossible to make this alarm item active because it's time has been passed.",
               MB_ICONINFORMATION, 0);
        if (m_hWnd) {
            // Active is cleared in the dialog, so a second OK saves the alarm as inactive and
            // passes this check.
            CheckDlgButton(m_hWnd, IDC_ALARM_ACTIVE, BST_UNCHECKED);
            UpdateControls();
        }
        return false;
    }
    // Applied after the recurrence step so that it sees the final value of chosen.
    SetTrueWeekday(chosen);
    alarm.m_stDateTime = chosen;
    alarm.m_bActive = active;
    alarm.m_nAlarmType = kind;

    // From here on, fields are written into alarm before each check, so a refusal below leaves
    // alarm partly updated. Both callers pass a copy and discard it when the result is false.
    alarm.m_strAlarmName = m_strName;
    alarm.m_strMessageText = m_editMessage.GetWindowText();
    alarm.m_strSoundPath = m_strSoundPath;
    alarm.m_bSoundPlay = m_bSoundPlay;
    if (m_bSoundPlay && m_strSoundPath.empty())
        return Refuse(L"Sound file name not specified. Choose sound file clear check box.", MB_ICONEXCLAMATION,
                      IDC_ALARM_SOUND_PATH);
    // Reached only with a non-empty path, because the empty case has already returned.
    if (m_bSoundPlay && !FileExists(m_strSoundPath.c_str()))
        return Refuse(L"Sound file does not exist. Choose sound file clear check box.", MB_ICONEXCLAMATION,
                      IDC_ALARM_SOUND_PATH);

    alarm.m_bProgramRun = m_bProgramRun;
    alarm.m_strProgramPath = m_strProgramPath;
    if (m_bProgramRun && m_strProgramPath.empty())
        return Refuse(L"Program file name not specified. Choose program file or clear check box.", MB_ICONEXCLAMATION,
                      IDC_ALARM_PROGRAM_PATH);
    alarm.m_strProgramArguments = m_strArguments;

    alarm.m_bProcessIfTimePassed = m_bProcessIfTimePassed;
    alarm.m_bMessageShow = m_bMessageShow;
    alarm.m_bOpenURL = m_bOpenURL;

    std::wstring url = m_strURL;
    // Example: an edit that still holds only the prompt saves an empty address, and with Open URL
    // checked it is refused below.
    if (url == kUrlPrompt)
        url.clear();
    if (m_bOpenURL && url.empty())
        return Refuse(L"http address not specified. Type Web address or clear check box.", MB_ICONEXCLAMATION,
                      IDC_ALARM_URL);
    alarm.m_strOpenURLAddress = url;
    alarm.m_clrMessageWnd = m_clrBack;
    alarm.m_clrMessageText = m_clrText;
    return true;
}

LRESULT CDlgAlarmProperties::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        // Handled clicks return 0 here; anything else, including notifications other than clicks,
        // goes on to the base procedure.
        if (OnCommand(LOWORD(wParam), HIWORD(wParam)))
            return 0;
        break;
    case WM_DESTROY:
        // Cleared when the window is destroyed, before the object goes, so GetOpenDialog stops
        // reporting a handle that is being destroyed.
        if (g_openDialog == this)
            g_openDialog = nullptr;
        break;
    }
    return CModalDialog::WindowProc(msg, wParam, lParam);
}

bool CDlgAlarmProperties::OnCommand(WORD id, WORD code)
{
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDC_ALARM_ACTIVE:
    case IDC_ALARM_MESSAGE_SHOW:
    case IDC_ALARM_SOUND_PLAY:
    case IDC_ALARM_PROGRAM_RUN:
    case IDC_ALARM_OPEN_URL:
        // All five check boxes share one handler, because each of them only changes what is
        // enabled.
        OnBnClickedCheck();
        return true;
    case IDC_ALARM_TEST:
        OnBnClickedTest();
        return true;
    case IDC_ALARM_SOUND_TRY:
        OnBnClickedPlay();
        return true;
    case IDC_ALARM_SOUND_BROWSE:
        OnBnClickedBrowseSound();
        return true;
    case IDC_ALARM_PROGRAM_BROWSE:
        OnBnClickedBrowseProgram();
        return true;
    case IDOK:
        // OK and Cancel are routed here rather than left to the base procedure, so OK can be
        // refused without closing.
        OnBnClickedOk();
        return true;
    case IDCANCEL:
        OnBnClickedCancel();
        return true;
    }
    return false;
}

void CDlgAlarmProperties::OnBnClickedCheck() { UpdateControls(); }

void CDlgAlarmProperties::OnBnClickedOk()
{
    // Works on a copy, so a refused save leaves m_alarm as it was; only an accepted copy replaces
    // it.
    CAlarm accepted = m_alarm;
    if (!SaveToAlarm(accepted))
        return;
    m_alarm = accepted;
    CModalDialog::OnOK();
}

void CDlgAlarmProperties::OnBnClickedCancel() { CModalDialog::OnCancel(); }

void CDlgAlarmProperties::OnBnClickedTest()
{
    // Runs the actions of the edited but unsaved alarm; m_alarm stays unchanged whichever way this
    // ends.
    CAlarm tried = m_alarm;
    if (!SaveToAlarm(tried))
        return;
    HWND dialog = m_hWnd;
    // Disabled while the actions run, so the dialog cannot be used underneath a window that they
    // open.
    EnableWindow(dialog, FALSE);
    // Nothing runs for an inactive alarm or without an application document, yet the dialog is
    // still re-enabled below.
    if (GetAppDocument() && tried.m_bActive)
        RunAlarmActions(tried, nullptr);
    // The program may have been ended while the message window was open.
    if (m_hWnd != dialog || !IsWindow(dialog))
        return;
    EnableWindow(dialog, TRUE);
    SetFocus(dialog);
}

void CDlgAlarmProperties::OnBnClickedPlay()
{
    // Reads the edit first, so the sound played is the path typed now, not the one last saved.
    UpdateData(true);
    PlaySoundFile(m_strSoundPath);
}

void CDlgAlarmProperties::OnBnClickedBrowseSound()
{
    // Starts the file dialog in the folder of the default sound; an empty default leaves the
    // folder empty.
    const std::wstring exclamation = GetDefaultSoundPath();
    const std::wstring folder = exclamation.empty() ? std::wstring() : GetFileDirectory(exclamation.c_str());
    BrowseInto(IDC_ALARM_SOUND_PATH, L"wav", L"WAV files (*.wav)|*.wav|All files (*.*)|*.*|", folder);
}

void CDlgAlarmProperties::OnBnClickedBrowseProgram()
{
    std::wstring windows = GetWindowsFolder();
    // A Windows folder that does not exist is passed as empty.
    if (!DirectoryExists(windows.c_str()))
        windows.clear();
    BrowseInto(IDC_ALARM_PROGRAM_PATH, L"exe", L"Executable files (*.exe)|*.exe|All files (*.*)|*.*|", windows);
}

void CDlgAlarmProperties::BrowseInto(int editId, const wchar_t* extension, const wchar_t* filter,
                                     const std::wstring& folder)
{
    // Owned by this dialog, which cannot be used underneath it.
    HWND dialog = m_hWnd;
    std::wstring path;
    // The path is written only if this object still has the same window once the file dialog
    // returns.
    if (OpenFileDialog(extension, filter, path, folder, dialog) && m_hWnd == dialog)
        SetDlgItemTextW(dialog, editId, path.c_str());
}
