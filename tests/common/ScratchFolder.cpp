/*
 * Makes a folder under the temp path whose name joins the process id and a per-process counter, so
 * each object gets its own. Write and MakeFolder record what they make, and the destructor removes
 * it all.
 */
#include "ScratchFolder.h"

#include "TestFiles.h"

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
    // Removal runs in reverse order of making, so files and inner folders go before the folders
    // that hold them; when DeleteFileW fails on a folder, RemoveDirectoryW is tried.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
        if (!DeleteFileW(it->c_str()))
            RemoveDirectoryW(it->c_str());
    RemoveDirectoryW(m_path.c_str());
}

std::wstring CScratchFolder::Write(const wchar_t* name, const std::string& bytes)
{
    std::wstring path = m_path + name;
    WriteFileBytes(path, bytes);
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
