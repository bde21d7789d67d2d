/*
 * Runs an alarm's actions and reaches the system only through three function-pointer seams: the
 * sound player, the shell launcher and the message window runner. Each global starts null, and a
 * null one selects the Real function at the moment of the call. Launch fills cbSize and adds
 * SEE_MASK_FLAG_NO_UI for every shell start. LaunchOrReport adds the program's own box with the
 * system's text for GetLastError. RunAlarmActions calls the four actions in a fixed order on one
 * alarm.
 */
#include "alarms/AlarmActions.h"

#include "alarms/DlgMessage.h"

#include "core/Language.h"
#include "core/Paths.h"
#include "framework/MessageBox.h"
#include "framework/SystemLibraries.h"

#include <mmsystem.h>

namespace {

BOOL RealPlaySound(const wchar_t* path, DWORD flags) { return LoadedPlaySound(path, nullptr, flags); }

BOOL RealShellExecute(SHELLEXECUTEINFOW& info) { return ShellExecuteExW(&info); }

void RealMessageWindow(const CAlarm& alarm, bool& repeat, int64_t& repeatTime)
{
    CDlgMessage dialog(alarm);
    dialog.DoModal();
    repeat = dialog.m_bRepeat;
    repeatTime = dialog.m_tRepeatTime;
}

SoundPlayer g_soundPlayer = nullptr;
ShellLauncher g_shellLauncher = nullptr;
MessageWindowRunner g_messageWindow = nullptr;

BOOL Launch(SHELLEXECUTEINFOW& info)
{
    // Set here so callers fill only the fields they need; the mask is ORed so a caller's own flags
    // stay.
    info.cbSize = sizeof(info);
    // Failures are reported by the program's own box, never by a second one of the shell.
    info.fMask |= SEE_MASK_FLAG_NO_UI;
    return (g_shellLauncher ? g_shellLauncher : RealShellExecute)(info);
}

} // namespace

void SetSoundPlayer(SoundPlayer player) { g_soundPlayer = player; }

void SetShellLauncher(ShellLauncher launcher) { g_shellLauncher = launcher; }

BOOL LaunchShell(SHELLEXECUTEINFOW& info) { return Launch(info); }

void SetMessageWindowRunner(MessageWindowRunner runner) { g_messageWindow = runner; }

std::wstring GetSystemErrorText(DWORD error)
{
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, which
    // LocalFree releases below; length excludes the terminator. On failure buffer stays null and
    // the text is empty.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                  reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (buffer) {
        text.assign(buffer, length);
        LocalFree(buffer);
    }
    // System texts end in a line break, so "Access is denied.\r\n" becomes "Access is denied.".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

bool LaunchOrReport(SHELLEXECUTEINFOW& info, const std::wstring& failureText)
{
    // GetLastError is read right after the failed launch, before the box or any other call can
    // change it.
    if (Launch(info))
        return true;
    // The reason comes from the last error: the old launcher's result codes
    // mean other things as system error numbers.
    const std::wstring reason = GetSystemErrorText(GetLastError());
    std::wstring text = failureText;
    if (!reason.empty())
        text += L"\r\n\r\n" + reason;
    AppMessageBox(text, MB_OK);
    return false;
}

void PlaySoundFile(const std::wstring& path)
{
    if (!FileExists(path.c_str()))
        return;
    // A file name only: never a registry alias, and no default sound in place of a bad file.
    (g_soundPlayer ? g_soundPlayer : RealPlaySound)(path.c_str(), SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void CAlarm::PlayAlarmSound() const
{
    if (m_bSoundPlay)
        PlaySoundFile(m_strSoundPath);
}

void CAlarm::RunProgram() const
{
    SHELLEXECUTEINFOW info{};
    info.hwnd = GetDesktopWindow();
    info.lpVerb = L"open";
    info.lpFile = m_strProgramPath.c_str();
    info.lpParameters = m_strProgramArguments.c_str();
    info.nShow = SW_SHOWNORMAL;
    LaunchOrReport(info, FormatTranslated(L"Cannot run program:\r\n\"%s\"\r\n\r\nArguments:\r\n\"%s\"",
                                          m_strProgramPath.c_str(), m_strProgramArguments.c_str()));
}

void CAlarm::ShowMessage(bool& repeat, int64_t& repeatTime) const
{
    // Reset first, so a runner that never sets them reports no repeat.
    repeat = false;
    repeatTime = 0;
    (g_messageWindow ? g_messageWindow : RealMessageWindow)(*this, repeat, repeatTime);
}

bool CAlarm::OpenURL() const
{
    if (m_strOpenURLAddress.empty())
        return true;
    SHELLEXECUTEINFOW info{};
    info.lpVerb = L"open";
    info.lpFile = m_strOpenURLAddress.c_str();
    info.nShow = SW_SHOWNORMAL;
    // Calls Launch directly rather than LaunchOrReport, so this box carries no system reason.
    if (Launch(info))
        return true;
    AppMessageBox(FormatTranslated(L"Cannot open URL: '%s'", m_strOpenURLAddress.c_str()), MB_OK);
    return false;
}

void RunAlarmActions(const CAlarm& alarm, const MessageWindowClosed& afterMessage)
{
    // The sound is asynchronous, so the program starts while it plays; PlayAlarmSound checks its
    // own flag.
    alarm.PlayAlarmSound();
    if (alarm.m_bProgramRun)
        alarm.RunProgram();
    if (alarm.m_bMessageShow) {
        bool repeat = false;
        int64_t repeatTime = 0;
        // Blocks until the window closes, so afterMessage runs before the URL opens.
        alarm.ShowMessage(repeat, repeatTime);
        if (afterMessage)
            afterMessage(repeat, repeatTime);
    }
    if (alarm.m_bOpenURL)
        alarm.OpenURL();
}
