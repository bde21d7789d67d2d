#pragma once
#include <windows.h>
#include <string>

namespace testutil {

// A unique key under HKCU\Software for one test; it and everything below it
// is deleted when the object goes away. Tests never touch the program's key.
class CScratchKey {
public:
    CScratchKey();
    ~CScratchKey();
    CScratchKey(const CScratchKey&) = delete;
    CScratchKey& operator=(const CScratchKey&) = delete;

    // Path below HKEY_CURRENT_USER, without a trailing backslash.
    const std::wstring& Path() const { return m_path; }
    // The key opened with full access (owned by this object).
    HKEY Key() const { return m_key; }

private:
    std::wstring m_path;
    HKEY m_key = nullptr;
};

} // namespace testutil
