#pragma once
// The one document: it owns the alarm list for the whole run and the copy
// buffer of the Copy and Paste commands. It loads the list and catches up
// missed alarms at start, fires and repeats alarms, deletes and pastes them.
//
// Every change to the alarms ends the same way: sort, save to the registry,
// clear the modified flag (only when the save succeeded), broadcast
// HINT_ALARMS_CHANGED (CommitChanges). Delete, paste and repeat only change
// the list and leave that to their caller. Windows read the alarms through
// GetAlarms and change them only through the document's operations.
//
// Firing shows modal windows, in whose loops the clock goes on ticking and the
// user goes on editing. So alarms are reached by id only, looked up afresh
// after every window, and an alarm whose actions are running is not fired a
// second time (IsInProcessing).

#include "alarms/AlarmList.h"
#include "alarms/UpdateHints.h"
#include "framework/DocumentBase.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CMoravantisDoc;
class CViewBase;
struct CAlarmProcessingState;

// What the document needs of the application above it.
class IDocumentHost {
public:
    // The document was made (document) or goes (nullptr).
    virtual void SetDocument(CMoravantisDoc* document) = 0;
    // The application's update broadcast: every window that exists learns of the change.
    virtual void UpdateAllViews(CViewBase* sender, LPARAM hint, LPARAM extra) = 0;

protected:
    ~IDocumentHost() = default;
};

// The application registers itself; nullptr leaves the document on its own,
// and a broadcast then reaches only the document's views.
void SetDocumentHost(IDocumentHost* host);

// The one document while it exists, else null. Windows below the application
// (the clock) reach the alarms through it.
CMoravantisDoc* GetAppDocument();

class CMoravantisDoc : public CDocumentBase {
public:
    CMoravantisDoc();
    ~CMoravantisDoc() override;

    // Loads the stored list, sorts it and catches up past alarms.
    bool OnNewDocument() override;
    // Saves when modified; path and replace are not used. False when the save failed.
    bool DoSave(const wchar_t* path = nullptr, bool replace = true);

    // Fires the active alarm with the id as due at now: its actions when
    // runActions, the message window's repeat, then its next occurrence or its
    // end, and the change protocol. False when it is not listed, not active, or
    // being processed already.
    bool ProcessAlarm(int id, const SYSTEMTIME& now, bool runActions);
    // At repeatTime (local, seconds since 1970): a single alarm is re-armed, a
    // recurring one gets a single copy with a new id. Names and messages get
    // "Repeat: " in front. False when the id is not listed.
    bool RepeatAlarm(int id, int64_t repeatTime);
    // Catch-up at start and on resume: fires due alarms (up to 10 at once),
    // moves past recurring ones on, fires past single ones, then sorts and saves.
    void ProcessPastAlarms();
    // Lists the alarm under a new id that no listed alarm has and no firing
    // still holds (the window of a deleted alarm would write its repeat into
    // an alarm that took its id), and marks the document modified.
    CAlarm* AddAlarm(std::unique_ptr<CAlarm> alarm);
    // Puts the edited copy in place of the listed alarm with the id (the id
    // stays) and runs the change protocol, the broadcast passing over sender.
    // False, with nothing changed, when the id is not listed (any more).
    bool ReplaceAlarm(int id, const CAlarm& edited, CViewBase* sender = nullptr);
    // From the largest id down; stops with false at the first id not listed.
    bool DeleteAlarms(const std::set<int>& ids);
    void ClearCopyBuffer();
    // Fills the copy buffer with copies of the listed alarms of the ids, in
    // their order, skipping ids no longer listed. False when none is listed;
    // the buffer then keeps what it held.
    bool CopyAlarms(const std::vector<int>& ids);
    // Adds copies of the buffered alarms with new ids; false when the buffer is empty.
    bool PasteAlarms(std::set<int>& ids);

    // The end of every change: sort, save, clear the modified flag when the
    // save succeeded, broadcast HINT_ALARMS_CHANGED with the sender.
    void CommitChanges(CViewBase* sender = nullptr);
    // Sort and save; the modified flag is cleared only when the save succeeded.
    bool SortAndSave();

    // True while the alarm's actions run: nothing may fire it again meanwhile.
    bool IsInProcessing(int id) const;
    // The ids of every alarm in processing: a new alarm takes none of them.
    const std::set<int>& GetProcessingIds() const;

    // Alarm files (DocAlarmFiles.cpp). Each shows modal windows, inside which
    // the document may go (the end of the session); it stops there.
    // Exports every alarm to a file that the user chooses; false when the
    // dialog was cancelled. A failed export is told to the user.
    bool SaveAlarmsToFile();
    // Imports a file that the user chooses; true when a file was read.
    bool AddAlarmsFromFile();
    // Imports the file: adds the alarms the list lacks, runs the change
    // protocol, then shows the summary. False (after telling the user) when
    // the file was rejected.
    bool AddAlarmsFromPath(const std::wstring& path);

    // The alarms as they stand, for reading; valid until the next change.
    const CAlarmList& GetAlarms() const { return m_alarms; }
    const CAlarmList& GetCopyBuffer() const { return m_copyBuffer; }

    // Written only by the document's own operations.
    CAlarmList m_alarms;
    CAlarmList m_copyBuffer;

private:
    void OnFileSave();
    void OnFileSaveAs();
    bool FinishOccurrence(int id, const SYSTEMTIME& fired, const SYSTEMTIME& now);

    // Shared with the firings under way, which must learn that the document went.
    std::shared_ptr<CAlarmProcessingState> m_processing;
    // Held only by the document: a weak copy expires when the document goes.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};
