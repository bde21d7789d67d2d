// The program's start and end, run whole in-process: what shows, what is
// stored, and the roads that end it (Exit, the end of the session, recovering
// the defaults, a second copy).

#include "MainWindowSupport.h"
#include "ProgramRunSupport.h"

#include "alarms/AlarmList.h"
#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "clock/ClockMessages.h"
#include "core/Paths.h"
#include "core/Registry.h"
#include "framework/Profile.h"

#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

using apptest::ProgramRun;

class Startup : public ProgramRun {
protected:
    // Stores one alarm in the registry through a separate list before the run; it is silent and
    // dated in 2099.
    void SeedAlarm(const wchar_t* name)
    {
        CAlarmList stored;
        CAlarm* alarm = stored.Add(std::make_unique<CAlarm>());
        alarm->m_strAlarmName = name;
        alarm->m_stDateTime = testutil::MakeTime(2099, 1, 1, 12);
        alarm->m_bSoundPlay = false;
        ASSERT_TRUE(stored.SaveToRegistry());
    }
    static std::vector<std::wstring> StoredAlarmNames() { return apptest::StoredAlarmNames(); }
};

// What the running program looked like from inside its message loop.
struct Seen {
    HWND clock = nullptr;
    bool clockIsTheApps = false;
    bool clockVisible = false;
    RECT clockRect{};
    bool frameExists = false;
    bool frameVisible = true;
    bool frameToolWindow = false;
    std::wstring frameClass;
    bool frameHasMenu = false;
    RECT frameNormal{};
    bool documentSet = false;
    int language = -1;
};

TEST_F(Startup, StartShowsOnlyTheClockAndExitStoresTheRun)
{
    m_profile.SetDword(L"Options", L"Language", 1);
    m_profile.SetDword(L"Options", L"PosX", 120);
    m_profile.SetDword(L"Options", L"PosY", 80);
    m_profile.SetDword(L"Options", L"SizeRoundWndPixels", 200);
    // 9 is a value the program refuses; after the run it reads 1 and the log names it once.
    m_profile.SetDword(L"Options", L"ShowAlarmTime", 9);
    WINDOWPLACEMENT stored{};
    stored.length = sizeof(stored);
    stored.showCmd = SW_SHOWNORMAL;
    stored.rcNormalPosition = {10, 20, 410, 320};
    // Stored as the raw bytes of a WINDOWPLACEMENT; the hidden frame's normal rectangle is
    // expected to come back as 10, 20, 410, 320.
    ASSERT_TRUE(WriteProfileBinary(L"Settings", L"Window Position", &stored, sizeof(stored)));

    Seen seen;
    RunProgram([&] {
        seen.clock = FindWindowW(kClockClassName, nullptr);
        seen.clockIsTheApps = seen.clock && seen.clock == theApp.m_wndClock.GetHwnd();
        seen.clockVisible = IsWindowVisible(seen.clock);
        GetWindowRect(seen.clock, &seen.clockRect);
        HWND frame = MainFrame();
        seen.frameExists = IsWindow(frame);
        seen.frameVisible = IsWindowVisible(frame);
        seen.frameToolWindow = GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
        wchar_t name[64] = {};
        GetClassNameW(frame, name, 64);
        seen.frameClass = name;
        seen.frameHasMenu = GetMenu(frame) != nullptr;
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(frame, &placement);
        seen.frameNormal = placement.rcNormalPosition;
        seen.documentSet = GetAppDocument() && theApp.m_pDoc == GetAppDocument();
        seen.language = theApp.m_language.m_nLanguage;
        // The user moves the clock before leaving.
        SetWindowPos(seen.clock, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PostExit();
    });

    // ASSERT, because the seen values mean nothing if the callback never ran.
    ASSERT_TRUE(m_bInLoopRan);
    EXPECT_FALSE(m_bExpired) << "Exit did not end the program";
    EXPECT_TRUE(m_boxes.empty());

    EXPECT_TRUE(seen.clockIsTheApps);
    EXPECT_TRUE(seen.clockVisible);
    // The clock sits at the stored PosX/PosY and is a 200-pixel square, as SizeRoundWndPixels
    // gives.
    EXPECT_EQ(seen.clockRect.left, 120);
    EXPECT_EQ(seen.clockRect.top, 80);
    EXPECT_EQ(seen.clockRect.right - seen.clockRect.left, 200);
    EXPECT_EQ(seen.clockRect.bottom - seen.clockRect.top, 200);
    EXPECT_TRUE(seen.frameExists);
    EXPECT_FALSE(seen.frameVisible) << "only the clock shows after start";
    EXPECT_TRUE(seen.frameToolWindow);
    EXPECT_EQ(seen.frameClass, kMainFrameClassName);
    EXPECT_TRUE(seen.frameHasMenu);
    EXPECT_EQ(seen.frameNormal.left, 10);
    EXPECT_EQ(seen.frameNormal.top, 20);
    EXPECT_EQ(seen.frameNormal.right, 410);
    EXPECT_EQ(seen.frameNormal.bottom, 320);
    EXPECT_TRUE(seen.documentSet);
    EXPECT_EQ(seen.language, 1);

    // Everything goes with the run.
    EXPECT_EQ(theApp.m_wndClock.GetHwnd(), nullptr);
    EXPECT_EQ(GetAppDocument(), nullptr);
    EXPECT_EQ(theApp.m_pDoc, nullptr);
    EXPECT_EQ(MainFrame(), nullptr);
    // Acquire succeeding means the run released its single-instance mutex.
    CSingleInstance next;
    EXPECT_TRUE(next.Acquire()) << "a new copy may start once this one has ended";

    int value = -1;
    EXPECT_TRUE(ReadInt(L"Options", L"Language", value) && value == 1) << value;
    EXPECT_TRUE(ReadInt(L"Options", L"LastSessionResult", value) && value == 2) << value;
    EXPECT_TRUE(ReadInt(L"Options", L"PosX", value) && value == 300) << value;
    EXPECT_TRUE(ReadInt(L"Options", L"PosY", value) && value == 200) << value;
    EXPECT_TRUE(ReadInt(L"Options", L"SizeRoundWndPixels", value) && value == 200) << value;
    EXPECT_TRUE(ReadInt(L"Options", L"ShowAlarmTime", value) && value == 1) << "the refused value is replaced";

    const std::wstring log = ReadLog();
    // Each line exactly once, so start-up and shut-down ran once each.
    for (const wchar_t* line : {L"Have GDI Plus", L"Initial show window", L"Window updated.", L"Exit...",
                                L"Exit - OK", L"Stored option \"ShowAlarmTime\" is not valid; its default is used."})
        EXPECT_EQ(CountInLog(log, line), 1) << testing::PrintToString(std::wstring(line));
    // The order of the log lines follows the order of the steps: show, update, exit.
    EXPECT_LT(log.find(L"Initial show window"), log.find(L"Window updated."));
    EXPECT_LT(log.find(L"Window updated."), log.find(L"Exit..."));
}

TEST_F(Startup, ACopyStartedWhileAnotherHoldsTheUsersMutexIsRefusedAndChangesNothing)
{
    // The other copy may not show its clock yet: it is still starting.
    HANDLE other = CreateMutexW(nullptr, FALSE, GetSingleInstanceMutexName().c_str());
    ASSERT_NE(other, nullptr);
    // No callback is needed since the loop is never reached; m_bExpired false shows Main returned
    // on its own within the 3000 ms limit.
    RunProgram(nullptr, 3000);
    CloseHandle(other);

    EXPECT_FALSE(m_bInLoopRan);
    EXPECT_FALSE(m_bExpired);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, L"Mora Vantis is already loaded.");
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    // The scratch key exists but stays empty, and no Options subkey is created.
    EXPECT_EQ(CountValues(L""), 0);
    EXPECT_EQ(CountValues(L"Options"), -1) << "nothing is written by a refused copy";
    EXPECT_EQ(theApp.m_wndClock.GetHwnd(), nullptr);
    EXPECT_EQ(GetAppDocument(), nullptr);
}

TEST_F(Startup, TheMutexIsPerUser)
{
    const std::wstring name = GetSingleInstanceMutexName();
    EXPECT_EQ(name.rfind(L"Local\\Talvori Software.Moravantis.6.", 0), 0u) << testing::PrintToString(name);
    EXPECT_GT(name.size(), wcslen(L"Local\\Talvori Software.Moravantis.6.")) << "the user's part is missing";
    // No backslash follows index 6, just past "Local\", so the user's part cannot add another
    // namespace level.
    EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos);

    // Two objects in one process are enough: the second fails while the first holds the mutex and
    // succeeds after Release.
    CSingleInstance first;
    CSingleInstance second;
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(second.Acquire());
    first.Release();
    EXPECT_TRUE(second.Acquire());
}

// The registry refuses every key deletion.
class CNoKeyDeletion : public CRegistryAccess {
public:
    LSTATUS DeleteKey(const wchar_t*) override { return ERROR_ACCESS_DENIED; }
};

TEST_F(Startup, RecoverDefaultSettingsLeavesOnlyTheLanguageAndTheSessionResult)
{
    const struct {
        const char* name;
        bool deletionFails;
    } cases[] = {{"deleted", false}, {"the registry refuses", true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by both cases, so boxes are cleared and every value is seeded
        // again in each pass.
        m_boxes.clear();
        m_profile.SetDword(L"Options", L"Language", 1);
        m_profile.SetDword(L"Options", L"PosX", 50);
        m_profile.SetDword(L"Settings", L"Window Position", 7);
        SeedAlarm(L"Tea");
        const std::wstring settingsFile = GetSettingsXmlPath();
        // An empty settings file that recovering the defaults must delete in both cases.
        HANDLE file = CreateFileW(settingsFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);

        CNoKeyDeletion refusing;
        RunProgram([&] {
            // Set inside the loop so it acts at exit; the refusing registry is installed only now,
            // so start-up's own registry work is unaffected.
            theApp.m_optionsOther.m_bRecoverDefaults = true;
            if (c.deletionFails)
                SetRegistryAccess(&refusing);
            PostExit();
        });
        // Removed before the checks, so ReadInt, CountValues and the next case use normal access.
        SetRegistryAccess(nullptr);

        EXPECT_FALSE(m_bExpired);
        EXPECT_EQ(GetFileAttributesW(settingsFile.c_str()), INVALID_FILE_ATTRIBUTES) << "the settings file goes";
        int value = -1;
        EXPECT_TRUE(ReadInt(L"Options", L"Language", value) && value == 1) << "the language of the session stays";
        EXPECT_TRUE(ReadInt(L"Options", L"LastSessionResult", value) && value == 2);
        if (!c.deletionFails) {
            EXPECT_TRUE(m_boxes.empty());
            // Two values remain in Options, the language and the session result, while Settings
            // and the alarm list are gone.
            EXPECT_EQ(CountValues(L"Options"), 2);
            EXPECT_EQ(CountValues(L"Settings"), -1);
            EXPECT_EQ(CountValues(L"Options\\ListOfAlarms"), -1);
        } else {
            // A refused deletion shows one MB_OK box naming the full key, and the seeded alarm
            // stays stored.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, L"Cannot delete registry key: HKEY_CURRENT_USER\\" + m_profile.Path());
            EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_OK));
            EXPECT_EQ(StoredAlarmNames(), std::vector<std::wstring>{L"Tea"});
        }
    }
}

TEST_F(Startup, EndOfTheSessionTakesTheExitRoadAndStoresAtOnce)
{
    struct {
        int posX = -1;
        int showSeconds = -1;
        int sessionResult = -1;
        bool clockGone = false;
        bool documentGone = false;
        bool frameGone = false;
        std::vector<BYTE> placement;
    } after;
    RunProgram([&] {
        SetWindowPos(theApp.m_wndClock.GetHwnd(), nullptr, 333, 222, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The main window is open at a place of its own.
        ShowWindow(MainFrame(), SW_SHOWNORMAL);
        SetWindowPos(MainFrame(), nullptr, 40, 30, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        // Changed in memory only, so a stored 0 proves the options were written at log-off.
        theApp.m_optionsClock.ShowSeconds = false;
        // Sent, so the handler has finished when SendMessageW returns; everything is read right
        // then, because the process may end after the answer.
        SendMessageW(MainFrame(), WM_ENDSESSION, TRUE, 0);
        // The process may end as soon as the message has been answered.
        ReadInt(L"Options", L"PosX", after.posX);
        ReadInt(L"Options", L"ShowSeconds", after.showSeconds);
        ReadInt(L"Options", L"LastSessionResult", after.sessionResult);
        GetProfileBinary(L"Settings", L"Window Position", after.placement);
        after.clockGone = theApp.m_wndClock.GetHwnd() == nullptr;
        after.documentGone = GetAppDocument() == nullptr;
        after.frameGone = MainFrame() == nullptr;
    });

    ASSERT_TRUE(m_bInLoopRan);
    EXPECT_FALSE(m_bExpired) << "the loop ends after the session's end";
    EXPECT_EQ(after.posX, 333) << "the clock's position is stored at log-off";
    EXPECT_EQ(after.showSeconds, 0) << "the options are stored at log-off";
    EXPECT_EQ(after.sessionResult, 2);
    ASSERT_EQ(after.placement.size(), sizeof(WINDOWPLACEMENT)) << "the main window's placement is stored at log-off";
    WINDOWPLACEMENT placement{};
    memcpy(&placement, after.placement.data(), sizeof(placement));
    EXPECT_EQ(placement.rcNormalPosition.left, 40);
    EXPECT_EQ(placement.rcNormalPosition.top, 30);
    EXPECT_TRUE(after.clockGone);
    EXPECT_TRUE(after.documentGone);
    EXPECT_TRUE(after.frameGone);
    // The loop's end after WM_ENDSESSION does not run the shut-down a second time.
    EXPECT_EQ(CountInLog(ReadLog(), L"Exit - OK"), 1) << "the shut-down runs once";
}

TEST_F(Startup, ClosingTheFrameOnlyHidesItAndStoresItsPlacement)
{
    // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so SC_CLOSE | 3 must be
    // handled as SC_CLOSE.
    const UINT commands[] = {SC_CLOSE, SC_CLOSE | 3};
    for (UINT command : commands) {
        SCOPED_TRACE(command);
        bool alive = false;
        bool visible = true;
        bool toolWindow = false;
        RunProgram([&] {
            HWND frame = MainFrame();
            ShowWindow(frame, SW_SHOWNORMAL);
            SendMessageW(frame, WM_SYSCOMMAND, command, 0);
            // Alive also means theApp still returns the same frame handle.
            alive = IsWindow(frame) && MainFrame() == frame;
            visible = IsWindowVisible(frame);
            toolWindow = GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
            PostExit();
        });
        EXPECT_FALSE(m_bExpired);
        EXPECT_TRUE(alive);
        EXPECT_FALSE(visible);
        EXPECT_TRUE(toolWindow) << "no taskbar button while hidden";
        std::vector<BYTE> placement;
        EXPECT_TRUE(GetProfileBinary(L"Settings", L"Window Position", placement));
        EXPECT_EQ(placement.size(), sizeof(WINDOWPLACEMENT));
        // Unlike the close command, Exit destroys the frame.
        EXPECT_EQ(MainFrame(), nullptr) << "Exit closes it for real";
    }
}

// A file list as the shell hands it to a window.
HDROP MakeDrop(const std::vector<std::wstring>& paths)
{
    // Each name ends with its own NUL; the block is one wchar_t larger than the list and GHND
    // zero-fills it, so the last character is the final terminator. For {"a", "b"} the list is
    // "a\0b\0", 4 characters, and the size is sizeof(DROPFILES) plus 5 wchar_t.
    std::wstring list;
    for (const std::wstring& path : paths)
        list += path + L'\0';
    const size_t bytes = sizeof(DROPFILES) + (list.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(files) + sizeof(DROPFILES));
    wmemcpy(names, list.c_str(), list.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(Startup, DroppedAlarmFilesAddTheirAlarmsAndOtherFilesAreLetGo)
{
    SeedAlarm(L"Stored");
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // Upper-case extension, so the alarm file is recognised whatever the case; the .txt file holds
    // only a FileVersion line.
    const std::wstring alarms = std::wstring(folder) + L"moravantis-dropped-valid.ALR";
    const std::wstring other = std::wstring(folder) + L"moravantis-dropped.txt";
    const struct {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    } lines[] = {
        {L"Info", L"FileVersion", L"1"},   {L"Info", L"AlarmCount", L"1"},      {L"Alarm.1", L"Active", L"1"},
        {L"Alarm.1", L"AlarmName", L"Dropped"}, {L"Alarm.1", L"DateYear", L"2098"}, {L"Alarm.1", L"DateMonth", L"1"},
        {L"Alarm.1", L"DateDay", L"1"},
    };
    // WritePrivateProfileStringW creates the file and writes it as INI sections and keys.
    for (const auto& line : lines)
        WritePrivateProfileStringW(line.section, line.key, line.value, alarms.c_str());
    WritePrivateProfileStringW(L"Info", L"FileVersion", L"1", other.c_str());

    std::vector<std::wstring> listed;
    RunProgram([&] {
        // The other file comes first in the list, so being let go does not stop the alarm file
        // after it.
        SendMessageW(MainFrame(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({other, alarms})), 0);
        if (CMoravantisDoc* doc = GetAppDocument())
            for (size_t i = 0; i < doc->m_alarms.GetCount(); ++i)
                listed.push_back(doc->m_alarms.GetAt(i)->m_strAlarmName);
        PostExit();
    });
    DeleteFileW(alarms.c_str());
    DeleteFileW(other.c_str());

    EXPECT_FALSE(m_bExpired);
    // The dropped alarm comes before the stored one, both in the open document and in the registry
    // after exit.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Dropped", L"Stored"}));
    EXPECT_EQ(StoredAlarmNames(), (std::vector<std::wstring>{L"Dropped", L"Stored"}));
    // One box reports the number of alarms added; the rejected file is only logged.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, L"Added: 1 alarm(s).");
    EXPECT_EQ(CountInLog(ReadLog(), L"Dropped file not used: " + other), 1);
}

} // namespace
