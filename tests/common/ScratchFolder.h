#pragma once
// A folder under %TEMP% for files a test makes at run time; it and what was
// made in it are removed when the object goes away.

#include <windows.h>

#include <string>
#include <vector>

namespace testutil {

class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // With its trailing backslash.
    const std::wstring& Path() const { return m_path; }
    // Writes the bytes to the file name (below the folder) and returns its path.
    std::wstring Write(const wchar_t* name, const std::string& bytes);
    void MakeFolder(const wchar_t* name);

private:
    std::wstring m_path;
    std::vector<std::wstring> m_made;
};

} // namespace testutil
