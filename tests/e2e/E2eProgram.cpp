/*
 * Starts the program and records its pid for cleanup before waiting for the clock, reporting both
 * steps as checks. When the clock does not show, the process handle is closed before null is
 * returned.
 */
#include "E2eProgram.h"

#include <string>

namespace e2e {

HANDLE StartAndWaitForClock(CChecks& checks, const CRoadContext& road, DWORD& pid, HWND& clock, const wchar_t* run)
{
    HANDLE process = StartProgram(road.Program(), L"", pid);
    if (!checks.Check(process != nullptr, std::wstring(L"the program starts (") + run + L")"))
        return nullptr;
    road.RememberProgram(pid);
    clock = WaitForClock(pid);
    if (!checks.Check(clock != nullptr, std::wstring(L"the clock shows (") + run + L")")) {
        CloseHandle(process);
        return nullptr;
    }
    return process;
}

} // namespace e2e
