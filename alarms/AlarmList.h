#pragma once
// The ordered list of alarms that the document owns.

#include "alarms/Alarm.h"

#include <memory>
#include <set>
#include <vector>

struct CAlarmImport;

// Active alarms first, by ascending next time; inactive ones after them.
bool AlarmLess(const CAlarm& a, const CAlarm& b);

// The registry key of the stored list: the program's key, "Options", "ListOfAlarms".
std::wstring GetAlarmListKeyPath();

class CAlarmList {
public:
    CAlarmList() = default;
    CAlarmList(const CAlarmList&) = delete;
    CAlarmList& operator=(const CAlarmList&) = delete;

    void Clear();
    // Takes the record, gives it a new id (NewId) and appends it; no sort.
    CAlarm* Add(std::unique_ptr<CAlarm> record, const std::set<int>& taken = {});
    // The largest listed id + 1, moved past the ids in taken, which alarms
    // that are no longer listed may still hold.
    int NewId(const std::set<int>& taken = {}) const;
    void Sort();
    // Rounds time to the second in place, then gives the first active alarm at
    // or after it, in list order. The pointer is valid until the list changes.
    // A const list gives its records read-only.
    const CAlarm* FindNextActive(SYSTEMTIME& time) const;
    CAlarm* FindNextActive(SYSTEMTIME& time);

    const CAlarm* FindById(int id) const;
    CAlarm* FindById(int id);
    // Deletes the first record with the id; the others keep their order.
    bool RemoveById(int id);
    size_t GetCount() const { return m_alarms.size(); }
    bool IsEmpty() const { return m_alarms.empty(); }
    const CAlarm* GetAt(size_t index) const { return m_alarms[index].get(); }
    CAlarm* GetAt(size_t index) { return m_alarms[index].get(); }

    // Appends the stored alarms in their stored order (new ids); no sort.
    void LoadFromRegistry();
    // Rewrites the stored list in list order. False when not every alarm, or
    // not the count, could be written; the caller then keeps its modified flag.
    bool SaveToRegistry() const;

    // Alarm files (AlarmFile.cpp), while the wait window shows.
    // Writes every alarm to the file; an old file is replaced only by a
    // complete new one. False when the file was not written, after "Can not
    // overwrite file" when an old one could not be replaced.
    bool SaveToFile(const std::wstring& path) const;
    // Adds the file's alarms that the list does not hold yet, all at once,
    // with new ids (none of them taken); no sort. False, after telling the
    // user, when the file is rejected; the list is then unchanged.
    bool AddFromFile(const std::wstring& path, CAlarmImport& import, const std::set<int>& taken = {});

private:
    int LargestId() const;
    // Appends the record with the id; the load numbers a whole list with one walk.
    CAlarm* Append(std::unique_ptr<CAlarm> record, int id);

    std::vector<std::unique_ptr<CAlarm>> m_alarms;
};
