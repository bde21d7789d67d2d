// The start-up steps that need no window.

#include "app/StartupSteps.h"

#include "core/Paths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Only the exact "ru-RU" gives the Russian text; another region, other letter case, a bare "ru"
// and an empty locale all give English.
TEST(StartupSteps, AlreadyLoadedTextIsRussianOnlyForTheLocaleRuRu)
{
    CLanguage language;
    language.LoadDefault();
    // The stored language is not read yet, so only the user's locale counts.
    const std::wstring english = L"Mora Vantis is already loaded.";
    const std::wstring russian = L"Приложение Mora Vantis уже запущено.";
    const struct {
        const wchar_t* locale;
        const std::wstring& expected;
    } cases[] = {
        {L"ru-RU", russian}, {L"ru-UA", english}, {L"ru-ru", english}, {L"ru", english},
        {L"en-US", english}, {L"", english},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAlreadyLoadedText(language, c.locale), c.expected) << testing::PrintToString(c.locale);
}

// A language folder of its own for one test.
class CLanguageFolder {
public:
    // The process id in the name keeps parallel test processes apart; the folder is created once
    // per instance and removed by the destructor.
    CLanguageFolder()
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + L"moravantis-start-lang-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~CLanguageFolder()
    {
        // Only files written through Write are deleted, and RemoveDirectoryW fails on a folder
        // that still holds others.
        for (const std::wstring& name : m_files)
            DeleteFileW((m_path + name).c_str());
        RemoveDirectoryW(m_path.c_str());
    }
    void Write(const std::wstring& name, const std::string& utf8)
    {
        // CREATE_ALWAYS replaces a file of the same name; the bytes are written as given, with no
        // byte-order mark.
        HANDLE file = CreateFileW((m_path + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
        CloseHandle(file);
        m_files.push_back(name);
    }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    std::vector<std::wstring> m_files;
};

// Each case uses a fresh folder and checks both the id returned for the stored one and the
// translation of "Cancel", which shows whose strings are in force. An id that no built-in and no
// loadable listed file matches falls back to 0, and of two entries with one id the first that
// loads wins.
TEST(StartupSteps, StoredLanguageIsPutInForceFromItsFileOrFallsBack)
{
    const struct {
        const char* name;
        const char* index; // null: no index file
        int stored;
        int expected;
        const wchar_t* cancel; // "Cancel" in the language put in force
    } cases[] = {
        {"English without files", nullptr, 0, 0, L"Cancel"},
        {"built-in Russian without files", nullptr, 1, 1, L"Отмена"},
        {"unknown language without an index", nullptr, 7, 0, L"Cancel"},
        {"negative id is no built-in language", nullptr, -3, 0, L"Cancel"},
        {"listed file language", "de=1031,German,Deutsch\n", 1031, 1031, L"Abbrechen"},
        {"listed but its file is missing", "xx=1031,German,Deutsch\n", 1031, 0, L"Cancel"},
        {"first entry fails, the next one with the id loads", "a=1031,German,Deutsch\nde=1031,German,Deutsch\n",
         1031, 1031, L"Abbrechen"},
        {"not listed", "de=1031,German,Deutsch\n", 1036, 0, L"Cancel"},
        {"file refines the built-in Russian", "ru=1,Russian,Russian\n", 1, 1, L"Отменить"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLanguageFolder folder;
        if (c.index)
            folder.Write(L"index.txt", c.index);
        // Both files exist in every case, so only the index decides what can load.
        folder.Write(L"de.txt", "Cancel=Abbrechen\n");
        folder.Write(L"ru.txt", "Cancel=\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x82\xD1\x8C\n");

        CLanguage language;
        language.LoadDefault();
        const int id = SelectStartLanguage(language, c.stored, folder.Path());
        EXPECT_EQ(id, c.expected);
        // Translate is checked with the returned id in force.
        language.m_nLanguage = id;
        std::wstring cancel = L"Cancel";
        language.Translate(cancel);
        EXPECT_EQ(cancel, c.cancel);
    }
}

// The arguments are what follows the program's name, quoted or not, with surrounding spaces
// trimmed; text right after a closing quote still counts as an argument, and empty or null input
// gives an empty string.
TEST(StartupSteps, CommandLineArgumentsFollowTheProgramsName)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Moravantis.exe", L""},
        {L"\"C:\\Program Files\\Mora Vantis\\Moravantis.exe\"", L""},
        {L"\"C:\\Program Files\\Mora Vantis\\Moravantis.exe\"  \"D:\\my alarms.alr\" ", L"\"D:\\my alarms.alr\""},
        {L"C:\\Moravantis.exe /dde", L"/dde"},
        {L"\"C:\\Moravantis.exe\"x.alr", L"x.alr"},
        {L"", L""},
    };
    for (const auto& [line, arguments] : cases)
        EXPECT_EQ(GetCommandLineArguments(line), arguments) << testing::PrintToString(std::wstring(line));
    EXPECT_EQ(GetCommandLineArguments(nullptr), L"");
}

} // namespace
