#include "core/OptionValues.h"

#include "core/Options.h"
#include "framework/Profile.h"

#include <cmath>
#include <cstring>

bool COptionsReader::Taken(ProfileRead result, const wchar_t* name)
{
    if (result == ProfileRead::WrongType)
        Reject(name);
    return result == ProfileRead::Ok;
}

bool COptionsReader::Int(const wchar_t* name, int& value, int lo, int hi)
{
    int stored = 0;
    if (!Taken(ReadProfileInt(kOptionsSection, name, stored), name))
        return false;
    if (stored < lo || stored > hi) {
        Reject(name);
        return false;
    }
    value = stored;
    return true;
}

bool COptionsReader::Flag(const wchar_t* name, bool& value)
{
    int stored = 0;
    if (!Int(name, stored))
        return false;
    value = stored != 0;
    return true;
}

bool COptionsReader::Colour(const wchar_t* name, COLORREF& value)
{
    int stored = 0;
    if (!Int(name, stored, 0, 0x00FFFFFF))
        return false;
    value = static_cast<COLORREF>(stored);
    return true;
}

bool COptionsReader::HotKey(const wchar_t* name, DWORD& value)
{
    int stored = 0;
    if (!Int(name, stored))
        return false;
    DWORD key = static_cast<DWORD>(stored);
    const DWORD modifiers = HIWORD(key);
    if ((modifiers & ~static_cast<DWORD>(MOD_ALT | MOD_CONTROL | MOD_SHIFT)) != 0 || LOWORD(key) > 0xFF) {
        Reject(name);
        return false;
    }
    value = key;
    return true;
}

bool COptionsReader::Float(const wchar_t* name, float& value, float lo, float hi)
{
    std::vector<BYTE> bytes;
    if (!Taken(ReadProfileBinary(kOptionsSection, name, bytes), name))
        return false;
    float stored = 0;
    if (bytes.size() != sizeof(stored)) {
        Reject(name);
        return false;
    }
    memcpy(&stored, bytes.data(), sizeof(stored));
    // NaN fails both comparisons as well.
    if (!std::isfinite(stored) || !(stored >= lo && stored <= hi)) {
        Reject(name);
        return false;
    }
    value = stored;
    return true;
}

bool COptionsReader::Text(const wchar_t* name, std::wstring& value)
{
    return Taken(ReadProfileString(kOptionsSection, name, value), name);
}

void WriteOptionInt(const wchar_t* name, int value) { WriteProfileInt(kOptionsSection, name, value); }

void WriteOptionFlag(const wchar_t* name, bool value) { WriteProfileInt(kOptionsSection, name, value ? 1 : 0); }

void WriteOptionFloat(const wchar_t* name, float value)
{
    // x86-64 keeps floats little-endian, as the stored value is.
    BYTE bytes[sizeof(float)];
    memcpy(bytes, &value, sizeof(bytes));
    WriteProfileBinary(kOptionsSection, name, bytes, sizeof(bytes));
}

void WriteOptionText(const wchar_t* name, const std::wstring& value)
{
    WriteProfileString(kOptionsSection, name, value);
}
