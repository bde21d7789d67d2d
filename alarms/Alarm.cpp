/*
 * Builds, copies and compares alarms. A new alarm gets the default sound path and a time taken
 * from the current local time and passed through GetDefaultAlarmTime. Copying by assignment or
 * from a pointer recomputes the weekdays of both times. Equality walks kComparisonOrder, a
 * compile-time array of pointers into kAlarmFields sorted by ComparisonRank, and stops at the
 * first field that differs, so the id and the weekdays never take part.
 */
#include "alarms/Alarm.h"

#include "core/DateTime.h"
#include "core/Paths.h"

#include <array>

namespace {

// Equal to the millisecond; the weekday does not count.
bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

bool SameField(const CAlarmField& field, const CAlarmData& a, const CAlarmData& b)
{
    // Reads the member through the pointer slot that the kind fills, since the other slots are
    // null. The final false is reached only for a value outside the enumerators.
    switch (field.kind) {
    case AlarmFieldKind::Text:
        return a.*field.text == b.*field.text;
    case AlarmFieldKind::Flag:
        return a.*field.flag == b.*field.flag;
    case AlarmFieldKind::Number:
        return a.*field.number == b.*field.number;
    case AlarmFieldKind::Colour:
        return a.*field.colour == b.*field.colour;
    case AlarmFieldKind::NextTime:
    case AlarmFieldKind::FirstDate:
        return SameTime(a.*field.time, b.*field.time);
    }
    return false;
}

// The kinds that tell alarms apart most often for the least cost come first.
constexpr int ComparisonRank(AlarmFieldKind kind)
{
    switch (kind) {
    case AlarmFieldKind::Number:
        return 0;
    case AlarmFieldKind::NextTime:
    case AlarmFieldKind::FirstDate:
        return 1;
    case AlarmFieldKind::Flag:
    case AlarmFieldKind::Colour:
        return 2;
    case AlarmFieldKind::Text:
        break;
    }
    return 3;
}

// The fields in the order in which they are compared: an import compares each
// of its alarms with every listed one.
constexpr auto ComparisonOrder()
{
    // Every kind ranks 0 to 3, so each field lands exactly once and the array fills completely.
    // The AlarmType number comes first, then the two times, then flags and colours, with texts
    // last; within a rank the table's order holds.
    std::array<const CAlarmField*, std::size(kAlarmFields)> order{};
    size_t count = 0;
    for (int rank = 0; rank <= 3; ++rank)
        for (const CAlarmField& field : kAlarmFields)
            if (ComparisonRank(field.kind) == rank)
                order[count++] = &field;
    return order;
}

constexpr auto kComparisonOrder = ComparisonOrder();

SYSTEMTIME WithWeekday(const SYSTEMTIME& t)
{
    SYSTEMTIME copy = t;
    copy.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(t));
    return copy;
}

} // namespace

std::wstring GetDefaultSoundPath()
{
    const wchar_t path[] = L"C:\\Windows\\Media\\Windows Exclamation.wav";
    return FileExists(path) ? path : std::wstring();
}

CAlarm::CAlarm()
{
    m_strSoundPath = GetDefaultSoundPath();
    GetCurrentLocalTime(m_stDateTime);
    GetDefaultAlarmTime(m_stDateTime);
    m_stDateFirst = m_stDateTime;
}

// The source must not be null. Unlike the defaulted copy constructor, this goes through operator=,
// so the weekdays are recomputed.
CAlarm::CAlarm(const CAlarm* source)
{
    *this = *source;
}

CAlarm& CAlarm::operator=(const CAlarm& source)
{
    if (this == &source)
        return *this;
    CAlarmData::operator=(source);
    // Recomputed after the copy, so a source holding a stale weekday yields a correct one.
    m_stDateTime = WithWeekday(m_stDateTime);
    m_stDateFirst = WithWeekday(m_stDateFirst);
    return *this;
}

bool CAlarm::operator==(const CAlarm& other) const
{
    for (const CAlarmField* field : kComparisonOrder) {
        if (!SameField(*field, *this, other))
            return false;
    }
    return true;
}

std::wstring CAlarm::GetAlarmTypeName(int kind)
{
    // Stored kinds outside 0..4 give an empty name.
    switch (kind) {
    case ALARM_SINGLE:
        return L"Single Occurrence";
    case ALARM_YEARLY:
        return L"Yearly";
    case ALARM_MONTHLY:
        return L"Monthly";
    case ALARM_DAILY:
        return L"Daily";
    case ALARM_WEEKLY:
        return L"Weekly";
    default:
        return std::wstring();
    }
}
