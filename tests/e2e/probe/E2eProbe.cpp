// A probe the end-to-end driver loads into the program's process: some things
// (a window's menu) can be read only from inside the process that owns them.
// Each export runs on a thread of its own that the driver starts there.

#include "E2eProbe.h"

extern "C" __declspec(dllexport) DWORD WINAPI ReadMenuBar(void* parameter)
{
    auto* request = static_cast<e2e::MenuBarRequest*>(parameter);
    HMENU menu = GetMenu(request->window);
    const int count = menu ? GetMenuItemCount(menu) : -1;
    request->count = count;
    for (int i = 0; i < count && i < e2e::kProbeMaxItems; ++i)
        GetMenuStringW(menu, static_cast<UINT>(i), request->captions[i], e2e::kProbeMaxText, MF_BYPOSITION);
    return count >= 0 ? 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
