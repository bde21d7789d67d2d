#pragma once
// The program's settings key under HKEY_CURRENT_USER: "Software\<company>\<profile name>".

#include <string>

void SetRegistryKey(const std::wstring& company);
void SetProfileName(const std::wstring& profileName);
// "Software\Talvori Software\Mora Vantis\6.0" once the application has set both parts.
std::wstring GetProfileKeyPath();

// Seam for tests: the whole key path is replaced (a scratch key); empty restores it.
void SetProfileKeyPathOverride(const std::wstring& path);
