#pragma once
// Small helpers that several windows share: default placement, text that is cut
// to fit a cell, file dialogs, clipboard text, and the texts that describe hot
// keys, fonts and the widest sample time. They keep no state.

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

// Half the primary screen wide and high, centred horizontally, 40 pixels (at 96
// dpi) below the top.
void GetDefaultWindowPlacement(WINDOWPLACEMENT& placement);

// Cuts text from the left to "..." and the longest tail that fits width - 4
// pixels. buffer holds the zero-terminated text and has room for at least
// capacity characters plus the terminator; the shortened text is at most
// capacity characters long. True when the text fits or its shortened form was
// written; false (text unchanged) when a measurement fails or not even "..."
// fits the capacity.
bool CompactTextLeft(HDC hdc, wchar_t* buffer, size_t capacity, int width);

// Name buffers of the file dialogs, in characters.
inline constexpr DWORD kSaveDialogBuffer = 32768;
inline constexpr DWORD kOpenDialogBuffer = 65535;

// Everything a file dialog call takes, owning its texts. Filters come in the
// form "description|pattern|...|" and are handed to the system with zeros.
struct CFileDialogRequest {
    OPENFILENAMEW ofn{};
    std::wstring filter;
    std::wstring defaultExtension;
    std::wstring initialFolder;
    std::vector<wchar_t> fileName;

    CFileDialogRequest() = default;
    CFileDialogRequest(const CFileDialogRequest&) = delete;
    CFileDialogRequest& operator=(const CFileDialogRequest&) = delete;
};

// "a|b|" as "a\0b\0\0" (the trailing zero of the string ends the list).
std::wstring MakeDialogFilter(const std::wstring& filter);

void BuildSaveFileRequest(CFileDialogRequest& request, const std::wstring& initialName,
                          const std::wstring& defaultExtension, const std::wstring& filter,
                          const std::wstring& initialFolder);
void BuildOpenFileRequest(CFileDialogRequest& request, const std::wstring& defaultExtension,
                          const std::wstring& filter, const std::wstring& initialFolder, HWND owner);

// The saved path: the chosen one, with "." and the default extension added when
// it has none and the first filter is still selected.
std::wstring FinishSavePath(const std::wstring& chosen, DWORD filterIndex, const std::wstring& defaultExtension);

// True on OK, with path set; otherwise false and path unchanged.
bool SaveFileDialog(const std::wstring& initialName, const std::wstring& defaultExtension,
                    const std::wstring& filter, std::wstring& path, const std::wstring& initialFolder);
bool OpenFileDialog(const std::wstring& defaultExtension, const std::wstring& filter, std::wstring& path,
                    const std::wstring& initialFolder, HWND owner);

// Puts text on the clipboard as CF_UNICODETEXT and CF_TEXT; an empty text does
// nothing. Says "Cannot open Clipboard" when the clipboard is held elsewhere.
void CopyTextToClipboard(const std::wstring& text);

// Hands a global block to the open clipboard; a block it refuses is freed.
bool SetClipboardBlock(UINT format, HGLOBAL block);

// The clipboard's owner is the main window; the application tells how to find
// it (nullptr: no owner).
using MainWindowGetter = HWND (*)();
void SetMainWindowGetter(MainWindowGetter getter);

// Tenths of a point of a font height in pixels, at the screen's vertical DPI.
int FontHeightToPoints(int height);

// 23:00:00 (or 23:00) in the user's locale format: the widest time text of the
// digital face. Empty when the system call fails.
std::wstring FormatSampleTime(bool withSeconds);

// "Ctrl+Shift+Alt+" and the key's name for a stored hot key (virtual key in the
// low word, MOD_* in the high word); empty without a key. A tab in front when asked.
std::wstring HotKeyToText(DWORD hotKey, bool withTab);

// "Face Bold Italic, Underlined, 12 pt" of a font whose height is in HIMETRIC.
void GetFontDescription(const LOGFONTW& font, std::wstring& description);
