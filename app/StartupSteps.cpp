/*
 * Start-up helpers that need no window: the second-copy message text, the user's locale name, the
 * first language to put in force, log lines for refused options, and the argument part of the
 * command line.
 */
#include "app/StartupSteps.h"

#include "core/ProductNames.h"
#include "core/LogFile.h"
#include "core/Strings.h"

#include <windows.h>

#include <cwctype>

namespace {

const wchar_t kAlreadyLoaded[] = L"%s is already loaded.";
const wchar_t kRussianLocale[] = L"ru-RU";

} // namespace

std::wstring GetAlreadyLoadedText(const CLanguage& language, const std::wstring& localeName)
{
    std::wstring format = kAlreadyLoaded;
    // Only the exact name "ru-RU" looks up a translation of the format; any other locale keeps the
    // English text.
    if (localeName == kRussianLocale)
        language.FindTranslation(kAlreadyLoaded, format);
    std::wstring text;
    FormatString(text, format.c_str(), kProductName);
    return text;
}

std::wstring GetUserLocaleName()
{
    wchar_t name[64] = {};
    if (GetUserDefaultLocaleName(name, 64) <= 0)
        return {};
    return name;
}

int SelectStartLanguage(CLanguage& language, int storedId, const std::wstring& folder)
{
    LanguageIndex index;
    std::wstring error;
    if (LoadLanguageIndexFrom(folder, index, error)) {
        for (const auto& [key, info] : index) {
            if (info.id != storedId)
                continue;
            LanguagePairs pairs;
            // An entry with the stored id that fails to load or to set moves the loop on to the
            // next entry with that id.
            if (LoadLanguageFileFrom(folder, key, pairs, error) && language.SetStrings(info.id, pairs))
                return info.id;
        }
    }
    // The cast makes negative ids large, so they fall to English: -1 gives 0, 1 gives 1 and 5
    // gives 0.
    const unsigned id = static_cast<unsigned>(storedId);
    return id <= 1 ? storedId : 0;
}

void LogRejectedOptions(const COptions& options)
{
    for (const std::wstring& name : options.RejectedValues()) {
        std::wstring line;
        FormatString(line, L"Stored option \"%s\" is not valid; its default is used.", name.c_str());
        WriteLog(line.c_str());
    }
}

std::wstring GetCommandLineArguments(const wchar_t* commandLine)
{
    if (!commandLine)
        return {};
    // The program's name, quoted or not, then blanks.
    const wchar_t* p = commandLine;
    // A quoted program name runs to its closing quote, an unquoted one to the first blank: "my
    // app.exe" followed by "  -x " gives "-x".
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    } else {
        while (*p && !std::iswspace(*p))
            ++p;
    }
    while (*p && std::iswspace(*p))
        ++p;
    std::wstring arguments = p;
    while (!arguments.empty() && std::iswspace(arguments.back()))
        arguments.pop_back();
    return arguments;
}
