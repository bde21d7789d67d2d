#pragma once
// The alarm list the clock window reads: the document's, or one a test holds.

class CAlarmList;

// The document's alarm list, or null while there is no document.
using ClockAlarmListSource = CAlarmList* (*)();
// Seam for tests; nullptr restores the document's list.
void SetClockAlarmListSource(ClockAlarmListSource source);
const CAlarmList* GetClockAlarmList();
