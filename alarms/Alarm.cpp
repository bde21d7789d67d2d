#include "alarms/Alarm.h"

#include "core/DateTime.h"
#include "core/Paths.h"

namespace {

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return IsSystemTimeLessOrEqual(a, b) && IsSystemTimeLessOrEqual(b, a);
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

CAlarm::CAlarm() : m_strSoundPath(GetDefaultSoundPath())
{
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
    m_nId = source.m_nId;
    m_bActive = source.m_bActive;
    m_nAlarmType = source.m_nAlarmType;
    m_strAlarmName = source.m_strAlarmName;
    m_bSoundPlay = source.m_bSoundPlay;
    m_strSoundPath = source.m_strSoundPath;
    m_stDateTime = WithWeekday(source.m_stDateTime);
    m_stDateFirst = WithWeekday(source.m_stDateFirst);
    m_bMessageShow = source.m_bMessageShow;
    m_strMessageText = source.m_strMessageText;
    m_bProgramRun = source.m_bProgramRun;
    m_strProgramPath = source.m_strProgramPath;
    m_strProgramArguments = source.m_strProgramArguments;
    m_bOpenURL = source.m_bOpenURL;
    m_strOpenURLAddress = source.m_strOpenURLAddress;
    m_bProcessIfTimePassed = source.m_bProcessIfTimePassed;
    m_clrMessageWnd = source.m_clrMessageWnd;
    m_clrMessageText = source.m_clrMessageText;
    return *this;
}

bool CAlarm::operator==(const CAlarm& other) const
{
    return m_bActive == other.m_bActive && m_nAlarmType == other.m_nAlarmType &&
           m_strAlarmName == other.m_strAlarmName && m_bSoundPlay == other.m_bSoundPlay &&
           m_strSoundPath == other.m_strSoundPath && SameTime(m_stDateTime, other.m_stDateTime) &&
           SameTime(m_stDateFirst, other.m_stDateFirst) && m_bMessageShow == other.m_bMessageShow &&
           m_strMessageText == other.m_strMessageText && m_bProgramRun == other.m_bProgramRun &&
           m_strProgramPath == other.m_strProgramPath && m_strProgramArguments == other.m_strProgramArguments &&
           m_bOpenURL == other.m_bOpenURL && m_strOpenURLAddress == other.m_strOpenURLAddress &&
           m_bProcessIfTimePassed == other.m_bProcessIfTimePassed && m_clrMessageWnd == other.m_clrMessageWnd &&
           m_clrMessageText == other.m_clrMessageText;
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
