#pragma once
// Registry access below HKEY_CURRENT_USER: the calls themselves (replaceable for
// tests), a test whether a key exists, and the deletion of a whole key tree.

#include <windows.h>

// The registry calls of the key deletion and of the alarm store. Paths are below
// HKEY_CURRENT_USER; handles are registry handles. The default makes the real
// calls; a test derives from it to make chosen calls fail.
class CRegistryAccess {
public:
    virtual ~CRegistryAccess() = default;

    virtual LSTATUS OpenKey(const wchar_t* path, REGSAM access, HKEY& key);
    // Opens a key below an open one: the name is relative to the parent.
    virtual LSTATUS OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access, HKEY& key);
    // Opens the key or creates it, non-volatile, with its missing parents.
    virtual LSTATUS CreateKey(const wchar_t* path, REGSAM access, HKEY& key);
    virtual void CloseKey(HKEY key);
    // Deletes a key that has no subkeys.
    virtual LSTATUS DeleteKey(const wchar_t* path);
    // nameSize in characters, the terminator included.
    virtual LSTATUS EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD nameSize);
    // nameSize in characters: the buffer's size in, the name's length out.
    virtual LSTATUS EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD& nameSize);
    virtual LSTATUS QueryCounts(HKEY key, DWORD& subkeys, DWORD& values);
    // data may be null to learn the size; size in bytes, in and out.
    virtual LSTATUS QueryValue(HKEY key, const wchar_t* name, DWORD& type, BYTE* data, DWORD& size);
    virtual LSTATUS SetValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data, DWORD size);
    virtual LSTATUS DeleteValue(HKEY key, const wchar_t* name);
};

CRegistryAccess& GetRegistryAccess();
// Seam for tests; nullptr restores the real registry.
void SetRegistryAccess(CRegistryAccess* access);

// An open key that is closed through the registry access when it goes away.
class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey() { Close(); }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    LSTATUS Open(const wchar_t* path, REGSAM access);
    LSTATUS Open(HKEY parent, const wchar_t* name, REGSAM access);
    LSTATUS Create(const wchar_t* path, REGSAM access);
    void Close();
    HKEY Get() const { return m_key; }

private:
    // Keeps the key that a call opened, when it succeeded.
    LSTATUS Keep(LSTATUS status, HKEY key);

    HKEY m_key = nullptr;
};

// True when the key opens with KEY_QUERY_VALUE; it is closed again at once.
bool RegKeyExists(const wchar_t* path);

// Deletes the key with all its subkeys and values. True when the key is gone,
// also when it never existed. An empty path and one that names no key below a
// top-level key (no backslash between two names) are refused with false.
bool RegDeleteKeyTree(const wchar_t* path);
