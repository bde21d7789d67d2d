#pragma once
// The maker's web pages, and opening a page or a folder in the shell.

#include <windows.h>

#include <string>

// The addresses come from the program's string resources, the one place that names them.
std::wstring GetMakerWebSite();
// The help page in Russian for the built-in Russian (language id 1), else the other one.
std::wstring GetMakerHelpPage(int languageId);

// ShellExecute "open" of a folder, file or address; false when the shell cannot.
bool OpenInShell(HWND owner, const std::wstring& target);
