#pragma once
// The clock window's private messages and timers.

#include <windows.h>

// Sent: re-read every option that changes the clock's looks.
inline constexpr UINT WM_CLOCK_REFRESH = WM_USER + 1001;
// Posted by the tray callback with the callback's wParam and lParam.
inline constexpr UINT WM_CLOCK_TRAY_NOTIFY = WM_USER + 1002;
// wParam: index of the hide record; a negative index means the current quadrant.
inline constexpr UINT WM_CLOCK_SLIDE_OUT = WM_USER + 1008;
inline constexpr UINT WM_CLOCK_SLIDE_IN = WM_USER + 1009;
inline constexpr UINT WM_CLOCK_SLIDE_DONE = WM_USER + 1010;

inline constexpr UINT_PTR TIMER_CLOCK_TICK = 21;
inline constexpr UINT_PTR TIMER_AUTOHIDE_START = 22;
inline constexpr UINT_PTR TIMER_SLIDE_STEP = 23;
inline constexpr UINT_PTR TIMER_AUTOHIDE_CHECK = 24;
// One shot that starts the tick at 850 ms into a second, so the thread never
// sleeps waiting for that moment (it owns the desktop's low-level mouse hook).
inline constexpr UINT_PTR TIMER_CLOCK_PHASE = 25;

inline constexpr UINT kClockTickMs = 1000;
inline constexpr UINT kClockTickPhaseMs = 850;
inline constexpr UINT kAutoHideStartMs = 2000;
inline constexpr UINT kSlideStepMs = 80;
inline constexpr UINT kAutoHideCheckMs = 250;

// The class of the clock window; also how a second copy of the program finds the first.
inline constexpr wchar_t kClockClassName[] = L"MoravantisClass";
inline constexpr wchar_t kClockWindowTitle[] = L"Moravantis";

// The notification icon's callback message, registered at start-up under this name.
inline constexpr wchar_t kIconNotificationName[] = L"MoravantisIconNotification{4C7E2B19-8D3A-4F6E-A51B-93D0C6E27F48}";
extern const UINT g_wmIconNotification;
// Broadcast by a shell that has (re)started.
extern const UINT g_wmTaskbarCreated;
