/*
 * Tests CColorButton, an owner-drawn BUTTON, once subclassed, painting its own colour, opening the
 * common colour dialog when clicked, and exchanging its colour with a member through
 * CDialogDataExchange. CWndHolder is a visible popup with one such button. It records the button's
 * notification codes and counts WM_DRAWITEM, so a test can show the parent was never asked to
 * draw. CPainted captures the button's client area through WM_PRINTCLIENT and counts pixels of one
 * colour. ClickAndAnswer sends the click, which stays inside the dialog's modal loop until it
 * closes; a thread timer polls for the owned dialog and runs the given answer once.
 */
#include "framework/ColorButton.h"
#include "framework/DialogDataExchange.h"

#include "TestPump.h"

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testutil::CLoopDeadline;

namespace {

const wchar_t kParentClass[] = L"FrameworkColorButtonParent";
constexpr int kButtonId = 77;

// A window holding one owner-drawn button; it records the button's commands.
class CWndHolder : public CWindow {
public:
    bool CreateHolder()
    {
        WNDCLASSEXW wc{};
        wc.lpszClassName = kParentClass;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        if (!RegisterWindowClass(wc) ||
            !Create(0, kParentClass, L"Holder", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, 0))
            return false;
        HWND button = CreateWindowExW(0, L"BUTTON", L"&Colour", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_TABSTOP, 10,
                                      10, 160, 30, m_hWnd, reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
        // The button exists first as a plain window; subclassing it into m_button is what lets the
        // class paint and handle clicks itself.
        return button && m_button.SubclassWindow(button);
    }

    CColorButton m_button;
    std::vector<WORD> m_codes;
    int m_nDrawItems = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override
    {
        // Only the button's commands are kept, and only their notification codes, so tests compare
        // sequences such as BN_CLICKED followed by kColorButtonChanged.
        if (msg == WM_COMMAND && LOWORD(wParam) == kButtonId)
            m_codes.push_back(HIWORD(wParam));
        if (msg == WM_DRAWITEM)
            ++m_nDrawItems;
        // Everything goes on to default handling, so the holder observes without changing
        // behaviour.
        return Default();
    }
};

// The button as it paints itself, in a 32-bit bitmap (0x00RRGGBB).
class CPainted {
public:
    explicit CPainted(HWND button)
    {
        GetClientRect(button, &m_rc);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_rc.right;
        // A negative height makes the DIB top-down, so the pixel array starts at the top row.
        info.bmiHeader.biHeight = -m_rc.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC memory = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        // PRF_CLIENT asks only for the client area, drawn into the memory DC that holds the DIB.
        SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        // Makes sure GDI has finished writing before the bits are read.
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        // Width times height pixels, one uint32_t each, copied before the bitmap is freed.
        m_pixels.assign(pixels, pixels + static_cast<size_t>(m_rc.right) * m_rc.bottom);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    int Count(uint32_t rgb) const
    {
        int count = 0;
        for (uint32_t pixel : m_pixels)
            count += (pixel & 0xFFFFFF) == rgb;
        return count;
    }

private:
    RECT m_rc{};
    std::vector<uint32_t> m_pixels;
};

// The colour dialog that the holder owns, once it shows.
HWND FindColorDialog(HWND owner)
{
    // Carries the owner in and the result out through the LPARAM, because the callback cannot
    // capture.
    struct Find {
        HWND owner;
        HWND found;
    } find{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lParam);
            // The first visible window owned by the holder counts as the dialog; returning FALSE
            // ends the enumeration there.
            if (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == f->owner) {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Global, because Tick is a plain TIMERPROC and cannot carry state of its own.
std::function<void()> g_onTick;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_onTick)
        g_onTick();
}

// Clicks the button and lets answer act on the colour dialog once it shows.
bool ClickAndAnswer(CWndHolder& holder, std::function<void(HWND)> answer)
{
    bool answered = false;
    g_onTick = [&] {
        // Once answered, the lookup is skipped, so the answer runs only once even though the timer
        // keeps firing until it is killed.
        HWND dialog = answered ? nullptr : FindColorDialog(holder.GetHwnd());
        if (!dialog)
            return;
        answered = true;
        answer(dialog);
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 20, Tick);
    {
        CLoopDeadline deadline(10000);
        // BM_CLICK returns only after the colour dialog has closed. The timer ticks are delivered
        // by the dialog's own modal loop meanwhile.
        SendMessageW(holder.m_button.GetHwnd(), BM_CLICK, 0, 0);
        EXPECT_FALSE(deadline.Expired());
    }
    KillTimer(nullptr, timer);
    // Cleared because the lambda captures locals of this call by reference.
    g_onTick = nullptr;
    return answered;
}

} // namespace

TEST(ColorButton, PaintsItsColourBesideItsCaptionWithoutTheParent)
{
    CWndHolder holder;
    ASSERT_TRUE(holder.CreateHolder());
    holder.m_button.SetColor(RGB(200, 10, 20));
    // 0xC80A14 is RGB(200, 10, 20) in the bitmap's byte order.
    const int withText = CPainted(holder.m_button.GetHwnd()).Count(0xC80A14);
    EXPECT_GT(withText, 50);

    holder.m_button.ShowText(false);
    const int alone = CPainted(holder.m_button.GetHwnd()).Count(0xC80A14);
    // With the caption hidden, the colour takes more than twice as many pixels as before.
    EXPECT_GT(alone, withText * 2) << "without its caption the colour fills the button";

    holder.m_button.SetColor(RGB(0, 120, 255));
    EXPECT_GT(CPainted(holder.m_button.GetHwnd()).Count(0x0078FF), 50);

    EnableWindow(holder.m_button.GetHwnd(), FALSE);
    // Disabled, the button shows none of its colour.
    EXPECT_EQ(CPainted(holder.m_button.GetHwnd()).Count(0x0078FF), 0) << "a disabled button shows no colour";
    EnableWindow(holder.m_button.GetHwnd(), TRUE);

    // Pushed and released: the button's state changes paint nothing through the parent.
    SendMessageW(holder.m_button.GetHwnd(), BM_SETSTATE, TRUE, 0);
    SendMessageW(holder.m_button.GetHwnd(), BM_SETSTATE, FALSE, 0);
    UpdateWindow(holder.m_button.GetHwnd());
    EXPECT_GT(CPainted(holder.m_button.GetHwnd()).Count(0x0078FF), 50);
    EXPECT_EQ(holder.m_nDrawItems, 0) << "the parent need not draw the button";
}

TEST(ColorButton, ClickOpensAnOwnedColourDialogWhoseHelpButtonIsTheDefault)
{
    CWndHolder holder;
    ASSERT_TRUE(holder.CreateHolder());
    holder.m_button.SetColor(RGB(1, 2, 3));
    holder.m_button.SetDefaultColor(RGB(250, 240, 230));
    holder.m_button.SetDefaultChoiceText(L"Standard");

    // Cancel: nothing changes and the parent hears only of the click.
    EXPECT_TRUE(ClickAndAnswer(holder, [](HWND dialog) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }));
    EXPECT_EQ(holder.m_button.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(holder.m_codes, std::vector<WORD>{BN_CLICKED});

    // The default choice.
    std::wstring choiceText;
    holder.m_codes.clear();
    EXPECT_TRUE(ClickAndAnswer(holder, [&](HWND dialog) {
        wchar_t text[64] = {};
        // The dialog's Help button carries the default-choice text. Clicking it sets the default
        // colour, and the parent then receives kColorButtonChanged after BN_CLICKED.
        GetDlgItemTextW(dialog, pshHelp, text, 64);
        choiceText = text;
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, pshHelp)));
        // The dialog is modal to the holder, so the owner is disabled while it shows.
        EXPECT_FALSE(IsWindowEnabled(holder.GetHwnd())) << "the owner waits";
        // Posted, not sent, so this tick returns before the dialog ends.
        PostMessageW(GetDlgItem(dialog, pshHelp), BM_CLICK, 0, 0);
    }));
    EXPECT_EQ(choiceText, L"Standard");
    EXPECT_EQ(holder.m_button.GetColor(), RGB(250, 240, 230));
    EXPECT_EQ(holder.m_codes, (std::vector<WORD>{BN_CLICKED, kColorButtonChanged}));
    // 0xFAF0E6 is the default RGB(250, 240, 230) in the bitmap's byte order.
    EXPECT_GT(CPainted(holder.m_button.GetHwnd()).Count(0xFAF0E6), 50);

    // The space key clicks as well.
    holder.m_codes.clear();
    SetFocus(holder.m_button.GetHwnd());
    bool opened = false;
    g_onTick = [&] {
        if (HWND dialog = FindColorDialog(holder.GetHwnd())) {
            opened = true;
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 20, Tick);
    // Space down only arms the click. The key-up below, whose lParam carries the flags of a key
    // release, opens the dialog and stays in its loop until the tick cancels it.
    SendMessageW(holder.m_button.GetHwnd(), WM_KEYDOWN, VK_SPACE, 0);
    {
        CLoopDeadline deadline(10000);
        // Sent inside the deadline, because this send returns only after the dialog closes.
        SendMessageW(holder.m_button.GetHwnd(), WM_KEYUP, VK_SPACE, 0xC0000001);
        EXPECT_FALSE(deadline.Expired());
    }
    KillTimer(nullptr, timer);
    g_onTick = nullptr;
    EXPECT_TRUE(opened);
}

TEST(ColorButton, ExchangesItsColourWithAMember)
{
    CWndHolder holder;
    ASSERT_TRUE(holder.CreateHolder());
    COLORREF value = RGB(9, 8, 7);
    // With false, the exchange loads: the member's value is put into the button.
    CDialogDataExchange load(holder.GetHwnd(), false);
    ExchangeColor(load, holder.m_button, value);
    EXPECT_EQ(holder.m_button.GetColor(), RGB(9, 8, 7));
    holder.m_button.SetColor(RGB(1, 1, 1));
    // With true, the exchange saves: the button's colour is copied back into the member.
    CDialogDataExchange save(holder.GetHwnd(), true);
    ExchangeColor(save, holder.m_button, value);
    EXPECT_EQ(value, RGB(1, 1, 1));
}
