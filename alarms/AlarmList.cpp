/*
 * Owns the alarms as unique_ptr records in list order and hands out raw pointers that stay valid
 * until the list changes. Add numbers a record from the largest listed id, while Append takes the
 * id it is given. FindNextActive returns the first match in list order, so it finds the earliest
 * alarm only after Sort.
 */
#include "alarms/AlarmList.h"

#include "core/DateTime.h"

#include <algorithm>
#include <utility>

bool AlarmLess(const CAlarm& a, const CAlarm& b)
{
    if (!a.m_bActive)
        return false;
    if (!b.m_bActive)
        return true;
    // Strict order: equal times give false both ways, as std::sort requires, and two inactive
    // alarms compare equal.
    return !IsSystemTimeLessOrEqual(b.m_stDateTime, a.m_stDateTime);
}

void CAlarmList::Clear() { m_alarms.clear(); }

int CAlarmList::NewId(const std::set<int>& taken) const
{
    int largest = 0;
    for (const auto& alarm : m_alarms)
        largest = std::max(largest, alarm->m_nId);
    // Example: with ids 3 and 7 listed and taken {8, 9}, the id starts at 8 and ends at 10.
    int id = largest + 1;
    while (taken.count(id))
        ++id;
    return id;
}

CAlarm* CAlarmList::Add(std::unique_ptr<CAlarm> record, const std::set<int>& taken)
{
    record->m_nId = NewId(taken);
    m_alarms.push_back(std::move(record));
    return m_alarms.back().get();
}

void CAlarmList::Sort()
{
    std::sort(m_alarms.begin(), m_alarms.end(),
              [](const std::unique_ptr<CAlarm>& a, const std::unique_ptr<CAlarm>& b) { return AlarmLess(*a, *b); });
}

const CAlarm* CAlarmList::FindNextActive(SYSTEMTIME& time) const
{
    // Example: 12:00:00.600 becomes 12:00:01.000, and 12:00:00.400 becomes 12:00:00.000.
    if (time.wMilliseconds >= 500)
        AddSeconds(time, 1);
    time.wMilliseconds = 0;
    for (const auto& alarm : m_alarms)
        if (alarm->m_bActive && IsSystemTimeLessOrEqual(time, alarm->m_stDateTime))
            return alarm.get();
    return nullptr;
}

CAlarm* CAlarmList::FindNextActive(SYSTEMTIME& time)
{
    // The cast only strips const the list added, since the records it owns are not const.
    return const_cast<CAlarm*>(std::as_const(*this).FindNextActive(time));
}

const CAlarm* CAlarmList::FindById(int id) const
{
    for (const auto& alarm : m_alarms)
        if (alarm->m_nId == id)
            return alarm.get();
    return nullptr;
}

CAlarm* CAlarmList::FindById(int id) { return const_cast<CAlarm*>(std::as_const(*this).FindById(id)); }

bool CAlarmList::RemoveById(int id)
{
    auto it = std::find_if(m_alarms.begin(), m_alarms.end(), [id](const auto& alarm) { return alarm->m_nId == id; });
    if (it == m_alarms.end())
        return false;
    m_alarms.erase(it);
    return true;
}

// Ids are read afresh each time: callers may renumber the records they hold.
int CAlarmList::LargestId() const
{
    int largest = 0;
    for (const auto& alarm : m_alarms)
        largest = std::max(largest, alarm->m_nId);
    return largest;
}

CAlarm* CAlarmList::Append(std::unique_ptr<CAlarm> record, int id)
{
    record->m_nId = id;
    m_alarms.push_back(std::move(record));
    return m_alarms.back().get();
}
