/*
 * Exercises the profile helpers, which keep settings as values in sections under a key path. Reads
 * fall back to a default when a value or section is absent or has an unexpected type. Ints,
 * strings and blobs round-trip through writes. Raw values planted through the scratch profile show
 * how untidy strings are read.
 */
#include "framework/Profile.h"

#include "common/ScratchKey.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ProfileTest : public testing::Test {
protected:
    // Fixture tests read stored types and sizes through it and plant raw values of any type and
    // size.
    testutil::CScratchProfile m_key;
};

TEST(ProfileKeyPath, OverrideReplacesAndRestoresThePath)
{
    const std::wstring real = GetProfileKeyPath();
    EXPECT_EQ(real, L"Software\\Talvori Software\\Mora Vantis\\6.0");
    SetProfileKeyPathOverride(L"Software\\Elsewhere");
    EXPECT_EQ(GetProfileKeyPath(), L"Software\\Elsewhere");
    // An empty override ends it, so the path read before the override comes back.
    SetProfileKeyPathOverride(L"");
    EXPECT_EQ(GetProfileKeyPath(), real);
}

TEST_F(ProfileTest, MissingValuesAndSectionsGiveTheDefault)
{
    EXPECT_EQ(GetProfileInt(L"NoSuchSection", L"Value", 42), 42);
    EXPECT_EQ(GetProfileString(L"NoSuchSection", L"Value", L"fallback"), L"fallback");
    // Starts non-empty to show that a failed read clears the vector.
    std::vector<BYTE> data{1, 2, 3};
    EXPECT_FALSE(GetProfileBinary(L"NoSuchSection", L"Value", data));
    EXPECT_TRUE(data.empty());

    // Creates the Options section, so the reads below find a missing value in an existing section.
    ASSERT_TRUE(WriteProfileInt(L"Options", L"Present", 1));
    EXPECT_EQ(GetProfileInt(L"Options", L"Absent", -7), -7);
    EXPECT_EQ(GetProfileString(L"Options", L"Absent"), L"");
    EXPECT_EQ(GetProfileString(L"Options", L"Absent", nullptr), L"");
    int value = 5;
    // Unlike GetProfileInt, this reports Missing and leaves its output untouched.
    EXPECT_EQ(ReadProfileInt(L"Options", L"Absent", value), ProfileRead::Missing);
    EXPECT_EQ(value, 5);
}

TEST_F(ProfileTest, IntegersRoundTripAsDwords)
{
    // Negatives and INT_MIN must survive storage as a 32-bit DWORD.
    for (int value : {0, 1, -1, -19, 0x00030051, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(WriteProfileInt(L"Options", L"Number", value));
        EXPECT_EQ(GetProfileInt(L"Options", L"Number", 12345), value);
    }
    // A four-byte REG_DWORD is the only shape the int reader accepts.
    DWORD type = 0, size = 0;
    ASSERT_TRUE(m_key.QueryValue(L"Options", L"Number", type, size));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, 4u);
}

TEST_F(ProfileTest, StringsRoundTrip)
{
    const std::wstring long_text(5000, L'x');
    // The empty string must come back empty, not as the default.
    for (const std::wstring& text : {std::wstring(), std::wstring(L"Verdana"), std::wstring(L"\u0416 \u00e9"), long_text}) {
        ASSERT_TRUE(WriteProfileString(L"Options", L"Text", text));
        EXPECT_EQ(GetProfileString(L"Options", L"Text", L"default"), text);
    }
}

TEST_F(ProfileTest, BinaryRoundTrips)
{
    std::vector<BYTE> big(100000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    for (const std::vector<BYTE>& bytes : {std::vector<BYTE>{}, std::vector<BYTE>{0, 0xFF, 1, 2}, big}) {
        ASSERT_TRUE(WriteProfileBinary(L"Options", L"Blob", bytes.data(), bytes.size()));
        // A stale byte shows that the read replaces the contents, even for the empty blob.
        std::vector<BYTE> read{9};
        EXPECT_TRUE(GetProfileBinary(L"Options", L"Blob", read));
        EXPECT_EQ(read, bytes);
    }
}

TEST_F(ProfileTest, WritesGoToTheSectionBelowTheSettingsKey)
{
    ASSERT_TRUE(WriteProfileInt(L"Settings", L"A", 3));
    // A null section names the settings key itself, like an empty one, and not a section called
    // Settings.
    ASSERT_TRUE(WriteProfileInt(nullptr, L"B", 4));
    EXPECT_EQ(m_key.CountValues(L"Settings"), 1);
    EXPECT_EQ(m_key.CountValues(L""), 1);
    EXPECT_EQ(GetProfileInt(L"", L"B", 0), 4);
    EXPECT_EQ(GetProfileInt(L"Settings", L"B", 0), 0);
}

// A value of another type than the reader expects gives the default.
TEST_F(ProfileTest, WrongTypesGiveTheDefault)
{
    const DWORD dword = 7;
    const unsigned long long qword = 7;
    const wchar_t text[] = L"7";
    const wchar_t multi[] = L"7\0\0";
    const BYTE four[4] = {7, 0, 0, 0};
    const BYTE two[2] = {7, 0};
    struct Case {
        const wchar_t* name;
        DWORD type;
        const void* data;
        DWORD size;
        // Only exact matches read: a four-byte REG_DWORD, REG_SZ, REG_BINARY. A short DWORD, a
        // QWORD, REG_EXPAND_SZ and REG_MULTI_SZ all fall back.
        bool intOk, stringOk, binaryOk;
    } cases[] = {
        {L"Dword", REG_DWORD, &dword, sizeof(dword), true, false, false},
        {L"ShortDword", REG_DWORD, two, sizeof(two), false, false, false},
        {L"Qword", REG_QWORD, &qword, sizeof(qword), false, false, false},
        {L"Text", REG_SZ, text, sizeof(text), false, true, false},
        {L"Expand", REG_EXPAND_SZ, text, sizeof(text), false, false, false},
        {L"Multi", REG_MULTI_SZ, multi, sizeof(multi), false, false, false},
        {L"Binary", REG_BINARY, four, sizeof(four), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(c.name)));
        ASSERT_TRUE(m_key.SetRawValue(L"Options", c.name, c.type, c.data, c.size));
        int number = -1;
        EXPECT_EQ(ReadProfileInt(L"Options", c.name, number), c.intOk ? ProfileRead::Ok : ProfileRead::WrongType);
        EXPECT_EQ(GetProfileInt(L"Options", c.name, -1), c.intOk ? 7 : -1);
        // Seeded so that a rejected read visibly leaves the output alone.
        std::wstring s = L"keep";
        EXPECT_EQ(ReadProfileString(L"Options", c.name, s), c.stringOk ? ProfileRead::Ok : ProfileRead::WrongType);
        EXPECT_EQ(s, c.stringOk ? L"7" : L"keep");
        std::vector<BYTE> bytes;
        EXPECT_EQ(GetProfileBinary(L"Options", c.name, bytes), c.binaryOk);
        EXPECT_EQ(bytes.size(), c.binaryOk ? 4u : 0u);
    }
}

// Texts written by other programs need not be terminated, may stop early or end in half a character.
TEST_F(ProfileTest, StringsWithoutCleanEndsAreRead)
{
    // Six bytes with no terminator still read as abc.
    const wchar_t unterminated[] = {L'a', L'b', L'c'};
    ASSERT_TRUE(m_key.SetRawValue(L"Options", L"Unterminated", REG_SZ, unterminated, sizeof(unterminated)));
    EXPECT_EQ(GetProfileString(L"Options", L"Unterminated"), L"abc");

    // Reading stops at the first embedded null.
    const wchar_t early[] = L"ab\0cd";
    ASSERT_TRUE(m_key.SetRawValue(L"Options", L"Early", REG_SZ, early, sizeof(early)));
    EXPECT_EQ(GetProfileString(L"Options", L"Early"), L"ab");

    // Two whole characters and a stray byte; the stray byte is dropped.
    BYTE odd[5];
    memcpy(odd, L"xy", 4);
    odd[4] = 'z';
    ASSERT_TRUE(m_key.SetRawValue(L"Options", L"Odd", REG_SZ, odd, sizeof(odd)));
    EXPECT_EQ(GetProfileString(L"Options", L"Odd"), L"xy");

    // A zero-length REG_SZ exists, so it reads as empty, not as the default.
    ASSERT_TRUE(m_key.SetRawValue(L"Options", L"Empty", REG_SZ, nullptr, 0));
    EXPECT_EQ(GetProfileString(L"Options", L"Empty", L"default"), L"");
}

} // namespace
