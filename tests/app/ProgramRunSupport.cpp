/*
 * Runs the whole application in-process for a gtest fixture. SetUp points file-level hooks at the
 * fixture so message boxes are recorded and answered OK, while tray calls, shell launches and
 * sounds report success without acting, then resets theApp's options. RunProgram arms a thread
 * timer that calls the test's callback once the main message loop runs, then calls theApp.Main
 * under a deadline. TearDown removes what a run left and unhooks in reverse order. The remaining
 * helpers read the scratch registry key and the log file.
 */
#include "ProgramRunSupport.h"

#include "alarms/AlarmActions.h"
#include "app/MainFrame.h"
#include "core/LogFile.h"
#include "core/Paths.h"
#include "core/TrayIcon.h"
#include "framework/DocumentTemplate.h"
#include "framework/MessageBox.h"
#include "framework/Profile.h"
#include "res/resource.h"

#include "common/TestFiles.h"
#include "common/TestPump.h"


namespace apptest {

namespace {

// The fixture of the running test; the hook functions get no context pointer, so they reach it
// here. Set first in SetUp and cleared last in TearDown.
ProgramRun* g_run = nullptr;
// Callback handed from RunProgram to InLoopTimer; empty outside a run.
std::function<void()> g_inLoop;

// Every box is answered IDOK, so code that asks a question takes its OK path; boxes raised while
// no fixture is set are dropped.
int RecordBox(HWND, const std::wstring& text, const std::wstring& caption, UINT type)
{
    if (g_run)
        g_run->m_boxes.push_back(RecordedBox{text, caption, type});
    return IDOK;
}

BOOL WINAPI NoTray(DWORD, PNOTIFYICONDATAW) { return TRUE; }

BOOL NoLaunch(SHELLEXECUTEINFOW&) { return TRUE; }

BOOL NoSound(const wchar_t*, DWORD) { return TRUE; }

// A windowless thread timer fires in any loop that pumps this thread, including one inside a
// window shown during start-up; ticks before the main loop are let pass. The timer is killed
// before the callback runs, so it stays one-shot even if the callback pumps messages.
void CALLBACK InLoopTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (!theApp.IsInMessageLoop())
        return;
    KillTimer(nullptr, id);
    if (g_run)
        g_run->m_bInLoopRan = true;
    if (g_inLoop)
        g_inLoop();
}

// Default-constructed options and language keep one test's settings from reaching the next; the
// fixed caption makes recorded captions predictable.
void ResetApplication()
{
    theApp.m_optionsOther = COptionsOther();
    theApp.m_optionsGeneral = COptionsGeneral();
    theApp.m_optionsClock = COptionsClock();
    theApp.m_language = CLanguage();
    SetAppMessageBoxCaption(L"Mora Vantis");
}

} // namespace

void ProgramRun::SetUp()
{
    g_run = this;
    SetMessageBoxHandler(RecordBox);
    SetTrayNotifyFunction(NoTray);
    SetShellLauncher(NoLaunch);
    SetSoundPlayer(NoSound);
    ResetApplication();
}

// The clock window is destroyed only if a run left it. Hooks go in reverse order of SetUp, and
// g_run last, so a box raised during this cleanup is still recorded.
void ProgramRun::TearDown()
{
    if (theApp.m_wndClock.GetHwnd())
        theApp.m_wndClock.DestroyWindow();
    theApp.AddDocTemplate(nullptr);
    ResetApplication();
    testutil::TakeQuitMessage();
    SetSoundPlayer(nullptr);
    SetShellLauncher(nullptr);
    SetTrayNotifyFunction(nullptr);
    SetMessageBoxHandler(nullptr);
    g_inLoop = nullptr;
    g_run = nullptr;
}

// m_bInLoopRan is reset so the test sees whether this run reached its loop; the timer is armed
// before Main because Main returns only when the loop ends.
void ProgramRun::RunProgram(const std::function<void()>& inLoop, DWORD limitMs)
{
    g_inLoop = inLoop;
    m_bInLoopRan = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, InLoopTimer);
    {
        testutil::CLoopDeadline deadline(limitMs);
        theApp.Main(nullptr, SW_SHOWNORMAL);
        // Read while the deadline object still lives; it is destroyed at the closing brace.
        m_bExpired = deadline.Expired();
    }
    // Needed when the loop never started, e.g. a refused second copy, since then the timer
    // callback never killed it.
    KillTimer(nullptr, timer);
    g_inLoop = nullptr;
    // A start that ended early may leave the quit message of its windows.
    testutil::TakeQuitMessage();
}

bool ProgramRun::ReadInt(const wchar_t* section, const wchar_t* entry, int& value) const
{
    return ReadProfileInt(section, entry, value) == ProfileRead::Ok;
}

// The path is the scratch key plus "\\subkey", so "Options\\ListOfAlarms" counts that nested key.
// A missing key and a failed query both give -1; an existing empty key gives 0.
int ProgramRun::CountValues(const wchar_t* subkey) const
{
    // Opened afresh: recovering the defaults deletes the key and the
    // shut-down makes it anew.
    std::wstring path = m_profile.Path();
    if (subkey && *subkey)
        path += std::wstring(L"\\") + subkey;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return -1;
    DWORD values = 0;
    LSTATUS status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                                      nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? static_cast<int>(values) : -1;
}

std::wstring ProgramRun::ReadLog()
{
    std::string bytes;
    // An unreadable log gives an empty string rather than a failure.
    if (!testutil::ReadFileBytes(g_log.GetPath(), bytes))
        return {};
    return Utf8ToWide(bytes.c_str());
}

// Counts non-overlapping matches: the search resumes past each match's end, so "aa" in "aaaa"
// counts 2.
int ProgramRun::CountInLog(const std::wstring& log, const std::wstring& line)
{
    int count = 0;
    for (size_t at = log.find(line); at != std::wstring::npos; at = log.find(line, at + line.size()))
        ++count;
    return count;
}

HWND ProgramRun::MainFrame()
{
    CWindow* frame = theApp.GetMainWnd();
    return frame ? frame->GetHwnd() : nullptr;
}

// Posted, not sent, so Exit runs from the loop after the callback has returned.
void ProgramRun::PostExit() { PostMessageW(MainFrame(), WM_COMMAND, ID_APP_EXIT, 0); }

} // namespace apptest
