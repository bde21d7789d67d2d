#pragma once
// A report grid: the common list view in report mode that stores nothing of
// its own (LVS_OWNERDATA). The grid owns its records (GridRecord.h); rows are
// the records in sort order. The list view asks for texts and icons through
// LVN_GETDISPINFO, and custom draw gives cells their text colours and marks
// the focused cell: the grid keeps a focused column besides the list's focused
// row (a click picks the cell, Left and Right move along the row). A click on
// a column header sorts by that column, and the header shows the arrow.
//
// The list view tells its parent, not itself: the parent hands every
// WM_NOTIFY from the grid to ReflectNotify first.
//
// The grid tells its parent with WM_NOTIFY (an NMHDR with the grid's id):
//   kGridNotifySelChanged       the user changed the selection;
//   kGridNotifySortOrderChanged a header click sorted the rows anew;
//   kGridNotifyColumnWidthChanged (NMGRIDCOLUMN) the user changed a width.
// What the program changes through the grid's own calls is never told.

#include "framework/GridRecord.h"
#include "framework/Window.h"

#include <commctrl.h>

#include <memory>
#include <vector>

inline constexpr UINT kGridNotifySelChanged = 0U - 4001U;
inline constexpr UINT kGridNotifySortOrderChanged = 0U - 4002U;
inline constexpr UINT kGridNotifyColumnWidthChanged = 0U - 4003U;

struct NMGRIDCOLUMN {
    NMHDR hdr;
    int column;
};

struct CGridSortKey {
    int column;
    bool ascending;
};

// How the grid fits a cell's text into its column; the base leaves it to the
// list view, which cuts the end.
class CGridPaintManager {
public:
    virtual ~CGridPaintManager() = default;
    // The text to show for a cell of the format (LVCFMT_*) in width pixels,
    // measured in dc with the list's font.
    virtual std::wstring FitCellText(HDC dc, const std::wstring& text, int width, int format) const;
};

class CReportGrid : public CWindow {
public:
    // While it lives the list does not paint, so that a rebuild of its
    // columns and rows never shows half done; the last hold to go lets it
    // paint again and has it repainted whole. Holds nest.
    class CRedrawHold {
    public:
        explicit CRedrawHold(CReportGrid& grid);
        ~CRedrawHold();
        CRedrawHold(const CRedrawHold&) = delete;
        CRedrawHold& operator=(const CRedrawHold&) = delete;

    private:
        CReportGrid& m_grid;
    };

    CReportGrid();
    ~CReportGrid() override;

    bool CreateGrid(HWND parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    // Columns. Their widths live in the list view.
    int AddColumn(int itemIndex, const std::wstring& caption, int width, int minWidth = 0, bool sortable = true,
                  int format = LVCFMT_LEFT);
    // Also empties the sort order and forgets the focused column.
    void RemoveAllColumns();
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    const CGridColumn* GetColumn(int index) const;
    bool SetColumnCaption(int index, const std::wstring& caption);
    int GetColumnWidth(int index) const;
    bool SetColumnWidth(int index, int width);

    // Sort order: the first key sorts first. The rows follow at the next Populate.
    const std::vector<CGridSortKey>& GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(const std::vector<CGridSortKey>& order);
    // Negative, 0 or positive: row a before, with or after row b. The cells of
    // the sort columns compare in turn; rows whose cells are all equal keep
    // the order their records were added in, whichever way a column sorts.
    int CompareBySortOrder(const CGridRecord& a, const CGridRecord& b) const;

    // Records. Nothing shows until Populate.
    CGridRecord* AddRecord(std::unique_ptr<CGridRecord> record);
    // Rows and selection go too.
    void RemoveAllRecords();
    CGridRecord* GetRecord(size_t index) const { return index < m_records.size() ? m_records[index].get() : nullptr; }

    // Sorts the records into rows; the selected and focused records stay so.
    void Populate();
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    CGridRecord* GetRowRecord(int row) const;

    // Selection, in row order.
    std::vector<int> GetSelectedRows() const;
    int GetSelectedCount() const;
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool select = true);
    void ClearSelection();
    // -1 when no row has the focus.
    int GetFocusedRow() const;
    void SetFocusedRow(int row);
    void EnsureVisible(int row);
    int GetTopRow() const;
    void SetTopRow(int row);
    // Where a menu opened from the keyboard shows, in screen coordinates:
    // under the focused row at its left when the row is in view, otherwise
    // at the top left of the rows.
    POINT GetKeyboardMenuPoint() const;
    // -1 when no cell has been focused yet.
    int GetFocusedColumn() const { return m_nFocusedColumn; }
    void SetFocusedColumn(int column);

    // Row icons; the grid does not own the list.
    void SetImageList(HIMAGELIST images);
    void SetPaintManager(std::unique_ptr<CGridPaintManager> paintManager);
    void Redraw();

    // The parent's WM_NOTIFY from the grid; true when handled, with the result.
    bool ReflectNotify(NMHDR* header, LRESULT& result);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Changes made through the grid's calls, whose notifications are not passed on.
    class CQuiet {
    public:
        explicit CQuiet(const CReportGrid& grid) : m_grid(grid) { ++m_grid.m_nQuiet; }
        ~CQuiet() { --m_grid.m_nQuiet; }
        CQuiet(const CQuiet&) = delete;
        CQuiet& operator=(const CQuiet&) = delete;

    private:
        const CReportGrid& m_grid;
    };

    void OnGetDispInfo(NMLVDISPINFOW& info);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void OnColumnClick(int column);
    bool OnHeaderNotify(NMHDR* notify, LRESULT& result);
    void OnLeftOrRight(bool right);
    void PickFocusedCell(LPARAM point);
    void UpdateSortArrows();
    void SortRows();
    void RedrawFocusedRow();
    void NotifyParent(UINT code, int column = -1);
    std::wstring CellText(int row, int column) const;
    UINT GetId() const;

    std::vector<std::unique_ptr<CGridColumn>> m_columns;
    std::vector<std::unique_ptr<CGridRecord>> m_records;
    std::vector<CGridRecord*> m_rows;
    std::vector<CGridSortKey> m_sortOrder;
    std::unique_ptr<CGridPaintManager> m_paintManager;
    int m_nFocusedColumn = -1;
    mutable int m_nQuiet = 0;
    int m_nRedrawHolds = 0;
    bool m_bRedrawHeld = false;
};
