// The next-alarm look-up over 10,000 alarms, as the clock's tick asks it once a
// second, against a plain walk over the same pointers as the baseline.

#include "BenchUtil.h"

#include "alarms/AlarmList.h"
#include "core/DateTime.h"

int main()
{
    CAlarmList list;
    SYSTEMTIME base{2026, 1, 4, 1, 8, 0, 0, 0};
    for (int i = 0; i < 10000; ++i) {
        auto alarm = std::make_unique<CAlarm>();
        alarm->m_stDateTime = base;
        AddSeconds(alarm->m_stDateTime, i * 60);
        alarm->m_bActive = i % 3 != 0;
        list.Add(std::move(alarm));
    }
    list.Sort();

    // The worst case: the time lies after every alarm, so the walk reads them all.
    SYSTEMTIME late{2030, 1, 2, 1, 0, 0, 0, 0};
    volatile const CAlarm* found = nullptr;
    double lookup = bench::MedianMicroseconds(201, [&] {
        SYSTEMTIME t = late;
        found = list.FindNextActive(t);
    });
    volatile int active = 0;
    double walk = bench::MedianMicroseconds(201, [&] {
        int n = 0;
        for (size_t i = 0; i < list.GetCount(); ++i)
            n += list.GetAt(i)->m_bActive;
        active = n;
    });
    bench::Report("FindNextActive, 10,000 alarms, none ahead", lookup, walk);
    bench::Report("baseline: walk over 10,000 alarms", walk);

    SYSTEMTIME mid = base;
    AddSeconds(mid, 5000 * 60);
    double half = bench::MedianMicroseconds(201, [&] {
        SYSTEMTIME t = mid;
        found = list.FindNextActive(t);
    });
    bench::Report("FindNextActive, 10,000 alarms, next in the middle", half, walk);
    return 0;
}
