/*
 * Tests the display of times. FormatSystemTime rounds milliseconds to the nearest second, with
 * halves going up, and formats with the C library's codes. It is checked on the limits of valid
 * dates and on the swap to Russian month abbreviations, which happens only when the language id is
 * 1 and "%b" is used. ReplaceMonthNamesRussian is also tested on its own.
 */
#include "app/FormatSystemTime.h"

#include "core/Language.h"

#include "common/TestTime.h"

#include <gtest/gtest.h>

namespace {

// The weekday is left unknown, as the callers may leave it.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms = 0)
{
    SYSTEMTIME t = testutil::MakeTime(year, month, day, hour, minute, second, ms);
    // Valid weekdays run from 0 to 6, so 7 is an unknown weekday. A correct "%a" then proves the
    // weekday is worked out from the date.
    t.wDayOfWeek = 7;
    return t;
}

// The language id in force while it lives.
class CLanguageId {
public:
    // The language id is global: this object saves it and puts it back when it goes, even if an
    // expectation in between fails.
    explicit CLanguageId(int id) : m_nSaved(AppLanguage().m_nLanguage) { AppLanguage().m_nLanguage = id; }
    ~CLanguageId() { AppLanguage().m_nLanguage = m_nSaved; }

private:
    int m_nSaved;
};

} // namespace

TEST(FormatSystemTime, RoundsToTheNearestSecondHalvesUp)
{
    struct Case {
        SYSTEMTIME time;
        const wchar_t* expected;
    };
    // 23:59:59.500 rounds up across midnight into the next day, while .499 stays put. 999 ms
    // rounds 12:00:00 up to 12:00:01.
    const Case cases[] = {
        {Time(2001, 10, 17, 23, 59, 59, 500), L"2001.10.18 00:00:00"},
        {Time(2001, 10, 17, 23, 59, 59, 499), L"2001.10.17 23:59:59"},
        {Time(2024, 2, 29, 12, 0, 0, 999), L"2024.02.29 12:00:01"},
        {Time(2024, 12, 31, 23, 59, 59, 500), L"2025.01.01 00:00:00"},
        // Not a time the calendar knows: shown as it stands.
        {Time(2001, 13, 40, 25, 61, 61, 900), L"2001.13.40 25:61:61"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSystemTime(c.time, nullptr), c.expected);
}

TEST(FormatSystemTime, FormatFollowsTheCLibraryAndRussianMonthsOnlyForPercentB)
{
    const SYSTEMTIME october = Time(2001, 10, 17, 8, 5, 9);
    struct Case {
        int language;
        const wchar_t* format;
        const wchar_t* expected;
    };
    // Language 1 swaps the month only where "%b" made it. A literal "Oct" in the format stays as
    // written.
    const Case cases[] = {
        {0, L"%d %b %Y", L"17 Oct 2001"},
        {1, L"%d %b %Y", L"17 окт 2001"},
        {1, L"%d.%m.%Y Oct", L"17.10.2001 Oct"}, // no "%b": nothing is replaced
        {2, L"%d %b %Y", L"17 Oct 2001"},        // a file language keeps the C library's names
        {0, L"%H:%M:%S", L"08:05:09"},
        {0, L"%a %j", L"Wed 290"},
    };
    for (const Case& c : cases) {
        CLanguageId id(c.language);
        EXPECT_EQ(FormatSystemTime(october, c.format), c.expected) << c.format << " at " << c.language;
    }
    // 6 May 2024 is a Monday, even though the weekday field says 7.
    EXPECT_EQ(FormatSystemTime(Time(2024, 5, 6, 0, 0, 0), L"%a"), L"Mon") << "the weekday comes from the date";
}

TEST(FormatSystemTime, DatesOutsideTheRangeAreInvalid)
{
    // Year 99 lies below the valid range, while year 100 is the first year accepted.
    EXPECT_EQ(FormatSystemTime(Time(99, 12, 31, 0, 0, 0), L"%Y"), L"Invalid DateTime");
    EXPECT_EQ(FormatSystemTime(Time(100, 1, 1, 0, 0, 0), L"%d.%m"), L"01.01");
    EXPECT_EQ(FormatSystemTime(Time(9999, 12, 31, 23, 59, 59, 500), L"%Y"), L"Invalid DateTime")
        << "rounded into the year 10000";
    EXPECT_EQ(FormatSystemTime(Time(2001, 2, 30, 0, 0, 0), L"%d"), L"Invalid DateTime");
    // A 300-character format is longer than the formatter's 255-character limit, so the result is
    // empty rather than "Invalid DateTime".
    EXPECT_EQ(FormatSystemTime(Time(2001, 2, 1, 0, 0, 0), std::wstring(300, L'x').c_str()), L"")
        << "longer than the formatter's 255 characters";
}

TEST(FormatSystemTime, ReplacesEveryMonthAbbreviation)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // The swap is case-sensitive and also matches inside a word, as "Decade" shows, while "dec"
    // and "DEC" are left alone.
    const Case cases[] = {
        {L"Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", L"янв фев мар апр май июн июл авг сен окт ноя дек"},
        {L"DecDec", L"декдек"},
        {L"dec DEC Decade", L"dec DEC декade"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        ReplaceMonthNamesRussian(text);
        EXPECT_EQ(text, c.expected);
    }
}
