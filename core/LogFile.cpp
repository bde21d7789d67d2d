/*
 * Keeps the log of one run in a single global CLogFile. Start creates the file empty and turns the
 * log on, then writes the opening lines. Each Write appends a line to m_strPending under the lock
 * and FlushPending opens the existing file, writes the byte-order mark once, appends the pending
 * text at the end and closes the file again. Text left by a failed flush stays pending for the
 * next line, and the destructor makes a last attempt.
 */
#include "core/LogFile.h"

#include "core/DateTime.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/Version.h"

#include <windows.h>

// Built before, and so destroyed after, the objects of the other parts of the
// program, whose destructors may still log.
CLogFile g_log __attribute__((init_priority(200)));

namespace {

const wchar_t kLogName[] = L"Moravantis-log";
const wchar_t kLogExtension[] = L".txt";

// A short write counts as a failure as well.
bool WriteAll(HANDLE file, const void* data, DWORD size)
{
    DWORD written = 0;
    return WriteFile(file, data, size, &written, nullptr) && written == size;
}

} // namespace

CLogFile::~CLogFile() { Flush(); }

void CLogFile::Start(const std::wstring& folder)
{
    std::wstring path = folder;
    AddBackslash(path);
    path += kLogName;
    path += kLogExtension;
    // A path of 260 or more characters, such as a long data folder, gets the "\\?\" form that long
    // paths need; one already starting with a backslash is left as it is.
    if (path.size() >= MAX_PATH && path[0] != L'\\')
        path.insert(0, L"\\\\?\\");

    {
        // The lock is held only inside this block, since Write below takes the same mutex, which
        // cannot be locked twice by one thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        CloseHandle(file);
        m_strPath = path;
        m_bBomWritten = false;
        m_bEnabled = true;
    }

    std::wstring line;
    FormatString(line, L"Version %s", GetFileVersionString().c_str());
    Write((L"Started, " + line + L", 64-bit").c_str(), true);

    HeapBuffer<wchar_t> program(kLongPathBuffer);
    DWORD length = GetModuleFileNameW(nullptr, program.data, static_cast<DWORD>(kLongPathBuffer));
    if (length > 0 && length < kLongPathBuffer) {
        FormatString(line, L"File: %I64i bytes", static_cast<long long>(GetFileSizeLong(program.data)));
        Write(line.c_str(), false);
    }

    FormatString(line, L"OS Version: %s", GetWindowsVersionText().c_str());
    Write(line.c_str(), false);
}

bool CLogFile::Write(const wchar_t* text, bool stamp)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bEnabled)
        return false;
    if (!text)
        text = L"";
    if (stamp) {
        SYSTEMTIME now{};
        GetCurrentLocalTime(now);
        std::wstring line;
        // A time of 9:05:03.007 is written as "09:05:03.007".
        FormatString(line, L"%02d-%02d-%02d %02d:%02d:%02d.%03d %s", now.wYear, now.wMonth, now.wDay, now.wHour,
                     now.wMinute, now.wSecond, now.wMilliseconds, text);
        m_strPending += line;
    } else {
        m_strPending += text;
    }
    m_strPending += L"\r\n";
    FlushPending();
    return true;
}

bool CLogFile::Flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FlushPending();
}

bool CLogFile::FlushPending()
{
    if (!m_bEnabled)
        return false;
    if (m_strPending.empty())
        return true;
    // OPEN_EXISTING: if the file has been removed, the flush fails and the text stays pending
    // instead of being written to a new file.
    HANDLE file = CreateFileW(m_strPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The mark is written at the current position, offset 0 of the file Start left empty, before
    // the seek to the end.
    if (!m_bBomWritten) {
        static const unsigned char bom[] = {0xEF, 0xBB, 0xBF};
        if (!WriteAll(file, bom, sizeof(bom))) {
            CloseHandle(file);
            return false;
        }
        m_bBomWritten = true;
    }
    if (SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER) {
        std::string utf8 = WideToUtf8(m_strPending.c_str());
        WriteAll(file, utf8.data(), static_cast<DWORD>(utf8.size()));
    }
    CloseHandle(file);
    m_strPending.clear();
    return true;
}

void StartLog() { g_log.Start(GetDataFolder()); }

bool WriteLog(const wchar_t* text, bool stamp) { return g_log.Write(text, stamp); }
