/*
 * Gives the clock's options their defaults and moves them to and from the "Options" values. The
 * constructor fills the screen-dependent defaults: position, font and the alarm list's rectangle.
 * Values builds a table of rows that point at this object's members, and both Load and Save walk
 * it. Load reads the rows, then applies a rule linking the alarm interval to ShowAlarmTime, then
 * checks the round-face picture. Save writes the same rows with two of them swapped.
 */
#include "core/OptionsClock.h"

#include "core/OptionValues.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "framework/Dpi.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cwchar>

namespace {

// Matches names exactly, with case counting, and returns values.end() when no row has the name;
// both names Save looks up are rows of Values.
std::vector<COptionValue>::iterator FindValue(std::vector<COptionValue>& values, const wchar_t* name)
{
    return std::find_if(values.begin(), values.end(),
                        [name](const COptionValue& value) { return wcscmp(value.name, name) == 0; });
}

} // namespace

COptionsClock::COptionsClock()
    : MarkMarginKoef(std::bit_cast<float>(uint32_t{0x3C88A47F})),        // 0.01668
      HourMarkLengthKoef(std::bit_cast<float>(uint32_t{0x3CF5C28F})),    // 0.03
      SecondMarkLengthKoef(std::bit_cast<float>(uint32_t{0x3C75C28F})),  // 0.015
      Font{}
{
    const SIZE screen = GetPrimaryScreenSize();
    // The clock starts ScaleX(150) in from the right edge: on a 1920-pixel-wide screen where
    // ScaleX(150) is 150, PosX is 1770.
    PosX = screen.cx - ScaleX(150);
    PosY = ScaleY(4);
    Font.lfCharSet = 204;
    Font.lfHeight = -19;
    Font.lfWeight = 700;
    Font.lfItalic = 0;
    wcscpy(Font.lfFaceName, L"Verdana");
    // The alarm list keeps a scaled 50-pixel margin at left and top and a scaled 100-pixel margin
    // at right and bottom.
    ListOfAlarmsRect.left = ScaleX(50);
    ListOfAlarmsRect.top = ScaleY(50);
    ListOfAlarmsRect.right = screen.cx - ScaleX(100);
    ListOfAlarmsRect.bottom = screen.cy - ScaleY(100);
}

// The table of the stored values, in the order Load reads them.
std::vector<COptionValue> COptionsClock::Values()
{
    return {
        IntValue(L"PosX", PosX, kMinCoordinate, kMaxCoordinate),
        IntValue(L"PosY", PosY, kMinCoordinate, kMaxCoordinate),
        HotKeyValue(L"ShortCutShow", ShortCutShow),
        HotKeyValue(L"ShortCutNewAlarm", ShortCutNewAlarm),
        HotKeyValue(L"ShortCutNewAlarm5", ShortCutNewAlarm5),
        HotKeyValue(L"ShortCutNewAlarm10", ShortCutNewAlarm10),
        HotKeyValue(L"ShortCutNewAlarm15", ShortCutNewAlarm15),
        HotKeyValue(L"ShortCutNewAlarm30", ShortCutNewAlarm30),
        HotKeyValue(L"ShortCutNewAlarm1Hour", ShortCutNewAlarm1Hour),
        HotKeyValue(L"ShortCutNewAlarm2Hour", ShortCutNewAlarm2Hour),
        FlagValue(L"Autohide", Autohide), // Save writes these two the other way round.
        FlagValue(L"AlwaysOnTop", AlwaysOnTop),
        FlagValue(L"ShowSeconds", ShowSeconds),
        FlagValue(L"RoundFace", RoundFace),
        IntValue(L"ShowAlarmTime", ShowAlarmTime, 0, kMaxShowAlarmTime),
        ShortValue(L"DestAlarmTime", DestAlarmTime),
        ColourValue(L"TimeColor", TimeColor),
        ColourValue(L"AlarmTimeColor", AlarmTimeColor),
        ColourValue(L"ColorHandHour", ColorHandHour),
        ColourValue(L"ColorHandMinute", ColorHandMinute),
        ColourValue(L"ColorHandSecond", ColorHandSecond),
        ColourValue(L"ColorHandAlarm", ColorHandAlarm),
        ColourValue(L"ColorHandEdge", ColorHandEdge),
        IntValue(L"SizeRoundWndPixels", SizeRoundWndPixels, kMinClockSize, kMaxClockSize),
        IntValue(L"DigitalTimeAlarmIntervalHours", DigitalTimeAlarmIntervalHours, -kMaxAlarmIntervalHours,
                 kMaxAlarmIntervalHours),
        ColourValue(L"ColorHourDot", ColorHourDot),
        FlagValue(L"IsDotHourMark", IsDotHourMark),
        ColourValue(L"ColorMarks", ColorMarks),
        FlagValue(L"DrawMarks", DrawMarks),
        FloatValue(L"MarkMarginKoef", MarkMarginKoef, kMinMarkKoef, kMaxMarkKoef),
        FloatValue(L"HourMarkLengthKoef", HourMarkLengthKoef, kMinMarkKoef, kMaxMarkKoef),
        FloatValue(L"SecondMarkLengthKoef", SecondMarkLengthKoef, kMinMarkKoef, kMaxMarkKoef),
        ByteValue(L"FontCharset", Font.lfCharSet),
        IntValue(L"FontHeight", Font.lfHeight, -kMaxFontHeight, kMaxFontHeight),
        IntValue(L"FontWeight", Font.lfWeight, 0, kMaxFontWeight),
        ByteValue(L"FontItalic", Font.lfItalic),
        TextValue(L"FontFace", Font.lfFaceName),
        IntValue(L"ListOfAlarmsTop", ListOfAlarmsRect.top, kMinCoordinate, kMaxCoordinate),
        IntValue(L"ListOfAlarmsLeft", ListOfAlarmsRect.left, kMinCoordinate, kMaxCoordinate),
        IntValue(L"ListOfAlarmsBottom", ListOfAlarmsRect.bottom, kMinCoordinate, kMaxCoordinate),
        IntValue(L"ListOfAlarmsRight", ListOfAlarmsRect.right, kMinCoordinate, kMaxCoordinate),
        TextValue(L"ImagePathFileRound", ImagePathFileRound),
        TextValue(L"ImagePathFileDigital", ImagePathFileDigital),
    };
}

void COptionsClock::Load()
{
    // Emptied first, so RejectedValues reports only this Load.
    m_rejected.clear();
    ReadOptionValues(Values(), m_rejected);
    // Rules over values read before; nothing read after them changes what they look at.
    // With an alarm line shown, an empty look-up window would hide every alarm.
    if (DigitalTimeAlarmIntervalHours <= 0 && ShowAlarmTime != 0)
        DigitalTimeAlarmIntervalHours = 12;
    // Runs after reading, so it tests the stored path. An empty path is not a file for FileExists,
    // so an unset picture also takes the fallback.
    ChooseRoundFacePicture();
}

// A picture that is gone falls back to "clock1.png" beside the program, when that exists.
void COptionsClock::ChooseRoundFacePicture()
{
    if (FileExists(ImagePathFileRound.c_str()))
        return;
    std::wstring fallback;
    // GetProgramFolder's result ends in a backslash, so the file name is appended directly.
    FormatString(fallback, L"%s%s", GetProgramFolder().c_str(), L"clock1.png");
    if (FileExists(fallback.c_str()))
        ImagePathFileRound = fallback;
}

void COptionsClock::Save()
{
    // A fresh table points at this object's current members. The swap changes only this copy, so
    // Load's reading order stays as Values lists it.
    std::vector<COptionValue> values = Values();
    // The one place where writing leaves the reading order: "AlwaysOnTop" goes before "Autohide".
    std::iter_swap(FindValue(values, L"Autohide"), FindValue(values, L"AlwaysOnTop"));
    WriteOptionValues(values);
}
