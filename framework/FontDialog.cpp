/*
 * The dialog works on a copy, so the caller's font changes only when the dialog reports success.
 */
#include "framework/FontDialog.h"
#include "framework/SystemLibraries.h"

bool ChooseFontDialog(HWND owner, LOGFONTW& font, DWORD flags)
{
    LOGFONTW chosen = font;
    CHOOSEFONTW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpLogFont = &chosen;
    request.Flags = flags | CF_INITTOLOGFONTSTRUCT;
    if (!LoadedChooseFont(&request))
        return false;
    font = chosen;
    return true;
}
