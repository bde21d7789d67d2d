#pragma once
// The standard user-interface font: the system's message font, made once and
// kept for the run. Labels, the date picker and the grid use it.

#include <windows.h>

#include <string>

// Never null: falls back to the stock GUI font.
HFONT GetUiFont();

// The size of a line of text in that font on the screen.
SIZE MeasureUiText(const std::wstring& text);
