#pragma once
// Reading what another process alone can read: the driver loads its probe
// (e2e_probe.dll, beside the driver) into the program's process and runs the
// probe's functions there on threads of their own.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The captions of the window's menu bar, "&" included; false when they could not be read.
bool ReadMenuBar(DWORD pid, HWND window, std::vector<std::wstring>& captions);

// Whether the process has loaded the module (base name); false when its modules could not be read.
bool IsModuleLoaded(DWORD pid, const wchar_t* name, bool& loaded);

} // namespace e2e
