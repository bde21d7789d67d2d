/*
 * Fills an OPENFILENAMEW for the common save and open dialogs, runs the dialog and hands back the
 * chosen path. The two dialog calls each build a CFileDialogRequest, pass its ofn to the loaded
 * dialog function and read the name back out of the request's own buffer. BuildRequest stores the
 * filter, default extension, initial folder and name buffer in the request first and then points
 * ofn at them, so the request must stay alive and in place until the dialog returns.
 */
#include "core/InterfaceHelpers.h"

#include "core/Paths.h"
#include "framework/SystemLibraries.h"

#include <algorithm>

namespace {

void BuildRequest(CFileDialogRequest& request, const std::wstring& initialName, DWORD bufferSize,
                  const std::wstring& defaultExtension, const std::wstring& filter,
                  const std::wstring& initialFolder, HWND owner, DWORD flags)
{
    request.filter = MakeDialogFilter(filter);
    request.defaultExtension = defaultExtension;
    // A folder that is gone or on a drive that is not ready would leave the dialog nowhere.
    request.initialFolder.clear();
    if (!initialFolder.empty() && IsPathAvailable(initialFolder.c_str()))
        request.initialFolder = initialFolder;
    // The buffer is bufferSize zeros, and at most bufferSize - 1 characters of the initial name go
    // into it, so a longer name is cut and still ends with a zero.
    request.fileName.assign(bufferSize, L'\0');
    std::copy_n(initialName.c_str(), std::min<size_t>(initialName.size(), bufferSize - 1), request.fileName.data());

    OPENFILENAMEW& ofn = request.ofn;
    ofn = OPENFILENAMEW{};
    ofn.lStructSize = sizeof(OPENFILENAMEW);
    ofn.hwndOwner = owner;
    ofn.hInstance = GetModuleHandleW(nullptr);
    // An empty filter is passed as null rather than as an empty list; nFilterIndex 1 then selects
    // the first pair of a filter that is not empty.
    ofn.lpstrFilter = request.filter.empty() ? nullptr : request.filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = request.fileName.data();
    ofn.nMaxFile = bufferSize;
    ofn.lpstrInitialDir = request.initialFolder.empty() ? nullptr : request.initialFolder.c_str();
    ofn.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    ofn.Flags = flags;
}

} // namespace

// Turns "Text|*.txt|All|*.*" into the zero-separated list the dialog reads; "Text|*.txt" gets a
// trailing zero added, while a filter ending in "|" already has it.
std::wstring MakeDialogFilter(const std::wstring& filter)
{
    std::wstring result = filter;
    std::replace(result.begin(), result.end(), L'|', L'\0');
    // The list ends with an empty string: two zeros, one of them c_str()'s own.
    if (!result.empty() && result.back() != L'\0')
        result += L'\0';
    return result;
}

void BuildSaveFileRequest(CFileDialogRequest& request, const std::wstring& initialName,
                          const std::wstring& defaultExtension, const std::wstring& filter,
                          const std::wstring& initialFolder)
{
    BuildRequest(request, initialName, kSaveDialogBuffer, defaultExtension, filter, initialFolder, nullptr,
                 OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING);
}

void BuildOpenFileRequest(CFileDialogRequest& request, const std::wstring& defaultExtension,
                          const std::wstring& filter, const std::wstring& initialFolder, HWND owner)
{
    BuildRequest(request, std::wstring(), kOpenDialogBuffer, defaultExtension, filter, initialFolder, owner,
                 OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING);
}

std::wstring FinishSavePath(const std::wstring& chosen, DWORD filterIndex, const std::wstring& defaultExtension)
{
    std::wstring path = chosen;
    // Only with the first filter chosen and no extension typed: "notes" with "txt" becomes
    // "notes.txt", while "notes.md", or any name under another filter, stays as typed.
    if (filterIndex == 1 && !defaultExtension.empty() && GetFileExtension(path.c_str()).empty())
        path += L'.' + defaultExtension;
    return path;
}

bool SaveFileDialog(const std::wstring& initialName, const std::wstring& defaultExtension,
                    const std::wstring& filter, std::wstring& path, const std::wstring& initialFolder)
{
    CFileDialogRequest request;
    BuildSaveFileRequest(request, initialName, defaultExtension, filter, initialFolder);
    if (!LoadedGetSaveFileName(&request.ofn))
        return false;
    path = FinishSavePath(request.fileName.data(), request.ofn.nFilterIndex, defaultExtension);
    return true;
}

bool OpenFileDialog(const std::wstring& defaultExtension, const std::wstring& filter, std::wstring& path,
                    const std::wstring& initialFolder, HWND owner)
{
    CFileDialogRequest request;
    BuildOpenFileRequest(request, defaultExtension, filter, initialFolder, owner);
    if (!LoadedGetOpenFileName(&request.ofn))
        return false;
    path = request.fileName.data();
    return true;
}
