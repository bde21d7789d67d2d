#pragma once
// The language dictionary. Every text the user sees is written in English and
// passes through CLanguage just before it is shown; the English text is the
// key. Languages: English (id 0, no translation), the built-in Russian table
// (id 1) and any number of languages from UTF-8 files in "lang" beside the
// program, listed by "lang\index.txt".

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

// (English text, translation), in file order.
using LanguagePair = std::pair<std::wstring, std::wstring>;
using LanguagePairs = std::vector<LanguagePair>;

// One row of the built-in table.
struct BuiltInLanguageRow {
    const wchar_t* english;
    const wchar_t* russian;
};

// The built-in English/Russian table in its order; later rows win.
std::span<const BuiltInLanguageRow> GetBuiltInLanguageTable();

class CLanguage {
public:
    // Both maps from the built-in table (the language id is left alone).
    void LoadDefault();

    // Puts a set of translations in force. Ids 0 and 1 refine the built-in
    // table (pairs whose English text it lacks are ignored); any other id
    // replaces the whole dictionary. A translation whose format conversions
    // differ from its English text's, or are unsafe, is refused and its English
    // text added to refused (when given), so the English text shows instead.
    // False and no change when pairs is empty. The language id is left alone.
    bool SetStrings(int id, const LanguagePairs& pairs, std::vector<std::wstring>* refused = nullptr);

    // Looks english up whatever the language id; out is written only when found.
    bool FindTranslation(const std::wstring& english, std::wstring& out) const;

    // Replaces text by its translation; false and text unchanged at id 0 or when
    // the dictionary lacks it.
    bool Translate(std::wstring& text) const;

    // At an id other than 0 as FindTranslation. At id 0 turns a text shown in the
    // previous language back into English, for the revert pass of a switch.
    bool TranslateOrRevert(const std::wstring& text, std::wstring& out) const;

    // 0 English, 1 built-in Russian, any other a file language. Set by start-up
    // and the options page; nothing in this class changes it.
    int m_nLanguage = 0;

private:
    void Put(const std::wstring& english, const std::wstring& translation);

    std::map<std::wstring, std::wstring> m_mapStrings; // English -> current language
    std::map<std::wstring, std::wstring> m_mapReverse; // current language -> English
};

// The program's one dictionary, for every layer: the instance registered with
// SetAppLanguage (the application object's), or an empty English one before.
CLanguage& AppLanguage();
void SetAppLanguage(CLanguage* language);
// An English text in the program's current language.
std::wstring TranslateText(const wchar_t* english);

// The one way to fill in a translated format: english is translated by
// AppLanguage() and the translation formatted. A text that is no format text
// (IsFormatText) comes back translated and is never read as a format, since
// its translation was not checked. When the formatter rejects the translation,
// the English format is used. Throws CHResultException when it rejects both.
std::wstring FormatTranslated(const wchar_t* english, ...);

// One entry of the language index.
struct LanguageInfo {
    std::wstring nativeName;  // the language's name in itself
    std::wstring englishName; // its English name
    int id = 0;               // its language id
};

// Key (the base name of the language file, as the bytes stand in the index) to entry.
using LanguageIndex = std::map<std::string, LanguageInfo>;

// A key names a file only when it is 1 to 64 ASCII letters, digits, '_' or '-',
// so the file always lies in the language folder.
constexpr size_t kMaxLanguageKeyLength = 64;
bool IsValidLanguageKey(const std::string& key);

// <program folder>\lang\ with the trailing backslash.
std::wstring GetLanguageFolder();

// The readers. Failures give false and an English error text (never shown here;
// the callers decide). folder is the language folder with its trailing backslash;
// the forms without it read the language folder beside the program.
bool ParseLanguageIndexLine(const std::string& line, std::string& key, int& id, std::wstring& englishName,
                            std::wstring& nativeName, std::wstring& error);
bool LoadLanguageIndex(LanguageIndex& index, std::wstring& error);
bool LoadLanguageIndexFrom(const std::wstring& folder, LanguageIndex& index, std::wstring& error);

bool ParseLanguageLine(const std::string& line, std::wstring& english, std::wstring& translation, std::wstring& error);
bool LoadLanguageFile(const std::string& key, LanguagePairs& pairs, std::wstring& error);
bool LoadLanguageFileFrom(const std::wstring& folder, const std::string& key, LanguagePairs& pairs, std::wstring& error);
