#pragma once
// System functions whose library is loaded on first use. Linked at start,
// comdlg32 brings the printer spooler and its libraries, and winmm the audio
// codecs, into every running clock: megabytes for dialogs and sounds that
// most runs never show or play. A library that cannot be loaded makes the
// call fail as the function itself fails (FALSE, or no sound devices), with
// the error code of the load.

#include <windows.h>

#include <commdlg.h>

BOOL LoadedGetOpenFileName(OPENFILENAMEW* request);
BOOL LoadedGetSaveFileName(OPENFILENAMEW* request);
BOOL LoadedChooseColor(CHOOSECOLORW* request);
BOOL LoadedChooseFont(CHOOSEFONTW* request);
BOOL LoadedPlaySound(const wchar_t* sound, HMODULE module, DWORD flags);
UINT LoadedWaveOutGetNumDevs();
