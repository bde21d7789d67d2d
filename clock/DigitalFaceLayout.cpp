/*
 * Turns distances, font heights and measured text boxes into the digital face's texts and window
 * size, without touching any window.
 */
#include "clock/DigitalFaceLayout.h"

#include "clock/FaceGeometry.h"
#include "core/Strings.h"

#include <algorithm>
#include <cmath>

std::wstring FormatCountDown(int64_t seconds, bool withSeconds)
{
    // A time already past shows as its distance, without a sign.
    if (seconds < 0)
        seconds = -seconds;
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    std::wstring text;
    // Example: 3725 seconds gives 01:02:05, or 01:02 without seconds; 36000 gives 10:00:00.
    if (withSeconds)
        FormatString(text, hours < 10 ? L"%.2I64d:%.2I64d:%.2I64d" : L"%I64d:%.2I64d:%.2I64d", hours, minutes % 60,
                     seconds % 60);
    else
        FormatString(text, hours <= 9 ? L"%.2I64d:%.2I64d" : L"%I64d:%.2I64d", hours, minutes % 60);
    return text;
}

int DigitalFontPoints(int tenthsOfPoint) { return std::max(1, RoundHalfAway(tenthsOfPoint * 0.1)); }

SIZE DigitalTextExtent(float timeWidth, float timeHeight, float alarmWidth, float alarmHeight)
{
    constexpr float kRoom = 1.1f;
    const float width = kRoom * timeWidth + kRoom * alarmWidth;
    // Example: widths 100 and 50 give 110 + 55 = 165; the height is floored, not rounded.
    return SIZE{RoundHalfAway(width), static_cast<LONG>(std::floor(std::max(timeHeight, alarmHeight)))};
}

bool DigitalWindowSize(SIZE text, SIZE& window)
{
    if (text.cx <= 0 || text.cy <= 0)
        return false;
    window = SIZE{text.cx + 10, text.cy};
    return true;
}
