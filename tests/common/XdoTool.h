#pragma once
// Real X input under Xvfb through xdotool, which Wine starts as a Unix
// program. Wine passes no exit code back (and, started from a test program,
// reports a failure although xdotool runs), so callers wait for the effect of
// the input, never for xdotool itself. Header only, so that the end-to-end
// driver can use it as well.

#include <windows.h>

#include <string>

namespace testutil {

inline constexpr wchar_t kXdotoolPath[] = L"Z:\\usr\\bin\\xdotool";

// Starts "xdotool <arguments>" (one chain of commands, run in order); false
// when xdotool is not installed.
inline bool StartXdotool(const std::wstring& arguments)
{
    if (GetFileAttributesW(kXdotoolPath) == INVALID_FILE_ATTRIBUTES)
        return false;
    std::wstring commandLine = L"xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // Wine may run the Unix program yet report a failure without handles.
    if (CreateProcessW(kXdotoolPath, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return true;
}

// " mousemove x y" in screen coordinates, to chain after other commands.
inline std::wstring XdoMoveTo(POINT at)
{
    return L" mousemove " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y);
}

} // namespace testutil
