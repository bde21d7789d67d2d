// The alarm list's commands: new and quick alarms, edit, delete, copy, paste
// and the context menu. Each change goes through the document's operations
// and its CommitChanges, which saves, and tells the clock and the other views.
//
// Dialogs, boxes and the menu run modal loops in which the clock fires alarms,
// other windows change the list and the program may end. So a command holds
// alarm ids only across them, and afterwards checks that the view and the
// document are still there before it touches either.

#include "app/AlarmListCommands.h"

#include "alarms/DlgAlarmProperties.h"
#include "alarms/MoravantisDoc.h"
#include "app/MainFrame.h"
#include "app/MoravantisApp.h"
#include "app/MoravantisView.h"
#include "core/DateTime.h"
#include "core/Language.h"
#include "core/TranslateUi.h"
#include "framework/MessageBox.h"
#include "framework/WaitCursor.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr QuickAlarm kQuickAlarms[] = {
    {ID_NEW_ALARM, L"New Alarm", 0},
    {ID_NEW_ALARM_5_MINUTES, L"5 minutes alarm", 300},
    {ID_NEW_ALARM_10_MINUTES, L"10 minutes alarm", 600},
    {ID_NEW_ALARM_15_MINUTES, L"15 minutes alarm", 900},
    {ID_NEW_ALARM_30_MINUTES, L"30 minutes alarm", 1800},
    {ID_NEW_ALARM_1_HOUR, L"1 hour alarm", 3600},
    {ID_NEW_ALARM_2_HOURS, L"2 hours alarm", 7200},
};

// The context menu's items and the strings that name them, besides the new-alarm ones.
constexpr MenuItemText kMenuTexts[] = {
    {ID_DELETE_ITEMS, IDS_DELETE, nullptr},
    {ID_EDIT_COPY, IDS_COPY, nullptr},
    {ID_EDIT_PASTE, IDS_PASTE, nullptr},
    {ID_EDIT_ITEMS, IDS_EDIT_ITEMS, L"..."},
};

} // namespace

const QuickAlarm* FindQuickAlarm(UINT command)
{
    const auto found = std::find_if(std::begin(kQuickAlarms), std::end(kQuickAlarms),
                                    [command](const QuickAlarm& quick) { return quick.command == command; });
    return found == std::end(kQuickAlarms) ? nullptr : found;
}

void PrepareNewAlarm(const QuickAlarm& quick, const SYSTEMTIME& now, CAlarm& alarm)
{
    if (quick.offsetSeconds > 0) {
        alarm.m_stDateTime = now;
        AddSeconds(alarm.m_stDateTime, quick.offsetSeconds);
        alarm.m_stDateTime.wSecond = 0;
    }
    alarm.m_strAlarmName = quick.name;
    AppLanguage().Translate(alarm.m_strAlarmName);
}

int RowToSelectAfterDelete(const std::vector<bool>& selected)
{
    const int count = static_cast<int>(selected.size());
    if (count == 0)
        return -1;
    if (selected.back()) {
        for (int row = count - 2; row >= 0; --row) {
            if (!selected[static_cast<size_t>(row)])
                return row;
        }
        return -1;
    }
    for (int row = count - 2; row >= 0; --row) {
        if (selected[static_cast<size_t>(row)])
            return row + 1;
    }
    return -1;
}

// ---------------------------------------------------------------- the view's side

CMoravantisView::CModalScope::CModalScope(const CMoravantisView& view)
    : m_token(view.m_lifeToken), m_pView(&view), m_pDocument(theApp.m_pDoc)
{
}

bool CMoravantisView::CModalScope::StillThere() const
{
    // The token first: the view object itself may be gone.
    return !m_token.expired() && m_pView->GetHwnd() && m_pDocument && theApp.m_pDoc == m_pDocument;
}

void CMoravantisView::MapListCommands()
{
    MapCommandRange(ID_NEW_ALARM, ID_NEW_ALARM_2_HOURS, &CMoravantisView::OnNewAlarm,
                    &CMoravantisView::OnUpdateNewAlarm);
    MapCommand(ID_EDIT_ITEMS, &CMoravantisView::OnEditItems, &CMoravantisView::OnUpdateSelectionCommand);
    MapCommand(ID_DELETE_ITEMS, &CMoravantisView::OnEditDelete, &CMoravantisView::OnUpdateSelectionCommand);
    MapCommand(ID_EDIT_COPY, &CMoravantisView::OnEditCopy, &CMoravantisView::OnUpdateSelectionCommand);
    MapCommand(ID_EDIT_PASTE, &CMoravantisView::OnEditPaste, &CMoravantisView::OnUpdateEditPaste);
}

HWND CMoravantisView::GetOwnerWindow() const { return m_hWnd ? GetAncestor(m_hWnd, GA_ROOT) : nullptr; }

void CMoravantisView::FillListKeepingTopRow()
{
    const CWaitCursor wait;
    const int top = m_wndReport.GetTopRow();
    FillList();
    if (m_wndReport.GetRowCount() > top)
        m_wndReport.SetTopRow(top);
}

void CMoravantisView::OnNewAlarm(UINT id)
{
    const QuickAlarm* quick = FindQuickAlarm(id);
    if (!theApp.m_pDoc || !quick)
        return;
    // One properties dialog at a time: a hot key or the clock's menu while
    // one is open brings it forward.
    if (CDlgAlarmProperties::ActivateOpenDialog())
        return;
    CDlgAlarmProperties dlg;
    SYSTEMTIME now{};
    GetCurrentLocalTime(now);
    PrepareNewAlarm(*quick, now, dlg.m_alarm);

    const CModalScope scope(*this);
    if (dlg.DoModal(GetOwnerWindow()) != IDOK || !scope.StillThere())
        return;
    CMoravantisDoc* document = theApp.m_pDoc;
    const int added = document->AddAlarm(std::make_unique<CAlarm>(dlg.m_alarm))->m_nId;
    document->CommitChanges(this);
    FillList();
    SelectAlarm(added);
}

void CMoravantisView::OnEditItems()
{
    if (CDlgAlarmProperties::ActivateOpenDialog())
        return;
    const SelectionKind selection = GetSelectionKind();
    if (selection.count == 0 || selection.mixed || selection.kind != ROW_KIND_ALARM) {
        std::wstring text = L"Select one or more alarms";
        AppLanguage().Translate(text);
        AppMessageBox(text, MB_ICONINFORMATION);
        return;
    }
    std::vector<int> ids;
    CMoravantisDoc* document = theApp.m_pDoc;
    if (!GetSelectedAlarmIds(ids) || ids.empty() || !document)
        return;
    // Only the first of the selection is edited, and only its id is kept
    // while the dialog is open.
    const int id = ids.front();
    const CAlarm* listed = document->GetAlarms().FindById(id);
    if (!listed) {
        AppMessageBox(FormatTranslated(L"Cannot read alarm, Id=%i", id));
        return;
    }
    CDlgAlarmProperties dlg;
    dlg.m_alarm = *listed;

    const CModalScope scope(*this);
    const INT_PTR result = dlg.DoModal(GetOwnerWindow());
    if (!scope.StillThere())
        return;
    SetFocus(m_wndReport.GetHwnd());
    if (result == IDOK)
        UpdateAlarm(id, dlg.m_alarm);
}

bool CMoravantisView::UpdateAlarm(int id, const CAlarm& edited)
{
    CMoravantisDoc* document = theApp.m_pDoc;
    // An alarm deleted meanwhile (by the clock, another window) stays deleted.
    const bool updated = document && document->ReplaceAlarm(id, edited, this);
    // Other windows may have rebuilt the rows meanwhile, and the edit may move
    // the alarm to another place.
    RefillKeepingSelection();
    return updated;
}

void CMoravantisView::OnEditDelete()
{
    // Ids and the row to select next are taken before the question: other
    // windows may rebuild the rows while it is open, emptying the selection.
    const int count = m_wndReport.GetSelectedCount();
    std::vector<int> ids;
    if (count == 0 || !GetSelectedAlarmIds(ids))
        return;
    std::vector<bool> selected(static_cast<size_t>(m_wndReport.GetRowCount()));
    for (int row : m_wndReport.GetSelectedRows())
        selected[static_cast<size_t>(row)] = true;
    const auto* nextRecord = dynamic_cast<const CRecord*>(m_wndReport.GetRowRecord(RowToSelectAfterDelete(selected)));
    const int next = nextRecord ? nextRecord->m_nAlarmId : -1;

    const CModalScope scope(*this);
    const int answer = AppMessageBox(FormatTranslated(L"Are you sure you want to delete %i selected alarm(s)?", count),
                                     MB_OKCANCEL | MB_ICONQUESTION);
    if (answer != IDOK || !scope.StillThere())
        return;

    CMoravantisDoc* document = theApp.m_pDoc;
    std::set<int> listed;
    for (int id : ids) {
        if (document->GetAlarms().FindById(id))
            listed.insert(id);
    }
    bool deleted = true;
    {
        // Thousands of alarms take seconds to delete and save.
        const CWaitCursor wait;
        // Alarms deleted meanwhile are gone already; the others go now.
        deleted = listed.empty() || document->DeleteAlarms(listed);
        document->CommitChanges(this);
    }
    if (!deleted) {
        AppMessageBox(L"Cannot delete alarms", MB_OK);
        if (!scope.StillThere())
            return;
    }
    FillListKeepingTopRow();
    if (next >= 0)
        SelectAlarm(next);
}

void CMoravantisView::OnEditCopy()
{
    std::vector<int> ids;
    CMoravantisDoc* document = theApp.m_pDoc;
    if (m_wndReport.GetSelectedCount() == 0 || !GetSelectedAlarmIds(ids) || !document)
        return;
    // Alarms deleted meanwhile are skipped; with none left the buffer keeps what it held.
    document->CopyAlarms(ids);
}

void CMoravantisView::OnEditPaste()
{
    CMoravantisDoc* document = theApp.m_pDoc;
    if (!document)
        return;
    std::set<int> ids;
    bool pasted = false;
    {
        // Thousands of alarms take seconds to paste and save.
        const CWaitCursor wait;
        pasted = document->PasteAlarms(ids);
        document->CommitChanges(this);
    }
    if (!pasted) {
        const CModalScope scope(*this);
        AppMessageBox(L"Cannot paste alarms", MB_OK);
        if (!scope.StillThere())
            return;
    }
    FillListKeepingTopRow();
    if (!ids.empty())
        SelectAlarm(*ids.begin());
}

// ---------------------------------------------------------------- states and the context menu

void CMoravantisView::OnUpdateNewAlarm(CCommandState& state) { state.Enable(); }

void CMoravantisView::OnUpdateSelectionCommand(CCommandState& state)
{
    const SelectionKind selection = GetSelectionKind();
    state.Enable(selection.count > 0 && !selection.mixed && selection.kind == ROW_KIND_ALARM);
}

void CMoravantisView::OnUpdateEditPaste(CCommandState& state)
{
    state.Enable(theApp.m_pDoc && !theApp.m_pDoc->GetCopyBuffer().IsEmpty());
}

void CMoravantisView::OnReportRClick(const NMITEMACTIVATE& click)
{
    // The list gives the point in its own coordinates.
    POINT point = click.ptAction;
    ClientToScreen(m_wndReport.GetHwnd(), &point);
    ShowContextMenu(point.x, point.y);
}

bool CMoravantisView::OnContextMenu(HWND window, POINT point)
{
    // A right click has shown its menu at NM_RCLICK already: only the keyboard's comes here.
    if (window != m_wndReport.GetHwnd() || point.x != -1 || point.y != -1)
        return false;
    const POINT at = m_wndReport.GetKeyboardMenuPoint();
    ShowContextMenu(at.x, at.y);
    return true;
}

void CMoravantisView::ShowContextMenu(int x, int y)
{
    auto* frame = dynamic_cast<CMainFrame*>(theApp.GetMainWnd());
    CCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
    if (!bars)
        return;
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LIST_POPUP));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu, 0);
    TranslateMenuItems(AppLanguage(), popup, NewAlarmMenuTexts());
    TranslateMenuItems(AppLanguage(), popup, kMenuTexts);
    // The chosen command comes to the frame afterwards, routed as any other.
    bars->TrackPopupMenu(popup, TPM_RIGHTBUTTON, x, y);
    DestroyMenu(menu);
}
