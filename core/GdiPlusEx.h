#pragma once
// The GDI+ session of the process. Every file that draws with GDI+ includes
// this header for the GDI+ declarations too.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

class GdiPlusEx {
public:
    constexpr GdiPlusEx() = default;
    GdiPlusEx(const GdiPlusEx&) = delete;
    GdiPlusEx& operator=(const GdiPlusEx&) = delete;
    // Ends the session when it was started; runs among the static destructors.
    virtual ~GdiPlusEx();

    // Starts GDI+ once at start-up and gives its status. Only a start that
    // succeeded counts: the drawing code does no GDI+ work otherwise.
    Gdiplus::Status Startup();

    bool started = false;
    ULONG_PTR token = 0;
};

// Built before any code runs, so that it outlives every GDI+ object of the program.
extern constinit GdiPlusEx g_gdiPlus;

// Seam for tests: the call that starts GDI+. nullptr restores GdiplusStartup.
using GdiplusStartupCall = Gdiplus::Status(WINAPI*)(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                                                    Gdiplus::GdiplusStartupOutput* output);
void SetGdiplusStartupForTests(GdiplusStartupCall call);
