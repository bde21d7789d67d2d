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

// True when translation may replace english: the same conversions in the same
// order and none of them unsafe.
bool IsTranslationFormatSafe(const std::wstring& english, const std::wstring& translation);
