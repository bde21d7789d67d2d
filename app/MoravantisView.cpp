/*
 * Builds and runs the alarm list view. Creation builds the filter toolbar, with its label and date
 * picker made through OnCreateToolbarControl, and translates it. Every change of filter mode or
 * date, and every alarms or language hint, ends in FillList, which rebuilds columns and rows from
 * the document. Date changes go through a 200 ms one-shot timer, so a run of picker changes gives
 * one refill. Column widths are stored whenever the user resizes a column and when the window is
 * destroyed.
 */
#include "app/MoravantisView.h"

#include "alarms/MoravantisDoc.h"
#include "alarms/UpdateHints.h"
#include "app/AlarmRecords.h"
#include "app/MoravantisApp.h"
#include "core/ColumnWidths.h"
#include "core/DateTime.h"
#include "core/ImageHelpers.h"
#include "core/Language.h"
#include "core/TranslateUi.h"
#include "framework/Dpi.h"
#include "framework/UiFont.h"
#include "res/resource.h"

#include <windowsx.h>

#include <map>

namespace {

// The picker's last day: later dates are not offered.
constexpr WORD kLastFilterYear = 3000;

} // namespace

CMoravantisView::CMoravantisView()
{
    MapCommand(ID_FILTER_MONTH, &CMoravantisView::OnFilterMonth, &CMoravantisView::OnUpdateFilterMonth);
    MapCommand(ID_FILTER_WEEK, &CMoravantisView::OnFilterWeek, &CMoravantisView::OnUpdateFilterWeek);
    MapCommand(ID_FILTER_DAY, &CMoravantisView::OnFilterDay, &CMoravantisView::OnUpdateFilterDay);
    MapCommand(ID_FILTER_TODAY, &CMoravantisView::OnFilterToday, &CMoravantisView::OnUpdateFilterToday);
    MapCommand(ID_FILTER_SHOW_ALL, &CMoravantisView::OnFilterShowAll, &CMoravantisView::OnUpdateFilterShowAll);
    MapListCommands();
}

CMoravantisView::~CMoravantisView() = default;

// ---------------------------------------------------------------- creation

int CMoravantisView::OnCreate(CREATESTRUCTW* cs)
{
    // A failed base creation fails the window. A failed toolbar does not: the view opens without
    // it, and OnSize then gives the grid the whole height.
    if (CReportView::OnCreate(cs) == -1)
        return -1;
    // Set before LoadToolBar, which asks the factory for the label and picker windows while it
    // builds the bar.
    m_wndToolBar.SetCustomControlFactory([this](UINT id) { return OnCreateToolbarControl(id); });
    if (!m_wndToolBar.CreateToolBar(m_hWnd, ID_FILTER_TOOLBAR_BAR, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS))
        return 0;
    const SIZE button = ScaledSquareForDpi(24);
    m_wndToolBar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
    if (m_wndToolBar.LoadToolBar(IDR_FILTER_TOOLBAR, GetModuleHandleW(nullptr))) {
        // The label and the picker stay enabled: no update handler speaks for them.
        for (UINT id : {ID_FILTER_LABEL, ID_FILTER_BEGIN_DATE}) {
            if (CBarControl* control = m_wndToolBar.GetControls().FindControl(id, false))
                control->SetExcludedFromUpdate(true);
        }
    }
    m_wndToolBar.UseCommandImages(ScaledSquareForDpi(16).cx);
    // A tooltip appears only after the pointer rests 900 ms on a button.
    if (HWND tips = reinterpret_cast<HWND>(m_wndToolBar.SendMessage(TB_GETTOOLTIPS)))
        ::SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(900, 0));
    // Last, so the label already exists and is resized to its translated text.
    TranslateView();
    return 0;
}

HWND CMoravantisView::OnCreateToolbarControl(UINT id)
{
    if (id == ID_FILTER_LABEL) {
        // The 50 by 22 size is temporary; TranslateView sets the label's width from its text.
        if (!m_wndFilterLabel.CreateLabel(m_hWnd, ID_FILTER_LABEL, RECT{0, 0, 50, 22}))
            return nullptr;
        m_wndFilterLabel.SetWindowText(L"Filter:");
        m_wndFilterLabel.m_bAlignRight = true;
        m_wndFilterLabel.m_nMargin = ScaleX(7);
        m_wndFilterLabel.ReadColors();
        InvalidateRect(m_wndFilterLabel.GetHwnd(), nullptr, TRUE);
        return m_wndFilterLabel.GetHwnd();
    }
    if (id == ID_FILTER_BEGIN_DATE) {
        if (!m_ctrlFilterDate.Create(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | WS_VISIBLE | DTS_RIGHTALIGN, 0, 0,
                                     ScaleX(80), ScaleY(22), m_hWnd, ID_FILTER_BEGIN_DATE))
            return nullptr;
        m_ctrlFilterDate.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetUiFont()), TRUE);
        // Wide enough for any date in the user's format and the font.
        SYSTEMTIME widest{};
        // Day 28 and month 12 both take two digits, so formats that drop leading zeros are still
        // measured at full width.
        widest.wYear = 2028;
        widest.wMonth = 12;
        widest.wDay = 28;
        const SIZE date = MeasureUiText(FormatDateText(widest));
        // Text width, plus the drop-down button (taken as a scroll bar's width), plus an 8-pixel
        // margin. The picker only grows past its 80-pixel start and never shrinks below it.
        const int width = date.cx + GetSystemMetrics(SM_CXVSCROLL) + ScaleX(8);
        if (width > ScaleX(80))
            SetWindowPos(m_ctrlFilterDate.GetHwnd(), nullptr, 0, 0, width, ScaleY(22),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The filter steps alarms up to the picker's date: it stays within reach.
        SYSTEMTIME range[2]{};
        range[1].wYear = kLastFilterYear;
        range[1].wMonth = 12;
        range[1].wDay = 31;
        // Only GDTR_MAX is passed, so the zeroed first entry is ignored and earlier dates stay
        // open.
        m_ctrlFilterDate.SendMessage(DTM_SETRANGE, GDTR_MAX, reinterpret_cast<LPARAM>(range));
        return m_ctrlFilterDate.GetHwnd();
    }
    return nullptr;
}

void CMoravantisView::InitImageList()
{
    CReportView::InitImageList();
    // The order of the names gives the row image indexes: 0 for an alarm, 1 for an inactive one.
    m_imageList = CreateAlphaImageListFromPngResources({L"alarm", L"alarm-inactive"}, ScaledSquareForDpi(16));
    m_wndReport.SetImageList(m_imageList);
}

void CMoravantisView::TranslateView()
{
    TranslateColumnCaptions();
    TranslateToolBar(AppLanguage(), &m_wndToolBar);
    if (m_wndFilterLabel.GetHwnd()) {
        std::wstring text = L"Filter:";
        AppLanguage().Translate(text);
        m_wndFilterLabel.SetWindowText(text);
        // Measured in the font the label paints with.
        const SIZE extent = m_wndFilterLabel.MeasureText(text);
        // Ten scaled pixels beyond the text, covering the label's right-aligned margin of seven.
        m_wndToolBar.SetControlSize(ID_FILTER_LABEL, SIZE{extent.cx + ScaleX(10), extent.cy});
        InvalidateRect(m_wndFilterLabel.GetHwnd(), nullptr, TRUE);
    }
}

void CMoravantisView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    FillList();
}

// Hints other than language and alarms, such as options changed, leave the list as it is.
void CMoravantisView::OnUpdate(CViewBase*, LPARAM hint, LPARAM)
{
    if (hint == HINT_LANGUAGE_CHANGED) {
        TranslateView();
        FillList();
        TranslateColumnCaptions();
    } else if (hint == HINT_ALARMS_CHANGED) {
        FillList();
    }
}

// ---------------------------------------------------------------- rows and columns

SYSTEMTIME CMoravantisView::GetFilterDate() const
{
    // Without a picker, or with no valid value, the result is the current local time, time of day
    // included.
    SYSTEMTIME date{};
    if (!m_ctrlFilterDate.GetHwnd() ||
        m_ctrlFilterDate.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) != GDT_VALID)
        GetCurrentLocalTime(date);
    return date;
}

bool CMoravantisView::PassesFilter(const CAlarm& alarm) const
{
    // Reads the picker on each call; FillList reads the date once for the whole loop instead.
    return ::PassesFilter(alarm, m_nFilterMode, GetFilterDate());
}

void CMoravantisView::FillList()
{
    // By id, whatever the list's order; an id already taken keeps its first alarm.
    std::map<int, const CAlarm*> shown;
    // With no document the list ends up with columns but no rows.
    if (const CMoravantisDoc* document = theApp.m_pDoc) {
        const SYSTEMTIME date = GetFilterDate();
        const CAlarmList& alarms = document->GetAlarms();
        for (size_t i = 0; i < alarms.GetCount(); ++i) {
            const CAlarm* alarm = alarms.GetAt(i);
            if (alarm && ::PassesFilter(*alarm, m_nFilterMode, date))
                shown.emplace(alarm->m_nId, alarm);
        }
    }

    std::vector<CGridSortKey> sort;
    // Only the first sort key is kept. Columns are recreated in the same order, so its column
    // index still names the same column after the rebuild.
    if (m_wndReport.GetColumnCount() > 0 && !m_wndReport.GetSortOrder().empty())
        sort.push_back(m_wndReport.GetSortOrder().front());

    // Painted half built, the rows would show their cells in the wrong columns.
    const CReportGrid::CRedrawHold hold(m_wndReport);
    m_wndReport.RemoveAllColumns();
    CreateColumns();
    ApplyColumnWidths();

    if (sort.empty()) {
        // Looked up after CreateColumns, so the Date caption is compared in its translated form.
        const int date = FindColumnByCaption(L"Date");
        if (date >= 0)
            sort.push_back({date, true});
    }
    m_wndReport.SetSortOrder(sort);

    // Rows are added in the map's id order, and Populate then applies the sort order set above.
    m_wndReport.RemoveAllRecords();
    for (const auto& entry : shown)
        m_wndReport.AddRecord(CreateAlarmRecord(*entry.second));
    m_wndReport.Populate();
    // The status pane counts the rows: it follows every rebuild, whoever asked for it.
    StartStatusTimer();
}

void CMoravantisView::RefillKeepingSelection()
{
    // Saved first because FillList removes every record. RestoreSelection finds them again among
    // the new rows.
    SaveSelection();
    FillList();
    RestoreSelection(true);
}

void CMoravantisView::CreateColumns()
{
    for (size_t i = 0; i < kAlarmColumnCount; ++i) {
        // Column 1 starts at 200 pixels and the others at 100, all scaled for the DPI, until
        // stored widths override them.
        const bool name = i == 1;
        m_wndReport.AddColumn(static_cast<int>(i), kAlarmColumns[i].caption, ScaleX(name ? 200 : 100),
                              name ? 0 : ScaleX(1));
    }
    TranslateColumnCaptions();
}

void CMoravantisView::ApplyColumnWidths()
{
    const std::vector<int> widths = LoadColumnWidths();
    // Stored widths apply only to existing columns. Extra stored values are ignored; missing ones
    // leave the defaults.
    for (size_t i = 0; i < widths.size() && static_cast<int>(i) < m_wndReport.GetColumnCount(); ++i)
        m_wndReport.SetColumnWidth(static_cast<int>(i), widths[i]);
    // A rebuild keeps the list as wide as the view.
    StretchLastColumn();
}

void CMoravantisView::SaveColumnWidths()
{
    // With no columns there is nothing to read, and the stored widths stay as they were.
    if (m_wndReport.GetColumnCount() == 0)
        return;
    std::vector<int> widths;
    GetReportColumnWidths(m_wndReport.GetHwnd(), widths);
    SaveReportColumnWidths(widths, kColumnWidthsValue);
}

int CMoravantisView::FindColumnByCaption(const std::wstring& caption) const
{
    std::wstring translated = caption;
    AppLanguage().Translate(translated);
    for (int i = 0; i < m_wndReport.GetColumnCount(); ++i) {
        if (m_wndReport.GetColumn(i)->GetCaption() == translated)
            return i;
    }
    return -1;
}

void CMoravantisView::OnReportColumnWidthChanged()
{
    // Stretched first so that the stored widths include the last column's stretched width.
    StretchLastColumn();
    SaveColumnWidths();
}

// ---------------------------------------------------------------- filter

void CMoravantisView::SetFilterMode(int mode)
{
    m_nFilterMode = mode;
    RefillKeepingSelection();
}

void CMoravantisView::OnFilterMonth() { SetFilterMode(FILTER_MONTH); }

void CMoravantisView::OnFilterWeek() { SetFilterMode(FILTER_WEEK); }

void CMoravantisView::OnFilterDay() { SetFilterMode(FILTER_DAY); }

void CMoravantisView::OnFilterShowAll() { SetFilterMode(FILTER_ALL); }

void CMoravantisView::OnFilterToday()
{
    SYSTEMTIME today{};
    GetCurrentLocalTime(today);
    // Zeroing the milliseconds is not needed for the date, which is compared by year, month and
    // day.
    today.wMilliseconds = 0;
    // Set by the program: no change notification, so no refill timer either.
    if (m_ctrlFilterDate.GetHwnd())
        m_ctrlFilterDate.SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&today));
    // Refills at once, because no DTN_DATETIMECHANGE, and so no timer, follows a programmatic set.
    SetFilterMode(FILTER_DAY);
}

void CMoravantisView::OnUpdateFilterMonth(CCommandState& state)
{
    state.Enable();
    state.SetCheck(m_nFilterMode == FILTER_MONTH);
}

void CMoravantisView::OnUpdateFilterWeek(CCommandState& state)
{
    state.Enable();
    state.SetCheck(m_nFilterMode == FILTER_WEEK);
}

void CMoravantisView::OnUpdateFilterDay(CCommandState& state)
{
    state.Enable();
    state.SetCheck(m_nFilterMode == FILTER_DAY);
}

void CMoravantisView::OnUpdateFilterToday(CCommandState& state)
{
    SYSTEMTIME today{};
    GetCurrentLocalTime(today);
    const SYSTEMTIME date = GetFilterDate();
    state.Enable();
    // Year, month and day only. Day mode on any other date leaves Today unchecked, though Day
    // stays checked.
    state.SetCheck(m_nFilterMode == FILTER_DAY && date.wYear == today.wYear && date.wMonth == today.wMonth &&
                   date.wDay == today.wDay);
}

void CMoravantisView::OnUpdateFilterShowAll(CCommandState& state)
{
    state.Enable();
    state.SetCheck(m_nFilterMode == FILTER_ALL);
}

// Each change restarts the timer under the same id, so only the last of several quick changes
// triggers the refill, 200 ms later.
void CMoravantisView::OnFilterDateChanged() { SetTimer(TIMER_FILTER_REFRESH, kFilterRefreshMs); }

void CMoravantisView::OnTimer(UINT_PTR id)
{
    if (id != TIMER_FILTER_REFRESH)
        return;
    // Killed before refilling, so the timer fires once per date change.
    KillTimer(TIMER_FILTER_REFRESH);
    RefillKeepingSelection();
}

// ---------------------------------------------------------------- layout and end

void CMoravantisView::OnSize(int cx, int cy)
{
    int toolBarHeight = 0;
    if (m_wndToolBar.GetHwnd()) {
        toolBarHeight = m_wndToolBar.GetIdealHeight();
        SetWindowPos(m_wndToolBar.GetHwnd(), nullptr, 0, 0, cx, toolBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(m_wndToolBar.GetHwnd(), nullptr, FALSE);
    }
    if (m_wndReport.GetHwnd()) {
        // The height is clamped at zero. For example, a 20-pixel client under a 30-pixel toolbar
        // gives the grid 0, not -10.
        SetWindowPos(m_wndReport.GetHwnd(), nullptr, 0, toolBarHeight, cx, cy > toolBarHeight ? cy - toolBarHeight : 0,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // After the grid's own resize, so the stretch fills the new width.
    StretchLastColumn();
}

// Saved while the grid and its columns still exist.
void CMoravantisView::OnDestroy() { SaveColumnWidths(); }

BOOL CMoravantisView::OnEraseBkgnd(HDC dc)
{
    // The grid covers the rest; the flat toolbar shows this background.
    RECT client{};
    GetClientRect(m_hWnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // TRUE tells the system the background is erased, so the default erase does not paint over the
    // fill.
    return TRUE;
}

LRESULT CMoravantisView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // Returned unchanged; -1 makes the window's creation fail.
        return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_SIZE:
        // The default handling runs first, then the toolbar and grid are laid out.
        Default();
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        // Falls through to the base window procedure after the widths are saved.
        break;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_CONTEXTMENU:
        // Unhandled context menus go on to the base window procedure.
        if (OnContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == ID_FILTER_BEGIN_DATE && header->code == DTN_DATETIMECHANGE) {
            OnFilterDateChanged();
            return 0;
        }
        if (header && header->idFrom == IDC_REPORT && header->code == kGridNotifyColumnWidthChanged) {
            OnReportColumnWidthChanged();
            return 0;
        }
        if (header && header->idFrom == IDC_REPORT && header->code == NM_RCLICK) {
            // Shown here: no second menu from the list's WM_CONTEXTMENU.
            OnReportRClick(*reinterpret_cast<const NMITEMACTIVATE*>(header));
            // Returning 1 to NM_RCLICK marks the click as handled.
            return 1;
        }
        break;
    }
    }
    return CReportView::WindowProc(msg, wParam, lParam);
}
