#pragma once
// Roads of the end-to-end run. Each road is a file Road<Name>.cpp that drives
// the real program from start to exit as a user would, and is run by ctest as
// "e2e_<name>" (lower case) on its own, with the program's key deleted before
// and after:
//
//   E2E_ROAD(startup)
//   {
//       CChecks checks;
//       ... road.Program(), road.RememberProgram(pid), road.Screenshot(L"x.png") ...
//       return checks.Finish();
//   }

#include <windows.h>

#include <string>

namespace e2e {

class CRoadContext {
public:
    CRoadContext(std::wstring program, std::wstring state, std::wstring shots);

    // The real Moravantis.exe.
    const std::wstring& Program() const { return m_program; }
    // The process that cleanup ends should the road stop half-way.
    void RememberProgram(DWORD pid) const;
    // A picture of the whole screen in the screenshot folder, for a person to look at.
    bool Screenshot(const std::wstring& fileName) const;
    // Only the part of the screen given in screen coordinates (a window's rectangle),
    // small enough for the pictures in docs/.
    bool Screenshot(const std::wstring& fileName, const RECT& area) const;
    // Only the window, as it shows on the screen.
    bool Screenshot(const std::wstring& fileName, HWND window) const;

private:
    bool Import(const std::wstring& fileName, const std::wstring& options) const;

    std::wstring m_program;
    std::wstring m_state;
    std::wstring m_shots;
};

using RoadFunction = int (*)(const CRoadContext& road);
bool RegisterRoad(const char* name, RoadFunction run);
RoadFunction FindRoad(const std::string& name);
// The process a road remembered, or 0.
DWORD RememberedProgram(const std::wstring& state);

} // namespace e2e

#define E2E_ROAD(name)                                                                                          \
    static int E2eRoad_##name(const e2e::CRoadContext& road);                                                   \
    static const bool e2eRoadRegistered_##name = e2e::RegisterRoad(#name, &E2eRoad_##name);                     \
    static int E2eRoad_##name([[maybe_unused]] const e2e::CRoadContext& road)
