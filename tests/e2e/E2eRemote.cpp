/*
 * Reads state inside the program's process by loading the driver's probe DLL there and running its
 * exports on remote threads. ProbeFunction loads the probe locally to learn an export's offset. If
 * the probe is not yet in the target, it loads it there with a remote LoadLibraryW, then applies
 * the offset to the remote base. ReadMenuBar allocates one block in the target that first carries
 * the probe's path and then the request, which the probe fills in place and the driver reads back.
 */
#include "E2eRemote.h"

#include "probe/E2eProbe.h"

#include <psapi.h>

namespace e2e {

namespace {

constexpr DWORD kProbeTimeoutMs = 10000;

std::wstring ProbePath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the driver's folder with its trailing backslash, so the probe is looked for beside the
    // driver.
    folder.erase(folder.find_last_of(L'\\') + 1);
    return folder + L"e2e_probe.dll";
}

// Runs function(parameter) on a new thread of the process; its exit code, or 0.
DWORD RunRemote(HANDLE process, LPTHREAD_START_ROUTINE function, void* parameter)
{
    HANDLE thread = CreateRemoteThread(process, nullptr, 0, function, parameter, 0, nullptr);
    if (!thread)
        return 0;
    DWORD code = 0;
    // A thread that has not ended within the timeout, or whose exit code cannot be read, gives 0,
    // the same as a failure; the thread itself is not stopped.
    if (WaitForSingleObject(thread, kProbeTimeoutMs) != WAIT_OBJECT_0 || !GetExitCodeThread(thread, &code))
        code = 0;
    CloseHandle(thread);
    return code;
}

HMODULE FindModule(HANDLE process, const wchar_t* name)
{
    HMODULE modules[512];
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules, sizeof(modules), &needed))
        return nullptr;
    // needed is in bytes and can exceed the array; only the first 512 modules are searched.
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
        wchar_t base[MAX_PATH] = {};
        if (GetModuleBaseNameW(process, modules[i], base, MAX_PATH) && _wcsicmp(base, name) == 0)
            return modules[i];
    }
    return nullptr;
}

// The probe's function in the process: the probe is loaded there once, and the
// function lies at the same offset from the probe's base as it does here.
LPTHREAD_START_ROUTINE ProbeFunction(HANDLE process, const char* name, void* scratch)
{
    const std::wstring path = ProbePath();
    HMODULE local = LoadLibraryW(path.c_str());
    auto* function = local ? reinterpret_cast<const BYTE*>(GetProcAddress(local, name)) : nullptr;
    if (!function)
        return nullptr;
    HMODULE remote = FindModule(process, L"e2e_probe.dll");
    if (!remote) {
        // Includes the terminating null so LoadLibraryW reads a complete string.
        const SIZE_T bytes = (path.size() + 1) * sizeof(wchar_t);
        auto* loader = reinterpret_cast<LPTHREAD_START_ROUTINE>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
        // LoadLibraryW's result comes back as the thread's exit code, and zero is taken as a
        // failed load.
        if (!WriteProcessMemory(process, scratch, path.c_str(), bytes, nullptr) || !RunRemote(process, loader, scratch))
            return nullptr;
        remote = FindModule(process, L"e2e_probe.dll");
    }
    if (!remote)
        return nullptr;
    // If the export lies 0x1200 past the local base, the remote function is the remote base plus
    // 0x1200.
    const auto offset = function - reinterpret_cast<const BYTE*>(local);
    return reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<BYTE*>(remote) + offset);
}

} // namespace

bool IsModuleLoaded(DWORD pid, const wchar_t* name, bool& loaded)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process)
        return false;
    HMODULE first = nullptr;
    DWORD needed = 0;
    // Enumerating into a single slot tests whether the module list can be read at all; loaded is
    // false whenever it cannot.
    const bool readable = EnumProcessModules(process, &first, sizeof(first), &needed) != FALSE;
    loaded = readable && FindModule(process, name) != nullptr;
    CloseHandle(process);
    return readable;
}

bool ReadMenuBar(DWORD pid, HWND window, std::vector<std::wstring>& captions)
{
    captions.clear();
    HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                     PROCESS_VM_READ | PROCESS_VM_WRITE,
                                 FALSE, pid);
    if (!process)
        return false;
    bool ok = false;
    // Sized for the request and also for a MAX_PATH path, because ProbeFunction first writes the
    // probe's path into this same block.
    void* memory = VirtualAllocEx(process, nullptr, sizeof(MenuBarRequest) + MAX_PATH * sizeof(wchar_t),
                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memory) {
        MenuBarRequest request{};
        request.window = window;
        LPTHREAD_START_ROUTINE read = ProbeFunction(process, kReadMenuBarExport, memory);
        // The request overwrites the path that ProbeFunction left in the block; the probe then
        // fills the request in place.
        if (read && WriteProcessMemory(process, memory, &request, sizeof(request), nullptr) &&
            RunRemote(process, read, memory) &&
            ReadProcessMemory(process, memory, &request, sizeof(request), nullptr)) {
            // count comes from the probe, so it is capped at kProbeMaxItems.
            for (int i = 0; i < request.count && i < kProbeMaxItems; ++i)
                captions.emplace_back(request.captions[i]);
            ok = true;
        }
        VirtualFreeEx(process, memory, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return ok;
}

} // namespace e2e
