#pragma once
// The language list of the General options page and the switch of the
// language while the program runs. No windows: the caller announces each
// change of the language id.

#include "core/Language.h"

#include <functional>
#include <string>
#include <vector>

// One language the user can choose: the text shown and the language id.
struct LanguageChoice {
    std::wstring text;
    int id = 0;
};

// English and the built-in Russian, then every index entry of another id whose
// file in folder (the language folder, with its trailing backslash) loads, in
// key order. Texts are in the current language: an entry's English name when
// the dictionary translates it, else its native name for the language in force
// and its English name for the others.
std::vector<LanguageChoice> ListLanguageChoices(const CLanguage& language, const LanguageIndex& index,
                                                const std::wstring& folder);

// What a switch to id needs: nothing for English (0) and the built-in Russian
// (1), the file of the first index entry with the id otherwise. False when
// there is no such entry or its file does not load; nothing has changed then.
bool LoadLanguageForSwitch(int id, const LanguageIndex& index, const std::wstring& folder, LanguagePairs& pairs);

// Called after each change of the language id, with the id in force before.
using LanguageAnnouncer = std::function<void(int previousId)>;

// Puts id in force. The windows are first told with the id 0 and the old
// dictionary, which turns their texts back into English; then the new
// dictionary and id are put in force and the windows told again. pairs are the
// translations LoadLanguageForSwitch gave. False when the dictionary refused
// them; the old language is in force again then.
bool ApplyLanguageSwitch(CLanguage& language, int id, const LanguagePairs& pairs, const LanguageAnnouncer& announce);
