/*
 * Keeps the registry of named roads and the context each road runs with. RegisterRoad fills a
 * function-local map and FindRoad looks a name up in it. The context writes the program's pid to
 * the state file, where RememberedProgram reads it back. Screenshots come from running
 * ImageMagick's import through Wine, optionally cropped to a rectangle or window.
 */
#include "E2eRoads.h"

#include "E2eSupport.h"

#include <cstdio>
#include <map>

namespace e2e {

namespace {

std::map<std::string, RoadFunction>& Roads()
{
    // A function-local static exists on first use, so registrations from other files' static
    // initialisers never reach an unbuilt map.
    static std::map<std::string, RoadFunction> roads;
    return roads;
}

} // namespace

CRoadContext::CRoadContext(std::wstring program, std::wstring state, std::wstring shots)
    : m_program(std::move(program)), m_state(std::move(state)), m_shots(std::move(shots))
{
}

void CRoadContext::RememberProgram(DWORD pid) const
{
    // The file is overwritten, so only the latest pid is remembered.
    WriteFileBytes(m_state, std::to_string(pid) + "\n");
}

bool CRoadContext::Screenshot(const std::wstring& fileName) const
{
    return Import(fileName, L"");
}

bool CRoadContext::Screenshot(const std::wstring& fileName, const RECT& area) const
{
    // Wine's screen is the X screen, pixel for pixel.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT shown{};
    // Clipping to the screen keeps the crop inside the captured image; an area wholly off the
    // screen makes no picture.
    if (!IntersectRect(&shown, &area, &screen)) {
        Say(L"  (no screenshot: " + fileName + L" would show nothing of the screen)");
        return false;
    }
    // A window at (-10, 20)-(190, 170) is cropped as 190x150+0+20; +repage drops the leftover
    // canvas offset and -strip the metadata.
    return Import(fileName, L" -crop " + std::to_wstring(shown.right - shown.left) + L"x" +
                                std::to_wstring(shown.bottom - shown.top) + L"+" + std::to_wstring(shown.left) +
                                L"+" + std::to_wstring(shown.top) + L" +repage -strip");
}

bool CRoadContext::Screenshot(const std::wstring& fileName, HWND window) const
{
    RECT area{};
    GetWindowRect(window, &area);
    return Screenshot(fileName, area);
}

bool CRoadContext::Import(const std::wstring& fileName, const std::wstring& options) const
{
    // Wine starts Unix programs too: ImageMagick's import takes the X screen.
    std::wstring unixPath = m_shots + L"/" + fileName;
    for (wchar_t& c : unixPath) {
        if (c == L'\\')
            c = L'/';
    }
    // The Z: drive maps to the Unix root, so Z:/tmp/x.png becomes /tmp/x.png for import.
    if (unixPath.rfind(L"Z:", 0) == 0)
        unixPath.erase(0, 2);
    const std::wstring windowsPath = ToWindowsPath(WideToUtf8(unixPath).c_str());
    // Deleting first means a file found afterwards was made by this run.
    DeleteFileW(windowsPath.c_str());
    std::wstring commandLine = L"import -window root" + options + L" \"" + unixPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\usr\\bin\\import", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        Say(L"  (no screenshot: import cannot start)");
        return false;
    }
    // After at most 30 seconds the code goes on to look for the file anyway.
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The exit code of a Unix program does not come through: look for the file.
    const bool made = WaitUntil([&] { return FileExists(windowsPath); }, 5000);
    Say(made ? L"  screenshot: " + unixPath : L"  (no screenshot made: " + unixPath + L")");
    return made;
}

bool RegisterRoad(const char* name, RoadFunction run)
{
    // A second registration under the same name replaces the first.
    Roads()[name] = run;
    return true;
}

RoadFunction FindRoad(const std::string& name)
{
    auto found = Roads().find(name);
    return found == Roads().end() ? nullptr : found->second;
}

DWORD RememberedProgram(const std::wstring& state)
{
    unsigned long pid = 0;
    // A missing file reads as empty, and sscanf then leaves pid at 0.
    std::sscanf(ReadFileBytes(state).c_str(), "%lu", &pid);
    return pid;
}

} // namespace e2e
