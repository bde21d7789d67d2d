#pragma once
// The values of the section "Options" as rows of a table: each row names a
// stored value, the member it fills and what a reader takes. An option object's
// Load and Save walk its one table.

#include <windows.h>

#include <climits>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct COptionValue {
    const wchar_t* name;
    // Numbers are stored as REG_DWORD and converted to the member's type on
    // reading (low 16 bits of a short, low 8 of a BYTE, non-zero for a bool) and
    // back to a 32-bit number on writing. Floats are 4 bytes of REG_BINARY; texts
    // REG_SZ, a fixed buffer taking what fits.
    std::variant<int*, LONG*, bool*, DWORD*, short*, BYTE*, float*, std::wstring*, std::span<wchar_t>> member;
    // A stored number or float outside lo..hi is refused.
    double lo = INT_MIN;
    double hi = INT_MAX;
    // Virtual-key code (0-255) in the low word, MOD_ALT | MOD_CONTROL | MOD_SHIFT in the high word.
    bool hotKey = false;
};

// One function per kind of value.
COptionValue IntValue(const wchar_t* name, int& member, int lo = INT_MIN, int hi = INT_MAX);
COptionValue IntValue(const wchar_t* name, LONG& member, int lo = INT_MIN, int hi = INT_MAX);
// Any non-zero value is true; written as 0 or 1.
COptionValue FlagValue(const wchar_t* name, bool& member);
// A COLORREF 0x00BBGGRR: the high byte must be 0.
COptionValue ColourValue(const wchar_t* name, COLORREF& member);
COptionValue HotKeyValue(const wchar_t* name, DWORD& member);
// Exactly 4 bytes of an IEEE 754 single, finite and within lo..hi.
COptionValue FloatValue(const wchar_t* name, float& member, float lo, float hi);
COptionValue TextValue(const wchar_t* name, std::wstring& member);
// Keeps as much of the text as fits before the buffer's terminator.
COptionValue TextValue(const wchar_t* name, std::span<wchar_t> buffer);
// The low 16 bits as a signed number; written widened with its sign.
COptionValue ShortValue(const wchar_t* name, short& member);
// The low 8 bits.
COptionValue ByteValue(const wchar_t* name, BYTE& member);

// Reads the values in table order. A value that is not stored leaves its member
// as it was; so does a stored value of the wrong type or out of range, whose name
// is then added to the rejected list.
void ReadOptionValues(const std::vector<COptionValue>& values, std::vector<std::wstring>& rejected);
// Writes the values in table order; a failed write is not reported.
void WriteOptionValues(const std::vector<COptionValue>& values);
