#pragma once
// Local times as the alarm list's date and time cells show them.

#include <windows.h>

#include <string>

// The time rounded to the nearest second (halves up). No format:
// "yyyy.mm.dd hh:mm:ss". A format follows wcsftime in the C locale ("%b" is
// "Jan" to "Dec", Russian under the built-in Russian language); a date outside
// the years 100 to 9999 or with fields out of range gives "Invalid DateTime".
std::wstring FormatSystemTime(const SYSTEMTIME& time, const wchar_t* format);

// Every English month abbreviation (case-sensitive) becomes the Russian one.
void ReplaceMonthNamesRussian(std::wstring& text);
