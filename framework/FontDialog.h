#pragma once
// The system's font dialog (ChooseFontW).

#include <windows.h>
#include <commdlg.h>

// Opens the font dialog on font, owned by owner, with the CF_ flags given
// (CF_INITTOLOGFONTSTRUCT is added). True on OK, with font set to the choice;
// false with font unchanged when the user cancels.
bool ChooseFontDialog(HWND owner, LOGFONTW& font, DWORD flags = CF_SCREENFONTS);
