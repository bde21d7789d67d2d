// One tick of the clock: the round face at 356 pixels with the default picture
// (and the black disc), each tick a second later so that the second hand moves,
// against a memset of a DIB of the same size. The tick's window update
// (UpdateLayeredWindow) is timed on its own inside each tick and taken off
// that tick for the rest of it. Last, the digital face drawn and shown.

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

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 356;
constexpr int kRuns = 301;

SYSTEMTIME g_now{2026, 3, 2, 10, 10, 10, 30, 850};
void HeldTime(SYSTEMTIME& now) { now = g_now; }

CAlarmList g_alarms;
CAlarmList* BenchAlarms() { return &g_alarms; }

BOOL WINAPI NoTray(DWORD, PNOTIFYICONDATAW) { return TRUE; }

double Microseconds(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The tick message as the timer sends it, one second later each time.
void Tick(CWndClock& clock)
{
    AddSeconds(g_now, 1);
    SendMessageW(clock.GetHwnd(), WM_TIMER, TIMER_CLOCK_TICK, 0);
}

// The window update of the clock, timed inside each tick: the clock's calls to
// UpdateLayeredWindow go through the import slot of this program, which is
// pointed at a wrapper that adds up the time they take.
extern "C" void* __imp_UpdateLayeredWindow;
using UpdateLayeredWindowCall = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
UpdateLayeredWindowCall g_realUpdate = nullptr;
double g_updateMicros = 0;

BOOL WINAPI TimedUpdateLayeredWindow(HWND hwnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos,
                                     COLORREF key, BLENDFUNCTION* blend, DWORD flags)
{
    BOOL result = FALSE;
    g_updateMicros += Microseconds([&] { result = g_realUpdate(hwnd, dst, pos, size, src, srcPos, key, blend, flags); });
    return result;
}

bool TimeWindowUpdates()
{
    DWORD old = 0;
    if (!VirtualProtect(&__imp_UpdateLayeredWindow, sizeof(void*), PAGE_READWRITE, &old))
        return false;
    g_realUpdate = reinterpret_cast<UpdateLayeredWindowCall>(__imp_UpdateLayeredWindow);
    __imp_UpdateLayeredWindow = reinterpret_cast<void*>(&TimedUpdateLayeredWindow);
    VirtualProtect(&__imp_UpdateLayeredWindow, sizeof(void*), old, &old);
    return true;
}

struct Figures {
    bench::Stats face;   // RenderFace after the hands moved a second on
    bench::Stats tick;   // the tick message, window update included
    bench::Stats update; // the tick's UpdateLayeredWindow
    bench::Stats rest;   // each tick less its window update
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
    std::vector<double> ticks, updates, rests;
    for (int i = 0; i < kRuns; ++i) {
        g_updateMicros = 0;
        ticks.push_back(Microseconds([&] { Tick(clock); }));
        updates.push_back(g_updateMicros);
        rests.push_back(ticks.back() - updates.back());
    }
    figures.tick = bench::Summarize(ticks);
    figures.update = bench::Summarize(updates);
    figures.rest = bench::Summarize(rests);
    return figures;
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

void ReportFace(const char* what, const Figures& figures, const bench::Stats& memset)
{
    const std::string name(what);
    bench::Report(("face drawing of a tick, " + name).c_str(), figures.face, "us", &memset);
    bench::Report(("tick with window update, " + name).c_str(), figures.tick, "us", &memset);
    bench::Report(("tick less its window update, " + name).c_str(), figures.rest, "us", &memset);
    bench::Report(("its UpdateLayeredWindow alone, " + name).c_str(), figures.update, "us", &memset);
}

} // namespace

int main()
{
    if (!TimeWindowUpdates() || g_gdiPlus.Startup() != Gdiplus::Ok) {
        std::printf("GDI+ did not start, or the window update cannot be timed\n");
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

    options.ImagePathFileRound.clear();
    SendMessageW(clock->GetHwnd(), WM_CLOCK_REFRESH, 0, 0);
    const Figures disc = MeasureRoundFace(*clock);

    // Its texts follow the real clock, so a redraw is measured as a tick with a new text makes it.
    options.RoundFace = false;
    SendMessageW(clock->GetHwnd(), WM_CLOCK_REFRESH, 0, 0);
    const bench::Stats digital = bench::MeasureMicroseconds(kRuns, [&] { clock->RenderLayered(); });
    clock.reset();

    ReportFace("picture, 356 px", picture, memset);
    ReportFace("disc, 356 px", disc, memset);
    bench::Report("digital face drawn and shown (a tick with a new text)", digital, "us", &memset);
    bench::Report("baseline: memset of the 356 px DIB", memset, "us");
    return 0;
}
