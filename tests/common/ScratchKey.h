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

    // Stores raw bytes of any type as value name of subkey (created when missing;
    // empty subkey: the scratch key itself), for reading back bad values.
    bool SetRawValue(const wchar_t* subkey, const wchar_t* name, DWORD type, const void* data, DWORD size) const;
    bool SetDword(const wchar_t* subkey, const wchar_t* name, DWORD value) const;
    // The type and size of a stored value; false when it is missing.
    bool QueryValue(const wchar_t* subkey, const wchar_t* name, DWORD& type, DWORD& size) const;
    // Number of values in subkey; -1 when the subkey is missing.
    int CountValues(const wchar_t* subkey) const;

private:
    std::wstring m_path;
    HKEY m_key = nullptr;
};

// A scratch key that stands in for the program's settings key while it lives.
class CScratchProfile : public CScratchKey {
public:
    CScratchProfile();
    ~CScratchProfile();
};

} // namespace testutil
