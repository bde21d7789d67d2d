#include "ScratchFolder.h"

namespace testutil {

CScratchFolder::CScratchFolder()
{
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    m_path = std::wstring(temp) + L"mv-scratch-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(++counter) + L"\\";
    CreateDirectoryW(m_path.c_str(), nullptr);
}

CScratchFolder::~CScratchFolder()
{
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
        if (!DeleteFileW(it->c_str()))
            RemoveDirectoryW(it->c_str());
    RemoveDirectoryW(m_path.c_str());
}

std::wstring CScratchFolder::Write(const wchar_t* name, const std::string& bytes)
{
    std::wstring path = m_path + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    m_made.push_back(path);
    return path;
}

void CScratchFolder::MakeFolder(const wchar_t* name)
{
    std::wstring path = m_path + name;
    CreateDirectoryW(path.c_str(), nullptr);
    m_made.push_back(path);
}

} // namespace testutil
