#include "clock/WndClock.h"

SIZE CWndClock::MeasureDigitalFace()
{
    // Nothing to measure yet: the digital window keeps its size.
    return SIZE{0, 0};
}

void CWndClock::DrawDigitalFace(HDC)
{
    // The digital face is not drawn yet; the window stays clear but clickable.
}

std::wstring CWndClock::FormatAlarmInfo()
{
    // No alarm text until the digital face is drawn.
    return {};
}
