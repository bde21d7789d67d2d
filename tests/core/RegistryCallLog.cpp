/*
 * Logs registry writes and reads by patching the test program's import address table. The
 * constructor points the slots for RegSetValueExW and RegQueryValueExW at logging wrappers and
 * keeps the old targets in globals, and the destructor writes those targets back. Each wrapper
 * records into the one log held in g_log, then forwards to the saved function, so only calls that
 * go through this module's imports are seen. The globals hold a single log, so only one should
 * live at a time.
 */
#include "RegistryCallLog.h"

#include <cstdio>
#include <cstring>

namespace testutil {

namespace {

using SetValueFunction = decltype(&RegSetValueExW);
using QueryValueFunction = decltype(&RegQueryValueExW);

// Set by the constructor and cleared by the destructor; the wrappers check it so a call made after
// destruction is forwarded without logging.
CRegistryCallLog* g_log = nullptr;
SetValueFunction g_setValue = nullptr;
QueryValueFunction g_queryValue = nullptr;

LSTATUS WINAPI LoggedSetValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    if (g_log)
        g_log->AddWrite(name, type, data, size);
    // The arguments and the result pass through unchanged, so callers still see the real registry
    // result.
    return g_setValue(key, name, reserved, type, data, size);
}

LSTATUS WINAPI LoggedQueryValue(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (g_log)
        g_log->AddRead(name);
    return g_queryValue(key, name, reserved, type, data, size);
}

// The program's import slot of the function; null when it does not import it.
void** ImportSlot(const char* function)
{
    // The main module's handle is its base address. From there the DOS header's e_lfanew leads to
    // the NT headers and the import directory, and the list of import descriptors ends at one
    // whose Name is zero. OriginalFirstThunk lists the imported names, and FirstThunk is the
    // parallel array of slots that the loader filled with addresses.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name, so they cannot match.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Puts the replacement into the slot and gives what it held.
void* Redirect(const char* function, void* replacement)
{
    void** slot = ImportSlot(function);
    if (!slot)
        return nullptr;
    // Import slots may sit on read-only pages, so write access is granted for this one pointer and
    // the old protection is restored afterwards. The old target is returned so the caller can put
    // it back.
    DWORD protection = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
    void* previous = *slot;
    *slot = replacement;
    VirtualProtect(slot, sizeof(void*), protection, &protection);
    return previous;
}

// Two lowercase hex digits per byte, separated by commas, e.g. 7f and a4 give "7f,a4". byte[4]
// holds the two digits plus a terminator.
std::wstring HexBytes(const BYTE* data, DWORD size)
{
    std::wstring text;
    for (DWORD i = 0; i < size; ++i) {
        wchar_t byte[4];
        swprintf(byte, 4, L"%02x", data[i]);
        if (i)
            text += L',';
        text += byte;
    }
    return text;
}

} // namespace

CRegistryCallLog::CRegistryCallLog()
{
    g_log = this;
    g_setValue =
        reinterpret_cast<SetValueFunction>(Redirect("RegSetValueExW", reinterpret_cast<void*>(&LoggedSetValue)));
    g_queryValue =
        reinterpret_cast<QueryValueFunction>(Redirect("RegQueryValueExW", reinterpret_cast<void*>(&LoggedQueryValue)));
}

CRegistryCallLog::~CRegistryCallLog()
{
    if (g_setValue)
        Redirect("RegSetValueExW", reinterpret_cast<void*>(g_setValue));
    if (g_queryValue)
        Redirect("RegQueryValueExW", reinterpret_cast<void*>(g_queryValue));
    g_log = nullptr;
}

void CRegistryCallLog::AddWrite(const wchar_t* name, DWORD type, const BYTE* data, DWORD size)
{
    // A null name is the key's default value, shown as "@" as in .reg files.
    std::wstring line = std::wstring(name ? name : L"@") + L"=";
    const size_t chars = size / sizeof(wchar_t);
    const auto* text = reinterpret_cast<const wchar_t*>(data);
    // A DWORD is shown as a number only when exactly 4 bytes come with it; any other size falls
    // through to hex(4). Text is quoted only for an even, nonzero size that ends in its single
    // terminator, e.g. "ab" in 6 bytes gives 3 units with wcslen 2. An embedded terminator or a
    // missing one drops to the hex(1) form.
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        memcpy(&value, data, sizeof(value));
        wchar_t number[16];
        swprintf(number, 16, L"dword:%08lx", static_cast<unsigned long>(value));
        line += number;
    } else if (type == REG_BINARY) {
        line += L"hex:" + HexBytes(data, size);
    } else if (type == REG_SZ && size % sizeof(wchar_t) == 0 && chars > 0 && text[chars - 1] == L'\0' &&
               wcslen(text) == chars - 1) {
        line += L"\"" + std::wstring(text, chars - 1) + L"\"";
    } else {
        line += L"hex(" + std::to_wstring(type) + L"):" + HexBytes(data, size);
    }
    m_writes.push_back(line);
}

void CRegistryCallLog::AddRead(const wchar_t* name)
{
    const std::wstring entry = name ? name : L"@";
    // Back-to-back reads of the same name count as one entry, because a single read usually asks
    // for the size first and then the data.
    if (m_reads.empty() || m_reads.back() != entry)
        m_reads.push_back(entry);
}

} // namespace testutil
