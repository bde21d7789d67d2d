#pragma once
// The one view of the main window: the list of alarms. It reads the document's
// alarm list and never owns alarms: every refill builds the rows anew from the
// alarms that pass the filter. Above the grid a toolbar holds the list's
// commands and the filter: a "Filter:" label, the begin date and the modes
// Today, Day, Week, Month and Show All.

#include "app/AlarmFilter.h"
#include "app/ReportView.h"
#include "app/WndLabel.h"
#include "framework/WndToolBar.h"

#include <string>

class CAlarm;

// The view's one-shot refill after the filter's date changed.
inline constexpr UINT_PTR TIMER_FILTER_REFRESH = 5;
inline constexpr UINT kFilterRefreshMs = 200;

class CMoravantisView : public CReportView {
public:
    CMoravantisView();
    ~CMoravantisView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, LPARAM hint, LPARAM extra) override;

    // Columns and rows anew from the document's alarms that pass the filter,
    // in ascending id before the grid sorts them; the sort column stays.
    void FillList();
    // FillList, keeping the selected and the focused alarms.
    void RefillKeepingSelection();
    bool PassesFilter(const CAlarm& alarm) const;

    void CreateColumns();
    void ApplyColumnWidths();
    void SaveColumnWidths();
    // The column whose caption is the translated caption, or -1.
    int FindColumnByCaption(const std::wstring& caption) const;
    // Column captions, toolbar texts and the label.
    void TranslateView();

    int GetFilterMode() const { return m_nFilterMode; }
    // The picker's date; today when it cannot be read.
    SYSTEMTIME GetFilterDate() const;

    void OnFilterMonth();
    void OnFilterWeek();
    void OnFilterDay();
    void OnFilterToday();
    void OnFilterShowAll();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void EnableIdColumn() override { m_bIdColumn = true; }
    void InitImageList() override;

    int OnCreate(CREATESTRUCTW* cs);
    void OnSize(int cx, int cy);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void OnTimer(UINT_PTR id);
    // The window of a toolbar control: the label (155) or the date picker (156).
    HWND OnCreateToolbarControl(UINT id);
    void OnFilterDateChanged();
    void OnReportColumnWidthChanged();

    void OnUpdateFilterMonth(CCommandState& state);
    void OnUpdateFilterWeek(CCommandState& state);
    void OnUpdateFilterDay(CCommandState& state);
    void OnUpdateFilterToday(CCommandState& state);
    void OnUpdateFilterShowAll(CCommandState& state);

    CWndToolBar m_wndToolBar;
    CWndLabel m_wndFilterLabel;
    CWindow m_ctrlFilterDate;
    int m_nFilterMode = FILTER_ALL;

private:
    void SetFilterMode(int mode);
};
