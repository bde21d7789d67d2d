/*
 * Tests CModalDialog, CChildDialog and dialog data exchange. Each test dialog starts kScriptTimer
 * in OnInitDialog. Each tick runs the front Step of its list and drops it once it returns true, so
 * a test scripts what a user would do while DoModal's loop runs. CDlgTestData exchanges a check
 * box, a text, an integer and a bound control, and can throw from initialisation or from a click
 * so exception logging can be checked. CWndTicker is an owner window that counts its own timer
 * ticks. CDlgTestPages holds two CDlgTestPage children and saves both pages before its own OK.
 */
#include "framework/ChildDialog.h"
#include "framework/DialogDataExchange.h"
#include "framework/MessageBox.h"
#include "framework/ModalDialog.h"

#include "TestPump.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using testutil::CLogCapture;
using testutil::CLoopDeadline;
using testutil::TakeQuitMessage;

namespace {

// One id shared by both test dialogs; their window procedures run steps only for this timer.
constexpr UINT_PTR kScriptTimer = 77;

// Steps run one after another from a timer of the dialog; a step that returns
// false is run again at the next tick.
using Step = std::function<bool()>;

// Texts over 255 characters come back cut; a missing control gives an empty string.
std::wstring ItemText(HWND dialog, UINT id)
{
    wchar_t buffer[256] = {};
    GetDlgItemTextW(dialog, static_cast<int>(id), buffer, 256);
    return buffer;
}

class CDlgTestData : public CModalDialog {
public:
    CDlgTestData() : CModalDialog(IDD_TEST_DATA) {}

    int m_nRepeat = 1;
    std::wstring m_strText = L"first";
    int m_nNumber = 12;
    CWindow m_editBound;
    std::vector<Step> m_steps;
    bool m_bThrowInInit = false;
    bool m_bThrowOnCommand = false;
    std::wstring m_strShownText;

protected:
    bool OnInitDialog() override
    {
        // The base runs first. m_strShownText is read after it and the round-trip test expects
        // "first", so the base has already put the members into the controls.
        CModalDialog::OnInitDialog();
        SetTimer(kScriptTimer, 10);
        m_strShownText = ItemText(m_hWnd, IDC_TEST_TEXT);
        // Thrown after the timer was set, so the script still runs when initialisation fails.
        if (m_bThrowInInit)
            throw std::runtime_error("init failed");
        return true;
    }

    void DoDataExchange(CDialogDataExchange& dx) override
    {
        dx.Check(IDC_TEST_CHECK, m_nRepeat);
        dx.Text(IDC_TEST_TEXT, m_strText, 10);
        dx.Int(IDC_TEST_NUMBER, m_nNumber);
        dx.Control(IDC_TEST_BOUND, m_editBound);
    }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_TIMER:
            if (wParam == kScriptTimer)
                OnTimer();
            // Every WM_TIMER stops here, so the base dialog never sees any timer.
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_TEST_CHECK && m_bThrowOnCommand)
                throw std::runtime_error("click failed");
            break;
        }
        return CModalDialog::WindowProc(msg, wParam, lParam);
    }

private:
    void OnTimer()
    {
        if (m_steps.empty())
            return;
        // A copy, so the running step stays alive even if the list changes while it runs; a step
        // may start a nested DoModal whose loop delivers this dialog's timer again.
        Step step = m_steps.front();
        if (step())
            m_steps.erase(m_steps.begin());
    }
};

// Owner window that counts every WM_TIMER it gets, to show that other windows' timers keep running
// inside a modal loop.
class CWndTicker : public CWindow {
public:
    int m_nTicks = 0;
    bool CreateTicker()
    {
        WNDCLASSEXW wc{};
        wc.lpszClassName = L"FrameworkTestTicker";
        return RegisterWindowClass(wc) &&
               Create(0, L"FrameworkTestTicker", L"Ticker", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_TIMER) {
            ++m_nTicks;
            return 0;
        }
        return CWindow::WindowProc(msg, wParam, lParam);
    }
};

Step PressOk(CModalDialog& dlg)
{
    // Posted, so the OK is handled by the modal loop after the step returns. The dialog is
    // captured by reference and must outlive the step.
    return [&dlg] {
        dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    };
}

int g_boxes = 0;
// Installed with SetMessageBoxHandler; it counts each message box requested and answers IDOK
// without showing one.
int CountBox(HWND, const std::wstring&, const std::wstring&, UINT)
{
    ++g_boxes;
    return IDOK;
}

} // namespace

TEST(ModalDialog, DataExchangeRoundTrip)
{
    CDlgTestData dlg;
    HWND boundWhileOpen = nullptr;
    bool shownChecked = false;
    std::wstring shownNumber;
    dlg.m_steps.push_back([&] {
        HWND h = dlg.GetHwnd();
        shownChecked = IsDlgButtonChecked(h, IDC_TEST_CHECK) == BST_CHECKED;
        shownNumber = ItemText(h, IDC_TEST_NUMBER);
        boundWhileOpen = dlg.m_editBound.GetHwnd();
        CheckDlgButton(h, IDC_TEST_CHECK, BST_UNCHECKED);
        SetDlgItemTextW(h, IDC_TEST_TEXT, L"changed");
        // Spaces around the number are accepted; the saved member becomes −34.
        SetDlgItemTextW(h, IDC_TEST_NUMBER, L" -34 ");
        return true;
    });
    dlg.m_steps.push_back(PressOk(dlg));

    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_FALSE(deadline.Expired());

    EXPECT_TRUE(shownChecked);
    EXPECT_EQ(dlg.m_strShownText, L"first");
    EXPECT_EQ(shownNumber, L"12");
    EXPECT_NE(boundWhileOpen, nullptr);
    EXPECT_EQ(dlg.m_nRepeat, 0);
    EXPECT_EQ(dlg.m_strText, L"changed");
    EXPECT_EQ(dlg.m_nNumber, -34);
    // After DoModal both the dialog's window and the bound control's window are gone.
    EXPECT_EQ(dlg.GetHwnd(), nullptr);
    EXPECT_EQ(dlg.m_editBound.GetHwnd(), nullptr) << "the bound control went with the dialog";
}

TEST(ModalDialog, CancelLeavesTheMembers)
{
    CDlgTestData dlg;
    dlg.m_steps.push_back([&] {
        SetDlgItemTextW(dlg.GetHwnd(), IDC_TEST_TEXT, L"typed");
        dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    });
    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_FALSE(deadline.Expired());
    // Cancel does not save, so the member keeps the value it had before the dialog.
    EXPECT_EQ(dlg.m_strText, L"first");
}

TEST(ModalDialog, TextThatIsNoNumberKeepsTheDialogOpen)
{
    g_boxes = 0;
    SetMessageBoxHandler(&CountBox);
    CDlgTestData dlg;
    bool stillOpen = false;
    bool numberFocused = false;
    dlg.m_steps.push_back([&] {
        SetDlgItemTextW(dlg.GetHwnd(), IDC_TEST_NUMBER, L"12x");
        SetDlgItemTextW(dlg.GetHwnd(), IDC_TEST_TEXT, L"kept back");
        // "12x" is no number, so OK reports it in a single message box, keeps the dialog open and
        // focuses the number field.
        dlg.OnOK();
        stillOpen = dlg.IsWindowVisible();
        numberFocused = GetFocus() == dlg.GetDlgItem(IDC_TEST_NUMBER);
        return true;
    });
    dlg.m_steps.push_back([&] {
        SetDlgItemTextW(dlg.GetHwnd(), IDC_TEST_NUMBER, L"5");
        return true;
    });
    dlg.m_steps.push_back(PressOk(dlg));
    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The handler is removed before any ASSERT can end the test, so it is never left installed.
    SetMessageBoxHandler(nullptr);
    ASSERT_FALSE(deadline.Expired());
    EXPECT_EQ(g_boxes, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(numberFocused);
    EXPECT_EQ(dlg.m_nNumber, 5);
    // The text typed before the failed OK is saved by the later OK that succeeds.
    EXPECT_EQ(dlg.m_strText, L"kept back");
}

TEST(ModalDialog, ParsesWholeNumbers)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    };
    // Spaces around and one sign are allowed, and the whole int range is accepted. Overflow, an
    // empty text, a lone sign, an inner space, a decimal point and hexadecimal are rejected.
    // −2147483647 − 1 is written this way because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {L"0", true, 0},          {L" 42 ", true, 42},        {L"-7", true, -7},        {L"+8", true, 8},
        {L"2147483647", true, 2147483647}, {L"-2147483648", true, -2147483647 - 1},
        {L"2147483648", false, 0}, {L"", false, 0},          {L"-", false, 0},         {L"1 2", false, 0},
        {L"3.5", false, 0},       {L"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // −99 is outside every expected value, so a wrong value written on success shows.
        int value = -99;
        EXPECT_EQ(ParseDialogInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ModalDialog, ParsesWholeNumbersOf64Bits)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        long long value;
    };
    // The 64-bit parser takes the whole long long range and rejects one past either end, a value
    // far past it and trailing letters.
    const Case cases[] = {
        {L" 4294967296 ", true, 4294967296LL},
        {L"9223372036854775807", true, 9223372036854775807LL},
        {L"-9223372036854775808", true, -9223372036854775807LL - 1},
        {L"9223372036854775808", false, 0},
        {L"-9223372036854775809", false, 0},
        {L"99999999999999999999", false, 0},
        {L"12h", false, 0},
    };
    for (const Case& c : cases) {
        long long value = -99;
        EXPECT_EQ(ParseDialogInt64(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ModalDialog, OtherTimersTickAndTheOwnerIsDisabledWhileItRuns)
{
    CWndTicker owner;
    ASSERT_TRUE(owner.CreateTicker());
    // Timer id 5 ticks every 10 ms on the owner.
    owner.SetTimer(5, 10);
    CDlgTestData dlg;
    bool ownerDisabled = false;
    int ticksAtStart = -1;
    dlg.m_steps.push_back([&] {
        ownerDisabled = !IsWindowEnabled(owner.GetHwnd());
        ticksAtStart = owner.m_nTicks;
        return true;
    });
    // Waits until the owner has ticked five more times while the dialog's loop runs.
    dlg.m_steps.push_back([&] { return owner.m_nTicks >= ticksAtStart + 5; });
    dlg.m_steps.push_back([&] {
        dlg.EndDialog(IDOK);
        return true;
    });
    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(owner.GetHwnd()), IDOK);
    ASSERT_FALSE(deadline.Expired()) << "the other window's timer stopped inside the modal loop";
    EXPECT_TRUE(ownerDisabled);
    // The owner, disabled while the dialog ran, is enabled again once it ends.
    EXPECT_TRUE(IsWindowEnabled(owner.GetHwnd()));
}

TEST(ModalDialog, QuitEndsEveryModalLoopAndIsPostedAgain)
{
    CWndTicker owner;
    ASSERT_TRUE(owner.CreateTicker());
    CDlgTestData outer;
    CDlgTestData inner;
    INT_PTR innerResult = 0;
    bool innerQuitSeenByOuter = false;
    outer.m_steps.push_back([&] {
        inner.m_steps.push_back([&] {
            // The quit arrives inside the inner loop. The inner dialog ends with IDCANCEL and
            // posts the quit again, so the outer loop also ends with IDCANCEL.
            PostQuitMessage(7);
            return true;
        });
        innerResult = inner.DoModal(outer.GetHwnd());
        // The quit is pending again for this loop, which must end as well.
        MSG msg;
        innerQuitSeenByOuter = PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
        return true;
    });
    // Never reached when the quit ends the outer loop too.
    outer.m_steps.push_back([] { return false; });

    CLoopDeadline deadline(3000);
    INT_PTR outerResult = outer.DoModal(owner.GetHwnd());
    bool expired = deadline.Expired();
    // Taken before the ASSERT, so the pending quit is removed even when the assertion stops the
    // test.
    int code = TakeQuitMessage();
    ASSERT_FALSE(expired);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(innerQuitSeenByOuter);
    EXPECT_EQ(outerResult, IDCANCEL);
    EXPECT_EQ(code, 7) << "the quit is posted again for the program's own loop";
    EXPECT_EQ(outer.GetHwnd(), nullptr);
    EXPECT_EQ(inner.GetHwnd(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.GetHwnd()));
}

TEST(ModalDialog, KeysReachAnOlderDialogWhileANewerOneRuns)
{
    // Two alarm windows: the user turns to the older one while the newer one's loop runs.
    const struct {
        UINT key;
        INT_PTR result;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CDlgTestData older;
        CDlgTestData newer;
        HWND number = nullptr;
        HWND focusAfterTab = nullptr;
        bool olderEndedFirst = false;
        bool newerStarted = false;
        older.m_steps.push_back([&] {
            if (newerStarted)
                return false; // this dialog's timer again, inside the newer loop
            newerStarted = true;
            newer.m_steps.push_back([&] {
                HWND text = older.GetDlgItem(IDC_TEST_TEXT);
                number = older.GetDlgItem(IDC_TEST_NUMBER);
                SetFocus(text);
                // Tab is posted to the older dialog's text field and moves focus to its number
                // field, so keys are processed for the older dialog while the newer loop runs.
                PostMessageW(text, WM_KEYDOWN, VK_TAB, 0);
                return true;
            });
            newer.m_steps.push_back([&] {
                focusAfterTab = GetFocus();
                // Return or Escape, posted to the control that has focus, ends the older dialog
                // with IDOK or IDCANCEL.
                PostMessageW(focusAfterTab, WM_KEYDOWN, c.key, 0);
                return true;
            });
            newer.m_steps.push_back([&] {
                // The older dialog is already hidden while the newer one still runs.
                olderEndedFirst = !older.IsWindowVisible() && newer.IsRunning();
                newer.EndDialog(IDOK);
                return true;
            });
            newer.DoModal();
            return true;
        });
        older.m_steps.push_back([] { return false; }); // only a key ends it

        CLoopDeadline deadline(3000);
        // The older DoModal returns only after the nested newer one has ended, yet with the older
        // dialog's own result.
        EXPECT_EQ(older.DoModal(), c.result);
        ASSERT_FALSE(deadline.Expired()) << "the older dialog never saw its key";
        EXPECT_EQ(focusAfterTab, number) << "Tab moves to the next control";
        EXPECT_TRUE(olderEndedFirst);
    }
}

TEST(ModalDialog, RunningDialogRefusesASecondRun)
{
    CDlgTestData dlg;
    INT_PTR second = 0;
    dlg.m_steps.push_back([&] {
        // A second DoModal on a dialog already running returns −1 at once.
        second = dlg.DoModal();
        dlg.EndDialog(IDOK);
        return true;
    });
    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(second, -1);
}

TEST(ModalDialog, ExceptionsInItsHandlersAreLoggedAndTheDialogGoesOn)
{
    CLogCapture log;
    CDlgTestData dlg;
    dlg.m_bThrowInInit = true;
    dlg.m_bThrowOnCommand = true;
    dlg.m_steps.push_back([&] {
        SendMessageW(dlg.GetDlgItem(IDC_TEST_CHECK), BM_CLICK, 0, 0);
        return true;
    });
    dlg.m_steps.push_back(PressOk(dlg));
    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_FALSE(deadline.Expired());
    // The initialisation error is logged with the prefix "dialog initialisation: ".
    EXPECT_TRUE(log.Contains(L"dialog initialisation: init failed"));
    EXPECT_TRUE(log.Contains(L"click failed"));
    EXPECT_EQ(dlg.m_nRepeat, 0) << "the click itself was processed by default";
}

namespace {

class CDlgTestPage : public CChildDialog {
public:
    CDlgTestPage() : CChildDialog(IDD_TEST_PAGE) {}
    bool m_bMarks = false;
    std::wstring m_strName;

protected:
    void DoDataExchange(CDialogDataExchange& dx) override
    {
        dx.Check(IDC_TEST_PAGE_CHECK, m_bMarks);
        dx.Text(IDC_TEST_PAGE_TEXT, m_strName);
    }
};

class CDlgTestPages : public CModalDialog {
public:
    CDlgTestPages() : CModalDialog(IDD_TEST_PARENT) {}
    CDlgTestPage m_pageOne;
    CDlgTestPage m_pageTwo;
    std::vector<Step> m_steps;

    void OnOK() override
    {
        // The pages read their controls first, while they still exist. The base OK ends the
        // dialog, and the pages are destroyed with it.
        m_pageOne.OnOK();
        m_pageTwo.OnOK();
        CModalDialog::OnOK();
    }

protected:
    bool OnInitDialog() override
    {
        CModalDialog::OnInitDialog();
        // Created as children of the dialog; only page one is shown.
        m_pageOne.Create(m_hWnd);
        m_pageTwo.Create(m_hWnd);
        ShowWindow(m_pageOne.GetHwnd(), SW_SHOW);
        SetTimer(kScriptTimer, 10);
        return true;
    }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_TIMER && wParam == kScriptTimer) {
            if (!m_steps.empty() && m_steps.front()())
                m_steps.erase(m_steps.begin());
            return 0;
        }
        return CModalDialog::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

TEST(ChildDialog, PagesLiveInsideTheirDialogAndExchangeData)
{
    CDlgTestPages dlg;
    dlg.m_pageOne.m_strName = L"one";
    dlg.m_pageTwo.m_bMarks = true;
    bool pagesAreChildren = false;
    std::wstring shownName;
    dlg.m_steps.push_back([&] {
        HWND one = dlg.m_pageOne.GetHwnd();
        HWND two = dlg.m_pageTwo.GetHwnd();
        pagesAreChildren = one && two && GetParent(one) == dlg.GetHwnd() && GetParent(two) == dlg.GetHwnd() &&
                           (GetWindowLongPtrW(one, GWL_STYLE) & WS_CHILD);
        shownName = ItemText(one, IDC_TEST_PAGE_TEXT);
        SetDlgItemTextW(two, IDC_TEST_PAGE_TEXT, L"two");
        CheckDlgButton(two, IDC_TEST_PAGE_CHECK, BST_UNCHECKED);
        CheckDlgButton(one, IDC_TEST_PAGE_CHECK, BST_CHECKED);
        return true;
    });
    dlg.m_steps.push_back(PressOk(dlg));
    CLoopDeadline deadline;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_FALSE(deadline.Expired());
    EXPECT_TRUE(pagesAreChildren);
    EXPECT_EQ(shownName, L"one");
    EXPECT_TRUE(dlg.m_pageOne.m_bMarks);
    EXPECT_FALSE(dlg.m_pageTwo.m_bMarks);
    EXPECT_EQ(dlg.m_pageTwo.m_strName, L"two");
    // A page's result after its parent's OK is IDOK.
    EXPECT_EQ(dlg.m_pageOne.GetResult(), IDOK);
    EXPECT_EQ(dlg.m_pageOne.GetHwnd(), nullptr) << "pages are destroyed with their dialog";
}
