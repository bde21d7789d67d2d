/*
 * The DPI and the screen size come from the test overrides when those are positive, otherwise from
 * the system. The system DPI is read once from the screen device context and cached, with 96 as
 * the fallback when no context can be had.
 */
#include "framework/Dpi.h"

#include <climits>

namespace {

struct DisplayOverrides {
    int dpiX = 0;
    int dpiY = 0;
    int width = 0;
    int height = 0;
};

DisplayOverrides& Overrides()
{
    static DisplayOverrides overrides;
    return overrides;
}

// The system DPI is fixed for the life of a process that is not per-monitor aware.
POINT SystemDpi()
{
    static const POINT dpi = [] {
        POINT result{96, 96};
        if (HDC dc = GetDC(nullptr)) {
            result.x = GetDeviceCaps(dc, LOGPIXELSX);
            result.y = GetDeviceCaps(dc, LOGPIXELSY);
            ReleaseDC(nullptr, dc);
        }
        return result;
    }();
    return dpi;
}

} // namespace

int ScaleByDpi(int v, int dpi)
{
    // Nothing is enlarged at or below 96 dpi, and nothing is shrunk either.
    if (dpi <= 96)
        return v;
    long long product = static_cast<long long>(v) * dpi;
    // This rounds halves away from zero. For example, v = 1 at 144 dpi is 1.5, and (144 + 48) / 96
    // = 2; v = -1 gives (-144 - 48) / 96 = -2.
    long long scaled = product >= 0 ? (product + 48) / 96 : (product - 48) / 96;
    // A product in 64 bits can exceed int, so the result is clamped to the int range.
    if (scaled > INT_MAX)
        return INT_MAX;
    if (scaled < INT_MIN)
        return INT_MIN;
    return static_cast<int>(scaled);
}

int ScaleX(int v) { return ScaleByDpi(v, GetScreenDpiX()); }

int ScaleY(int v) { return ScaleByDpi(v, GetScreenDpiY()); }

int GetScreenDpiX()
{
    int dpi = Overrides().dpiX;
    return dpi > 0 ? dpi : SystemDpi().x;
}

int GetScreenDpiY()
{
    int dpi = Overrides().dpiY;
    return dpi > 0 ? dpi : SystemDpi().y;
}

SIZE GetPrimaryScreenSize()
{
    const DisplayOverrides& overrides = Overrides();
    // Both sizes must be positive; one zero falls back to the system metrics.
    if (overrides.width > 0 && overrides.height > 0)
        return SIZE{overrides.width, overrides.height};
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void SetDpiOverride(int dpiX, int dpiY)
{
    Overrides().dpiX = dpiX;
    Overrides().dpiY = dpiY;
}

void SetScreenSizeOverride(int width, int height)
{
    Overrides().width = width;
    Overrides().height = height;
}
