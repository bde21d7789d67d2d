#include "clock/ClockLinks.h"

namespace {

ClockAlarmListSource g_alarmListSource = nullptr;

} // namespace

void SetClockAlarmListSource(ClockAlarmListSource source) { g_alarmListSource = source; }

CAlarmList* GetClockAlarmList() { return g_alarmListSource ? g_alarmListSource() : nullptr; }
