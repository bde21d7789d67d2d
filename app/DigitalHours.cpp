#include "app/DigitalHours.h"

#include "core/OptionsClock.h"

#include <algorithm>
#include <climits>
#include <cwctype>

namespace {

constexpr int kDefaultHours = 12;

} // namespace

bool ParseHoursText(const std::wstring& text, long long& hours)
{
    size_t i = 0;
    size_t end = text.size();
    while (i < end && std::iswspace(text[i]))
        ++i;
    while (end > i && std::iswspace(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    if (i == end)
        return false;
    long long value = 0;
    for (; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        const int digit = text[i] - L'0';
        value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
    }
    hours = negative ? -value : value;
    return true;
}

bool SpinHoursText(std::wstring& text, int delta)
{
    long long hours = 0;
    if (!ParseHoursText(text, hours))
        return false;
    // Both are far from the ends of the 64-bit range, so the difference cannot overflow.
    hours = std::clamp<long long>(hours, INT_MIN, INT_MAX) - delta;
    text = std::to_wstring(std::clamp<long long>(hours, 1, kMaxAlarmIntervalHours));
    return true;
}

int HoursForOptions(const std::wstring& text, int showAlarmTime)
{
    long long hours = 0;
    if (!ParseHoursText(text, hours))
        hours = 0;
    hours = std::clamp<long long>(hours, -kMaxAlarmIntervalHours, kMaxAlarmIntervalHours);
    if (hours <= 0 && showAlarmTime != 0)
        return kDefaultHours;
    return static_cast<int>(hours);
}
