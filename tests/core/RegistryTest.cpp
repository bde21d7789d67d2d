/*
 * Tests RegDeleteKeyTree and RegKeyExists against a scratch key under HKEY_CURRENT_USER. Faults
 * come from CRegistryAccess subclasses installed with SetRegistryAccess. The fixture puts back the
 * default (nullptr) in TearDown, so a failed test never leaves a fake in place. Tests that check
 * the outcome reset it themselves before looking at the real registry. MakeKey and Exists call the
 * raw API, so their checks do not depend on the code under test.
 */
#include "core/Registry.h"

#include "common/ScratchKey.h"
#include "common/Watchdog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using testutil::CScratchKey;

namespace {

// RegCreateKeyExW also creates any missing intermediate keys, and the stored value makes the key
// non-empty. A failed ASSERT ends only this helper.
void MakeKey(const std::wstring& path)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD data = 7;
    RegSetValueExW(key, L"Value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    RegCloseKey(key);
}

bool Exists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Registry calls that fail or lie for chosen paths.
class CFaultyRegistry : public CRegistryAccess {
public:
    std::wstring denyOpen;      // OpenKey of this path: access denied
    std::wstring undeletable;   // DeleteKey of this path fails
    std::wstring phantomDelete; // DeleteKey of this path reports success and deletes nothing

    // Paths match case-insensitively, as registry names do, and an empty field disables its fault.
    LSTATUS OpenKey(const wchar_t* path, REGSAM access, HKEY& key) override
    {
        if (!denyOpen.empty() && _wcsicmp(path, denyOpen.c_str()) == 0)
            return ERROR_ACCESS_DENIED;
        return CRegistryAccess::OpenKey(path, access, key);
    }
    LSTATUS DeleteKey(const wchar_t* path) override
    {
        if (!undeletable.empty() && _wcsicmp(path, undeletable.c_str()) == 0)
            return ERROR_ACCESS_DENIED;
        if (!phantomDelete.empty() && _wcsicmp(path, phantomDelete.c_str()) == 0)
            return ERROR_SUCCESS;
        return CRegistryAccess::DeleteKey(path);
    }
};

class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { SetRegistryAccess(nullptr); }

    CScratchKey scratch;
    // Builds the full path of a subkey under the scratch key.
    std::wstring Path(const wchar_t* tail) const { return scratch.Path() + L"\\" + tail; }
};

} // namespace

TEST_F(RegistryTest, KeyExists)
{
    EXPECT_TRUE(RegKeyExists(scratch.Path().c_str()));
    EXPECT_FALSE(RegKeyExists(Path(L"Missing").c_str()));
}

// Deleting a key that does not exist counts as success.
TEST_F(RegistryTest, DeletesMissingKeyAndLeafKey)
{
    EXPECT_TRUE(RegDeleteKeyTree(Path(L"Missing").c_str()));
    MakeKey(Path(L"Leaf"));
    EXPECT_TRUE(RegDeleteKeyTree(Path(L"Leaf").c_str()));
    EXPECT_FALSE(Exists(Path(L"Leaf")));
    EXPECT_TRUE(Exists(scratch.Path()));
}

TEST_F(RegistryTest, DeletesTreeThreeLevelsDeep)
{
    const std::wstring root = Path(L"Tree");
    for (const wchar_t* a : {L"A", L"B", L"C"})
        for (const wchar_t* b : {L"x", L"y"})
            for (const wchar_t* c : {L"1", L"2", L"3"})
                MakeKey(root + L"\\" + a + L"\\" + b + L"\\" + c);
    MakeKey(Path(L"Sibling"));

    EXPECT_TRUE(RegDeleteKeyTree((root + L"\\").c_str())); // a trailing backslash is accepted
    EXPECT_FALSE(Exists(root));
    EXPECT_TRUE(Exists(Path(L"Sibling")));
}

TEST_F(RegistryTest, RefusesPathsThatNameNoNestedKey)
{
    // A refused path must not reach the registry at all: "" would open
    // HKEY_CURRENT_USER itself. Every call is counted and fails.
    class CCountingRegistry : public CRegistryAccess {
    public:
        int calls = 0;
        // The comma operator counts the call and then returns the failure.
        LSTATUS OpenKey(const wchar_t*, REGSAM, HKEY&) override { return ++calls, ERROR_ACCESS_DENIED; }
        LSTATUS DeleteKey(const wchar_t*) override { return ++calls, ERROR_ACCESS_DENIED; }
    } counting;
    SetRegistryAccess(&counting);
    // None of these name a key below a top-level one. The trace labels each case by length, so a
    // failure on the empty path can be told apart.
    for (const wchar_t* path : {L"", L"Software", L"Software\\", L"\\Software", L"\\\\"}) {
        SCOPED_TRACE(testing::Message() << "path length " << wcslen(path));
        EXPECT_FALSE(RegDeleteKeyTree(path));
    }
    EXPECT_FALSE(RegDeleteKeyTree(nullptr));
    EXPECT_EQ(counting.calls, 0);
}

// An access-denied open must give failure rather than be read as "already gone", so the child must
// survive.
TEST_F(RegistryTest, KeyThatCannotBeOpenedIsNotTakenForAbsent)
{
    const std::wstring tree = Path(L"Locked");
    MakeKey(tree + L"\\Child");
    CFaultyRegistry faulty;
    faulty.denyOpen = tree;
    SetRegistryAccess(&faulty);
    EXPECT_FALSE(RegDeleteKeyTree(tree.c_str()));
    SetRegistryAccess(nullptr);
    EXPECT_TRUE(Exists(tree + L"\\Child"));
}

// A is gone before B fails, and C is untouched, so deletion stops at the first failure and what
// was already deleted stays deleted.
TEST_F(RegistryTest, UndeletableChildFailsAfterEarlierSiblingsAreGone)
{
    const std::wstring tree = Path(L"Partial");
    for (const wchar_t* child : {L"A", L"B", L"C"})
        MakeKey(tree + L"\\" + child);
    CFaultyRegistry faulty;
    faulty.undeletable = tree + L"\\B";
    SetRegistryAccess(&faulty);
    EXPECT_FALSE(RegDeleteKeyTree(tree.c_str()));
    SetRegistryAccess(nullptr);
    EXPECT_FALSE(Exists(tree + L"\\A"));
    EXPECT_TRUE(Exists(tree + L"\\B"));
    EXPECT_TRUE(Exists(tree + L"\\C"));
}

// The child never really goes away. The call runs under RunWithWatchdog with a label, so a call
// that keeps retrying the child stops the test under that label instead of hanging, and the
// expected outcome is a false return.
TEST_F(RegistryTest, ChildThatComesBackAfterItsDeletionStopsWithFailure)
{
    const std::wstring tree = Path(L"Stuck");
    MakeKey(tree + L"\\Child");
    CFaultyRegistry faulty;
    faulty.phantomDelete = tree + L"\\Child";
    SetRegistryAccess(&faulty);
    bool result = true;
    testutil::RunWithWatchdog("RegDeleteKeyTree with a child that stays", [&] { result = RegDeleteKeyTree(tree.c_str()); });
    SetRegistryAccess(nullptr);
    EXPECT_FALSE(result);
    EXPECT_TRUE(Exists(tree + L"\\Child"));
}

// 255 characters is the registry's limit for a key name. The scratch path, "\Deep" and four
// segments of 256 characters together pass 1,024, so deletion fails before removing the deepest
// key.
TEST_F(RegistryTest, ChildPathBeyondTheBufferFailsWithoutDeletingIt)
{
    // Four levels of 255-character names: the deepest child's path passes
    // 1,024 characters.
    const std::wstring name(255, L'n');
    std::wstring path = Path(L"Deep");
    for (int level = 0; level < 4; ++level)
        path += L"\\" + name;
    MakeKey(path);
    ASSERT_GT(path.size(), 1024u);

    EXPECT_FALSE(RegDeleteKeyTree(Path(L"Deep").c_str()));
    EXPECT_TRUE(Exists(path));
}
