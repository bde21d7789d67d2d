#pragma once
// One alarm: when it fires next, how it recurs and what it does when it fires.

#include "alarms/AlarmFields.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The fields are those of CAlarmData, the stored ones listed in kAlarmFields.
class CAlarm : public CAlarmData {
public:
    CAlarm();
    explicit CAlarm(const CAlarm* source);
    CAlarm(const CAlarm& source) = default;
    ~CAlarm() = default;

    // Copies every field, id included; both times get their true weekdays.
    CAlarm& operator=(const CAlarm& source);
    // Every stored field (so every one but the id); times without their weekdays.
    bool operator==(const CAlarm& other) const;

    static std::wstring GetAlarmTypeName(int kind);

    // Registry store; paths are below HKEY_CURRENT_USER.
    // Overwrites the fields with the values stored in the key; a value that is
    // missing or not usable leaves its field as it is. False when the key cannot
    // be opened or memory ran out.
    bool LoadFromRegistry(const std::wstring& keyPath);
    // Writes the alarm's values into the key, opened or created, replacing what
    // it held. False when the key cannot be opened or created or a value cannot
    // be written.
    bool SaveToRegistry(const std::wstring& keyPath) const;

    // The actions (AlarmActions.cpp, which also runs them in their order). Each
    // works on this record alone and never on the alarm list.
    // Plays the sound file asynchronously when the flag is set and the file exists.
    void PlayAlarmSound() const;
    // Starts the program with its arguments; a failure is shown in a box.
    void RunProgram() const;
    // The modal message window. repeat: the user asked to be reminded again at
    // repeatTime (local, seconds since 1970, as mktime gives it).
    void ShowMessage(bool& repeat, int64_t& repeatTime) const;
    // Opens the address; an empty one does nothing and gives true. A failure is
    // shown in a box and gives false.
    bool OpenURL() const;
};

// The sound proposed for a new alarm: the system's exclamation sound when that file exists.
std::wstring GetDefaultSoundPath();
