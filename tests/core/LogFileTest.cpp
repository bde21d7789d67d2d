/*
 * Tests CLogFile, which Start opens in a given folder, replacing any earlier file with one mark
 * and three start lines. Write appends a line, stamped with the time or plain, as UTF-8. When the
 * file is missing or held by another program, Write still returns true and keeps the line waiting
 * until a later write can open the file. The fixture gives each test its own temporary folder and
 * a fixed clock, and Tail strips the start lines so tests compare only what they wrote.
 */
#include "core/LogFile.h"

#include "core/DateTime.h"
#include "core/Paths.h"
#include "core/Version.h"

#include "common/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <string>

namespace {

// The mark Start writes once, at offset 0 of a new file.
const char kBom[] = "\xEF\xBB\xBF";

// Replaces the local clock so every stamp in the file is predictable.
void FixedTime(SYSTEMTIME& now)
{
    now = {};
    now.wYear = 2024;
    now.wMonth = 1;
    now.wDay = 2;
    now.wHour = 3;
    now.wMinute = 4;
    now.wSecond = 5;
    now.wMilliseconds = 6;
}

// Deletes depth-first, since a folder can only be removed once it is empty.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Skipping these entries keeps the recursion from revisiting the folder itself or its
            // parent.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// "<missing>" lets a test compare an absent file like any other content.
std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    return testutil::ReadFileBytes(path, bytes) ? bytes : "<missing>";
}

// Every test logs into a folder of its own below the temporary folder, never
// into the program's data folder.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id plus this counter gives every test, in every process, a distinct folder.
        static std::atomic<unsigned> counter{0};
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The folder carries the four-character "\\?\" prefix; tests strip it with substr(4) when
        // they want the plain form.
        folder = L"\\\\?\\" + std::wstring(temp) + L"MoravantisLog-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++counter);
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        // The clock is replaced before Start, because Start already stamps its first line.
        SetLocalTimeSource(FixedTime);
    }
    void TearDown() override
    {
        SetLocalTimeSource(nullptr);
        RemoveTree(folder);
    }

    std::wstring LogPath() const { return folder + L"\\Moravantis-log.txt"; }
    // The file after the three start lines.
    std::string Tail(const CLogFile& log) const { return ReadBytes(log.GetPath()).substr(startLength); }
    void StartAndMeasure(CLogFile& log)
    {
        log.Start(folder);
        // Measured right after Start, so Tail returns only what the test writes later.
        startLength = ReadBytes(log.GetPath()).size();
    }

    std::wstring folder;
    size_t startLength = 0;
};

} // namespace

TEST_F(LogFileTest, StartWritesTheFirstThreeLinesAfterOneMark)
{
    CLogFile log;
    log.Start(folder);
    ASSERT_TRUE(log.IsEnabled());

    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::string expected = std::string(kBom) + "2024-01-02 03:04:05.006 Started, Version " +
                                 WideToUtf8(GetFileVersionString().c_str()) + ", 64-bit\r\n" + "File: " +
                                 std::to_string(GetFileSizeLong(program)) + " bytes\r\n" + "OS Version: " +
                                 WideToUtf8(GetWindowsVersionText().c_str()) + "\r\n";
    EXPECT_EQ(ReadBytes(LogPath()), expected);
}

TEST_F(LogFileTest, LinesAreStampedOrPlainAndStoredAsUtf8)
{
    CLogFile log;
    StartAndMeasure(log);
    // true adds the time stamp; false writes the text alone.
    EXPECT_TRUE(log.Write(L"Exit...", true));
    EXPECT_TRUE(log.Write(L"\u0412\u044b\u0445\u043e\u0434", false)); // Cyrillic
    EXPECT_EQ(Tail(log), "2024-01-02 03:04:05.006 Exit...\r\n"
                         "\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4\r\n");
}

TEST_F(LogFileTest, SecondRunReplacesTheFirst)
{
    {
        CLogFile first;
        first.Start(folder);
        first.Write(L"first run", true);
    }
    CLogFile second;
    second.Start(folder);
    second.Write(L"second run", true);
    const std::string bytes = ReadBytes(LogPath());
    EXPECT_EQ(bytes.find("first run"), std::string::npos);
    EXPECT_NE(bytes.find("second run"), std::string::npos);
    // rfind returning 0 shows that the only mark is the one at the start.
    EXPECT_EQ(bytes.rfind(kBom), 0u);
}

TEST_F(LogFileTest, FolderThatCannotBeWrittenLogsNothing)
{
    CLogFile log;
    // Start does not create a missing folder: logging is disabled, Write and Flush fail, and no
    // file appears.
    log.Start(folder + L"\\missing");
    EXPECT_FALSE(log.IsEnabled());
    EXPECT_FALSE(log.Write(L"line", true));
    EXPECT_FALSE(log.Flush());
    EXPECT_EQ(GetFileAttributesW((folder + L"\\missing\\Moravantis-log.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LogFileTest, LinesWaitWhileTheFileIsGone)
{
    CLogFile log;
    StartAndMeasure(log);
    ASSERT_TRUE(DeleteFileW(LogPath().c_str()));
    // The write still succeeds; the line waits in memory while the file is gone.
    EXPECT_TRUE(log.Write(L"while gone", false));
    EXPECT_EQ(ReadBytes(LogPath()), "<missing>");

    // The file exists again (empty): the waiting line goes out with the next,
    // without a second mark.
    HANDLE file = CreateFileW(LogPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(log.Write(L"back", false));
    // The recreated file receives the waiting line and then the new one, with no mark or start
    // lines.
    EXPECT_EQ(ReadBytes(LogPath()), "while gone\r\nback\r\n");
}

TEST_F(LogFileTest, LinesWaitWhileAnotherProgramHoldsTheFile)
{
    CLogFile log;
    StartAndMeasure(log);
    // Share mode 0 opens the file exclusively, so the log cannot open it until the handle is
    // closed.
    HANDLE held = CreateFileW(LogPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(log.Write(L"held", false));
    EXPECT_FALSE(log.Flush());
    CloseHandle(held);
    EXPECT_TRUE(log.Write(L"free", false));
    EXPECT_EQ(Tail(log), "held\r\nfree\r\n");
}

TEST_F(LogFileTest, LongFolderUsesTheLongPathForm)
{
    // The test folder already has the "\\?\" form; the log is given the plain
    // one and must put the prefix back once the path reaches 260 characters.
    std::wstring deep = folder;
    // Each level adds 61 characters, so after five levels the path passes 300, well over 260.
    while (deep.size() < 300) {
        deep += L"\\" + std::wstring(60, L'd');
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    }
    CLogFile log;
    // substr(4) drops the "\\?\" prefix so that the log has to add it back itself.
    log.Start(deep.substr(4));
    ASSERT_TRUE(log.IsEnabled());
    EXPECT_EQ(log.GetPath().rfind(L"\\\\?\\", 0), 0u);
    EXPECT_TRUE(log.Write(L"deep", false));
    const std::string bytes = ReadBytes(deep + L"\\Moravantis-log.txt");
    // The last six bytes are the plain line "deep" and its CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "deep\r\n");
}

TEST_F(LogFileTest, ShortFolderKeepsThePlainPath)
{
    CLogFile log;
    log.Start(folder.substr(4));
    ASSERT_TRUE(log.IsEnabled());
    EXPECT_EQ(log.GetPath(), folder.substr(4) + L"\\Moravantis-log.txt");
}

TEST_F(LogFileTest, TwoThreadsLoggingAtOnceLoseNoLine)
{
    // The wait window's thread logs while the interface thread does.
    CLogFile log;
    StartAndMeasure(log);
    // Two threads each write this many lines, prefixed 'a' or 'b'.
    constexpr int kLines = 300;
    auto writeLines = [&log](wchar_t thread) {
        for (int i = 0; i < kLines; ++i) {
            std::wstring line = std::to_wstring(i);
            line.insert(line.begin(), thread);
            log.Write(line.c_str(), false);
        }
    };
    std::thread other([&] { writeLines(L'b'); });
    writeLines(L'a');
    other.join();

    const std::string tail = Tail(log);
    size_t lines = 0;
    // Counts CR LF pairs: every Write must have produced exactly one line.
    for (size_t at = 0; (at = tail.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 2u * kLines);
    for (char thread : {'a', 'b'})
        for (int i = 0; i < kLines; ++i) {
            std::string line = std::to_string(i);
            line.insert(line.begin(), thread);
            line += "\r\n";
            // Each line must stand whole, at the start of the tail or right after a line break, so
            // lines whose bytes interleave fail.
            EXPECT_TRUE(tail.rfind(line, 0) == 0 || tail.find("\n" + line) != std::string::npos) << line;
        }
}
