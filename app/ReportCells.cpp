/*
 * Gives the alarm list's three cell kinds a caption and a sort comparison. Each Compare returns
 * negative, zero or positive. The time and yes/no cells count any cell of another type as equal.
 */
#include "app/ReportCells.h"

#include "app/FormatSystemTime.h"
#include "core/Language.h"
#include "core/Strings.h"

namespace {

// Folds CompareNatural's result to -1, 0 or 1, whatever size it returns.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

std::wstring CReportRecordItemSysTime::GetCaption(const CGridColumn*) const
{
    return FormatSystemTime(m_stValue, m_strFormat.empty() ? nullptr : m_strFormat.c_str());
}

int CReportRecordItemSysTime::Compare(const CGridColumn*, const CGridCell* other) const
{
    const auto* time = dynamic_cast<const CReportRecordItemSysTime*>(other);
    if (!time)
        return 0;
    const SYSTEMTIME& a = m_stValue;
    const SYSTEMTIME& b = time->m_stValue;
    const WORD left[] = {a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond, a.wMilliseconds};
    const WORD right[] = {b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute, b.wSecond, b.wMilliseconds};
    // Goes from the largest unit down and stops at the first field that differs: with year and
    // month equal, day 3 against day 5 gives -1 before the hours are looked at.
    for (size_t i = 0; i < std::size(left); ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

std::wstring CReportRecordItemText::GetCaption(const CGridColumn* column) const
{
    std::wstring caption = CGridTextCell::GetCaption(column);
    if (m_bTranslate)
        AppLanguage().Translate(caption);
    return caption;
}

int CReportRecordItemText::Compare(const CGridColumn* column, const CGridCell* other) const
{
    if (!other)
        return 0;
    // When either cell has a priority, the plain difference of the two priorities decides, which
    // need not be -1, 0 or 1; natural order of the captions decides only when neither has one.
    if (GetSortPriority() != kNoPriority || other->GetSortPriority() != kNoPriority)
        return GetSortPriority() - other->GetSortPriority();
    return Sign(CompareNatural(GetCaption(column), other->GetCaption(column), true));
}

std::wstring CReportRecordItemBool::GetCaption(const CGridColumn*) const
{
    std::wstring caption = m_bValue != 0 ? L"Yes" : L"No";
    AppLanguage().Translate(caption);
    return caption;
}

int CReportRecordItemBool::Compare(const CGridColumn*, const CGridCell* other) const
{
    const auto* value = dynamic_cast<const CReportRecordItemBool*>(other);
    if (!value || m_bValue == value->m_bValue)
        return 0;
    return m_bValue > value->m_bValue ? 1 : -1;
}
