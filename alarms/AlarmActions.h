#pragma once
// Running an alarm's actions, and the seams through which they reach the
// system: the sound, the shell and the message window.

#include "alarms/Alarm.h"

#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <string>

// The message window's answer, handed over before the URL opens.
using MessageWindowClosed = std::function<void(bool repeat, int64_t repeatTime)>;

// Runs the actions in their order: sound, program, message window (the caller
// waits here while it is open), URL. Each runs whatever the previous ones gave.
// afterMessage, when given, gets the window's answer when the window ran.
void RunAlarmActions(const CAlarm& alarm, const MessageWindowClosed& afterMessage);

// Plays the file asynchronously when it exists; returns at once.
void PlaySoundFile(const std::wstring& path);

// Seams for tests; nullptr restores the real call.
using SoundPlayer = BOOL (*)(const wchar_t* path, DWORD flags);
void SetSoundPlayer(SoundPlayer player);

// Same contract as ShellExecuteExW: FALSE with the reason in GetLastError.
using ShellLauncher = BOOL (*)(SHELLEXECUTEINFOW& info);
void SetShellLauncher(ShellLauncher launcher);
// ShellExecuteExW through the seam, without the shell's own error box.
BOOL LaunchShell(SHELLEXECUTEINFOW& info);

using MessageWindowRunner = void (*)(const CAlarm& alarm, bool& repeat, int64_t& repeatTime);
void SetMessageWindowRunner(MessageWindowRunner runner);

// The system's text for an error code, without its line break; empty when it has none.
std::wstring GetSystemErrorText(DWORD error);

// Starts through the shell (the launcher above) with no box of the shell's
// own. When that fails, shows failureText in the program's box with the
// system's reason after it, and gives false.
bool LaunchOrReport(SHELLEXECUTEINFOW& info, const std::wstring& failureText);
