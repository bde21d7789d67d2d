/*
 * Fills a view with one report grid and handles its keys, notifications, focus and selection. Rows
 * are CRecord objects, and RowKey is what ties them together across a rebuild: SaveSelection
 * collects the keys of the selected and focused rows, and RestoreSelection matches the rebuilt
 * rows against them. Selection changes, whether from the grid or from SelectAllOfKind, reach
 * StartStatusTimer, so the main frame asks for the status text shortly after. Column captions are
 * translated again when a language-change hint arrives.
 */
#include "app/ReportView.h"

#include "alarms/UpdateHints.h"
#include "app/MainFrame.h"
#include "app/ReportPaintManager.h"
#include "core/AppOptions.h"
#include "core/ColumnWidths.h"
#include "core/InterfaceHelpers.h"
#include "core/Language.h"
#include "core/Strings.h"
#include "framework/AppBase.h"
#include "framework/Dpi.h"
#include "framework/UiFont.h"
#include "framework/WaitCursor.h"
#include "res/resource.h"

#include <algorithm>
#include <climits>

namespace {

// Above this many rows the sort commands show the wait cursor.
constexpr int kSortWaitRows = 1000;
// From this many rows on selecting all shows the wait cursor.
constexpr int kSelectAllWaitRows = 2000;

// A snapshot of Ctrl, Shift and Alt, so that every test in one message handler sees the same
// state.
struct Modifiers {
    bool ctrl;
    bool shift;
    bool alt;
};

Modifiers ReadModifiers()
{
    // GetKeyState sets the high bit, which makes the SHORT negative, while the key is down as of
    // the message being handled.
    return Modifiers{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0};
}

} // namespace

CReportView::CReportView() = default;

CReportView::~CReportView()
{
    // The view owns m_imageList and destroys it with itself.
    if (m_imageList)
        ImageList_Destroy(m_imageList);
}

bool CReportView::PreCreateWindow(CREATESTRUCTW& cs)
{
    // Takes off the edge styles and clips child windows; the grid is sized to the whole client
    // area in OnSize.
    cs.dwExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CViewBase::PreCreateWindow(cs);
}

int CReportView::OnCreate(CREATESTRUCTW*)
{
    // Returning -1 from WM_CREATE makes creating the view fail.
    if (!m_wndReport.CreateGrid(m_hWnd, IDC_REPORT))
        return -1;
    m_wndReport.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetUiFont()), FALSE);
    // EnableIdColumn comes before the paint manager, and the paint manager before the image list,
    // which CreatePaintManager sets up through InitImageList.
    EnableIdColumn();
    CreatePaintManager();
    return 0;
}

void CReportView::CreatePaintManager()
{
    m_wndReport.SetPaintManager(std::make_unique<CReportPaintManager>());
    InitImageList();
}

void CReportView::InitImageList()
{
    // The grid is given no list before the old one is destroyed and the handle cleared.
    m_wndReport.SetImageList(nullptr);
    if (m_imageList) {
        ImageList_Destroy(m_imageList);
        m_imageList = nullptr;
    }
}

void CReportView::GetTitleText(std::wstring& out) const { out = GetWindowText(); }

// ---------------------------------------------------------------- keyboard

bool CReportView::PreTranslateMessage(MSG* msg)
{
    // Only the grid's keys: the date picker and the other controls of a
    // derived view keep theirs.
    HWND grid = m_wndReport.GetHwnd();
    // Keys meant for any window other than the grid or its children go straight to the base class.
    if (!msg || !grid || (msg->hwnd != grid && !IsChild(grid, msg->hwnd)))
        return CViewBase::PreTranslateMessage(msg);
    const Modifiers keys = ReadModifiers();
    const bool ctrlOnly = keys.ctrl && !keys.shift && !keys.alt;
    // With Alt held, a key arrives as WM_SYSKEYDOWN, so Ctrl+Alt+Insert is only seen by testing
    // both messages.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        switch (msg->wParam) {
        case VK_INSERT:
            // Ctrl+Insert copies the focused cell; Ctrl+Alt+Insert copies whole rows.
            if (ctrlOnly) {
                CopyFocusedCellText();
                return true;
            }
            if (keys.ctrl && keys.alt && !keys.shift) {
                CopySelectedRowsText();
                return true;
            }
            break;
        case 'A':
            // With mixed groups allowed the list keeps its own Ctrl+A.
            if (ctrlOnly && !AppOptionsOther().AllowMixedGroups) {
                SelectAllOfKind();
                return true;
            }
            break;
        case VK_ADD:
        case VK_SUBTRACT:
            if (ctrlOnly) {
                // Numeric-keypad plus sorts ascending and minus sorts descending.
                SortByPrimaryColumn(msg->wParam == VK_ADD);
                return true;
            }
            break;
        }
    } else if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) {
        // A key-up with Alt held is reported unhandled without passing through the base class.
        if (keys.alt)
            return false;
        if (msg->wParam == VK_SPACE && !keys.ctrl && !keys.shift) {
            // Posted rather than sent, so the edit command runs after this key message has been
            // dealt with.
            PostMessage(WM_COMMAND, ID_EDIT_ITEMS, 0);
            return true;
        }
    }
    return CViewBase::PreTranslateMessage(msg);
}

const CGridCell* CReportView::CellOf(int row, int column) const
{
    const CGridRecord* record = m_wndReport.GetRowRecord(row);
    const CGridColumn* gridColumn = m_wndReport.GetColumn(column);
    // A column whose item index is negative shows no cell of the record.
    if (!record || !gridColumn || gridColumn->GetItemIndex() < 0)
        return nullptr;
    return record->GetItem(static_cast<size_t>(gridColumn->GetItemIndex()));
}

void CReportView::CopyFocusedCellText() const
{
    const int column = m_wndReport.GetFocusedColumn();
    if (const CGridCell* cell = CellOf(m_wndReport.GetFocusedRow(), column))
        CopyTextToClipboard(cell->GetCaption(m_wndReport.GetColumn(column)));
}

std::wstring CReportView::GetSelectedRowsText() const
{
    std::vector<int> rows = m_wndReport.GetSelectedRows();
    // With nothing selected, the focused row alone is copied, if there is one.
    if (rows.empty() && m_wndReport.GetFocusedRow() >= 0)
        rows.push_back(m_wndReport.GetFocusedRow());
    std::wstring text;
    for (int row : rows) {
        const CGridRecord* record = m_wndReport.GetRowRecord(row);
        if (!record)
            continue;
        std::wstring line;
        for (size_t item = 0; item < record->GetItemCount(); ++item) {
            // Every cell in item order, shown or not, with the column that shows it.
            const CGridColumn* column = nullptr;
            // Finds the first column showing this item; a cell that no column shows gets its
            // caption with a null column.
            for (int i = 0; i < m_wndReport.GetColumnCount() && !column; ++i) {
                if (m_wndReport.GetColumn(i)->GetItemIndex() == static_cast<int>(item))
                    column = m_wndReport.GetColumn(i);
            }
            line += record->GetItem(item)->GetCaption(column);
            line += L' ';
        }
        // Removes the separator after the last cell, and the spaces left by empty trailing cells:
        // cells "a" and "" give "a  ", which becomes "a".
        while (!line.empty() && line.back() == L' ')
            line.pop_back();
        text += line + L"\r\n";
    }
    return text;
}

void CReportView::CopySelectedRowsText() const { CopyTextToClipboard(GetSelectedRowsText()); }

void CReportView::SortByPrimaryColumn(bool ascending)
{
    if (m_wndReport.GetRowCount() == 0 || m_wndReport.GetColumnCount() == 0)
        return;
    const auto& order = m_wndReport.GetSortOrder();
    // Keeps only the first sort column, or column 0 when none is set: sorted by column 3 then 1,
    // Ctrl+minus leaves column 3 descending alone.
    const int column = order.empty() ? 0 : order.front().column;
    CWaitCursor wait(m_wndReport.GetRowCount() > kSortWaitRows);
    m_wndReport.SetSortOrder({{column, ascending}});
    // Populate rebuilds the rows so the new order takes effect.
    m_wndReport.Populate();
}

// ---------------------------------------------------------------- selection

SelectionKind CReportView::GetSelectionKind() const
{
    SelectionKind result;
    const std::vector<int> rows = m_wndReport.GetSelectedRows();
    // The count covers every selected row, even when the loop below stops early.
    result.count = static_cast<int64_t>(rows.size());
    bool first = true;
    for (int row : rows) {
        const auto* record = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(row));
        if (!record)
            break;
        // Stops at the first row whose kind differs from the first row's; kind then holds that
        // differing row's kind.
        if (!first && record->m_nKind != result.kind) {
            result.mixed = true;
            result.kind = record->m_nKind;
            break;
        }
        result.kind = record->m_nKind;
        first = false;
    }
    return result;
}

bool CReportView::GetSelectedAlarmIds(std::vector<int>& ids) const
{
    ids.clear();
    for (int row : m_wndReport.GetSelectedRows()) {
        const auto* record = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(row));
        // A single row that is not an alarm row fails the whole call, leaving ids with the alarm
        // ids collected up to that row.
        if (!record || record->m_nKind != ROW_KIND_ALARM)
            return false;
        ids.push_back(record->m_nAlarmId);
    }
    return true;
}

void CReportView::SaveSelection()
{
    m_selectedKeys.clear();
    for (int row : m_wndReport.GetSelectedRows()) {
        if (const auto* record = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(row)))
            m_selectedKeys.insert(record->Key());
    }
    // Reset first, so that when no CRecord is focused the restore focuses nothing.
    m_focusedKey = RowKey();
    if (const auto* record = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(m_wndReport.GetFocusedRow())))
        m_focusedKey = record->Key();
}

void CReportView::RestoreSelection(bool)
{
    // With no rows, nothing is cleared and the saved keys wait for a later restore.
    if (m_wndReport.GetRowCount() == 0)
        return;
    m_wndReport.ClearSelection();
    // With nothing saved, the selection just stays cleared.
    if (m_selectedKeys.empty() && !m_focusedKey.IsSet())
        return;
    for (int row = 0; row < m_wndReport.GetRowCount(); ++row) {
        const auto* record = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(row));
        if (!record)
            continue;
        const RowKey key = record->Key();
        // One set lookup per row; rows whose keys were not saved stay unselected.
        if (m_selectedKeys.count(key))
            m_wndReport.SelectRow(row);
        // IsSet is needed because an unset key has fields of -1.
        if (m_focusedKey.IsSet() && key == m_focusedKey)
            m_wndReport.SetFocusedRow(row);
    }
}

bool CReportView::FindAlarmRecord(CGridRecord* record, int alarmId, CRecord*& found)
{
    auto* row = dynamic_cast<CRecord*>(record);
    // found is written only on a match and stays as it was otherwise.
    if (!row || row->m_nKind != ROW_KIND_ALARM || row->m_nAlarmId != alarmId)
        return false;
    found = row;
    return true;
}

bool CReportView::SelectAlarm(int alarmId)
{
    for (int row = 0; row < m_wndReport.GetRowCount(); ++row) {
        CRecord* found = nullptr;
        if (!FindAlarmRecord(m_wndReport.GetRowRecord(row), alarmId, found))
            continue;
        // Clears, selects, scrolls to and focuses the first matching row, then redraws.
        m_wndReport.ClearSelection();
        m_wndReport.SelectRow(row);
        m_wndReport.EnsureVisible(row);
        m_wndReport.SetFocusedRow(row);
        m_wndReport.Redraw();
        return true;
    }
    return false;
}

void CReportView::SelectAllOfKind()
{
    // The kind is read before the selection is cleared; with nothing selected it is 0, which
    // matches only rows of kind 0.
    const SelectionKind selection = GetSelectionKind();
    m_wndReport.ClearSelection();
    const int rows = m_wndReport.GetRowCount();
    if (rows == 0)
        return;
    // The wait cursor shows from kSelectAllWaitRows rows on.
    CWaitCursor wait(rows >= kSelectAllWaitRows);
    bool selected = false;
    for (int row = 0; row < rows; ++row) {
        const auto* record = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(row));
        if (record && record->m_nKind == selection.kind) {
            m_wndReport.SelectRow(row);
            selected = true;
        }
    }
    // As if the user had changed the selection.
    if (selected)
        OnReportSelChanged();
}

// ---------------------------------------------------------------- status, columns

void CReportView::GetStatusText(std::wstring& out) const
{
    // An empty list says nothing: the pane keeps the caller's text.
    if (m_wndReport.GetRowCount() == 0)
        return;
    // The labels are translated one by one before formatting: 3 of 120 rows gives "Selected: 3,
    // Total: 120" in English.
    std::wstring selected = L"Selected";
    std::wstring total = L"Total";
    AppLanguage().Translate(selected);
    AppLanguage().Translate(total);
    FormatString(out, L"%s: %i, %s: %i", selected.c_str(), m_wndReport.GetSelectedCount(), total.c_str(),
                 m_wndReport.GetRowCount());
}

void CReportView::StartStatusTimer()
{
    CAppBase* app = GetApp();
    // Only a main frame of type CMainFrame that has its window gets the timer; otherwise nothing
    // happens.
    if (auto* frame = dynamic_cast<CMainFrame*>(app ? app->GetMainWnd() : nullptr); frame && frame->GetHwnd())
        frame->SetTimer(TIMER_STATUS_REFRESH, kStatusRefreshMs);
}

// Worked with ScaleX leaving values as they are: widths 100, 200 and 50 in a 500 grid give 500 -
// 18 - 300 = 182, which is more than 40, so the result is 182.
int StretchedLastColumnWidth(const std::vector<int>& widths, int gridWidth)
{
    if (widths.empty())
        return -1;
    // In 64 bits: stored widths may be as large as an int holds.
    int64_t others = 0;
    // Sums every width except the last one.
    for (size_t i = 0; i + 1 < widths.size(); ++i)
        others += widths[i];
    const int64_t width = static_cast<int64_t>(gridWidth) - ScaleX(18) - others;
    if (width <= ScaleX(40))
        return -1;
    // A large grid width against small columns is clamped to INT_MAX.
    return static_cast<int>(std::min<int64_t>(width, INT_MAX));
}

void CReportView::StretchLastColumn()
{
    const int count = m_wndReport.GetColumnCount();
    if (count == 0)
        return;
    std::vector<int> widths;
    // The widths come from the grid's window and the width from its window rectangle, borders
    // included.
    GetReportColumnWidths(m_wndReport.GetHwnd(), widths);
    RECT rc{};
    GetWindowRect(m_wndReport.GetHwnd(), &rc);
    const int width = StretchedLastColumnWidth(widths, rc.right - rc.left);
    // A result of -1 leaves the last column as it is.
    if (width > 0)
        m_wndReport.SetColumnWidth(count - 1, width);
}

void CReportView::TranslateColumnCaptions()
{
    const CLanguage& language = AppLanguage();
    for (int i = 0; i < m_wndReport.GetColumnCount(); ++i) {
        const std::wstring& caption = m_wndReport.GetColumn(i)->GetCaption();
        std::wstring translated;
        // A caption without '|' is set only when TranslateOrRevert returns true.
        if (caption.find(L'|') == std::wstring::npos) {
            if (language.TranslateOrRevert(caption, translated))
                m_wndReport.SetColumnCaption(i, translated);
            continue;
        }
        std::vector<std::wstring> parts;
        // Each part is translated on its own, and a part with no translation is kept as it is;
        // "A|B" with only A known gives the translated A, then "|B".
        SplitString(caption.c_str(), L"|", parts);
        std::wstring joined;
        for (const std::wstring& part : parts) {
            std::wstring text;
            joined += language.TranslateOrRevert(part, text) ? text : part;
            joined += L'|';
        }
        // Drops the separator added after the last part, along with any empty parts at the end.
        while (!joined.empty() && joined.back() == L'|')
            joined.pop_back();
        m_wndReport.SetColumnCaption(i, joined);
    }
}

void CReportView::OnUpdate(CViewBase*, LPARAM hint, LPARAM)
{
    // Only the language-change hint is handled.
    if (hint == HINT_LANGUAGE_CHANGED)
        TranslateColumnCaptions();
}

// ---------------------------------------------------------------- focus and activation

void CReportView::RememberFocusedChild()
{
    // Remembers the focus only when it lies inside this view.
    HWND focus = GetFocus();
    if (focus && IsChild(m_hWnd, focus))
        m_hWndFocus = focus;
}

void CReportView::OnActivateView(bool activate, CViewBase* activated, CViewBase* deactivated)
{
    // When the focus is already inside the view, it is remembered and the base activation is
    // skipped. The status timer starts on activation in either case.
    HWND focus = GetFocus();
    if (focus && IsChild(m_hWnd, focus))
        m_hWndFocus = focus;
    else
        CViewBase::OnActivateView(activate, activated, deactivated);
    if (activate)
        StartStatusTimer();
}

void CReportView::OnActivateFrame(UINT state, CFrameBase*)
{
    // On frame deactivation the focused child is remembered, so OnSetFocus can return to it.
    if (state == WA_INACTIVE)
        RememberFocusedChild();
}

void CReportView::OnSetFocus()
{
    // A remembered window counts only while it is still one of ours.
    if (m_hWndFocus && IsWindow(m_hWndFocus) && IsChild(m_hWnd, m_hWndFocus)) {
        // Gives the focus back to the remembered child, if it is still a window inside this view.
        SetFocus(m_hWndFocus);
        return;
    }
    // Any stale handle is dropped; the grid then gets the focus, and is remembered.
    m_hWndFocus = nullptr;
    if (m_wndReport.GetHwnd()) {
        SetFocus(m_wndReport.GetHwnd());
        RememberFocusedChild();
    }
}

void CReportView::OnSize(int cx, int cy)
{
    if (m_wndReport.GetHwnd()) {
        // The grid covers the whole client area and is repainted with its background erased.
        SetWindowPos(m_wndReport.GetHwnd(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(m_wndReport.GetHwnd(), nullptr, TRUE);
    }
}

// ---------------------------------------------------------------- notifications

void CReportView::OnReportDblClick(const NMITEMACTIVATE& activate)
{
    // A double-click on no row does nothing.
    if (activate.iItem < 0)
        return;
    const Modifiers keys = ReadModifiers();
    // Ctrl without Shift adds the clicked row to the selection before the edit command is posted.
    if (keys.ctrl && !keys.shift)
        m_wndReport.SelectRow(activate.iItem);
    PostMessage(WM_COMMAND, ID_EDIT_ITEMS, 0);
}

void CReportView::OnReportSortOrderChanged()
{
    const std::vector<int> rows = m_wndReport.GetSelectedRows();
    // Keeps the first selected row in view after a re-sort.
    if (!rows.empty())
        m_wndReport.EnsureVisible(rows.front());
}

void CReportView::OnReportSelChanged() { StartStatusTimer(); }

bool CReportView::OnNotify(NMHDR* header, LRESULT& result)
{
    if (!header || header->idFrom != IDC_REPORT)
        return false;
    // The grid's own reflection handling goes first; when it takes the notification, its result is
    // returned.
    if (m_wndReport.ReflectNotify(header, result))
        return true;
    result = 0;
    switch (header->code) {
    case NM_DBLCLK:
        OnReportDblClick(*reinterpret_cast<NMITEMACTIVATE*>(header));
        return true;
    case kGridNotifySortOrderChanged:
        OnReportSortOrderChanged();
        return true;
    case kGridNotifySelChanged:
        OnReportSelChanged();
        return true;
    }
    return false;
}

LRESULT CReportView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_SIZE:
        // Default runs before the grid is resized, so the base sizing is done first.
        Default();
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        // The background is never erased here, since the grid covers the client area.
        return TRUE;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(reinterpret_cast<NMHDR*>(lParam), result))
            return result;
        break;
    }
    }
    return CViewBase::WindowProc(msg, wParam, lParam);
}
