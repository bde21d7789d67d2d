/*
 * Tests the path helpers of core/Paths against literal paths, the process's own folders and the
 * live file system. The text-only helpers (long-path prefixing, splitting, parent, directory and
 * root, and the text conversions) run as plain tests driven by case tables. The file-system
 * helpers run under the TempFolder fixture, which makes a fresh folder in SetUp and removes the
 * whole tree in TearDown, so each test starts empty. Several tests grow a chain of folders past
 * 400 characters to reach the long-path forms, and a path of kLongPathBuffer extra characters is
 * passed to each file helper to check how it refuses.
 */
#include "core/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The size check comes first so that s.size() - tail.size() cannot wrap around; an empty tail
// matches any string.
bool EndsWith(const std::wstring& s, const std::wstring& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A fresh folder under the Wine user's temp folder, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    // Always ends with a backslash, so tests append names to it directly.
    std::wstring root;

    void SetUp() override
    {
        // The name joins the process id and the tick count, e.g. id 412 and tick 90000 give
        // "mv-paths-412-90000\", so two runs rarely meet; if the folder already exists,
        // CreateDirectoryW fails and the assert stops the test.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root = std::wstring(temp) + L"mv-paths-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(GetTickCount()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
    }

    void TearDown() override { RemoveTree(L"\\\\?\\" + root); }

    // The folder must end with a backslash, because the search pattern is folder plus "*". Files
    // and subfolders go depth first, so each folder is empty by the time RemoveDirectoryW runs.
    // "." and ".." are skipped so the walk never recurses into the folder itself or its parent.
    // Failures are ignored.
    static void RemoveTree(const std::wstring& folder)
    {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(folder + name + L"\\");
                else
                    DeleteFileW((folder + name).c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(folder.c_str());
    }

    void WriteFile(const std::wstring& path, const char* content)
    {
        HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, content, static_cast<DWORD>(strlen(content)), &written, nullptr);
        CloseHandle(file);
    }
};

} // namespace

TEST(LongPath, PrefixesUnlessTwoBackslashesLead)
{
    std::wstring out;
    ASSERT_TRUE(MakeLongPath(L"C:\\Data\\a.png", out));
    EXPECT_EQ(out, L"\\\\?\\C:\\Data\\a.png");
    ASSERT_TRUE(MakeLongPath(L"\\\\srv\\share\\a.png", out));
    EXPECT_EQ(out, L"\\\\srv\\share\\a.png");
    ASSERT_TRUE(MakeLongPath(L"\\\\?\\C:\\a.png", out));
    EXPECT_EQ(out, L"\\\\?\\C:\\a.png");

    // The count of 'a' characters is kLongPathBuffer minus 1 for the terminator, 4 for "\\?\" and
    // 3 for "C:\", so the prefixed result fills the buffer exactly.
    std::wstring longest = L"C:\\" + std::wstring(kLongPathBuffer - 1 - 4 - 3, L'a');
    EXPECT_TRUE(MakeLongPath(longest.c_str(), out));
    EXPECT_EQ(out.size() + 1, kLongPathBuffer);
    // One more character no longer fits, so the call fails and leaves out untouched.
    std::wstring tooLong = longest + L"b";
    out = L"unchanged";
    EXPECT_FALSE(MakeLongPath(tooLong.c_str(), out));
    EXPECT_EQ(out, L"unchanged");
}

TEST(SplitPath, SplitsTheLongFormAndReportsErrors)
{
    struct Case {
        const wchar_t* path;
        const wchar_t *drive, *dir, *name, *ext;
    } cases[] = {
        {L"C:\\Data\\clock.png", L"C:", L"\\Data\\", L"clock", L".png"},
        {L"img\\a.png", L"", L"img\\", L"a", L".png"},
        {L"\\\\?\\UNC\\srv\\sh\\f.txt", L"", L"UNC\\srv\\sh\\", L"f", L".txt"},
        {L"\\\\srv\\share\\f", L"", L"\\\\srv\\share\\", L"f", L""},
        {L"C:/x/y.tar.gz", L"C:", L"/x/", L"y.tar", L".gz"},
        {L"readme", L"", L"", L"readme", L""},
        {L"C:\\dir.old\\file", L"C:", L"\\dir.old\\", L"file", L""},
    };
    for (const Case& c : cases) {
        wchar_t drive[8], dir[64], name[64], ext[16];
        // A return of 0 means success; each buffer size passed matches its array.
        ASSERT_EQ(SplitPath(c.path, drive, 8, dir, 64, name, 64, ext, 16), 0) << c.path;
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }

    // "clock" needs 6 characters with its terminator, but name holds 5, so the call gives ERANGE.
    // Drive and dir are still filled, while name and ext are emptied rather than keeping "old".
    wchar_t drive[8], dir[64], name[5] = L"old", ext[16] = L"old";
    EXPECT_EQ(SplitPath(L"C:\\x\\clock.png", drive, 8, dir, 64, name, 5, ext, 16), ERANGE);
    EXPECT_STREQ(drive, L"C:");
    EXPECT_STREQ(dir, L"\\x\\");
    EXPECT_STREQ(name, L"");
    EXPECT_STREQ(ext, L"");

    EXPECT_EQ(SplitPath(nullptr, drive, 8, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
    EXPECT_EQ(SplitPath(L"C:\\a", drive, 0, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
    wcscpy(dir, L"kept");
    EXPECT_EQ(SplitPath(L"C:\\a", nullptr, 0, dir, 64, nullptr, 5, nullptr, 0), EINVAL);
    EXPECT_STREQ(dir, L"kept"); // nothing written before every part is checked
}

// In the table, the parent drops the last component, with a trailing backslash ending it ("C:\a\"
// gives "C:\"). The directory keeps everything up to the last backslash and adds one after a bare
// server ("\\srv" gives "\\srv\"). The root is empty for relative paths, for a bare server and for
// a bare prefixed drive.
TEST(PathTexts, ExtensionDirectoryParentAndRoot)
{
    EXPECT_EQ(GetFileExtension(L"a.tar.gz"), L".gz");
    EXPECT_EQ(GetFileExtension(L"C:\\dir.old\\file"), L"");
    EXPECT_EQ(GetFileExtension(L"readme"), L"");

    struct Case {
        const wchar_t *path, *parent, *directory, *root;
    } cases[] = {
        {L"C:\\a\\b.txt", L"C:\\a\\", L"C:\\a\\", L"C:\\"},
        {L"C:\\a\\", L"C:\\", L"C:\\a\\", L"C:\\"},
        {L"C:\\", L"", L"C:\\", L"C:\\"},
        {L"\\\\srv\\share\\", L"\\\\srv\\", L"\\\\srv\\", L"\\\\srv\\"},
        {L"\\\\srv\\share\\x", L"\\\\srv\\share\\", L"\\\\srv\\share\\", L"\\\\srv\\"},
        {L"\\\\srv\\", L"", L"\\\\srv\\", L""},
        {L"\\\\srv", L"", L"\\\\srv\\", L""},
        {L"\\\\?\\C:\\", L"", L"\\\\?\\C:\\", L""},
        {L"\\\\?\\C:\\dir\\f", L"\\\\?\\C:\\dir\\", L"\\\\?\\C:\\dir\\", L"\\\\?\\C:\\"},
        {L"\\\\?\\unc\\srv\\x", L"\\\\?\\unc\\srv\\", L"\\\\?\\unc\\srv\\", L"\\\\?\\unc\\srv\\"},
        {L"D:\\x\\y", L"D:\\x\\", L"D:\\x\\", L"D:\\"},
        {L"x\\y", L"x\\", L"x\\", L""},
        {L"file.txt", L"", L"", L""},
        {L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetParentPath(c.path), c.parent) << c.path;
        EXPECT_EQ(GetFileDirectory(c.path), c.directory) << c.path;
        EXPECT_EQ(GetPathRoot(c.path), c.root) << c.path;
    }
}

// A null pointer converts like an empty text. The round trip covers non-Latin letters and a
// surrogate pair, and the é case shows one UTF-16 unit becoming the two UTF-8 bytes C3 A9.
TEST(Conversions, Utf8AnsiAndBack)
{
    EXPECT_EQ(Utf8ToWide(""), L"");
    EXPECT_EQ(Utf8ToWide(nullptr), L"");
    EXPECT_EQ(WideToUtf8(L"\x00E9"), "\xC3\xA9");
    const std::wstring mixed = L"Mora \x0411\x0443\x0434\x0438\x043B\x044C\x043D\x0438\x043A \xD83D\xDD14";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(mixed.c_str()).c_str()), mixed);
    EXPECT_EQ(WideToAnsi(L"plain"), "plain");
    EXPECT_EQ(AnsiToWide("plain"), L"plain");
    // The suite's ANSI code page is 1252.
    EXPECT_EQ(WideToAnsi(L"caf\x00E9 \x20AC"), "caf\xE9 \x80");
    EXPECT_EQ(AnsiToWide("caf\xE9 \x80"), L"caf\x00E9 \x20AC");
    EXPECT_EQ(WideToAnsi(L""), "");
}

// The temp and settings paths are the data folder with a name appended; the temp path has no
// trailing backslash.
TEST(Folders, AreBuiltFromTheProductWords)
{
    const std::wstring data = GetDataFolder();
    EXPECT_TRUE(EndsWith(data, L"\\Talvori Software\\Mora Vantis\\6.0\\")) << data;
    EXPECT_TRUE(EndsWith(GetProductFolder(), L"\\Talvori Software\\Mora Vantis\\"));
    EXPECT_EQ(GetTempFolder(), data + L"Tmp");
    EXPECT_EQ(GetSettingsXmlPath(), data + L"Mora Vantis.xml");
    EXPECT_TRUE(EndsWith(GetWindowsFolder(), L"\\"));
    EXPECT_TRUE(DirectoryExists(GetWindowsFolder().c_str()));

    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring program = GetProgramFolder();
    EXPECT_TRUE(EndsWith(program, L"\\"));
    // Position 0 means the module path starts with the program folder. The check on the next line
    // finds no backslash after it, so the rest of the module path is only the file name.
    EXPECT_EQ(std::wstring(module).find(program), 0u);
    EXPECT_EQ(std::wstring(module).find(L'\\', program.size()), std::wstring::npos);
}

// Every missing level is created, and a tree that already exists still counts as success. The call
// fails when a component is a file, on an empty path, and on drive Q:, which is taken to be absent
// in the test environment.
TEST_F(TempFolder, CreatesFolderTreesAndStopsAtAFile)
{
    const std::wstring deep = root + L"A\\B\\C";
    EXPECT_TRUE(CreateDirectoryTree(deep.c_str()));
    EXPECT_TRUE(DirectoryExists((root + L"A\\B").c_str()));
    EXPECT_TRUE(DirectoryExists(deep.c_str()));
    EXPECT_TRUE(CreateDirectoryTree(deep.c_str())); // already there

    WriteFile(root + L"F", "x");
    EXPECT_FALSE(CreateDirectoryTree((root + L"F\\G").c_str()));
    EXPECT_FALSE(CreateDirectoryTree(L""));
    EXPECT_FALSE(CreateDirectoryTree(L"Q:\\no\\such\\drive"));
}

TEST_F(TempFolder, FileOperationsWorkBeyondMaxPath)
{
    std::wstring deep = root;
    // Each segment adds 28 characters, so the loop stops just past 400, well beyond MAX_PATH.
    while (deep.size() < 400)
        deep += L"long-folder-name-0123456789\\";
    ASSERT_TRUE(CreateDirectoryTree(deep.c_str()));
    const std::wstring file = deep + L"data.bin";
    WriteFile(file, "hello");
    EXPECT_EQ(GetFileSizeLong(file.c_str()), 5u);
    EXPECT_NE(GetFileAttributesLong(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFileAttributesLong(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    std::vector<std::wstring> files;
    EXPECT_TRUE(ListFiles(deep.c_str(), files));
    EXPECT_EQ(files, std::vector<std::wstring>{file});
    EXPECT_TRUE(DeleteFileLong(file.c_str()));
    // A missing file reports size 0 rather than an error, and a second delete fails.
    EXPECT_EQ(GetFileSizeLong(file.c_str()), 0u);
    EXPECT_FALSE(DeleteFileLong(file.c_str()));
}

// 5368709120 is 5 × 2^30. That is 1073741824 more than 2^32, so a result cut to 32 bits would read
// 1073741824 instead.
TEST_F(TempFolder, SizesAbove4GiBKeepTheHighPart)
{
    const std::wstring path = root + L"big.bin";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = 5368709120LL;
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    ASSERT_TRUE(SetEndOfFile(file)); // sparse on the host file system
    CloseHandle(file);
    EXPECT_EQ(GetFileSizeLong(path.c_str()), 5368709120ull);
}

TEST_F(TempFolder, OverlongPathsAreRefused)
{
    // This path is longer than the buffer even before a prefix is added, so each helper returns
    // its failure value: false, 0 or INVALID_FILE_ATTRIBUTES.
    const std::wstring tooLong = root + std::wstring(kLongPathBuffer, L'a');
    EXPECT_FALSE(DeleteFileLong(tooLong.c_str()));
    EXPECT_EQ(GetFileSizeLong(tooLong.c_str()), 0u);
    EXPECT_EQ(GetFileAttributesLong(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(DirectoryExists(tooLong.c_str()));
    std::vector<std::wstring> files;
    EXPECT_FALSE(ListFiles(tooLong.c_str(), files));
    EXPECT_FALSE(CreateDirectoryTree(tooLong.c_str()));
}

// The one check of "a file is there" for the sound, the pictures, the
// language files and the settings file.
TEST_F(TempFolder, FileExistsForAFileOnlyAtAnyLength)
{
    std::wstring deep = root;
    while (deep.size() < 400)
        deep += L"long-folder-name-0123456789\\";
    ASSERT_TRUE(CreateDirectoryTree(deep.c_str()));
    WriteFile(root + L"file.wav", "x");
    WriteFile(deep + L"file.txt", "x");
    const struct {
        const char* what;
        std::wstring path;
        bool exists;
    } cases[] = {
        {"a file", root + L"file.wav", true},
        {"a file beyond MAX_PATH", deep + L"file.txt", true},
        {"a folder", root + L"long-folder-name-0123456789", false},
        {"a folder with its backslash", root, false},
        {"a folder beyond MAX_PATH", deep, false},
        {"nothing there", root + L"missing.wav", false},
        {"a path too long for the file system", root + std::wstring(kLongPathBuffer, L'a'), false},
        {"an empty path", L"", false},
    };
    // FileExists is true only for files, at any length. It is false for folders with or without a
    // trailing backslash, for missing or overlong paths, and for empty and null paths.
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path.c_str()), c.exists) << c.what;
    EXPECT_FALSE(FileExists(nullptr));
    // Callers that never checked for an empty path saw the same answer.
    EXPECT_EQ(GetFileAttributesLong(L""), INVALID_FILE_ATTRIBUTES);
}

// ListFiles appends, so "earlier" stays at index 0. Subfolders are left out and names starting
// with a dot are kept. Only the appended part is sorted, so the checks do not depend on
// enumeration order.
TEST_F(TempFolder, ListsFilesButNotFoldersAndAppends)
{
    WriteFile(root + L"one.txt", "1");
    WriteFile(root + L".hidden", "2");
    CreateDirectoryW((root + L"sub").c_str(), nullptr);
    std::vector<std::wstring> files{L"earlier"};
    EXPECT_TRUE(ListFiles(root.c_str(), files));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], L"earlier");
    std::sort(files.begin() + 1, files.end());
    EXPECT_EQ(files[1], root + L".hidden");
    EXPECT_EQ(files[2], root + L"one.txt");

    std::vector<std::wstring> none;
    // A folder that does not exist still gives true and adds nothing.
    EXPECT_TRUE(ListFiles((root + L"missing").c_str(), none));
    EXPECT_TRUE(none.empty());
}

// DirectoryExists accepts a bare drive "C:" and rejects a file, a lone backslash and an empty
// path.
TEST_F(TempFolder, DirectoriesAndAvailability)
{
    WriteFile(root + L"file", "x");
    EXPECT_TRUE(DirectoryExists(root.c_str()));
    EXPECT_TRUE(DirectoryExists(L"C:"));
    EXPECT_FALSE(DirectoryExists((root + L"file").c_str()));
    EXPECT_FALSE(DirectoryExists(L"\\"));
    EXPECT_FALSE(DirectoryExists(L""));

    // IsPathAvailable is true for an existing folder, for a lowercase drive, and here for a UNC
    // share path. It is false for a missing folder, for drive Q:, and for empty or null input.
    EXPECT_TRUE(IsPathAvailable(root.c_str()));
    EXPECT_TRUE(IsPathAvailable(L"c:"));
    EXPECT_TRUE(IsPathAvailable(L"\\\\srv\\share"));
    EXPECT_FALSE(IsPathAvailable((root + L"missing").c_str()));
    EXPECT_FALSE(IsPathAvailable(L"Q:\\nothing"));
    EXPECT_FALSE(IsPathAvailable(L""));
    EXPECT_FALSE(IsPathAvailable(nullptr));
    EXPECT_TRUE(IsDriveReady(L"C:\\"));
}
