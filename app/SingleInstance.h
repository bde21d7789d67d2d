#pragma once
// One copy of the program per user: a named mutex that the running copy holds
// from the start of its start-up to the end of its shut-down, so that a second
// copy is refused even before the first one shows its clock.

#include <windows.h>

#include <string>

// "Local\Talvori Software.Moravantis.6." and the user's SID (the user name when
// the SID cannot be read).
std::wstring GetSingleInstanceMutexName();

class CSingleInstance {
public:
    CSingleInstance() = default;
    ~CSingleInstance() { Release(); }
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True when this copy now holds the mutex (or held it already); false when
    // another copy holds it or it cannot be made.
    bool Acquire();
    void Release();

private:
    HANDLE m_hMutex = nullptr;
};
