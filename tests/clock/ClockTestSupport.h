#pragma once
// Shared by the clock tests: a held local time, an alarm list the clock sees,
// recorded tray calls, a fixed screen and DPI, GDI+ and the options of the run.

#include "alarms/AlarmList.h"
#include "clock/ClockLinks.h"
#include "clock/WndClock.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/DibSection.h"
#include "core/GdiPlusEx.h"
#include "core/TrayIcon.h"
#include "framework/Dpi.h"

#include "common/TestTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace clocktest {

// The clock's "now" while a test runs.
inline SYSTEMTIME g_now{};
inline void HeldTime(SYSTEMTIME& now) { now = g_now; }
using testutil::MakeTime;

// The alarm list the clock asks; null stands for "no document".
inline CAlarmList* g_pAlarms = nullptr;
inline CAlarmList* TestAlarmList() { return g_pAlarms; }

// Shell calls of the notification icon.
struct TrayCall {
    DWORD message;
    NOTIFYICONDATAW data;
};
inline std::vector<TrayCall> g_trayCalls;
inline BOOL WINAPI RecordTrayCall(DWORD message, PNOTIFYICONDATAW data)
{
    g_trayCalls.push_back(TrayCall{message, *data});
    return TRUE;
}
inline int CountTrayCalls(DWORD message)
{
    int n = 0;
    for (const TrayCall& call : g_trayCalls)
        n += call.message == message;
    return n;
}

inline void StartGdiPlus()
{
    if (!g_gdiPlus.started) {
        ASSERT_EQ(g_gdiPlus.Startup(), Gdiplus::Ok);
    }
}

// One pixel as B, G, R, A bytes (premultiplied).
struct Bgra {
    int b, g, r, a;
};
inline Bgra PixelOf(const CDibSection& dib, int x, int y)
{
    const uint8_t* p = dib.PixelAt(x, y);
    return Bgra{p[0], p[1], p[2], p[3]};
}
inline bool IsNear(const Bgra& pixel, COLORREF rgb, int alpha = 255, int tolerance = 8)
{
    auto within = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return within(pixel.r, GetRValue(rgb)) && within(pixel.g, GetGValue(rgb)) && within(pixel.b, GetBValue(rgb)) &&
           within(pixel.a, alpha);
}
inline std::string Describe(const Bgra& p)
{
    return "r=" + std::to_string(p.r) + " g=" + std::to_string(p.g) + " b=" + std::to_string(p.b) +
           " a=" + std::to_string(p.a);
}

// The suite's locale (en-US) time text, written out by hand: "9:05:07 AM",
// or "9:05 AM" without seconds.
inline std::wstring UsTimeText(const SYSTEMTIME& t, bool seconds)
{
    wchar_t text[32];
    const int hour = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    if (seconds)
        swprintf(text, 32, L"%d:%02d:%02d %ls", hour, t.wMinute, t.wSecond, t.wHour < 12 ? L"AM" : L"PM");
    else
        swprintf(text, 32, L"%d:%02d %ls", hour, t.wMinute, t.wHour < 12 ? L"AM" : L"PM");
    return text;
}

// The clock's own time text follows the system's clock, not the held one.
// Read the system's time before an action; after it, the text shown is that
// time's or the one of the moment it is checked.
class CSystemTimeText {
public:
    explicit CSystemTimeText(bool seconds) : m_seconds(seconds) { GetLocalTime(&m_before); }

    testing::AssertionResult Shows(const std::wstring& shown) const
    {
        SYSTEMTIME after;
        GetLocalTime(&after);
        const std::wstring first = UsTimeText(m_before, m_seconds), last = UsTimeText(after, m_seconds);
        if (shown == first || shown == last)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "shows " << testing::PrintToString(shown) << ", not "
                                           << testing::PrintToString(first) << " or " << testing::PrintToString(last);
    }

private:
    bool m_seconds;
    SYSTEMTIME m_before;
};

// A fresh clock per test with options of its own: black disc, no hot keys,
// a 1920 x 1080 screen at 96 dpi, 10:10:30.000 on 17 October 2001.
class ClockTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartGdiPlus(); }

    ClockTest()
    {
        SetScreenSizeOverride(1920, 1080);
        SetDpiOverride(96, 96);
        m_options = std::make_unique<COptionsClock>();
        m_options->ImagePathFileRound.clear();
        m_options->ShortCutShow = 0;
        m_options->PosX = 100;
        m_options->PosY = 50;
        SetAppOptions(nullptr, nullptr, m_options.get());
        g_now = MakeTime(2001, 10, 17, 10, 10, 30);
        SetLocalTimeSource(HeldTime);
        g_pAlarms = &m_alarms;
        SetClockAlarmListSource(TestAlarmList);
        g_trayCalls.clear();
        SetTrayNotifyFunction(RecordTrayCall);
    }
    ~ClockTest() override
    {
        // The window goes first, while every seam still stands.
        m_clock.reset();
        SetTrayNotifyFunction(nullptr);
        SetClockAlarmListSource(nullptr);
        g_pAlarms = nullptr;
        SetLocalTimeSource(nullptr);
        SetAppOptions(nullptr, nullptr, nullptr);
        SetDpiOverride(0, 0);
        SetScreenSizeOverride(0, 0);
    }

    COptionsClock& Options() { return *m_options; }

    // Created, shaped and initialised as the application does it.
    CWndClock& MakeClock(bool initialize = true)
    {
        m_clock = std::make_unique<CWndClock>();
        const int side = Options().SizeRoundWndPixels;
        EXPECT_TRUE(m_clock->CreateClock(Options().PosX, Options().PosY, side, side));
        m_clock->UpdateWindowRegion();
        if (initialize) {
            EXPECT_TRUE(m_clock->Initialize());
        }
        return *m_clock;
    }
    HWND Hwnd() const { return m_clock ? m_clock->GetHwnd() : nullptr; }
    SIZE WindowSize() const
    {
        RECT rc{};
        GetWindowRect(Hwnd(), &rc);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }

    // An alarm at h:m:s on the held day (plus days).
    CAlarm* AddAlarm(int hour, int minute, int second, bool active = true, int days = 0,
                     const wchar_t* name = L"Tea")
    {
        auto alarm = std::make_unique<CAlarm>();
        SYSTEMTIME t = MakeTime(g_now.wYear, g_now.wMonth, g_now.wDay, hour, minute, second);
        if (days)
            AddSeconds(t, days * 86400);
        t.wDayOfWeek = static_cast<WORD>(GetDayOfWeek(t));
        alarm->m_stDateTime = t;
        alarm->m_stDateFirst = t;
        alarm->m_bActive = active;
        alarm->m_strAlarmName = name;
        CAlarm* added = m_alarms.Add(std::move(alarm));
        m_alarms.Sort();
        return added;
    }

    std::unique_ptr<COptionsClock> m_options;
    CAlarmList m_alarms;
    std::unique_ptr<CWndClock> m_clock;
};

} // namespace clocktest
