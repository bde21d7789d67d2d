/*
 * Splits printf-style formats into their conversions and compares the conversions of a translation
 * with those of its English text. IsTranslationFormatSafe first asks IsFormatText whether the
 * English is a format at all. It then rejects a translation that holds any unsafe conversion and
 * accepts one only when its list of conversions equals the English one.
 */
#include "core/FormatCheck.h"

#include <algorithm>

namespace {

bool IsFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsLength(wchar_t c) { return c == L'h' || c == L'l' || c == L'L' || c == L'w' || c == L'j' || c == L'z' || c == L't'; }

// Digits or one "*" at pos.
void SkipCount(const std::wstring& s, size_t& pos)
{
    if (pos < s.size() && s[pos] == L'*') {
        ++pos;
        return;
    }
    while (pos < s.size() && IsDigit(s[pos]))
        ++pos;
}

} // namespace

std::vector<std::wstring> GetFormatConversions(const std::wstring& format)
{
    std::vector<std::wstring> conversions;
    size_t pos = 0;
    while ((pos = format.find(L'%', pos)) != std::wstring::npos) {
        size_t start = pos++;
        // "%%" is skipped whole, so "%%d" yields no conversion.
        if (pos < format.size() && format[pos] == L'%') {
            ++pos;
            continue;
        }
        while (pos < format.size() && IsFlag(format[pos]))
            ++pos;
        SkipCount(format, pos);
        if (pos < format.size() && format[pos] == L'.') {
            ++pos;
            SkipCount(format, pos);
        }
        // Length prefixes may repeat: "%-5.2I64d" passes flag "-", width 5, precision ".2" and
        // "I64" before the type "d"; an "I" without 32 or 64 is taken alone.
        while (pos < format.size()) {
            if (IsLength(format[pos])) {
                ++pos;
            } else if (format[pos] == L'I') {
                ++pos;
                if (format.compare(pos, 2, L"64") == 0 || format.compare(pos, 2, L"32") == 0)
                    pos += 2;
            } else {
                break;
            }
        }
        // The type: whatever character follows, even one the formatter rejects,
        // so that two texts compare the same way the formatter reads them.
        if (pos < format.size())
            ++pos;
        conversions.push_back(format.substr(start, pos - start));
    }
    return conversions;
}

bool IsUnsafeConversion(const std::wstring& conversion)
{
    return conversion.find(L'*') != std::wstring::npos || (conversion.size() > 1 && conversion.back() == L'n');
}

bool IsFormatText(const std::wstring& text)
{
    static const std::wstring kTypes = L"cCdiouxXeEfFgGaAnpsSZ";
    if (text.find(L"%%") != std::wstring::npos)
        return true;
    const std::vector<std::wstring> conversions = GetFormatConversions(text);
    return std::any_of(conversions.begin(), conversions.end(), [](const std::wstring& conversion) {
        // A lone "%", as in "Zoom to 100%", has size 1 and does not count; "50% done" does, since
        // "% d" reads as a space flag and type "d".
        return conversion.size() > 1 && kTypes.find(conversion.back()) != std::wstring::npos;
    });
}

bool IsTranslationFormatSafe(const std::wstring& english, const std::wstring& translation)
{
    if (!IsFormatText(english))
        return true;
    std::vector<std::wstring> ours = GetFormatConversions(translation);
    if (std::any_of(ours.begin(), ours.end(), IsUnsafeConversion))
        return false;
    // Vector equality needs the same count, order and spelling: "%d" against "%i", or "%s %d"
    // against "%d %s", is refused.
    return ours == GetFormatConversions(english);
}
