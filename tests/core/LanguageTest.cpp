/*
 * Tests CLanguage, the dictionary that maps English interface texts to translations, together with
 * its built-in English–Russian table and the global instance the program uses. BuiltIn loads that
 * table and sets the id in force. With id 0, Translate changes nothing, but FindTranslation still
 * looks a text up. TranslateOrRevert goes forwards under another id and backwards, translation to
 * English, under id 0. SetStrings refines the built-in table for ids 0 and 1, replaces it for any
 * other id, and refuses pairs whose format conversions differ.
 */
#include "core/Language.h"

#include "core/FormatCheck.h"
#include "core/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Loads the built-in table and puts the given id in force; with 0, Translate leaves every text as
// it is.
CLanguage BuiltIn(int id)
{
    CLanguage language;
    language.LoadDefault();
    language.m_nLanguage = id;
    return language;
}

// Returns the translation of english under the current id, or english itself when Translate makes
// no change.
std::wstring Translated(const CLanguage& language, const wchar_t* english)
{
    std::wstring text(english);
    language.Translate(text);
    return text;
}

TEST(Language, TranslatesOnlyWhenALanguageIsInForce)
{
    CLanguage english = BuiltIn(0);
    std::wstring text = L"Cancel";
    EXPECT_FALSE(english.Translate(text));
    EXPECT_EQ(text, L"Cancel");

    CLanguage russian = BuiltIn(1);
    text = L"Cancel";
    EXPECT_TRUE(russian.Translate(text));
    EXPECT_EQ(text, L"Отмена");

    // Whole text, exact and case-sensitive.
    for (const wchar_t* miss : {L"cancel", L"Cancel ", L" Cancel", L"&Cancel", L""}) {
        // Each near miss must return false and leave the text exactly as it was, since matching is
        // on the whole text.
        text = miss;
        EXPECT_FALSE(russian.Translate(text)) << testing::PrintToString(std::wstring(miss));
        EXPECT_EQ(text, miss);
    }
}

TEST(Language, FindTranslationIgnoresTheLanguageIdAndLeavesOutAloneOnAMiss)
{
    // FindTranslation consults the table even while id 0 is in force, so the English instance
    // still finds the Russian text.
    CLanguage english = BuiltIn(0);
    std::wstring out = L"untouched";
    EXPECT_TRUE(english.FindTranslation(L"%s is already loaded.", out));
    EXPECT_EQ(out, L"Приложение %s уже запущено.");
    out = L"untouched";
    EXPECT_FALSE(english.FindTranslation(L"Not in the table", out));
    EXPECT_EQ(out, L"untouched");

    // A default-constructed dictionary has no table loaded, so every lookup misses.
    CLanguage empty;
    EXPECT_FALSE(empty.FindTranslation(L"Cancel", out));
}

TEST(Language, LaterRowsWinInBothDirections)
{
    // "Edit" appears twice in the table (rows 78 and 181); the later row wins, so the forward map
    // gives row 181's text.
    CLanguage russian = BuiltIn(1);
    EXPECT_EQ(Translated(russian, L"Edit"), L"Изменить");

    // Under id 0 TranslateOrRevert looks in the reverse map: "Основные" is the Russian of both row
    // 44 "General" and row 212 "Main", and the later row gives "Main".
    CLanguage reverting = BuiltIn(0);
    std::wstring out;
    EXPECT_TRUE(reverting.TranslateOrRevert(L"Основные", out));
    EXPECT_EQ(out, L"Main");
    EXPECT_TRUE(reverting.TranslateOrRevert(L"Правка", out));
    EXPECT_EQ(out, L"Edit");
    out = L"untouched";
    EXPECT_FALSE(reverting.TranslateOrRevert(L"Cancel", out)); // an English caption stays
    EXPECT_EQ(out, L"untouched");

    // With a language in force the same call translates forwards.
    EXPECT_TRUE(russian.TranslateOrRevert(L"Edit", out));
    EXPECT_EQ(out, L"Изменить");
    // With a language in force only the forward map is searched, so a Russian text misses.
    EXPECT_FALSE(russian.TranslateOrRevert(L"Основные", out));
}

// Checks that every row is reachable both ways and that duplicate texts resolve to their last
// occurrence.
TEST(Language, EveryBuiltInTextResolvesToItsLastRow)
{
    const auto table = GetBuiltInLanguageTable();
    CLanguage language = BuiltIn(0);
    for (size_t k = 0; k < table.size(); ++k) {
        const std::wstring english = table[k].english;
        const std::wstring russian = table[k].russian;
        // Both start at k, so a text that occurs once resolves to its own row.
        size_t lastEnglish = k, lastRussian = k;
        for (size_t j = k + 1; j < table.size(); ++j) {
            if (english == table[j].english)
                lastEnglish = j;
            if (russian == table[j].russian)
                lastRussian = j;
        }
        std::wstring out;
        ASSERT_TRUE(language.FindTranslation(english, out));
        EXPECT_EQ(out, table[lastEnglish].russian) << "row " << k + 1;
        ASSERT_TRUE(language.TranslateOrRevert(russian, out));
        EXPECT_EQ(out, table[lastRussian].english) << "row " << k + 1;
    }
}

TEST(Language, SetStringsRefinesTheBuiltInTableForIdsZeroAndOne)
{
    for (int id : {0, 1}) {
        CLanguage language;
        // SetStrings leaves the id alone, so a language is put in force first to let Translate
        // act.
        language.m_nLanguage = 1;
        // Refining only replaces texts the table already has: "Not a built-in text" stays
        // untranslated while "E&xit" keeps its built-in translation.
        ASSERT_TRUE(language.SetStrings(id, {{L"Cancel", L"Abbruch"}, {L"Not a built-in text", L"Nicht drin"}}));
        EXPECT_EQ(language.m_nLanguage, 1) << "the id is left alone";
        EXPECT_EQ(Translated(language, L"Cancel"), L"Abbruch");
        EXPECT_EQ(Translated(language, L"E&xit"), L"В&ыход");
        EXPECT_EQ(Translated(language, L"Not a built-in text"), L"Not a built-in text");

        // The replaced Russian text still reverts, and so does the new one.
        language.m_nLanguage = 0;
        std::wstring out;
        EXPECT_TRUE(language.TranslateOrRevert(L"Отмена", out));
        EXPECT_EQ(out, L"Cancel");
        EXPECT_TRUE(language.TranslateOrRevert(L"Abbruch", out));
        EXPECT_EQ(out, L"Cancel");
    }
}

TEST(Language, SetStringsReplacesTheDictionaryForOtherIds)
{
    for (int id : {7, -1, 1031}) { // -1 compares as unsigned: not a refinement
        CLanguage language = BuiltIn(id);
        // "Cancel" is given twice; forwards the later pair wins, but the first translation still
        // reverts to "Cancel".
        ASSERT_TRUE(language.SetStrings(id, {{L"Cancel", L"Erst"}, {L"Custom", L"Eigen"}, {L"Cancel", L"Abbruch"}}));
        EXPECT_EQ(Translated(language, L"Cancel"), L"Abbruch") << id;
        EXPECT_EQ(Translated(language, L"Custom"), L"Eigen") << id;
        EXPECT_EQ(Translated(language, L"E&xit"), L"E&xit") << id;
        std::wstring out;
        language.m_nLanguage = 0;
        // The built-in table is gone, so its Russian texts no longer revert.
        EXPECT_FALSE(language.TranslateOrRevert(L"Отмена", out)) << id;
        EXPECT_TRUE(language.TranslateOrRevert(L"Erst", out)) << id;
        EXPECT_EQ(out, L"Cancel");
    }
}

TEST(Language, SetStringsWithoutPairsChangesNothing)
{
    CLanguage language;
    ASSERT_TRUE(language.SetStrings(7, {{L"Cancel", L"Abbruch"}}));
    language.m_nLanguage = 7;
    // An empty list returns false and keeps the earlier dictionary, even for id 1, which would
    // otherwise load the built-in table.
    EXPECT_FALSE(language.SetStrings(7, {}));
    EXPECT_FALSE(language.SetStrings(1, {}));
    EXPECT_EQ(Translated(language, L"Cancel"), L"Abbruch");
    std::wstring out;
    // A miss here shows that the id 1 call did not load the built-in table.
    EXPECT_FALSE(language.FindTranslation(L"E&xit", out));
}

TEST(Language, SetStringsRefusesTranslationsWithOtherConversions)
{
    const LanguagePairs pairs = {
        {L"Added: %i alarm(s).", L"Hinzugefügt: %s"},      // would read a number as a string
        {L"%s is already loaded.", L"%s ist geladen.%n"},  // would write through an argument
        {L"Are you sure you want to delete %i selected alarm(s)?", L"%i Wecker löschen?"},
        {L"Cancel", L"Abbrechen"},
        {L"Zoom Clock Picture to 100%", L"Uhrbild auf 100 % zoomen"}, // a plain text: any "%" is taken
    };
    // Only the first two pairs differ in their conversions, and they are reported in input order.
    const std::vector<std::wstring> expectedRefused = {L"Added: %i alarm(s).", L"%s is already loaded."};

    CLanguage file;
    file.m_nLanguage = 7;
    std::vector<std::wstring> refused;
    // The call still returns true because other pairs were taken; refused English texts keep no
    // translation.
    ASSERT_TRUE(file.SetStrings(7, pairs, &refused));
    EXPECT_EQ(refused, expectedRefused);
    EXPECT_EQ(Translated(file, L"Added: %i alarm(s)."), L"Added: %i alarm(s).");
    EXPECT_EQ(Translated(file, L"%s is already loaded."), L"%s is already loaded.");
    EXPECT_EQ(Translated(file, L"Are you sure you want to delete %i selected alarm(s)?"), L"%i Wecker löschen?");
    EXPECT_EQ(Translated(file, L"Cancel"), L"Abbrechen");
    EXPECT_EQ(Translated(file, L"Zoom Clock Picture to 100%"), L"Uhrbild auf 100 % zoomen");
    std::wstring out;
    file.m_nLanguage = 0;
    EXPECT_FALSE(file.TranslateOrRevert(L"Hinzugefügt: %s", out)) << "a refused text enters neither map";

    // Refining the built-in table keeps its own safe text for a refused pair.
    CLanguage refined;
    refined.m_nLanguage = 1;
    refused.clear();
    ASSERT_TRUE(refined.SetStrings(1, pairs, &refused));
    EXPECT_EQ(refused, expectedRefused);
    // The refused pair leaves the built-in row in place instead of removing it.
    EXPECT_EQ(Translated(refined, L"Added: %i alarm(s)."), L"Добавлено будильников: %i.");
    EXPECT_EQ(Translated(refined, L"Cancel"), L"Abbrechen");

    CLanguage unreported;
    EXPECT_TRUE(unreported.SetStrings(7, pairs)); // no list wanted
}

// FormatTranslated formats with the registered dictionary's translation, or with the English text
// when there is none.
TEST(Language, FormatTranslatedFillsInOnlyFormatTexts)
{
    CLanguage german;
    ASSERT_TRUE(german.SetStrings(7, {
                                         {L"Added: %i alarm(s).", L"Hinzugefügt: %i Wecker."},
                                         {L"Zoom Clock Picture to 100%", L"Uhrbild auf 100 % zoomen"},
                                         {L"Cancel", L"Abbrechen %s%n"},
                                     }));
    german.m_nLanguage = 7;
    // Registers the instance globally; it is unregistered at the end so later tests see the
    // fallback again.
    SetAppLanguage(&german);
    EXPECT_EQ(FormatTranslated(L"Added: %i alarm(s).", 3), L"Hinzugefügt: 3 Wecker.");
    // Translations of plain texts were not checked: they come back as they are.
    EXPECT_EQ(FormatTranslated(L"Zoom Clock Picture to 100%"), L"Uhrbild auf 100 % zoomen");
    // "Cancel" has no conversions, so any translation was accepted, and it comes back unformatted.
    EXPECT_EQ(FormatTranslated(L"Cancel"), L"Abbrechen %s%n");
    EXPECT_EQ(FormatTranslated(L"Not in the dictionary: %s", L"x"), L"Not in the dictionary: x");
    // A null text gives an empty result.
    EXPECT_EQ(FormatTranslated(nullptr), L"");

    // A translation that the formatter rejects gives way to the English format.
    SetFormatCounterForTests([](const wchar_t* format, va_list) { return format[0] == L'H' ? -1 : 64; });
    EXPECT_EQ(FormatTranslated(L"Added: %i alarm(s).", 3), L"Added: 3 alarm(s).");
    // Both globals are reset so that no later test inherits the hook or the registration.
    SetFormatCounterForTests(nullptr);
    SetAppLanguage(nullptr);
}

TEST(Language, AppLanguageIsTheRegisteredInstance)
{
    // With nothing registered, AppLanguage returns one fallback instance, the same object on every
    // call.
    CLanguage& fallback = AppLanguage();
    EXPECT_EQ(&AppLanguage(), &fallback);
    std::wstring text = L"Cancel";
    EXPECT_FALSE(fallback.Translate(text)) << "English until a dictionary is registered";

    CLanguage registered = BuiltIn(1);
    SetAppLanguage(&registered);
    EXPECT_EQ(&AppLanguage(), &registered);
    EXPECT_TRUE(AppLanguage().Translate(text));
    EXPECT_EQ(text, L"Отмена");

    // Passing null restores the fallback instance.
    SetAppLanguage(nullptr);
    EXPECT_EQ(&AppLanguage(), &fallback);
}

// The rows whose Russian text is fixed.
TEST(LanguageTable, HoldsItsRowsInOrder)
{
    // Rows are numbered from 1, hence the f.row - 1 index.
    const struct {
        size_t row;
        const wchar_t* english;
        const wchar_t* russian;
    } fixed[] = {
        {1, L"%s is already loaded.", L"Приложение %s уже запущено."},
        {3, L"&New Alarm", L"&Новый будильник"},
        {12, L"E&xit", L"В&ыход"},
        {17, L"OK", L"OK"},
        {25, L"&Paste", L"Вс&тавить"},
        {29, L"Arabic Language", L"Арабский"},
        {44, L"General", L"Основные"},
        {45, L"Mora Vantis application data folder", L"Папка данных приложения Mora Vantis"},
        {50, L"Are you sure you want to delete %i selected alarm(s)?",
         L"Вы действительно хотите удалить выделенные будильники (всего: %i)?"},
        {60, L"Repeat: ", L"Повтор: "},
        {78, L"Edit", L"Правка"},
        {80, L"Cannot run program:\r\n\"%s\"\r\n\r\nArguments:\r\n\"%s\"",
         L"Невозможно запустить приложение:\r\n\"%s\"\r\n\r\nАргументы:\r\n\"%s\""},
        {94, L"Added: %i alarm(s).", L"Добавлено будильников: %i."},
        {102, L"New alarm in 1&0 minutes", L"Новый будильник через 1&0 минут"},
        {120, L"Mora Vantis Face", L"Круглый циферблат"},
        {169, L"Show Main Window\tDouble Click", L"Показать Главное окно\tДвойной щелчок"},
        {181, L"Edit", L"Изменить"},
        {184, L"Delete\tDel", L"Удалить\tDel"},
        {212, L"Main", L"Основные"},
        {319, L"pt", L"пт"},
        {329, L"Short Cut", L"Сочетание клавиш"},
    };
    const auto table = GetBuiltInLanguageTable();
    // The exact size also proves that row 329 is the table's last row.
    ASSERT_EQ(table.size(), 329u);
    for (const auto& f : fixed) {
        EXPECT_STREQ(table[f.row - 1].english, f.english) << "row " << f.row;
        EXPECT_STREQ(table[f.row - 1].russian, f.russian) << "row " << f.row;
    }
}

// Counts how often c occurs in s.
size_t CountOf(const std::wstring& s, wchar_t c) { return static_cast<size_t>(std::count(s.begin(), s.end(), c)); }

// Returns the run of '.', ':', '?', '!' and spaces at the end of s, e.g. ": " for "Repeat: "; if s
// consists only of these characters it comes back whole, and "" if it ends in none.
std::wstring TrailingPunctuation(const std::wstring& s)
{
    size_t end = s.find_last_not_of(L".:?! ");
    return end == std::wstring::npos ? s : s.substr(end + 1);
}

// Each Russian text can stand in for its English one: the same conversions, the
// same mnemonic and shortcut structure, the same ending.
TEST(LanguageTable, EveryRussianTextKeepsTheShapeOfItsEnglishText)
{
    const auto table = GetBuiltInLanguageTable();
    for (size_t k = 0; k < table.size(); ++k) {
        const std::wstring english = table[k].english;
        const std::wstring russian = table[k].russian;
        EXPECT_FALSE(russian.empty()) << "row " << k + 1;
        // The conversions must match, so that a translation can be formatted with the English
        // text's arguments.
        EXPECT_TRUE(IsTranslationFormatSafe(english, russian)) << "row " << k + 1;
        // Equal '&' and tab counts keep one mnemonic per text and the shortcut column after a tab.
        EXPECT_EQ(CountOf(russian, L'&'), CountOf(english, L'&')) << "row " << k + 1;
        EXPECT_EQ(CountOf(russian, L'\t'), CountOf(english, L'\t')) << "row " << k + 1;
        EXPECT_EQ(TrailingPunctuation(russian), TrailingPunctuation(english)) << "row " << k + 1;
    }
}

} // namespace
