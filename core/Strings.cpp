/*
 * Gathers the string helpers: printf-style formatting through msvcrt's wide formatter, splitting
 * and trimming, path backslashes, upper-casing and a natural-order compare. FormatString wraps
 * FormatStringV, which first asks a counting function for the length and then prints into a buffer
 * of that size. The formatter is loaded once, on first use, and a counter set for tests replaces
 * only the counting step. SplitString and SplitStringA share one splitter and differ only in their
 * delimiters and trim. CompareNatural builds on the local range compare and the digit reader.
 */
#include "core/Strings.h"

#include <climits>
#include <cstdarg>

const LCID g_lcidUser = GetUserDefaultLCID();

namespace {
using PrintFn = int(__cdecl*)(wchar_t*, size_t, const wchar_t*, va_list);

// MinGW's own stdio reads "%s" as a narrow string in wide functions; the
// program's format texts follow msvcrt, so its formatter is called directly.
struct MsvcrtFormatter {
    // Stays null when msvcrt.dll or its export cannot be found; FormatStringV then throws E_FAIL
    // for every non-null format.
    FormatCounter count = nullptr;
    PrintFn print = nullptr;

    MsvcrtFormatter()
    {
        HMODULE crt = LoadLibraryW(L"msvcrt.dll");
        if (crt) {
            count = reinterpret_cast<FormatCounter>(reinterpret_cast<void*>(GetProcAddress(crt, "_vscwprintf")));
            print = reinterpret_cast<PrintFn>(reinterpret_cast<void*>(GetProcAddress(crt, "_vsnwprintf")));
        }
    }
};

FormatCounter g_counterForTests = nullptr;

const MsvcrtFormatter& Formatter()
{
    // A function-local static, so the library is loaded at the first formatting call and both
    // lookups happen once for the whole run.
    static const MsvcrtFormatter formatter;
    return formatter;
}

// Only U+0020 counts, so the pieces of SplitString keep tabs and line breaks at their ends.
bool IsSpace(wchar_t c) { return c == L' '; }

template <typename Char>
bool IsDelimiter(Char c, const Char* delimiters)
{
    // An empty delimiter list matches nothing, so the whole text becomes one piece.
    for (const Char* d = delimiters; *d; ++d)
        if (*d == c)
            return true;
    return false;
}

template <typename Char, typename Trim>
bool SplitImpl(const Char* text, const Char* delimiters, std::vector<std::basic_string<Char>>& parts, Trim trim)
{
    parts.clear();
    if (!text || !*text)
        return false;
    std::basic_string<Char> all(text);
    bool onlyDelimiters = true;
    for (Char c : all)
        if (!IsDelimiter(c, delimiters)) {
            onlyDelimiters = false;
            break;
        }
    // A text made only of delimiters yields one part, the whole text after trimming, instead of
    // none: with delimiters "\n" the text "\n\n" gives the single part "\n\n".
    if (onlyDelimiters) {
        trim(all);
        parts.push_back(all);
        return true;
    }
    size_t pos = 0;
    while (pos < all.size()) {
        while (pos < all.size() && IsDelimiter(all[pos], delimiters))
            ++pos;
        size_t end = pos;
        while (end < all.size() && !IsDelimiter(all[end], delimiters))
            ++end;
        // Pieces that trim to nothing are dropped: splitting "a, ,b" at "," gives "a" and "b".
        if (end > pos) {
            std::basic_string<Char> piece = all.substr(pos, end - pos);
            trim(piece);
            if (!piece.empty())
                parts.push_back(piece);
        }
        pos = end;
    }
    return true;
}

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Folds only ASCII A to Z; every other letter compares by its code unit.
unsigned Fold(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return static_cast<unsigned>(c - L'A' + L'a');
    return static_cast<unsigned>(c);
}

// Compares [a, a+na) with [b, b+nb); the shorter text is smaller where one ends first.
int CompareRange(const wchar_t* a, size_t na, const wchar_t* b, size_t nb, bool fold)
{
    size_t n = na < nb ? na : nb;
    for (size_t k = 0; k < n; ++k) {
        unsigned ca = fold ? Fold(a[k]) : static_cast<unsigned>(a[k]);
        unsigned cb = fold ? Fold(b[k]) : static_cast<unsigned>(b[k]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (na == nb)
        return 0;
    return na < nb ? -1 : 1;
}

long long ReadNumber(const std::wstring& s, size_t& pos)
{
    long long value = 0;
    while (pos < s.size() && IsAsciiDigit(s[pos])) {
        // Once the value reaches INT_MAX no more digits are added, but the loop still steps over
        // them, so pos always ends past the whole run; "99999999999" returns INT_MAX.
        if (value < INT_MAX)
            value = value * 10 + (s[pos] - L'0');
        ++pos;
    }
    return value > INT_MAX ? INT_MAX : value;
}

} // namespace

void TrimSpaces(std::wstring& s)
{
    size_t begin = 0;
    while (begin < s.size() && IsSpace(s[begin]))
        ++begin;
    size_t end = s.size();
    while (end > begin && IsSpace(s[end - 1]))
        --end;
    // "  a b  " becomes "a b"; a text of only spaces becomes empty.
    s = s.substr(begin, end - begin);
}

void FormatStringV(std::wstring& out, const wchar_t* format, va_list args)
{
    if (!format)
        return;
    const MsvcrtFormatter& f = Formatter();
    if (!f.count || !f.print)
        throw CHResultException(E_FAIL);
    // The count and the print each consume a va_list, so each gets its own copy and args itself
    // stays unread.
    va_list counting;
    va_copy(counting, args);
    int needed = g_counterForTests ? g_counterForTests(format, counting) : f.count(format, counting);
    va_end(counting);
    if (needed < 0)
        throw CHResultException(E_FAIL);
    // Room for the terminator that the print writes after the text.
    std::wstring text(static_cast<size_t>(needed) + 1, L'\0');
    va_list printing;
    va_copy(printing, args);
    int written = f.print(text.data(), text.size(), format, printing);
    va_end(printing);
    if (written < 0)
        throw CHResultException(E_FAIL);
    // Drops the terminator; the swap is the only write to out and comes after both checks have
    // passed.
    text.resize(static_cast<size_t>(written));
    out.swap(text);
}

void FormatString(std::wstring& out, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    try {
        FormatStringV(out, format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void SetFormatCounterForTests(FormatCounter counter) { g_counterForTests = counter; }

bool SplitString(const wchar_t* text, const wchar_t* delimiters, std::vector<std::wstring>& parts)
{
    // A null delimiter list is read as empty, which keeps the whole text as one trimmed part.
    return SplitImpl<wchar_t>(text, delimiters ? delimiters : L"", parts, TrimSpaces);
}

bool SplitStringA(const char* text, std::vector<std::string>& parts)
{
    // The narrow split always cuts at commas and trims spaces from both ends: "x , y" gives "x"
    // and "y".
    return SplitImpl<char>(text, ",", parts, [](std::string& s) {
        TrimLeftA(s);
        TrimRightA(s);
    });
}

void TrimLeftA(std::string& s)
{
    // With no non-space character find returns npos and the whole text is erased.
    size_t begin = s.find_first_not_of(' ');
    s.erase(0, begin == std::string::npos ? s.size() : begin);
}

void TrimRightA(std::string& s)
{
    size_t end = s.find_last_not_of(' ');
    // npos means the text is all spaces, so it is erased from index 0; otherwise everything after
    // the last non-space goes.
    s.erase(end == std::string::npos ? 0 : end + 1);
}

void AddBackslash(std::wstring& path)
{
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
}

void RemoveBackslash(std::wstring& path)
{
    // Only one backslash is removed, so a path ending in two keeps one.
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
}

void ToUpperString(std::wstring& s)
{
    // CharUpperBuffW maps in place under the user's locale and never changes the length.
    if (!s.empty())
        CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
}

int CompareNatural(const std::wstring& a, const std::wstring& b, bool caseSensitive)
{
    // Only the first digit run of each text is read as a number; later runs compare as text.
    size_t i = a.empty() ? std::wstring::npos : a.find_first_of(L"0123456789");
    size_t j = b.empty() ? std::wstring::npos : b.find_first_of(L"0123456789");
    if (i != std::wstring::npos && j != std::wstring::npos) {
        // The texts before the digits decide first, folded unless caseSensitive: "file9" and
        // "file10" share "file", then 9 < 10 gives -1, while "a01" and "a1" read equal numbers and
        // equal empty rests and give 0.
        int prefix = CompareRange(a.data(), i, b.data(), j, !caseSensitive);
        if (prefix != 0)
            return prefix;
        long long na = ReadNumber(a, i);
        long long nb = ReadNumber(b, j);
        if (na != nb)
            return na > nb ? 1 : -1;
        // The rests after the digit runs always compare folded.
        return CompareRange(a.data() + i, a.size() - i, b.data() + j, b.size() - j, true);
    }
    // When either text has no digit, the whole texts compare as plain text.
    if (caseSensitive)
        return CompareRange(a.data(), a.size(), b.data(), b.size(), false);
    // Difference of the first folded units that differ; the terminator counts as 0.
    size_t n = a.size() > b.size() ? a.size() : b.size();
    for (size_t k = 0; k <= n; ++k) {
        unsigned ca = k < a.size() ? Fold(a[k]) : 0u;
        unsigned cb = k < b.size() ? Fold(b[k]) : 0u;
        if (ca != cb)
            return static_cast<int>(ca) - static_cast<int>(cb);
        if (ca == 0)
            break;
    }
    return 0;
}

bool GetDefaultFontFace(std::wstring& face)
{
    face = L"Segoe UI";
    return true;
}
