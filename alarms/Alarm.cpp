#include "alarms/Alarm.h"

#include "core/DateTime.h"
#include "core/Paths.h"

#include <array>

namespace {

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return IsSystemTimeLessOrEqual(a, b) && IsSystemTimeLessOrEqual(b, a);
}

bool SameField(const CAlarmField& field, const CAlarmData& a, const CAlarmData& b)
{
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

// How much a comparison of the kind costs, and how seldom it tells two alarms apart.
constexpr int ComparisonCost(AlarmFieldKind kind)
{
    switch (kind) {
    case AlarmFieldKind::Number:
        return 0;
    case AlarmFieldKind::Flag:
    case AlarmFieldKind::Colour:
        return 1;
    case AlarmFieldKind::NextTime:
    case AlarmFieldKind::FirstDate:
        return 2;
    case AlarmFieldKind::Text:
        break;
    }
    return 3;
}

// The fields in the order in which they are compared: the cheapest first,
// since an import compares each of its alarms with every listed one.
constexpr auto ComparisonOrder()
{
    std::array<const CAlarmField*, std::size(kAlarmFields)> order{};
    size_t count = 0;
    for (int cost = 0; cost <= 3; ++cost)
        for (const CAlarmField& field : kAlarmFields)
            if (ComparisonCost(field.kind) == cost)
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
    DWORD attributes = GetFileAttributesLong(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::wstring();
    return path;
}

CAlarm::CAlarm()
{
    m_strSoundPath = GetDefaultSoundPath();
    GetCurrentLocalTime(m_stDateTime);
    GetDefaultAlarmTime(m_stDateTime);
    m_stDateFirst = m_stDateTime;
}

CAlarm::CAlarm(const CAlarm* source)
{
    *this = *source;
}

CAlarm& CAlarm::operator=(const CAlarm& source)
{
    if (this == &source)
        return *this;
    CAlarmData::operator=(source);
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
