#pragma once
// Running the application's dialogs in a test: a script runs from a timer once
// the dialog shows, boxes and shell launches are recorded, the clock is a
// recording window that holds the hot keys.

#include "AppTestSupport.h"

#include "common/ScratchFolder.h"
#include "common/ScratchKey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class CDlgOptions;

namespace apptest {

struct Box {
    std::wstring text;
    UINT type;
};

class DialogTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Runs open (which shows a modal dialog of this thread) and, once a dialog
    // of the type shows, script. Fails the test when the dialog did not end
    // within the limit.
    template <typename TDialog>
    void RunWith(const std::function<void()>& open, const std::function<void(TDialog&)>& script, DWORD limitMs = 8000)
    {
        RunScripted([] { return FindShown<TDialog>() != nullptr; }, [&] { script(*FindShown<TDialog>()); }, open,
                    limitMs);
    }
    // The Options dialog built here, with its pages' folders set to the scratch folders.
    INT_PTR RunOptions(const std::function<void(CDlgOptions&)>& script);

    // The dialog of the type that shows now, or null.
    template <typename TDialog>
    static TDialog* FindShown()
    {
        for (HWND hwnd : ThreadWindows()) {
            if (auto* dialog = dynamic_cast<TDialog*>(CWindow::FromHandle(hwnd)); dialog && IsWindowVisible(hwnd))
                return dialog;
        }
        return nullptr;
    }
    static std::vector<HWND> ThreadWindows();

    // Clicks a button of a dialog or page as the user would.
    static void Click(HWND dialog, int id);
    static std::wstring Text(HWND dialog, int id);

    testutil::CScratchProfile m_profile;
    testutil::CScratchFolder m_languages;
    testutil::CScratchFolder m_pictures;
    CRecordingClock m_clock;
    static std::vector<Box> s_boxes;
    static std::vector<std::wstring> s_launched;
    static bool s_launchFails;

private:
    void RunScripted(const std::function<bool()>& ready, const std::function<void()>& script,
                     const std::function<void()>& open, DWORD limitMs);
};

// Hot keys as the options hold them: the clock's show/hide key Ctrl+Alt+Q, and others.
inline constexpr DWORD kShowHideKey = 0x00030051;
inline constexpr DWORD kCtrlAltF5 = 0x00030074;
inline constexpr DWORD kCtrlAltF6 = 0x00030075;
inline constexpr DWORD kCtrlAltF7 = 0x00030076;

// Holds hot keys for a thread of its own, as another program would.
class CKeyHolder {
public:
    explicit CKeyHolder(std::vector<DWORD> keys);
    ~CKeyHolder();
    CKeyHolder(const CKeyHolder&) = delete;
    CKeyHolder& operator=(const CKeyHolder&) = delete;
    // How many of the keys it could take.
    int Held() const { return m_held; }

private:
    std::vector<DWORD> m_keys;
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_held{0};
};

// True when the window held the key under the id; it is let go to find out.
bool Holds(HWND window, int id);

// A tiny 24-bit BMP of one colour: a picture GDI+ reads whatever its file is called.
std::string MakeBmp(COLORREF color);

} // namespace apptest
