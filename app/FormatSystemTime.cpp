/*
 * Turns a SYSTEMTIME into the text of the alarm list. The time is first rounded to whole seconds
 * through its tick count. It is then printed either in a fixed numeric form or through wcsftime,
 * after a range check and conversion to a tm. Under the Russian language id, a format that asks
 * for %b has its English month abbreviations replaced afterwards.
 */
#include "app/FormatSystemTime.h"

#include "core/DateTime.h"
#include "core/Language.h"
#include "core/Strings.h"

#include <cstdint>
#include <ctime>
#include <cwchar>

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr int kRussianLanguage = 1;
// The longest text the formatter gives, and a buffer beyond it: some
// runtimes cut an overlong text instead of failing.
constexpr size_t kMaxFormatted = 255;
constexpr size_t kFormatBuffer = 1024;

bool IsDateTimeValid(const SYSTEMTIME& t)
{
    return t.wYear >= 100 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
           t.wDay <= GetDaysInMonth(t.wMonth, t.wYear) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
}

std::wstring FormatWithCLibrary(const SYSTEMTIME& t, const wchar_t* format)
{
    if (!IsDateTimeValid(t))
        return L"Invalid DateTime";
    SYSTEMTIME weekday = t;
    weekday.wDayOfWeek = 7; // computed from the date
    tm fields{};
    fields.tm_year = t.wYear - 1900;
    fields.tm_mon = t.wMonth - 1;
    fields.tm_mday = t.wDay;
    fields.tm_hour = t.wHour;
    fields.tm_min = t.wMinute;
    fields.tm_sec = t.wSecond;
    fields.tm_wday = GetDayOfWeek(weekday);
    // tm_yday counts the days of the year before this date: for 3 March of a leap year the loop
    // adds 31 + 29 and the line below adds 2, giving 62.
    for (int month = 1; month < t.wMonth; ++month)
        fields.tm_yday += GetDaysInMonth(month, t.wYear);
    fields.tm_yday += t.wDay - 1;
    wchar_t buffer[kFormatBuffer] = {};
    const size_t length = wcsftime(buffer, kFormatBuffer, format, &fields);
    // A zero count, or a text longer than kMaxFormatted by either the returned count or the
    // buffer's own length, gives an empty string rather than the invalid-date text.
    if (length == 0 || length > kMaxFormatted || wcslen(buffer) > kMaxFormatted)
        return std::wstring();
    return buffer;
}

} // namespace

std::wstring FormatSystemTime(const SYSTEMTIME& time, const wchar_t* format)
{
    SYSTEMTIME t = time;
    uint64_t count = 0;
    // When either conversion fails, the time is used unrounded, exactly as given.
    if (SystemTimeToCount(time, count)) {
        // Halves round up: a remainder of 5,000,000 ticks moves to the next second, while
        // 4,999,999 stays in the same second.
        const uint64_t seconds = count / kTicksPerSecond + (count % kTicksPerSecond >= kTicksPerSecond / 2 ? 1 : 0);
        SYSTEMTIME rounded{};
        if (CountToSystemTime(seconds * kTicksPerSecond, rounded))
            t = rounded;
    }
    std::wstring text;
    if (!format) {
        FormatString(text, L"%04i.%02i.%02i %02i:%02i:%02i", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                     t.wSecond);
        return text;
    }
    text = FormatWithCLibrary(t, format);
    // The month names are replaced only when the format contains %b.
    if (AppLanguage().m_nLanguage == kRussianLanguage && wcsstr(format, L"%b"))
        ReplaceMonthNamesRussian(text);
    return text;
}

void ReplaceMonthNamesRussian(std::wstring& text)
{
    static const wchar_t* const kMonths[12][2] = {
        {L"Jan", L"янв"}, {L"Feb", L"фев"}, {L"Mar", L"мар"}, {L"Apr", L"апр"}, {L"May", L"май"}, {L"Jun", L"июн"},
        {L"Jul", L"июл"}, {L"Aug", L"авг"}, {L"Sep", L"сен"}, {L"Oct", L"окт"}, {L"Nov", L"ноя"}, {L"Dec", L"дек"},
    };
    for (const auto& month : kMonths) {
        const std::wstring english = month[0];
        const std::wstring russian = month[1];
        // The search resumes after the inserted text, so a replacement is never matched again. An
        // abbreviation is replaced wherever it occurs, inside longer words too.
        for (size_t pos = text.find(english); pos != std::wstring::npos; pos = text.find(english, pos)) {
            text.replace(pos, english.size(), russian);
            pos += russian.size();
        }
    }
}
