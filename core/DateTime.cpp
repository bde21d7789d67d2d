/*
 * Calendar arithmetic on SYSTEMTIME records goes through a 100-nanosecond tick count since
 * 1601-01-01, built with civil-day formulas instead of the system's conversion calls. Each shift
 * converts a time to the count, adds or subtracts ticks and converts back. Months and years are
 * therefore stepped as whole-day counts of seconds. Separate paths convert local times to and from
 * Unix seconds through the system's time-zone rules. Others format times in the user locale and
 * load or save the registry DWORDs of kTimeValues, clamping each into range.
 */
#include "core/DateTime.h"

#include "core/Strings.h"

#include <oleauto.h>

#include <algorithm>

namespace {

// Null until SetLocalTimeSource registers a source; GetCurrentLocalTime then calls it instead of
// GetLocalTime.
LocalTimeSource g_localTimeSource = nullptr;

constexpr uint64_t kTicksPerSecond = 10000000ull;
constexpr uint64_t kTicksPerMs = 10000ull;
constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), any year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Years are counted from March, so the leap day falls at the year's end. Example: for
    // 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d)
{
    // The inverse of DaysFromCivil: it moves day 0 to 0000-03-01, splits the days into 400-year
    // eras of 146097 days, then recovers the year of the era, the March-based day of the year, and
    // the month.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

int WeekdayFromDays(int64_t days)
{
    // 1970-01-01 was a Thursday (4).
    int64_t w = (days + 4) % 7;
    // Example: day -5 gives (-1) % 7 = -1, raised to 6 (Saturday).
    return static_cast<int>(w < 0 ? w + 7 : w);
}

// Every conversion subtracts this, so day counts start at 1601 instead of 1970.
const int64_t kDaysTo1601 = DaysFromCivil(1601, 1, 1);

uint64_t MaxCount()
{
    // The last tick of 31 December of kLastCountYear: one tick before the next year's first day.
    static const uint64_t max = [] {
        const auto days = static_cast<uint64_t>(DaysFromCivil(kLastCountYear + 1, 1, 1) - kDaysTo1601);
        return days * kSecondsPerDay * kTicksPerSecond - 1;
    }();
    return max;
}

bool FieldsValid(const SYSTEMTIME& t)
{
    // The day limit depends on the month and year, so 29 February passes only in leap years;
    // wDayOfWeek is not checked.
    return t.wYear >= kFirstCountYear && t.wYear <= kLastCountYear && t.wMonth >= 1 && t.wMonth <= 12 &&
           t.wDay >= 1 && t.wDay <= GetDaysInMonth(t.wMonth, t.wYear) && t.wHour < 24 && t.wMinute < 60 &&
           t.wSecond < 60 && t.wMilliseconds < 1000;
}

// Shifts by a signed count of seconds, in 64 bits. Times the count cannot
// hold, and results after its last day, leave t unchanged; a result before
// its first instant stops there.
void ShiftSeconds(SYSTEMTIME& t, int64_t seconds)
{
    uint64_t count = 0;
    if (!SystemTimeToCount(t, count))
        return;
    if (seconds > 0) {
        const uint64_t delta = static_cast<uint64_t>(seconds) * kTicksPerSecond;
        // Compares delta with the room left instead of adding, so the sum can never overflow.
        if (delta > MaxCount() - count)
            return;
        count += delta;
    } else {
        const uint64_t delta = static_cast<uint64_t>(-seconds) * kTicksPerSecond;
        // Stops at tick 0, 1601-01-01 00:00:00, instead of wrapping round.
        count = count < delta ? 0 : count - delta;
    }
    CountToSystemTime(count, t);
}

} // namespace

void SetLocalTimeSource(LocalTimeSource source) { g_localTimeSource = source; }

void GetCurrentLocalTime(SYSTEMTIME& now)
{
    if (g_localTimeSource)
        g_localTimeSource(now);
    else
        GetLocalTime(&now);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GetDaysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return days[month - 1];
}

bool SystemTimeToCount(const SYSTEMTIME& t, uint64_t& count)
{
    if (!FieldsValid(t))
        return false;
    const int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay) - kDaysTo1601;
    const int64_t seconds = days * kSecondsPerDay + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
    count = static_cast<uint64_t>(seconds) * kTicksPerSecond + t.wMilliseconds * kTicksPerMs;
    return true;
}

bool CountToSystemTime(uint64_t count, SYSTEMTIME& t)
{
    if (count > MaxCount())
        return false;
    // Ticks below a millisecond are dropped, since the record holds milliseconds only.
    const uint64_t totalMs = count / kTicksPerMs;
    const int64_t totalSeconds = static_cast<int64_t>(totalMs / 1000);
    const int64_t days = totalSeconds / kSecondsPerDay + kDaysTo1601;
    const int64_t secondOfDay = totalSeconds % kSecondsPerDay;
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    // Recomputed from the day count, so every converted time carries the weekday of its date.
    t.wDayOfWeek = static_cast<WORD>(WeekdayFromDays(days));
    t.wHour = static_cast<WORD>(secondOfDay / 3600);
    t.wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    t.wSecond = static_cast<WORD>(secondOfDay % 60);
    t.wMilliseconds = static_cast<WORD>(totalMs % 1000);
    return true;
}

bool IsSystemTimeLessOrEqual(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    // Compares from year down to millisecond; wDayOfWeek is ignored, and equal times give true.
    const WORD SYSTEMTIME::*fields[] = {&SYSTEMTIME::wYear,   &SYSTEMTIME::wMonth,  &SYSTEMTIME::wDay,
                                        &SYSTEMTIME::wHour,   &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond,
                                        &SYSTEMTIME::wMilliseconds};
    for (auto field : fields)
        if (a.*field != b.*field)
            return a.*field < b.*field;
    return true;
}

void AddSeconds(SYSTEMTIME& t, int seconds)
{
    // Zero returns before any conversion, so even an out-of-range wDayOfWeek stays as given.
    if (seconds != 0)
        ShiftSeconds(t, seconds);
}

void SubtractSeconds(SYSTEMTIME& t, int seconds)
{
    if (seconds != 0)
        ShiftSeconds(t, -static_cast<int64_t>(seconds));
}

void AddOneMonth(SYSTEMTIME& t)
{
    const int length = GetDaysInMonth(t.wMonth, t.wYear);
    const int nextMonth = t.wMonth >= 12 ? 1 : t.wMonth + 1;
    const int nextYear = t.wMonth >= 12 ? t.wYear + 1 : t.wYear;
    const int nextLength = GetDaysInMonth(nextMonth, nextYear);
    // Steps by the current month's length, so the day of the month normally carries over. Example:
    // 31 January 2023 plus 31 days would reach 3 March; the overshoot 31 - 28 = 3 leaves 28 days,
    // landing on 28 February.
    int days = length;
    if (length == 31 && nextLength < 31) {
        // Days beyond the next month's end land on its last day.
        const int overshoot = t.wDay - nextLength;
        days = overshoot > 0 ? length - overshoot : length;
    }
    AddSeconds(t, days * 86400);
}

void AddOneYear(SYSTEMTIME& t)
{
    // The days until the same date a year later: 366 when a 29 February lies between. Example:
    // 2024-01-15 and 2023-03-01 both take 366. 2024-02-29 itself takes 365 and lands on
    // 2025-02-28.
    int days = 365;
    if (IsLeapYear(t.wYear)) {
        if (t.wMonth == 1 || (t.wMonth == 2 && t.wDay <= 28))
            days = 366;
    } else if (IsLeapYear(t.wYear + 1) && t.wMonth >= 3) {
        days = 366;
    }
    AddSeconds(t, days * 86400);
}

int GetDayOfWeek(const SYSTEMTIME& t)
{
    // A stored weekday of 0-6 is taken without checking it against the date; only larger values
    // are computed.
    if (t.wDayOfWeek < 7)
        return t.wDayOfWeek;
    return ComputeDayOfWeek(t);
}

int ComputeDayOfWeek(const SYSTEMTIME& t) { return WeekdayFromDays(DaysFromCivil(t.wYear, t.wMonth, t.wDay)); }

int64_t SystemTimeToTime(const SYSTEMTIME& t)
{
    // The range and result of the C library's mktime, reached without it:
    // local time to UTC through the system's time-zone rules.
    if (!FieldsValid(t) || t.wYear < 1970 || t.wYear > 3000)
        return -1;
    SYSTEMTIME local = t;
    // Milliseconds are dropped, so the result is whole seconds.
    local.wMilliseconds = 0;
    SYSTEMTIME utc{};
    // nullptr makes the call use the currently active time zone.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc))
        return -1;
    const int64_t days = DaysFromCivil(utc.wYear, utc.wMonth, utc.wDay);
    const int64_t seconds = days * kSecondsPerDay + utc.wHour * 3600 + utc.wMinute * 60 + utc.wSecond;
    static const int64_t kLast = DaysFromCivil(3001, 1, 1) * kSecondsPerDay - 1;
    // The zone offset can carry the UTC result out of range at either edge of the local range.
    if (seconds < 0 || seconds > kLast)
        return -1;
    return seconds;
}

bool TimeToSystemTime(int64_t seconds, SYSTEMTIME& t)
{
    static const int64_t kLast = DaysFromCivil(3001, 1, 1) * kSecondsPerDay - 1;
    if (seconds < 0 || seconds > kLast)
        return false;
    // kDaysTo1601 counts from 1970 back to 1601: negative.
    const uint64_t count = static_cast<uint64_t>(seconds - kDaysTo1601 * kSecondsPerDay) * kTicksPerSecond;
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    // Local years outside 1970..3000 are refused, so results stay within what SystemTimeToTime
    // accepts.
    if (!CountToSystemTime(count, utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ||
        local.wYear < 1970 || local.wYear > 3000)
        return false;
    local.wMilliseconds = 0;
    local.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(local));
    t = local;
    return true;
}

SYSTEMTIME& GetDefaultAlarmTime(SYSTEMTIME& t)
{
    t.wSecond = 0;
    t.wMilliseconds = 0;
    // Moves 25 minutes ahead, then up to the next multiple of 5 minutes. Example: 10:07 becomes
    // 10:32, then 10:35; 10:58 becomes 11:23, then 11:25.
    AddSeconds(t, 1500);
    int next = (t.wMinute / 5 + 1) * 5;
    // Minutes 55-59 would give 60, so the hour advances through a shift that rolls the day over
    // too. Example: 23:32 becomes 23:57, then 00:57 the next day, then 00:00.
    if (next == 60) {
        AddSeconds(t, 3600);
        next = 0;
    }
    t.wMinute = static_cast<WORD>(next);
    return t;
}

bool ValidateSystemTime(SYSTEMTIME& t)
{
    // Round-trips through an OLE variant date. The time is valid only if year through second all
    // come back unchanged, so an input that is refused or normalised fails. Milliseconds and
    // weekday are not compared, so they are cleared first.
    SYSTEMTIME in = t;
    in.wMilliseconds = 0;
    in.wDayOfWeek = 0;
    double variant = 0;
    if (!SystemTimeToVariantTime(&in, &variant))
        return false;
    SYSTEMTIME back{};
    if (!VariantTimeToSystemTime(variant, &back))
        return false;
    if (back.wYear != t.wYear || back.wMonth != t.wMonth || back.wDay != t.wDay || back.wHour != t.wHour ||
        back.wMinute != t.wMinute || back.wSecond != t.wSecond)
        return false;
    // On success, only the weekday is written back.
    t.wDayOfWeek = back.wDayOfWeek;
    return true;
}

std::wstring FormatTimeText(const SYSTEMTIME& t, bool withSeconds)
{
    wchar_t buffer[64] = {};
    // An empty string when the locale call fails, e.g. for a text longer than 63 characters.
    if (!GetTimeFormatW(g_lcidUser, withSeconds ? 0 : TIME_NOSECONDS, &t, nullptr, buffer, 64))
        return std::wstring();
    return buffer;
}

std::wstring FormatDateText(const SYSTEMTIME& t)
{
    wchar_t buffer[64] = {};
    GetDateFormatW(g_lcidUser, DATE_SHORTDATE, &t, nullptr, buffer, 64);
    // When the locale call fails the buffer stays empty, and a fixed day.month.year text such as
    // 05.03.2024 is built instead.
    if (buffer[0])
        return buffer;
    std::wstring text;
    FormatString(text, L"%02d.%02d.%04d", static_cast<int>(t.wDay), static_cast<int>(t.wMonth),
                 static_cast<int>(t.wYear));
    return text;
}

namespace {

bool ReadDword(HKEY key, const wchar_t* name, DWORD& value)
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    // Anything but an exact four-byte REG_DWORD leaves value untouched.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(data))
        return false;
    value = data;
    return true;
}

void WriteDword(HKEY key, const wchar_t* name, WORD field)
{
    DWORD data = field;
    // A failed write is ignored; SaveSystemTime returns true regardless.
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
}

} // namespace

WORD TimeFieldFromStored(const CTimeValue& value, long long stored, const SYSTEMTIME& t)
{
    // Example: for DateDay in February 2023 the range is 1..28, so a stored 31 becomes 28 and a
    // stored 0 becomes 1.
    const int high = value.high == kDaysOfTheMonth ? GetDaysInMonth(t.wMonth, t.wYear) : value.high;
    return static_cast<WORD>(std::clamp<long long>(stored, value.low, high));
}

void ClampDayToMonth(SYSTEMTIME& t)
{
    t.wDay = static_cast<WORD>(std::clamp<int>(t.wDay, 1, GetDaysInMonth(t.wMonth, t.wYear)));
}

bool LoadSystemTime(SYSTEMTIME& t, HKEY key)
{
    return LoadSystemTime(t, [key](const wchar_t* name, DWORD& value) { return ReadDword(key, name, value); });
}

bool LoadSystemTime(SYSTEMTIME& t, const StoredDwordReader& read)
{
    // Order matters: year and month are read before the day, whose upper bound comes from them.
    for (const CTimeValue& value : kTimeValues) {
        DWORD data = 0;
        // Stored numbers are signed: a stored 0xFFFFFFFF hour is -1 and becomes 0.
        if (read(value.name, data))
            t.*value.field = TimeFieldFromStored(value, static_cast<int>(data), t);
    }
    // The day kept from before may not exist in the month read: 31 February
    // can neither fire nor step to a next occurrence.
    ClampDayToMonth(t);
    // ValidateSystemTime sets the weekday when its round-trip succeeds; otherwise the weekday is
    // computed from the civil date.
    if (!ValidateSystemTime(t))
        t.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(t));
    return true;
}

bool SaveSystemTime(const SYSTEMTIME& t, HKEY key)
{
    for (const CTimeValue& value : kTimeValues)
        WriteDword(key, value.name, t.*value.field);
    return true;
}
