/*
 * Builds and refreshes the alarm list's rows and reads its column widths. CreateAlarmRecord adds
 * cells in kAlarmColumns order, and UpdateAlarmRecord rewrites them by the same item indices 1 to
 * 6, so both depend on that order. LoadColumnWidths falls back to scaled defaults when no stored
 * widths can be used.
 */
#include "app/AlarmRecords.h"

#include "alarms/Alarm.h"
#include "app/ReportCells.h"
#include "core/ColumnWidths.h"
#include "core/Language.h"

#include <cmath>

namespace {

const wchar_t kDateFormat[] = L"%d.%m.%Y";
const wchar_t kTimeFormat[] = L"%H:%M:%S";

// Translated at each call, so rows built or updated after a language change show the current
// language.
std::wstring StateText(const CAlarm& alarm) { return TranslateText(alarm.m_bActive ? L"Active" : L"Inactive"); }

// Icon index 0 for an active alarm, 1 for an inactive one, shown in the name cell.
int NameIcon(const CAlarm& alarm) { return alarm.m_bActive ? 0 : 1; }

} // namespace

std::unique_ptr<CRecord> CreateAlarmRecord(const CAlarm& alarm)
{
    auto record = std::make_unique<CRecord>();
    record->m_nKind = ROW_KIND_ALARM;
    record->m_nAlarmId = alarm.m_nId;
    record->m_nSubKey = 0;
    record->AddItem(std::make_unique<CGridNumberCell>(alarm.m_nId))->SetTextColor(kIdTextColor);
    record->AddItem(std::make_unique<CReportRecordItemText>(alarm.m_strAlarmName))->SetIconIndex(NameIcon(alarm));
    record->AddItem(std::make_unique<CReportRecordItemText>(StateText(alarm)));
    record->AddItem(
        std::make_unique<CReportRecordItemText>(TranslateText(CAlarm::GetAlarmTypeName(alarm.m_nAlarmType).c_str())));
    // The Date and Time cells both hold the whole m_stDateTime; only their format decides which
    // part shows.
    record->AddItem(std::make_unique<CReportRecordItemSysTime>(alarm.m_stDateTime, kDateFormat));
    record->AddItem(std::make_unique<CReportRecordItemSysTime>(alarm.m_stDateTime, kTimeFormat));
    record->AddItem(std::make_unique<CReportRecordItemSysTime>(alarm.m_stDateFirst, kDateFormat));
    return record;
}

void UpdateAlarmRecord(CRecord& record, const CAlarm& alarm)
{
    // Each cell is cast and skipped when its type does not match, so a row with other cells is
    // left partly unchanged rather than failing.
    if (auto* name = dynamic_cast<CReportRecordItemText*>(record.GetItem(1))) {
        name->SetValue(alarm.m_strAlarmName);
        name->SetIconIndex(NameIcon(alarm));
    }
    if (auto* state = dynamic_cast<CReportRecordItemText*>(record.GetItem(2)))
        state->SetValue(StateText(alarm));
    if (auto* recurrence = dynamic_cast<CReportRecordItemText*>(record.GetItem(3)))
        recurrence->SetValue(TranslateText(CAlarm::GetAlarmTypeName(alarm.m_nAlarmType).c_str()));
    if (auto* date = dynamic_cast<CReportRecordItemSysTime*>(record.GetItem(4)))
        date->m_stValue = alarm.m_stDateTime;
    if (auto* time = dynamic_cast<CReportRecordItemSysTime*>(record.GetItem(5)))
        time->m_stValue = alarm.m_stDateTime;
    if (auto* first = dynamic_cast<CReportRecordItemSysTime*>(record.GetItem(6)))
        first->m_stValue = alarm.m_stDateFirst;
}

std::vector<int> LoadColumnWidths()
{
    std::vector<int> widths;
    if (ReadReportColumnWidths(kColumnWidthsValue, widths) && !widths.empty())
        return widths;
    // Defaults are at 96 dpi; with a factor of 1.5 the Name column's 200 becomes 300, and
    // std::round turns 1.5 for "Id" into 2.
    const double factor = ColumnWidthFactor();
    // Drops whatever a failed read may have left before the defaults go in.
    widths.clear();
    for (const AlarmColumn& column : kAlarmColumns)
        widths.push_back(static_cast<int>(std::round(column.defaultWidth * factor)));
    return widths;
}
