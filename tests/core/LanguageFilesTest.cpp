/*
 * Tests the language-file readers: the key rule, index and language line parsing, loading index
 * and language files from given folders, their error texts, and the shipped language folder
 * against the built-in text table. A fixture routes message boxes to a counter and requires zero
 * of them, so every failure must surface through the error string alone. Data folders are built
 * from TEST_DATA_DIR as Windows paths with a trailing backslash.
 */
#include "core/Language.h"

#include "core/FormatCheck.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "framework/MessageBox.h"

#include "common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

// TEST_DATA_DIR is a Unix path; under Wine the root is drive Z:.
std::wstring WindowsPath(std::string unixPath)
{
    // Converts separators before widening, then prefixes an absolute path with Z: and ends it with
    // a backslash, so a file name can be appended directly. Example: "/src/tests/data" becomes
    // "Z:\src\tests\data\".
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    std::wstring path = Utf8ToWide(unixPath.c_str());
    if (!path.empty() && path[0] == L'\\')
        path = L"Z:" + path;
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path;
}

// An empty name gives the data folder itself.
std::wstring DataFolder(const char* name) { return WindowsPath(std::string(TEST_DATA_DIR) + "/" + name); }

using testutil::CScratchFolder;

// The readers report by error text only; a box here would hang CI and would
// contradict start-up, which shows nothing for a failed language.
int g_boxes = 0;
// Stands in for the message box, counts each call and answers OK without showing anything.
int CountBox(HWND, const std::wstring&, const std::wstring&, UINT)
{
    ++g_boxes;
    return IDOK;
}

class LanguageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        g_boxes = 0;
        SetMessageBoxHandler(CountBox);
    }
    void TearDown() override
    {
        SetMessageBoxHandler(nullptr);
        // Checked in TearDown so each test of the fixture is held to it, whichever assertion ends
        // the test.
        EXPECT_EQ(g_boxes, 0) << "the readers show no message box";
    }
};

// Builds an expected error text through the same FormatString the readers use, so the messages
// match exactly.
std::wstring Text(const wchar_t* format, const std::wstring& a, const std::wstring& b = std::wstring())
{
    std::wstring out;
    FormatString(out, format, a.c_str(), b.c_str());
    return out;
}

// --- key rule ---------------------------------------------------------------

TEST(LanguageKey, NamesAFileOnlyInsideTheLanguageFolder)
{
    // The valid cases hold only ASCII letters, digits, '-' and '_', up to 64 characters. Path
    // separators, dots, colons, spaces, tabs, non-ASCII bytes and reserved device names in any
    // case are refused, while console, which is longer than con, is accepted.
    const struct {
        std::string key;
        bool valid;
    } cases[] = {
        {"de", true},
        {"pt-BR", true},
        {"zh_Hans", true},
        {"x-y_1", true},
        {"console", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"..\\x", false},
        {"..", false},
        {".", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"a b", false},
        {"a.b", false},
        {"de\t", false},
        {"\xC3\xA9", false}, // UTF-8 letter: its file name would depend on the code page
        {"con", false},
        {"NUL", false},
        {"Com1", false},
        {"LPT9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidLanguageKey(c.key), c.valid) << testing::PrintToString(c.key);
}

TEST_F(LanguageFiles, AKeyOutsideTheRuleIsAMalformedIndexLine)
{
    // A key that breaks the rule must fail the line with the usual format error and leave the
    // caller's key untouched.
    for (const char* line : {"..\\x=5,Up,Hoch", "a/b=5,A,B", "=5,Empty,Leer", "\xC3\xA9=5,E,E"}) {
        std::string key = "unchanged";
        int id = 0;
        std::wstring englishName, nativeName, error;
        EXPECT_FALSE(ParseLanguageIndexLine(line, key, id, englishName, nativeName, error)) << line;
        EXPECT_EQ(key, "unchanged");
        EXPECT_EQ(error, Text(L"Incorrect line format in \"%s\" file: \"%s\"", L"lang\\index.txt", Utf8ToWide(line)));
    }
    std::string longKey(65, 'k');
    std::string key;
    int id = 0;
    std::wstring englishName, nativeName, error;
    // A 65-character key is one past the limit.
    EXPECT_FALSE(ParseLanguageIndexLine(longKey + "=5,Long,Lang", key, id, englishName, nativeName, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LanguageFiles, ABadKeyReadsNoFileEvenWhenOneIsThere)
{
    // tests/data/lang-escape.txt exists and would load from the "..\lang-escape" key.
    const std::wstring folder = DataFolder("lang-good");
    // Every key tries to reach the escape file by relative path, or is empty; each must be refused
    // before any file is opened.
    for (const char* key : {"..\\lang-escape", "../lang-escape", "", "de.txt\\..\\..\\lang-escape"}) {
        LanguagePairs pairs = {{L"stale", L"pair"}};
        std::wstring error;
        EXPECT_FALSE(LoadLanguageFileFrom(folder, key, pairs, error)) << key;
        // The stale pair is gone, so the output list is cleared even on refusal.
        EXPECT_TRUE(pairs.empty());
        EXPECT_EQ(error, Text(L"Incorrect language key: \"%s\".", AnsiToWide(key))) << key;
    }
    LanguagePairs pairs;
    std::wstring error;
    // Loading the same file by a valid key from its own folder succeeds, so the refusals above
    // come from the key alone.
    ASSERT_TRUE(LoadLanguageFileFrom(DataFolder(""), "lang-escape", pairs, error)) << "the file itself is good";
}

// --- index lines ------------------------------------------------------------

TEST_F(LanguageFiles, ParsesIndexLines)
{
    // Fields are trimmed of spaces, empty fields are skipped and exactly two names must remain.
    // The id is read from its leading digits, giving 0 for "x" and -12 for " -12abc", and the
    // native name may itself contain '='. Blank and '#' lines return false without an error, but a
    // lone tab and a line starting with a byte-order mark are errors.
    const struct {
        const char* line;
        bool ok;
        bool error;
        const char* key = "";
        int id = 0;
        const wchar_t* englishName = L"";
        const wchar_t* nativeName = L"";
    } cases[] = {
        {"  de = 5 , German , Deutsch ", true, false, "de", 5, L"German", L"Deutsch"},
        {"de=5,,German,Deutsch", true, false, "de", 5, L"German", L"Deutsch"},
        {"de=5,,,German,,Deutsch,", true, false, "de", 5, L"German", L"Deutsch"},
        {"de=x,German,Deutsch", true, false, "de", 0, L"German", L"Deutsch"},
        {"de= -12abc,German,Deutsch", true, false, "de", -12, L"German", L"Deutsch"},
        {"ru=1,Russian,\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", true, false, "ru", 1, L"Russian", L"Русский"},
        {"de=5,German,Deutsch=Sprache", true, false, "de", 5, L"German", L"Deutsch=Sprache"},
        {"", false, false},
        {"     ", false, false},
        {"# comment", false, false},
        {"   # indented comment=5,a,b", false, false},
        {"de=5,German", false, true},
        {"de=5,German,Deutsch,Extra", false, true},
        {"de 5,German,Deutsch", false, true},
        {"de=", false, true},
        {"de=,,,", false, true},
        {"\t", false, true},
        {"\xEF\xBB\xBF# comment", false, true},
    };
    for (const auto& c : cases) {
        std::string key;
        int id = -99;
        // The error starts stale to show the parser clears it when the line is valid or only
        // skipped.
        std::wstring englishName, nativeName, error = L"stale";
        EXPECT_EQ(ParseLanguageIndexLine(c.line, key, id, englishName, nativeName, error), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(key, c.key) << c.line;
            EXPECT_EQ(id, c.id) << c.line;
            EXPECT_EQ(englishName, c.englishName) << c.line;
            EXPECT_EQ(nativeName, c.nativeName) << c.line;
        }
        if (c.error)
            EXPECT_EQ(error, Text(L"Incorrect line format in \"%s\" file: \"%s\"", L"lang\\index.txt", Utf8ToWide(c.line)))
                << c.line;
        else
            EXPECT_TRUE(error.empty()) << c.line;
    }
}

// --- index files ------------------------------------------------------------

TEST_F(LanguageFiles, LoadsAGoodIndex)
{
    LanguageIndex index;
    std::wstring error;
    ASSERT_TRUE(LoadLanguageIndexFrom(DataFolder("lang-good"), index, error)) << testing::PrintToString(error);
    EXPECT_TRUE(error.empty());
    // The index is ordered by key, and a repeated key keeps its first entry.
    ASSERT_EQ(index.size(), 4u);
    const struct {
        const char* key;
        int id;
        const wchar_t* englishName;
        const wchar_t* nativeName;
    } expected[] = {
        // In key order; the second "de" line (id 9) did not enter.
        {"de", 5, L"German", L"Deutsch"},
        {"fr", 7, L"French", L"Français"},
        {"ru", 1, L"Russian", L"Русский"},
        {"x-y_1", -3, L"Negative", L"Negativ"},
    };
    auto it = index.begin();
    for (const auto& e : expected) {
        EXPECT_EQ(it->first, e.key);
        EXPECT_EQ(it->second.id, e.id) << e.key;
        EXPECT_EQ(it->second.englishName, e.englishName) << e.key;
        EXPECT_EQ(it->second.nativeName, e.nativeName) << e.key;
        ++it;
    }
}

TEST_F(LanguageFiles, ReportsEachKindOfBadIndex)
{
    const std::wstring line = L"Incorrect line format in \"%s\" file: \"%s\"";
    const struct {
        const char* folder;
        std::wstring error;
        // entriesLeft counts entries still in the index after the failure; the bad-line folder
        // keeps the one entry read before the bad line.
        size_t entriesLeft;
    } cases[] = {
        {"lang-missing",
         Text(L"Languages index file does not exist: \"%s\".", DataFolder("lang-missing") + L"index.txt"), 0},
        {"lang-bom", Text(line.c_str(), L"lang\\index.txt", L"\xFEFF# comment after a byte-order mark"), 0},
        {"lang-badline", Text(line.c_str(), L"lang\\index.txt", L"de 5,German,Deutsch"), 1},
        {"lang-empty", Text(L"No languages in \"%s\" file.", L"lang\\index.txt"), 0},
    };
    for (const auto& c : cases) {
        // The stale entry must be gone in every case, so the index is cleared before reading.
        LanguageIndex index = {{"stale", {}}};
        std::wstring error;
        EXPECT_FALSE(LoadLanguageIndexFrom(DataFolder(c.folder), index, error)) << c.folder;
        EXPECT_EQ(error, c.error) << c.folder;
        EXPECT_EQ(index.size(), c.entriesLeft) << c.folder;
        EXPECT_EQ(index.count("stale"), 0u) << c.folder;
    }
}

TEST_F(LanguageFiles, AnIndexThatIsAFolderOrLockedIsReported)
{
    CScratchFolder scratch;
    scratch.MakeFolder(L"index.txt");
    LanguageIndex index;
    std::wstring error;
    EXPECT_FALSE(LoadLanguageIndexFrom(scratch.Path(), index, error));
    // A directory named index.txt is reported as a missing file.
    EXPECT_EQ(error, Text(L"Languages index file does not exist: \"%s\".", scratch.Path() + L"index.txt"));

    CScratchFolder locked;
    std::wstring path = locked.Write(L"index.txt", "de=5,German,Deutsch\n");
    // Share mode 0 denies every other open while this handle lives, so the reader cannot open the
    // file.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(LoadLanguageIndexFrom(locked.Path(), index, error));
    EXPECT_EQ(error, Text(L"Cannot open languages index file: \"%s\".", path));
    CloseHandle(holder);
    EXPECT_TRUE(LoadLanguageIndexFrom(locked.Path(), index, error)) << "readable once released";
}

TEST_F(LanguageFiles, TheProgramFormsReadBesideTheProgram)
{
    // No "lang" folder lies beside the test program.
    const std::wstring folder = GetProgramFolder() + L"lang\\";
    // The language folder is the lang subfolder of the program's own folder.
    EXPECT_EQ(GetLanguageFolder(), folder);
    LanguageIndex index;
    std::wstring error;
    EXPECT_FALSE(LoadLanguageIndex(index, error));
    EXPECT_EQ(error, Text(L"Languages index file does not exist: \"%s\".", folder + L"index.txt"));
    LanguagePairs pairs;
    EXPECT_FALSE(LoadLanguageFile("de", pairs, error));
    EXPECT_EQ(error, Text(L"Language file does not exist: \"%s\".", folder + L"de.txt"));
}

// --- language lines ---------------------------------------------------------

TEST_F(LanguageFiles, ParsesLanguageLines)
{
    // Escapes \n, \r and \t become control characters, while a backslash before anything else
    // stays literal. The '=' cases fix how the key is split from the translation, and each side
    // must be non-empty after trimming.
    const struct {
        const char* line;
        bool ok;
        bool error;
        const wchar_t* english = L"";
        const wchar_t* translation = L"";
    } cases[] = {
        {"Cancel = Abbrechen", true, false, L"Cancel", L"Abbrechen"},
        {"  Cancel=Abbrechen  ", true, false, L"Cancel", L"Abbrechen"},
        {"Line\\none=A\\tB", true, false, L"Line\none", L"A\tB"},
        {"a\\r\\nb=c\\r\\nd", true, false, L"a\r\nb", L"c\r\nd"},
        {"a==b=c", true, false, L"a", L"b=c"},
        {"a=b=c", true, false, L"a", L"b=c"},
        {"a=b===c", true, false, L"a", L"b==c"},
        {"x\\y=z\\", true, false, L"x\\y", L"z\\"},
        {"Show Main Window\\tDouble Click=Hauptfenster anzeigen\\tDoppelklick", true, false,
         L"Show Main Window\tDouble Click", L"Hauptfenster anzeigen\tDoppelklick"},
        {"Cancel=\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0", true, false, L"Cancel", L"Отмена"},
        {"", false, false},
        {"    ", false, false},
        {"# Cancel=Abbrechen", false, false},
        {"  #x", false, false},
        {"=x", false, true},
        {"x=", false, true},
        {"x", false, true},
        {" = ", false, true},
        {"==x", false, true},
        {"\xEF\xBB\xBF# comment", false, true},
    };
    for (const auto& c : cases) {
        // Both outputs start as "unchanged" and are compared only on success.
        std::wstring english = L"unchanged", translation = L"unchanged", error = L"stale";
        EXPECT_EQ(ParseLanguageLine(c.line, english, translation, error), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(english, c.english) << c.line;
            EXPECT_EQ(translation, c.translation) << c.line;
        }
        if (c.error)
            EXPECT_EQ(error, Text(L"Incorrect line format in language file: \"%s\"", Utf8ToWide(c.line))) << c.line;
        else
            EXPECT_TRUE(error.empty()) << c.line;
    }
}

// --- language files ---------------------------------------------------------

TEST_F(LanguageFiles, LoadsALanguageFileInOrder)
{
    LanguagePairs pairs;
    std::wstring error;
    ASSERT_TRUE(LoadLanguageFileFrom(DataFolder("lang-good"), "de", pairs, error)) << testing::PrintToString(error);
    EXPECT_TRUE(error.empty());
    // Pairs keep file order and duplicates, including the second Cancel; the last line has no line
    // feed and is still read.
    const LanguagePairs expected = {
        {L"Cancel", L"Abbrechen"},
        {L"Line\none", L"A\tB"},
        {L"a", L"b=c"},
        {L"x\\y", L"z"},
        {L"Cancel", L"Abbruch"},
        {L"Added: %i alarm(s).", L"Hinzugefügt: %s"},
        {L"last", L"no line feed"},
    };
    EXPECT_EQ(pairs, expected);

    // Put in force, the later duplicate wins and the unsafe format is refused.
    CLanguage language;
    // Set to the same id that SetStrings receives below.
    language.m_nLanguage = 5;
    std::vector<std::wstring> refused;
    ASSERT_TRUE(language.SetStrings(5, pairs, &refused));
    // The translation uses %s where the English text uses %i, so the pair is refused because its
    // format does not match.
    EXPECT_EQ(refused, std::vector<std::wstring>{L"Added: %i alarm(s)."});
    std::wstring text = L"Cancel";
    EXPECT_TRUE(language.Translate(text));
    EXPECT_EQ(text, L"Abbruch");
    text = L"Added: %i alarm(s).";
    // The refused text stays untranslated, and Translate reports false for it.
    EXPECT_FALSE(language.Translate(text));
}

TEST_F(LanguageFiles, ReportsEachKindOfBadLanguageFile)
{
    const std::wstring folder = DataFolder("lang-good");
    const struct {
        const char* key;
        std::wstring error;
        size_t pairsLeft;
    } cases[] = {
        {"missing", Text(L"Language file does not exist: \"%s\".", folder + L"missing.txt"), 0},
        {"comments", Text(L"No strings in \"%s\" file.", folder + L"comments.txt"), 0},
        {"broken", Text(L"Incorrect line format in language file: \"%s\"", L"  x  "), 1},
    };
    for (const auto& c : cases) {
        LanguagePairs pairs = {{L"stale", L"pair"}};
        std::wstring error;
        EXPECT_FALSE(LoadLanguageFileFrom(folder, c.key, pairs, error)) << c.key;
        EXPECT_EQ(error, c.error) << c.key;
        EXPECT_EQ(pairs.size(), c.pairsLeft) << c.key;
    }
}

TEST_F(LanguageFiles, ALanguageFileThatIsAFolderOrLockedIsReported)
{
    CScratchFolder scratch;
    scratch.MakeFolder(L"de.txt");
    LanguagePairs pairs;
    std::wstring error;
    EXPECT_FALSE(LoadLanguageFileFrom(scratch.Path(), "de", pairs, error));
    EXPECT_EQ(error, Text(L"Language file does not exist: \"%s\".", scratch.Path() + L"de.txt"));

    CScratchFolder locked;
    std::wstring path = locked.Write(L"fr.txt", "Cancel=Annuler\n");
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(LoadLanguageFileFrom(locked.Path(), "fr", pairs, error));
    EXPECT_EQ(error, Text(L"Cannot open language file: \"%s\".", path));
    CloseHandle(holder);
    EXPECT_TRUE(LoadLanguageFileFrom(locked.Path(), "fr", pairs, error)) << "readable once released";
}

// --- the shipped folder -----------------------------------------------------

TEST_F(LanguageFiles, TheShippedLanguagesLoadAndTranslateEveryText)
{
    // "\\?\" paths take ".." literally, so the repository root is cut from the data folder.
    std::string root = TEST_DATA_DIR;
    // Cuts from the last "/tests/data" onward to reach the repository root.
    root.erase(root.rfind("/tests/data"));
    const std::wstring folder = WindowsPath(root + "/lang");
    LanguageIndex index;
    std::wstring error;
    ASSERT_TRUE(LoadLanguageIndexFrom(folder, index, error)) << testing::PrintToString(error);
    const auto table = GetBuiltInLanguageTable();
    for (const auto& [key, info] : index) {
        // Each shipped language must have a non-zero id.
        EXPECT_NE(static_cast<unsigned>(info.id), 0u) << key;
        LanguagePairs pairs;
        ASSERT_TRUE(LoadLanguageFileFrom(folder, key, pairs, error)) << key << testing::PrintToString(error);
        for (const LanguagePair& pair : pairs) {
            // Every English text in a shipped file must be a text from the built-in table.
            bool known = std::any_of(table.begin(), table.end(), [&](const BuiltInLanguageRow& row) { return pair.first == row.english; });
            EXPECT_TRUE(known) << key << ": " << testing::PrintToString(pair.first);
        }
        CLanguage language;
        std::vector<std::wstring> refused;
        ASSERT_TRUE(language.SetStrings(info.id, pairs, &refused));
        // No shipped translation may be refused for a format mismatch.
        EXPECT_TRUE(refused.empty()) << key << ": " << testing::PrintToString(refused);
        // Every text a file can name (a key is trimmed, so no edge spaces) is translated.
        for (const BuiltInLanguageRow& row : table) {
            std::wstring english = row.english, out;
            // Texts with leading or trailing spaces are skipped, since a trimmed key can never
            // name them.
            if (english.front() == L' ' || english.back() == L' ')
                continue;
            EXPECT_TRUE(language.FindTranslation(english, out)) << key << ": " << testing::PrintToString(english);
        }
    }
}

} // namespace
