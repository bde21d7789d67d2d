#pragma once
// What the clock window needs from the application above it. The application
// sets these at start-up; until then the clock has no alarms to show.

class CAlarmList;

// The document's alarm list, or null while there is no document.
using ClockAlarmListSource = CAlarmList* (*)();
// nullptr: no alarm list.
void SetClockAlarmListSource(ClockAlarmListSource source);
CAlarmList* GetClockAlarmList();
