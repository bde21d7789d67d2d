#pragma once
// Shared by the alarm-file tests: a scratch folder for the files, boxes
// recorded instead of shown, a fixed "now" and the GDI+ session that the wait
// window draws with.

#include "core/DateTime.h"
#include "core/GdiPlusEx.h"
#include "core/LogFile.h"
#include "core/Paths.h"
#include "framework/MessageBox.h"

#include "common/TestFiles.h"
#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace filetest {

inline std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    return testutil::ReadFileBytes(path, bytes) ? bytes : "<missing>";
}

using testutil::WriteFileBytes;

// The program's log, started once in a folder of its own in the temporary folder.
inline bool StartTestLog()
{
    if (!g_log.IsEnabled()) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        const std::wstring folder = std::wstring(temp) + L"MoravantisAlarmFileLog\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        g_log.Start(folder);
    }
    return g_log.IsEnabled();
}

inline std::string TestLog() { return ReadBytes(g_log.GetPath()); }

// The texts of the boxes shown, in order; a handler may act while one is "open".
inline std::vector<std::wstring> g_boxes;
inline std::vector<UINT> g_boxTypes;
inline std::function<void(const std::wstring& text)> g_whileBoxOpen;

inline int RecordBox(HWND, const std::wstring& text, const std::wstring&, UINT type)
{
    g_boxes.push_back(text);
    g_boxTypes.push_back(type);
    if (g_whileBoxOpen) {
        auto whileOpen = g_whileBoxOpen;
        whileOpen(text);
    }
    return IDOK;
}

// Holds the clock at 2024-05-06 10:03:27.
inline void FixedNow(SYSTEMTIME& now) { now = testutil::MakeTime(2024, 5, 6, 10, 3, 27); }

class AlarmFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!g_gdiPlus.started)
            g_gdiPlus.Startup();
        static std::atomic<unsigned> counter{0};
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"MoravantisFiles-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++counter);
        ASSERT_TRUE(CreateDirectoryW(m_folder.c_str(), nullptr));
        ClearBoxes();
        g_whileBoxOpen = nullptr;
        SetMessageBoxHandler(RecordBox);
        SetLocalTimeSource(FixedNow);
    }
    void TearDown() override
    {
        SetLocalTimeSource(nullptr);
        SetMessageBoxHandler(nullptr);
        g_whileBoxOpen = nullptr;
        for (const std::wstring& name : FilesInFolder())
            DeleteFileW(Path(name).c_str());
        // A file dialog leaves the current directory in the folder it chose from.
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        SetCurrentDirectoryW(temp);
        EXPECT_TRUE(RemoveDirectoryW(m_folder.c_str()));
    }

    std::wstring Path(const std::wstring& name) const { return m_folder + L"\\" + name; }
    // The names of the files in the folder, sorted.
    std::vector<std::wstring> FilesInFolder() const
    {
        std::vector<std::wstring> files;
        ListFiles(m_folder.c_str(), files);
        for (std::wstring& file : files)
            file = file.substr(file.find_last_of(L'\\') + 1);
        std::sort(files.begin(), files.end());
        return files;
    }
    static const std::vector<std::wstring>& Boxes() { return g_boxes; }
    static void ClearBoxes()
    {
        g_boxes.clear();
        g_boxTypes.clear();
    }

    std::wstring m_folder;
};

} // namespace filetest
