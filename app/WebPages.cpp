/*
 * Reads the maker's addresses from the program's string resources and hands a target to the
 * shell's "open" verb.
 */
#include "app/WebPages.h"

#include "alarms/AlarmActions.h"
#include "res/resource.h"

namespace {

std::wstring LoadText(UINT id)
{
    const wchar_t* data = nullptr;
    // With a buffer size of zero, LoadStringW stores a pointer to the resource's own text, which
    // has no terminating null, so the copy takes exactly length characters; a missing string gives
    // an empty result.
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&data), 0);
    return length > 0 && data ? std::wstring(data, static_cast<size_t>(length)) : std::wstring();
}

} // namespace

std::wstring GetMakerWebSite() { return LoadText(IDS_MAKER_WEB_SITE); }

std::wstring GetMakerHelpPage(int languageId)
{
    return LoadText(languageId == 1 ? IDS_MAKER_HELP_PAGE_RUSSIAN : IDS_MAKER_HELP_PAGE);
}

bool OpenInShell(HWND owner, const std::wstring& target)
{
    if (target.empty())
        return false;
    SHELLEXECUTEINFOW info{};
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = target.c_str();
    info.lpParameters = L"";
    info.nShow = SW_SHOWNORMAL;
    return LaunchShell(info) != FALSE;
}
