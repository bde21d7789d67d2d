#include "alarms/Alarm.h"

#include "core/DateTime.h"
#include "core/Paths.h"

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
    for (const CAlarmField& field : kAlarmFields) {
        if (!SameField(field, *this, other))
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
