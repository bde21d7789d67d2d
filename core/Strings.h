#pragma once
// String helpers shared by every part of the program. Text inside the program
// is UTF-16 (std::wstring); narrow text appears only while UTF-8 files are parsed.

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// Raised by FormatString for a format the formatter rejects.
class CHResultException : public std::exception {
public:
    explicit CHResultException(HRESULT hr) : m_hr(hr) {}
    HRESULT Code() const { return m_hr; }
    const char* what() const noexcept override { return "HRESULT failure"; }

private:
    HRESULT m_hr;
};

// The user's default locale, taken once while the program starts. Every time
// and date text of the program is formatted with it.
extern const LCID g_lcidUser;

// printf-style formatting with the Microsoft runtime's conventions: "%s" takes a
// wide string, "%c" a wide character, "%I64i" a 64-bit integer. The result
// replaces out. A null format leaves out unchanged. Throws CHResultException
// (E_FAIL) when the formatter rejects the format; out is then unchanged.
void FormatString(std::wstring& out, const wchar_t* format, ...);
void FormatStringV(std::wstring& out, const wchar_t* format, va_list args);

// Seam for tests: msvcrt accepts every non-null format, so the rejection path
// is reached by a counting function that fails. nullptr restores msvcrt's.
using FormatCounter = int(__cdecl*)(const wchar_t* format, va_list args);
void SetFormatCounterForTests(FormatCounter counter);

bool SplitString(const wchar_t* text, const wchar_t* delimiters, std::vector<std::wstring>& parts);
// Takes the spaces off both ends; tabs and other white space stay.
void TrimSpaces(std::wstring& s);
bool SplitStringA(const char* text, std::vector<std::string>& parts);
void TrimLeftA(std::string& s);
void TrimRightA(std::string& s);

void AddBackslash(std::wstring& path);
void RemoveBackslash(std::wstring& path);

// Upper-cases in place with the user's default locale; one code unit stays one.
void ToUpperString(std::wstring& s);

// Natural order: the first digit runs of the two texts compare as numbers.
int CompareNatural(const std::wstring& a, const std::wstring& b, bool caseSensitive);

bool GetDefaultFontFace(std::wstring& face);

// An owned, zero-filled heap array.
template <typename T>
struct HeapBuffer {
    uint64_t size = 0;
    T* data = nullptr;

    HeapBuffer() = default;
    explicit HeapBuffer(uint64_t count) { Allocate(count); }
    ~HeapBuffer() { Free(); }
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;

    void Allocate(uint64_t count)
    {
        Free();
        data = new T[static_cast<size_t>(count)]();
        size = count;
    }
    void Free()
    {
        delete[] data;
        data = nullptr;
        size = 0;
    }
};
