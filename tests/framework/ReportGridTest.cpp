// The report grid: a list view that stores nothing, showing records the grid
// owns, sorted by its sort order, with the program's own changes kept apart
// from the user's.

#include "framework/ReportGrid.h"

#include "TestPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ClickHeader sends this as idFrom, so a faked click looks as if the list sent it.
constexpr UINT kGridId = 100;
const wchar_t kHostClass[] = L"FrameworkGridHost";

// The grid's parent: hands the list view's notifications to the grid and
// writes down what the grid tells it.
class CWndGridHost : public CWindow {
public:
    // Returns false on any failed step, so the ASSERT in SetUp ends the test. The host is visible
    // because later tests check visibility, painting and row geometry.
    bool CreateHost()
    {
        WNDCLASSEXW wc{};
        wc.lpszClassName = kHostClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        if (!RegisterWindowClass(wc) ||
            !Create(0, kHostClass, L"Grid", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 600, 300, nullptr, 0))
            return false;
        if (!m_grid.CreateGrid(m_hWnd, kGridId))
            return false;
        // The list fills the host, so rows and header have real sizes for the rectangle checks.
        SetWindowPos(m_grid.GetHwnd(), nullptr, 0, 0, 600, 300, SWP_NOZORDER);
        return true;
    }

    CReportGrid m_grid;
    // Codes of the grid's own notifications in arrival order; m_widthColumns holds the column of
    // each width notification.
    std::vector<UINT> m_told;
    std::vector<int> m_widthColumns;

protected:
    // The grid sees every WM_NOTIFY first. Whatever it handles returns its result and is not
    // recorded; the rest, the grid's notifications among them, are recorded and then passed on.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            LRESULT result = 0;
            if (m_grid.ReflectNotify(header, result))
                return result;
            if (header->code == kGridNotifySelChanged || header->code == kGridNotifySortOrderChanged ||
                header->code == kGridNotifyColumnWidthChanged) {
                m_told.push_back(header->code);
                // Only the width notification is read as NMGRIDCOLUMN for its column.
                if (header->code == kGridNotifyColumnWidthChanged)
                    m_widthColumns.push_back(reinterpret_cast<NMGRIDCOLUMN*>(lParam)->column);
            }
        }
        return CWindow::WindowProc(msg, wParam, lParam);
    }
};

// A cell whose comparison is no order at all: half of them claim to sort
// before every other cell. Whatever cells say, the sort must end with every
// record shown once.
class CPushyCell : public CGridTextCell {
public:
    explicit CPushyCell(bool pushy) : CGridTextCell(pushy ? L"first!" : L"any"), m_bPushy(pushy) {}
    // Not an order. A pushy cell claims to come first even against another pushy cell, so a<b and
    // b<a can both hold. The cast relies on every cell in the column being a CPushyCell, as in the
    // one test that uses it.
    int Compare(const CGridColumn*, const CGridCell* other) const override
    {
        if (m_bPushy)
            return -1;
        return static_cast<const CPushyCell*>(other)->m_bPushy ? 1 : 0;
    }
    bool m_bPushy;
};

// Column 0 gets the text and column 1 the number, matching the columns SetUp adds.
std::unique_ptr<CGridRecord> Row(const std::wstring& name, double number)
{
    auto record = std::make_unique<CGridRecord>();
    record->AddItem(std::make_unique<CGridTextCell>(name));
    record->AddItem(std::make_unique<CGridNumberCell>(number));
    return record;
}

std::wstring CellText(HWND list, int row, int column)
{
    // Zeroed, so the result is empty if nothing is written; longer texts are cut at 128
    // characters.
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

class ReportGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateHost());
        grid().AddColumn(0, L"Name", 150);
        // The fourth argument is the column's minimum width, as AColumnKeepsItsMinimumWidth shows.
        grid().AddColumn(1, L"Number", 100, 20);
    }
    CReportGrid& grid() { return m_host.m_grid; }
    HWND list() { return grid().GetHwnd(); }
    // Reads column 0 row by row, which gives the order the list displays.
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        for (int row = 0; row < static_cast<int>(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0)); ++row)
            names.push_back(CellText(list(), row, 0));
        return names;
    }
    void AddRows(const std::vector<std::pair<std::wstring, double>>& rows)
    {
        for (const auto& [name, number] : rows)
            grid().AddRecord(Row(name, number));
    }
    HWND header() { return reinterpret_cast<HWND>(SendMessageW(list(), LVM_GETHEADER, 0, 0)); }
    int SortFormat(int column)
    {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header(), HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        // Only the arrow bits are kept, so a column with no arrow gives 0.
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }
    // Fakes the list's own LVN_COLUMNCLICK to the host, so it takes the same path through
    // ReflectNotify as a real header click.
    void ClickHeader(int column)
    {
        NMLISTVIEW click{};
        click.hdr.hwndFrom = list();
        click.hdr.idFrom = kGridId;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        SendMessageW(m_host.GetHwnd(), WM_NOTIFY, kGridId, reinterpret_cast<LPARAM>(&click));
    }

    CWndGridHost m_host;
};

TEST_F(ReportGrid, ShowsTheRecordsInSortOrderWithTiesInTheirOrder)
{
    // With no sort order the rows keep their added order. Ascending by number gives a1,d1 then
    // b2,c2, ties in added order. Descending gives b,c then a,d: ties keep that order instead of
    // reversing it.
    AddRows({{L"b", 2}, {L"a", 1}, {L"c", 2}, {L"d", 1}});
    grid().Populate();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"b", L"a", L"c", L"d"})) << "no sort order: as added";
    EXPECT_EQ(CellText(list(), 0, 1), L"2") << "numbers without decimals";

    const struct {
        bool ascending;
        std::vector<std::wstring> names;
    } cases[] = {
        {true, {L"a", L"d", L"b", L"c"}},
        {false, {L"b", L"c", L"a", L"d"}}, // equal numbers keep their order both ways
    };
    for (const auto& c : cases) {
        grid().SetSortOrder({{1, c.ascending}});
        grid().Populate();
        EXPECT_EQ(Names(), c.names) << (c.ascending ? "up" : "down");
        EXPECT_EQ(SortFormat(1), c.ascending ? HDF_SORTUP : HDF_SORTDOWN);
        EXPECT_EQ(SortFormat(0), 0);
    }
}

TEST_F(ReportGrid, SortsAnOrderThatIsNoOrderWithoutLosingARecord)
{
    const int kRows = 2000;
    // A fixed seed gives the same mix of pushy cells on every run; bit 16 of each step picks one.
    unsigned seed = 12345;
    for (int i = 0; i < kRows; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto record = std::make_unique<CGridRecord>();
        record->AddItem(std::make_unique<CPushyCell>(((seed >> 16) & 1) != 0));
        grid().AddRecord(std::move(record));
    }
    grid().SetSortOrder({{0, true}});
    grid().Populate();
    ASSERT_EQ(grid().GetRowCount(), kRows);
    std::vector<size_t> indexes;
    for (int row = 0; row < kRows; ++row)
        indexes.push_back(grid().GetRowRecord(row)->GetIndex());
    // After sorting, the indexes must read 0 to 1999 exactly, so no record is lost or shown twice.
    std::sort(indexes.begin(), indexes.end());
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(indexes[static_cast<size_t>(i)], static_cast<size_t>(i)) << "every record shows once";
}

TEST_F(ReportGrid, PopulateKeepsTheSelectedAndFocusedRecords)
{
    AddRows({{L"c", 3}, {L"a", 1}, {L"b", 2}});
    grid().Populate();
    // Added order c,a,b: rows 0 and 2 are records c and b. After sorting to a,b,c, they are rows 2
    // and 1, and focus moves to row 1 with record b.
    grid().SelectRow(0); // c
    grid().SelectRow(2); // b
    grid().SetFocusedRow(2);
    grid().SetSortOrder({{0, true}});
    grid().Populate();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(grid().GetSelectedRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(grid().GetFocusedRow(), 1);

    // The grid, the list and the selection must all empty together.
    grid().RemoveAllRecords();
    EXPECT_EQ(grid().GetRowCount(), 0);
    EXPECT_EQ(SendMessageW(list(), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_TRUE(grid().GetSelectedRows().empty());
}

TEST_F(ReportGrid, AHeaderClickSortsAndASecondOneTurnsTheOrder)
{
    AddRows({{L"b", 2}, {L"a", 1}, {L"c", 3}});
    grid().Populate();
    // The first click sorts up, a second click on the same column turns it down, and a click on
    // another column sorts that one up and clears the first arrow. There are three clicks, so
    // three notifications.
    ClickHeader(0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(SortFormat(0), HDF_SORTUP);
    ClickHeader(0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"c", L"b", L"a"}));
    EXPECT_EQ(SortFormat(0), HDF_SORTDOWN);
    ClickHeader(1);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(SortFormat(0), 0);
    EXPECT_EQ(SortFormat(1), HDF_SORTUP);
    EXPECT_EQ(std::count(m_host.m_told.begin(), m_host.m_told.end(), kGridNotifySortOrderChanged), 3);
}

TEST_F(ReportGrid, TellsOnlyWhatTheUserChanged)
{
    AddRows({{L"a", 1}, {L"b", 2}});
    grid().Populate();
    // The program's own changes: a rebuild of the columns, widths, selection.
    grid().RemoveAllColumns();
    grid().AddColumn(0, L"Name", 150);
    grid().AddColumn(1, L"Number", 100, 20);
    grid().SetColumnWidth(0, 120);
    grid().SetColumnCaption(1, L"No.");
    grid().SelectRow(1);
    grid().SetFocusedRow(1);
    grid().Populate();
    grid().ClearSelection();
    EXPECT_TRUE(m_host.m_told.empty()) << m_host.m_told.size() << " notifications";
    EXPECT_EQ(grid().GetColumnWidth(0), 120);

    // The user's: the list's own messages, as its header and keyboard send them.
    SendMessageW(list(), LVM_SETCOLUMNWIDTH, 1, 140);
    ASSERT_EQ(m_host.m_widthColumns, std::vector<int>{1});
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageW(list(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
    EXPECT_EQ(std::count(m_host.m_told.begin(), m_host.m_told.end(), kGridNotifySelChanged), 1);
}

TEST_F(ReportGrid, AColumnKeepsItsMinimumWidth)
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 5;
    // Sent to the header, as a drag would be. A width of 5 is below the minimum of 20, so it is
    // refused and 100 stays; 25 is taken.
    SendMessageW(header(), HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(grid().GetColumnWidth(1), 100) << "below the minimum of 20: refused";
    item.cxy = 25;
    SendMessageW(header(), HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(grid().GetColumnWidth(1), 25);
    // A program call is clamped to the minimum instead of refused.
    grid().SetColumnWidth(1, 3);
    EXPECT_EQ(grid().GetColumnWidth(1), 20) << "the program is held to it too";
}

TEST_F(ReportGrid, RebuiltColumnsShowTheirHeader)
{
    grid().RemoveAllColumns();
    EXPECT_EQ(grid().GetColumnCount(), 0);
    EXPECT_EQ(SendMessageW(header(), HDM_GETITEMCOUNT, 0, 0), 0);
    grid().AddColumn(0, L"Name", 150);
    grid().AddColumn(1, L"Number", 100);
    EXPECT_EQ(SendMessageW(header(), HDM_GETITEMCOUNT, 0, 0), 2);
    RECT rc{};
    GetWindowRect(header(), &rc);
    EXPECT_TRUE(IsWindowVisible(header()));
    // The header must have visible height again, not just items.
    EXPECT_GT(rc.bottom - rc.top, 10);
}

// Writes down each WM_SETREDRAW. A list given redraw back stays as it was,
// as Windows documents it (Wine's list repaints itself): what is painted anew
// is what the caller invalidates.
LRESULT CALLBACK RecordRedraws(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (msg != WM_SETREDRAW)
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    reinterpret_cast<std::vector<WPARAM>*>(data)->push_back(wParam);
    const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
    if (wParam)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    return result;
}

TEST_F(ReportGrid, ARedrawHoldLetsTheListPaintAgainWholeOnEveryWayOut)
{
    AddRows({{L"a", 1}, {L"b", 2}});
    grid().Populate();
    std::vector<WPARAM> redraws;
    // Id 1 must match the id used to remove the subclass.
    SetWindowSubclass(list(), RecordRedraws, 1, reinterpret_cast<DWORD_PTR>(&redraws));
    // FALSE asks for the update rectangle without erasing; an empty rectangle counts as nothing
    // invalidated.
    auto invalidated = [](HWND window) {
        RECT update{};
        return GetUpdateRect(window, &update, FALSE) && !IsRectEmpty(&update);
    };

    // Pending paints go out first, so any update area afterwards comes from releasing the hold.
    UpdateWindow(m_host.GetHwnd());
    {
        // Only the outermost hold sends WM_SETREDRAW, once on entry and once on release.
        CReportGrid::CRedrawHold outer(grid());
        {
            CReportGrid::CRedrawHold inner(grid());
        }
        EXPECT_EQ(redraws, std::vector<WPARAM>{FALSE}) << "the inner hold leaves the outer one holding";
    }
    EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE}));
    EXPECT_TRUE(invalidated(list())) << "painted anew";
    EXPECT_TRUE(invalidated(header())) << "the header too";

    UpdateWindow(m_host.GetHwnd());
    redraws.clear();
    // The hold's destructor gives redraw back while the exception unwinds.
    try {
        CReportGrid::CRedrawHold hold(grid());
        throw std::runtime_error("a rebuild that fails half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE})) << "given back when the rebuild throws";
    EXPECT_TRUE(invalidated(list()));

    // A hidden list is left alone: giving redraw back would show it.
    ShowWindow(list(), SW_HIDE);
    redraws.clear();
    {
        CReportGrid::CRedrawHold hold(grid());
    }
    EXPECT_TRUE(redraws.empty());
    EXPECT_FALSE(GetWindowLongPtrW(list(), GWL_STYLE) & WS_VISIBLE);
    // Removed before the vector goes out of scope, because the subclass holds its address.
    RemoveWindowSubclass(list(), RecordRedraws, 1);
}

TEST_F(ReportGrid, AMenuFromTheKeyboardOpensUnderTheFocusedRowWhenItShows)
{
    AddRows({{L"a", 1}, {L"b", 2}});
    grid().Populate();
    auto onScreen = [&](LONG x, LONG y) {
        POINT point{x, y};
        ClientToScreen(list(), &point);
        return point;
    };
    RECT headerRect{};
    GetWindowRect(header(), &headerRect);
    // The header's height, in the list's client coordinates, is the y at which the rows start.
    const POINT topOfRows = onScreen(0, headerRect.bottom - headerRect.top);
    auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };

    // With no focused row, the point is the top left of the rows, in screen coordinates.
    EXPECT_TRUE(same(grid().GetKeyboardMenuPoint(), topOfRows)) << "no focused row: the top left of the rows";
    grid().SetFocusedRow(1);
    // LVM_GETITEMRECT takes the kind of rectangle in its left field.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    const POINT point = grid().GetKeyboardMenuPoint();
    // A visible focused row puts the point at the list's left edge, on the row's bottom.
    EXPECT_TRUE(same(point, onScreen(0, row.bottom))) << point.x << "," << point.y;

    // The focused row scrolled out of sight.
    for (int i = 0; i < 60; ++i)
        grid().AddRecord(Row(L"more", i));
    grid().Populate();
    grid().SetFocusedRow(0);
    // The list has 62 rows now; scrolling to the last hides row 0, so the point falls back to the
    // top of the rows.
    grid().EnsureVisible(61);
    EXPECT_TRUE(same(grid().GetKeyboardMenuPoint(), topOfRows));
}

TEST_F(ReportGrid, CellsGiveTextsIconsAndTheFocusedCell)
{
    AddRows({{L"a", 1}, {L"b", 2}});
    grid().GetRecord(1)->GetItem(0)->SetIconIndex(3);
    grid().Populate();
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    SendMessageW(list(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // A cell given no icon shows image -1.
    EXPECT_EQ(item.iImage, -1);
    item.iItem = 1;
    SendMessageW(list(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, 3);

    // A click picks the cell; Left and Right move along the row and stop at its ends.
    EXPECT_EQ(grid().GetFocusedColumn(), -1);
    RECT cell{};
    // LVM_GETSUBITEMRECT takes the column in top and the kind of rectangle in left, so this asks
    // for row 1, column 1.
    cell.top = 1;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list(), LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 2));
    SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.top + 2));
    EXPECT_EQ(grid().GetFocusedColumn(), 1);
    const struct {
        WPARAM key;
        int column;
    } keys[] = {{VK_LEFT, 0}, {VK_LEFT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 1}};
    for (const auto& k : keys) {
        SendMessageW(list(), WM_KEYDOWN, k.key, 0);
        EXPECT_EQ(grid().GetFocusedColumn(), k.column);
    }
    // Removing the columns drops the focused cell back to -1.
    grid().RemoveAllColumns();
    EXPECT_EQ(grid().GetFocusedColumn(), -1);
}

} // namespace
