#pragma once
// Lengths given at 96 dots per inch, scaled to the screen's logical DPI, and the
// primary screen's size.

#include <windows.h>

// v × dpi / 96 rounded to the nearest integer, halves away from zero (as MulDiv
// rounds); at 96 dpi or less v is returned unchanged.
int ScaleByDpi(int v, int dpi);

// Horizontal lengths with the horizontal DPI, vertical ones with the vertical DPI.
int ScaleX(int v);
int ScaleY(int v);

// The screen's logical DPI (LOGPIXELSX / LOGPIXELSY).
int GetScreenDpiX();
int GetScreenDpiY();

// The primary screen's size in pixels (SM_CXSCREEN, SM_CYSCREEN).
SIZE GetPrimaryScreenSize();

// Seams for tests: hold the DPI or the screen size still. 0, 0 restores the real one.
void SetDpiOverride(int dpiX, int dpiY);
void SetScreenSizeOverride(int width, int height);
