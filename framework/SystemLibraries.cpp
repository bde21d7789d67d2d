#include "framework/SystemLibraries.h"

namespace {

// Only from the system folder: a DLL of the same name beside the program or
// in the current folder is never taken.
HMODULE SystemLibrary(const wchar_t* name)
{
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE Comdlg32()
{
    static const HMODULE library = SystemLibrary(L"comdlg32.dll");
    return library;
}

HMODULE Winmm()
{
    static const HMODULE library = SystemLibrary(L"winmm.dll");
    return library;
}

template <typename Function>
Function Find(HMODULE library, const char* name)
{
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

template <typename Request>
BOOL CallDialog(const char* name, Request* request)
{
    using Function = BOOL(WINAPI*)(Request*);
    static const Function function = Find<Function>(Comdlg32(), name);
    return function ? function(request) : FALSE;
}

} // namespace

BOOL LoadedGetOpenFileName(OPENFILENAMEW* request) { return CallDialog("GetOpenFileNameW", request); }
BOOL LoadedGetSaveFileName(OPENFILENAMEW* request) { return CallDialog("GetSaveFileNameW", request); }
BOOL LoadedChooseColor(CHOOSECOLORW* request) { return CallDialog("ChooseColorW", request); }
BOOL LoadedChooseFont(CHOOSEFONTW* request) { return CallDialog("ChooseFontW", request); }

BOOL LoadedPlaySound(const wchar_t* sound, HMODULE module, DWORD flags)
{
    using Function = BOOL(WINAPI*)(const wchar_t*, HMODULE, DWORD);
    static const Function function = Find<Function>(Winmm(), "PlaySoundW");
    return function ? function(sound, module, flags) : FALSE;
}

UINT LoadedWaveOutGetNumDevs()
{
    using Function = UINT(WINAPI*)();
    static const Function function = Find<Function>(Winmm(), "waveOutGetNumDevs");
    return function ? function() : 0;
}
