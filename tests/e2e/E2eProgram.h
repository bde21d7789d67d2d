#pragma once
// Starting the real program for a road and waiting for its clock.

#include "E2eRoads.h"
#include "E2eSupport.h"

#include <windows.h>

namespace e2e {

// Starts the program (remembered for the cleanup) and waits for its clock;
// both are checked under the name of the run. The process handle (close it),
// or null when either failed.
HANDLE StartAndWaitForClock(CChecks& checks, const CRoadContext& road, DWORD& pid, HWND& clock, const wchar_t* run);

} // namespace e2e
