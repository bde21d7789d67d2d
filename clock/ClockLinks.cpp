#include "clock/ClockLinks.h"

#include "alarms/MoravantisDoc.h"

namespace {

ClockAlarmListSource g_alarmListSource = nullptr;

} // namespace

void SetClockAlarmListSource(ClockAlarmListSource source) { g_alarmListSource = source; }

CAlarmList* GetClockAlarmList()
{
    if (g_alarmListSource)
        return g_alarmListSource();
    CMoravantisDoc* document = GetAppDocument();
    return document ? &document->m_alarms : nullptr;
}
