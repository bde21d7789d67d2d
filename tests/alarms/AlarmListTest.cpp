/*
 * Tests CAlarmList's id numbering, its ordering and its search for the next alarm to ring. Add
 * gives a new alarm the largest listed id plus one and steps past any id in a caller's taken set.
 * Sort puts active alarms first, ordered by time down to the millisecond. FindNextActive rounds
 * the caller's time to the whole second and returns an active alarm at or after it. Each test
 * builds its own list with MakeAlarm and T.
 */
#include "alarms/AlarmList.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

SYSTEMTIME T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // Fields follow SYSTEMTIME's order, so the 0 is the day of the week, which is left unset.
    return SYSTEMTIME{static_cast<WORD>(y), static_cast<WORD>(mo), 0, static_cast<WORD>(d), static_cast<WORD>(h),
                      static_cast<WORD>(mi), static_cast<WORD>(s), static_cast<WORD>(ms)};
}

std::unique_ptr<CAlarm> MakeAlarm(const SYSTEMTIME& when, bool active = true, const wchar_t* name = L"")
{
    auto alarm = std::make_unique<CAlarm>();
    alarm->m_stDateTime = when;
    alarm->m_bActive = active;
    alarm->m_strAlarmName = name;
    return alarm;
}

} // namespace

TEST(AlarmList, AddGivesTheLargestIdPlusOne)
{
    CAlarmList list;
    EXPECT_EQ(list.Add(MakeAlarm(T(2024, 1, 1)))->m_nId, 1);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());

    for (int id : {3, 7, 5}) {
        auto alarm = MakeAlarm(T(2024, 1, 1));
        // The id is overwritten after Add, so the list holds 3, 7 and 5 and the next Add gives 7 +
        // 1 = 8.
        list.Add(std::move(alarm))->m_nId = id;
    }
    CAlarm* added = list.Add(MakeAlarm(T(2024, 1, 1)));
    EXPECT_EQ(added->m_nId, 8);
    EXPECT_EQ(list.GetAt(list.GetCount() - 1), added); // appended, not sorted
    EXPECT_EQ(list.FindById(7)->m_nId, 7);
    EXPECT_EQ(list.FindById(99), nullptr);
}

TEST(AlarmList, ANewIdPassesTheIdsThatAreTaken)
{
    const struct {
        std::vector<int> listed;
        std::set<int> taken;
        int expected;
    } cases[] = {
        {{1, 2}, {3}, 4},
        {{1, 2}, {3, 4, 6}, 5},
        {{5, 1}, {2, 6, 7}, 8}, // taken ids below the largest do not matter
        {{}, {1}, 2},
        {{4}, {}, 5},
    };
    for (const auto& c : cases) {
        CAlarmList list;
        for (int id : c.listed)
            list.Add(MakeAlarm(T(2024, 1, 1)))->m_nId = id;
        EXPECT_EQ(list.NewId(c.taken), c.expected);
        EXPECT_EQ(list.Add(MakeAlarm(T(2024, 1, 1)), c.taken)->m_nId, c.expected);
    }
}

TEST(AlarmList, SortPutsActiveAlarmsFirstByTime)
{
    CAlarmList list;
    list.Add(MakeAlarm(T(2024, 5, 1, 8), false, L"inactive"));
    list.Add(MakeAlarm(T(2024, 5, 2, 7), true, L"tomorrow"));
    list.Add(MakeAlarm(T(2024, 5, 1, 9), true, L"today"));
    list.Add(MakeAlarm(T(2024, 5, 1, 9, 0, 0, 1), true, L"a millisecond later"));
    // The two 9:00 alarms differ by one millisecond, which is enough to order them; inactive goes
    // last despite its early time.
    list.Sort();
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetAt(0)->m_strAlarmName, L"today");
    EXPECT_EQ(list.GetAt(1)->m_strAlarmName, L"a millisecond later");
    EXPECT_EQ(list.GetAt(2)->m_strAlarmName, L"tomorrow");
    EXPECT_EQ(list.GetAt(3)->m_strAlarmName, L"inactive");
}

TEST(AlarmList, FindNextActiveRoundsTheCallersTime)
{
    CAlarmList list;
    list.Add(MakeAlarm(T(2024, 5, 1, 10, 0, 0), true, L"ten"));
    list.Add(MakeAlarm(T(2024, 5, 1, 10, 0, 1), true, L"ten and a second"));

    // 600 ms rounds up to 10:00:01, so "ten" now lies before the search time.
    SYSTEMTIME t = T(2024, 5, 1, 10, 0, 0, 600);
    CAlarm* next = list.FindNextActive(t);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_strAlarmName, L"ten and a second");
    EXPECT_EQ(t.wSecond, 1);
    EXPECT_EQ(t.wMilliseconds, 0);

    // 400 ms rounds down to 10:00:00, which matches "ten" exactly.
    t = T(2024, 5, 1, 10, 0, 0, 400);
    next = list.FindNextActive(t);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_strAlarmName, L"ten");
    EXPECT_EQ(t.wMilliseconds, 0);

    t = T(2024, 5, 1, 10, 0, 2);
    EXPECT_EQ(list.FindNextActive(t), nullptr);
}

TEST(AlarmList, FindNextActiveSkipsInactiveAlarmsAndStillRounds)
{
    CAlarmList list;
    // An empty list still rounds the time: 23:59:59.700 becomes 00:00:00 on May 2.
    SYSTEMTIME t = T(2024, 5, 1, 23, 59, 59, 700);
    EXPECT_EQ(list.FindNextActive(t), nullptr);
    EXPECT_EQ(t.wDay, 2);
    EXPECT_EQ(t.wHour, 0);

    // The only alarm is later but inactive, so nothing is found.
    list.Add(MakeAlarm(T(2024, 6, 1), false));
    t = T(2024, 5, 1);
    EXPECT_EQ(list.FindNextActive(t), nullptr);
}
