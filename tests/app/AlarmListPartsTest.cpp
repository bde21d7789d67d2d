// The alarm list's pieces that need no window: the filter, the cells, the
// fitting of right-aligned texts, the label's baseline, the stored widths,
// the rows and the stored placement.

#include "alarms/Alarm.h"
#include "app/AlarmFilter.h"
#include "app/AlarmRecords.h"
#include "app/ReportCells.h"
#include "app/ReportPaintManager.h"
#include "app/ReportView.h"
#include "app/WindowPosition.h"
#include "app/WndLabel.h"
#include "core/ColumnWidths.h"
#include "framework/Dpi.h"
#include "framework/Profile.h"
#include "framework/UiFont.h"

#include "common/ScratchKey.h"
#include "common/StepCounter.h"
#include "common/TestTime.h"
#include "common/Watchdog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testutil::MakeTime;

// Table-driven Google Test cases check the alarm list's window-free helpers, and each case carries
// a label that is streamed into the failure message. The helpers in the anonymous namespace build
// a CAlarm from only a kind and a first time. CDpi sets a DPI override for as long as it exists,
// so widths and baselines are checked at a fixed scale. Tests that read stored settings first
// create a testutil::CScratchProfile. They also delete or write the registry value before each
// case, so no case sees another case's data. The far-date filter test runs under a watchdog and a
// step counter, which bound both its running time and the work done for each alarm.
CAlarm Alarm(int kind, const SYSTEMTIME& time)
{
    CAlarm alarm;
    alarm.m_nAlarmType = kind;
    alarm.m_stDateTime = time;
    return alarm;
}

// The DPI in force while it lives.
class CDpi {
public:
    // Both axes get the same value, so every scaled width below follows a single factor, for
    // example 144 / 96 = 1.5.
    explicit CDpi(int dpi) { SetDpiOverride(dpi, dpi); }
    ~CDpi() { SetDpiOverride(0, 0); }
};

} // namespace

// ---------------------------------------------------------------- filter

TEST(AlarmFilter, WindowsBeginOneSecondAfterMidnightAndIncludeBothEnds)
{
    // The 15:30 time of day does not move the window: the day cases below run from 00:00:01 on the
    // 10th to 00:00:01 on the 11th.
    const SYSTEMTIME march10 = MakeTime(2024, 3, 10, 15, 30);
    const struct {
        const char* what;
        int mode;
        SYSTEMTIME date;
        int kind;
        SYSTEMTIME alarm;
        bool passes;
    } cases[] = {
        {"midnight is before the day's window", FILTER_DAY, march10, ALARM_SINGLE, MakeTime(2024, 3, 10), false},
        {"one second after midnight", FILTER_DAY, march10, ALARM_SINGLE, MakeTime(2024, 3, 10, 0, 0, 1), true},
        {"the end is included", FILTER_DAY, march10, ALARM_SINGLE, MakeTime(2024, 3, 11, 0, 0, 1), true},
        {"a second after the end", FILTER_DAY, march10, ALARM_SINGLE, MakeTime(2024, 3, 11, 0, 0, 2), false},
        {"daily from five days before", FILTER_DAY, march10, ALARM_DAILY, MakeTime(2024, 3, 5, 7), true},
        {"weekly on Tuesdays misses Sunday", FILTER_DAY, march10, ALARM_WEEKLY, MakeTime(2024, 3, 5, 7), false},
        {"but is within the week", FILTER_WEEK, march10, ALARM_WEEKLY, MakeTime(2024, 3, 5, 7), true},
        {"a single alarm before the window", FILTER_DAY, march10, ALARM_SINGLE, MakeTime(2024, 3, 5, 7), false},
        {"a recurring alarm after the window", FILTER_DAY, march10, ALARM_DAILY, MakeTime(2024, 3, 12, 7), false},
        {"the week's last second", FILTER_WEEK, march10, ALARM_SINGLE, MakeTime(2024, 3, 17, 0, 0, 1), true},
        {"monthly, a year back", FILTER_DAY, march10, ALARM_MONTHLY, MakeTime(2023, 3, 10, 9), true},
        {"yearly, ten years back", FILTER_DAY, march10, ALARM_YEARLY, MakeTime(2014, 3, 10, 9), true},
        {"a kind without a step, before", FILTER_DAY, march10, 7, MakeTime(2024, 3, 9, 9), false},
        {"a kind without a step, within", FILTER_DAY, march10, 7, MakeTime(2024, 3, 10, 9), true},
        {"month from 31 January 2023", FILTER_MONTH, MakeTime(2023, 1, 31), ALARM_SINGLE,
         MakeTime(2023, 2, 28, 0, 0, 1), true},
        {"ends on 28 February 2023", FILTER_MONTH, MakeTime(2023, 1, 31), ALARM_SINGLE,
         MakeTime(2023, 2, 28, 0, 0, 2), false},
        {"ends on 29 February 2024", FILTER_MONTH, MakeTime(2024, 1, 31), ALARM_SINGLE,
         MakeTime(2024, 2, 29, 0, 0, 1), true},
        {"show all", FILTER_ALL, march10, ALARM_SINGLE, MakeTime(1999, 1, 1), true},
        {"an unknown mode shows all", 9, march10, ALARM_SINGLE, MakeTime(1999, 1, 1), true},
    };
    // EXPECT_EQ keeps looping after a failure, so every failing case is reported by name. Two
    // cases show the month window clamping its end: from 31 January 2023 it ends at 28 February
    // 00:00:01, and in leap year 2024 it ends at 29 February 00:00:01. Kind 7 has no repeat step,
    // so it behaves like a single alarm: it fails before the day and passes within it.
    for (const auto& c : cases)
        EXPECT_EQ(PassesFilter(Alarm(c.kind, c.alarm), c.mode, c.date), c.passes) << c.what;
}

TEST(AlarmFilter, AFarDateIsReachedInAFewStepsForEveryKind)
{
    // The picker's last day, alarms from the calendar's first year: stepped one
    // occurrence at a time this would take minutes.
    const SYSTEMTIME last = MakeTime(3000, 12, 31);
    // A weekly alarm can only land on the last day if it starts on the same weekday.
    const int lastWeekday = MakeTime(3000, 12, 31).wDayOfWeek;
    struct Case {
        CAlarm alarm;
        bool passes;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 1000; ++i) {
        // i % 28 cycles the start day through 1 to 28 January 1601, so all seven weekdays occur
        // many times. Hour 7 falls inside the day's window.
        const SYSTEMTIME from = MakeTime(1601, 1, 1 + i % 28, 7);
        cases.push_back({Alarm(ALARM_DAILY, from), true});
        cases.push_back({Alarm(ALARM_WEEKLY, from), from.wDayOfWeek == lastWeekday});
    }
    // A yearly alarm keeps its day, so 31 December reaches 3000-12-31 and 30 December misses it.
    cases.push_back({Alarm(ALARM_YEARLY, MakeTime(1601, 12, 31, 7)), true});
    cases.push_back({Alarm(ALARM_YEARLY, MakeTime(1601, 12, 30, 7)), false});
    // The 31st fell to the 28th in February 1601 and stays there.
    cases.push_back({Alarm(ALARM_MONTHLY, MakeTime(1601, 1, 31, 7)), false});
    // The window on 3000-12-31 runs until 3001-01-01 00:00:01, and a monthly alarm on the 1st at
    // 00:00:01 lands exactly on that included end. One second later it misses.
    cases.push_back({Alarm(ALARM_MONTHLY, MakeTime(1601, 1, 1, 0, 0, 1)), true}); // the window's end
    cases.push_back({Alarm(ALARM_MONTHLY, MakeTime(1601, 1, 1, 0, 0, 2)), false});
    testutil::CStepCounter counter;
    // An ASSERT inside the lambda only returns from the lambda, so the first failure stops the
    // remaining cases.
    testutil::RunWithWatchdog("filtering at 3000-12-31", [&] {
        for (const Case& c : cases) {
            // The count is checked for each alarm: it must be 2 or less after each call, however
            // far 1601 is from 3000.
            counter.Reset();
            ASSERT_EQ(PassesFilter(c.alarm, FILTER_DAY, last), c.passes)
                << c.alarm.m_nAlarmType << " from 1601-" << c.alarm.m_stDateTime.wMonth << "-"
                << c.alarm.m_stDateTime.wDay;
            ASSERT_LE(counter.Steps(), 2) << c.alarm.m_nAlarmType;
        }
    });
}

// ---------------------------------------------------------------- cells

TEST(ReportCells, TimeCellsShowTheirFormatAndSortByTheWholeValue)
{
    const SYSTEMTIME seven = MakeTime(2024, 3, 5, 7);
    const struct {
        const wchar_t* format;
        const wchar_t* caption;
    } captions[] = {{L"%d.%m.%Y", L"05.03.2024"}, {L"%H:%M:%S", L"07:00:00"}, {L"", L"2024.03.05 07:00:00"}};
    for (const auto& c : captions)
        EXPECT_EQ(CReportRecordItemSysTime(seven, c.format).GetCaption(nullptr), c.caption);

    CReportRecordItemSysTime date(seven, L"%d.%m.%Y");
    CReportRecordItemSysTime earlier(MakeTime(2024, 3, 5, 6, 59), L"%d.%m.%Y");
    // Both cells show "05.03.2024", yet 06:59 still sorts before 07:00, because the comparison
    // uses the whole stored time.
    EXPECT_EQ(earlier.Compare(nullptr, &date), -1) << "the hidden time still sorts";
    EXPECT_EQ(date.Compare(nullptr, &earlier), 1);
    SYSTEMTIME otherWeekday = seven;
    otherWeekday.wDayOfWeek = static_cast<WORD>((seven.wDayOfWeek + 3) % 7);
    // A different weekday and a different format still compare equal, so neither field takes part
    // in the ordering.
    EXPECT_EQ(CReportRecordItemSysTime(otherWeekday, L"").Compare(nullptr, &date), 0);
    CReportRecordItemText text(L"x");
    EXPECT_EQ(date.Compare(nullptr, &text), 0) << "another kind of cell";
}

TEST(ReportCells, TextCellsSortNumbersByValueAndPrioritiesFirst)
{
    CReportRecordItemText nine(L"Alarm 9");
    CReportRecordItemText ten(L"Alarm 10");
    // Numbers inside the text compare by value: "Alarm 9" sorts before "Alarm 10", although a
    // plain character comparison would put "1" before "9".
    EXPECT_LT(nine.Compare(nullptr, &ten), 0);
    EXPECT_GT(ten.Compare(nullptr, &nine), 0);
    EXPECT_EQ(ten.Compare(nullptr, nullptr), 0);
    // A lower priority number sorts first and overrides the text order, so "Alarm 10" with
    // priority 1 comes before "Alarm 9" with priority 4.
    ten.SetSortPriority(1);
    nine.SetSortPriority(4);
    EXPECT_LT(ten.Compare(nullptr, &nine), 0) << "priority before text";

    // Any nonzero value reads "Yes", and "No" sorts before "Yes". A comparison with a text cell
    // gives 0.
    CReportRecordItemBool five(5);
    CReportRecordItemBool no(0);
    EXPECT_EQ(five.GetCaption(nullptr), L"Yes");
    EXPECT_EQ(no.GetCaption(nullptr), L"No");
    EXPECT_EQ(no.Compare(nullptr, &five), -1);
    EXPECT_EQ(five.Compare(nullptr, &no), 1);
    EXPECT_EQ(five.Compare(nullptr, &nine), 0);
}

TEST(ReportPaintManager, ARightAlignedTextThatDoesNotFitKeepsItsEnd)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The UI font is selected so that measured extents match the text that FitCellText measures on
    // this DC.
    HGDIOBJ old = SelectObject(dc, GetUiFont());
    const std::wstring text = L"C:\\Program Files\\Alarms\\Sounds\\wake-up-gently.wav";
    SIZE full{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &full);
    CReportPaintManager manager;
    // Sixty percent of the full width guarantees that the text cannot fit.
    const std::wstring right = manager.FitCellText(dc, text, full.cx * 6 / 10, LVCFMT_RIGHT);
    EXPECT_EQ(right.rfind(L"...", 0), 0u) << "begins with three dots";
    EXPECT_GT(right.size(), 6u);
    // The part after the dots must equal the text's own tail: for a right-aligned cell the end,
    // here the file name, stays visible.
    EXPECT_EQ(text.substr(text.size() - (right.size() - 3)), right.substr(3)) << "ends with the text's end";
    EXPECT_EQ(manager.FitCellText(dc, text, full.cx * 6 / 10, LVCFMT_LEFT), text) << "left: the list cuts it";
    EXPECT_EQ(manager.FitCellText(dc, text, full.cx + 20, LVCFMT_RIGHT), text) << "it fits";
    // The DC's original font goes back in before DeleteDC, the usual GDI order.
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(WndLabel, BaselineFollowsTheFontsProportions)
{
    TEXTMETRICW metrics{};
    metrics.tmHeight = 16;
    metrics.tmAscent = 13;
    // The baselines are checked at 96 DPI. Results can go negative, for example -2 for a zero
    // label height with ascent equal to height.
    CDpi dpi(96);
    EXPECT_EQ(LabelBaseline(22, &metrics), 15);
    metrics.tmAscent = 16;
    EXPECT_EQ(LabelBaseline(5, &metrics), 3);
    EXPECT_EQ(LabelBaseline(0, &metrics), -2);
    EXPECT_EQ(LabelBaseline(0, nullptr), 0);
    EXPECT_EQ(LabelBaseline(22, nullptr), 16);
    // A font of no height: as without metrics, never a division by zero.
    metrics.tmHeight = 0;
    // With tmHeight 0, height 22 gives 16, the same as with no metrics at all.
    EXPECT_EQ(LabelBaseline(22, &metrics), 16);
}

// ---------------------------------------------------------------- widths, rows, placement

TEST(AlarmListWidths, StoredWidthsOrTheDefaultsForTheScreen)
{
    testutil::CScratchProfile profile;
    // Each word becomes 4 raw bytes in memory order. The first word is the count of widths,
    // followed by the widths.
    const auto store = [](const std::vector<uint32_t>& words) {
        std::vector<BYTE> bytes(words.size() * 4);
        std::memcpy(bytes.data(), words.data(), bytes.size());
        WriteProfileBinary(L"Options", kColumnWidthsValue, bytes.data(), bytes.size());
    };
    const struct {
        const char* what;
        int dpi;
        std::vector<uint32_t> stored; // empty: no value
        std::vector<int> widths;
    } cases[] = {
        {"no value", 96, {}, {1, 200, 70, 100, 150, 100, 100}},
        {"no value, 144 dpi", 144, {}, {2, 300, 105, 150, 225, 150, 150}},
        {"no value, 120 dpi", 120, {}, {1, 250, 88, 125, 188, 125, 125}},
        {"no value, 72 dpi", 72, {}, {1, 200, 70, 100, 150, 100, 100}},
        {"one width", 96, {1, 250}, {250}},
        {"one width, 144 dpi", 144, {1, 250}, {375}},
        {"a negative width", 96, {2, 250, static_cast<uint32_t>(-5)}, {250, 0}},
        {"a size that does not match", 96, {3, 250, 60}, {1, 200, 70, 100, 150, 100, 100}},
        {"a value with no widths", 96, {0}, {1, 200, 70, 100, 150, 100, 100}},
    };
    for (const auto& c : cases) {
        CDpi dpi(c.dpi);
        // The value is removed before every case, so an earlier case's value cannot leak into a
        // "no value" case.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, (GetProfileKeyPath() + L"\\Options").c_str(), kColumnWidthsValue);
        if (!c.stored.empty())
            store(c.stored);
        EXPECT_EQ(LoadColumnWidths(), c.widths) << c.what;
    }
}

TEST(AlarmListWidths, TheLastColumnTakesWhatTheOthersLeave)
{
    CDpi dpi(96);
    const std::vector<int> defaults = {1, 200, 70, 100, 150, 100, 100};
    const int huge = 0x7FFFFFF0;
    const struct {
        const char* what;
        std::vector<int> widths;
        int gridWidth;
        int last;
    } cases[] = {
        {"500 pixels leave too little", defaults, 500, -1},
        {"1000 pixels", defaults, 1000, 361},
        {"exactly 40 left", {100, 0}, 158, -1},
        {"41 left", {100, 0}, 159, 41},
        {"widths whose sum an int cannot hold", {huge, huge, huge, 100}, 1000, -1},
        {"no columns", {}, 1000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StretchedLastColumnWidth(c.widths, c.gridWidth), c.last) << c.what;
}

TEST(AlarmRecords, ARowShowsItsAlarmAndFollowsAnEdit)
{
    CAlarm alarm;
    alarm.m_nId = 42;
    alarm.m_strAlarmName = L"Tea";
    alarm.m_bActive = false;
    alarm.m_nAlarmType = ALARM_WEEKLY;
    alarm.m_stDateTime = MakeTime(2024, 3, 5, 7, 30);
    alarm.m_stDateFirst = MakeTime(2024, 2, 27, 7, 30);
    std::unique_ptr<CRecord> record = CreateAlarmRecord(alarm);
    // The row key holds the row kind, the alarm's id and a 0.
    EXPECT_EQ(record->Key(), (RowKey{ROW_KIND_ALARM, 42, 0}));
    ASSERT_EQ(record->GetItemCount(), kAlarmColumnCount);
    // The columns are id, name, state, kind, date, time and first date. The date and time come
    // from m_stDateTime, and the first date comes from m_stDateFirst.
    const std::vector<std::wstring> captions = {L"42", L"Tea", L"Inactive", L"Weekly", L"05.03.2024", L"07:30:00",
                                                L"27.02.2024"};
    for (size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(record->GetItem(i)->GetCaption(nullptr), captions[i]) << i;
    EXPECT_EQ(record->GetItem(0)->GetTextColor(), kIdTextColor);
    // Icon 1 marks an inactive alarm, and it becomes 0 once the edit makes the alarm active.
    EXPECT_EQ(record->GetItem(1)->GetIconIndex(), 1) << "the inactive picture";

    alarm.m_strAlarmName = L"Green tea";
    alarm.m_bActive = true;
    alarm.m_nAlarmType = ALARM_DAILY;
    alarm.m_stDateTime = MakeTime(2024, 3, 6, 8);
    // The edit is applied to the existing record in place. The id and the first date, which the
    // edit leaves unchanged, keep their captions.
    UpdateAlarmRecord(*record, alarm);
    const std::vector<std::wstring> updated = {L"42", L"Green tea", L"Active", L"Daily", L"06.03.2024", L"08:00:00",
                                               L"27.02.2024"};
    for (size_t i = 0; i < updated.size(); ++i)
        EXPECT_EQ(record->GetItem(i)->GetCaption(nullptr), updated[i]) << i;
    EXPECT_EQ(record->GetItem(1)->GetIconIndex(), 0);
}

TEST(WindowPosition, OnlyAPlacementOnAMonitorIsUsed)
{
    testutil::CScratchProfile profile;
    const struct {
        const char* what;
        RECT normal;
        bool usable;
    } cases[] = {
        {"on the screen", {10, 20, 410, 320}, true},
        {"partly off the screen", {-100, -50, 200, 300}, true},
        {"empty", {0, 0, 0, 0}, false},
        {"inverted", {400, 300, 10, 20}, false},
        {"flat", {10, 20, 410, 20}, false},
        {"far off every monitor", {30000, 30000, 30400, 30300}, false},
    };
    for (const auto& c : cases) {
        WINDOWPLACEMENT stored{};
        // The length is set to the size of WINDOWPLACEMENT, as the placement structure requires.
        stored.length = sizeof(stored);
        stored.showCmd = SW_SHOWNORMAL;
        stored.rcNormalPosition = c.normal;
        EXPECT_EQ(IsUsablePlacement(stored), c.usable) << c.what;
        ASSERT_TRUE(WriteProfileBinary(L"Settings", L"Window Position", &stored, sizeof(stored)));
        CWindowPosition position;
        // Load must give the same verdict as IsUsablePlacement for the placement just written
        // under Settings, "Window Position".
        EXPECT_EQ(position.Load(), c.usable) << c.what;
    }
}
