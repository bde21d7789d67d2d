#include "clock/ClockAlarmWalk.h"

#include "alarms/AlarmList.h"
#include "alarms/MoravantisDoc.h"
#include "clock/ClockNextAlarm.h"
#include "core/DateTime.h"
#include "framework/FrameworkLog.h"

#include <cstdint>

namespace {

constexpr uint64_t kCountsPerSecond = 10'000'000;

} // namespace

SYSTEMTIME RoundToSecond(const SYSTEMTIME& t)
{
    SYSTEMTIME rounded = t;
    if (rounded.wMilliseconds >= 500)
        AddSeconds(rounded, 1);
    rounded.wMilliseconds = 0;
    return rounded;
}

SYSTEMTIME TruncateToSecond(const SYSTEMTIME& t)
{
    SYSTEMTIME truncated = t;
    truncated.wMilliseconds = 0;
    return truncated;
}

bool GetFirstTickSecond(const SYSTEMTIME& lastDone, const SYSTEMTIME& now, SYSTEMTIME& first)
{
    first = TruncateToSecond(now);
    uint64_t last = 0;
    uint64_t current = 0;
    if (!SystemTimeToCount(TruncateToSecond(lastDone), last) || !SystemTimeToCount(first, current))
        return true;
    if (current == last)
        return false;
    // A step back, or a gap that no drift explains: this second only.
    if (current < last || (current - last) / kCountsPerSecond > kMaxTickGapSeconds)
        return true;
    first = TruncateToSecond(lastDone);
    AddSeconds(first, 1);
    return true;
}

std::vector<int> CollectDueAlarmIds(const CAlarmList& list, const SYSTEMTIME& first, const SYSTEMTIME& now,
                                    const std::function<bool(int id)>& skip)
{
    uint64_t from = 0;
    uint64_t to = 0;
    if (!SystemTimeToCount(first, from) || !SystemTimeToCount(now, to) || to < from)
        return {};
    // Most ticks end here: in the sorted list the first active alarm at or
    // after first lies beyond now.
    if (!FindNextAlarmIn(&list, first, static_cast<int>((to - from) / kCountsPerSecond)))
        return {};

    std::vector<int> onTheirSecond;
    std::vector<int> older;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const CAlarm* alarm = list.GetAt(i);
        if (!alarm->m_bActive || !IsSystemTimeLessOrEqual(alarm->m_stDateTime, now) || (skip && skip(alarm->m_nId)))
            continue;
        if (IsSystemTimeLessOrEqual(first, alarm->m_stDateTime))
            onTheirSecond.push_back(alarm->m_nId);
        else
            older.push_back(alarm->m_nId);
    }
    if (onTheirSecond.empty())
        return {};
    onTheirSecond.insert(onTheirSecond.end(), older.begin(), older.end());
    return onTheirSecond;
}

int FireDueAlarms(const SYSTEMTIME& first, const SYSTEMTIME& now,
                  const std::function<void(const CAlarm& alarm)>& beforeFiring)
{
    CMoravantisDoc* document = GetAppDocument();
    if (!document)
        return 0;
    const std::vector<int> ids = CollectDueAlarmIds(document->GetAlarms(), first, now,
                                                    [document](int id) { return document->IsInProcessing(id); });
    int fired = 0;
    for (int id : ids) {
        // Each firing may show a modal window in whose loop the clock ticks on,
        // the list is edited or sorted, and the document may even go.
        document = GetAppDocument();
        if (!document)
            break;
        const CAlarm* alarm = document->GetAlarms().FindById(id);
        if (!alarm || !alarm->m_bActive || !IsSystemTimeLessOrEqual(alarm->m_stDateTime, now) ||
            document->IsInProcessing(id))
            continue;
        if (beforeFiring && IsSystemTimeLessOrEqual(first, alarm->m_stDateTime))
            beforeFiring(*alarm);
        // One alarm that fails must not keep the others from firing.
        const bool done = CallGuarded(
            L"alarm firing", [&] { return document->ProcessAlarm(id, now, true); }, [] { return false; });
        if (done)
            ++fired;
    }
    return fired;
}
