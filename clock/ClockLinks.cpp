/*
 * Returns the alarm list the clock reads: the installed source's when one is set, otherwise the
 * document's, or null without a document.
 */
#include "clock/ClockLinks.h"

#include "alarms/MoravantisDoc.h"

namespace {

ClockAlarmListSource g_alarmListSource = nullptr;

} // namespace

void SetClockAlarmListSource(ClockAlarmListSource source) { g_alarmListSource = source; }

const CAlarmList* GetClockAlarmList()
{
    if (g_alarmListSource)
        return g_alarmListSource();
    const CMoravantisDoc* document = GetAppDocument();
    return document ? &document->GetAlarms() : nullptr;
}
