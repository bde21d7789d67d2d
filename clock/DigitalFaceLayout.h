#pragma once
// The digital face's rules that need no window: the count-down text, the
// font size and the window size from the measured texts.

#include <windows.h>

#include <cstdint>
#include <string>

// "hh:mm:ss" (or "hh:mm") of a distance in whole seconds; the hours take two
// digits below ten hours and as many as they need above.
std::wstring FormatCountDown(int64_t seconds, bool withSeconds);

// Whole points of the face font from tenths of a point; never below one
// point, so a stored height of 0 still gives a visible font.
int DigitalFontPoints(int tenthsOfPoint);

// Width: both texts at 110 % of their measured widths; height: the taller text.
SIZE DigitalTextExtent(float timeWidth, float timeHeight, float alarmWidth, float alarmHeight);

// The window for the measured texts: 10 pixels wider than they are. False
// when nothing could be measured; the window then keeps its size.
bool DigitalWindowSize(SIZE text, SIZE& window);
