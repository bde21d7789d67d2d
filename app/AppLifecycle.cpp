// The application's start-up and shut-down.

#include "app/MainFrame.h"
#include "app/MoravantisApp.h"
#include "app/MoravantisView.h"
#include "app/StartupSteps.h"

#include "clock/ClockMessages.h"
#include "core/ProductNames.h"
#include "core/GdiPlusEx.h"
#include "core/InterfaceHelpers.h"
#include "core/Language.h"
#include "core/LogFile.h"
#include "core/Paths.h"
#include "core/Registry.h"
#include "core/Strings.h"
#include "framework/DocumentTemplate.h"
#include "framework/Dpi.h"
#include "framework/FrameworkLog.h"
#include "framework/MessageBox.h"
#include "framework/Profile.h"
#include "res/resource.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

const wchar_t kLanguageEntry[] = L"Language";
const wchar_t kSessionResultEntry[] = L"LastSessionResult";
// What every orderly end of a run stores.
constexpr int kSessionResultClean = 2;

// Hands the framework's log lines to WriteLog; installed by SetFrameworkLogger in InitInstance.
void LogFrameworkLine(const std::wstring& line) { WriteLog(line.c_str()); }

// Null whenever the app, its frame or the frame's handle is missing.
HWND GetMainFrameWindow()
{
    CAppBase* app = GetApp();
    CWindow* frame = app ? app->GetMainWnd() : nullptr;
    return frame ? frame->GetHwnd() : nullptr;
}

// Says so and gives false when the folder cannot be made.
bool MakeFolder(const std::wstring& folder)
{
    if (CreateDirectoryTree(folder.c_str()))
        return true;
    AppMessageBox(FormatTranslated(L"Cannot create folder: \"%s\"", folder.c_str()), MB_ICONWARNING);
    return false;
}

} // namespace

// Sets the registry key and profile name, which InitInstance needs in place before GetProfileInt.
// The data folder is made first, and because && stops early, the temp folder is not tried when
// that fails.
bool CMoravantisApp::InitRegistryAndFolders()
{
    SetRegistryKey(kCompanyName);
    SetAppName();
    std::wstring profileName;
    FormatString(profileName, L"%s\\%s", kProductName, kProductVersion);
    SetProfileName(profileName);
    return MakeFolder(GetDataFolder()) && MakeFolder(GetTempFolder());
}

bool CMoravantisApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = 0xFF;
    InitCommonControlsEx(&controls);
    if (!CAppBase::InitInstance())
        return false;
    // Cleared here, so only a RequestExitDuringStart made during this start-up ends it at the
    // check after OnFileNew.
    m_bExitRequested = false;
    // The default language is loaded first so that the already-running box below can be
    // translated.
    m_language.LoadDefault();

    // One copy per user, decided before anything can show a window. The mutex
    // also refuses a copy started while this one is still starting.
    if (FindWindowW(kClockClassName, nullptr) || !m_singleInstance.Acquire()) {
        AppMessageBox(GetAlreadyLoadedText(m_language, GetUserLocaleName()), MB_ICONINFORMATION);
        return false;
    }

    if (!InitRegistryAndFolders()) {
        AppMessageBox(L"Cannot initialize application", MB_ICONERROR);
        return false;
    }

    // Read once the registry key is set, but applied only after the document and views exist.
    const int storedLanguage = GetProfileInt(kOptionsSection, kLanguageEntry, 0);
    StartLog();
    SetFrameworkLogger(LogFrameworkLine);
    SetMainWindowGetter(GetMainFrameWindow);
    // Starts GDI+ only when it is not running yet; the log line reports whether it is running now.
    if (!g_gdiPlus.started)
        g_gdiPlus.Startup();
    if (g_gdiPlus.started)
        WriteLog(L"Have GDI Plus");

    // Each options set is loaded and its rejected values logged; the flag then lets ExitInstance
    // save them.
    COptions* options[] = {&m_optionsOther, &m_optionsGeneral, &m_optionsClock};
    for (COptions* option : options) {
        option->Load();
        LogRejectedOptions(*option);
    }
    m_bOptionsLoaded = true;

    // The document is always made new, which loads the stored alarms: a file
    // named on the command line must never stand in for them.
    const std::wstring arguments = GetCommandLineArguments(GetCommandLineW());
    if (!arguments.empty()) {
        std::wstring line;
        FormatString(line, L"Command line not used: %s", arguments.c_str());
        WriteLog(line.c_str());
    }
    AddDocTemplate(CDocumentTemplate::Make<CMoravantisDoc, CMainFrame, CMoravantisView>(IDR_MAINFRAME));
    // The main frame is created hidden by OnFileNew below.
    SetShowCommand(SW_HIDE);
    if (!OnFileNew())
        return false;
    // Exit came while the catch-up showed its windows.
    if (m_bExitRequested)
        return false;
    WriteLog(L"Initial show window");

    // The previous id travels as the broadcast's extra argument, as HINT_LANGUAGE_CHANGED
    // requires.
    const int previousLanguage = m_language.m_nLanguage;
    m_language.m_nLanguage = SelectStartLanguage(m_language, storedLanguage, GetLanguageFolder());
    SetAppName();
    UpdateAllViews(nullptr, HINT_LANGUAGE_CHANGED, previousLanguage);

    const COptionsClock& clock = m_optionsClock;
    // A round face is a square of SizeRoundWndPixels on each side; otherwise the clock starts as a
    // strip scaled by ScaleX.
    const int width = clock.RoundFace ? clock.SizeRoundWndPixels : ScaleX(100);
    const int height = clock.RoundFace ? clock.SizeRoundWndPixels : ScaleX(20);
    if (!m_wndClock.CreateClock(clock.PosX, clock.PosY, width, height)) {
        WriteLog(L"Failed to create clock window.");
        return false;
    }
    m_wndClock.UpdateWindowRegion();

    auto* frame = dynamic_cast<CMainFrame*>(GetMainWnd());
    if (!frame || !frame->GetHwnd())
        return false;
    HWND frameWindow = frame->GetHwnd();
    // Adding WS_EX_TOOLWINDOW to the frame's extended styles keeps the frame off the taskbar.
    SetWindowLongPtrW(frameWindow, GWL_EXSTYLE, GetWindowLongPtrW(frameWindow, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    WINDOWPLACEMENT placement{};
    if (frame->m_wndPosition.Load())
        placement = frame->m_wndPosition.m_placement;
    else
        GetDefaultWindowPlacement(placement);
    // length is set after the copy because SetWindowPlacement rejects a structure without it.
    // SW_HIDE restores size and place without showing the frame.
    placement.length = sizeof(placement);
    placement.showCmd = SW_HIDE;
    SetWindowPlacement(frameWindow, &placement);

    m_wndClock.Initialize();
    m_wndClock.ShowClock();
    m_wndClock.CalcHidePositions();
    WriteLog(L"Window updated.");

    // Dropped files are accepted only at the end of a successful start-up.
    DragAcceptFiles(frameWindow, TRUE);
    return true;
}

int CMoravantisApp::ExitInstance()
{
    if (m_wndClock.GetHwnd())
        m_wndClock.DestroyWindow();

    // Only a run that loaded its options writes them, so a start-up that failed early never
    // overwrites the stored ones. Clearing the flag makes a second call write nothing.
    if (m_bOptionsLoaded) {
        // Recovering defaults deletes the stored settings instead of saving them, yet the language
        // and session result are still written afterwards.
        if (m_optionsOther.m_bRecoverDefaults) {
            RecoverDefaultSettings();
        } else {
            m_optionsOther.Save();
            m_optionsGeneral.Save();
            m_optionsClock.Save();
        }
        WriteProfileInt(kOptionsSection, kLanguageEntry, m_language.m_nLanguage);
        WriteProfileInt(kOptionsSection, kSessionResultEntry, kSessionResultClean);
        m_bOptionsLoaded = false;
    }

    WriteLog(L"Exit...");
    WriteLog(L"Exit - OK");
    // Held to the last write, so that a new copy reads what this one stored.
    m_singleInstance.Release();
    return CAppBase::ExitInstance();
}

void CMoravantisApp::RecoverDefaultSettings()
{
    const std::wstring settingsFile = GetSettingsXmlPath();
    if (FileExists(settingsFile.c_str()))
        DeleteFileLong(settingsFile.c_str());

    const std::wstring keyPath = GetProfileKeyPath();
    // Only a failure to delete the key is reported; a failed file deletion passes silently.
    if (!RegDeleteKeyTree(keyPath.c_str())) {
        std::wstring text;
        FormatString(text, L"Cannot delete registry key: HKEY_CURRENT_USER\\%s", keyPath.c_str());
        AppMessageBox(text, MB_OK);
    }
}

void CMoravantisApp::CloseMainWindow()
{
    if (CWindow* frame = GetMainWnd(); frame && frame->GetHwnd())
        frame->SendMessage(WM_EXIT_APPLICATION);
}

void CMoravantisApp::RequestExitDuringStart()
{
    m_bExitRequested = true;
    // Ends the loops of the windows open now; start-up ends after them.
    PostQuitMessage(0);
}

void CMoravantisApp::OnAppExit()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(GetMainWnd()); frame && frame->GetHwnd())
        frame->PostMessage(WM_EXIT_APPLICATION);
}
