/*
 * Runs the application's dialogs inside a test. SetUp replaces message boxes and shell launches
 * with recorders, loads the default language, and gives theApp a recording clock window that
 * already holds the show/hide hot key. RunScripted installs a thread timer, then calls open, which
 * blocks in the dialog's modal loop. The timer fires inside that loop and runs the script once the
 * ready check sees the dialog. CKeyHolder takes hot keys on a thread of its own, so the dialog
 * finds them already in use.
 */
#include "OptionsDialogSupport.h"

#include "alarms/AlarmActions.h"
#include "app/DlgOptions.h"
#include "core/GdiPlusEx.h"
#include "framework/MessageBox.h"

#include "common/TestPump.h"

namespace apptest {

std::vector<Box> DialogTest::s_boxes;
std::vector<std::wstring> DialogTest::s_launched;
bool DialogTest::s_launchFails = false;

namespace {

std::function<bool()> g_ready;
std::function<void()> g_run;

int RecordBox(HWND, const std::wstring& text, const std::wstring&, UINT type)
{
    // Every box is answered with IDOK, so code that asks a question always takes that branch.
    DialogTest::s_boxes.push_back(Box{text, type});
    return IDOK;
}

BOOL RecordLaunch(SHELLEXECUTEINFOW& info)
{
    // A launch with no file is recorded as an empty string; s_launchFails makes the launch fail
    // with ERROR_FILE_NOT_FOUND as last error.
    DialogTest::s_launched.push_back(info.lpFile ? info.lpFile : L"");
    if (DialogTest::s_launchFails) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // The script is moved out of g_run before it runs, so a tick that comes after that returns at
    // once.
    if (!g_run || !g_ready())
        return;
    // The script may run loops of its own, in which this timer must not start it again.
    KillTimer(nullptr, id);
    std::function<void()> run = std::move(g_run);
    g_run = nullptr;
    run();
}

} // namespace

void DialogTest::SetUp()
{
    s_boxes.clear();
    s_launched.clear();
    s_launchFails = false;
    Events().clear();
    SetMessageBoxHandler(RecordBox);
    SetShellLauncher(RecordLaunch);
    // GDI+ is started once and left running for later tests.
    if (!g_gdiPlus.started)
        g_gdiPlus.Startup();
    theApp.m_language = CLanguage();
    theApp.m_language.LoadDefault();
    theApp.m_optionsClock = COptionsClock();
    ASSERT_TRUE(m_clock.CreateClock());
    theApp.SetClockReceiver(&m_clock);
    // The clock holds its show/hide key from the start.
    ASSERT_TRUE(RegisterHotKey(m_clock.GetHwnd(), 0, HIWORD(kShowHideKey), LOWORD(kShowHideKey)));
}

void DialogTest::TearDown()
{
    // Unregistering an id the clock does not hold just fails, so all ids 0 to 7 are let go
    // whatever the test registered.
    for (int id = 0; id < 8; ++id)
        UnregisterHotKey(m_clock.GetHwnd(), id);
    theApp.SetClockReceiver(nullptr);
    m_clock.DestroyWindow();
    theApp.m_language = CLanguage();
    theApp.m_optionsClock = COptionsClock();
    SetShellLauncher(nullptr);
    SetMessageBoxHandler(nullptr);
    testutil::TakeQuitMessage();
}

std::vector<HWND> DialogTest::ThreadWindows()
{
    std::vector<HWND> windows;
    // Lists only top-level windows of this thread, so FindShown finds dialogs but not their pages'
    // child windows.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void DialogTest::RunScripted(const std::function<bool()>& ready, const std::function<void()>& script,
                             const std::function<void()>& open, DWORD limitMs)
{
    g_ready = ready;
    g_run = script;
    // A timer with no window calls StepTimer from any message loop of this thread, including the
    // modal loop that open enters.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, StepTimer);
    bool expired = false;
    {
        testutil::CLoopDeadline deadline(limitMs);
        open();
        // Read while the deadline is still in scope, before its destructor runs.
        expired = deadline.Expired();
    }
    KillTimer(nullptr, timer);
    // g_run is still set only if the ready check never passed while open ran.
    EXPECT_FALSE(g_run) << "the dialog never showed";
    g_run = nullptr;
    g_ready = nullptr;
    EXPECT_FALSE(expired) << "the dialog did not end";
}

INT_PTR DialogTest::RunOptions(const std::function<void(CDlgOptions&)>& script)
{
    CDlgOptions dialog;
    dialog.m_pageGeneral.m_strLanguageFolder = m_languages.Path();
    dialog.m_pageRound.m_strPictureFolder = m_pictures.Path();
    // Stays -1 if DoModal never returned a value.
    INT_PTR result = -1;
    RunWith<CDlgOptions>([&] { result = dialog.DoModal(nullptr); }, script);
    return result;
}

void DialogTest::Click(HWND dialog, int id)
{
    // Sent, not posted, so the handler has run when Click returns; the control's handle goes with
    // it, as a real button sends.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring DialogTest::Text(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    // Text is cut to 1023 characters plus the terminator.
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

CKeyHolder::CKeyHolder(std::vector<DWORD> keys) : m_keys(std::move(keys))
{
    m_thread = std::thread([this] {
        for (size_t i = 0; i < m_keys.size(); ++i) {
            // With no window, each hot key belongs to this thread, so it is also let go here; ids
            // from 100 up keep clear of the clock's.
            if (RegisterHotKey(nullptr, 100 + static_cast<int>(i), HIWORD(m_keys[i]), LOWORD(m_keys[i])))
                ++m_held;
        }
        m_ready = true;
        while (!m_stop)
            Sleep(10);
        for (size_t i = 0; i < m_keys.size(); ++i)
            UnregisterHotKey(nullptr, 100 + static_cast<int>(i));
    });
    // Waits until every registration has been tried, so Held is final when the constructor
    // returns.
    while (!m_ready)
        Sleep(5);
}

CKeyHolder::~CKeyHolder()
{
    m_stop = true;
    m_thread.join();
}

// UnregisterHotKey succeeds only for a key the window held, and it also releases that key.
bool Holds(HWND window, int id) { return UnregisterHotKey(window, id) != FALSE; }

std::string MakeBmp(COLORREF color)
{
    // 2 x 2 pixels, rows of 6 bytes padded to 8.
    const DWORD pixels = 16;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + pixels;
    info.biSize = sizeof(info);
    info.biWidth = 2;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = pixels;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    // 24-bit BMP pixels are stored blue, green, red, hence the reversed order.
    const char pixel[3] = {static_cast<char>(GetBValue(color)), static_cast<char>(GetGValue(color)),
                           static_cast<char>(GetRValue(color))};
    for (int row = 0; row < 2; ++row) {
        bytes.append(pixel, 3);
        bytes.append(pixel, 3);
        bytes.append(2, '\0');
    }
    return bytes;
}

} // namespace apptest
