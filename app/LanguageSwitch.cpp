#include "app/LanguageSwitch.h"

namespace {

const wchar_t kArabic[] = L"Arabic";
const wchar_t kArabicLanguage[] = L"Arabic Language";

bool IsBuiltIn(int id) { return static_cast<unsigned>(id) <= 1; }

std::wstring Translated(const CLanguage& language, const wchar_t* english)
{
    std::wstring text = english;
    language.Translate(text);
    return text;
}

std::wstring EntryText(const CLanguage& language, const LanguageInfo& info)
{
    std::wstring text = info.englishName;
    if (!language.Translate(text))
        text = info.id == language.m_nLanguage ? info.nativeName : info.englishName;
    std::wstring arabic = kArabicLanguage;
    if (info.englishName == kArabic && language.Translate(arabic))
        text = arabic;
    return text;
}

} // namespace

std::vector<LanguageChoice> ListLanguageChoices(const CLanguage& language, const LanguageIndex& index,
                                                const std::wstring& folder)
{
    std::vector<LanguageChoice> choices = {
        {Translated(language, L"English"), 0},
        {Translated(language, L"Russian"), 1},
    };
    for (const auto& [key, info] : index) {
        if (IsBuiltIn(info.id))
            continue;
        // The page only proves that the file loads; its texts are read again on OK.
        LanguagePairs pairs;
        std::wstring error;
        if (!LoadLanguageFileFrom(folder, key, pairs, error))
            continue;
        choices.push_back({EntryText(language, info), info.id});
    }
    return choices;
}

bool LoadLanguageForSwitch(int id, const LanguageIndex& index, const std::wstring& folder, LanguagePairs& pairs)
{
    pairs.clear();
    if (IsBuiltIn(id))
        return true;
    for (const auto& [key, info] : index) {
        if (info.id != id)
            continue;
        std::wstring error;
        return LoadLanguageFileFrom(folder, key, pairs, error);
    }
    return false;
}

bool ApplyLanguageSwitch(CLanguage& language, int id, const LanguagePairs& pairs, const LanguageAnnouncer& announce)
{
    const int old = language.m_nLanguage;
    // Revert pass: with the id 0 and the old dictionary, every window that
    // stays open turns its texts back into English.
    language.m_nLanguage = 0;
    announce(old);

    bool ok = true;
    if (IsBuiltIn(id))
        language.LoadDefault();
    else
        ok = language.SetStrings(id, pairs);
    // A refused dictionary left the old one in place: the old id goes with it.
    language.m_nLanguage = ok ? id : old;
    announce(0);
    return ok;
}
