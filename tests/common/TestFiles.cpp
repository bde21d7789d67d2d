/*
 * Reads and writes whole files through Win32 handles, so that tests can compare exact bytes with
 * what the program wrote: ReadFileBytes gathers the file in 4096-byte chunks, and WriteFileBytes
 * replaces a file's contents in a single write.
 */
#include "TestFiles.h"

namespace testutil {

bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    // Cleared first, so a failed open leaves the output empty rather than holding an earlier
    // file's bytes.
    bytes.clear();
    // The wide sharing lets the open succeed while another handle still has the file open for
    // writing or deleting.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[4096];
    DWORD read = 0;
    // A successful read of zero bytes marks the end of the file; a failing ReadFile also ends the
    // loop, yet the function still returns true with the bytes gathered so far.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return true;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write counts as a failure even when WriteFile itself reports success.
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

} // namespace testutil
