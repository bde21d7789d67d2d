#pragma once
// The running Windows version as a text for the log, and the program's own version.
// (<versionhelpers.h> declares a function of the same name; do not include both.)

#include <windows.h>

#include <functional>
#include <string>

// VerifyVersionInfoW with major, minor and service-pack major each compared
// greater-or-equal, so the first difference decides.
bool IsWindowsVersionOrGreater(WORD major, WORD minor, WORD servicePackMajor);

// wProcessorArchitecture of the native system when GetNativeSystemInfo exists.
WORD GetProcessorArchitecture();

// The version text from its three inputs: the version test, whether the system
// is a workstation, and the processor architecture.
using VersionTest = std::function<bool(WORD major, WORD minor, WORD servicePackMajor)>;
std::wstring ComposeWindowsVersionText(const VersionTest& isAtLeast, bool workstation, WORD architecture);

// For example "Windows 7 SP1 or greater, 64-bit".
std::wstring GetWindowsVersionText();

// The product version of the running program's version resource.
bool GetFileVersion(WORD* major, WORD* minor, WORD* build, WORD* revision);
// The product version of the file at path.
bool GetProductVersion(const wchar_t* path, WORD* major, WORD* minor, WORD* build, WORD* revision);
// "major.minor.build.revision"; "0.0.0.0" when the resource cannot be read.
std::wstring GetFileVersionString();
