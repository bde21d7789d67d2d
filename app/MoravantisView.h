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

#include <memory>
#include <string>

class CAlarm;
class CMoravantisDoc;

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

    // The picker's date; today when it cannot be read.
    SYSTEMTIME GetFilterDate() const;

    void OnFilterMonth();
    void OnFilterWeek();
    void OnFilterDay();
    void OnFilterToday();
    void OnFilterShowAll();

    // The list's commands (AlarmListCommands.cpp).
    // 350 New Alarm, 351-356 the quick alarms due in 5 minutes to 2 hours.
    void OnNewAlarm(UINT id);
    void OnEditItems();
    void OnEditDelete();
    void OnEditCopy();
    void OnEditPaste();
    // Stores the edited alarm under its id and refills the list keeping the
    // selection; false (nothing changed, nothing said) when no alarm has the
    // id any more.
    bool UpdateAlarm(int id, const CAlarm& edited);
    // The context menu at a screen point.
    void ShowContextMenu(int x, int y);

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

    void OnUpdateNewAlarm(CCommandState& state);
    void OnUpdateSelectionCommand(CCommandState& state);
    void OnUpdateEditPaste(CCommandState& state);
    void OnReportRClick(const NMITEMACTIVATE& click);
    // Shift+F10 or the menu key in the list; false for any other context menu.
    bool OnContextMenu(HWND window, POINT point);

    CWndToolBar m_wndToolBar;
    CWndLabel m_wndFilterLabel;
    CWindow m_ctrlFilterDate;
    int m_nFilterMode = FILTER_ALL;

private:
    // What a command holds across a modal window (dialog, box, menu): the
    // view by a token that goes with it, and the document it began with.
    class CModalScope {
    public:
        explicit CModalScope(const CMoravantisView& view);
        // The view, its window and the same document are all still there.
        bool StillThere() const;

    private:
        std::weak_ptr<const bool> m_token;
        const CMoravantisView* m_pView;
        CMoravantisDoc* m_pDocument;
    };

    void SetFilterMode(int mode);
    void MapListCommands();
    // The top-level window that owns the command's dialogs.
    HWND GetOwnerWindow() const;
    // FillList under the wait cursor, the same row at the top when the list
    // is still that long.
    void FillListKeepingTopRow();

    const std::shared_ptr<const bool> m_lifeToken = std::make_shared<const bool>(true);
};
