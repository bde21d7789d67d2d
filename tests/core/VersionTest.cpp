/*
 * Tests three things. The Windows version text is built from an injected version predicate, a
 * processor architecture and a workstation flag. The same text must agree with the running system.
 * Product and file versions are read from version resources. For the resource tests,
 * CVersionedFile writes a temporary copy of this program whose only resource is a hand-built
 * version block. This lets the tests choose the product and file versions and give the fixed part
 * a wrong length.
 */
#include "core/Version.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A system that reports major.minor with a service pack, compared as
// VerifyVersionInfoW compares them: the first difference decides.
VersionTest ReportedVersion(WORD major, WORD minor, WORD servicePack)
{
    // Example: a system reporting 6.1 SP0 passes a test for 6.0 SP2, because the minor number
    // decides before the service pack is compared.
    return [=](WORD a, WORD b, WORD c) {
        return std::make_tuple(major, minor, servicePack) >= std::make_tuple(a, b, c);
    };
}

struct VersionCase {
    WORD major, minor, servicePack;
    bool workstation;
    WORD architecture;
    const wchar_t* text;
};

} // namespace

TEST(WindowsVersionText, LastTestThatHoldsNamesTheSystem)
{
    // The text names the highest version whose test holds. 5.0 SP4 passes none, so only the bit
    // suffix is left. 5.2 passes 5.1 SP3 but not 6.0, so it reads "XP SP3". ARM64 gets no bit
    // suffix, and a system that is not a workstation gets ", Server".
    const VersionCase cases[] = {
        {5, 0, 4, true, PROCESSOR_ARCHITECTURE_INTEL, L", 32-bit"},
        {5, 1, 0, true, PROCESSOR_ARCHITECTURE_INTEL, L"XP or greater, 32-bit"},
        {5, 1, 3, true, PROCESSOR_ARCHITECTURE_INTEL, L"XP SP3 or greater, 32-bit"},
        {5, 2, 0, true, PROCESSOR_ARCHITECTURE_AMD64, L"XP SP3 or greater, 64-bit"},
        {6, 0, 2, true, PROCESSOR_ARCHITECTURE_AMD64, L"Vista SP2 or greater, 64-bit"},
        {6, 1, 0, true, PROCESSOR_ARCHITECTURE_AMD64, L"Windows 7 or greater, 64-bit"},
        {6, 1, 1, false, PROCESSOR_ARCHITECTURE_AMD64, L"Windows 7 SP1 or greater, Server, 64-bit"},
        {6, 2, 0, true, PROCESSOR_ARCHITECTURE_AMD64, L"Windows 8 or greater, 64-bit"},
        {6, 3, 0, true, PROCESSOR_ARCHITECTURE_AMD64, L"Windows 8.1 or greater, 64-bit"},
        {10, 0, 0, true, PROCESSOR_ARCHITECTURE_AMD64, L"Windows 10 or greater, 64-bit"},
        {10, 0, 0, true, PROCESSOR_ARCHITECTURE_ARM64, L"Windows 10 or greater"},
        {10, 0, 0, false, PROCESSOR_ARCHITECTURE_ARM64, L"Windows 10 or greater, Server"},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " SP" << c.servicePack);
        EXPECT_EQ(ComposeWindowsVersionText(ReportedVersion(c.major, c.minor, c.servicePack), c.workstation,
                                            c.architecture),
                  c.text);
    }
}

TEST(WindowsVersionText, AgreesWithTheRunningSystem)
{
    OSVERSIONINFOEXW reported{};
    reported.dwOSVersionInfoSize = sizeof(reported);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&reported)));
#pragma GCC diagnostic pop
    const WORD major = static_cast<WORD>(reported.dwMajorVersion);
    const WORD minor = static_cast<WORD>(reported.dwMinorVersion);
    const WORD servicePack = reported.wServicePackMajor;
    EXPECT_TRUE(IsWindowsVersionOrGreater(major, minor, servicePack));
    // Raising any one part makes the test fail, so the reported version is exactly the highest one
    // that passes.
    EXPECT_FALSE(IsWindowsVersionOrGreater(major, minor, static_cast<WORD>(servicePack + 1)));
    EXPECT_FALSE(IsWindowsVersionOrGreater(major, static_cast<WORD>(minor + 1), 0));
    EXPECT_FALSE(IsWindowsVersionOrGreater(static_cast<WORD>(major + 1), 0, 0));
    // Any system running these tests is at least 5.1.
    EXPECT_TRUE(IsWindowsVersionOrGreater(5, 1, 0));

    const WORD architecture = GetProcessorArchitecture();
    // Only 64-bit architectures are accepted.
    EXPECT_TRUE(architecture == PROCESSOR_ARCHITECTURE_AMD64 || architecture == PROCESSOR_ARCHITECTURE_ARM64);
    EXPECT_EQ(GetWindowsVersionText(),
              ComposeWindowsVersionText(ReportedVersion(major, minor, servicePack),
                                        reported.wProductType == VER_NT_WORKSTATION, architecture));
}

namespace {

// A copy of this test program whose only resource is a version block with the
// given product and file versions; the fixed block's length can be falsified.
class CVersionedFile {
public:
    // fixedLength becomes the block's value length, so passing anything but
    // sizeof(VS_FIXEDFILEINFO) gives the fixed part a wrong length. If any step fails, m_ready
    // stays false.
    CVersionedFile(const WORD product[4], const WORD file[4], WORD fixedLength = sizeof(VS_FIXEDFILEINFO))
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        wchar_t name[MAX_PATH] = {};
        // GetTempFileNameW creates an empty file with a unique name, and the copy then overwrites
        // it.
        GetTempFileNameW(folder, L"ver", 0, name);
        m_path = name;
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        if (!CopyFileW(self, m_path.c_str(), FALSE))
            return;

        // VS_VERSIONINFO: header, "VS_VERSION_INFO", padding to 32 bits, the fixed block.
        struct Block {
            WORD length;
            WORD valueLength;
            WORD type;
            // "VS_VERSION_INFO" is 15 characters, and the terminator fills the 16th.
            wchar_t key[16];
            WORD padding;
            VS_FIXEDFILEINFO fixed;
        } block{};
        // The 6 header bytes and 32 key bytes make 38, and the padding brings the fixed block to
        // offset 40.
        static_assert(offsetof(Block, fixed) == 40, "fixed block is 32-bit aligned");
        block.length = sizeof(Block);
        block.valueLength = fixedLength;
        wcscpy(block.key, L"VS_VERSION_INFO");
        block.fixed.dwSignature = VS_FFI_SIGNATURE;
        block.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
        // MAKELONG puts its second argument in the high word. For {6, 0, 12, 345}, the MS value
        // holds 6 and 0 and the LS value holds 12 and 345.
        block.fixed.dwProductVersionMS = MAKELONG(product[1], product[0]);
        block.fixed.dwProductVersionLS = MAKELONG(product[3], product[2]);
        block.fixed.dwFileVersionMS = MAKELONG(file[1], file[0]);
        block.fixed.dwFileVersionLS = MAKELONG(file[3], file[2]);

        // TRUE removes all resources from the copy, so the version block written next is the only
        // one.
        HANDLE update = BeginUpdateResourceW(m_path.c_str(), TRUE);
        if (!update)
            return;
        // The resource is written under RT_VERSION, id 1, with a neutral language, and it exists
        // in the file only once EndUpdateResourceW succeeds.
        m_ready = UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(1), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                  &block, sizeof(block)) &&
                  EndUpdateResourceW(update, FALSE);
    }
    // The temporary file is deleted even if it was never made ready.
    ~CVersionedFile() { DeleteFileW(m_path.c_str()); }

    bool Ready() const { return m_ready; }
    const wchar_t* Path() const { return m_path.c_str(); }

private:
    std::wstring m_path;
    bool m_ready = false;
};

} // namespace

TEST(FileVersion, TakesTheProductVersionNotTheFileVersion)
{
    const WORD product[4] = {6, 0, 12, 345};
    const WORD file[4] = {1, 2, 3, 4};
    CVersionedFile versioned(product, file);
    ASSERT_TRUE(versioned.Ready());
    WORD v[4] = {};
    // The product and file versions differ here, so getting the product values back shows which of
    // the two the function reads.
    ASSERT_TRUE(GetProductVersion(versioned.Path(), &v[0], &v[1], &v[2], &v[3]));
    EXPECT_EQ(std::vector<WORD>(v, v + 4), std::vector<WORD>(product, product + 4));
}

TEST(FileVersion, FixedBlockOfAnotherLengthIsNotTaken)
{
    const WORD product[4] = {6, 0, 12, 345};
    CVersionedFile versioned(product, product, sizeof(VS_FIXEDFILEINFO) - 4);
    ASSERT_TRUE(versioned.Ready());
    WORD v[4] = {9, 9, 9, 9};
    EXPECT_FALSE(GetProductVersion(versioned.Path(), &v[0], &v[1], &v[2], &v[3]));
    // On failure the outputs are left untouched.
    EXPECT_EQ(v[0], 9); // untouched on failure
}

TEST(FileVersion, MissingResourceAndNullArgumentsFail)
{
    WORD v[4] = {};
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring missing = std::wstring(folder) + L"no-such-file.exe";
    EXPECT_FALSE(GetProductVersion(missing.c_str(), &v[0], &v[1], &v[2], &v[3]));
    // GetFileVersion takes no path and reads the running program's own resource. A null output
    // pointer in any position makes it fail.
    EXPECT_FALSE(GetFileVersion(nullptr, &v[1], &v[2], &v[3]));
    EXPECT_FALSE(GetFileVersion(&v[0], &v[1], &v[2], nullptr));
}

TEST(FileVersion, ProgramVersionStringReadsTheLinkedResource)
{
    // The test program carries the program's own version resource.
    WORD v[4] = {};
    ASSERT_TRUE(GetFileVersion(&v[0], &v[1], &v[2], &v[3]));
    std::wstring expected = std::to_wstring(v[0]) + L"." + std::to_wstring(v[1]) + L"." + std::to_wstring(v[2]) +
                            L"." + std::to_wstring(v[3]);
    // The string is the four parts of GetFileVersion joined by dots. The test program's version
    // must not be all zeros.
    EXPECT_EQ(GetFileVersionString(), expected);
    EXPECT_NE(expected, L"0.0.0.0");
}
