/*
 * Reads and writes options in the profile's options section. Each COptionValue pairs a name with a
 * pointer to one member, typed as a variant, plus limits and a hot-key flag. ReadOptionValues
 * dispatches each value to CValueReader by the member's type; a value that is stored but has the
 * wrong type, size or range is not copied, and its name goes to rejected. WriteOptionValues
 * dispatches each value to CValueWriter in the same way.
 */
#include "core/OptionValues.h"

#include "core/Options.h"
#include "framework/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

COptionValue IntValue(const wchar_t* name, int& member, int lo, int hi)
{
    return {name, &member, double(lo), double(hi)};
}

COptionValue IntValue(const wchar_t* name, LONG& member, int lo, int hi)
{
    return {name, &member, double(lo), double(hi)};
}

COptionValue FlagValue(const wchar_t* name, bool& member) { return {name, &member}; }

// The range refuses a stored colour with any bit above the low 24 set, such as 0x01000000.
COptionValue ColourValue(const wchar_t* name, COLORREF& member) { return {name, &member, 0, 0x00FFFFFF}; }

COptionValue HotKeyValue(const wchar_t* name, DWORD& member)
{
    return {.name = name, .member = &member, .hotKey = true};
}

COptionValue FloatValue(const wchar_t* name, float& member, float lo, float hi) { return {name, &member, lo, hi}; }

COptionValue TextValue(const wchar_t* name, std::wstring& member) { return {name, &member}; }

COptionValue TextValue(const wchar_t* name, std::span<wchar_t> buffer) { return {name, buffer}; }

COptionValue ShortValue(const wchar_t* name, short& member) { return {name, &member}; }

COptionValue ByteValue(const wchar_t* name, BYTE& member) { return {name, &member}; }

namespace {

// Only Alt, Ctrl and Shift may be set in the high word and the key must fit in a byte:
// Ctrl+Shift+F5 is 0x00060074 and passes, and adding MOD_WIN (8) fails.
bool IsHotKey(DWORD key)
{
    const DWORD ours = MOD_ALT | MOD_CONTROL | MOD_SHIFT;
    return (HIWORD(key) & ~ours) == 0 && LOWORD(key) <= 0xFF;
}

// Reads one value into its member, by the member's type.
class CValueReader {
public:
    CValueReader(const COptionValue& value, std::vector<std::wstring>& rejected) : m_value(value), m_rejected(rejected)
    {
    }

    // The overloads for float, string and span are not templates, so they win for those types and
    // this one gets only the integer members.
    template <typename Number> void operator()(Number* member) const
    {
        int stored = 0;
        // The stored int is compared with the double limits, so a value outside them leaves the
        // member at its old value and is reported.
        if (Taken(ReadProfileInt(kOptionsSection, m_value.name, stored)) &&
            Accepted(stored >= m_value.lo && stored <= m_value.hi &&
                     (!m_value.hotKey || IsHotKey(static_cast<DWORD>(stored)))))
            *member = static_cast<Number>(stored);
    }

    void operator()(float* member) const
    {
        std::vector<BYTE> bytes;
        float stored = 0;
        // Exactly four bytes are accepted; any other length is refused before it is copied.
        if (!Taken(ReadProfileBinary(kOptionsSection, m_value.name, bytes)) ||
            !Accepted(bytes.size() == sizeof(stored)))
            return;
        memcpy(&stored, bytes.data(), sizeof(stored));
        // NaN fails both comparisons as well.
        if (Accepted(std::isfinite(stored) && stored >= m_value.lo && stored <= m_value.hi))
            *member = stored;
    }

    void operator()(std::wstring* member) const { Taken(ReadProfileString(kOptionsSection, m_value.name, *member)); }

    void operator()(std::span<wchar_t> buffer) const
    {
        std::wstring text;
        if (!Taken(ReadProfileString(kOptionsSection, m_value.name, text)))
            return;
        // Leaves room for the terminator: an 8-character buffer takes 7 characters of a
        // 12-character text, then a zero.
        const size_t length = std::min(text.size(), buffer.size() - 1);
        wmemcpy(buffer.data(), text.c_str(), length);
        buffer[length] = L'\0';
    }

private:
    // True for a value read; a value of the wrong type is refused.
    bool Taken(ProfileRead result) const
    {
        // WrongType is reported, and Ok alone is taken; any other result leaves the member and the
        // list alone.
        Accepted(result != ProfileRead::WrongType);
        return result == ProfileRead::Ok;
    }
    // A refused value's name goes to the rejected list.
    bool Accepted(bool good) const
    {
        if (!good)
            m_rejected.emplace_back(m_value.name);
        return good;
    }

    const COptionValue& m_value;
    std::vector<std::wstring>& m_rejected;
};

// Writes one member as its value.
class CValueWriter {
public:
    explicit CValueWriter(const wchar_t* name) : m_name(name) {}

    template <typename Number> void operator()(const Number* member) const
    {
        WriteProfileInt(kOptionsSection, m_name, static_cast<int>(*member));
    }

    void operator()(const float* member) const
    {
        // x86-64 keeps floats little-endian, as the stored value is.
        WriteProfileBinary(kOptionsSection, m_name, member, sizeof(*member));
    }

    void operator()(const std::wstring* member) const { WriteProfileString(kOptionsSection, m_name, *member); }

    // Writes the buffer up to its first zero character.
    void operator()(std::span<wchar_t> buffer) const { WriteProfileString(kOptionsSection, m_name, buffer.data()); }

private:
    const wchar_t* m_name;
};

} // namespace

void ReadOptionValues(const std::vector<COptionValue>& values, std::vector<std::wstring>& rejected)
{
    for (const COptionValue& value : values)
        std::visit(CValueReader(value, rejected), value.member);
}

void WriteOptionValues(const std::vector<COptionValue>& values)
{
    for (const COptionValue& value : values)
        std::visit(CValueWriter(value.name), value.member);
}
