#pragma once
// Pieces of the application's start-up that need no window: each can be tried
// on its own.

#include "core/Language.h"
#include "core/Options.h"

#include <string>

// The box text of a second copy: "%s is already loaded." with the product
// name, in the built-in Russian when the user's locale name is exactly "ru-RU"
// (whatever language the stored settings name, which are not read yet).
std::wstring GetAlreadyLoadedText(const CLanguage& language, const std::wstring& localeName);
// The user's default locale name ("en-US"); empty when the system has none.
std::wstring GetUserLocaleName();

// Puts the stored language in force and returns its id. A language listed in
// the index of folder (with its trailing backslash) is loaded from its file;
// the entries with the stored id are tried in key order until one loads. When
// none does, English (0) or the built-in Russian (1) needs no file; any other
// stored id gives English. Nothing is shown for a failed file.
int SelectStartLanguage(CLanguage& language, int storedId, const std::wstring& folder);

// One log line for each stored option value that the last Load refused.
void LogRejectedOptions(const COptions& options);

// The arguments after the program's name; empty when there are none.
std::wstring GetCommandLineArguments(const wchar_t* commandLine);
