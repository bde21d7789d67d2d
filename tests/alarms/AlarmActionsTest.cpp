/*
 * Checks the alarm actions (sound, program, message window, URL) by installing recorders through
 * the Set... hooks, so every request reaches g_calls in the order it was made. SetUp clears every
 * recorded list, resets the answers and installs the recorders. TearDown passes null to each
 * setter and clears the app language; the last tests pass null on purpose to reach the real
 * message window and the real launcher. Each test sets the answers it needs (g_shellSucceeds,
 * g_shellError, g_repeatAnswer), runs one action or RunAlarmActions, then compares the log, the
 * copied launch requests and the boxes.
 */
#include "alarms/AlarmActions.h"

#include "core/Language.h"
#include "framework/MessageBox.h"

#include "AlarmTestSupport.h"
#include "common/TestPump.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <string>
#include <vector>

using alarmtest::CTempFile;
using alarmtest::TempFolder;

namespace {

// What the actions asked of the system, in order.
std::vector<std::wstring> g_calls;

// One launch request as the recorder saw it. Its strings are copied out of SHELLEXECUTEINFOW, with
// null pointers read as empty, so tests can inspect them after the call has returned.
struct ShellCall {
    std::wstring verb, file, parameters;
    HWND owner;
    ULONG mask;
    int show;
};
std::vector<ShellCall> g_shellCalls;
// What the stand-in launcher answers: TRUE, or FALSE with this last error.
bool g_shellSucceeds = true;
// Set as the last error only when the launch is made to fail; the failure box takes its reason
// from it.
DWORD g_shellError = 0;
// Written into hInstApp on every recorded launch. SetUp makes it any non-null handle, and one test
// sets SE_ERR_NOASSOC to show that the box ignores it.
HINSTANCE g_shellResult = nullptr;

// A message box as shown: its text and type flags. The caption is not kept.
struct Box {
    std::wstring text;
    UINT type;
};
std::vector<Box> g_boxes;

// The answer the recorded message window gives through its out-parameters: whether to repeat, and
// at what time.
bool g_repeatAnswer = false;
int64_t g_repeatTimeAnswer = 0;

// Lets the recorders build strings from launch fields that may be null.
std::wstring Text(const wchar_t* text) { return text ? text : L""; }

BOOL RecordSound(const wchar_t* path, DWORD flags)
{
    // The flags are logged as a decimal number, so tests compare them with
    // std::to_wstring(kSoundFlags).
    g_calls.push_back(L"sound " + Text(path) + L" " + std::to_wstring(flags));
    return TRUE;
}

BOOL RecordShell(SHELLEXECUTEINFOW& info)
{
    // The log holds only the file; verb, parameters, owner, mask and show command go to
    // g_shellCalls.
    g_calls.push_back(L"shell " + Text(info.lpFile));
    g_shellCalls.push_back({Text(info.lpVerb), Text(info.lpFile), Text(info.lpParameters), info.hwnd, info.fMask,
                            info.nShow});
    info.hInstApp = g_shellResult;
    // A failure returns FALSE after SetLastError, so the code under test has to read its reason
    // from GetLastError.
    if (g_shellSucceeds)
        return TRUE;
    SetLastError(g_shellError);
    return FALSE;
}

void RecordMessage(const CAlarm& alarm, bool& repeat, int64_t& repeatTime)
{
    g_calls.push_back(L"message " + alarm.m_strAlarmName);
    // RunAlarmActions passes these values on to its callback, as the first test shows with "answer
    // 1 1234".
    repeat = g_repeatAnswer;
    repeatTime = g_repeatTimeAnswer;
}

int RecordBox(HWND, const std::wstring& text, const std::wstring&, UINT type)
{
    // "box" goes into the same log as the other calls, so a test can see where a box falls among
    // the actions.
    g_calls.push_back(L"box");
    g_boxes.push_back({text, type});
    return IDOK;
}

class AlarmActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_shellCalls.clear();
        g_boxes.clear();
        g_shellSucceeds = true;
        g_shellError = 0;
        g_shellResult = reinterpret_cast<HINSTANCE>(42);
        g_repeatAnswer = false;
        g_repeatTimeAnswer = 0;
        // The hooks are process-wide, so each test installs fresh recorders.
        SetSoundPlayer(RecordSound);
        SetShellLauncher(RecordShell);
        SetMessageWindowRunner(RecordMessage);
        SetMessageBoxHandler(RecordBox);
    }
    void TearDown() override
    {
        SetSoundPlayer(nullptr);
        SetShellLauncher(nullptr);
        SetMessageWindowRunner(nullptr);
        SetMessageBoxHandler(nullptr);
        // A test that sets a language would otherwise leave it in place for the tests that follow.
        SetAppLanguage(nullptr);
    }

    // An alarm with no action switched on.
    static CAlarm Quiet()
    {
        // Only sound and message are switched off here. Program and URL keep CAlarm's own
        // defaults, and FlagsThatAreOffRunNothing shows that those defaults run nothing.
        CAlarm alarm;
        alarm.m_strAlarmName = L"Tea";
        alarm.m_bSoundPlay = false;
        alarm.m_bMessageShow = false;
        return alarm;
    }
};

// Every played sound must carry these flags: a file name, asynchronous play, and no default sound
// when the file fails.
const DWORD kSoundFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

} // namespace

// The log fixes the order: sound, program, message window, the callback with the window's answer
// (1, 1234), and only then the URL.
TEST_F(AlarmActions, AllFourRunInOrderAndTheUrlOpensAfterTheWindowIsAnswered)
{
    CTempFile sound(L"moravantis-actions.wav");
    CAlarm alarm = Quiet();
    alarm.m_bSoundPlay = true;
    alarm.m_strSoundPath = sound.Path();
    alarm.m_bProgramRun = true;
    alarm.m_strProgramPath = L"C:\\tools\\wake.exe";
    alarm.m_strProgramArguments = L"-loud";
    alarm.m_bMessageShow = true;
    alarm.m_bOpenURL = true;
    alarm.m_strOpenURLAddress = L"example.org/news";
    g_repeatAnswer = true;
    g_repeatTimeAnswer = 1234;

    RunAlarmActions(alarm, [](bool repeat, int64_t time) {
        g_calls.push_back(L"answer " + std::to_wstring(repeat) + L" " + std::to_wstring(time));
    });

    const std::vector<std::wstring> expected = {
        L"sound " + sound.Path() + L" " + std::to_wstring(kSoundFlags),
        L"shell C:\\tools\\wake.exe",
        L"message Tea",
        L"answer 1 1234",
        L"shell example.org/news",
    };
    EXPECT_EQ(g_calls, expected);
    // The program launch is owned by the desktop window and asks the shell for no error UI. The
    // URL launch has no owner.
    ASSERT_EQ(g_shellCalls.size(), 2u);
    const ShellCall& program = g_shellCalls[0];
    EXPECT_EQ(program.verb, L"open");
    EXPECT_EQ(program.parameters, L"-loud");
    EXPECT_EQ(program.owner, GetDesktopWindow());
    EXPECT_EQ(program.show, SW_SHOWNORMAL);
    EXPECT_TRUE(program.mask & SEE_MASK_FLAG_NO_UI) << "no second error box from the shell";
    const ShellCall& url = g_shellCalls[1];
    EXPECT_EQ(url.verb, L"open");
    EXPECT_EQ(url.file, L"example.org/news") << "the address goes as it stands, no scheme added";
    EXPECT_EQ(url.parameters, L"");
    EXPECT_EQ(url.owner, nullptr);
    EXPECT_EQ(url.show, SW_SHOWNORMAL);
    EXPECT_TRUE(g_boxes.empty());
}

// Paths and addresses are filled in, but with their flags off nothing is launched and the callback
// is never called.
TEST_F(AlarmActions, FlagsThatAreOffRunNothing)
{
    CAlarm alarm = Quiet();
    alarm.m_strProgramPath = L"C:\\tools\\wake.exe";
    alarm.m_strOpenURLAddress = L"https://example.org";
    bool answered = false;
    RunAlarmActions(alarm, [&](bool, int64_t) { answered = true; });
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(answered) << "no window, no answer";
}

TEST_F(AlarmActions, SoundPlaysOnlyAnExistingFileAndNeverAnAlias)
{
    CTempFile file(L"moravantis-sound.wav");
    const std::wstring folder = TempFolder() + L"moravantis-sound-folder";
    // A folder that exists, to show that existing at the path is not enough to play.
    CreateDirectoryW(folder.c_str(), nullptr);
    struct Case {
        bool flag;
        std::wstring path;
        bool plays;
    };
    const Case cases[] = {
        {true, file.Path(), true},
        {false, file.Path(), false},
        {true, L"", false},
        {true, TempFolder() + L"moravantis-no-such.wav", false},
        {true, folder, false},
        {true, L"SystemExclamation", false}, // an alias is no file
    };
    // The log is cleared for each case. Only the first case, an existing file with the flag on,
    // plays.
    for (const Case& c : cases) {
        g_calls.clear();
        CAlarm alarm = Quiet();
        alarm.m_bSoundPlay = c.flag;
        alarm.m_strSoundPath = c.path;
        alarm.PlayAlarmSound();
        if (c.plays) {
            ASSERT_EQ(g_calls.size(), 1u) << c.path;
            EXPECT_EQ(g_calls[0], L"sound " + c.path + L" " + std::to_wstring(kSoundFlags));
        } else {
            EXPECT_TRUE(g_calls.empty()) << c.path;
        }
    }
    RemoveDirectoryW(folder.c_str());
}

// The system's sentence for an error number, without the line break that ends
// it (Wine's texts; a number the system has no text for gives none).
TEST(SystemErrorText, IsTheSystemsSentenceWithoutItsLineBreak)
{
    // A number with no system message gives an empty string, not an error text.
    const struct {
        DWORD error;
        const wchar_t* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, L"File not found."},
        {ERROR_ACCESS_DENIED, L"Access denied."},
        {0xE0001234, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemErrorText(c.error), c.text) << c.error;
}

// The launch fails with ERROR_ACCESS_DENIED as the last error while hInstApp holds SE_ERR_NOASSOC.
// The box must end with the access-denied text.
TEST_F(AlarmActions, FailedProgramShowsPathArgumentsAndTheReasonFromTheLastError)
{
    CAlarm alarm = Quiet();
    alarm.m_bProgramRun = true;
    alarm.m_strProgramPath = L"C:\\missing\\wake.exe";
    // The old launcher's result code 31 (no association) would read as an
    // unrelated system message; the reason is the last error.
    g_shellSucceeds = false;
    g_shellError = ERROR_ACCESS_DENIED;
    g_shellResult = reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    // These asserts make sure the two texts differ, so the check below can tell which code the box
    // used.
    const std::wstring reason = GetSystemErrorText(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(reason.empty());
    ASSERT_NE(reason, GetSystemErrorText(SE_ERR_NOASSOC));

    alarm.RunProgram();

    ASSERT_EQ(g_boxes.size(), 1u);
    // CRLF-joined lines: heading, quoted path, blank line, heading, quoted arguments (empty here),
    // blank line, reason.
    EXPECT_EQ(g_boxes[0].text, L"Cannot run program:\r\n\"C:\\missing\\wake.exe\"\r\n\r\nArguments:\r\n\"\"\r\n\r\n" + reason);
    EXPECT_EQ(g_boxes[0].type, static_cast<UINT>(MB_OK)) << "a plain box: OK, no icon";
}

// Called directly, RunProgram launches even with m_bProgramRun left off. With no system text, the
// box ends at the quoted arguments with no trailing blank line.
TEST_F(AlarmActions, FailedProgramWithoutSystemTextShowsOnlyTheQuotedLines)
{
    CAlarm alarm = Quiet();
    alarm.m_strProgramPath = L"wake.exe";
    alarm.m_strProgramArguments = L"a b";
    g_shellSucceeds = false;
    g_shellError = 0xE0001234; // no system message has this number
    ASSERT_TRUE(GetSystemErrorText(g_shellError).empty());
    alarm.RunProgram();
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, L"Cannot run program:\r\n\"wake.exe\"\r\n\r\nArguments:\r\n\"a b\"");
}

TEST_F(AlarmActions, ProgramBoxIsTranslatedAsOneText)
{
    // The default texts with language index 1 give the Russian wording. The headings and line
    // breaks are translated together, and the path and arguments are inserted into that text.
    CLanguage russian;
    russian.LoadDefault();
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    CAlarm alarm = Quiet();
    alarm.m_strProgramPath = L"wake.exe";
    g_shellSucceeds = false;
    g_shellError = 0xE0001234;
    alarm.RunProgram();
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text,
              L"Невозможно запустить приложение:\r\n\"wake.exe\"\r\n\r\nАргументы:\r\n\"\"");
}

// An empty address returns true without any launch. A refused address shows one box and returns
// false. Every failure in this test reports ERROR_NO_ASSOCIATION.
TEST_F(AlarmActions, UrlResults)
{
    struct Case {
        std::wstring address;
        bool launches;
        bool result;
        size_t boxes;
    };
    const Case cases[] = {
        {L"", true, true, 0},                     // empty: nothing at all
        {L"https://example.org", true, true, 0},  // opened
        {L"nowhere://x", false, false, 1},        // refused: the box, false
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_boxes.clear();
        g_shellCalls.clear();
        g_shellSucceeds = c.launches;
        g_shellError = ERROR_NO_ASSOCIATION;
        CAlarm alarm = Quiet();
        alarm.m_bOpenURL = true;
        alarm.m_strOpenURLAddress = c.address;
        EXPECT_EQ(alarm.OpenURL(), c.result) << c.address;
        EXPECT_EQ(g_shellCalls.size(), c.address.empty() ? 0u : 1u) << c.address;
        ASSERT_EQ(g_boxes.size(), c.boxes) << c.address;
        if (c.boxes) {
            EXPECT_EQ(g_boxes[0].text, L"Cannot open URL: '" + c.address + L"'");
            EXPECT_EQ(g_boxes[0].type, static_cast<UINT>(MB_OK));
        }
    }
}

TEST_F(AlarmActions, ActionsGoOnAfterAFailedProgram)
{
    CAlarm alarm = Quiet();
    alarm.m_bProgramRun = true;
    alarm.m_strProgramPath = L"wake.exe";
    alarm.m_bMessageShow = true;
    alarm.m_bOpenURL = true;
    alarm.m_strOpenURLAddress = L"https://example.org";
    g_shellSucceeds = false;
    g_shellError = ERROR_FILE_NOT_FOUND;
    // The program box comes right after its failed launch, and the message window and URL still
    // run. The callback passed is empty.
    RunAlarmActions(alarm, {});
    const std::vector<std::wstring> expected = {L"shell wake.exe", L"box", L"message Tea", L"shell https://example.org",
                                                L"box"};
    EXPECT_EQ(g_calls, expected);
}

// The default runner is the real message window: closed without a repeat, it asks for none.
TEST_F(AlarmActions, TheRealMessageWindowShowsAndAsksNoRepeatWhenClosed)
{
    // Null brings back the real message window. A thread timer fires every 100 ms, finds the
    // visible dialog by its title and cancels it.
    SetMessageWindowRunner(nullptr);
    CAlarm alarm = Quiet();
    alarm.m_strAlarmName = L"Real window for the runner test";
    // Static, because the timer callback is a capture-less lambda turned into a function pointer.
    static bool s_seen;
    s_seen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND window = FindWindowW(L"#32770", L"Real window for the runner test");
        if (window && IsWindowVisible(window)) {
            s_seen = true;
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
    });
    testutil::CLoopDeadline deadline(10000);
    // The start value true differs from the expected answer, so the check shows that the window
    // wrote false.
    bool repeat = true;
    int64_t time = 99;
    alarm.ShowMessage(repeat, time);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(s_seen);
    EXPECT_FALSE(repeat);
}

// The real launcher under Wine: a missing program is reported with the
// system's file-not-found text, and a real program runs.
TEST_F(AlarmActions, RealLauncherReportsAMissingProgram)
{
    // The real launcher with a path that does not exist in the temp folder. The box keeps the
    // fixed head and adds the file-not-found text after a blank line.
    SetShellLauncher(nullptr);
    CAlarm alarm = Quiet();
    alarm.m_strProgramPath = TempFolder() + L"moravantis-no-such-program.exe";
    alarm.RunProgram();
    ASSERT_EQ(g_boxes.size(), 1u);
    const std::wstring& text = g_boxes[0].text;
    const std::wstring head = L"Cannot run program:\r\n\"" + alarm.m_strProgramPath + L"\"\r\n\r\nArguments:\r\n\"\"";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(head.size()), L"\r\n\r\n" + GetSystemErrorText(ERROR_FILE_NOT_FOUND)) << text;
}

TEST_F(AlarmActions, RealLauncherStartsAProgram)
{
    SetShellLauncher(nullptr);
    // cmd.exe writes a marker file. The test pumps messages until the file appears, for up to 20
    // seconds, and deletes it before and after.
    const std::wstring marker = TempFolder() + L"moravantis-program-ran.txt";
    DeleteFileW(marker.c_str());
    CAlarm alarm = Quiet();
    alarm.m_bProgramRun = true;
    alarm.m_strProgramPath = L"cmd.exe";
    alarm.m_strProgramArguments = L"/c echo x > \"" + marker + L"\"";
    RunAlarmActions(alarm, {});
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(testutil::PumpUntil([&] { return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                    20000))
        << "the program did not write its marker";
    DeleteFileW(marker.c_str());
}
