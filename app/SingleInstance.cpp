/*
 * Builds a per-user mutex name and holds that mutex to tell whether another copy for the same user
 * is running. Acquire and Release bracket the holding, and the destructor calls Release.
 */
#include "app/SingleInstance.h"

#include <sddl.h>

#include <vector>

namespace {

const wchar_t kMutexPrefix[] = L"Local\\Talvori Software.Moravantis.6.";

std::wstring CurrentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    std::wstring result;
    DWORD size = 0;
    // The first call only asks for the size it needs; an empty result leaves the string empty.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size > 0) {
        std::vector<BYTE> buffer(size);
        wchar_t* text = nullptr;
        if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
            ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
            result = text;
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return result;
}

std::wstring CurrentUserName()
{
    // Room for a 256-character name plus the terminator.
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) ? std::wstring(name) : std::wstring();
}

} // namespace

std::wstring GetSingleInstanceMutexName()
{
    std::wstring user = CurrentUserSid();
    if (user.empty())
        user = CurrentUserName();
    // A backslash would name a namespace.
    for (wchar_t& c : user) {
        if (c == L'\\')
            c = L'_';
    }
    return kMutexPrefix + user;
}

bool CSingleInstance::Acquire()
{
    if (m_hMutex)
        return true;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, GetSingleInstanceMutexName().c_str());
    if (!mutex)
        return false;
    // The mutex already existed, so the handle just opened to it is closed at once and this copy
    // holds nothing.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    m_hMutex = mutex;
    return true;
}

void CSingleInstance::Release()
{
    if (m_hMutex) {
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
}
