#include "ScratchKey.h"

#include <atomic>

namespace testutil {

CScratchKey::CScratchKey()
{
    static std::atomic<unsigned> counter{0};
    m_path = L"Software\\MoravantisTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
    RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
}

CScratchKey::~CScratchKey()
{
    if (m_key)
        RegCloseKey(m_key);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, m_path.c_str());
}

} // namespace testutil
