// One tick of the clock: the round face at 356 pixels with the default picture
// (and the black disc), each tick a second later so that the second hand moves,
// against a memset of a DIB of the same size. Also the window update alone
// (UpdateLayeredWindow of the same bitmap) and the digital face drawn and shown.

#include "BenchUtil.h"

#include "alarms/AlarmList.h"
#include "clock/ClockLinks.h"
#include "clock/WndClock.h"
#include "core/AppOptions.h"
#include "core/DateTime.h"
#include "core/DibSection.h"
#include "core/GdiPlusEx.h"
#include "core/TrayIcon.h"
#include "framework/Dpi.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kSide = 356;
constexpr int kRuns = 301;

SYSTEMTIME g_now{2026, 3, 2, 10, 10, 10, 30, 850};
void HeldTime(SYSTEMTIME& now) { now = g_now; }

CAlarmList g_alarms;
CAlarmList* BenchAlarms() { return &g_alarms; }

BOOL WINAPI NoTray(DWORD, PNOTIFYICONDATAW) { return TRUE; }

// The tick message as the timer sends it, one second later each time.
void Tick(CWndClock& clock)
{
    AddSeconds(g_now, 1);
    SendMessageW(clock.GetHwnd(), WM_TIMER, TIMER_CLOCK_TICK, 0);
}

struct Figures {
    bench::Stats face;
    bench::Stats tick;
};

Figures MeasureRoundFace(CWndClock& clock)
{
    CDibSection dib(SIZE{kSide, kSide});
    for (int i = 0; i < 10; ++i)
        Tick(clock);
    Figures figures;
    figures.face = bench::MeasureMicroseconds(kRuns, [&] {
        AddSeconds(g_now, 1);
        clock.SetHandsTime(g_now, false);
        clock.RenderFace(dib);
    });
    figures.tick = bench::MeasureMicroseconds(kRuns, [&] { Tick(clock); });
    return figures;
}

// UpdateLayeredWindow of a ready bitmap of the same size into the same window.
bench::Stats MeasureWindowUpdate(HWND hwnd)
{
    CDibSection dib(SIZE{kSide, kSide});
    std::memset(dib.GetBits(), 1, static_cast<size_t>(dib.Stride()) * dib.Height());
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, dib.GetBitmap());
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    POINT destination{rc.left, rc.top};
    POINT source{0, 0};
    SIZE size{kSide, kSide};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const bench::Stats stats = bench::MeasureMicroseconds(kRuns, [&] {
        UpdateLayeredWindow(hwnd, nullptr, &destination, &size, memory, &source, 0, &blend, ULW_ALPHA);
    });
    SelectObject(memory, old);
    DeleteDC(memory);
    return stats;
}

std::unique_ptr<CWndClock> MakeClock(const COptionsClock& options)
{
    auto clock = std::make_unique<CWndClock>();
    if (!clock->CreateClock(options.PosX, options.PosY, options.SizeRoundWndPixels, options.SizeRoundWndPixels))
        return nullptr;
    clock->UpdateWindowRegion();
    clock->Initialize();
    clock->ShowClock();
    // The bench sends the ticks itself.
    KillTimer(clock->GetHwnd(), TIMER_CLOCK_TICK);
    KillTimer(clock->GetHwnd(), TIMER_CLOCK_PHASE);
    return clock;
}

} // namespace

int main()
{
    if (g_gdiPlus.Startup() != Gdiplus::Ok) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    SetDpiOverride(96, 96);
    SetLocalTimeSource(HeldTime);
    SetTrayNotifyFunction(NoTray);
    SetClockAlarmListSource(BenchAlarms);

    // An alarm four hours ahead, so that the alarm hand is drawn as well.
    auto alarm = std::make_unique<CAlarm>();
    alarm->m_stDateTime = g_now;
    AddSeconds(alarm->m_stDateTime, 4 * 3600);
    alarm->m_stDateTime.wMilliseconds = 0;
    g_alarms.Add(std::move(alarm));

    COptionsClock options;
    options.SizeRoundWndPixels = kSide;
    options.ShortCutShow = 0;
    options.AlwaysOnTop = false;
    options.PosX = 200;
    options.PosY = 100;
    options.ImagePathFileRound = BENCH_PICTURE;
    SetAppOptions(nullptr, nullptr, &options);

    CDibSection plain(SIZE{kSide, kSide});
    const bench::Stats memset = bench::MeasureMicroseconds(kRuns, [&] {
        std::memset(plain.GetBits(), 1, static_cast<size_t>(plain.Stride()) * plain.Height());
    });

    std::unique_ptr<CWndClock> clock = MakeClock(options);
    if (!clock || !clock->HasFaceImage()) {
        std::printf("the clock or its picture did not load\n");
        return 1;
    }
    const Figures picture = MeasureRoundFace(*clock);
    const bench::Stats update = MeasureWindowUpdate(clock->GetHwnd());

    options.ImagePathFileRound.clear();
    SendMessageW(clock->GetHwnd(), WM_CLOCK_REFRESH, 0, 0);
    const Figures disc = MeasureRoundFace(*clock);

    options.RoundFace = false;
    SendMessageW(clock->GetHwnd(), WM_CLOCK_REFRESH, 0, 0);
    // Its texts follow the real clock, so a redraw is measured as a tick with a new text makes it.
    const bench::Stats digital = bench::MeasureMicroseconds(kRuns, [&] { clock->RenderLayered(); });
    clock.reset();

    bench::Report("face drawing of a tick, picture, 356 px", picture.face, "us", &memset);
    bench::Report("tick with window update, picture, 356 px", picture.tick, "us", &memset);
    bench::Report("face drawing of a tick, disc, 356 px", disc.face, "us", &memset);
    bench::Report("tick with window update, disc, 356 px", disc.tick, "us", &memset);
    bench::Report("UpdateLayeredWindow alone, 356 px", update, "us", &memset);
    bench::Report("digital face drawn and shown (a tick with a new text)", digital, "us", &memset);
    bench::Report("baseline: memset of the 356 px DIB", memset, "us");
    std::printf("tick with window update less UpdateLayeredWindow, picture: ratio %.2f\n",
                (picture.tick.median - update.median) / memset.median);
    return 0;
}
