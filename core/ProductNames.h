#pragma once
// The maker, product and version words of the program's folders, registry key
// and texts. They are never translated where they form a path or a key.

inline constexpr wchar_t kCompanyName[] = L"Talvori Software";
inline constexpr wchar_t kProductName[] = L"Mora Vantis";
inline constexpr wchar_t kProductVersion[] = L"6.0";
