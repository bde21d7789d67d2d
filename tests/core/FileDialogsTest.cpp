/*
 * Tests the file dialog helpers. MakeDialogFilter turns bar-separated filter text into
 * zero-separated lists. BuildSaveFileRequest and BuildOpenFileRequest fill an OPENFILENAMEW held
 * in a CFileDialogRequest, and FinishSavePath adds the default extension. SaveFileDialog and
 * OpenFileDialog are shown for real, driven by a CFileDialogScript that RunWithFileDialog uses to
 * type a name and then confirm or cancel. CScratchFolder gives a test its own folder under the
 * temp folder and deletes its files and the folder on destruction.
 */
#include "core/InterfaceHelpers.h"

#include "common/FileDialogScript.h"
#include "core/Paths.h"
#include "core/Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const std::wstring kAlarmFilter = L"Alarm files (*.alr)|*.alr|All files (*.*)|*.*|";

// A literal with zeros inside, whole.
template <size_t N>
std::wstring Zeros(const wchar_t (&text)[N])
{
    // N counts the literal's terminating zero, so N - 1 characters are taken; building from a
    // plain pointer would stop at the first embedded zero.
    return std::wstring(text, N - 1);
}

std::wstring TempFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    // The buffer starts zero-filled, so if GetTempPathW fails the folder comes out as an empty
    // string.
    GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring folder = buffer;
    RemoveBackslash(folder);
    return folder;
}

// A fresh folder under %TEMP%, removed with its files afterwards.
class CScratchFolder {
public:
    CScratchFolder()
    {
        // The process id and the tick count keep the name apart from other runs and from a folder
        // just made by the same process.
        m_path = TempFolder() + L"\\mv-dialog-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(GetTickCount64());
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~CScratchFolder()
    {
        // Only the files ListFiles returns are deleted, and RemoveDirectoryW removes the folder
        // only once it is empty.
        std::vector<std::wstring> files;
        if (ListFiles(m_path.c_str(), files))
            for (const std::wstring& file : files)
                DeleteFileW((m_path + L"\\" + file).c_str());
        RemoveDirectoryW(m_path.c_str());
    }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

TEST(FileDialogs, FiltersBecomeZeroSeparatedLists)
{
    const struct {
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {kAlarmFilter, Zeros(L"Alarm files (*.alr)\0*.alr\0All files (*.*)\0*.*\0")},
        {L"Sounds|*.wav|", Zeros(L"Sounds\0*.wav\0")},
        {L"Sounds|*.wav", Zeros(L"Sounds\0*.wav\0")}, // a missing last bar is forgiven
        {L"", L""},
    };
    for (const auto& c : cases) {
        const std::wstring filter = MakeDialogFilter(c.in);
        EXPECT_EQ(filter, c.out) << testing::PrintToString(c.in);
        // c_str() adds the second zero that ends the list.
        if (!filter.empty()) {
            EXPECT_EQ(filter.c_str()[filter.size()], L'\0');
        }
    }
}

TEST(FileDialogs, SaveRequestHoldsLongPathsAndAsksBeforeOverwriting)
{
    CScratchFolder folder;
    // The name is well over MAX_PATH characters long and must still come back whole from the
    // request's buffer.
    const std::wstring longName = folder.Path() + L"\\" + std::wstring(300, L'n') + L".alr";
    CFileDialogRequest request;
    BuildSaveFileRequest(request, longName, L"alr", kAlarmFilter, folder.Path());

    const OPENFILENAMEW& ofn = request.ofn;
    EXPECT_EQ(ofn.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(ofn.hwndOwner, nullptr);
    // The save request's buffer holds 32768 characters, the same size the dialog is told in
    // nMaxFile.
    EXPECT_EQ(ofn.nMaxFile, 32768u);
    EXPECT_EQ(request.fileName.size(), 32768u);
    EXPECT_EQ(std::wstring(ofn.lpstrFile), longName);
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    // The filter is read one character past its length, so the comparison includes the second zero
    // that ends the list.
    EXPECT_EQ(std::wstring(ofn.lpstrFilter, request.filter.size() + 1), MakeDialogFilter(kAlarmFilter) + L'\0');
    EXPECT_EQ(std::wstring(ofn.lpstrDefExt), L"alr");
    ASSERT_NE(ofn.lpstrInitialDir, nullptr);
    EXPECT_EQ(std::wstring(ofn.lpstrInitialDir), folder.Path());
    // These flags differ from the open request's only by OFN_OVERWRITEPROMPT.
    EXPECT_EQ(ofn.Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING));
}

TEST(FileDialogs, OpenRequestHasItsOwnerAndNoInitialName)
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    CFileDialogRequest request;
    BuildOpenFileRequest(request, L"wav", L"Sounds (*.wav)|*.wav|", TempFolder(), owner);
    // The window is destroyed before the checks, and only its handle value is compared afterwards.
    DestroyWindow(owner);

    const OPENFILENAMEW& ofn = request.ofn;
    EXPECT_EQ(ofn.hwndOwner, owner);
    // The open request's buffer holds 65535 characters, and a leading zero means no file name is
    // proposed.
    EXPECT_EQ(ofn.nMaxFile, 65535u);
    EXPECT_EQ(request.fileName.size(), 65535u);
    EXPECT_EQ(ofn.lpstrFile[0], L'\0');
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    EXPECT_EQ(std::wstring(ofn.lpstrDefExt), L"wav");
    ASSERT_NE(ofn.lpstrInitialDir, nullptr);
    EXPECT_EQ(ofn.Flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING));
}

TEST(FileDialogs, AFolderThatIsNotThereIsNotTheStartingPlace)
{
    // An empty folder, a missing one and a path on an invalid drive letter must all leave
    // lpstrInitialDir null.
    for (const std::wstring& folder : {std::wstring(), TempFolder() + L"\\no such folder 7f3a", std::wstring(L"?:\\x")}) {
        CFileDialogRequest request;
        BuildSaveFileRequest(request, L"", L"alr", kAlarmFilter, folder);
        EXPECT_EQ(request.ofn.lpstrInitialDir, nullptr) << testing::PrintToString(folder);
    }
}

TEST(FileDialogs, SavedPathsGetTheDefaultExtensionOnlyWhenTheyHaveNone)
{
    const struct {
        const wchar_t* chosen;
        DWORD filterIndex;
        const wchar_t* path;
    } cases[] = {
        {L"C:\\alarms\\morning", 1, L"C:\\alarms\\morning.alr"},
        {L"C:\\alarms\\morning.txt", 1, L"C:\\alarms\\morning.txt"},
        {L"C:\\alarms\\morning", 2, L"C:\\alarms\\morning"},      // "All files" chosen
        {L"C:\\my.alarms\\morning", 1, L"C:\\my.alarms\\morning.alr"},
        {L"\\\\server\\share\\morning", 1, L"\\\\server\\share\\morning.alr"},
    };
    // The extension is added only when filter 1 is chosen and the final name has none. A dot in a
    // folder name, as in "my.alarms", does not count, and UNC paths and names over MAX_PATH are
    // treated the same way.
    for (const auto& c : cases)
        EXPECT_EQ(FinishSavePath(c.chosen, c.filterIndex, L"alr"), c.path) << testing::PrintToString(std::wstring(c.chosen));

    const std::wstring longChosen = L"C:\\" + std::wstring(400, L'a') + L"\\morning";
    EXPECT_EQ(FinishSavePath(longChosen, 1, L"alr"), longChosen + L".alr");
}

// Types the name into the dialog and presses OK; an empty name cancels it.
testutil::CFileDialogScript g_script;

bool RunScripted(const std::wstring& typedName, const std::function<bool()>& show)
{
    // The script is reset before each run, so a done flag from an earlier dialog cannot satisfy
    // the next check.
    g_script = testutil::CFileDialogScript{};
    g_script.typedName = typedName;
    return testutil::RunWithFileDialog(g_script, show);
}

// The default extension goes onto a typed name that has none, never onto one that has.
TEST(FileDialogs, SaveDialogAddsTheDefaultExtensionOnlyToANameWithout)
{
    const struct {
        const wchar_t* typed;
        const wchar_t* saved;
    } cases[] = {
        {L"export", L"\\export.alr"},
        {L"export.txt", L"\\export.txt"},
    };
    for (const auto& c : cases) {
        CScratchFolder folder;
        std::wstring path = L"unchanged";
        // The initial name is empty, so the typed name is expected to land in the starting folder,
        // giving folder + c.saved.
        const bool ok = RunScripted(c.typed, [&] { return SaveFileDialog(L"", L"alr", kAlarmFilter, path, folder.Path()); });
        ASSERT_TRUE(g_script.done) << c.typed;
        ASSERT_TRUE(ok) << c.typed;
        EXPECT_EQ(path, folder.Path() + c.saved);
    }
}

TEST(FileDialogs, CancelledDialogsLeaveThePathAlone)
{
    CScratchFolder folder;
    std::wstring path = L"unchanged";
    // An empty typed name cancels the dialog, so both dialogs must return false and leave path as
    // it was.
    EXPECT_FALSE(RunScripted(L"", [&] { return SaveFileDialog(L"name", L"alr", kAlarmFilter, path, folder.Path()); }));
    EXPECT_TRUE(g_script.done);
    EXPECT_EQ(path, L"unchanged");
    EXPECT_FALSE(RunScripted(L"", [&] { return OpenFileDialog(L"alr", kAlarmFilter, path, folder.Path(), nullptr); }));
    EXPECT_TRUE(g_script.done);
    EXPECT_EQ(path, L"unchanged");
}

TEST(FileDialogs, OpenDialogGivesTheChosenFile)
{
    CScratchFolder folder;
    const std::wstring file = folder.Path() + L"\\alarms.alr";
    // CREATE_NEW fails if the file already exists, and the handle is closed at once so the empty
    // file can be picked and later deleted with the folder.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);

    std::wstring path;
    const bool ok = RunScripted(L"alarms.alr", [&] { return OpenFileDialog(L"alr", kAlarmFilter, path, folder.Path(), nullptr); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(path, file);
}

} // namespace
