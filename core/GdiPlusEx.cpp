/*
 * Starts GDI+ for the process and shuts it down among the static destructors, but only when a
 * start succeeded.
 */
#include "core/GdiPlusEx.h"

constinit GdiPlusEx g_gdiPlus;

GdiPlusEx::~GdiPlusEx()
{
    if (started)
        Gdiplus::GdiplusShutdown(token);
}

namespace {

GdiplusStartupCall g_startupForTests = nullptr;

} // namespace

void SetGdiplusStartupForTests(GdiplusStartupCall call) { g_startupForTests = call; }

Gdiplus::Status GdiPlusEx::Startup()
{
    started = false;
    try {
        Gdiplus::GdiplusStartupInput input; // version 1, no debug callback, nothing suppressed
        ULONG_PTR newToken = 0;
        const Gdiplus::Status status =
            (g_startupForTests ? g_startupForTests : Gdiplus::GdiplusStartup)(&newToken, &input, nullptr);
        if (status == Gdiplus::Ok) {
            token = newToken;
            started = true;
        }
        return status;
    } catch (...) {
        return Gdiplus::GenericError;
    }
}
