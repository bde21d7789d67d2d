#pragma once
// The alarms the in-process benchmarks work on: alarm i is due ten minutes
// after alarm i - 1, with every recurrence in turn.

#include "alarms/Alarm.h"
#include "core/DateTime.h"

#include <memory>
#include <string>

namespace bench {

inline std::unique_ptr<CAlarm> SampleAlarm(int i)
{
    auto alarm = std::make_unique<CAlarm>();
    alarm->m_strAlarmName = L"Alarm number " + std::to_wstring(i);
    alarm->m_strMessageText = L"Time to do the thing that alarm " + std::to_wstring(i) + L" reminds of.";
    alarm->m_stDateTime = SYSTEMTIME{2026, 1, 4, 1, 8, 0, 0, 0};
    AddSeconds(alarm->m_stDateTime, i * 600);
    alarm->m_stDateFirst = alarm->m_stDateTime;
    alarm->m_nAlarmType = i % 5;
    return alarm;
}

} // namespace bench
