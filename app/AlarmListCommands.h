#pragma once
// The rules of the alarm list's commands that need no window: what a
// new-alarm command offers, and which row the list selects after a deletion.

#include <windows.h>

#include <vector>

class CAlarm;

// A new-alarm command: 350 "New Alarm" at the record's default time, 351-356
// due that many seconds from now.
struct QuickAlarm {
    UINT command;
    const wchar_t* name; // English, translated when offered
    int offsetSeconds;   // 0: the record's default time
};

// The command's entry, or null for any other command.
const QuickAlarm* FindQuickAlarm(UINT command);

// The alarm the properties dialog opens with: a new record with the
// translated name, and for a quick alarm now plus the offset with the
// seconds set to 0.
void PrepareNewAlarm(const QuickAlarm& quick, const SYSTEMTIME& now, CAlarm& alarm);

// The row to select once the selected rows are deleted, as the rows stand
// before (selected[i] for row i, top to bottom): when the last row goes, the
// nearest row above it that stays; otherwise the row just below the lowest
// selected one. -1 when no row stays or none is selected.
int RowToSelectAfterDelete(const std::vector<bool>& selected);
