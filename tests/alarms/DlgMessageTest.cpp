/*
 * Tests the alarm message window (CDlgMessage) by running it as a real modal dialog while a thread
 * timer plays a script of steps against it. RunMessageWindow registers a CScript in g_scripts,
 * starts a timer that calls RunScriptSteps, and runs DoModal; each tick finds the window by its
 * title and runs the script's next step. After DoModal returns, the window's repeat fields are
 * copied into a CRun. The fixture holds the clock at a fixed time and records message boxes into
 * g_boxes, so tests can check proposed times and refusals exactly. Two window-free tests check the
 * repeat-time and font-size rules directly.
 */
#include "alarms/DlgMessage.h"

#include "core/DateTime.h"
#include "core/Language.h"
#include "framework/Dpi.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include "AlarmTestSupport.h"
#include "TestPump.h"
#include "TestTime.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using alarmtest::g_boxes;
using alarmtest::g_now;
using alarmtest::TextOf;
using testutil::CLoopDeadline;
using testutil::MakeTime;
using testutil::ShowTime;

namespace {

// ---- running the window from a script -----------------------------------

// Steps run one after another from a thread timer while the window is open; a
// step that returns false runs again at the next tick.
using Step = std::function<bool(HWND dialog)>;

// One script per open window; `next` indexes the step still to run and only moves on when that
// step returns true.
struct CScript {
    std::vector<Step> steps;
    std::wstring title; // the window the steps act on
    size_t next = 0;
    bool running = false; // a step that pumps messages is not run again meanwhile
};
// Holds pointers to scripts that live on RunMessageWindow's stack; each is pushed before its
// window opens and erased before that call returns.
std::vector<CScript*> g_scripts;

struct CFindWindow {
    const std::wstring* title;
    HWND found;
};

// Enumeration callback: a window matches only if it is visible, has a repeat check box, and its
// text equals the wanted title. Returning FALSE on a match stops the enumeration, so `found` keeps
// the first match.
BOOL CALLBACK FindMessageWindowProc(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<CFindWindow*>(lParam);
    wchar_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    if (IsWindowVisible(hwnd) && GetDlgItem(hwnd, IDC_MESSAGE_REPEAT) && *find->title == title) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Searches only this thread's top-level windows, where DoModal's dialog lives; it returns null
// before the window is shown or after it closes, and the script then simply waits for a later
// tick.
HWND FindMessageWindow(const std::wstring& title)
{
    CFindWindow find{&title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindMessageWindowProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Timer callback with no window, so it runs from whatever message loop is pumping, including
// DoModal's loop and any nested one.
void CALLBACK RunScriptSteps(HWND, UINT, UINT_PTR, DWORD)
{
    // Copied: a step may open a nested window with a script of its own.
    std::vector<CScript*> scripts = g_scripts;
    for (CScript* script : scripts) {
        // Skips a script whose step is still on the stack; without this, a nested modal loop
        // inside a step would tick and run the same step again.
        if (script->running || script->next >= script->steps.size())
            continue;
        HWND dialog = FindMessageWindow(script->title);
        // A missing window leaves the step pending rather than failing it, so steps can be written
        // before the window appears.
        if (!dialog)
            continue;
        script->running = true;
        bool done = script->steps[script->next](dialog);
        script->running = false;
        if (done)
            ++script->next;
    }
}

// What one run of the window reports: the DoModal result, whether the deadline ran out, how many
// steps completed out of how many, and the window's repeat fields read after it closed.
struct CRun {
    INT_PTR result = 0;
    bool expired = false;
    size_t stepsDone = 0;
    size_t stepCount = 0;
    bool repeat = false;
    int64_t repeatTime = 0;
    int repeatCheck = 0;
};

// Scripts are matched to windows by the alarm name, which becomes the window title, so nested
// windows need different names. The deadline is read as soon as DoModal returns; limitMs is raised
// only for the screenshot test.
CRun RunMessageWindow(const CAlarm& alarm, std::vector<Step> steps, DWORD limitMs = 10000)
{
    CScript script{std::move(steps), alarm.m_strAlarmName};
    g_scripts.push_back(&script);
    CRun run;
    run.stepCount = script.steps.size();
    {
        CDlgMessage dlg(alarm);
        // A 20 ms thread timer; it is killed only after DoModal returns, so steps keep running for
        // as long as the window is open.
        UINT_PTR timer = SetTimer(nullptr, 0, 20, RunScriptSteps);
        CLoopDeadline deadline(limitMs);
        run.result = dlg.DoModal();
        run.expired = deadline.Expired();
        KillTimer(nullptr, timer);
        // The fields are copied inside the block, while `dlg` still exists.
        run.repeat = dlg.m_bRepeat;
        run.repeatTime = dlg.m_tRepeatTime;
        run.repeatCheck = dlg.m_nRepeatCheck;
    }
    run.stepsDone = script.next;
    // Erased before `script` goes out of scope, so RunScriptSteps never sees a dangling pointer.
    std::erase(g_scripts, &script);
    return run;
}

// Both checks together mean the window closed by itself and every step ran; a step that never
// returned true would leave stepsDone short.
void ExpectFinished(const CRun& run)
{
    EXPECT_FALSE(run.expired) << "the window stayed open";
    EXPECT_EQ(run.stepsDone, run.stepCount);
}

Step Command(int id)
{
    return [id](HWND dialog) {
        // Posted rather than sent, so the step returns before the window handles the command; this
        // matters when the command ends the modal loop.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        return true;
    };
}

// Close is the IDOK button.
Step Close() { return Command(IDOK); }

// A key as the user presses it: through the modal loop's dialog handling.
Step Key(WPARAM key)
{
    return [key](HWND dialog) {
        HWND focus = GetFocus();
        // Sent to the focused control when there is one, so Enter and Escape go through the
        // dialog's key handling as if typed. In the key-up lParam, 0xC0000001 sets the
        // previous-state and transition bits and a repeat count of 1.
        PostMessageW(focus ? focus : dialog, WM_KEYDOWN, key, 1);
        PostMessageW(focus ? focus : dialog, WM_KEYUP, key, 0xC0000001);
        return true;
    };
}

Step ClickRepeat()
{
    return [](HWND dialog) {
        // Sent synchronously, so the check box has changed and its handler has run before the next
        // step starts.
        SendMessageW(GetDlgItem(dialog, IDC_MESSAGE_REPEAT), BM_CLICK, 0, 0);
        return true;
    };
}

Step SetPicker(int id, SYSTEMTIME value)
{
    // mutable because the captured copy gets its day of the week filled in before it is handed to
    // the picker.
    return [id, value](HWND dialog) mutable {
        value.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(value));
        EXPECT_TRUE(SendMessageW(GetDlgItem(dialog, id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value)));
        return true;
    };
}

// Runs check(dialog) once, as a step.
Step Check(std::function<void(HWND)> check)
{
    return [check](HWND dialog) {
        check(dialog);
        return true;
    };
}

SYSTEMTIME PickerValue(HWND dialog, int id) { return alarmtest::PickerValue(GetDlgItem(dialog, id)); }

std::wstring ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

// If WM_GETFONT returns no font, GetObjectW fails and the returned LOGFONTW stays zeroed, so
// height checks fail instead of crashing.
LOGFONTW ItemFont(HWND dialog, int id)
{
    LOGFONTW font{};
    auto hfont = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(dialog, id), WM_GETFONT, 0, 0));
    GetObjectW(hfont, sizeof(font), &font);
    return font;
}

// Both conditions must hold; a hidden but enabled picker counts as not shown.
bool IsShownAndEnabled(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

// ---- what the screen shows ------------------------------------------------

// The pixels of the screen under a window, as the X server shows them (0x00RRGGBB).
class CScreenPixels {
public:
    // Copies the screen area under the window's rectangle, so anything overlapping the window is
    // captured too. A negative biHeight makes the DIB top-down, so row 0 is the window's top edge.
    explicit CScreenPixels(HWND window)
    {
        GetWindowRect(window, &m_rect);
        const int width = m_rect.right - m_rect.left;
        const int height = m_rect.bottom - m_rect.top;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, m_rect.left, m_rect.top, SRCCOPY);
        // Makes sure the BitBlt has finished writing the DIB bits before they are copied out.
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        m_pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    // At a point in screen coordinates.
    uint32_t At(int x, int y) const
    {
        const int width = m_rect.right - m_rect.left;
        // Points must lie inside the captured window rectangle; nothing checks bounds. The mask
        // drops the top byte, which is not part of the colour.
        return m_pixels[static_cast<size_t>(y - m_rect.top) * width + (x - m_rect.left)] & 0xFFFFFF;
    }

    // Pixels of the colour inside a rectangle in screen coordinates.
    int Count(const RECT& rc, uint32_t rgb) const
    {
        // For example, a 10×10 rectangle fully in the text colour gives 100; every point must lie
        // inside the captured window.
        int count = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                count += At(x, y) == rgb;
        return count;
    }

private:
    RECT m_rect{};
    std::vector<uint32_t> m_pixels;
};

RECT ItemRect(HWND dialog, int id)
{
    RECT rc{};
    GetWindowRect(GetDlgItem(dialog, id), &rc);
    return rc;
}

// ---- fixture ---------------------------------------------------------------

class MessageWindowTest : public testing::Test {
protected:
    // The held time of 10:03:27 makes the proposed repeat time 10:30 on the same day. Message
    // boxes are recorded into g_boxes instead of shown, so the modal loop is never blocked by one.
    void SetUp() override
    {
        g_now = MakeTime(2031, 5, 6, 10, 3, 27);
        SetLocalTimeSource(alarmtest::HeldNow);
        g_boxes.clear();
        SetMessageBoxHandler(alarmtest::RecordBox);
        m_alarm.m_strAlarmName = L"Dentist";
        m_alarm.m_strMessageText = L"Bring the card";
        m_alarm.m_nAlarmType = ALARM_SINGLE;
        m_alarm.m_stDateTime = MakeTime(2031, 5, 6, 9, 45, 30);
        // Window and text colours are COLORREF values (0x00BBGGRR); the screen reads them back as
        // 0xFF0000 and 0x00FF00 in 0x00RRGGBB.
        m_alarm.m_clrMessageWnd = 0x0000FF;  // red
        m_alarm.m_clrMessageText = 0x00FF00; // green
    }
    // Restores every global the tests change, so language, DPI, clock and message-box handling do
    // not carry over into later tests.
    void TearDown() override
    {
        SetLocalTimeSource(nullptr);
        SetMessageBoxHandler(nullptr);
        SetAppLanguage(nullptr);
        SetDpiOverride(0, 0);
    }
    CAlarm m_alarm;
};

// The English text the window shows when it refuses a repeat time; the language test uses it as
// the key for its translation.
const wchar_t kRefusal[] = L"It is impossible to repeat this alarm because it's time has been passed.";

} // namespace

// ---- rules without a window -------------------------------------------------

TEST(MessageWindowRules, ProposedRepeatTimeIsTwentyFiveMinutesOnRoundedUpToFive)
{
    // The expected times match "now plus 25 minutes, then on to the next multiple of five
    // minutes": 10:03:27 + 25 = 10:28:27, giving 10:30, and an exact 10:55 still moves on to
    // 11:00.
    struct Case {
        SYSTEMTIME now;
        SYSTEMTIME expected;
    } cases[] = {
        {MakeTime(2031, 5, 6, 10, 3, 27), MakeTime(2031, 5, 6, 10, 30)},
        {MakeTime(2031, 5, 6, 10, 35, 59), MakeTime(2031, 5, 6, 11, 5)},  // 11:00 exactly goes on to 11:05
        {MakeTime(2031, 5, 6, 10, 30, 0), MakeTime(2031, 5, 6, 11, 0)},   // 10:55 rounds up past the hour
        {MakeTime(2031, 5, 6, 23, 40, 0), MakeTime(2031, 5, 7, 0, 10)},   // into the next day
        {MakeTime(2031, 12, 31, 23, 50, 5), MakeTime(2032, 1, 1, 0, 20)}, // and the next year
    };
    for (const Case& c : cases) {
        SYSTEMTIME now = c.now;
        // Non-zero milliseconds check that sub-second parts do not change the result.
        now.wMilliseconds = 789;
        SYSTEMTIME proposed = GetProposedRepeatTime(now);
        EXPECT_EQ(ShowTime(proposed), ShowTime(c.expected)) << ShowTime(c.now);
        // The proposed time must also carry the correct day of the week, since pickers are later
        // set from it.
        EXPECT_EQ(proposed.wDayOfWeek, GetDayOfWeek(c.expected)) << ShowTime(c.now);
    }
}

TEST(MessageWindowRules, LongNamesGetTheSmallerFont)
{
    // The cut-off is 20 characters: 19 gives -50, 20 gives -40, and an empty name takes the larger
    // font.
    EXPECT_EQ(GetMessageNameFontHeight(std::wstring(19, L'x')), -50);
    EXPECT_EQ(GetMessageNameFontHeight(std::wstring(20, L'x')), -40);
    EXPECT_EQ(GetMessageNameFontHeight(L""), -50);
}

// ---- the window ---------------------------------------------------------------

TEST_F(MessageWindowTest, ShowsTheAlarmRoundedTopmostAndCentred)
{
    // Two lines, to check that the message control shows line breaks as given.
    m_alarm.m_strMessageText = L"Bring the card\r\nand the forms";
    // A topmost window that is there first, as the clock may be.
    HWND clock = CreateWindowExW(0, L"STATIC", L"clock", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(clock, nullptr);
    // Made topmost before the alarm window opens, so the alarm window has to place itself above an
    // existing topmost window.
    SetWindowPos(clock, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRun run = RunMessageWindow(m_alarm, {Check([&](HWND dialog) {
                                              EXPECT_EQ(TextOf(dialog), L"Dentist");
                                              EXPECT_EQ(ItemText(dialog, IDC_MESSAGE_NAME), L"Dentist");
                                              EXPECT_EQ(ItemText(dialog, IDC_MESSAGE_TIME), L"9:45 AM");
                                              EXPECT_EQ(ItemText(dialog, IDC_MESSAGE_TEXT), m_alarm.m_strMessageText);
                                              EXPECT_EQ(ItemText(dialog, IDOK), L"Close");
                                              EXPECT_EQ(ItemText(dialog, IDC_MESSAGE_REPEAT), L"Repeat");

                                              const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
                                              // WS_CAPTION is WS_BORDER plus WS_DLGFRAME, so this
                                              // requires a border without a caption.
                                              EXPECT_EQ(style & WS_CAPTION, WS_BORDER) << "a thin border, no caption";
                                              EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
                                              bool aboveClock = false;
                                              // GW_HWNDNEXT walks down the z-order, so finding the
                                              // clock below the dialog means the dialog is above
                                              // it.
                                              for (HWND below = GetWindow(dialog, GW_HWNDNEXT); below;
                                                   below = GetWindow(below, GW_HWNDNEXT))
                                                  aboveClock = aboveClock || below == clock;
                                              EXPECT_TRUE(aboveClock) << "above the other topmost windows";
                                              EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0);
                                              EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));

                                              // Centred on the work area.
                                              RECT rc{}, area{};
                                              GetWindowRect(dialog, &rc);
                                              SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
                                              // Comparing sums of the edges checks the centre; a
                                              // tolerance of 1 allows for odd widths.
                                              EXPECT_NEAR(rc.left + rc.right, area.left + area.right, 1);
                                              EXPECT_NEAR(rc.top + rc.bottom, area.top + area.bottom, 1);

                                              // Rounded, one pixel in from the left and top, two from the right and bottom.
                                              const int w = rc.right - rc.left, h = rc.bottom - rc.top;
                                              // GetWindowRgn reports the region in window
                                              // coordinates, so (0,0) is the window's top-left
                                              // corner.
                                              HRGN region = CreateRectRgn(0, 0, 0, 0);
                                              EXPECT_NE(GetWindowRgn(dialog, region), ERROR);
                                              EXPECT_TRUE(PtInRegion(region, w / 2, h / 2));
                                              EXPECT_TRUE(PtInRegion(region, 1, h / 2));
                                              EXPECT_FALSE(PtInRegion(region, 0, h / 2));
                                              EXPECT_TRUE(PtInRegion(region, w / 2, 1));
                                              EXPECT_FALSE(PtInRegion(region, w / 2, 0));
                                              EXPECT_FALSE(PtInRegion(region, w - 2, h / 2));
                                              EXPECT_FALSE(PtInRegion(region, w / 2, h - 2));
                                              // (3,3) falls outside the rounded corner, while
                                              // (20,20) is already inside.
                                              EXPECT_FALSE(PtInRegion(region, 3, 3)) << "rounded corner";
                                              EXPECT_TRUE(PtInRegion(region, 20, 20));
                                              DeleteObject(region);

                                              const struct {
                                                  int id;
                                                  int height;
                                              } fonts[] = {{IDC_MESSAGE_NAME, -50}, {IDC_MESSAGE_TIME, -30}, {IDC_MESSAGE_TEXT, -19}};
                                              // All three text controls are bold Segoe UI; only
                                              // the heights differ.
                                              for (const auto& f : fonts) {
                                                  LOGFONTW font = ItemFont(dialog, f.id);
                                                  EXPECT_EQ(font.lfHeight, f.height) << f.id;
                                                  EXPECT_EQ(font.lfWeight, 700) << f.id;
                                                  EXPECT_EQ(font.lfCharSet, 204) << f.id;
                                                  EXPECT_STREQ(font.lfFaceName, L"Segoe UI") << f.id;
                                              }
                                              // The repeat pickers start hidden or disabled until
                                              // the check box is ticked.
                                              EXPECT_FALSE(IsShownAndEnabled(dialog, IDC_MESSAGE_REPEAT_TIME));
                                              EXPECT_FALSE(IsShownAndEnabled(dialog, IDC_MESSAGE_REPEAT_DATE));
                                          }),
                                          Close()});
    DestroyWindow(clock);
    ExpectFinished(run);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_FALSE(run.repeat);
    EXPECT_EQ(run.repeatCheck, 0);
}

TEST_F(MessageWindowTest, RegionInsetAndCornersFollowTheDpi)
{
    // At 144 DPI the scale is 1.5. The left and top inset becomes 2 px, so x = 1 is outside and x
    // = 2 inside; the right and bottom insets grow as well.
    SetDpiOverride(144, 144); // 1 px -> 2 px (halves up), 40 px -> 60 px
    CRun run = RunMessageWindow(m_alarm, {Check([](HWND dialog) {
                                              RECT rc{};
                                              GetWindowRect(dialog, &rc);
                                              const int w = rc.right - rc.left, h = rc.bottom - rc.top;
                                              HRGN region = CreateRectRgn(0, 0, 0, 0);
                                              GetWindowRgn(dialog, region);
                                              EXPECT_FALSE(PtInRegion(region, 1, h / 2));
                                              EXPECT_TRUE(PtInRegion(region, 2, h / 2));
                                              EXPECT_FALSE(PtInRegion(region, w / 2, 1));
                                              EXPECT_TRUE(PtInRegion(region, w / 2, 2));
                                              EXPECT_FALSE(PtInRegion(region, w - 4, h / 2));
                                              EXPECT_TRUE(PtInRegion(region, w - 7, h / 2));
                                              EXPECT_FALSE(PtInRegion(region, w / 2, h - 4));
                                              EXPECT_TRUE(PtInRegion(region, w / 2, h - 7));
                                              // At 96 DPI (3,3) is already outside the corner;
                                              // here (7,7) is too, because the corner radius grows
                                              // with the DPI.
                                              EXPECT_FALSE(PtInRegion(region, 7, 7)) << "wider corner";
                                              DeleteObject(region);
                                          }),
                                          Close()});
    ExpectFinished(run);
}

TEST_F(MessageWindowTest, PaintsEverythingInTheAlarmsColours)
{
    m_alarm.m_strMessageText = L"Bring the card";
    HBRUSH staticBrush = nullptr;
    HBRUSH buttonBrush = nullptr;
    CRun run = RunMessageWindow(
        m_alarm,
        {ClickRepeat(),
         [](HWND) {
             testutil::PumpFor(200); // let every control paint
             return true;
         },
         Check([&](HWND dialog) {
             // Forces any pending paint before the screen is captured.
             UpdateWindow(dialog);
             CScreenPixels screen(dialog);
             const uint32_t back = 0xFF0000;
             const uint32_t text = 0x00FF00;
             // The window itself, between the time and the message.
             RECT time = ItemRect(dialog, IDC_MESSAGE_TIME);
             RECT message = ItemRect(dialog, IDC_MESSAGE_TEXT);
             // A point midway between the time and the message lies on the window's own
             // background.
             EXPECT_EQ(screen.At((time.left + time.right) / 2, (time.bottom + message.top) / 2), back);
             // The backgrounds of the statics, the message and the check box.
             for (int id : {IDC_MESSAGE_NAME, IDC_MESSAGE_TIME, IDC_MESSAGE_TEXT, IDC_MESSAGE_REPEAT}) {
                 RECT rc = ItemRect(dialog, id);
                 // A pixel just inside the bottom-right corner of each control is expected to be
                 // background rather than text.
                 EXPECT_EQ(screen.At(rc.right - 2, rc.bottom - 2), back) << id;
             }
             // The text colour in each of them.
             for (int id : {IDC_MESSAGE_NAME, IDC_MESSAGE_TIME, IDC_MESSAGE_TEXT, IDC_MESSAGE_REPEAT})
                 EXPECT_GT(screen.Count(ItemRect(dialog, id), text), 10) << id;

             // The brushes the window hands out: its own for statics, the standard one otherwise.
             HDC dc = GetDC(dialog);
             // The check box is passed as the control, so this checks the brush the window gives
             // check boxes under WM_CTLCOLORSTATIC, and the colours it sets on the DC.
             staticBrush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_MESSAGE_REPEAT))));
             EXPECT_EQ(GetBkColor(dc), 0x0000FFu);
             EXPECT_EQ(GetTextColor(dc), 0x00FF00u);
             LOGBRUSH brush{};
             ASSERT_TRUE(GetObjectW(staticBrush, sizeof(brush), &brush));
             EXPECT_EQ(brush.lbColor, 0x0000FFu);
             // Buttons get text colour only; the comparison after the run checks that the brush
             // differs from the static one.
             buttonBrush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))));
             EXPECT_EQ(GetTextColor(dc), 0x00FF00u);
             ReleaseDC(dialog, dc);
         }),
         Close()});
    ExpectFinished(run);
    EXPECT_NE(buttonBrush, staticBrush);
}

TEST_F(MessageWindowTest, NameFontAndTimeLineFollowTheAlarm)
{
    // Only single and daily alarms show the time line; the others leave it empty.
    struct Case {
        std::wstring name;
        int kind;
        int nameHeight;
        bool showsTime;
    } cases[] = {
        {std::wstring(19, L'a'), ALARM_SINGLE, -50, true},
        {std::wstring(20, L'b'), ALARM_DAILY, -40, true},
        {L"Weekly", ALARM_WEEKLY, -50, false},
        {L"Monthly", ALARM_MONTHLY, -50, false},
        {L"Yearly", ALARM_YEARLY, -50, false},
    };
    for (const Case& c : cases) {
        m_alarm.m_strAlarmName = c.name;
        m_alarm.m_nAlarmType = c.kind;
        LOGFONTW font{};
        // Starts as a non-empty value, so an empty result proves the control was read.
        std::wstring timeText = L"unread";
        CRun run = RunMessageWindow(m_alarm, {Check([&](HWND dialog) {
                                                  font = ItemFont(dialog, IDC_MESSAGE_NAME);
                                                  timeText = ItemText(dialog, IDC_MESSAGE_TIME);
                                              }),
                                              Close()});
        ExpectFinished(run);
        EXPECT_EQ(font.lfHeight, c.nameHeight) << c.kind;
        EXPECT_EQ(timeText, c.showsTime ? L"9:45 AM" : L"") << c.kind;
    }
}

TEST_F(MessageWindowTest, RepeatCheckShowsAndHidesThePickers)
{
    CRun run = RunMessageWindow(m_alarm, {ClickRepeat(), Check([](HWND dialog) {
                                              EXPECT_TRUE(IsShownAndEnabled(dialog, IDC_MESSAGE_REPEAT_TIME));
                                              EXPECT_TRUE(IsShownAndEnabled(dialog, IDC_MESSAGE_REPEAT_DATE));
                                          }),
                                          ClickRepeat(), Check([](HWND dialog) {
                                              for (int id : {IDC_MESSAGE_REPEAT_TIME, IDC_MESSAGE_REPEAT_DATE}) {
                                                  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id)));
                                                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id)));
                                              }
                                          }),
                                          Close()});
    ExpectFinished(run);
    EXPECT_EQ(run.result, IDOK);
    // Ticking and then unticking leaves no repeat, and closing raises no message box.
    EXPECT_FALSE(run.repeat) << "checked and unchecked again";
    EXPECT_EQ(run.repeatCheck, 0);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MessageWindowTest, ProposesHalfPastTenAtThreeMinutesPastAndRepeatsAtThePickedTime)
{
    SYSTEMTIME shownTime{}, shownDate{};
    CRun run = RunMessageWindow(m_alarm, {Check([&](HWND dialog) {
                                              shownTime = PickerValue(dialog, IDC_MESSAGE_REPEAT_TIME);
                                              shownDate = PickerValue(dialog, IDC_MESSAGE_REPEAT_DATE);
                                          }),
                                          ClickRepeat(), SetPicker(IDC_MESSAGE_REPEAT_TIME, MakeTime(2031, 5, 6, 10, 4)),
                                          Close()});
    ExpectFinished(run);
    EXPECT_EQ(shownTime.wHour, 10);
    EXPECT_EQ(shownTime.wMinute, 30);
    EXPECT_EQ(shownTime.wSecond, 0);
    EXPECT_EQ(shownDate.wYear, 2031);
    EXPECT_EQ(shownDate.wMonth, 5);
    EXPECT_EQ(shownDate.wDay, 6);

    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.repeatCheck, 1);
    EXPECT_TRUE(run.repeat);
    // The repeat time is stored as converted seconds of the picked local time.
    EXPECT_EQ(run.repeatTime, SystemTimeToTime(MakeTime(2031, 5, 6, 10, 4)));
    SYSTEMTIME back{};
    ASSERT_TRUE(TimeToSystemTime(run.repeatTime, back)) << "the caller turns it back into the picked local time";
    EXPECT_EQ(ShowTime(back), ShowTime(MakeTime(2031, 5, 6, 10, 4)));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MessageWindowTest, EnterClosesThroughCloseAndEscapeCancelsTheRepeat)
{
    // Enter acts as Close, so the untouched proposal of 10:30 is kept.
    CRun enter = RunMessageWindow(m_alarm, {ClickRepeat(), Key(VK_RETURN)});
    ExpectFinished(enter);
    EXPECT_EQ(enter.result, IDOK);
    EXPECT_TRUE(enter.repeat);
    EXPECT_EQ(enter.repeatTime, SystemTimeToTime(MakeTime(2031, 5, 6, 10, 30)));

    // Escape cancels: even with Repeat ticked, nothing is kept and repeatTime stays 0.
    CRun escape = RunMessageWindow(m_alarm, {ClickRepeat(), Key(VK_ESCAPE)});
    ExpectFinished(escape);
    EXPECT_EQ(escape.result, IDCANCEL);
    EXPECT_FALSE(escape.repeat);
    EXPECT_EQ(escape.repeatTime, 0);
}

TEST_F(MessageWindowTest, PastRepeatTimeIsRefusedAndTheWindowStays)
{
    // At 23:40 the proposal is 00:10, but the date picker shows today.
    g_now = MakeTime(2031, 5, 6, 23, 40, 0);
    // Language 7 gets only the refusal string, so the box must show the translation looked up by
    // the English text.
    CLanguage language;
    ASSERT_TRUE(language.SetStrings(7, {{kRefusal, L"Zu spät für eine Wiederholung."}}));
    language.m_nLanguage = 7;
    SetAppLanguage(&language);

    bool stillOpen = false;
    // Close is refused here: 00:10 on the 6th lies before 23:40 on the 6th. The Check runs while
    // the window is still open, and the second ClickRepeat unticks Repeat, so the final Close
    // succeeds.
    CRun run = RunMessageWindow(m_alarm, {ClickRepeat(), Close(), Check([&](HWND dialog) {
                                              stillOpen = IsWindowVisible(dialog) != FALSE;
                                              EXPECT_EQ(PickerValue(dialog, IDC_MESSAGE_REPEAT_TIME).wMinute, 10);
                                          }),
                                          ClickRepeat(), Close()});
    ExpectFinished(run);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, L"Zu spät für eine Wiederholung.");
    // Only the icon bits of the box type are compared.
    EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(run.result, IDOK);
    EXPECT_FALSE(run.repeat) << "unchecked before the second close";
}

TEST_F(MessageWindowTest, RepeatTimeThatCannotBeConvertedIsRefusedToo)
{
    // 23:40 lies ahead of now, but before 1970: no seconds since 1970 for it.
    g_now = MakeTime(1969, 12, 31, 23, 10, 0);
    CRun run = RunMessageWindow(m_alarm, {ClickRepeat(), Close(), Check([](HWND dialog) {
                                              EXPECT_TRUE(IsWindowVisible(dialog));
                                              SYSTEMTIME date = PickerValue(dialog, IDC_MESSAGE_REPEAT_DATE);
                                              EXPECT_EQ(date.wYear, 1969);
                                          }),
                                          Key(VK_ESCAPE)});
    ExpectFinished(run);
    ASSERT_EQ(g_boxes.size(), 1u);
    // No language was set, so the box shows the English text.
    EXPECT_EQ(g_boxes[0].text, kRefusal);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(run.repeat);
    EXPECT_EQ(run.repeatTime, 0) << "never -1";
}

TEST_F(MessageWindowTest, DatePickerEndsOnTheLastConvertibleDay)
{
    // The date picker's upper limit is 3000-12-31, the last day the tests treat as convertible.
    CRun run = RunMessageWindow(
        m_alarm, {ClickRepeat(), Check([](HWND dialog) {
                      HWND picker = GetDlgItem(dialog, IDC_MESSAGE_REPEAT_DATE);
                      SYSTEMTIME range[2] = {};
                      EXPECT_TRUE(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)) & GDTR_MAX);
                      EXPECT_EQ(range[1].wYear, 3000);
                      EXPECT_EQ(range[1].wMonth, 12);
                      EXPECT_EQ(range[1].wDay, 31);
                      SYSTEMTIME later = MakeTime(3001, 1, 1, 0, 0);
                      SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&later));
                      // Setting 3001-01-01 must not leave a later year in the picker, whether it
                      // is rejected or clamped.
                      EXPECT_LE(PickerValue(dialog, IDC_MESSAGE_REPEAT_DATE).wYear, 3000);
                  }),
                  SetPicker(IDC_MESSAGE_REPEAT_DATE, MakeTime(3000, 12, 31, 0, 0)),
                  SetPicker(IDC_MESSAGE_REPEAT_TIME, MakeTime(2031, 5, 6, 23, 55)), Close()});
    ExpectFinished(run);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(run.repeat);
    EXPECT_EQ(run.repeatTime, SystemTimeToTime(MakeTime(3000, 12, 31, 23, 55)));
    EXPECT_GT(run.repeatTime, 0);
}

TEST_F(MessageWindowTest, RepeatAndCloseShowInTheChosenLanguage)
{
    CLanguage russian;
    russian.LoadDefault();
    // Language 1 with the default strings loaded; the buttons must come out in Russian.
    russian.m_nLanguage = 1;
    SetAppLanguage(&russian);
    std::wstring repeat, close;
    CRun run = RunMessageWindow(m_alarm, {Check([&](HWND dialog) {
                                              repeat = ItemText(dialog, IDC_MESSAGE_REPEAT);
                                              close = ItemText(dialog, IDOK);
                                          }),
                                          Close()});
    ExpectFinished(run);
    EXPECT_EQ(repeat, L"Повторить");
    EXPECT_EQ(close, L"Закрыть");
}

TEST_F(MessageWindowTest, AWindowOpenedOnTopReturnsItsOwnResultFirst)
{
    // Another alarm fires while the first window is open: its window runs a
    // nested loop on top, and each hands back its own answer.
    CAlarm second = m_alarm;
    second.m_strAlarmName = L"Second alarm";
    CRun inner;
    bool outerOpenMeanwhile = false;
    CRun outer = RunMessageWindow(
        m_alarm, {ClickRepeat(), [&](HWND outerDialog) {
                      inner = RunMessageWindow(second, {Check([&](HWND) {
                                                            outerOpenMeanwhile = IsWindowVisible(outerDialog) != FALSE;
                                                        }),
                                                        ClickRepeat(),
                                                        SetPicker(IDC_MESSAGE_REPEAT_TIME, MakeTime(2031, 5, 6, 11, 0)),
                                                        Close()});
                      return true;
                  },
                  Key(VK_ESCAPE)});
    ExpectFinished(inner);
    ExpectFinished(outer);
    EXPECT_TRUE(outerOpenMeanwhile);
    EXPECT_TRUE(inner.repeat);
    EXPECT_EQ(inner.repeatTime, SystemTimeToTime(MakeTime(2031, 5, 6, 11, 0)));
    EXPECT_EQ(outer.result, IDCANCEL);
    EXPECT_FALSE(outer.repeat);
}

// Holds the window open for a picture: only when the screenshot script runs
// the program, which names a folder for its signal files.
TEST_F(MessageWindowTest, HoldsTheWindowForAScreenshot)
{
    // The test runs only when the environment variable names a folder; otherwise it is skipped, so
    // normal runs never wait.
    const char* folder = std::getenv("MORAVANTIS_SCREENSHOT_SIGNAL");
    if (!folder || !*folder)
        GTEST_SKIP() << "only for the screenshot script";
    const std::string ready = std::string(folder) + "\\ready";
    const std::string taken = std::string(folder) + "\\taken";

    g_now = MakeTime(2031, 5, 6, 14, 29, 10);
    m_alarm.m_strAlarmName = L"Team meeting";
    m_alarm.m_nAlarmType = ALARM_DAILY;
    m_alarm.m_stDateTime = MakeTime(2031, 5, 6, 14, 30, 0);
    m_alarm.m_strMessageText = L"Room 4.12, third floor.\r\nBring the quarterly figures.";
    // A default-constructed alarm supplies the default colours, so the picture shows the standard
    // look.
    CAlarm defaults;
    m_alarm.m_clrMessageWnd = defaults.m_clrMessageWnd;
    m_alarm.m_clrMessageText = defaults.m_clrMessageText;

    CRun run = RunMessageWindow(m_alarm,
                                {ClickRepeat(),
                                 [](HWND) {
                                     testutil::PumpFor(300);
                                     return true;
                                 },
                                 [&](HWND dialog) {
                                     RECT rc{};
                                     GetWindowRect(dialog, &rc);
                                     FILE* file = std::fopen(ready.c_str(), "w");
                                     if (!file)
                                         return true;
                                     std::fprintf(file, "%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left,
                                                  rc.bottom - rc.top);
                                     std::fclose(file);
                                     return true;
                                 },
                                 [&](HWND) { return GetFileAttributesA(taken.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                 Key(VK_ESCAPE)},
                                60000);
    ExpectFinished(run);
}
