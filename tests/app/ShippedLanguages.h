#pragma once
// The languages the program ships, for tests that look at every text in each:
// English, the built-in Russian and every file of the shipped "lang" folder.

#include "core/Language.h"

#include "common/ScratchFolder.h"

#include <string>
#include <vector>

namespace apptest {

// A language the program ships: English (id 0), the built-in Russian (id 1),
// or a file of the shipped "lang" folder.
struct ShippedLanguage {
    std::wstring name;
    int id = 0;
    std::string key; // of the language file; empty for the built-in ones
};

// Copies the shipped "lang" folder into the folder and names every language
// the program ships.
void CopyShippedLanguages(testutil::CScratchFolder& folder, std::vector<ShippedLanguage>& shipped);
// The texts of the language's file in the folder; none for a built-in one.
void ReadLanguage(const testutil::CScratchFolder& folder, const ShippedLanguage& language, LanguagePairs& pairs);
// The application's texts in the language, its file read from the folder.
void UseLanguage(const testutil::CScratchFolder& folder, const ShippedLanguage& language);

} // namespace apptest
