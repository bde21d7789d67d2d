#include "framework/Profile.h"

namespace {

struct ProfileNames {
    std::wstring company = L"Talvori Software";
    std::wstring profile = L"Mora Vantis\\6.0";
    std::wstring overridePath;
};

ProfileNames& Names()
{
    static ProfileNames names;
    return names;
}

} // namespace

void SetRegistryKey(const std::wstring& company) { Names().company = company; }

void SetProfileName(const std::wstring& profileName) { Names().profile = profileName; }

std::wstring GetProfileKeyPath()
{
    const ProfileNames& names = Names();
    if (!names.overridePath.empty())
        return names.overridePath;
    return L"Software\\" + names.company + L"\\" + names.profile;
}

void SetProfileKeyPathOverride(const std::wstring& path) { Names().overridePath = path; }
