#pragma once
// The one rule for the clock's next alarm, free of windows.

#include <windows.h>

class CAlarm;
class CAlarmList;

// Look-ahead of the round face: 12 hours.
inline constexpr int kRoundFaceLookAheadSeconds = 43200;

// The first active alarm of the list at or after t (rounded to the second)
// when its time lies at or before t + lookAheadSeconds; else null.
const CAlarm* FindNextAlarmIn(const CAlarmList* list, const SYSTEMTIME& t, int lookAheadSeconds);
