#pragma once
// What the end-to-end driver needs to watch the real program from another
// process of the same Wine prefix: checks with a count, the program's registry
// key, its windows and processes, files, and waits that end at a deadline.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// The program's key below HKEY_CURRENT_USER, a scratch of this run.
inline constexpr wchar_t kProgramKey[] = L"Software\\Talvori Software\\Mora Vantis\\6.0";
inline constexpr wchar_t kClockClass[] = L"MoravantisClass";
inline constexpr wchar_t kFrameClass[] = L"Talvori Software:Mora Vantis:6";
inline constexpr UINT kExitCommand = 57665;

// Counts and prints each check.
class CChecks {
public:
    bool Check(bool ok, const std::wstring& what);
    // The closing line: "N passed, N failed".
    int Finish() const;
    int Failed() const { return m_nFailed; }

private:
    int m_nPassed = 0;
    int m_nFailed = 0;
};

void Say(const std::wstring& text);

// "/a/b" as "Z:\a\b"; a Windows path is returned unchanged.
std::wstring ToWindowsPath(const char* path);
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// Calls done every 50 ms until it holds (true) or the time is up (false).
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Registry values below HKEY_CURRENT_USER.
bool SetDword(const std::wstring& key, const wchar_t* name, DWORD value);
bool SetText(const std::wstring& key, const wchar_t* name, const std::wstring& value);
bool ReadDword(const std::wstring& key, const wchar_t* name, DWORD& value);
bool ReadText(const std::wstring& key, const wchar_t* name, std::wstring& value);
bool DeleteTree(const std::wstring& key);
bool KeyExists(const std::wstring& key);
// Every value below the key: "subkey\name" -> type and bytes.
using RegistrySnapshot = std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>>;
RegistrySnapshot TakeSnapshot(const std::wstring& key);

// Starts the program; the process handle, or null.
HANDLE StartProgram(const std::wstring& exe, const std::wstring& arguments, DWORD& pid);
// A visible top-level window of the process with the class, or null.
HWND FindProcessWindow(DWORD pid, const wchar_t* className);
std::vector<HWND> VisibleWindowsOf(DWORD pid);
DWORD WindowProcess(HWND hwnd);
bool ProcessAlive(DWORD pid);
// The text of a message box.
std::wstring MessageBoxText(HWND box);

bool FileExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::wstring TempFolder();
std::wstring AppDataFolder();

// One stored alarm as the program's store lays it down under
// "Options\ListOfAlarms\<number>" (AlarmType: 0 single, 1 yearly, 2 monthly,
// 3 daily, 4 weekly).
struct AlarmSeed {
    std::wstring name;
    SYSTEMTIME time{};
    int type = 0;
    bool active = true;
    bool processIfPassed = true;
    bool message = false;
    std::wstring messageText;
    bool program = false;
    std::wstring programPath;
    std::wstring programArguments;
    bool sound = false;
    std::wstring soundPath;
    bool url = false;
    std::wstring urlAddress;
};
inline constexpr wchar_t kOptionsKey[] = L"Software\\Talvori Software\\Mora Vantis\\6.0\\Options";
inline constexpr wchar_t kAlarmsKey[] = L"Software\\Talvori Software\\Mora Vantis\\6.0\\Options\\ListOfAlarms";
bool SeedAlarm(int number, const AlarmSeed& alarm);
// Writes "AlarmCount" and alarms 1..n.
bool SeedAlarms(const std::vector<AlarmSeed>& alarms);

// The program's visible clock window, waited for; null when it did not show.
HWND WaitForClock(DWORD pid, DWORD timeoutMs = 30000);
// Exit (57665) to the main window; true when the process ended, with its code.
bool ExitProgram(DWORD pid, DWORD& exitCode, DWORD timeoutMs = 20000);

// Seconds since 1601 of a local time, and back.
long long ToSeconds(const SYSTEMTIME& t);
SYSTEMTIME FromSeconds(long long seconds);
std::wstring TimeText(const SYSTEMTIME& t);

} // namespace e2e
