#pragma once
// Reading and writing single values of the section "Options", with the checks
// that keep a bad stored value from reaching the program.

#include "framework/Profile.h"

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

// Reads values into members. A value that is not stored leaves the member as it
// was; so does a stored value of the wrong type or out of range, whose name is
// then added to the rejected list. Each method is true when it took a stored value.
class COptionsReader {
public:
    explicit COptionsReader(std::vector<std::wstring>& rejected) : m_rejected(rejected) {}

    bool Int(const wchar_t* name, int& value, int lo = INT_MIN, int hi = INT_MAX);
    // Any non-zero value is true.
    bool Flag(const wchar_t* name, bool& value);
    // A COLORREF 0x00BBGGRR: the high byte must be 0.
    bool Colour(const wchar_t* name, COLORREF& value);
    // Virtual-key code (0-255) in the low word, MOD_ALT | MOD_CONTROL | MOD_SHIFT in the high word.
    bool HotKey(const wchar_t* name, DWORD& value);
    // Exactly 4 bytes of an IEEE 754 single, finite and within lo..hi.
    bool Float(const wchar_t* name, float& value, float lo, float hi);
    bool Text(const wchar_t* name, std::wstring& value);

private:
    // True for a value read; a value of the wrong type is rejected.
    bool Taken(ProfileRead result, const wchar_t* name);
    void Reject(const wchar_t* name) { m_rejected.emplace_back(name); }

    std::vector<std::wstring>& m_rejected;
};

// Writers; a failed write is not reported.
void WriteOptionInt(const wchar_t* name, int value);
void WriteOptionFlag(const wchar_t* name, bool value);
void WriteOptionFloat(const wchar_t* name, float value);
void WriteOptionText(const wchar_t* name, const std::wstring& value);
