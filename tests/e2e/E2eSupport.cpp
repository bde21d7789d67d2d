/*
 * Gives the roads their common tools: checks that count passes and failures, and UTF-8 conversion
 * with Unix-to-Wine path mapping. It also covers polling with WaitUntil, registry access under
 * HKEY_CURRENT_USER with recursive snapshots, process and window lookup, and file reading and
 * writing. SeedAlarms writes an alarm count and numbered subkeys under kAlarmsKey, the layout
 * ReadAlarmTime reads back. Most waits elsewhere go through WaitUntil, which polls a condition
 * every 50 ms until a deadline.
 */
#include "E2eSupport.h"

#include <shlobj.h>

#include <cstdio>

namespace e2e {

void Say(const std::wstring& text)
{
    // Flushed after each line so output keeps its order with other writers and is not lost if the
    // process is ended.
    std::fputws(text.c_str(), stdout);
    std::fputws(L"\n", stdout);
    std::fflush(stdout);
}

bool CChecks::Check(bool ok, const std::wstring& what)
{
    (ok ? m_nPassed : m_nFailed)++;
    Say((ok ? L"  ok    " : L"  FAIL  ") + what);
    return ok;
}

int CChecks::Finish() const
{
    std::printf("%d passed, %d failed\n", m_nPassed, m_nFailed);
    std::fflush(stdout);
    // This is the road's exit code: 0 only when no check failed, including when none ran.
    return m_nFailed == 0 ? 0 : 1;
}

std::wstring Utf8ToWide(const std::string& text)
{
    if (text.empty())
        return {};
    // The first call measures the converted length and the second fills a string of exactly that
    // size; with an explicit size, no terminator is added.
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                     nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

std::wstring ToWindowsPath(const char* path)
{
    std::wstring wide = Utf8ToWide(path ? path : "");
    // Only paths starting with '/' are mapped, so /tmp/shots becomes Z:\tmp\shots; anything else
    // comes back unchanged.
    if (wide.empty() || wide[0] != L'/')
        return wide;
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return L"Z:" + wide;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    // With timeoutMs 0, done is still tried once; GetTickCount64 does not wrap, so the deadline
    // comparison holds.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (done())
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(50);
    }
}

namespace {

bool SetValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY handle = nullptr;
    // Creates the key and any missing parents, so writing works on an empty registry.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(handle);
    return ok;
}

bool QueryValue(const std::wstring& key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    // The first query gets the size and the second the data; the buffer is trimmed again because
    // the size can change between the calls.
    bool ok = RegQueryValueExW(handle, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        data.resize(size);
        ok = RegQueryValueExW(handle, name, nullptr, &type, size ? data.data() : nullptr, &size) == ERROR_SUCCESS;
        data.resize(size);
    }
    RegCloseKey(handle);
    return ok;
}

void Collect(HKEY parent, const std::wstring& prefix, RegistrySnapshot& snapshot)
{
    for (DWORD index = 0;; ++index) {
        // Room for the longest value name the registry allows.
        wchar_t name[16384];
        DWORD nameLength = 16384;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueW(parent, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size);
        // Each value is read twice, for its size and then its data, and nameLength must be reset
        // because the first call overwrote it.
        nameLength = 16384;
        RegEnumValueW(parent, index, name, &nameLength, nullptr, &type, size ? data.data() : nullptr, &size);
        data.resize(size);
        // Snapshot keys are paths relative to the root. Subkeys end with a backslash and map to
        // REG_NONE with no data, so empty subkeys still show.
        snapshot[prefix + name] = {type, data};
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(parent, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY child = nullptr;
        // A subkey that cannot be opened is left out together with its contents.
        if (RegOpenKeyExW(parent, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            snapshot[prefix + name + L"\\"] = {REG_NONE, {}};
            Collect(child, prefix + name + L"\\", snapshot);
            RegCloseKey(child);
        }
    }
}

struct WindowSearch {
    DWORD pid;
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    // Only visible windows of the given process pass; a null className accepts any class.
    if (WindowProcess(hwnd) != search->pid || !IsWindowVisible(hwnd))
        return TRUE;
    if (search->className) {
        wchar_t name[256] = {};
        GetClassNameW(hwnd, name, 256);
        if (lstrcmpW(name, search->className) != 0)
            return TRUE;
    }
    // Windows are kept in the order EnumWindows reports them, and FindProcessWindow returns the
    // first.
    search->found.push_back(hwnd);
    return TRUE;
}

} // namespace

bool SetDword(const std::wstring& key, const wchar_t* name, DWORD value)
{
    return SetValue(key, name, REG_DWORD, &value, sizeof(value));
}

bool SetText(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    // The stored size includes the terminating null, as REG_SZ expects.
    return SetValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

bool ReadDword(const std::wstring& key, const wchar_t* name, DWORD& value)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // A value of another type or size fails rather than being converted.
    if (!QueryValue(key, name, type, data) || type != REG_DWORD || data.size() != sizeof(DWORD))
        return false;
    memcpy(&value, data.data(), sizeof(value));
    return true;
}

bool ReadText(const std::wstring& key, const wchar_t* name, std::wstring& value)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!QueryValue(key, name, type, data) || type != REG_SZ)
        return false;
    value.assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    // Strips the stored terminator and any further trailing nulls.
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return true;
}

bool DeleteTree(const std::wstring& key)
{
    LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    // A missing key counts as deleted. RegDeleteKeyW then removes the key itself if it remains,
    // and success is judged by whether it still opens.
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
        RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
        return !KeyExists(key);
    }
    return false;
}

bool KeyExists(const std::wstring& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

RegistrySnapshot TakeSnapshot(const std::wstring& key)
{
    RegistrySnapshot snapshot;
    HKEY handle = nullptr;
    // A missing key gives an empty snapshot, the same as an empty key.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) == ERROR_SUCCESS) {
        Collect(handle, L"", snapshot);
        RegCloseKey(handle);
    }
    return snapshot;
}

HANDLE StartProgram(const std::wstring& exe, const std::wstring& arguments, DWORD& pid)
{
    // The executable is quoted so a path with spaces stays one argument.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return nullptr;
    // The thread handle is not needed; the caller owns the returned process handle and must close
    // it.
    CloseHandle(process.hThread);
    pid = process.dwProcessId;
    return process.hProcess;
}

DWORD WindowProcess(HWND hwnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

bool ProcessAlive(DWORD pid)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process)
        return false;
    // A zero wait that times out means the process has not ended; a pid that cannot be opened
    // counts as not alive.
    const bool alive = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return alive;
}

HWND FindProcessWindow(DWORD pid, const wchar_t* className)
{
    WindowSearch search{pid, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found.empty() ? nullptr : search.found.front();
}

std::vector<HWND> VisibleWindowsOf(DWORD pid)
{
    WindowSearch search{pid, nullptr, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring MessageBoxText(HWND box)
{
    // The text of a message box is its static control 0xFFFF.
    wchar_t text[1024] = {};
    // At most 1023 characters are read, so a longer text is cut.
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadFileBytes(const std::wstring& path)
{
    // Sharing write and delete lets a file still open elsewhere be read.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Reads in 4 KB pieces until end of file; on an error, what was read so far is returned.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS empties an existing file first.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::wstring TempFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, path);
    return path;
}

std::wstring AppDataFolder()
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path);
    return path;
}

bool SeedAlarm(int number, const AlarmSeed& alarm)
{
    const std::wstring key = std::wstring(kAlarmsKey) + L"\\" + std::to_wstring(number);
    const SYSTEMTIME& t = alarm.time;
    // The && chain stops at the first failed write, leaving the alarm partly written. The
    // first-date values get the same date as the alarm's own date.
    return SetText(key, L"AlarmName", alarm.name) && SetDword(key, L"AlarmType", static_cast<DWORD>(alarm.type)) &&
           SetDword(key, L"Active", alarm.active) && SetDword(key, L"ProcessIfTimePassed", alarm.processIfPassed) &&
           SetDword(key, L"DateYear", t.wYear) && SetDword(key, L"DateMonth", t.wMonth) &&
           SetDword(key, L"DateDay", t.wDay) && SetDword(key, L"TimeHour", t.wHour) &&
           SetDword(key, L"TimeMinutes", t.wMinute) && SetDword(key, L"TimeSeconds", t.wSecond) &&
           SetDword(key, L"DateFirstYear", t.wYear) && SetDword(key, L"DateFirstMonth", t.wMonth) &&
           SetDword(key, L"DateFirstDay", t.wDay) && SetDword(key, L"MessageShow", alarm.message) &&
           SetText(key, L"MessageText", alarm.messageText) && SetDword(key, L"ProgramRun", alarm.program) &&
           SetText(key, L"ProgramPath", alarm.programPath) &&
           SetText(key, L"ProgramArguments", alarm.programArguments) && SetDword(key, L"SoundPlay", alarm.sound) &&
           SetText(key, L"SoundPath", alarm.soundPath) && SetDword(key, L"OpenURL", alarm.url) &&
           SetText(key, L"OpenURLAddress", alarm.urlAddress);
}

bool SeedAlarms(const std::vector<AlarmSeed>& alarms)
{
    // Alarms are numbered from 1, and each is written even after an earlier failure, because
    // SeedAlarm comes before && ok.
    bool ok = SetDword(kAlarmsKey, L"AlarmCount", static_cast<DWORD>(alarms.size()));
    for (size_t i = 0; i < alarms.size(); ++i)
        ok = SeedAlarm(static_cast<int>(i + 1), alarms[i]) && ok;
    return ok;
}

HWND WaitForClock(DWORD pid, DWORD timeoutMs)
{
    HWND clock = nullptr;
    WaitUntil(
        [&] {
            // FindWindowW returns one window of the class, which is accepted only when it is
            // visible and belongs to pid.
            clock = FindWindowW(kClockClass, nullptr);
            return clock && IsWindowVisible(clock) && WindowProcess(clock) == pid;
        },
        timeoutMs);
    // Checked again after the wait, because a timeout leaves the last window found, which may not
    // qualify.
    return clock && IsWindowVisible(clock) && WindowProcess(clock) == pid ? clock : nullptr;
}

bool ExitProgram(DWORD pid, DWORD& exitCode, DWORD timeoutMs)
{
    // exitCode stays 1 unless the process is seen to end.
    exitCode = 1;
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    // The frame is found by class alone, not by pid.
    HWND frame = FindWindowW(kFrameClass, nullptr);
    if (!process)
        return false;
    if (frame)
        PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
    // Without a frame nothing is posted, and the exit counts as failed.
    const bool ended = frame && WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
    if (ended)
        GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return ended;
}

long long ToSeconds(const SYSTEMTIME& t)
{
    FILETIME file{};
    SystemTimeToFileTime(&t, &file);
    ULARGE_INTEGER value{};
    value.LowPart = file.dwLowDateTime;
    value.HighPart = file.dwHighDateTime;
    // FILETIME counts 100 ns intervals, so dividing by 10^7 gives whole seconds and drops the
    // milliseconds.
    return static_cast<long long>(value.QuadPart / 10000000ULL);
}

SYSTEMTIME FromSeconds(long long seconds)
{
    ULARGE_INTEGER value{};
    // FromSeconds(ToSeconds(t)) gives t back with milliseconds 0 and the day of week filled in.
    value.QuadPart = static_cast<ULONGLONG>(seconds) * 10000000ULL;
    FILETIME file{value.LowPart, value.HighPart};
    SYSTEMTIME t{};
    FileTimeToSystemTime(&file, &t);
    return t;
}

std::wstring TimeText(const SYSTEMTIME& t)
{
    wchar_t text[64];
    // For example, 7:05:03.042 prints as 07:05:03.042.
    swprintf(text, 64, L"%02u:%02u:%02u.%03u", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

} // namespace e2e
