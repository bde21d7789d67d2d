#pragma once
// The program's settings key under HKEY_CURRENT_USER: "Software\<company>\<profile name>",
// and its values, grouped in sections (subkeys of that key).

#include <windows.h>

#include <string>
#include <vector>

// windows.h maps these names to the old win.ini functions; here they are the
// program's own registry profile.
#undef GetProfileInt
#undef GetProfileString
#undef WriteProfileString

void SetRegistryKey(const std::wstring& company);
void SetProfileName(const std::wstring& profileName);
// "Software\Talvori Software\Mora Vantis\6.0" once the application has set both parts.
std::wstring GetProfileKeyPath();

// Seam for tests: the whole key path is replaced (a scratch key); empty restores it.
void SetProfileKeyPathOverride(const std::wstring& path);

// How a read went. A value of another registry type (or a REG_DWORD that is not
// 4 bytes long) is WrongType; the output is then left as it was.
enum class ProfileRead { Ok, Missing, WrongType };

ProfileRead ReadProfileInt(const wchar_t* section, const wchar_t* entry, int& value);
ProfileRead ReadProfileString(const wchar_t* section, const wchar_t* entry, std::wstring& value);
ProfileRead ReadProfileBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& data);

// REG_DWORD, REG_SZ and REG_BINARY values. A value that is missing or of the wrong
// type gives the default; GetProfileBinary then gives false and empty data.
// A null or empty section names the settings key itself.
int GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
std::wstring GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue = L"");
bool GetProfileBinary(const wchar_t* section, const wchar_t* entry, std::vector<BYTE>& data);

// The section's key is created when missing. False when the registry refuses.
bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
bool WriteProfileString(const wchar_t* section, const wchar_t* entry, const std::wstring& value);
bool WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const void* data, size_t size);
