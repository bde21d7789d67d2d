#pragma once
// The alarm list's own cells: a date and time shown through a format, a text
// that sorts numbers inside it by value, and a yes/no cell.

#include "framework/GridRecord.h"

#include <string>

// A local date and time; it sorts by the whole value whatever its format shows.
class CReportRecordItemSysTime : public CGridCell {
public:
    CReportRecordItemSysTime() = default;
    CReportRecordItemSysTime(const SYSTEMTIME& value, std::wstring format) : m_stValue(value), m_strFormat(std::move(format)) {}

    // FormatSystemTime of the value; an empty format gives "yyyy.mm.dd hh:mm:ss".
    std::wstring GetCaption(const CGridColumn* column) const override;
    // Field by field, the day of the week left out; 0 against any other kind of cell.
    int Compare(const CGridColumn* column, const CGridCell* other) const override;

    SYSTEMTIME m_stValue{};
    std::wstring m_strFormat;
};

// A text whose first run of digits sorts as a number (Alarm 9 before Alarm 10).
class CReportRecordItemText : public CGridTextCell {
public:
    explicit CReportRecordItemText(std::wstring text = {}) : CGridTextCell(std::move(text)) {}

    // The text, translated when m_bTranslate is set.
    std::wstring GetCaption(const CGridColumn* column) const override;
    // Sort priorities first; then the captions in natural order, case-sensitive.
    int Compare(const CGridColumn* column, const CGridCell* other) const override;

    bool m_bTranslate = false;
};

// "Yes" or "No", translated; "No" sorts first.
class CReportRecordItemBool : public CGridCell {
public:
    explicit CReportRecordItemBool(int value = 0) : m_bValue(value) {}

    std::wstring GetCaption(const CGridColumn* column) const override;
    // 0 against any other kind of cell.
    int Compare(const CGridColumn* column, const CGridCell* other) const override;

    int m_bValue;
};
