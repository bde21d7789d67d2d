#pragma once
// The dialog in which the user creates or edits one alarm: name, date and
// time, recurrence, whether a past-due alarm still acts, and the four actions
// (message window with its colours, sound, program with arguments, URL).
//
// It works on its own copy of the alarm and never touches the alarm list:
//
//     CDlgAlarmProperties dlg;
//     dlg.m_alarm = *listed;                  // a copy; hold only its id meanwhile
//     if (dlg.DoModal(owner) == IDOK)
//         ... look the alarm up by id again, assign dlg.m_alarm, commit ...
//
// The clock ticks on while the dialog is open, so alarms may fire, move on or
// go meanwhile: callers keep the alarm's id, not a pointer into the list.

#include "alarms/Alarm.h"
#include "framework/ColorButton.h"
#include "framework/ModalDialog.h"

#include <string>

class CDlgAlarmProperties : public CModalDialog {
public:
    CDlgAlarmProperties();
    ~CDlgAlarmProperties() override;

    // Checks the controls and writes them into alarm. False when the input is
    // refused: the user has been told why and the dialog stays as it is (the
    // offending edit focused, or "Active" cleared for a single alarm whose
    // time has passed).
    bool SaveToAlarm(CAlarm& alarm);
    // Enables the controls by "Active" and the action check boxes.
    void UpdateControls();

    // The properties dialog open at the moment, or null: there is one at a time.
    static HWND GetOpenDialog();
    // Brings the open properties dialog (or the window open on top of it)
    // forward; false when none is open.
    static bool ActivateOpenDialog();

    // In: the alarm to show, a new one with its defaults or a copy of a listed
    // one. Out, after IDOK: the accepted alarm. Its id and every field that the
    // dialog does not edit pass through unchanged.
    CAlarm m_alarm;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnBnClickedCheck();
    void OnBnClickedTest();
    void OnBnClickedPlay();
    void OnBnClickedBrowseSound();
    void OnBnClickedBrowseProgram();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    bool OnCommand(WORD id, WORD code);
    // The chosen file goes into the edit.
    void BrowseInto(int editId, const wchar_t* extension, const wchar_t* filter, const std::wstring& folder);

    void SetPickers();
    void FillRecurrenceList();
    void LimitTyping();
    bool IsChecked(int id) const;
    // Shows the refusal and gives the edit the focus; always false.
    bool Refuse(const wchar_t* english, UINT icon, int focusId);

    bool m_bSoundDevice;
    bool m_bActive = true;
    CWindow m_comboRecurrence;
    CWindow m_editMessage;
    CWindow m_ctrlTime;
    CWindow m_ctrlDate;
    std::wstring m_strName;
    bool m_bMessageShow = true;
    bool m_bSoundPlay = false;
    bool m_bProgramRun = false;
    std::wstring m_strArguments;
    bool m_bOpenURL = false;
    std::wstring m_strSoundPath;
    std::wstring m_strProgramPath;
    std::wstring m_strURL;
    bool m_bProcessIfTimePassed = true;
    CWindow m_btnTest;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    CColorButton m_pickerText;
    CColorButton m_pickerBack;
};

// Seam for tests: the count of wave output devices, read when a dialog is
// made. nullptr restores waveOutGetNumDevs.
using WaveOutDeviceCounter = UINT (*)();
void SetWaveOutDeviceCounter(WaveOutDeviceCounter counter);

// Recurrence kind to its position in the dialog's list and back; a kind
// outside the list shows as a single occurrence.
int RecurrenceToListPosition(int kind);
int ListPositionToRecurrence(int position);
