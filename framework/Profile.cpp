/*
 * Reads and writes settings under HKEY_CURRENT_USER, at a path built from a company and a profile
 * name or given whole as an override. Each call opens its key only for that call through CRegKey,
 * which closes it on scope exit. Reads go through QueryValue for raw bytes; the typed readers
 * check the registry type and report Missing, WrongType or Ok. The Get functions keep the caller's
 * default on anything but Ok, and writes create missing keys.
 */
#include "framework/Profile.h"

#include <cstring>

namespace {

// Used until SetRegistryKey or SetProfileName change them; an empty overridePath means the built
// path applies.
struct ProfileNames {
    std::wstring company = L"Talvori Software";
    std::wstring profile = L"Mora Vantis\\6.0";
    std::wstring overridePath;
};

ProfileNames& Names()
{
    static ProfileNames names;
    return names;
}

std::wstring SectionPath(const wchar_t* section)
{
    std::wstring path = GetProfileKeyPath();
    // A null or empty section names the profile key itself; section "Window" adds "\Window" to the
    // profile path.
    if (section && *section)
        path += L"\\" + std::wstring(section);
    return path;
}

// Closes the key when it goes out of scope.
class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    bool Open(const wchar_t* section)
    {
        // Query access only: Open serves reads and Create serves writes.
        return RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_QUERY_VALUE, &m_key) ==
               ERROR_SUCCESS;
    }
    bool Create(const wchar_t* section)
    {
        // Creates any missing keys along the path and opens the last with write access only.
        return RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                               nullptr, &m_key, nullptr) == ERROR_SUCCESS;
    }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// The raw bytes and type of a value; false when it cannot be read.
bool QueryValue(const wchar_t* section, const wchar_t* entry, DWORD& type, std::vector<BYTE>& bytes)
{
    CRegKey key;
    // A null entry or a missing key both read as Missing to the callers.
    if (!entry || !key.Open(section))
        return false;
    // The value may grow between the two calls; ask again until it fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The first call only measures; a value of size zero is then read with a null buffer.
        DWORD size = 0;
        if (RegQueryValueExW(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return false;
        bytes.resize(size);
        LONG result = RegQueryValueExW(key.Get(), entry, nullptr, &type, size ? bytes.data() : nullptr, &size);
        if (result == ERROR_SUCCESS) {
            bytes.resize(size);
            return true;
        }
        if (result != ERROR_MORE_DATA)
            return false;
    }
    // After four measurements that kept falling short, the read counts as failed.
    return false;
}

bool SetValue(const wchar_t* section, const wchar_t* entry, DWORD type, const void* data, size_t size)
{
    CRegKey key;
    // Larger sizes do not fit the DWORD that RegSetValueExW takes.
    if (!entry || size > MAXDWORD || !key.Create(section))
        return false;
    return RegSetValueExW(key.Get(), entry, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
}

} // namespace

void SetRegistryKey(const std::wstring& company) { Names().company = company; }

void SetProfileName(const std::wstring& profileName) { Names().profile = profileName; }

std::wstring GetProfileKeyPath()
{
    const ProfileNames& names = Names();
    // A non-empty override is the whole path; company and profile names are ignored.
    if (!names.overridePath.empty())
        return names.overridePath;
    return L"Software\\" + names.company + L"\\" + names.profile;
}

void SetProfileKeyPathOverride(const std::wstring& path) { Names().overridePath = path; }

ProfileRead ReadProfileInt(const wchar_t* section, const wchar_t* entry, int& value)
{
    DWORD type = 0;
    std::vector<BYTE> bytes;
    if (!QueryValue(section, entry, type, bytes))
        return ProfileRead::Missing;
    // A REG_DWORD of another length is WrongType rather than read in part.
    if (type != REG_DWORD || bytes.size() != sizeof(DWORD))
        return ProfileRead::WrongType;
    DWORD stored = 0;
    memcpy(&stored, bytes.data(), sizeof(stored));
    // Written ints are stored as their bit pattern, so -1 is stored as MAXDWORD and read back as
    // -1.
    value = static_cast<int>(stored);
    return ProfileRead::Ok;
}

ProfileRead ReadProfileString(const wchar_t* section, const wchar_t* entry, std::wstring& value)
{
    DWORD type = 0;
    std::vector<BYTE> bytes;
    if (!QueryValue(section, entry, type, bytes))
        return ProfileRead::Missing;
    // REG_EXPAND_SZ and REG_MULTI_SZ values are WrongType, not converted.
    if (type != REG_SZ)
        return ProfileRead::WrongType;
    // The stored text need not end in a terminator, and may hold one early or an odd byte.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    // Seven bytes holding "ab", a terminator and an odd byte give 7 / 2 = 3 units, cut at the null
    // to "ab".
    size_t end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    value = std::move(text);
    return ProfileRead::Ok;
}

ProfileRead ReadProfileBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& data)
{
    DWORD type = 0;
    std::vector<BYTE> bytes;
    if (!QueryValue(section, entry, type, bytes))
        return ProfileRead::Missing;
    if (type != REG_BINARY)
        return ProfileRead::WrongType;
    data = std::move(bytes);
    return ProfileRead::Ok;
}

int GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    // ReadProfileInt writes value only on Ok, so a missing or mistyped entry leaves the default.
    int value = defaultValue;
    ReadProfileInt(section, entry, value);
    return value;
}

std::wstring GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue)
{
    std::wstring value(defaultValue ? defaultValue : L"");
    ReadProfileString(section, entry, value);
    return value;
}

bool GetProfileBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& data)
{
    // ReadProfileBinary writes only on Ok, so on false data is left empty.
    data.clear();
    return ReadProfileBinary(section, entry, data) == ProfileRead::Ok;
}

bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    DWORD stored = static_cast<DWORD>(value);
    return SetValue(section, entry, REG_DWORD, &stored, sizeof(stored));
}

bool WriteProfileString(const wchar_t* section, const wchar_t* entry, const std::wstring& value)
{
    // The size includes the terminator, as REG_SZ data carries it.
    return SetValue(section, entry, REG_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
}

bool WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const void* data, size_t size)
{
    // An empty value still hands RegSetValueExW a valid pointer rather than whatever data holds.
    static const BYTE empty = 0;
    return SetValue(section, entry, REG_BINARY, size ? data : &empty, size);
}
