#pragma once
// Which seconds a tick answers for, and the firing of the alarms due in them.
// Free of windows, so the rules can be checked on their own.
//
// The tick timer drifts: now and then no tick rounds to a given second. So
// each tick fires the alarms of every second after the last one processed, not
// only those of its own second. A gap longer than kMaxTickGapSeconds is no
// drift but a sleep or a clock change: its alarms are left to the catch-up.

#include <windows.h>

#include <functional>
#include <vector>

class CAlarm;
class CAlarmList;

inline constexpr int kMaxTickGapSeconds = 60;

// t to the nearest whole second (half a second and more rounds up).
SYSTEMTIME RoundToSecond(const SYSTEMTIME& t);
// t with its milliseconds dropped.
SYSTEMTIME TruncateToSecond(const SYSTEMTIME& t);

// The first second a tick at now (a whole second) must process, given the last
// second processed before. False when now was processed already. After a gap
// longer than kMaxTickGapSeconds, after a step back in time, or when lastDone
// is not a usable time, the tick answers for its own second only.
bool GetFirstTickSecond(const SYSTEMTIME& lastDone, const SYSTEMTIME& now, SYSTEMTIME& first);

// The alarms a tick fires, by id: when an active alarm that is not skipped lies
// in [first, now], those alarms in list order, then every other active alarm
// already due at now (the older ones), in list order. Empty when nothing lies
// in [first, now]. skip leaves out alarms whose firing is under way.
std::vector<int> CollectDueAlarmIds(const CAlarmList& list, const SYSTEMTIME& first, const SYSTEMTIME& now,
                                    const std::function<bool(int id)>& skip);

// Fires through the document what CollectDueAlarmIds names for [first, now],
// each alarm looked up again by id at its turn, as due at now. beforeFiring
// runs before an alarm of [first, now] fires. The number of alarms fired.
int FireDueAlarms(const SYSTEMTIME& first, const SYSTEMTIME& now,
                  const std::function<void(const CAlarm& alarm)>& beforeFiring);
