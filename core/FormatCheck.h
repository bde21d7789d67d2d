#pragma once
// Checks that a translated text can stand in for an English printf-style
// format. Language files are outside input: a translation with other
// conversions than its English text would read the wrong arguments.

#include <string>
#include <vector>

// The conversions of a format as the runtime's formatter reads them, in order,
// each as written: "%", flags, width, precision, length and type ("%-5.2I64d").
// "%%" is no conversion. A "%" at the very end gives "%".
std::vector<std::wstring> GetFormatConversions(const std::wstring& format);

// True when a conversion reads its width or precision from the arguments ("*")
// or writes through a pointer (type "n").
bool IsUnsafeConversion(const std::wstring& conversion);

// True when the formatter would act on the text: it has a conversion of a type
// the formatter knows, or writes a percent sign as "%%". "Zoom to 100%" is no
// format text.
bool IsFormatText(const std::wstring& text);

// True when translation may replace english. The translation of a format text
// must have the same conversions in the same order and none of them unsafe.
// Any translation of another text is taken: such a text is never formatted
// (FormatTranslated).
bool IsTranslationFormatSafe(const std::wstring& english, const std::wstring& translation);
