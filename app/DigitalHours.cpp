/*
 * Converts the digital page's hours text: SpinHoursText rewrites it on each spin click and
 * HoursForOptions turns it into the stored interval; both parse with ParseDialogInt64 and clamp to
 * kMaxAlarmIntervalHours.
 */
#include "app/DigitalHours.h"

#include "core/OptionsClock.h"
#include "framework/DialogDataExchange.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kDefaultHours = 12;

} // namespace

bool SpinHoursText(std::wstring& text, int delta)
{
    long long hours = 0;
    if (!ParseDialogInt64(text, hours))
        return false;
    // Both are far from the ends of the 64-bit range, so the difference cannot overflow.
    hours = std::clamp<long long>(hours, INT_MIN, INT_MAX) - delta;
    // Example: text "0" with delta 1 gives -1, which this clamp raises to 1.
    text = std::to_wstring(std::clamp<long long>(hours, 1, kMaxAlarmIntervalHours));
    return true;
}

int HoursForOptions(const std::wstring& text, int showAlarmTime)
{
    long long hours = 0;
    if (!ParseDialogInt64(text, hours))
        hours = 0;
    hours = std::clamp<long long>(hours, -kMaxAlarmIntervalHours, kMaxAlarmIntervalHours);
    if (hours <= 0 && showAlarmTime != 0)
        return kDefaultHours;
    return static_cast<int>(hours);
}
