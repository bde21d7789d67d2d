/*
 * Sends every registry call through one replaceable CRegistryAccess, reached by GetRegistryAccess,
 * whose default calls the Windows registry API directly. Paths are taken below HKEY_CURRENT_USER.
 * CRegistryKey holds at most one open handle and closes the old one before each Open or Create.
 * RegDeleteKeyTree first tries a plain delete and, when that fails, deletes each child tree by
 * recursion before deleting the key itself.
 */
#include "core/Registry.h"

#include <cwchar>
#include <string>

namespace {

CRegistryAccess g_realAccess;
// SetRegistryAccess(nullptr) points this back at the built-in object.
CRegistryAccess* g_access = &g_realAccess;

// Child names and child paths are formed in buffers of this many characters.
constexpr size_t kKeyPathBuffer = 1024;

// A path below HKEY_CURRENT_USER that names a key below a top-level key:
// some backslash stands between two names.
bool NamesNestedKey(const wchar_t* path)
{
    if (!path)
        return false;
    // Trailing backslashes are ignored. "Software" and "Software\" are top-level and give false;
    // "Software\Talvori" gives true.
    size_t length = wcslen(path);
    while (length > 0 && path[length - 1] == L'\\')
        --length;
    for (size_t i = 1; i + 1 < length; ++i)
        if (path[i] == L'\\' && path[i - 1] != L'\\')
            return true;
    return false;
}

} // namespace

LSTATUS CRegistryAccess::OpenKey(const wchar_t* path, REGSAM access, HKEY& key)
{
    return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key);
}

LSTATUS CRegistryAccess::OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access, HKEY& key)
{
    return RegOpenKeyExW(parent, name, 0, access, &key);
}

LSTATUS CRegistryAccess::CreateKey(const wchar_t* path, REGSAM access, HKEY& key)
{
    return RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                           nullptr);
}

void CRegistryAccess::CloseKey(HKEY key) { RegCloseKey(key); }

LSTATUS CRegistryAccess::DeleteKey(const wchar_t* path) { return RegDeleteKeyW(HKEY_CURRENT_USER, path); }

// nameSize is in characters and gives the buffer's room.
LSTATUS CRegistryAccess::EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD nameSize)
{
    return RegEnumKeyW(key, index, name, nameSize);
}

// nameSize gives the buffer's room in characters on entry and the name's length on return.
LSTATUS CRegistryAccess::EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD& nameSize)
{
    return RegEnumValueW(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS CRegistryAccess::QueryCounts(HKEY key, DWORD& subkeys, DWORD& values)
{
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr);
}

LSTATUS CRegistryAccess::QueryValue(HKEY key, const wchar_t* name, DWORD& type, BYTE* data, DWORD& size)
{
    return RegQueryValueExW(key, name, nullptr, &type, data, &size);
}

LSTATUS CRegistryAccess::SetValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data, DWORD size)
{
    return RegSetValueExW(key, name, 0, type, data, size);
}

LSTATUS CRegistryAccess::DeleteValue(HKEY key, const wchar_t* name) { return RegDeleteValueW(key, name); }

CRegistryAccess& GetRegistryAccess() { return *g_access; }

void SetRegistryAccess(CRegistryAccess* access) { g_access = access ? access : &g_realAccess; }

LSTATUS CRegistryKey::Open(const wchar_t* path, REGSAM access)
{
    // The old handle is released even when the new open fails; the key then stays null.
    Close();
    HKEY key = nullptr;
    const LSTATUS status = GetRegistryAccess().OpenKey(path, access, key);
    return Keep(status, key);
}

LSTATUS CRegistryKey::Open(HKEY parent, const wchar_t* name, REGSAM access)
{
    Close();
    HKEY key = nullptr;
    const LSTATUS status = GetRegistryAccess().OpenSubKey(parent, name, access, key);
    return Keep(status, key);
}

LSTATUS CRegistryKey::Create(const wchar_t* path, REGSAM access)
{
    Close();
    HKEY key = nullptr;
    const LSTATUS status = GetRegistryAccess().CreateKey(path, access, key);
    return Keep(status, key);
}

LSTATUS CRegistryKey::Keep(LSTATUS status, HKEY key)
{
    if (status == ERROR_SUCCESS)
        m_key = key;
    return status;
}

void CRegistryKey::Close()
{
    if (m_key)
        GetRegistryAccess().CloseKey(m_key);
    m_key = nullptr;
}

bool RegKeyExists(const wchar_t* path)
{
    CRegistryKey key;
    return key.Open(path, KEY_QUERY_VALUE) == ERROR_SUCCESS;
}

bool RegDeleteKeyTree(const wchar_t* path)
{
    // Top-level keys are refused, so a whole branch below HKEY_CURRENT_USER cannot be removed this
    // way.
    if (!path || !*path || !NamesNestedKey(path))
        return false;
    CRegistryAccess& registry = GetRegistryAccess();

    // Only a key that is truly missing counts as deleted; a key that merely
    // cannot be opened for reading is tried all the same.
    {
        CRegistryKey probe;
        if (probe.Open(path, KEY_QUERY_VALUE) == ERROR_FILE_NOT_FOUND)
            return true;
    }
    // Succeeds at once for a key the plain delete can remove; otherwise each child tree is deleted
    // first.
    if (registry.DeleteKey(path) == ERROR_SUCCESS)
        return true;

    CRegistryKey key;
    if (key.Open(path, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        return false;

    const std::wstring parent(path);
    // Keeps a child path from getting a doubled backslash when the given path already ends in one.
    const bool endsInBackslash = parent.back() == L'\\';
    std::wstring deletedChild;
    bool failed = false;
    for (;;) {
        // Index 0 every time: each deleted child moves the next one to the front.
        wchar_t name[kKeyPathBuffer] = {};
        LSTATUS status = registry.EnumKey(key.Get(), 0, name, static_cast<DWORD>(kKeyPathBuffer));
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // A child that is still there after its deletion reported success
        // would be deleted again and again.
        if (status != ERROR_SUCCESS || (!deletedChild.empty() && _wcsicmp(deletedChild.c_str(), name) == 0)) {
            failed = true;
            break;
        }
        std::wstring child = parent;
        if (!endsInBackslash)
            child += L'\\';
        child += name;
        if (child.size() + 1 > kKeyPathBuffer) {
            failed = true;
            break;
        }
        // The handle is closed while the child is deleted and reopened after, so each pass
        // enumerates through a fresh handle.
        key.Close();
        if (!RegDeleteKeyTree(child.c_str())) {
            failed = true;
            break;
        }
        deletedChild = name;
        if (key.Open(path, KEY_ALL_ACCESS) != ERROR_SUCCESS) {
            failed = true;
            break;
        }
    }
    key.Close();

    // Deleted even after a failed pass, but failed still makes the result false. A key already
    // gone counts as success.
    LSTATUS status = registry.DeleteKey(path);
    return !failed && (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND);
}
