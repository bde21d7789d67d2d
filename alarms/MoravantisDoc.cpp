#include "alarms/MoravantisDoc.h"

#include "alarms/AlarmActions.h"
#include "alarms/Recurrence.h"
#include "core/DateTime.h"
#include "core/LogFile.h"
#include "res/resource.h"

#include <ctime>
#include <unordered_map>
#include <vector>

// The ids whose actions are running, and whether the document still exists.
// A firing holds it, so that it outlives a document deleted inside a modal
// window (the end of the session) and the firing can stop without touching it.
struct CAlarmProcessingState {
    std::set<int> ids;
    bool alive = true;
};

namespace {

IDocumentHost* g_host = nullptr;
CMoravantisDoc* g_document = nullptr;

constexpr size_t kMaxDueAtOnce = 10;
const wchar_t kRepeatPrefix[] = L"Repeat: ";

// Marks an id as in processing for its lifetime.
class CProcessingGuard {
public:
    CProcessingGuard(std::shared_ptr<CAlarmProcessingState> state, int id) : m_state(std::move(state)), m_nId(id)
    {
        m_state->ids.insert(id);
    }
    ~CProcessingGuard() { m_state->ids.erase(m_nId); }
    CProcessingGuard(const CProcessingGuard&) = delete;
    CProcessingGuard& operator=(const CProcessingGuard&) = delete;

private:
    std::shared_ptr<CAlarmProcessingState> m_state;
    int m_nId;
};

bool SameTime(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return IsSystemTimeLessOrEqual(a, b) && IsSystemTimeLessOrEqual(b, a);
}

bool IsBefore(const SYSTEMTIME& a, const SYSTEMTIME& b) { return !IsSystemTimeLessOrEqual(b, a); }

bool IsRecurringKind(int kind) { return kind >= ALARM_YEARLY && kind <= ALARM_WEEKLY; }

// The records of the list by id, the first of each id as FindById finds it.
// Valid until the list next changes.
std::unordered_map<int, CAlarm*> MapById(CAlarmList& list)
{
    std::unordered_map<int, CAlarm*> records;
    records.reserve(list.GetCount());
    for (size_t i = 0; i < list.GetCount(); ++i)
        records.emplace(list.GetAt(i)->m_nId, list.GetAt(i));
    return records;
}

// The repeat time as a local date and time, by the same time-zone rules that made it.
bool LocalTimeFromTime(int64_t value, SYSTEMTIME& t)
{
    if (!TimeToSystemTime(value, t))
        return false;
    t.wMilliseconds = 0;
    return true;
}

void AddRepeatPrefix(CAlarm& alarm)
{
    if (alarm.m_strMessageText.find(kRepeatPrefix) != std::wstring::npos)
        return;
    alarm.m_strAlarmName.insert(0, kRepeatPrefix);
    alarm.m_strMessageText.insert(0, kRepeatPrefix);
}

} // namespace

void SetDocumentHost(IDocumentHost* host)
{
    g_host = host;
    if (g_host && g_document)
        g_host->SetDocument(g_document);
}

CMoravantisDoc* GetAppDocument() { return g_document; }

CMoravantisDoc::CMoravantisDoc() : m_processing(std::make_shared<CAlarmProcessingState>())
{
    MapCommand(ID_FILE_SAVE, &CMoravantisDoc::OnFileSave);
    MapCommand(ID_FILE_SAVE_AS, &CMoravantisDoc::OnFileSaveAs);
    g_document = this;
    if (g_host)
        g_host->SetDocument(this);
}

CMoravantisDoc::~CMoravantisDoc()
{
    m_processing->alive = false;
    ClearCopyBuffer();
    if (g_document == this) {
        g_document = nullptr;
        if (g_host)
            g_host->SetDocument(nullptr);
    }
    m_alarms.Clear();
}

bool CMoravantisDoc::OnNewDocument()
{
    if (!CDocumentBase::OnNewDocument())
        return false;
    m_alarms.Clear();
    m_alarms.LoadFromRegistry();
    m_alarms.Sort();
    SetModifiedFlag(false);
    ProcessPastAlarms();
    return true;
}

bool CMoravantisDoc::DoSave(const wchar_t*, bool)
{
    if (!IsModified())
        return true;
    return SortAndSave();
}

void CMoravantisDoc::OnFileSave() { DoSave(); }

bool CMoravantisDoc::SortAndSave()
{
    m_alarms.Sort();
    if (!m_alarms.SaveToRegistry()) {
        // Still modified, so the next change or the next save tries again.
        WriteLog(L"The alarms could not be saved to the registry.");
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CMoravantisDoc::CommitChanges(CViewBase* sender)
{
    SortAndSave();
    if (g_host)
        g_host->UpdateAllViews(sender, HINT_ALARMS_CHANGED, 0);
    else
        UpdateAllViews(sender, HINT_ALARMS_CHANGED, 0);
}

bool CMoravantisDoc::IsInProcessing(int id) const { return m_processing->ids.count(id) != 0; }

const std::set<int>& CMoravantisDoc::GetProcessingIds() const { return m_processing->ids; }

bool CMoravantisDoc::ProcessAlarm(int id, const SYSTEMTIME& now, bool runActions)
{
    if (IsInProcessing(id))
        return false;
    const CAlarm* listed = m_alarms.FindById(id);
    if (!listed || !listed->m_bActive)
        return false;
    // The actions read only this copy: the listed record may change or go
    // while a window is open.
    const CAlarm copy(*listed);
    const SYSTEMTIME fired = copy.m_stDateTime;
    const std::shared_ptr<CAlarmProcessingState> state = m_processing;
    CProcessingGuard guard(state, id);

    bool changed = false;
    bool rearmed = false;
    if (runActions) {
        RunAlarmActions(copy, [&](bool repeat, int64_t repeatTime) {
            if (!repeat || !state->alive)
                return;
            const CAlarm* alarm = m_alarms.FindById(id);
            const bool single = alarm && alarm->m_nAlarmType == ALARM_SINGLE;
            if (RepeatAlarm(id, repeatTime)) {
                changed = true;
                rearmed = single;
            }
        });
        // The document went while a window was open (the session ended).
        if (!state->alive)
            return false;
    }
    if (!rearmed && FinishOccurrence(id, fired, now))
        changed = true;
    if (changed)
        CommitChanges();
    return true;
}

// Moves the listed alarm past the occurrence that fired and changes nothing
// else: a recurring one to its next time after now, any other one inactive.
// A record whose time is no longer the one that fired was edited meanwhile and
// keeps the user's time.
bool CMoravantisDoc::FinishOccurrence(int id, const SYSTEMTIME& fired, const SYSTEMTIME& now)
{
    CAlarm* alarm = m_alarms.FindById(id);
    if (!alarm || !SameTime(alarm->m_stDateTime, fired))
        return false;
    bool changed = false;
    if (IsRecurringKind(alarm->m_nAlarmType)) {
        // A window may have stayed open for days: the time now counts too.
        SYSTEMTIME limit = IsBefore(now, fired) ? fired : now;
        SYSTEMTIME current;
        GetCurrentLocalTime(current);
        if (IsBefore(limit, current))
            limit = current;
        AdvanceRecurrence(alarm->m_nAlarmType, alarm->m_stDateTime, limit);
        changed = !SameTime(alarm->m_stDateTime, fired);
        if (IsBefore(limit, alarm->m_stDateTime)) {
            if (changed)
                SetModifiedFlag();
            return changed;
        }
    }
    // A single alarm, a kind without a step, or a time that cannot move on
    // any more: the alarm ends rather than stay active and past due.
    if (alarm->m_bActive) {
        alarm->m_bActive = false;
        changed = true;
    }
    if (changed)
        SetModifiedFlag();
    return changed;
}

bool CMoravantisDoc::RepeatAlarm(int id, int64_t repeatTime)
{
    CAlarm* listed = m_alarms.FindById(id);
    if (!listed)
        return false;
    SYSTEMTIME time{};
    if (!LocalTimeFromTime(repeatTime, time))
        return false;
    if (listed->m_nAlarmType == ALARM_SINGLE) {
        listed->m_bActive = true;
        listed->m_stDateTime = time;
        AddRepeatPrefix(*listed);
    } else {
        auto copy = std::make_unique<CAlarm>(*listed);
        AddRepeatPrefix(*copy);
        copy->m_bActive = true;
        copy->m_nAlarmType = ALARM_SINGLE;
        copy->m_stDateTime = time;
        AddAlarm(std::move(copy));
        m_alarms.Sort();
    }
    SetModifiedFlag();
    return true;
}

void CMoravantisDoc::ProcessPastAlarms()
{
    SYSTEMTIME now;
    GetCurrentLocalTime(now);
    const std::shared_ptr<CAlarmProcessingState> state = m_processing;

    // Ids first: firing may sort, add to or delete from the list.
    std::vector<int> due;
    std::vector<int> all;
    for (size_t i = 0; i < m_alarms.GetCount(); ++i) {
        const CAlarm* alarm = m_alarms.GetAt(i);
        all.push_back(alarm->m_nId);
        if (alarm->m_bActive && IsSystemTimeLessOrEqual(alarm->m_stDateTime, now) && !IsInProcessing(alarm->m_nId))
            due.push_back(alarm->m_nId);
    }

    // Pass 1: a few due alarms fire with their actions. Each must still be
    // due at its turn: a firing in a window's loop may have fired it already.
    if (due.size() <= kMaxDueAtOnce) {
        for (int id : due) {
            const CAlarm* alarm = m_alarms.FindById(id);
            if (!alarm || !alarm->m_bActive || !IsSystemTimeLessOrEqual(alarm->m_stDateTime, now))
                continue;
            ProcessAlarm(id, now, alarm->m_bProcessIfTimePassed);
            if (!state->alive)
                return;
        }
    }

    // Pass 2: what is still past. Recurring alarms, active or not, move on
    // without actions; past single ones fire one by one. Pass 1's windows
    // may have stayed open for long. The ids are looked up in a map of the
    // list, made again after each firing, which may change the list.
    GetCurrentLocalTime(now);
    std::unordered_map<int, CAlarm*> records = MapById(m_alarms);
    for (int id : all) {
        const auto found = records.find(id);
        CAlarm* alarm = found == records.end() ? nullptr : found->second;
        if (!alarm || IsInProcessing(id) || !IsBefore(alarm->m_stDateTime, now))
            continue;
        if (IsRecurringKind(alarm->m_nAlarmType)) {
            CatchUpRecurrence(*alarm, now);
            SetModifiedFlag();
        } else if (alarm->m_bActive) {
            ProcessAlarm(id, now, alarm->m_bProcessIfTimePassed);
            if (!state->alive)
                return;
            records = MapById(m_alarms);
        }
    }

    if (IsModified())
        SortAndSave();
}

CAlarm* CMoravantisDoc::AddAlarm(std::unique_ptr<CAlarm> alarm)
{
    CAlarm* added = m_alarms.Add(std::move(alarm), m_processing->ids);
    SetModifiedFlag();
    return added;
}

bool CMoravantisDoc::ReplaceAlarm(int id, const CAlarm& edited, CViewBase* sender)
{
    CAlarm* listed = m_alarms.FindById(id);
    if (!listed)
        return false;
    *listed = edited;
    listed->m_nId = id;
    SetModifiedFlag();
    CommitChanges(sender);
    return true;
}

bool CMoravantisDoc::DeleteAlarms(const std::set<int>& ids)
{
    if (ids.empty())
        return false;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (!m_alarms.RemoveById(*it))
            return false;
        SetModifiedFlag();
    }
    return true;
}

void CMoravantisDoc::ClearCopyBuffer() { m_copyBuffer.Clear(); }

bool CMoravantisDoc::CopyAlarms(const std::vector<int>& ids)
{
    std::vector<CAlarm> copies;
    for (int id : ids) {
        if (const CAlarm* alarm = m_alarms.FindById(id))
            copies.push_back(*alarm);
    }
    if (copies.empty())
        return false;
    ClearCopyBuffer();
    for (const CAlarm& copy : copies)
        m_copyBuffer.Add(std::make_unique<CAlarm>(copy));
    return true;
}

bool CMoravantisDoc::PasteAlarms(std::set<int>& ids)
{
    if (m_copyBuffer.IsEmpty())
        return false;
    std::set<int> added;
    for (size_t i = 0; i < m_copyBuffer.GetCount(); ++i) {
        added.insert(AddAlarm(std::make_unique<CAlarm>(*m_copyBuffer.GetAt(i)))->m_nId);
    }
    ids = std::move(added);
    return true;
}
