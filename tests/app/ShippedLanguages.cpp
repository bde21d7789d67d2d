/*
 * Prepares language data for tests. CopyShippedLanguages copies the index and every language file
 * it lists from the source tree's lang folder into a scratch folder, and builds the list with
 * English and built-in Russian first. ReadLanguage loads one file's pairs from that folder, and
 * UseLanguage puts those pairs into theApp's language.
 */
#include "ShippedLanguages.h"

#include "app/MoravantisApp.h"
#include "core/Paths.h"

#include "common/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace apptest {

namespace {

// Slashes become backslashes under drive Z, so "/a/b/" becomes "Z:\a\b\".
std::wstring WindowsPath(std::string unixPath)
{
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    return L"Z:" + Utf8ToWide(unixPath.c_str());
}

} // namespace

void CopyShippedLanguages(testutil::CScratchFolder& folder, std::vector<ShippedLanguage>& shipped)
{
    const std::wstring source = WindowsPath(std::string(TEST_DATA_DIR) + "/../../lang/");
    auto copy = [&](const std::wstring& file) {
        std::string bytes;
        if (!testutil::ReadFileBytes(source + file, bytes))
            return false;
        folder.Write(file.c_str(), bytes);
        return true;
    };
    // The index is copied first and parsed from the copy; a failed ASSERT here only returns from
    // this function, leaving shipped as it was.
    ASSERT_TRUE(copy(L"index.txt"));
    LanguageIndex index;
    std::wstring error;
    ASSERT_TRUE(LoadLanguageIndexFrom(folder.Path(), index, error)) << WideToUtf8(error.c_str());
    // Built-in languages come first with empty keys; every indexed file follows with its key.
    shipped = {{L"English", 0, {}}, {L"Russian", 1, {}}};
    for (const auto& [key, info] : index) {
        ASSERT_TRUE(copy(Utf8ToWide(key.c_str()) + L".txt"));
        shipped.push_back({info.englishName, info.id, key});
    }
    // More than two entries means at least one file was listed.
    ASSERT_GT(shipped.size(), 2u) << "the German file is shipped";
}

void ReadLanguage(const testutil::CScratchFolder& folder, const ShippedLanguage& language, LanguagePairs& pairs)
{
    // Cleared first, so a built-in language yields no pairs.
    pairs.clear();
    std::wstring error;
    if (!language.key.empty()) {
        ASSERT_TRUE(LoadLanguageFileFrom(folder.Path(), language.key, pairs, error)) << WideToUtf8(error.c_str());
    }
}

void UseLanguage(const testutil::CScratchFolder& folder, const ShippedLanguage& language)
{
    LanguagePairs pairs;
    ReadLanguage(folder, language, pairs);
    // Reset and defaults reloaded before SetStrings, so texts of a language used earlier cannot
    // remain; the id is set last, also for built-ins that take no strings.
    theApp.m_language = CLanguage();
    theApp.m_language.LoadDefault();
    if (!language.key.empty()) {
        ASSERT_TRUE(theApp.m_language.SetStrings(language.id, pairs));
    }
    theApp.m_language.m_nLanguage = language.id;
}

} // namespace apptest
