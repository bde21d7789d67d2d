/*
 * Tests the clipboard helpers: copying text, handing a block to the clipboard, and reporting
 * failures. RecordBox takes the place of message boxes, storing each one in g_boxes and answering
 * IDOK, so reports are checked without any window appearing. The fixture installs that handler,
 * and removes it and the main-window getter after each test. Each read goes through
 * OpenClipboardSoon, which retries for up to five seconds.
 */
#include "core/InterfaceHelpers.h"

#include "core/Paths.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ShownBox {
    std::wstring text;
    UINT type;
};
std::vector<ShownBox> g_boxes;

int RecordBox(HWND, const std::wstring& text, const std::wstring&, UINT type)
{
    g_boxes.push_back(ShownBox{text, type});
    // IDOK stands for a user confirming, so the code under test goes on as after a real box.
    return IDOK;
}

// Wine's clipboard may be busy for a moment with the X selection: retry briefly.
bool OpenClipboardSoon(HWND owner = nullptr)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 20 ms; the deadline is checked after each failed attempt.
    while (!OpenClipboard(owner)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(20);
    }
    return true;
}

std::wstring ReadUnicode()
{
    std::wstring text;
    // The clipboard must already be open; the result is empty when the format is missing or the
    // lock fails.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    return text;
}

std::string ReadAnsi(SIZE_T* blockSize = nullptr)
{
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The block's size is taken before locking, so a test can check room for the terminating
        // null.
        if (blockSize)
            *blockSize = GlobalSize(data);
        if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
            // Copies up to the first null, so a block larger than the text still yields just the
            // text.
            text = p;
            GlobalUnlock(data);
        }
    }
    return text;
}

// A plain function pointer cannot capture, so the window reaches the getter through this global.
HWND g_mainWindow = nullptr;
HWND MainWindow() { return g_mainWindow; }

class ClipboardTest : public testing::Test {
protected:
    ClipboardTest()
    {
        g_boxes.clear();
        SetMessageBoxHandler(RecordBox);
    }
    // Resetting both hooks keeps later tests from recording into g_boxes or seeing a destroyed
    // window as the main window.
    ~ClipboardTest() override
    {
        SetMessageBoxHandler(nullptr);
        SetMainWindowGetter(nullptr);
        g_mainWindow = nullptr;
    }
};

TEST_F(ClipboardTest, PutsTheTextAsUnicodeAndAsAnsi)
{
    // The ANSI copy in the suite's code page, 1252; null where the system's
    // best fit picks the characters outside it.
    const struct {
        const wchar_t* text;
        const char* ansi;
    } cases[] = {
        {L"Alarm\t07:30\tDaily\r\nTea\t16:00\tOnce\r\n", "Alarm\t07:30\tDaily\r\nTea\t16:00\tOnce\r\n"},
        {L"Grüße, café – 5 €", "Gr\xFC\xDF" "e, caf\xE9 \x96 5 \x80"},
        // Outside the ANSI code page: the Unicode copy keeps it whole.
        {L"Grüße Ωμέγα 日本 \U0001F514", nullptr},
        {L"x", "x"},
    };
    for (const auto& c : cases) {
        CopyTextToClipboard(c.text);
        ASSERT_TRUE(OpenClipboardSoon());
        SIZE_T ansiBlock = 0;
        const std::wstring unicode = ReadUnicode();
        const std::string ansi = ReadAnsi(&ansiBlock);
        CloseClipboard();

        EXPECT_EQ(unicode, c.text);
        // nullptr skips the ANSI comparison for text outside the code page.
        if (c.ansi) {
            EXPECT_EQ(ansi, c.ansi);
            // The ANSI block holds at least the text and its null; it may be larger, never
            // shorter.
            EXPECT_GE(ansiBlock, std::strlen(c.ansi) + 1);
        }
    }
    // None of these copies may report an error.
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(ClipboardTest, TheMainWindowOwnsTheClipboard)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    g_mainWindow = window;
    SetMainWindowGetter(MainWindow);
    CopyTextToClipboard(L"owned");
    // The owner that the system reports shows which window the copy opened the clipboard with.
    EXPECT_EQ(GetClipboardOwner(), window);
    ASSERT_TRUE(OpenClipboardSoon());
    EXPECT_EQ(ReadUnicode(), L"owned");
    CloseClipboard();
    DestroyWindow(window);
}

TEST_F(ClipboardTest, AnEmptyTextLeavesTheClipboardAlone)
{
    CopyTextToClipboard(L"kept");
    // An empty copy must neither empty the clipboard nor report anything.
    CopyTextToClipboard(L"");
    ASSERT_TRUE(OpenClipboardSoon());
    EXPECT_EQ(ReadUnicode(), L"kept");
    CloseClipboard();
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(ClipboardTest, AClipboardHeldElsewhereIsReported)
{
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool holderOpened = false;
    // The holder runs on its own thread with its own window, so the test thread cannot open the
    // clipboard while the holder keeps it.
    std::thread holder([&] {
        // The clipboard belongs to a window: opened by one, it is closed to every other.
        HWND window = CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        // If the holder never opens it, the copy is not tried and the ASSERT below names that
        // cause instead of failing on the box count.
        holderOpened = window && OpenClipboardSoon(window);
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        if (holderOpened)
            CloseClipboard();
        if (window)
            DestroyWindow(window);
    });
    WaitForSingleObject(opened, 10000);
    if (holderOpened)
        CopyTextToClipboard(L"blocked");
    // Released only after the copy has returned, so the clipboard was held throughout the attempt.
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);

    ASSERT_TRUE(holderOpened);
    // Exactly one box: the failure is reported once, with an OK button only.
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, L"Cannot open Clipboard");
    EXPECT_EQ(g_boxes[0].type, static_cast<UINT>(MB_OK));
}

TEST_F(ClipboardTest, ABlockTheClipboardRefusesIsFreed)
{
    // Without an open clipboard SetClipboardData refuses every block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(SetClipboardBlock(CF_UNICODETEXT, block));
    // GMEM_INVALID_HANDLE shows that SetClipboardBlock freed the refused block itself.
    EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));

    // An accepted block belongs to the clipboard and stays valid.
    ASSERT_TRUE(OpenClipboardSoon());
    EmptyClipboard();
    HGLOBAL accepted = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(accepted, nullptr);
    // Six bytes are two wide characters and the wide null, inside the 16 zeroed bytes.
    std::memcpy(GlobalLock(accepted), L"ok", 6);
    GlobalUnlock(accepted);
    EXPECT_TRUE(SetClipboardBlock(CF_UNICODETEXT, accepted));
    // A handle that is still valid shows the helper did not free a block the clipboard now owns.
    EXPECT_NE(GlobalFlags(accepted), static_cast<UINT>(GMEM_INVALID_HANDLE));
    CloseClipboard();
}

} // namespace
