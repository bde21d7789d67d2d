// One tick of the clock: the round face at 356 pixels with the default picture
// (and the black disc), each tick a second later so that the second hand moves,
// against a memset of a DIB of the same size. The tick's window update is
// timed on its own inside each tick and taken off that tick for the rest of
// it. Ticks that hand the window only the changed part of the bitmap
// (UpdateLayeredWindowIndirect) alternate with ticks that hand it the whole
// bitmap as before (UpdateLayeredWindow, the clock's fallback when the
// partial update is refused), and the two are compared. Then the digital
// face drawn and shown, and last the floor of the window update on a bare
// layered window.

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

// The window updates of the clock, timed inside each tick: the clock's calls
// go through the import slots of this program, each pointed at a wrapper of
// its own that adds up the time they take.
extern "C" void* __imp_UpdateLayeredWindow;
extern "C" void* __imp_UpdateLayeredWindowIndirect;
using UpdateLayeredWindowCall = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
using UpdateLayeredWindowIndirectCall = BOOL(WINAPI*)(HWND, const UPDATELAYEREDWINDOWINFO*);
UpdateLayeredWindowCall g_realUpdate = nullptr;
UpdateLayeredWindowIndirectCall g_realUpdateIndirect = nullptr;
double g_updateMicros = 0;
// The tick as it was before: the partial update is refused, so the clock
// hands the window its whole bitmap.
bool g_wholeBitmap = false;

BOOL WINAPI TimedUpdateLayeredWindow(HWND hwnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos,
                                     COLORREF key, BLENDFUNCTION* blend, DWORD flags)
{
    BOOL result = FALSE;
    g_updateMicros += Microseconds([&] { result = g_realUpdate(hwnd, dst, pos, size, src, srcPos, key, blend, flags); });
    return result;
}

BOOL WINAPI TimedUpdateLayeredWindowIndirect(HWND hwnd, const UPDATELAYEREDWINDOWINFO* info)
{
    if (g_wholeBitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BOOL result = FALSE;
    g_updateMicros += Microseconds([&] { result = g_realUpdateIndirect(hwnd, info); });
    return result;
}

// Points one import slot at the wrapper; real gets what the slot held.
bool Redirect(void*& slot, void* wrapper, void*& real)
{
    DWORD old = 0;
    if (!VirtualProtect(&slot, sizeof(void*), PAGE_READWRITE, &old))
        return false;
    real = slot;
    slot = wrapper;
    VirtualProtect(&slot, sizeof(void*), old, &old);
    return true;
}

bool TimeWindowUpdates()
{
    void* update = nullptr;
    void* indirect = nullptr;
    if (!Redirect(__imp_UpdateLayeredWindow, reinterpret_cast<void*>(&TimedUpdateLayeredWindow), update) ||
        !Redirect(__imp_UpdateLayeredWindowIndirect, reinterpret_cast<void*>(&TimedUpdateLayeredWindowIndirect),
                  indirect))
        return false;
    g_realUpdate = reinterpret_cast<UpdateLayeredWindowCall>(update);
    g_realUpdateIndirect = reinterpret_cast<UpdateLayeredWindowIndirectCall>(indirect);
    return true;
}

// The ticks of one way of updating the window.
struct TickFigures {
    bench::Stats tick;   // the tick message, window update included
    bench::Stats update; // the tick's window update
    bench::Stats rest;   // each tick less its window update
};

struct Figures {
    bench::Stats face; // RenderFace after the hands moved a second on
    TickFigures whole; // the whole bitmap to the window, as before
    TickFigures part;  // only the changed part
    int partialUpdates = 0;
};

struct TickTimes {
    std::vector<double> ticks, updates, rests;

    void Add(CWndClock& clock)
    {
        g_updateMicros = 0;
        ticks.push_back(Microseconds([&] { Tick(clock); }));
        updates.push_back(g_updateMicros);
        rests.push_back(ticks.back() - updates.back());
    }
    TickFigures Summarize() const
    {
        return TickFigures{bench::Summarize(ticks), bench::Summarize(updates), bench::Summarize(rests)};
    }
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
    // One tick each way in turn, so that both see the same load.
    TickTimes whole, part;
    const int partialBefore = clock.GetPartialUpdateCount();
    for (int i = 0; i < kRuns; ++i) {
        g_wholeBitmap = true;
        whole.Add(clock);
        g_wholeBitmap = false;
        part.Add(clock);
    }
    figures.partialUpdates = clock.GetPartialUpdateCount() - partialBefore;
    figures.whole = whole.Summarize();
    figures.part = part.Summarize();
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

// The floor of the window update here: a bare layered window of the clock's
// size handed a bitmap of that size, whole and with only one pixel marked as
// changed, in turn. What the system spends on every update, whatever the
// rectangle, shows as the ratio of the two.
struct UpdateFloor {
    bench::Stats whole;
    bench::Stats onePixel;
};

bool MeasureUpdateFloor(UpdateFloor& floor)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MoravantisBenchLayered";
    RegisterClassW(&wc);
    POINT destination{700, 100};
    HWND hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, destination.x,
                                destination.y, kSide, kSide, nullptr, nullptr, wc.hInstance, nullptr);
    CDibSection dib(SIZE{kSide, kSide});
    if (!hwnd || !dib.IsValid())
        return false;
    std::memset(dib.GetBits(), 1, static_cast<size_t>(dib.Stride()) * dib.Height());
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, dib.GetBitmap());
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    POINT source{0, 0};
    SIZE size{kSide, kSide};
    RECT onePixel{kSide / 2, kSide / 2, kSide / 2 + 1, kSide / 2 + 1};
    UPDATELAYEREDWINDOWINFO info{sizeof(info), nullptr, &destination, &size, memory,
                                 &source, 0, &blend, ULW_ALPHA, &onePixel};
    auto whole = [&] { g_realUpdate(hwnd, nullptr, &destination, &size, memory, &source, 0, &blend, ULW_ALPHA); };
    whole();
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    std::vector<double> wholes, ones;
    for (int i = 0; i < kRuns; ++i) {
        wholes.push_back(Microseconds(whole));
        ones.push_back(Microseconds([&] { g_realUpdateIndirect(hwnd, &info); }));
    }
    floor.whole = bench::Summarize(wholes);
    floor.onePixel = bench::Summarize(ones);
    SelectObject(memory, old);
    DeleteDC(memory);
    DestroyWindow(hwnd);
    return true;
}

void ReportFace(const char* what, const Figures& figures, const bench::Stats& memset)
{
    const std::string name(what);
    auto line = [&](const char* text, const bench::Stats& stats, const bench::Stats* baseline) {
        bench::Report((text + name).c_str(), stats, "us", baseline);
    };
    line("face drawing, ", figures.face, &memset);
    line("tick, whole bitmap (before), ", figures.whole.tick, &memset);
    line("tick, changed part (now), ", figures.part.tick, &memset);
    line("  tick now against before, ", figures.part.tick, &figures.whole.tick);
    line("window update, whole bitmap, ", figures.whole.update, &memset);
    line("window update, changed part, ", figures.part.update, &memset);
    line("  window update now against before, ", figures.part.update, &figures.whole.update);
    line("tick less its update, before, ", figures.whole.rest, &memset);
    line("tick less its update, now, ", figures.part.rest, &memset);
    std::printf("ticks that sent only the changed part, %-13s %d of %d\n", (name + ":").c_str(),
                figures.partialUpdates, kRuns);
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

    UpdateFloor floor;
    const bool floorMeasured = MeasureUpdateFloor(floor);

    ReportFace("picture, 356 px", picture, memset);
    ReportFace("disc, 356 px", disc, memset);
    bench::Report("digital face drawn and shown (a tick with a new text)", digital, "us", &memset);
    if (floorMeasured) {
        bench::Report("floor: bare 356 px layered window, whole bitmap", floor.whole, "us", &memset);
        bench::Report("floor: the same, one pixel marked changed", floor.onePixel, "us", &floor.whole);
    }
    bench::Report("baseline: memset of the 356 px DIB", memset, "us");
    return 0;
}
