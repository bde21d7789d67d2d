#pragma once
// The log of one run: a UTF-8 file with a byte-order mark, created anew at
// start, one line per life-cycle event. Each line goes to disk at once; between
// lines the file is closed, so other programs can read it at any time.
// The wait window's thread logs too, so every call takes the object's lock.

#include <atomic>
#include <mutex>
#include <string>

class CLogFile {
public:
    CLogFile() = default;
    // Writes what an earlier failed flush left.
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Creates (or empties) "Moravantis-log.txt" in the folder and writes the
    // first lines of the run. When the file cannot be created the log stays off.
    void Start(const std::wstring& folder);
    // One line, with the local time in front when stamped; false while the log is off.
    bool Write(const wchar_t* text, bool stamp);
    // Writes the pending text; true when it is written or nothing is pending.
    bool Flush();

    bool IsEnabled() const { return m_bEnabled; }
    const std::wstring& GetPath() const { return m_strPath; }

private:
    // Flush with the lock already held.
    bool FlushPending();

    std::mutex m_mutex;
    std::atomic<bool> m_bEnabled = false;
    bool m_bBomWritten = false;
    std::wstring m_strPath;
    // Lines logged but not yet written, each ending in CR LF.
    std::wstring m_strPending;
};

// The log of the process.
extern CLogFile g_log;

// Starts g_log in the data folder; called once, after that folder exists.
void StartLog();
bool WriteLog(const wchar_t* text, bool stamp = true);
