/*
 * Loads translations and applies them when text is shown. ForEachLine streams a file's bytes as
 * lines, ReadLanguageLines turns a malformed line into an error, and the two parsers turn index
 * lines into LanguageInfo entries and language lines into English/translation pairs. SetStrings
 * installs the pairs in CLanguage's two maps, English to translation and back, through Put.
 * Translate, TranslateText and FormatTranslated read the instance that AppLanguage returns, so
 * SetAppLanguage must be called before any lookup that should see a loaded language.
 */
#include "core/Language.h"

#include "core/FormatCheck.h"
#include "core/Paths.h"
#include "core/Strings.h"

#include <windows.h>

#include <cstdarg>
#include <cstdlib>
#include <functional>

namespace {

// Reader messages: kept in English, they serve diagnosis.
const wchar_t kIndexFileName[] = L"lang\\index.txt";
const wchar_t kIndexMissing[] = L"Languages index file does not exist: \"%s\".";
const wchar_t kIndexCannotOpen[] = L"Cannot open languages index file: \"%s\".";
const wchar_t kIndexLineMalformed[] = L"Incorrect line format in \"%s\" file: \"%s\"";
const wchar_t kIndexEmpty[] = L"No languages in \"%s\" file.";
const wchar_t kFileKeyInvalid[] = L"Incorrect language key: \"%s\".";
const wchar_t kFileMissing[] = L"Language file does not exist: \"%s\".";
const wchar_t kFileCannotOpen[] = L"Cannot open language file: \"%s\".";
const wchar_t kLineMalformed[] = L"Incorrect line format in language file: \"%s\"";
const wchar_t kFileEmpty[] = L"No strings in \"%s\" file.";

// Null until SetAppLanguage is called; until then AppLanguage falls back to its own English
// instance.
CLanguage* g_appLanguage = nullptr;

void TrimA(std::string& s)
{
    TrimLeftA(s);
    TrimRightA(s);
}

// Searching resumes after the inserted text, so the replacement is never scanned again: with "=="
// replaced by "=", "a====b" becomes "a===b", the search resumes at index 2, and the result is
// "a==b".
void ReplaceAll(std::wstring& s, const wchar_t* what, const wchar_t* with)
{
    const std::wstring from(what), to(with);
    for (size_t pos = s.find(from); pos != std::wstring::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// Hands each line of a file to onLine as bytes: a line feed ends a line and a
// carriage return before it is dropped. onLine returns false to stop. False
// when the file cannot be opened or read.
bool ForEachLine(const std::wstring& path, const std::function<bool(const std::string&)>& onLine)
{
    std::wstring longPath;
    if (!MakeLongPath(path.c_str(), longPath))
        return false;
    // FILE_SHARE_WRITE lets the file be read while another program still has it open for writing.
    HANDLE file = CreateFileW(longPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    bool going = true;
    std::string line;
    // Reads 64 KiB at a time; line lives outside the loop, so a line that spans two reads is
    // joined.
    std::vector<char> buffer(64 * 1024);
    while (going) {
        DWORD read = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        // going is checked per byte, so a false from onLine stops in the middle of a buffer and
        // the outer loop ends too.
        for (DWORD k = 0; k < read && going; ++k) {
            if (buffer[k] != '\n') {
                line += buffer[k];
                continue;
            }
            // Only a CR directly before the LF is dropped: "a\r\r\n" gives "a\r".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            going = onLine(line);
            line.clear();
        }
    }
    CloseHandle(file);
    // A last line without a line feed is still handed over, unless onLine stopped earlier or a
    // read failed.
    if (ok && going && !line.empty())
        onLine(line);
    // Stopping through onLine is not a failure here; ReadLanguageLines tells a stop from a failure
    // by its own malformed flag.
    return ok;
}

// Reads a file in the readers' line format. A missing file, one that cannot be
// opened and the first malformed line each give false and error. take(line,
// lineError) handles one line: true keeps it, false with an empty lineError
// skips it, false with a text stops the read.
bool ReadLanguageLines(const std::wstring& path, const wchar_t* missing, const wchar_t* cannotOpen,
                       const std::function<bool(const std::string&, std::wstring&)>& take, std::wstring& error)
{
    // Checked first so that a missing file gets its own message instead of the cannot-open one.
    if (!FileExists(path.c_str())) {
        FormatString(error, missing, path.c_str());
        return false;
    }
    bool malformed = false;
    bool opened = ForEachLine(path, [&](const std::string& line) {
        std::wstring lineError;
        // A blank or comment line comes back false with an empty lineError and is skipped without
        // stopping.
        if (take(line, lineError) || lineError.empty())
            return true;
        error = lineError;
        malformed = true;
        return false;
    });
    // ForEachLine returns false on a failed read as well as on a failed open, so both give the
    // cannot-open message.
    if (!opened) {
        FormatString(error, cannotOpen, path.c_str());
        return false;
    }
    return !malformed;
}

// Compares after ASCII upper-casing: "lpt3" becomes "LPT3" and matches, "COM10" has five
// characters and does not.
bool IsDeviceName(const std::string& key)
{
    std::string upper;
    for (char c : key)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL")
        return true;
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '0' &&
           upper[3] <= '9';
}

} // namespace

void CLanguage::Put(const std::wstring& english, const std::wstring& translation)
{
    // Both maps are updated together; when two English texts share one translation, the reverse
    // map keeps the English text put last.
    m_mapStrings[english] = translation;
    m_mapReverse[translation] = english;
}

void CLanguage::LoadDefault()
{
    m_mapStrings.clear();
    m_mapReverse.clear();
    for (const BuiltInLanguageRow& row : GetBuiltInLanguageTable())
        Put(row.english, row.russian);
}

bool CLanguage::SetStrings(int id, const LanguagePairs& pairs, std::vector<std::wstring>* refused)
{
    if (pairs.empty())
        return false;
    // The cast sends negative ids far above 1: -1 becomes 4294967295, so only 0 and 1 refine the
    // table.
    const bool refinesBuiltIn = static_cast<unsigned>(id) <= 1;
    if (refinesBuiltIn) {
        LoadDefault();
    } else {
        m_mapStrings.clear();
        m_mapReverse.clear();
    }
    for (const LanguagePair& pair : pairs) {
        // After LoadDefault the map holds exactly the built-in English keys, so only those can be
        // given a new translation.
        if (refinesBuiltIn && m_mapStrings.find(pair.first) == m_mapStrings.end())
            continue;
        // A translation stands in for a format text: it must read the same arguments.
        if (!IsTranslationFormatSafe(pair.first, pair.second)) {
            if (refused)
                refused->push_back(pair.first);
            continue;
        }
        Put(pair.first, pair.second);
    }
    // True even when every pair was refused or ignored; the dictionary has still been rebuilt.
    return true;
}

bool CLanguage::FindTranslation(const std::wstring& english, std::wstring& out) const
{
    auto found = m_mapStrings.find(english);
    if (found == m_mapStrings.end())
        return false;
    out = found->second;
    return true;
}

bool CLanguage::Translate(std::wstring& text) const
{
    if (m_nLanguage == 0)
        return false;
    // text is both key and output; the lookup completes before the assignment, and text is written
    // only on a hit.
    return FindTranslation(text, text);
}

bool CLanguage::TranslateOrRevert(const std::wstring& text, std::wstring& out) const
{
    if (m_nLanguage != 0)
        return FindTranslation(text, out);
    // At id 0 the reverse map still holds what the last LoadDefault or SetStrings put there, which
    // is what lets a shown text be turned back into English.
    auto found = m_mapReverse.find(text);
    if (found == m_mapReverse.end())
        return false;
    out = found->second;
    return true;
}

CLanguage& AppLanguage()
{
    if (g_appLanguage)
        return *g_appLanguage;
    // A default CLanguage has empty maps and id 0, so Translate on it always returns false.
    static CLanguage english;
    return english;
}

void SetAppLanguage(CLanguage* language) { g_appLanguage = language; }

std::wstring FormatTranslated(const wchar_t* english, ...)
{
    if (!english)
        return std::wstring();
    std::wstring translated = english;
    AppLanguage().Translate(translated);
    // The variadic arguments are never read on this path, so a '%' in the text or its translation
    // is shown as it stands.
    if (!IsFormatText(english))
        return translated;
    va_list args;
    va_start(args, english);
    std::wstring text;
    // The outer handler makes sure va_end runs before any exception leaves, including the one
    // thrown when the English format is rejected too.
    try {
        try {
            FormatStringV(text, translated.c_str(), args);
        } catch (const CHResultException&) {
            FormatStringV(text, english, args);
        }
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return text;
}

bool IsValidLanguageKey(const std::string& key)
{
    if (key.empty() || key.size() > kMaxLanguageKeyLength)
        return false;
    for (char c : key) {
        // Only these characters are allowed, so no separator, dot, colon or space can put the file
        // outside the folder.
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    // "CON.txt" and the like name a device, not a file, outside the "\\?\" form.
    return !IsDeviceName(key);
}

std::wstring GetLanguageFolder() { return GetProgramFolder() + L"lang\\"; }

bool ParseLanguageIndexLine(const std::string& line, std::string& key, int& id, std::wstring& englishName,
                            std::wstring& nativeName, std::wstring& error)
{
    error.clear();
    std::string text(line);
    TrimA(text);
    // A blank or '#' line returns false with error left empty, which tells the readers to skip it.
    if (text.empty() || text[0] == '#')
        return false;
    size_t equals = text.find('=');
    if (equals != std::string::npos) {
        std::string candidate = text.substr(0, equals);
        TrimA(candidate);
        std::vector<std::string> fields;
        SplitStringA(text.substr(equals + 1).c_str(), fields);
        // The key is the trimmed text before the first '=', and the rest must split into exactly
        // three fields; anything else falls through to the malformed-line error.
        if (fields.size() == 3 && IsValidLanguageKey(candidate)) {
            key = candidate;
            // strtol gives 0 for a field that does not start with a number.
            id = static_cast<int>(std::strtol(fields[0].c_str(), nullptr, 10));
            englishName = Utf8ToWide(fields[1].c_str());
            nativeName = Utf8ToWide(fields[2].c_str());
            return true;
        }
    }
    FormatString(error, kIndexLineMalformed, kIndexFileName, Utf8ToWide(line.c_str()).c_str());
    return false;
}

bool LoadLanguageIndex(LanguageIndex& index, std::wstring& error)
{
    return LoadLanguageIndexFrom(GetLanguageFolder(), index, error);
}

bool LoadLanguageIndexFrom(const std::wstring& folder, LanguageIndex& index, std::wstring& error)
{
    index.clear();
    error.clear();
    const std::wstring path = folder + L"index.txt";
    auto take = [&index](const std::string& line, std::wstring& lineError) {
        std::string key;
        LanguageInfo info;
        if (!ParseLanguageIndexLine(line, key, info.id, info.englishName, info.nativeName, lineError))
            return false;
        index.emplace(key, info); // a key already there keeps its first entry
        return true;
    };
    if (!ReadLanguageLines(path, kIndexMissing, kIndexCannotOpen, take, error))
        return false;
    // A file of only comments and blank lines reads without error but is still refused here.
    if (index.empty()) {
        FormatString(error, kIndexEmpty, kIndexFileName);
        return false;
    }
    return true;
}

bool ParseLanguageLine(const std::string& line, std::wstring& english, std::wstring& translation, std::wstring& error)
{
    error.clear();
    std::string text(line);
    TrimA(text);
    if (text.empty() || text[0] == '#')
        return false;
    // Escapes are turned into control characters before the split, so they work on both sides:
    // "Hello\nWorld" in the file becomes a text with a real line feed.
    std::wstring wide = Utf8ToWide(text.c_str());
    ReplaceAll(wide, L"\\r", L"\r");
    ReplaceAll(wide, L"\\n", L"\n");
    ReplaceAll(wide, L"\\t", L"\t");
    ReplaceAll(wide, L"==", L"=");
    size_t equals = wide.find(L'=');
    if (equals != std::wstring::npos) {
        std::wstring before = wide.substr(0, equals);
        std::wstring after = wide.substr(equals + 1);
        TrimSpaces(before);
        TrimSpaces(after);
        // Both sides must remain after trimming: "Close =" and "= Close" are malformed.
        if (!before.empty() && !after.empty()) {
            english.swap(before);
            translation.swap(after);
            return true;
        }
    }
    FormatString(error, kLineMalformed, Utf8ToWide(line.c_str()).c_str());
    return false;
}

bool LoadLanguageFile(const std::string& key, LanguagePairs& pairs, std::wstring& error)
{
    return LoadLanguageFileFrom(GetLanguageFolder(), key, pairs, error);
}

bool LoadLanguageFileFrom(const std::wstring& folder, const std::string& key, LanguagePairs& pairs, std::wstring& error)
{
    pairs.clear();
    error.clear();
    const std::wstring name = AnsiToWide(key.c_str());
    // Validated before the key becomes part of a path, so the file is always folder plus key plus
    // ".txt".
    if (!IsValidLanguageKey(key)) {
        FormatString(error, kFileKeyInvalid, name.c_str());
        return false;
    }
    std::wstring path;
    // folder must end with a backslash, since nothing is put between folder and key.
    FormatString(path, L"%s%s.txt", folder.c_str(), name.c_str());
    auto take = [&pairs](const std::string& line, std::wstring& lineError) {
        LanguagePair pair;
        if (!ParseLanguageLine(line, pair.first, pair.second, lineError))
            return false;
        // Pairs keep file order and duplicates; SetStrings puts them in turn, so the later
        // duplicate wins.
        pairs.push_back(std::move(pair));
        return true;
    };
    if (!ReadLanguageLines(path, kFileMissing, kFileCannotOpen, take, error))
        return false;
    if (pairs.empty()) {
        FormatString(error, kFileEmpty, path.c_str());
        return false;
    }
    return true;
}

std::wstring TranslateText(const wchar_t* english)
{
    std::wstring text = english;
    AppLanguage().Translate(text);
    return text;
}
