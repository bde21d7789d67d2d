#pragma once
// Colour codes: a stored colour value may name a fixed colour of the
// program's table or a colour of the system's palette instead of an RGB value.

#include <windows.h>

// The COLORREF (0x00BBGGRR) that a stored colour value stands for.
COLORREF ResolveColorCode(int value);

// The palette colour of an index: 0-30 are the Windows system colours,
// 31-62 have no system colour and give the window text colour. Larger values
// are RGB colours and come back unchanged; negative ones give 0x7FFFFFFF.
COLORREF GetPaletteColor(int value);
