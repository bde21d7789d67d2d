#pragma once
// The hints of the application's update broadcast.

#include <windows.h>

// The language changed; the extra argument carries the previous language id.
constexpr LPARAM HINT_LANGUAGE_CHANGED = 100;
// The alarm list changed.
constexpr LPARAM HINT_ALARMS_CHANGED = 101;
// Options of the clock's looks changed.
constexpr LPARAM HINT_OPTIONS_CHANGED = 102;
