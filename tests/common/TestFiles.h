#pragma once
// Whole files as bytes, for tests that check what was written.

#include <windows.h>

#include <string>

namespace testutil {

// The file's bytes; false when it cannot be opened.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);
// Creates or empties the file and writes the bytes.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

} // namespace testutil
