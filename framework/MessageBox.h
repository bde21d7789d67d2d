#pragma once
// The program's message box. Its caption is the application's name, which the
// application object sets (translated) at start-up and on a language change.

#include <windows.h>

#include <string>

int AppMessageBox(const std::wstring& text, UINT type = MB_OK);

void SetAppMessageBoxCaption(const std::wstring& caption);
const std::wstring& GetAppMessageBoxCaption();

// Seam for tests: every box goes to the handler instead of the screen.
// nullptr restores the real MessageBoxW.
using MessageBoxHandler = int (*)(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
void SetMessageBoxHandler(MessageBoxHandler handler);
