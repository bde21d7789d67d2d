#pragma once
// The base view of the main window's list: a view filled with a report grid,
// plus what any list of records needs: keyboard shortcuts (copy a cell or whole
// rows as text, sort up or down), the selection kept across a rebuild of the
// rows by the rows' keys, finding and selecting an alarm's row, the last
// column stretched to the view's width, focus memory, and the status text with
// the numbers of selected and shown rows.

#include "app/ReportRecord.h"
#include "framework/ReportGrid.h"
#include "framework/ViewBase.h"

#include <commctrl.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The main frame's one-shot refresh of the status pane.
inline constexpr UINT_PTR TIMER_STATUS_REFRESH = 5111;
inline constexpr UINT kStatusRefreshMs = 100;

// What the selected rows are: how many, whether of more than one kind, and the kind.
struct SelectionKind {
    int64_t count = 0;
    bool mixed = false;
    int kind = 0;
};

// The width that takes the last column to the grid's right edge, leaving room
// for a scroll bar; -1 when the other columns leave it ScaleX(40) or less.
int StretchedLastColumnWidth(const std::vector<int>& widths, int gridWidth);

class CReportView : public CViewBase {
public:
    CReportView();
    ~CReportView() override;

    CReportGrid& GetGrid() { return m_wndReport; }

    bool PreTranslateMessage(MSG* msg) override;
    void OnUpdate(CViewBase* sender, LPARAM hint, LPARAM extra) override;
    void OnActivateView(bool activate, CViewBase* activated, CViewBase* deactivated) override;
    void OnActivateFrame(UINT state, CFrameBase* frame) override;

    virtual void GetTitleText(std::wstring& out) const;
    // Keys of the selected rows and of the focused row, kept until the next save.
    virtual void SaveSelection();
    // Selects the rows whose keys were saved and focuses the saved focused row.
    virtual void RestoreSelection(bool exact);
    // "Selected: n, Total: n"; out stays as it is when the list has no rows.
    virtual void GetStatusText(std::wstring& out) const;

    SelectionKind GetSelectionKind() const;
    // The alarm ids of the selected rows, in row order; false when a selected
    // row is not an alarm row.
    bool GetSelectedAlarmIds(std::vector<int>& ids) const;
    static bool FindAlarmRecord(CGridRecord* record, int alarmId, CRecord*& found);
    // Selects, focuses and shows the row of the alarm; false (selection
    // unchanged) when no row shows it.
    bool SelectAlarm(int alarmId);
    // Ctrl+A: every row of the selection's kind; none when nothing was selected.
    void SelectAllOfKind();
    void StretchLastColumn();
    void TranslateColumnCaptions();
    void SortByPrimaryColumn(bool ascending);
    void CopyFocusedCellText() const;
    void CopySelectedRowsText() const;
    // The text that CopySelectedRowsText puts on the clipboard.
    std::wstring GetSelectedRowsText() const;

    // The main frame refreshes its status pane 100 ms from now.
    static void StartStatusTimer();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreCreateWindow(CREATESTRUCTW& cs) override;

    int OnCreate(CREATESTRUCTW* cs);
    void OnSetFocus();
    void OnSize(int cx, int cy);
    // Grid notifications; true when handled.
    bool OnNotify(NMHDR* header, LRESULT& result);
    void OnReportDblClick(const NMITEMACTIVATE& activate);
    void OnReportSortOrderChanged();
    void OnReportSelChanged();

    virtual void CreatePaintManager();
    virtual void EnableIdColumn() {}
    // The base empties the grid's pictures.
    virtual void InitImageList();

    bool m_bIdColumn = false;
    HWND m_hWndFocus = nullptr;
    CReportGrid m_wndReport;
    HIMAGELIST m_imageList = nullptr;
    std::set<RowKey> m_selectedKeys;
    RowKey m_focusedKey;

private:
    // The cell of the row's record that the column shows, or null.
    const CGridCell* CellOf(int row, int column) const;
    void RememberFocusedChild();
};
