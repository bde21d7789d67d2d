/*
 * Cells sort by caption by default, compared code unit by code unit. Number cells instead show
 * their value rounded to a whole number and sort by the value itself.
 */
#include "framework/GridRecord.h"

#include <cwchar>

int CGridCell::Compare(const CGridColumn* column, const CGridCell* other) const
{
    if (!other)
        return 0;
    // compare may return any magnitude; it is folded to -1, 0 or 1.
    const int result = GetCaption(column).compare(other->GetCaption(column));
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

std::wstring CGridTextCell::GetCaption(const CGridColumn*) const { return m_strText; }

std::wstring CGridNumberCell::GetCaption(const CGridColumn*) const
{
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"%.0f", m_dValue);
    return text;
}

int CGridNumberCell::Compare(const CGridColumn*, const CGridCell* other) const
{
    // A null cell or one of another type compares as equal; it is not compared by caption.
    const auto* number = dynamic_cast<const CGridNumberCell*>(other);
    if (!number || m_dValue == number->m_dValue)
        return 0;
    return m_dValue < number->m_dValue ? -1 : 1;
}
