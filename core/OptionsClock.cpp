#include "core/OptionsClock.h"

#include "core/OptionValues.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "framework/Dpi.h"

#include <bit>
#include <cstdint>
#include <cwchar>

namespace {

constexpr size_t kMaxFaceNameLength = LF_FACESIZE - 1;

void SetFaceName(LOGFONTW& font, const std::wstring& face)
{
    const size_t length = face.size() < kMaxFaceNameLength ? face.size() : kMaxFaceNameLength;
    wmemcpy(font.lfFaceName, face.c_str(), length);
    font.lfFaceName[length] = L'\0';
}

bool IsExistingFile(const std::wstring& path)
{
    if (path.empty())
        return false;
    DWORD attributes = GetFileAttributesLong(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

COptionsClock::COptionsClock()
    : MarkMarginKoef(std::bit_cast<float>(uint32_t{0x3C88A47F})),        // 0.01668
      HourMarkLengthKoef(std::bit_cast<float>(uint32_t{0x3CF5C28F})),    // 0.03
      SecondMarkLengthKoef(std::bit_cast<float>(uint32_t{0x3C75C28F})),  // 0.015
      Font{}
{
    const SIZE screen = GetPrimaryScreenSize();
    PosX = screen.cx - ScaleX(150);
    PosY = ScaleY(4);
    Font.lfCharSet = 204;
    Font.lfHeight = -19;
    Font.lfWeight = 700;
    Font.lfItalic = 0;
    SetFaceName(Font, L"Verdana");
    ListOfAlarmsRect.left = ScaleX(50);
    ListOfAlarmsRect.top = ScaleY(50);
    ListOfAlarmsRect.right = screen.cx - ScaleX(100);
    ListOfAlarmsRect.bottom = screen.cy - ScaleY(100);
}

void COptionsClock::Load()
{
    m_rejected.clear();
    COptionsReader read(m_rejected);
    read.Int(L"PosX", PosX, kMinCoordinate, kMaxCoordinate);
    read.Int(L"PosY", PosY, kMinCoordinate, kMaxCoordinate);
    read.HotKey(L"ShortCutShow", ShortCutShow);
    read.HotKey(L"ShortCutNewAlarm", ShortCutNewAlarm);
    read.HotKey(L"ShortCutNewAlarm5", ShortCutNewAlarm5);
    read.HotKey(L"ShortCutNewAlarm10", ShortCutNewAlarm10);
    read.HotKey(L"ShortCutNewAlarm15", ShortCutNewAlarm15);
    read.HotKey(L"ShortCutNewAlarm30", ShortCutNewAlarm30);
    read.HotKey(L"ShortCutNewAlarm1Hour", ShortCutNewAlarm1Hour);
    read.HotKey(L"ShortCutNewAlarm2Hour", ShortCutNewAlarm2Hour);
    read.Flag(L"Autohide", Autohide);
    read.Flag(L"AlwaysOnTop", AlwaysOnTop);
    read.Flag(L"ShowSeconds", ShowSeconds);
    read.Flag(L"RoundFace", RoundFace);
    read.Int(L"ShowAlarmTime", ShowAlarmTime, 0, kMaxShowAlarmTime);
    int destAlarmTime = DestAlarmTime;
    if (read.Int(L"DestAlarmTime", destAlarmTime))
        DestAlarmTime = static_cast<short>(static_cast<uint16_t>(destAlarmTime));
    read.Colour(L"TimeColor", TimeColor);
    read.Colour(L"AlarmTimeColor", AlarmTimeColor);
    read.Colour(L"ColorHandHour", ColorHandHour);
    read.Colour(L"ColorHandMinute", ColorHandMinute);
    read.Colour(L"ColorHandSecond", ColorHandSecond);
    read.Colour(L"ColorHandAlarm", ColorHandAlarm);
    read.Colour(L"ColorHandEdge", ColorHandEdge);
    read.Int(L"SizeRoundWndPixels", SizeRoundWndPixels, kMinClockSize, kMaxClockSize);
    read.Int(L"DigitalTimeAlarmIntervalHours", DigitalTimeAlarmIntervalHours, -kMaxAlarmIntervalHours,
             kMaxAlarmIntervalHours);
    // With an alarm line shown, an empty look-up window would hide every alarm.
    if (DigitalTimeAlarmIntervalHours <= 0 && ShowAlarmTime != 0)
        DigitalTimeAlarmIntervalHours = 12;
    read.Colour(L"ColorHourDot", ColorHourDot);
    read.Flag(L"IsDotHourMark", IsDotHourMark);
    read.Colour(L"ColorMarks", ColorMarks);
    read.Flag(L"DrawMarks", DrawMarks);
    read.Float(L"MarkMarginKoef", MarkMarginKoef, kMinMarkKoef, kMaxMarkKoef);
    read.Float(L"HourMarkLengthKoef", HourMarkLengthKoef, kMinMarkKoef, kMaxMarkKoef);
    read.Float(L"SecondMarkLengthKoef", SecondMarkLengthKoef, kMinMarkKoef, kMaxMarkKoef);
    LoadFont(read);
    int top = ListOfAlarmsRect.top, left = ListOfAlarmsRect.left;
    int bottom = ListOfAlarmsRect.bottom, right = ListOfAlarmsRect.right;
    read.Int(L"ListOfAlarmsTop", top, kMinCoordinate, kMaxCoordinate);
    read.Int(L"ListOfAlarmsLeft", left, kMinCoordinate, kMaxCoordinate);
    read.Int(L"ListOfAlarmsBottom", bottom, kMinCoordinate, kMaxCoordinate);
    read.Int(L"ListOfAlarmsRight", right, kMinCoordinate, kMaxCoordinate);
    ListOfAlarmsRect = RECT{left, top, right, bottom};
    read.Text(L"ImagePathFileRound", ImagePathFileRound);
    ChooseRoundFacePicture();
    read.Text(L"ImagePathFileDigital", ImagePathFileDigital);
}

void COptionsClock::LoadFont(COptionsReader& read)
{
    int charset = Font.lfCharSet;
    if (read.Int(L"FontCharset", charset))
        Font.lfCharSet = static_cast<BYTE>(charset);
    int height = Font.lfHeight;
    read.Int(L"FontHeight", height, -kMaxFontHeight, kMaxFontHeight);
    Font.lfHeight = height;
    int weight = Font.lfWeight;
    read.Int(L"FontWeight", weight, 0, kMaxFontWeight);
    Font.lfWeight = weight;
    int italic = Font.lfItalic;
    if (read.Int(L"FontItalic", italic))
        Font.lfItalic = static_cast<BYTE>(italic);
    std::wstring face = Font.lfFaceName;
    read.Text(L"FontFace", face);
    SetFaceName(Font, face);
}

// A picture that is gone falls back to "clock1.png" beside the program, when that exists.
void COptionsClock::ChooseRoundFacePicture()
{
    if (IsExistingFile(ImagePathFileRound))
        return;
    std::wstring fallback;
    FormatString(fallback, L"%s%s", GetProgramFolder().c_str(), L"clock1.png");
    if (IsExistingFile(fallback))
        ImagePathFileRound = fallback;
}

void COptionsClock::Save()
{
    WriteOptionInt(L"PosX", PosX);
    WriteOptionInt(L"PosY", PosY);
    WriteOptionInt(L"ShortCutShow", static_cast<int>(ShortCutShow));
    WriteOptionInt(L"ShortCutNewAlarm", static_cast<int>(ShortCutNewAlarm));
    WriteOptionInt(L"ShortCutNewAlarm5", static_cast<int>(ShortCutNewAlarm5));
    WriteOptionInt(L"ShortCutNewAlarm10", static_cast<int>(ShortCutNewAlarm10));
    WriteOptionInt(L"ShortCutNewAlarm15", static_cast<int>(ShortCutNewAlarm15));
    WriteOptionInt(L"ShortCutNewAlarm30", static_cast<int>(ShortCutNewAlarm30));
    WriteOptionInt(L"ShortCutNewAlarm1Hour", static_cast<int>(ShortCutNewAlarm1Hour));
    WriteOptionInt(L"ShortCutNewAlarm2Hour", static_cast<int>(ShortCutNewAlarm2Hour));
    WriteOptionFlag(L"AlwaysOnTop", AlwaysOnTop);
    WriteOptionFlag(L"Autohide", Autohide);
    WriteOptionFlag(L"ShowSeconds", ShowSeconds);
    WriteOptionFlag(L"RoundFace", RoundFace);
    WriteOptionInt(L"ShowAlarmTime", ShowAlarmTime);
    WriteOptionInt(L"DestAlarmTime", DestAlarmTime);
    WriteOptionInt(L"TimeColor", static_cast<int>(TimeColor));
    WriteOptionInt(L"AlarmTimeColor", static_cast<int>(AlarmTimeColor));
    WriteOptionInt(L"ColorHandHour", static_cast<int>(ColorHandHour));
    WriteOptionInt(L"ColorHandMinute", static_cast<int>(ColorHandMinute));
    WriteOptionInt(L"ColorHandSecond", static_cast<int>(ColorHandSecond));
    WriteOptionInt(L"ColorHandAlarm", static_cast<int>(ColorHandAlarm));
    WriteOptionInt(L"ColorHandEdge", static_cast<int>(ColorHandEdge));
    WriteOptionInt(L"SizeRoundWndPixels", SizeRoundWndPixels);
    WriteOptionInt(L"DigitalTimeAlarmIntervalHours", DigitalTimeAlarmIntervalHours);
    WriteOptionInt(L"ColorHourDot", static_cast<int>(ColorHourDot));
    WriteOptionFlag(L"IsDotHourMark", IsDotHourMark);
    WriteOptionInt(L"ColorMarks", static_cast<int>(ColorMarks));
    WriteOptionFlag(L"DrawMarks", DrawMarks);
    WriteOptionFloat(L"MarkMarginKoef", MarkMarginKoef);
    WriteOptionFloat(L"HourMarkLengthKoef", HourMarkLengthKoef);
    WriteOptionFloat(L"SecondMarkLengthKoef", SecondMarkLengthKoef);
    WriteOptionInt(L"FontCharset", Font.lfCharSet);
    WriteOptionInt(L"FontHeight", Font.lfHeight);
    WriteOptionInt(L"FontWeight", Font.lfWeight);
    WriteOptionInt(L"FontItalic", Font.lfItalic);
    WriteOptionText(L"FontFace", Font.lfFaceName);
    WriteOptionInt(L"ListOfAlarmsTop", ListOfAlarmsRect.top);
    WriteOptionInt(L"ListOfAlarmsLeft", ListOfAlarmsRect.left);
    WriteOptionInt(L"ListOfAlarmsBottom", ListOfAlarmsRect.bottom);
    WriteOptionInt(L"ListOfAlarmsRight", ListOfAlarmsRect.right);
    WriteOptionText(L"ImagePathFileRound", ImagePathFileRound);
    WriteOptionText(L"ImagePathFileDigital", ImagePathFileDigital);
}
