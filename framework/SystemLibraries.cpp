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

// Each wrapper keeps its own function in its own static: GetOpenFileNameW and
// GetSaveFileNameW share one signature, so a slot keyed by the type would
// serve whichever was looked up first to both.
template <typename Request>
using DialogFunction = BOOL(WINAPI*)(Request*);

template <typename Request>
BOOL CallDialog(DialogFunction<Request> function, Request* request)
{
    return function ? function(request) : FALSE;
}

} // namespace

BOOL LoadedGetOpenFileName(OPENFILENAMEW* request)
{
    static const auto function = Find<DialogFunction<OPENFILENAMEW>>(Comdlg32(), "GetOpenFileNameW");
    return CallDialog(function, request);
}

BOOL LoadedGetSaveFileName(OPENFILENAMEW* request)
{
    static const auto function = Find<DialogFunction<OPENFILENAMEW>>(Comdlg32(), "GetSaveFileNameW");
    return CallDialog(function, request);
}

BOOL LoadedChooseColor(CHOOSECOLORW* request)
{
    static const auto function = Find<DialogFunction<CHOOSECOLORW>>(Comdlg32(), "ChooseColorW");
    return CallDialog(function, request);
}

BOOL LoadedChooseFont(CHOOSEFONTW* request)
{
    static const auto function = Find<DialogFunction<CHOOSEFONTW>>(Comdlg32(), "ChooseFontW");
    return CallDialog(function, request);
}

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
