#pragma once
// The alarm's message window: modal, without a caption bar, rounded, topmost,
// in the alarm's own colours, with its name in large letters, its time and its
// message. A "Repeat" check box with a time and a date picker lets the user ask
// to be reminded again; the window hands that request back to its caller and
// never touches the alarm list. It shows the alarm it is given, which must stay
// valid while the window is open: other alarms may fire meanwhile, so callers
// pass a copy of their own.

#include "alarms/Alarm.h"
#include "framework/ModalDialog.h"

#include <cstdint>
#include <string>

class CDlgMessage : public CModalDialog {
public:
    explicit CDlgMessage(const CAlarm& alarm);
    ~CDlgMessage() override;

    // In: the state of "Repeat" when the window opens (0 or 1).
    // Out: the state of "Repeat" when the window was closed with "Close".
    int m_nRepeatCheck = 0;
    // Out: true when the window was closed with "Close" and "Repeat" checked at a
    // future time, which m_tRepeatTime then holds: the local date and time in
    // seconds since 1970 as SystemTimeToTime gives it (never -1). Escape leaves
    // both unchanged.
    bool m_bRepeat = false;
    int64_t m_tRepeatTime = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnEraseBkgnd(HDC dc);
    LRESULT OnCtlColor(HDC dc, UINT kind);
    LRESULT OnNotify(const NMHDR* header);
    void OnBnClickedRepeat();
    void OnBnClickedClose();
    void UpdateRepeatControls();
    void SetFonts();
    void SetRoundRegion();

    HBRUSH m_brushBack = nullptr;
    CWindow m_staticName;
    CWindow m_staticTime;
    CWindow m_editMessage;
    CWindow m_ctrlRepeatTime;
    CWindow m_ctrlRepeatDate;
    HFONT m_fontName = nullptr;
    HFONT m_fontTime = nullptr;
    HFONT m_fontMessage = nullptr;
    HICON m_hIcon = nullptr;
    const CAlarm* m_pAlarm;
};

// The repeat time proposed when the window opens: now without seconds, plus
// 25 minutes, the minute raised to the next multiple of five above it.
SYSTEMTIME GetProposedRepeatTime(const SYSTEMTIME& now);

// The height of the name's font: smaller for long names.
int GetMessageNameFontHeight(const std::wstring& name);

