#pragma once
// What the end-to-end driver and its probe, loaded into the program's process,
// exchange through the program's memory. Plain data: the driver writes it
// with WriteProcessMemory and reads it back after the probe ran.

#include <windows.h>

namespace e2e {

inline constexpr int kProbeMaxItems = 16;
inline constexpr int kProbeMaxText = 64;

// The captions of a window's menu bar.
struct MenuBarRequest {
    HWND window;
    int count;
    wchar_t captions[kProbeMaxItems][kProbeMaxText];
};

// The name of the probe's function that fills a MenuBarRequest.
inline constexpr char kReadMenuBarExport[] = "ReadMenuBar";

} // namespace e2e
