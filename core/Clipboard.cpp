/*
 * Puts text on the clipboard as Unicode and ANSI text, opened for the window that a registered
 * getter gives. Each format is copied into its own movable global block. SetClipboardBlock hands
 * that block to the clipboard or frees it.
 */
#include "core/InterfaceHelpers.h"

#include "core/Language.h"
#include "core/Paths.h"
#include "framework/MessageBox.h"

#include <cstring>

namespace {

MainWindowGetter g_mainWindow = nullptr;

// A block that cannot be allocated or locked is skipped; the other format may still go.
void PutCopy(UINT format, const void* data, size_t bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block)
        return;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return;
    }
    std::memcpy(target, data, bytes);
    GlobalUnlock(block);
    SetClipboardBlock(format, block);
}

} // namespace

void SetMainWindowGetter(MainWindowGetter getter) { g_mainWindow = getter; }

// Either way the caller must not touch block afterwards.
bool SetClipboardBlock(UINT format, HGLOBAL block)
{
    // Only a block the clipboard accepted belongs to the system.
    if (SetClipboardData(format, block))
        return true;
    GlobalFree(block);
    return false;
}

void CopyTextToClipboard(const std::wstring& text)
{
    if (text.empty())
        return;
    // With no getter registered the clipboard opens with no owner window.
    HWND owner = g_mainWindow ? g_mainWindow() : nullptr;
    if (!OpenClipboard(owner)) {
        std::wstring message = L"Cannot open Clipboard";
        AppLanguage().Translate(message);
        AppMessageBox(message, MB_OK);
        return;
    }
    EmptyClipboard();
    // The size counts the terminating null: "ab" takes 3 wide characters, 6 bytes.
    PutCopy(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    const std::string ansi = WideToAnsi(text.c_str());
    // An empty conversion result leaves only the Unicode format set.
    if (!ansi.empty())
        PutCopy(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    CloseClipboard();
}
