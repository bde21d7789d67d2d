#include "core/GdiPlusEx.h"

constinit GdiPlusEx g_gdiPlus;

GdiPlusEx::~GdiPlusEx()
{
    if (started)
        Gdiplus::GdiplusShutdown(token);
}

Gdiplus::Status GdiPlusEx::Startup()
{
    started = true;
    try {
        Gdiplus::GdiplusStartupInput input; // version 1, no debug callback, nothing suppressed
        return Gdiplus::GdiplusStartup(&token, &input, nullptr);
    } catch (...) {
        started = false;
        return Gdiplus::GenericError;
    }
}
