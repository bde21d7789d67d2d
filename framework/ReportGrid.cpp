/*
 * Implements the report grid on top of an owner-data list view: the grid keeps the columns, the
 * records, the sorted row pointers and the sort keys, while the list view keeps only the row
 * count, widths and selection and focus states, asking for each cell's text and icon through
 * LVN_GETDISPINFO. Records wait in m_records until Populate sorts them into m_rows and hands the
 * count to the list, restoring selection and focus by record rather than by row number. Calls that
 * change the list themselves run inside a CQuiet, and the notification handlers stay silent while
 * m_nQuiet is above zero, so the parent hears only of what the user did. The parent must pass the
 * grid's WM_NOTIFY to ReflectNotify, while header notifications arrive in WindowProc because the
 * header is the list's child.
 */
#include "framework/ReportGrid.h"

#include <algorithm>

namespace {

// The list view's own margin around a cell's text, on each side.
constexpr int kCellTextMargin = 6;

} // namespace

// Every hold counts, but only the first one sends WM_SETREDRAW, and only when the list is visible;
// m_bRedrawHeld records whether it did, so that the last hold undoes only what was actually done.
CReportGrid::CRedrawHold::CRedrawHold(CReportGrid& grid) : m_grid(grid)
{
    // Only a list that shows: on Windows the message also takes WS_VISIBLE
    // away and gives it back.
    if (m_grid.m_nRedrawHolds++ == 0 && m_grid.m_hWnd &&
        (GetWindowLongPtrW(m_grid.m_hWnd, GWL_STYLE) & WS_VISIBLE)) {
        m_grid.SendMessage(WM_SETREDRAW, FALSE);
        m_grid.m_bRedrawHeld = true;
    }
}

CReportGrid::CRedrawHold::~CRedrawHold()
{
    // Inner holds just count down; a first hold that found the list hidden never turned drawing
    // off, so it has nothing to turn back on.
    if (--m_grid.m_nRedrawHolds > 0 || !m_grid.m_bRedrawHeld)
        return;
    m_grid.m_bRedrawHeld = false;
    if (m_grid.m_hWnd && IsWindow(m_grid.m_hWnd)) {
        m_grid.SendMessage(WM_SETREDRAW, TRUE);
        // Repaints the frame and children as well, so the header shows the columns rebuilt under
        // the hold.
        RedrawWindow(m_grid.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

std::wstring CGridPaintManager::FitCellText(HDC, const std::wstring& text, int, int) const { return text; }

CReportGrid::CReportGrid() : m_paintManager(std::make_unique<CGridPaintManager>()) {}

// Runs before the members go, so the records and rows are still there when the list view asks for
// texts while it is destroyed.
CReportGrid::~CReportGrid()
{
    // The list view still asks for texts while it goes: the records must be there.
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyWindow();
}

bool CReportGrid::CreateGrid(HWND parent, UINT id, DWORD style)
{
    // Report mode and owner data are added to whatever style the caller passes; the grid works
    // only with a list that stores no items itself.
    style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    if (!Create(0, WC_LISTVIEWW, L"", style, 0, 0, 0, 0, parent, id))
        return false;
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER;
    // Mask and value are the same bits, so these four styles are switched on and every other
    // extended style is left as it was.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    return true;
}

UINT CReportGrid::GetId() const { return m_hWnd ? static_cast<UINT>(GetDlgCtrlID(m_hWnd)) : 0; }

// ---------------------------------------------------------------- columns

int CReportGrid::AddColumn(int itemIndex, const std::wstring& caption, int width, int minWidth, bool sortable,
                           int format)
{
    if (!m_hWnd)
        return -1;
    // A new column always goes at the end, so list column i and m_columns[i] stay in step; if the
    // list puts it anywhere else, nothing is recorded and -1 is returned.
    const int index = GetColumnCount();
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    // The starting width never goes under the minimum: a width of 40 with a minimum of 60 gives
    // 60.
    column.cx = std::max(width, minWidth);
    column.pszText = const_cast<wchar_t*>(caption.c_str());
    column.iSubItem = index;
    // The insert can send header change notifications; kept quiet, they are neither checked
    // against the minimum width nor passed to the parent as a user's width change.
    CQuiet quiet(*this);
    if (SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)) != index)
        return -1;
    m_columns.push_back(std::make_unique<CGridColumn>(itemIndex, caption, minWidth, sortable, format));
    return index;
}

void CReportGrid::RemoveAllColumns()
{
    CQuiet quiet(*this);
    // Deletes from the last column down so that the indices still to be deleted do not shift.
    for (int i = GetColumnCount() - 1; i >= 0; --i)
        SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(i), 0);
    m_columns.clear();
    m_sortOrder.clear();
    m_nFocusedColumn = -1;
}

const CGridColumn* CReportGrid::GetColumn(int index) const
{
    return index >= 0 && index < GetColumnCount() ? m_columns[static_cast<size_t>(index)].get() : nullptr;
}

bool CReportGrid::SetColumnCaption(int index, const std::wstring& caption)
{
    if (!GetColumn(index))
        return false;
    m_columns[static_cast<size_t>(index)]->m_strCaption = caption;
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<wchar_t*>(caption.c_str());
    CQuiet quiet(*this);
    return SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)) != 0;
}

int CReportGrid::GetColumnWidth(int index) const
{
    return GetColumn(index) ? static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0)) : 0;
}

bool CReportGrid::SetColumnWidth(int index, int width)
{
    const CGridColumn* column = GetColumn(index);
    if (!column)
        return false;
    CQuiet quiet(*this);
    // The minimum width also applies to widths the program sets; the header's own minimum check is
    // skipped here because the change is quiet.
    return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index),
                       MAKELPARAM(std::max(width, column->GetMinWidth()), 0)) != 0;
}

// ---------------------------------------------------------------- sorting

void CReportGrid::SetSortOrder(const std::vector<CGridSortKey>& order)
{
    // Keys naming a column that does not exist are dropped. The header arrows change at once,
    // while the rows are only reordered at the next Populate.
    m_sortOrder.clear();
    for (const CGridSortKey& key : order) {
        if (GetColumn(key.column))
            m_sortOrder.push_back(key);
    }
    UpdateSortArrows();
}

void CReportGrid::UpdateSortArrows()
{
    HWND header = m_hWnd ? reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER, 0, 0)) : nullptr;
    if (!header)
        return;
    CQuiet quiet(*this);
    for (int i = 0; i < GetColumnCount(); ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        if (!::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
            continue;
        // Only the first key shows an arrow; every other column loses any arrow it had.
        int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (!m_sortOrder.empty() && m_sortOrder.front().column == i)
            format |= m_sortOrder.front().ascending ? HDF_SORTUP : HDF_SORTDOWN;
        // The header is only sent a change when the format actually differs.
        if (format == item.fmt)
            continue;
        item.fmt = format;
        ::SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

int CReportGrid::CompareBySortOrder(const CGridRecord& a, const CGridRecord& b) const
{
    for (const CGridSortKey& key : m_sortOrder) {
        const CGridColumn* column = GetColumn(key.column);
        // A key whose column is missing, or whose cells are missing on either record, is skipped,
        // so it orders nothing.
        const CGridCell* cellA = column ? a.GetItem(static_cast<size_t>(column->GetItemIndex())) : nullptr;
        const CGridCell* cellB = column ? b.GetItem(static_cast<size_t>(column->GetItemIndex())) : nullptr;
        if (!cellA || !cellB)
            continue;
        const int result = cellA->Compare(column, cellB);
        if (result != 0)
            return key.ascending ? result : -result;
    }
    // All keys tie: the order in which the records were added decides, and the ascending flag is
    // not applied, so equal rows keep that order whichever way the column sorts.
    if (a.GetIndex() == b.GetIndex())
        return 0;
    return a.GetIndex() > b.GetIndex() ? 1 : -1;
}

void CReportGrid::SortRows()
{
    // The rows are rebuilt from every record each time, so records added since the last call are
    // included.
    m_rows.clear();
    m_rows.reserve(m_records.size());
    for (const auto& record : m_records)
        m_rows.push_back(record.get());
    // A stable sort: a comparison that is not a strict order (texts whose
    // numbers compare by value) must never take the sort out of the list.
    auto less = [this](const CGridRecord* a, const CGridRecord* b) { return CompareBySortOrder(*a, *b) < 0; };
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
}

void CReportGrid::OnColumnClick(int column)
{
    const CGridColumn* clicked = GetColumn(column);
    if (!clicked || !clicked->IsSortable())
        return;
    bool ascending = true;
    // A click on the column that already sorts first flips its direction; any other column starts
    // ascending. Either way the order is cut to that single key: with {2 ascending, 0 descending},
    // a click on column 2 gives {2 descending}.
    if (!m_sortOrder.empty() && m_sortOrder.front().column == column)
        ascending = !m_sortOrder.front().ascending;
    SetSortOrder({{column, ascending}});
    Populate();
    NotifyParent(kGridNotifySortOrderChanged);
}

// ---------------------------------------------------------------- records and rows

CGridRecord* CReportGrid::AddRecord(std::unique_ptr<CGridRecord> record)
{
    if (!record)
        return nullptr;
    // The record's position among all the records is its index, which later breaks ties in
    // CompareBySortOrder.
    record->m_nIndex = m_records.size();
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void CReportGrid::RemoveAllRecords()
{
    {
        // The rows and the list's item count go first, and quietly, so that the list never asks
        // for the text of a record already freed and the parent hears nothing of the selection
        // that goes with them.
        CQuiet quiet(*this);
        m_rows.clear();
        if (m_hWnd)
            SendMessage(LVM_SETITEMCOUNT, 0, 0);
    }
    m_records.clear();
}

void CReportGrid::Populate()
{
    // Selection and focus are kept as records, not row numbers, because sorting moves the rows.
    std::vector<const CGridRecord*> selected;
    for (int row : GetSelectedRows())
        selected.push_back(GetRowRecord(row));
    const CGridRecord* focused = GetRowRecord(GetFocusedRow());

    SortRows();
    if (!m_hWnd)
        return;
    CQuiet quiet(*this);
    // LVSICF_NOSCROLL keeps the scroll position when the count changes.
    SendMessage(LVM_SETITEMCOUNT, m_rows.size(), LVSICF_NOSCROLL);
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 clears the selected and focused states of every row, so the states left over from
    // the old order cannot land on the wrong records.
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    if (!selected.empty() || focused) {
        // Each row is checked against the whole kept selection, so the work grows with rows times
        // selected rows.
        for (int row = 0; row < GetRowCount(); ++row) {
            const CGridRecord* record = m_rows[static_cast<size_t>(row)];
            if (std::find(selected.begin(), selected.end(), record) != selected.end())
                SelectRow(row);
            if (record == focused)
                SetFocusedRow(row);
        }
    }
    Redraw();
}

CGridRecord* CReportGrid::GetRowRecord(int row) const
{
    // Any row outside the current rows, including -1, gives null; the other methods use this as
    // their check that a row is valid.
    return row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)] : nullptr;
}

// ---------------------------------------------------------------- selection and focus

std::vector<int> CReportGrid::GetSelectedRows() const
{
    std::vector<int> rows;
    if (!m_hWnd)
        return rows;
    for (int row = -1;;) {
        row = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
        // The walk stops at the end, at a row beyond m_rows, or when the list would give back a
        // row not after the last one found, so it cannot loop.
        if (row < 0 || row >= GetRowCount() || (!rows.empty() && row <= rows.back()))
            break;
        rows.push_back(row);
    }
    return rows;
}

int CReportGrid::GetSelectedCount() const
{
    return m_hWnd ? static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT, 0, 0)) : 0;
}

bool CReportGrid::IsRowSelected(int row) const
{
    return GetRowRecord(row) && (SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED);
}

void CReportGrid::SelectRow(int row, bool select)
{
    if (!GetRowRecord(row))
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = select ? LVIS_SELECTED : 0;
    CQuiet quiet(*this);
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void CReportGrid::ClearSelection()
{
    if (!m_hWnd)
        return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    CQuiet quiet(*this);
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

int CReportGrid::GetFocusedRow() const
{
    if (!m_hWnd)
        return -1;
    const int row = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    // A focused index the list still holds beyond the current rows counts as no focus.
    return GetRowRecord(row) ? row : -1;
}

void CReportGrid::SetFocusedRow(int row)
{
    if (!m_hWnd)
        return;
    LVITEMW item{};
    item.stateMask = LVIS_FOCUSED;
    item.state = LVIS_FOCUSED;
    CQuiet quiet(*this);
    if (GetRowRecord(row)) {
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    } else {
        item.state = 0;
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    }
}

void CReportGrid::EnsureVisible(int row)
{
    if (GetRowRecord(row))
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

int CReportGrid::GetTopRow() const { return m_hWnd ? static_cast<int>(SendMessage(LVM_GETTOPINDEX, 0, 0)) : 0; }

void CReportGrid::SetTopRow(int row)
{
    if (!GetRowRecord(row))
        return;
    RECT item{};
    item.left = LVIR_BOUNDS;
    // Row 0's bounds give the row height, which is the same for every row.
    if (!SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
        return;
    const int height = item.bottom - item.top;
    const int top = GetTopRow();
    if (height > 0 && row != top)
        SendMessage(LVM_SCROLL, 0, (row - top) * height);
}

POINT CReportGrid::GetKeyboardMenuPoint() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(m_hWnd, &client);
    // The rows begin below the header.
    RECT header{};
    if (HWND headerWindow = m_hWnd ? reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER, 0, 0)) : nullptr;
        headerWindow && ::IsWindowVisible(headerWindow) && GetWindowRect(headerWindow, &header))
        client.top += header.bottom - header.top;
    POINT point{client.left, client.top};
    RECT row{};
    row.left = LVIR_BOUNDS;
    const int focused = GetFocusedRow();
    // The focused row is only used when it lies wholly within the rows in view; otherwise the
    // point stays at the top left of the rows.
    if (focused >= 0 && SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&row)) &&
        row.top >= client.top && row.bottom <= client.bottom)
        point = POINT{std::max(row.left, client.left), row.bottom};
    if (m_hWnd)
        ClientToScreen(m_hWnd, &point);
    return point;
}

void CReportGrid::SetFocusedColumn(int column)
{
    m_nFocusedColumn = GetColumn(column) ? column : -1;
    RedrawFocusedRow();
}

void CReportGrid::OnLeftOrRight(bool right)
{
    if (GetColumnCount() == 0)
        return;
    // The first press with no focused column picks the first column; after that the column moves
    // one step and stops at either end.
    int column = m_nFocusedColumn;
    if (column < 0)
        column = 0;
    else
        column = std::clamp(column + (right ? 1 : -1), 0, GetColumnCount() - 1);
    SetFocusedColumn(column);

    // Bring the cell into view sideways.
    const int row = std::max(GetFocusedRow(), GetTopRow());
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    RECT client{};
    if (!GetRowRecord(row) || !GetClientRect(m_hWnd, &client) ||
        !SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell)))
        return;
    // For column 0 the sub-item rectangle covers the whole row, so its right edge is cut back to
    // the first column's width.
    if (column == 0)
        cell.right = cell.left + GetColumnWidth(0);
    if (cell.left < client.left)
        SendMessage(LVM_SCROLL, static_cast<WPARAM>(cell.left - client.left), 0);
    else if (cell.right > client.right)
        SendMessage(LVM_SCROLL, static_cast<WPARAM>(std::min(cell.right - client.right, cell.left - client.left)), 0);
}

void CReportGrid::PickFocusedCell(LPARAM point)
{
    LVHITTESTINFO hit{};
    // Cast through short so that negative client coordinates keep their sign.
    hit.pt.x = static_cast<short>(LOWORD(point));
    hit.pt.y = static_cast<short>(HIWORD(point));
    // A click that hits no row or no known column leaves the focused column as it was.
    if (SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) >= 0 && hit.iItem >= 0 &&
        GetColumn(hit.iSubItem))
        SetFocusedColumn(hit.iSubItem);
}

void CReportGrid::RedrawFocusedRow()
{
    const int row = GetFocusedRow();
    if (row >= 0)
        SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

// ---------------------------------------------------------------- looks

void CReportGrid::SetImageList(HIMAGELIST images)
{
    if (m_hWnd)
        SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

void CReportGrid::SetPaintManager(std::unique_ptr<CGridPaintManager> paintManager)
{
    // Null puts back the base manager, which leaves the text as it is.
    m_paintManager = paintManager ? std::move(paintManager) : std::make_unique<CGridPaintManager>();
    Redraw();
}

void CReportGrid::Redraw()
{
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

std::wstring CReportGrid::CellText(int row, int column) const
{
    const CGridRecord* record = GetRowRecord(row);
    const CGridColumn* gridColumn = GetColumn(column);
    const CGridCell* cell = record && gridColumn ? record->GetItem(static_cast<size_t>(gridColumn->GetItemIndex()))
                                                 : nullptr;
    return cell ? cell->GetCaption(gridColumn) : std::wstring();
}

void CReportGrid::OnGetDispInfo(NMLVDISPINFOW& info)
{
    LVITEMW& item = info.item;
    const CGridRecord* record = GetRowRecord(item.iItem);
    const CGridColumn* column = GetColumn(item.iSubItem);
    const CGridCell* cell = record && column ? record->GetItem(static_cast<size_t>(column->GetItemIndex())) : nullptr;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        std::wstring text = cell ? cell->GetCaption(column) : std::wstring();
        // Only cells with a right or centred format in columns after the first are passed to the
        // paint manager; the rest go to the list as they are.
        if (cell && column->GetFormat() != LVCFMT_LEFT && item.iSubItem > 0) {
            HDC dc = GetDC(m_hWnd);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
            // The width left for text is the column width minus the margin on both sides: a column
            // 100 wide gives 88.
            text = m_paintManager->FitCellText(dc, text, GetColumnWidth(item.iSubItem) - 2 * kCellTextMargin,
                                               column->GetFormat());
            SelectObject(dc, old);
            ReleaseDC(m_hWnd, dc);
        }
        // The text is cut to fit the buffer with its terminator: with room for 5 characters, a
        // 7-character text gives its first 4.
        const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
        text.copy(item.pszText, length);
        item.pszText[length] = L'\0';
    }
    // -1, not I_IMAGENONE: the list leaves no room for a picture then.
    if (item.mask & LVIF_IMAGE)
        item.iImage = cell && cell->GetIconIndex() >= 0 ? cell->GetIconIndex() : -1;
}

LRESULT CReportGrid::OnCustomDraw(NMLVCUSTOMDRAW& draw)
{
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    // With a focused column the list's focus rectangle around the whole row is suppressed; the
    // focused cell is outlined after the row has been painted instead.
    case CDDS_ITEMPREPAINT:
        // The focused cell is marked instead of the whole row.
        if (m_nFocusedColumn >= 0)
            draw.nmcd.uItemState &= ~CDIS_FOCUS;
        return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        // Colours set here stay for the next cells: each cell sets its own.
        const CGridRecord* record = GetRowRecord(row);
        const CGridColumn* column = GetColumn(draw.iSubItem);
        const CGridCell* cell = record && column ? record->GetItem(static_cast<size_t>(column->GetItemIndex()))
                                                 : nullptr;
        // Selected rows keep the list's highlight colours; other cells get their own colour, or
        // the window text colour when they have none.
        if (!IsRowSelected(row)) {
            const COLORREF color = cell ? cell->GetTextColor() : CLR_DEFAULT;
            draw.clrText = color == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : color;
        }
        // Without CDRF_NEWFONT the list would not use the colour set above.
        return CDRF_NEWFONT;
    }
    case CDDS_ITEMPOSTPAINT:
        // The outline is drawn only while the grid has the keyboard focus, which is why WindowProc
        // redraws the focused row when the focus comes or goes.
        if (row == GetFocusedRow() && GetColumn(m_nFocusedColumn) && GetFocus() == m_hWnd) {
            RECT cell{};
            cell.top = m_nFocusedColumn;
            cell.left = LVIR_BOUNDS;
            if (SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) {
                if (m_nFocusedColumn == 0)
                    cell.right = cell.left + GetColumnWidth(0);
                DrawFocusRect(draw.nmcd.hdc, &cell);
            }
        }
        return CDRF_DODEFAULT;
    }
    return CDRF_DODEFAULT;
}

// ---------------------------------------------------------------- notifications

void CReportGrid::NotifyParent(UINT code, int column)
{
    HWND parent = m_hWnd ? GetParent(m_hWnd) : nullptr;
    if (!parent)
        return;
    // The column is -1 for the notifications that name no column.
    NMGRIDCOLUMN notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = GetId();
    notify.hdr.code = code;
    notify.column = column;
    ::SendMessageW(parent, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

bool CReportGrid::ReflectNotify(NMHDR* header, LRESULT& result)
{
    if (!header || !m_hWnd || header->hwndFrom != m_hWnd)
        return false;
    // Every notification from the list that is handled returns 0 unless a case sets its own
    // result.
    result = 0;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(header));
        return true;
    case NM_CUSTOMDRAW:
        result = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
        return true;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        return true;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // Only a change of the selected state is passed on, and only when the user made it, not a
        // call from the grid.
        if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) &&
            m_nQuiet == 0)
            NotifyParent(kGridNotifySelChanged);
        return true;
    }
    // An owner-data list reports a change over a range of rows, such as a Shift+click, here rather
    // than as one change per row.
    case LVN_ODSTATECHANGED:
        if (m_nQuiet == 0)
            NotifyParent(kGridNotifySelChanged);
        return true;
    case LVN_ODFINDITEMW:
        // The grid offers no match for type-ahead search, so typing letters moves to no row.
        result = -1;
        return true;
    }
    return false;
}

bool CReportGrid::OnHeaderNotify(NMHDR* notify, LRESULT& result)
{
    switch (notify->code) {
    case NM_CUSTOMDRAW:
        // The header draws itself. Passed on, the list would hand it to the
        // parent as if the list drew a row.
        result = CDRF_DODEFAULT;
        return true;
    case HDN_ITEMCHANGINGW:
    case HDN_ITEMCHANGINGA: {
        const auto* header = reinterpret_cast<const NMHEADERW*>(notify);
        const CGridColumn* column = GetColumn(header->iItem);
        // Only user drags are refused; widths set through the grid are already raised to the
        // minimum, and their notifications are quiet.
        if (m_nQuiet == 0 && column && header->pitem && (header->pitem->mask & HDI_WIDTH) &&
            header->pitem->cxy < column->GetMinWidth()) {
            result = TRUE; // refused: the column keeps its width
            return true;
        }
        break;
    }
    case HDN_ITEMCHANGEDW:
    case HDN_ITEMCHANGEDA: {
        const auto* header = reinterpret_cast<const NMHEADERW*>(notify);
        if (m_nQuiet == 0 && header->pitem && (header->pitem->mask & HDI_WIDTH)) {
            // The list applies the new width before the parent is told, so a parent that reads the
            // width gets the new one.
            result = Default();
            NotifyParent(kGridNotifyColumnWidthChanged, header->iItem);
            return true;
        }
        break;
    }
    }
    return false;
}

LRESULT CReportGrid::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            OnLeftOrRight(wParam == VK_RIGHT);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        PickFocusedCell(lParam);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Default processing runs first so the focus has changed when the focused row is redrawn
        // with or without its cell outline.
        LRESULT result = Default();
        RedrawFocusedRow();
        return result;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        HWND headerWindow = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER, 0, 0));
        LRESULT result = 0;
        // The header is the list's child, so its notifications come to the list itself and never
        // reach ReflectNotify.
        if (header && header->hwndFrom == headerWindow && OnHeaderNotify(header, result))
            return result;
        break;
    }
    }
    return Default();
}
