#pragma once
// The alarm list's columns and rows: one record per alarm with its seven
// cells, and the stored column widths.

#include "app/ReportRecord.h"

#include <memory>
#include <vector>

class CAlarm;

struct AlarmColumn {
    const wchar_t* caption; // English; the list shows it translated
    int defaultWidth;       // at 96 dpi
};

// In column order; a column's item index is its position.
inline constexpr AlarmColumn kAlarmColumns[] = {
    {L"Id", 1},     {L"Name", 200},          {L"State", 70}, {L"Recurrence", 100},
    {L"Date", 150}, {L"Time", 100}, {L"Original Date", 100},
};
inline constexpr size_t kAlarmColumnCount = std::size(kAlarmColumns);
// The grey of the "Id" cells.
inline constexpr COLORREF kIdTextColor = 0x7F7F7F;

// Where the list keeps its column widths in section "Options".
inline constexpr wchar_t kColumnWidthsValue[] = L"ViewChannelsColumnWidthsExpVars";

// A row for the alarm: kind ROW_KIND_ALARM, its id, and its seven cells.
std::unique_ptr<CRecord> CreateAlarmRecord(const CAlarm& alarm);
// Writes the alarm's name, state, recurrence and times into the row's cells;
// the "Id" cell and the formats stay.
void UpdateAlarmRecord(CRecord& record, const CAlarm& alarm);

// The stored widths scaled for the screen, or the default widths when the
// value is missing, of the wrong size or holds no width.
std::vector<int> LoadColumnWidths();
