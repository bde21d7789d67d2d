#pragma once
// The report list's column widths, kept at 96 dpi as a binary value of the section
// "Options": n (unsigned 32-bit), then n signed 32-bit widths, little-endian.

#include <windows.h>

#include <cstddef>
#include <vector>

// A reader takes at most this many stored widths.
inline constexpr size_t kMaxStoredColumnWidths = 1024;

// max(1.0, ScaleX(96) / 96.0): on-screen pixels per stored pixel.
double ColumnWidthFactor();

// Each width becomes width / factor, rounded half away from zero.
std::vector<BYTE> EncodeColumnWidths(const std::vector<int>& widths, double factor);
// Accepts only data of exactly 4 + 4 × n bytes; the first 1024 widths are multiplied
// by factor, rounded half away from zero, and raised to 0 when negative. widths is
// emptied first; false (and no widths) when the data is refused.
bool DecodeColumnWidths(const BYTE* data, size_t size, double factor, std::vector<int>& widths);

// The width of every column of a report-mode list view, in column order, replaces
// widths; a list without columns leaves widths untouched.
void GetReportColumnWidths(HWND listView, std::vector<int>& widths);

// Writes the widths under valueName at 96 dpi; a failed write is not reported.
void SaveReportColumnWidths(const std::vector<int>& widths, const wchar_t* valueName);
// Reads the widths stored under valueName for this screen's DPI. False when the
// value is missing, of the wrong type or size; true with no widths when n is 0.
bool ReadReportColumnWidths(const wchar_t* valueName, std::vector<int>& widths);
