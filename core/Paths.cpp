/*
 * Finds the program's folders, reaches files through "\\?\" long paths and splits or climbs path
 * texts. Every file-system call goes through MakeLongPath, unless the path already begins with two
 * backslashes. SplitPath does the work behind GetFileExtension, GetFileDirectory and GetPathRoot,
 * and GetParentPath drives the climb for paths that begin with two backslashes. IsPathAvailable
 * joins them, sorting a path by its drive's type before checking the folder. The text converters
 * wrap the two-pass Windows conversion calls.
 */
#include "core/Paths.h"

#include "core/ProductNames.h"
#include "core/Strings.h"

#include <shlobj.h>

#include <cwchar>

namespace {

// Used on texts built here; the pointer overload below takes caller input and also accepts null.
bool StartsWithTwoBackslashes(const std::wstring& path) { return path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\'; }

bool StartsWithTwoBackslashes(const wchar_t* path) { return path && path[0] == L'\\' && path[1] == L'\\'; }

// Empty when the shell cannot give the folder, otherwise the folder with a backslash at its end.
std::wstring ShellFolder(int csidl)
{
    HeapBuffer<wchar_t> buffer(kLongPathBuffer);
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer.data)))
        return std::wstring();
    std::wstring folder(buffer.data);
    AddBackslash(folder);
    return folder;
}

// Two passes: the first asks for the length, terminator included, so "abc" needs 4. The string is
// then cut to 3. A needed count of 1 or less means there is no text to convert.
std::wstring ToWide(UINT codePage, const char* text)
{
    if (!text || !*text)
        return std::wstring();
    int needed = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (needed <= 1)
        return std::wstring();
    std::wstring out(static_cast<size_t>(needed), L'\0');
    if (!MultiByteToWideChar(codePage, 0, text, -1, out.data(), needed))
        return std::wstring();
    out.resize(static_cast<size_t>(needed) - 1);
    return out;
}

// Mirrors ToWide: count with the terminator, convert, then drop the terminator.
std::string FromWide(UINT codePage, const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    int needed = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 1)
        return std::string();
    std::string out(static_cast<size_t>(needed), '\0');
    if (!WideCharToMultiByte(codePage, 0, text, -1, out.data(), needed, nullptr, nullptr))
        return std::string();
    out.resize(static_cast<size_t>(needed) - 1);
    return out;
}

// Copies a part into an optional caller buffer; false when it does not fit.
bool CopyPart(const std::wstring& part, wchar_t* buffer, size_t size)
{
    // A null buffer means the caller does not want this part, which counts as success.
    if (!buffer)
        return true;
    // Room is needed for the terminator too: ".txt" needs a buffer of 5.
    if (part.size() + 1 > size)
        return false;
    wmemcpy(buffer, part.c_str(), part.size() + 1);
    return true;
}

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

} // namespace

std::wstring GetProductFolder()
{
    std::wstring folder = ShellFolder(CSIDL_APPDATA);
    std::wstring tail;
    FormatString(tail, L"%s\\%s\\", kCompanyName, kProductName);
    return folder + tail;
}

std::wstring GetDataFolder()
{
    std::wstring tail;
    FormatString(tail, L"%s\\", kProductVersion);
    return GetProductFolder() + tail;
}

std::wstring GetTempFolder()
{
    // Built once on the first call and kept for the process's life. Unlike the other folders, it
    // ends in "Tmp" with no backslash after it.
    static const std::wstring folder = [] {
        std::wstring path = GetDataFolder();
        AddBackslash(path);
        return path + L"Tmp";
    }();
    return folder;
}

// GetDataFolder already ends in a backslash, so the file name follows directly.
std::wstring GetSettingsXmlPath() { return GetDataFolder() + kProductName + L".xml"; }

std::wstring GetProgramFolder()
{
    HeapBuffer<wchar_t> buffer(kLongPathBuffer);
    DWORD length = GetModuleFileNameW(nullptr, buffer.data, static_cast<DWORD>(kLongPathBuffer));
    // A length equal to the buffer size means the name was cut short, so it is treated like a
    // failure.
    if (length == 0 || length >= kLongPathBuffer)
        return std::wstring();
    return GetFileDirectory(buffer.data);
}

std::wstring GetWindowsFolder() { return ShellFolder(CSIDL_WINDOWS); }

bool MakeLongPath(const wchar_t* path, std::wstring& longPath)
{
    if (!path)
        return false;
    // The size check counts the terminator, so the longest accepted text is kLongPathBuffer - 1
    // characters.
    std::wstring result = StartsWithTwoBackslashes(path) ? std::wstring(path) : std::wstring(L"\\\\?\\") + path;
    if (result.size() + 1 > kLongPathBuffer)
        return false;
    longPath.swap(result);
    return true;
}

std::string WideToUtf8(const wchar_t* text) { return FromWide(CP_UTF8, text); }
std::wstring Utf8ToWide(const char* text) { return ToWide(CP_UTF8, text); }
std::wstring AnsiToWide(const char* text) { return ToWide(CP_ACP, text); }
std::string WideToAnsi(const wchar_t* text) { return FromWide(CP_ACP, text); }

bool DeleteFileLong(const wchar_t* path)
{
    std::wstring longPath;
    return MakeLongPath(path, longPath) && DeleteFileW(longPath.c_str());
}

unsigned long long GetFileSizeLong(const wchar_t* path)
{
    std::wstring longPath;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!MakeLongPath(path, longPath) || !GetFileAttributesExW(longPath.c_str(), GetFileExInfoStandard, &data))
        return 0;
    // Joins the two 32-bit halves into one 64-bit size; an empty file and a failure both give 0.
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

DWORD GetFileAttributesLong(const wchar_t* path)
{
    std::wstring longPath;
    if (!MakeLongPath(path, longPath))
        return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(longPath.c_str());
}

bool DirectoryExists(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    std::wstring folder(path);
    AddBackslash(folder);
    // An input that is only a backslash is refused.
    if (folder == L"\\")
        return false;
    DWORD attributes = GetFileAttributesLong(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    DWORD attributes = GetFileAttributesLong(path);
    // A folder is not a file here, so FileExists is false for it.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ListFiles(const wchar_t* folder, std::vector<std::wstring>& files)
{
    std::wstring base(folder ? folder : L"");
    AddBackslash(base);
    std::wstring pattern;
    if (!MakeLongPath((base + L"*.*").c_str(), pattern))
        return false;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    // These errors mean there is nothing to list, so the call succeeds and files is left
    // unchanged; any other error fails.
    if (find == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_ACCESS_DENIED:
        case ERROR_INVALID_NAME:
            return true;
        default:
            return false;
        }
    }
    do {
        // Only files are taken, each as base plus its name. Entries are appended without clearing
        // files, so several calls collect into one list.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(base + data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

bool CreateDirectoryTree(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    std::wstring full(path);
    AddBackslash(full);
    if (DirectoryExists(full.c_str()))
        return true;
    size_t start = 0;
    size_t serverEnd = std::wstring::npos;
    // For "\\srv\share\a\", the scan starts at 2 and serverEnd is 5, the backslash after "srv".
    // "\\srv\" is never tried on its own; "\\srv\share\" is tried first, then "\\srv\share\a\".
    if (StartsWithTwoBackslashes(full)) {
        start = 2;
        serverEnd = full.find(L'\\', 2);
    }
    // Walks each prefix ending in a backslash from the top down, making the missing ones. For
    // "C:\a\b\" it tries "C:\", "C:\a\" and "C:\a\b\". A failure returns at once and keeps the
    // levels already made.
    for (size_t pos = full.find(L'\\', start); pos != std::wstring::npos; pos = full.find(L'\\', pos + 1)) {
        if (pos == serverEnd)
            continue;
        std::wstring prefix = full.substr(0, pos + 1);
        if (DirectoryExists(prefix.c_str()))
            continue;
        std::wstring longPath;
        if (!MakeLongPath(prefix.c_str(), longPath) || !CreateDirectoryW(longPath.c_str(), nullptr))
            return false;
    }
    return true;
}

int SplitPath(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize, wchar_t* name,
              size_t nameSize, wchar_t* ext, size_t extSize)
{
    if (!path)
        return EINVAL;
    const struct {
        wchar_t* buffer;
        size_t size;
    } parts[] = {{drive, driveSize}, {dir, dirSize}, {name, nameSize}, {ext, extSize}};
    // Each part must have both a buffer and a size, or neither.
    for (const auto& part : parts)
        if ((part.buffer && part.size == 0) || (!part.buffer && part.size != 0))
            return EINVAL;

    // "C:\dir\f.txt" becomes "\\?\C:\dir\f.txt". Its second character is a backslash, so no drive
    // is taken here. dirText gets "\\?\C:\dir\", name "f" and ext ".txt". The fix-up below then
    // strips "\\?\" and moves "C:" to the drive, leaving "\dir\".
    std::wstring full = StartsWithTwoBackslashes(path) ? std::wstring(path) : std::wstring(L"\\\\?\\") + path;
    std::wstring driveText, dirText, nameText, extText;
    size_t pos = 0;
    if (full.size() >= 2 && full[1] == L':') {
        driveText = full.substr(0, 2);
        pos = 2;
    }
    size_t lastSlash = std::wstring::npos;
    for (size_t k = pos; k < full.size(); ++k)
        if (IsSlash(full[k]))
            lastSlash = k;
    if (lastSlash != std::wstring::npos) {
        dirText = full.substr(pos, lastSlash + 1 - pos);
        pos = lastSlash + 1;
    }
    std::wstring rest = full.substr(pos);
    // The last dot splits the name: "a.tar.gz" gives "a.tar" and ".gz", and ".profile" gives an
    // empty name.
    size_t dot = rest.rfind(L'.');
    if (dot != std::wstring::npos) {
        nameText = rest.substr(0, dot);
        extText = rest.substr(dot);
    } else {
        nameText = rest;
    }
    if (dirText.compare(0, 4, L"\\\\?\\") == 0) {
        dirText.erase(0, 4);
        if (driveText.empty() && dirText.size() >= 3 && dirText[1] == L':' && IsSlash(dirText[2])) {
            driveText = dirText.substr(0, 2);
            dirText.erase(0, 2);
        }
    }

    // Every buffer is zeroed first, so on ERANGE the parts before the failing one are filled and
    // the rest are empty.
    for (const auto& part : parts)
        if (part.buffer)
            wmemset(part.buffer, L'\0', part.size);
    const std::wstring* texts[] = {&driveText, &dirText, &nameText, &extText};
    for (size_t k = 0; k < 4; ++k) {
        if (!CopyPart(*texts[k], parts[k].buffer, parts[k].size))
            return ERANGE;
    }
    return 0;
}

std::wstring GetFileExtension(const wchar_t* path)
{
    if (!path)
        return std::wstring();
    // A buffer as long as the whole path always holds the extension, so ERANGE cannot occur.
    // c_str() drops the unused zeros.
    size_t size = wcslen(path) + 1;
    std::wstring ext(size, L'\0');
    if (SplitPath(path, nullptr, 0, nullptr, 0, nullptr, 0, ext.data(), size) != 0)
        return std::wstring();
    return ext.c_str();
}

std::wstring GetParentPath(const wchar_t* path)
{
    if (!path)
        return std::wstring();
    std::wstring copy(path);
    // The trailing backslash goes first, so "C:\a\b\" gives "C:\a\" and not "C:\a\b\".
    RemoveBackslash(copy);
    size_t last = copy.rfind(L'\\');
    if (last == std::wstring::npos)
        return std::wstring();
    std::wstring prefix = copy.substr(0, last + 1);
    if (StartsWithTwoBackslashes(path)) {
        // These are bare lead-ins with nothing usable above them, so they count as having no
        // parent; the root climb in GetPathRoot stops on that empty result. The "\\?\UNC\" test
        // ignores case.
        if (prefix == L"\\\\" || prefix == L"\\\\?\\" || CompareStringOrdinal(prefix.c_str(), -1, L"\\\\?\\UNC\\", -1, TRUE) == CSTR_EQUAL)
            return std::wstring();
    }
    return prefix;
}

std::wstring GetFileDirectory(const wchar_t* path)
{
    if (!path || !*path)
        return std::wstring();
    std::wstring result;
    if (StartsWithTwoBackslashes(path)) {
        result = GetParentPath(path);
        if (result.empty())
            result = path;
    } else {
        size_t size = wcslen(path) + 1;
        std::wstring drive(size, L'\0'), dir(size, L'\0');
        // Drive plus folder: "C:\a\f.txt" gives "C:\a\".
        if (SplitPath(path, drive.data(), size, dir.data(), size, nullptr, 0, nullptr, 0) == 0)
            result = std::wstring(drive.c_str()) + dir.c_str();
    }
    AddBackslash(result);
    return result;
}

std::wstring GetPathRoot(const wchar_t* path)
{
    if (!path)
        return std::wstring();
    std::wstring root;
    if (StartsWithTwoBackslashes(path)) {
        // Climbs until a parent is empty and keeps the last one: "\\srv\share\a\" goes to
        // "\\srv\share\", then "\\srv\", whose parent "\\" is refused, so the root is "\\srv\".
        for (std::wstring parent = GetParentPath(path); !parent.empty(); parent = GetParentPath(parent.c_str()))
            root = parent;
    } else {
        size_t size = wcslen(path) + 1;
        std::wstring drive(size, L'\0');
        if (SplitPath(path, drive.data(), size, nullptr, 0, nullptr, 0, nullptr, 0) == 0)
            root = drive.c_str();
    }
    AddBackslash(root);
    return root;
}

bool IsDriveReady(const wchar_t* path)
{
    std::wstring probe(path ? path : L"");
    RemoveBackslash(probe);
    // "E:\" becomes "E:.", so the query touches the drive itself.
    probe += L'.';
    // No "insert a disk" box for an empty drive; the program's own mode comes back after.
    UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    DWORD attributes = GetFileAttributesW(probe.c_str());
    SetErrorMode(previous);
    return attributes != INVALID_FILE_ATTRIBUTES;
}

bool IsPathAvailable(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    std::wstring full(path);
    // "D:" becomes "D:\", the drive's root rather than the current folder on D.
    if (full.back() == L':')
        full += L'\\';
    // Paths that begin with two backslashes count as available without any check.
    if (StartsWithTwoBackslashes(full))
        return true;
    std::wstring root = GetPathRoot(full.c_str());
    RemoveBackslash(root);
    // Upper case lets the drive test compare only against 'A'..'Z'.
    ToUpperString(root);
    if (root.size() == 2 && root[0] >= L'A' && root[0] <= L'Z' && root[1] == L':') {
        std::wstring rootFolder = root + L'\\';
        switch (GetDriveTypeW(rootFolder.c_str())) {
        case DRIVE_UNKNOWN:
        case DRIVE_NO_ROOT_DIR:
            return false;
        case DRIVE_REMOVABLE:
        case DRIVE_CDROM:
            return IsDriveReady(rootFolder.c_str()) && DirectoryExists(full.c_str());
        case DRIVE_REMOTE:
            // On a network drive, a path with no parent, such as the drive's root, counts as
            // available without the folder check.
            return GetParentPath(full.c_str()).empty() || DirectoryExists(full.c_str());
        default:
            return DirectoryExists(full.c_str());
        }
    }
    return DirectoryExists(full.c_str());
}
