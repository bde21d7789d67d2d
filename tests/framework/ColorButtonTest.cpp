// The colour button: what it draws, its menu (the default colour or the
// system's colour dialog), the parent's notification and the data exchange.

#include "framework/ColorButton.h"
#include "framework/DialogDataExchange.h"

#include "TestPump.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testutil::CLoopDeadline;

namespace {

constexpr int kButtonId = 260;

// The window that holds the button, as a dialog would: it hands the button
// its messages and records the changes it is told of.
class CWndHolder : public CWindow {
public:
    bool CreateHolder()
    {
        WNDCLASSEXW wc{};
        wc.lpszClassName = L"FrameworkTestColorHolder";
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        if (!RegisterWindowClass(wc) || !Create(0, wc.lpszClassName, L"Colours", WS_OVERLAPPED | WS_VISIBLE, 100, 100,
                                                300, 120, nullptr, 0))
            return false;
        HWND button = CreateWindowExW(0, L"Button", L"&Hour Hand", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | WS_TABSTOP,
                                      10, 10, 160, 26, m_hWnd, reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
        return button && m_button.SubclassWindow(button);
    }

    CColorButton m_button;
    int m_nChanges = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (ReflectColorButtonMessage(msg, wParam, lParam, result))
            return result;
        if (msg == WM_COMMAND && LOWORD(wParam) == kButtonId && HIWORD(wParam) == CLRBN_CHANGED)
            ++m_nChanges;
        return CWindow::WindowProc(msg, wParam, lParam);
    }
};

// The first visible window of this thread with the class, or null.
HWND FindThreadWindow(const wchar_t* className)
{
    struct Search {
        const wchar_t* name;
        HWND found;
    } search{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (!IsWindowVisible(hwnd) || wcscmp(name, s->name) != 0)
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the user does in the menu (and the colour dialog) once it shows.
std::function<bool()> g_user;

void CALLBACK UserTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_user && g_user()) {
        KillTimer(nullptr, id);
        g_user = nullptr;
    }
}

// Picks the n-th item of the open popup menu with the keyboard.
std::function<bool()> PickMenuItem(int n)
{
    return [n] {
        HWND menu = FindThreadWindow(L"#32768");
        if (!menu)
            return false;
        for (int i = 0; i <= n; ++i)
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        return true;
    };
}

// Clicks the button and lets the user act; true when the colour changed.
void ClickAs(CWndHolder& holder, std::function<bool()> user)
{
    g_user = std::move(user);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, UserTimer);
    {
        CLoopDeadline deadline(5000);
        SendMessageW(holder.GetHwnd(), WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(holder.m_button.GetHwnd()));
        EXPECT_FALSE(deadline.Expired());
    }
    KillTimer(nullptr, timer);
    EXPECT_FALSE(g_user) << "the menu never showed";
    g_user = nullptr;
}

class ColorButton : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_holder.CreateHolder());
        m_holder.m_button.SetColor(0x123456);
        m_holder.m_button.SetDefaultColor(0x0000FF);
    }
    void TearDown() override
    {
        m_holder.DestroyWindow();
        testutil::TakeQuitMessage();
    }
    CWndHolder m_holder;
};

TEST_F(ColorButton, DrawsTheColourBesideTheCaption)
{
    HWND button = m_holder.m_button.GetHwnd();
    RECT rc{};
    GetClientRect(button, &rc);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);

    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kButtonId;
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = rc;
    // The swatch's middle: a square at the left, as high as the content.
    const int x = rc.bottom / 2;
    const int y = rc.bottom / 2;
    LRESULT result = 0;
    ASSERT_TRUE(ReflectColorButtonMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item), result));
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(GetPixel(dc, x, y), 0x123456u);
    item.itemState = ODS_DISABLED;
    m_holder.m_button.Draw(item);
    EXPECT_EQ(GetPixel(dc, x, y), GetSysColor(COLOR_BTNFACE));

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(ColorButton, DefaultChoiceTakesTheDefaultColour)
{
    ClickAs(m_holder, PickMenuItem(0));
    EXPECT_EQ(m_holder.m_button.GetColor(), 0x0000FFu);
    EXPECT_EQ(m_holder.m_nChanges, 1);
    // Already the default: nothing changes, nobody is told.
    ClickAs(m_holder, PickMenuItem(0));
    EXPECT_EQ(m_holder.m_nChanges, 1);
}

TEST_F(ColorButton, ColourDialogGivesAnyColour)
{
    // The system's colour dialog: red, green and blue typed in, then OK.
    ClickAs(m_holder, [step = 0]() mutable {
        if (step == 0) {
            if (!PickMenuItem(1)())
                return false;
            step = 1;
            return false;
        }
        HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog)
            return false;
        SetDlgItemTextW(dialog, 706, L"16");
        SetDlgItemTextW(dialog, 707, L"32");
        SetDlgItemTextW(dialog, 708, L"48");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(m_holder.m_button.GetColor(), static_cast<COLORREF>(RGB(16, 32, 48)));
    EXPECT_EQ(m_holder.m_nChanges, 1);
}

TEST_F(ColorButton, CancelledColourDialogKeepsTheColour)
{
    ClickAs(m_holder, [step = 0]() mutable {
        if (step == 0) {
            step = PickMenuItem(1)() ? 1 : 0;
            return false;
        }
        HWND dialog = FindThreadWindow(L"#32770");
        if (!dialog)
            return false;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(m_holder.m_button.GetColor(), 0x123456u);
    EXPECT_EQ(m_holder.m_nChanges, 0);
}

TEST_F(ColorButton, DataExchangeMovesTheColourBothWays)
{
    constexpr int kOtherId = 261;
    HWND other = CreateWindowExW(0, L"Button", L"Marks", WS_CHILD | BS_OWNERDRAW, 10, 40, 160, 26, m_holder.GetHwnd(),
                                 reinterpret_cast<HMENU>(kOtherId), nullptr, nullptr);
    ASSERT_TRUE(other);
    CColorButton bound;
    COLORREF value = 0x00FF00;
    CDialogDataExchange toControls(m_holder.GetHwnd(), false);
    ExchangeColor(toControls, kOtherId, bound, value);
    ASSERT_FALSE(toControls.Failed());
    EXPECT_EQ(bound.GetHwnd(), other) << "bound to the control";
    EXPECT_EQ(bound.GetColor(), 0x00FF00u);
    bound.SetColor(0xABCDEF);
    CDialogDataExchange toMembers(m_holder.GetHwnd(), true);
    ExchangeColor(toMembers, kOtherId, bound, value);
    EXPECT_EQ(value, 0xABCDEFu);
}

} // namespace
