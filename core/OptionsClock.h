#pragma once
// What the clock window shows and where. Members carry the names of their
// registry values in the section "Options".

#include "core/Options.h"

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

// Ranges a stored value must keep; anything outside keeps the member's value.
// Window coordinates and sizes stay within what Windows can place.
inline constexpr int kMinCoordinate = -32768;
inline constexpr int kMaxCoordinate = 32767;
inline constexpr int kMinClockSize = 1;
inline constexpr int kMaxClockSize = 32767;
// The look-up window of the digital face, in seconds, must fit a signed 32-bit count.
inline constexpr int kMaxAlarmIntervalHours = INT_MAX / 3600;
inline constexpr int kMaxFontHeight = 16384;
inline constexpr int kMaxFontWeight = 1000;
// ShowAlarmTime: 0 no alarm line, 1 the alarm's time, 2 a count-down.
inline constexpr int kMaxShowAlarmTime = 2;
// The mark lengths and margin are fractions of the face's side.
inline constexpr float kMinMarkKoef = 0.0f;
inline constexpr float kMaxMarkKoef = 1.0f;

class COptionsClock : public COptions {
public:
    // Screen-dependent defaults use the primary screen and the DPI of this moment.
    COptionsClock();

    void Load() override;
    void Save() override;

    int PosX;
    int PosY;
    // Hot keys: virtual-key code in the low word, MOD_* modifiers in the high word; 0 none.
    DWORD ShortCutShow = 0x00030051; // Ctrl+Alt+Q
    DWORD ShortCutNewAlarm = 0;
    DWORD ShortCutNewAlarm5 = 0;
    DWORD ShortCutNewAlarm10 = 0;
    DWORD ShortCutNewAlarm15 = 0;
    DWORD ShortCutNewAlarm30 = 0;
    DWORD ShortCutNewAlarm1Hour = 0;
    DWORD ShortCutNewAlarm2Hour = 0;
    bool Autohide = false;
    bool AlwaysOnTop = true;
    bool ShowSeconds = true;
    bool RoundFace = true;
    int ShowAlarmTime = 1;
    short DestAlarmTime = 5;
    COLORREF TimeColor = 0x000000;
    COLORREF AlarmTimeColor = 0x0000FF;
    COLORREF ColorHandHour = 0xFF0080;
    COLORREF ColorHandMinute = 0xFF0080;
    COLORREF ColorHandSecond = 0xFFFFFF;
    COLORREF ColorHandAlarm = 0x0000FF;
    COLORREF ColorHandEdge = 0xFFFFFF;
    int SizeRoundWndPixels = 356;
    int DigitalTimeAlarmIntervalHours = 12;
    COLORREF ColorHourDot = 0xDCDCDC;
    bool IsDotHourMark = true;
    // A colour code or an RGB value, resolved when drawn.
    COLORREF ColorMarks = 0xDCDCDC;
    bool DrawMarks = true;
    float MarkMarginKoef;
    float HourMarkLengthKoef;
    float SecondMarkLengthKoef;
    // The digital face's font: FontCharset, FontHeight, FontWeight, FontItalic, FontFace.
    LOGFONTW Font;
    // ListOfAlarmsLeft, ListOfAlarmsTop, ListOfAlarmsRight, ListOfAlarmsBottom.
    RECT ListOfAlarmsRect;
    std::wstring ImagePathFileRound;
    std::wstring ImagePathFileDigital;

private:
    std::vector<COptionValue> Values();
    void ChooseRoundFacePicture();
};
