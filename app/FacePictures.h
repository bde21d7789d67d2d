#pragma once
// The round face's pictures and colour schemes, as the round-face options page
// offers them.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

// The six colours the page edits, in its order: hour, minute, second and alarm
// hands, hand edge, marks.
using FaceColors = std::array<COLORREF, 6>;

// Light hands and marks for a dark picture (the defaults), dark ones for a light picture.
inline constexpr FaceColors kDarkPictureScheme = {0xFF0080, 0xFF0080, 0xFFFFFF, 0x0000FF, 0xFFFFFF, 0xDCDCDC};
inline constexpr FaceColors kLightPictureScheme = {0x000000, 0x000000, 0x808080, 0x0000FF, 0xFFFFFF, 0x3C3C3C};

// The scheme that suits a picture of the mean luminance (0.0-1.0) when the
// colours are still the other built-in scheme exactly. False, colours
// unchanged, when they are already right or the user changed one of them.
bool SwitchSchemeForPicture(double luminance, FaceColors& colors);

// The picture files of the folder (.png, .jpg, .bmp, .gif in any case), as file
// names in the order of their paths compared without regard to case. False when
// the folder cannot be listed.
bool ListFacePictures(const std::wstring& folder, std::vector<std::wstring>& names);

// The path as the page compares and loads it: every "/" a backslash.
std::wstring WithBackslashes(std::wstring path);
