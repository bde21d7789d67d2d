#pragma once
// The whole program run in-process: start-up, the message loop and shut-down
// of theApp, with the settings in a scratch key, boxes recorded instead of
// shown, no notification area and no programs started.

#include "app/MoravantisApp.h"

#include "common/ScratchKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace apptest {

struct RecordedBox {
    std::wstring text;
    std::wstring caption;
    UINT type;
};

class ProgramRun : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Runs theApp.Main; inLoop runs once the message loop has started (not in
    // a window that start-up shows). Expired tells whether the run had to be
    // ended by the deadline.
    void RunProgram(const std::function<void()>& inLoop, DWORD limitMs = 10000);

    // The program's values in the scratch key.
    bool ReadInt(const wchar_t* section, const wchar_t* entry, int& value) const;
    // Values of the subkey (empty: the settings key itself); -1 when it is missing.
    int CountValues(const wchar_t* subkey) const;
    // The log of the last start, as text.
    static std::wstring ReadLog();
    static int CountInLog(const std::wstring& log, const std::wstring& line);
    // The main frame while it exists, else null.
    static HWND MainFrame();
    // Posts the Exit command to the main frame, as the menus do.
    static void PostExit();

    testutil::CScratchProfile m_profile;
    std::vector<RecordedBox> m_boxes;
    bool m_bExpired = false;
    bool m_bInLoopRan = false;
};

} // namespace apptest
