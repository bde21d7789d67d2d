// Driver of the end-to-end run: runs inside Wine in the test prefix, beside
// the real program, and watches it from outside as a user would.
//
//   e2e_driver road <name> <Moravantis.exe> <state file> <screenshot folder>
//       runs one road (a Road<Name>.cpp); exit code 0 when every check passed.
//   e2e_driver cleanup <Moravantis.exe> <state file>
//       ends a program left running and deletes the program's key.

#include "E2eRoads.h"
#include "E2eSupport.h"

#include <cstdio>
#include <string>

using namespace e2e;

namespace {

void EndProcess(DWORD pid)
{
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
    }
}

int Cleanup(const std::wstring& state)
{
    if (const DWORD pid = RememberedProgram(state))
        EndProcess(pid);
    // A copy that a road started without remembering it.
    if (HWND clock = FindWindowW(kClockClass, nullptr))
        EndProcess(WindowProcess(clock));
    DeleteTree(kProgramKey);
    DeleteFileW(state.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string step = argc > 1 ? argv[1] : "";
    if (step == "cleanup" && argc == 4)
        return Cleanup(ToWindowsPath(argv[3]));
    if (step == "road" && argc == 6) {
        RoadFunction run = FindRoad(argv[2]);
        if (!run) {
            std::fprintf(stderr, "unknown road %s\n", argv[2]);
            return 2;
        }
        const CRoadContext road(ToWindowsPath(argv[3]), ToWindowsPath(argv[4]), ToWindowsPath(argv[5]));
        return run(road);
    }
    std::fprintf(stderr, "usage: e2e_driver road <name> <Moravantis.exe> <state file> <screenshot folder>\n"
                         "       e2e_driver cleanup <Moravantis.exe> <state file>\n");
    return 2;
}
