#pragma once
// Folders of the program, long-path file access, path texts and text encodings.

#include <windows.h>

#include <string>
#include <vector>

// The longest path buffer, with the "\\?\" prefix and the terminator.
constexpr size_t kLongPathBuffer = 32772;

std::wstring GetProductFolder();
std::wstring GetDataFolder();
std::wstring GetTempFolder();
std::wstring GetSettingsXmlPath();
std::wstring GetProgramFolder();
std::wstring GetWindowsFolder();

// The path as handed to the file system: "\\?\" in front unless it begins
// with two backslashes. False when the result does not fit kLongPathBuffer.
bool MakeLongPath(const wchar_t* path, std::wstring& longPath);

std::string WideToUtf8(const wchar_t* text);
std::wstring Utf8ToWide(const char* text);
std::wstring AnsiToWide(const char* text);
std::string WideToAnsi(const wchar_t* text);

bool DeleteFileLong(const wchar_t* path);
unsigned long long GetFileSizeLong(const wchar_t* path);
DWORD GetFileAttributesLong(const wchar_t* path);
bool DirectoryExists(const wchar_t* path);
// True when the path names a file that exists (not a folder).
bool FileExists(const wchar_t* path);
bool ListFiles(const wchar_t* folder, std::vector<std::wstring>& files);
bool CreateDirectoryTree(const wchar_t* path);

// Splits a path into its parts; each part is an optional buffer with its size
// in characters. 0, EINVAL (22) for inconsistent arguments, or ERANGE (34)
// when a part does not fit its buffer.
int SplitPath(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize, wchar_t* name,
              size_t nameSize, wchar_t* ext, size_t extSize);
std::wstring GetFileExtension(const wchar_t* path);
std::wstring GetFileDirectory(const wchar_t* path);
std::wstring GetParentPath(const wchar_t* path);
std::wstring GetPathRoot(const wchar_t* path);
bool IsDriveReady(const wchar_t* path);
bool IsPathAvailable(const wchar_t* path);
