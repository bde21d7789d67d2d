/*
 * Describes the running Windows in English words and reads version numbers from a file's version
 * resource. ComposeWindowsVersionText walks a table of releases with a supplied version test and
 * appends the server and bitness marks; GetWindowsVersionText feeds it the real test, the product
 * type and the native architecture. GetFileVersionString formats the numbers that GetFileVersion
 * reads from the running executable through GetProductVersion.
 */
#include "core/Version.h"

#include "core/Paths.h"
#include "core/Strings.h"

#include <vector>

namespace {

// One release: the major, minor and service-pack numbers to test for, and the words used when the
// test holds.
struct VersionStep {
    WORD major;
    WORD minor;
    WORD servicePack;
    const wchar_t* text;
};

// In rising order: the last test that holds names the system.
const VersionStep kVersionSteps[] = {
    {5, 1, 0, L"XP or greater"},
    {5, 1, 1, L"XP SP1 or greater"},
    {5, 1, 2, L"XP SP2 or greater"},
    {5, 1, 3, L"XP SP3 or greater"},
    {6, 0, 0, L"Vista or greater"},
    {6, 0, 1, L"Vista SP1 or greater"},
    {6, 0, 2, L"Vista SP2 or greater"},
    {6, 1, 0, L"Windows 7 or greater"},
    {6, 1, 1, L"Windows 7 SP1 or greater"},
    {6, 2, 0, L"Windows 8 or greater"},
    {6, 3, 0, L"Windows 8.1 or greater"},
    {10, 0, 0, L"Windows 10 or greater"},
};

bool IsWorkstation()
{
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.wProductType = VER_NT_WORKSTATION;
    DWORDLONG mask = VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL);
    // True only for the workstation product type; servers and domain controllers give false.
    return VerifyVersionInfoW(&info, VER_PRODUCT_TYPE, mask) != FALSE;
}

} // namespace

bool IsWindowsVersionOrGreater(WORD major, WORD minor, WORD servicePackMajor)
{
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.wServicePackMajor = servicePackMajor;
    // VerifyVersionInfoW weighs these three fields in order, so 6.1 SP1 passes a test for 6.0 SP2
    // although its service pack is lower.
    DWORDLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

WORD GetProcessorArchitecture()
{
    SYSTEM_INFO info{};
    using NativeInfo = void(WINAPI*)(LPSYSTEM_INFO);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    // Looked up at run time and used when present, since it reports the machine's architecture
    // also to a 32-bit process under WOW64, where GetSystemInfo gives x86.
    auto native = kernel ? reinterpret_cast<NativeInfo>(
                               reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo")))
                         : nullptr;
    if (native)
        native(&info);
    else
        GetSystemInfo(&info);
    return info.wProcessorArchitecture;
}

std::wstring ComposeWindowsVersionText(const VersionTest& isAtLeast, bool workstation, WORD architecture)
{
    std::wstring text;
    // Every step is tested and the last one that holds wins: on Windows 7 SP1 the steps hold up to
    // {6, 1, 1} and the text is "Windows 7 SP1 or greater".
    for (const VersionStep& step : kVersionSteps)
        if (isAtLeast(step.major, step.minor, step.servicePack))
            text = step.text;
    if (!workstation)
        text += L", Server";
    // Other architectures add nothing; a 64-bit workstation with Windows 10 gives "Windows 10 or
    // greater, 64-bit".
    if (architecture == PROCESSOR_ARCHITECTURE_AMD64)
        text += L", 64-bit";
    else if (architecture == PROCESSOR_ARCHITECTURE_INTEL)
        text += L", 32-bit";
    return text;
}

std::wstring GetWindowsVersionText()
{
    return ComposeWindowsVersionText(IsWindowsVersionOrGreater, IsWorkstation(), GetProcessorArchitecture());
}

bool GetProductVersion(const wchar_t* path, WORD* major, WORD* minor, WORD* build, WORD* revision)
{
    if (!path || !major || !minor || !build || !revision)
        return false;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    // A size of 0 means the file has no version resource or could not be read.
    if (size == 0)
        return false;
    std::vector<BYTE> block(size, 0);
    if (!GetFileVersionInfoW(path, 0, size, block.data()))
        return false;
    void* fixed = nullptr;
    UINT length = 0;
    // The root block "\\" holds the VS_FIXEDFILEINFO; a block of any other length is refused.
    if (!VerQueryValueW(block.data(), L"\\", &fixed, &length) || !fixed || length != sizeof(VS_FIXEDFILEINFO))
        return false;
    // The product version, high word first: dwProductVersionMS 0x00020003 and dwProductVersionLS
    // 0x00040005 give 2.3.4.5.
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    *major = HIWORD(info->dwProductVersionMS);
    *minor = LOWORD(info->dwProductVersionMS);
    *build = HIWORD(info->dwProductVersionLS);
    *revision = LOWORD(info->dwProductVersionLS);
    return true;
}

bool GetFileVersion(WORD* major, WORD* minor, WORD* build, WORD* revision)
{
    HMODULE module = GetModuleHandleW(nullptr);
    if (!module || !major || !minor || !build || !revision)
        return false;
    HeapBuffer<wchar_t> path(kLongPathBuffer);
    DWORD length = GetModuleFileNameW(module, path.data, static_cast<DWORD>(kLongPathBuffer));
    // A length equal to the buffer size means the path was cut short, so it is refused.
    if (length == 0 || length >= kLongPathBuffer)
        return false;
    return GetProductVersion(path.data, major, minor, build, revision);
}

std::wstring GetFileVersionString()
{
    WORD major = 0, minor = 0, build = 0, revision = 0;
    if (!GetFileVersion(&major, &minor, &build, &revision))
        major = minor = build = revision = 0;
    std::wstring text;
    FormatString(text, L"%i.%i.%i.%i", static_cast<int>(major), static_cast<int>(minor), static_cast<int>(build),
                 static_cast<int>(revision));
    return text;
}
