/*
 * Makes a registry key under HKEY_CURRENT_USER named by process id, tick count and a counter, and
 * deletes it with all its contents on destruction. The value helpers open a subkey of it for each
 * call, so no extra handles are kept. CScratchProfile also points the profile's key path at this
 * key and resets it on destruction.
 */
#include "ScratchKey.h"

#include "framework/Profile.h"

#include <atomic>

namespace testutil {

CScratchKey::CScratchKey()
{
    // Atomic, so objects made on different threads still get different names.
    static std::atomic<unsigned> counter{0};
    m_path = L"Software\\MoravantisTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
    RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
}

CScratchKey::~CScratchKey()
{
    if (m_key)
        RegCloseKey(m_key);
    // RegDeleteTreeW removes the subkeys and values; RegDeleteKeyW then removes the key itself.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, m_path.c_str());
}

CScratchProfile::CScratchProfile() { SetProfileKeyPathOverride(Path()); }

CScratchProfile::~CScratchProfile() { SetProfileKeyPathOverride(L""); }

namespace {

// Creating opens with full access; otherwise the key is opened read-only. Gives nullptr on any
// failure.
HKEY OpenSubkey(HKEY root, const wchar_t* subkey, bool create)
{
    HKEY key = nullptr;
    LONG result = create ? RegCreateKeyExW(root, subkey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
                         : RegOpenKeyExW(root, subkey, 0, KEY_READ, &key);
    return result == ERROR_SUCCESS ? key : nullptr;
}

} // namespace

bool CScratchKey::SetRawValue(const wchar_t* subkey, const wchar_t* name, DWORD type, const void* data,
                              DWORD size) const
{
    // A null subkey means the scratch key itself.
    HKEY key = OpenSubkey(m_key, subkey ? subkey : L"", true);
    if (!key)
        return false;
    LONG result = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool CScratchKey::SetDword(const wchar_t* subkey, const wchar_t* name, DWORD value) const
{
    return SetRawValue(subkey, name, REG_DWORD, &value, sizeof(value));
}

bool CScratchKey::QueryValue(const wchar_t* subkey, const wchar_t* name, DWORD& type, DWORD& size) const
{
    HKEY key = OpenSubkey(m_key, subkey ? subkey : L"", false);
    if (!key)
        return false;
    // With no data buffer, only the type and size are read.
    LONG result = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

int CScratchKey::CountValues(const wchar_t* subkey) const
{
    HKEY key = OpenSubkey(m_key, subkey ? subkey : L"", false);
    if (!key)
        return -1;
    DWORD count = 0;
    LONG result = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                                   nullptr, nullptr, nullptr);
    RegCloseKey(key);
    // A failure gives -1, so it cannot be mistaken for a key with no values.
    return result == ERROR_SUCCESS ? static_cast<int>(count) : -1;
}

} // namespace testutil
