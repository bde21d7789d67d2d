/*
 * Tests the format-string checks that judge translations. GetFormatConversions lists each
 * printf-style conversion in a text, and IsFormatText tells whether a text counts as a format.
 * IsTranslationFormatSafe accepts a translation only if it reads the same arguments as the
 * English. The tables fix what each returns for flags, width, precision and length prefixes, and
 * for a lone percent sign.
 */
#include "core/FormatCheck.h"

#include <gtest/gtest.h>

namespace {

struct ConversionCase {
    const wchar_t* format;
    std::vector<std::wstring> conversions;
};

TEST(FormatCheck, ReadsConversionsAsTheFormatterDoes)
{
    // "%%" is skipped as text, a lone "%" at the end is listed as "%", and an unknown type letter
    // or a width at the end is still listed with whatever follows the percent sign.
    const ConversionCase cases[] = {
        {L"", {}},
        {L"no conversions", {}},
        {L"100%% sure", {}},
        {L"%s is already loaded.", {L"%s"}},
        {L"Cannot run program:\r\n\"%s\"\r\n\r\nArguments:\r\n\"%s\"", {L"%s", L"%s"}},
        {L"%-5.2I64d|%#x|%+08.3f|% i", {L"%-5.2I64d", L"%#x", L"%+08.3f", L"% i"}},
        {L"%I32u %I64i %Iu %lld %hs %ls %wc %zu", {L"%I32u", L"%I64i", L"%Iu", L"%lld", L"%hs", L"%ls", L"%wc", L"%zu"}},
        {L"%*d and %.*s", {L"%*d", L"%.*s"}},
        {L"%n%hn", {L"%n", L"%hn"}},
        {L"%%%d%%", {L"%d"}},
        {L"Zoom to 100%", {L"%"}},
        {L"odd %y type", {L"%y"}},
        {L"width at the end %5", {L"%5"}},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(GetFormatConversions(c.format), c.conversions) << testing::PrintToString(std::wstring(c.format));
}

TEST(FormatCheck, TellsFormatTextsFromPlainTexts)
{
    // A final lone "%", a final "%5" and "%y" do not make a format text, while a text whose only
    // conversion is "%%" does count as one.
    const struct {
        const wchar_t* text;
        bool format;
    } cases[] = {
        {L"Cancel", false},
        {L"Zoom Clock Picture to 100%", false},
        {L"width at the end %5", false},
        {L"odd %y type", false},
        {L"%s is already loaded.", true},
        {L"Added: %i alarm(s).", true},
        {L"%I64i bytes", true},
        {L"100%% sure", true},
        {L"Uhrbild auf 100 % zoomen", true}, // "% zo": the formatter would read a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFormatText(c.text), c.format) << testing::PrintToString(std::wstring(c.text));
}

struct SafetyCase {
    const wchar_t* english;
    const wchar_t* translation;
    bool safe;
};

TEST(FormatCheck, RefusesTranslationsThatReadOtherArguments)
{
    // A translation of a format text must have the same conversions in the same order, down to
    // flags, width, precision and length. A plain English text allows any translation. "%n" or a
    // width or precision of "*" is refused even when the English has it.
    const SafetyCase cases[] = {
        {L"Cancel", L"Abbrechen", true},
        {L"Added: %i alarm(s).", L"Hinzugefügt: %i Wecker.", true},
        {L"Added: %i alarm(s).", L"%i hinzugefügt, 100%% sicher", true},
        {L"Zoom Clock Picture to 100%", L"Uhrbild auf 100%", true},
        {L"Added: %i alarm(s).", L"Hinzugefügt: %s", false},     // other type
        {L"Added: %i alarm(s).", L"Hinzugefügt", false},         // conversion dropped
        {L"Added: %i alarm(s).", L"%i von %i", false},           // conversion added
        {L"Cancel", L"Abbrechen %s", true},                      // a plain text is never formatted
        {L"%s: %i", L"%i: %s", false},                           // order swapped
        {L"Added: %i alarm(s).", L"Hinzugefügt: %5i", false},    // width
        {L"Added: %i alarm(s).", L"Hinzugefügt: %-i", false},    // flag
        {L"Added: %i alarm(s).", L"Hinzugefügt: %.3i", false},   // precision
        {L"Added: %i alarm(s).", L"Hinzugefügt: %I64i", false},  // length
        {L"Cancel", L"Abbrechen%n", true},                       // nor read as a format
        {L"Count %n", L"Zahl %n", false},                        // even when the English has it
        {L"Added: %i alarm(s).", L"Hinzugefügt: %i Wecker, 100% sicher", false}, // "% s" reads a text
        {L"Name %*s", L"Name %*s", false},                       // width from the arguments
        {L"Name %.*s", L"Name %.*s", false},                     // precision from the arguments
        {L"Zoom Clock Picture to 100%", L"Uhrbild auf 100 % zoomen", true}, // "% zo" would read as one
        {L"100%% of %s", L"100 % von %s", false},                // "% v" is no "%%"
        {L"Cancel", L"Abbrechen 100%%n", true},                  // "%%n" is text
    };
    for (const SafetyCase& c : cases)
        EXPECT_EQ(IsTranslationFormatSafe(c.english, c.translation), c.safe)
            << testing::PrintToString(std::wstring(c.english)) << " -> " << testing::PrintToString(std::wstring(c.translation));
}

} // namespace
