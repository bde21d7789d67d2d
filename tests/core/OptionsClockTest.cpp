/*
 * Tests for COptionsClock, the clock settings kept as values in the Options section of the
 * registry. The tests check the defaults the constructor derives from the screen DPI, and that
 * Save writes 43 values in a fixed order, each with its registry type. They also check that Load
 * reads those values back in its own order. Load refuses any value of a wrong type, size or range,
 * and the refused member keeps its default while its name goes into RejectedValues in read order.
 * A last fixture checks when a round-face picture path is swapped for the clock1.png beside the
 * program.
 */
#include "core/OptionsClock.h"

#include "core/Paths.h"
#include "framework/Profile.h"

#include "OptionsTestSupport.h"
#include "RegistryCallLog.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Builds a float from an exact bit pattern, so rejected cases can expect the default by its bits
// instead of through a rounded decimal literal.
float FromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Compares member by member so a failure names the field. Floats are compared by bit pattern,
// which also tells 0 from -0. The font is compared with memcmp over the whole LOGFONTW, so even
// the bytes after the face name's terminator must match.
void ExpectSame(const COptionsClock& a, const COptionsClock& b)
{
    EXPECT_EQ(a.PosX, b.PosX);
    EXPECT_EQ(a.PosY, b.PosY);
    EXPECT_EQ(a.ShortCutShow, b.ShortCutShow);
    EXPECT_EQ(a.ShortCutNewAlarm, b.ShortCutNewAlarm);
    EXPECT_EQ(a.ShortCutNewAlarm5, b.ShortCutNewAlarm5);
    EXPECT_EQ(a.ShortCutNewAlarm10, b.ShortCutNewAlarm10);
    EXPECT_EQ(a.ShortCutNewAlarm15, b.ShortCutNewAlarm15);
    EXPECT_EQ(a.ShortCutNewAlarm30, b.ShortCutNewAlarm30);
    EXPECT_EQ(a.ShortCutNewAlarm1Hour, b.ShortCutNewAlarm1Hour);
    EXPECT_EQ(a.ShortCutNewAlarm2Hour, b.ShortCutNewAlarm2Hour);
    EXPECT_EQ(a.Autohide, b.Autohide);
    EXPECT_EQ(a.AlwaysOnTop, b.AlwaysOnTop);
    EXPECT_EQ(a.ShowSeconds, b.ShowSeconds);
    EXPECT_EQ(a.RoundFace, b.RoundFace);
    EXPECT_EQ(a.ShowAlarmTime, b.ShowAlarmTime);
    EXPECT_EQ(a.DestAlarmTime, b.DestAlarmTime);
    EXPECT_EQ(a.TimeColor, b.TimeColor);
    EXPECT_EQ(a.AlarmTimeColor, b.AlarmTimeColor);
    EXPECT_EQ(a.ColorHandHour, b.ColorHandHour);
    EXPECT_EQ(a.ColorHandMinute, b.ColorHandMinute);
    EXPECT_EQ(a.ColorHandSecond, b.ColorHandSecond);
    EXPECT_EQ(a.ColorHandAlarm, b.ColorHandAlarm);
    EXPECT_EQ(a.ColorHandEdge, b.ColorHandEdge);
    EXPECT_EQ(a.SizeRoundWndPixels, b.SizeRoundWndPixels);
    EXPECT_EQ(a.DigitalTimeAlarmIntervalHours, b.DigitalTimeAlarmIntervalHours);
    EXPECT_EQ(a.ColorHourDot, b.ColorHourDot);
    EXPECT_EQ(a.IsDotHourMark, b.IsDotHourMark);
    EXPECT_EQ(a.ColorMarks, b.ColorMarks);
    EXPECT_EQ(a.DrawMarks, b.DrawMarks);
    EXPECT_EQ(std::bit_cast<uint32_t>(a.MarkMarginKoef), std::bit_cast<uint32_t>(b.MarkMarginKoef));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.HourMarkLengthKoef), std::bit_cast<uint32_t>(b.HourMarkLengthKoef));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.SecondMarkLengthKoef), std::bit_cast<uint32_t>(b.SecondMarkLengthKoef));
    EXPECT_EQ(memcmp(&a.Font, &b.Font, sizeof(LOGFONTW)), 0);
    EXPECT_TRUE(EqualRect(&a.ListOfAlarmsRect, &b.ListOfAlarmsRect));
    EXPECT_EQ(a.ImagePathFileRound, b.ImagePathFileRound);
    EXPECT_EQ(a.ImagePathFileDigital, b.ImagePathFileDigital);
}

// Every member away from its default, within the ranges a reader takes.
COptionsClock NonDefaultOptions(const std::wstring& existingPicture)
{
    // Starts from the defaults and changes every member. The round picture comes from the caller
    // because Load may swap a round-face path that names no file for the clock1.png fallback,
    // while the digital path is kept as text.
    COptionsClock o;
    o.PosX = -1200;
    o.PosY = 640;
    // Each shortcut keeps its high word at most 7 and its low word within a byte, which is the
    // range Load accepts, as the edge and bad-value tests show.
    o.ShortCutShow = 0x00040041;
    o.ShortCutNewAlarm = 0x0002004E;
    o.ShortCutNewAlarm5 = 0x00070035;
    o.ShortCutNewAlarm10 = 0x00010070;
    o.ShortCutNewAlarm15 = 0x00020071;
    o.ShortCutNewAlarm30 = 0x00030072;
    o.ShortCutNewAlarm1Hour = 0x00050031;
    o.ShortCutNewAlarm2Hour = 0x00060032;
    o.Autohide = true;
    o.AlwaysOnTop = false;
    o.ShowSeconds = false;
    o.RoundFace = false;
    // ShowAlarmTime accepts 0 to 2, so 2 is the largest value that survives Load.
    o.ShowAlarmTime = 2;
    // DestAlarmTime is read back from the low 16 bits as signed, so a small negative value
    // round-trips.
    o.DestAlarmTime = -2;
    o.TimeColor = 0x102030;
    o.AlarmTimeColor = 0x405060;
    o.ColorHandHour = 0x010203;
    o.ColorHandMinute = 0x040506;
    o.ColorHandSecond = 0x070809;
    o.ColorHandAlarm = 0x0A0B0C;
    o.ColorHandEdge = 0x0D0E0F;
    o.SizeRoundWndPixels = 200;
    // 48 stays well below INT_MAX / 3600, the limit that AlarmIntervalHours checks.
    o.DigitalTimeAlarmIntervalHours = 48;
    o.ColorHourDot = 0x111111;
    o.IsDotHourMark = false;
    o.ColorMarks = 146;
    o.DrawMarks = false;
    // All three factors lie within 0 to 1, the range Load accepts for them.
    o.MarkMarginKoef = 0.05f;
    o.HourMarkLengthKoef = 0.125f;
    o.SecondMarkLengthKoef = 0.0625f;
    // lfCharSet and lfItalic are single bytes, so any value up to 255 round-trips.
    o.Font.lfCharSet = 238;
    o.Font.lfHeight = 24;
    o.Font.lfWeight = 400;
    o.Font.lfItalic = 1;
    // The face name fits in the 32-wide lfFaceName. The rest of the font stays as the default
    // built it, and ExpectSame compares it byte for byte.
    wcscpy(o.Font.lfFaceName, L"Courier New");
    o.ListOfAlarmsRect = RECT{-10, 20, 900, 800};
    o.ImagePathFileRound = existingPicture;
    o.ImagePathFileDigital = L"C:\\faces\\digital.png";
    return o;
}

// Gives each test the registry sandbox of OptionsRegistryTest, reached through m_key, plus one
// empty temporary file that serves as an existing round-face picture.
class OptionsClockTest : public OptionsRegistryTest {
protected:
    OptionsClockTest()
    {
        // A picture that exists, so the round face keeps it on loading.
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        wchar_t path[MAX_PATH];
        // With 0 as the unique number, GetTempFileNameW creates the file, so the path exists
        // before any test loads it.
        GetTempFileNameW(folder, L"mvf", 0, path);
        m_picture = path;
    }
    ~OptionsClockTest() override { DeleteFileW(m_picture.c_str()); }

    std::wstring m_picture;
};

// Expected defaults at 96 DPI on the 1920 by 1080 screen the test name states. PosX is 1920 - 150,
// PosY is 4, and the alarm list rect sits 50 in from the left and top and 100 in from the right
// and bottom.
TEST_F(OptionsClockTest, DefaultsOnAFullHdScreenAt96Dpi)
{
    COptionsClock o;
    EXPECT_EQ(o.PosX, 1770);
    EXPECT_EQ(o.PosY, 4);
    EXPECT_EQ(o.ShortCutShow, 0x00030051u);
    for (DWORD key : {o.ShortCutNewAlarm, o.ShortCutNewAlarm5, o.ShortCutNewAlarm10, o.ShortCutNewAlarm15,
                      o.ShortCutNewAlarm30, o.ShortCutNewAlarm1Hour, o.ShortCutNewAlarm2Hour})
        EXPECT_EQ(key, 0u);
    EXPECT_FALSE(o.Autohide);
    EXPECT_TRUE(o.AlwaysOnTop);
    EXPECT_TRUE(o.ShowSeconds);
    EXPECT_TRUE(o.RoundFace);
    EXPECT_EQ(o.ShowAlarmTime, 1);
    EXPECT_EQ(o.DestAlarmTime, 5);
    EXPECT_EQ(o.TimeColor, 0x000000u);
    EXPECT_EQ(o.AlarmTimeColor, 0x0000FFu);
    EXPECT_EQ(o.ColorHandHour, 0xFF0080u);
    EXPECT_EQ(o.ColorHandMinute, 0xFF0080u);
    EXPECT_EQ(o.ColorHandSecond, 0xFFFFFFu);
    EXPECT_EQ(o.ColorHandAlarm, 0x0000FFu);
    EXPECT_EQ(o.ColorHandEdge, 0xFFFFFFu);
    EXPECT_EQ(o.SizeRoundWndPixels, 356);
    EXPECT_EQ(o.DigitalTimeAlarmIntervalHours, 12);
    EXPECT_EQ(o.ColorHourDot, 0xDCDCDCu);
    EXPECT_TRUE(o.IsDotHourMark);
    EXPECT_EQ(o.ColorMarks, 0xDCDCDCu);
    EXPECT_TRUE(o.DrawMarks);
    // The bit patterns pin the exact floats. The next three lines show that these are the floats
    // nearest to 0.01668, 0.03 and 0.015.
    EXPECT_EQ(std::bit_cast<uint32_t>(o.MarkMarginKoef), 0x3C88A47Fu);
    EXPECT_EQ(std::bit_cast<uint32_t>(o.HourMarkLengthKoef), 0x3CF5C28Fu);
    EXPECT_EQ(std::bit_cast<uint32_t>(o.SecondMarkLengthKoef), 0x3C75C28Fu);
    EXPECT_EQ(o.MarkMarginKoef, 0.01668f);
    EXPECT_EQ(o.HourMarkLengthKoef, 0.03f);
    EXPECT_EQ(o.SecondMarkLengthKoef, 0.015f);
    // The expected font is zero-initialised so its unused fields and the bytes after "Verdana"
    // match the default under memcmp.
    LOGFONTW font{};
    font.lfCharSet = 204;
    font.lfHeight = -19;
    font.lfWeight = 700;
    wcscpy(font.lfFaceName, L"Verdana");
    EXPECT_EQ(memcmp(&o.Font, &font, sizeof(font)), 0);
    EXPECT_EQ(o.ListOfAlarmsRect.left, 50);
    EXPECT_EQ(o.ListOfAlarmsRect.top, 50);
    EXPECT_EQ(o.ListOfAlarmsRect.right, 1820);
    EXPECT_EQ(o.ListOfAlarmsRect.bottom, 980);
    EXPECT_EQ(o.ImagePathFileRound, L"");
    EXPECT_EQ(o.ImagePathFileDigital, L"");
}

TEST_F(OptionsClockTest, ScreenDefaultsFollowTheDpi)
{
    // Horizontal then vertical DPI. Each 96-DPI distance is scaled and rounded half up: 150 * 120
    // / 96 = 187.5 gives 188, 50 * 120 / 96 = 62.5 gives 63, 4 * 144 / 96 = 6, and 100 * 144 / 96
    // = 150.
    SetDpiOverride(120, 144);
    COptionsClock o;
    EXPECT_EQ(o.PosX, 1920 - 188);
    EXPECT_EQ(o.PosY, 6);
    EXPECT_EQ(o.ListOfAlarmsRect.left, 63);
    EXPECT_EQ(o.ListOfAlarmsRect.top, 75);
    EXPECT_EQ(o.ListOfAlarmsRect.right, 1920 - 125);
    EXPECT_EQ(o.ListOfAlarmsRect.bottom, 1080 - 150);
    // At 120 DPI both ways, PosX stays 1920 - 188 = 1732 and PosY becomes 4 * 120 / 96 = 5.
    SetDpiOverride(120, 120);
    EXPECT_EQ(COptionsClock().PosX, 1732);
    EXPECT_EQ(COptionsClock().PosY, 5);
}

TEST_F(OptionsClockTest, EmptyRegistryLeavesEveryDefault)
{
    // With nothing stored, Load must change no member and record no rejection, because a missing
    // value is not an error.
    COptionsClock loaded;
    loaded.Load();
    ExpectSame(loaded, COptionsClock());
    EXPECT_TRUE(loaded.RejectedValues().empty());
}

TEST_F(OptionsClockTest, EveryValueRoundTrips)
{
    const COptionsClock saved = NonDefaultOptions(m_picture);
    // Saves through a copy so that the const original stays the reference for the comparison after
    // loading.
    COptionsClock copy = saved;
    copy.Save();
    COptionsClock loaded;
    loaded.Load();
    ExpectSame(loaded, saved);
    EXPECT_TRUE(loaded.RejectedValues().empty());
}

TEST_F(OptionsClockTest, EveryValueIsStoredWithItsType)
{
    // Saves the defaults, then checks each value's presence and registry type. The three factors
    // are REG_BINARY, not REG_DWORD.
    COptionsClock o;
    o.Save();
    const std::pair<const wchar_t*, DWORD> values[] = {
        {L"PosX", REG_DWORD}, {L"PosY", REG_DWORD}, {L"ShortCutShow", REG_DWORD}, {L"ShortCutNewAlarm", REG_DWORD},
        {L"ShortCutNewAlarm5", REG_DWORD}, {L"ShortCutNewAlarm10", REG_DWORD}, {L"ShortCutNewAlarm15", REG_DWORD},
        {L"ShortCutNewAlarm30", REG_DWORD}, {L"ShortCutNewAlarm1Hour", REG_DWORD},
        {L"ShortCutNewAlarm2Hour", REG_DWORD}, {L"Autohide", REG_DWORD}, {L"AlwaysOnTop", REG_DWORD},
        {L"ShowSeconds", REG_DWORD}, {L"RoundFace", REG_DWORD}, {L"ShowAlarmTime", REG_DWORD},
        {L"DestAlarmTime", REG_DWORD}, {L"TimeColor", REG_DWORD}, {L"AlarmTimeColor", REG_DWORD},
        {L"ColorHandHour", REG_DWORD}, {L"ColorHandMinute", REG_DWORD}, {L"ColorHandSecond", REG_DWORD},
        {L"ColorHandAlarm", REG_DWORD}, {L"ColorHandEdge", REG_DWORD}, {L"SizeRoundWndPixels", REG_DWORD},
        {L"DigitalTimeAlarmIntervalHours", REG_DWORD}, {L"ColorHourDot", REG_DWORD}, {L"IsDotHourMark", REG_DWORD},
        {L"ColorMarks", REG_DWORD}, {L"DrawMarks", REG_DWORD}, {L"MarkMarginKoef", REG_BINARY},
        {L"HourMarkLengthKoef", REG_BINARY}, {L"SecondMarkLengthKoef", REG_BINARY}, {L"FontCharset", REG_DWORD},
        {L"FontHeight", REG_DWORD}, {L"FontWeight", REG_DWORD}, {L"FontItalic", REG_DWORD}, {L"FontFace", REG_SZ},
        {L"ListOfAlarmsTop", REG_DWORD}, {L"ListOfAlarmsLeft", REG_DWORD}, {L"ListOfAlarmsBottom", REG_DWORD},
        {L"ListOfAlarmsRight", REG_DWORD}, {L"ImagePathFileRound", REG_SZ}, {L"ImagePathFileDigital", REG_SZ},
    };
    // Exactly 43 values, so Save writes nothing beside those listed.
    EXPECT_EQ(m_key.CountValues(L"Options"), 43);
    for (const auto& [name, expectedType] : values) {
        DWORD type = 0, size = 0;
        ASSERT_TRUE(m_key.QueryValue(L"Options", name, type, size)) << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(type, expectedType) << testing::PrintToString(std::wstring(name));
        // Every DWORD and binary value is four bytes. String sizes depend on their text and are
        // not checked.
        if (expectedType != REG_SZ) {
            EXPECT_EQ(size, 4u) << testing::PrintToString(std::wstring(name));
        }
    }
    std::vector<BYTE> bytes;
    ASSERT_TRUE(GetProfileBinary(L"Options", L"MarkMarginKoef", bytes));
    // The binary form is the float's bit pattern in little-endian order: 0x3C88A47F is stored as
    // 7F A4 88 3C.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x7F, 0xA4, 0x88, 0x3C}));
    EXPECT_EQ(GetProfileString(L"Options", L"FontFace"), L"Verdana");
}

TEST_F(OptionsClockTest, FlagsAndNarrowNumbersFollowTheirReadingRules)
{
    // Flags read any nonzero DWORD as true, so 5 gives true and is saved back as 1.
    ASSERT_TRUE(Store(L"Autohide", 5));
    ASSERT_TRUE(Store(L"AlwaysOnTop", 0));
    // Narrow members keep only their low bits and refuse nothing. DestAlarmTime keeps the low 16
    // bits, so 0x00012345 gives 0x2345. FontCharset and FontItalic keep the low byte, so 0x1CC
    // gives 0xCC and 0x101 gives 1.
    ASSERT_TRUE(Store(L"DestAlarmTime", 0x00012345));
    ASSERT_TRUE(Store(L"FontCharset", 0x1CC));
    ASSERT_TRUE(Store(L"FontItalic", 0x101));
    COptionsClock o;
    o.Load();
    EXPECT_TRUE(o.Autohide);
    EXPECT_FALSE(o.AlwaysOnTop);
    EXPECT_EQ(o.DestAlarmTime, 0x2345);
    EXPECT_EQ(o.Font.lfCharSet, 0xCC);
    EXPECT_EQ(o.Font.lfItalic, 1);
    EXPECT_TRUE(o.RejectedValues().empty());

    // The low 16 bits are taken as signed: 0x8000 becomes -32768.
    ASSERT_TRUE(Store(L"DestAlarmTime", 0xFFFF8000));
    o.Load();
    EXPECT_EQ(o.DestAlarmTime, -32768);

    // Save writes the normalised members: the flag as 1, the short sign-extended back to a full
    // DWORD, and the charset as its single byte.
    o.Save();
    EXPECT_EQ(GetProfileInt(L"Options", L"Autohide", -1), 1);
    EXPECT_EQ(GetProfileInt(L"Options", L"DestAlarmTime", 0), -32768);
    EXPECT_EQ(GetProfileInt(L"Options", L"FontCharset", 0), 0xCC);
}

TEST_F(OptionsClockTest, FontFaceIsCutTo31Characters)
{
    // Forty characters is more than lfFaceName holds with its terminator, and Load cuts the text
    // to its first 31 characters instead of refusing it.
    const std::wstring forty = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    ASSERT_TRUE(StoreText(L"FontFace", forty));
    COptionsClock o;
    o.Load();
    EXPECT_EQ(std::wstring(o.Font.lfFaceName), forty.substr(0, 31));

    // A name of exactly 31 characters, the longest that fits, comes back whole.
    ASSERT_TRUE(StoreText(L"FontFace", forty.substr(0, 31)));
    COptionsClock exact;
    exact.Load();
    EXPECT_EQ(std::wstring(exact.Font.lfFaceName), forty.substr(0, 31));
}

TEST_F(OptionsClockTest, AlarmIntervalHours)
{
    // INT_MAX / 3600 is 596523, the most whole hours whose count of seconds still fits in an int.
    const int maxHours = INT_MAX / 3600;
    // A stored value of zero or less is replaced by the default 12 without a rejection when
    // ShowAlarmTime is nonzero, and is kept when ShowAlarmTime is 0. A value beyond plus or minus
    // maxHours is refused and gives 12 whatever ShowAlarmTime is.
    struct Case {
        int stored, showAlarmTime, expected;
        bool rejected;
    } cases[] = {
        {0, 1, 12, false},
        {0, 0, 0, false},
        {-3, 2, 12, false},
        {-3, 0, -3, false},
        {5, 0, 5, false},
        {maxHours, 1, maxHours, false},
        {-maxHours, 0, -maxHours, false},
        // Beyond this the look-up window in seconds overflows a signed 32-bit count.
        {maxHours + 1, 1, 12, true},
        {-maxHours - 1, 0, 12, true},
        {INT_MAX, 2, 12, true},
        {INT_MIN, 0, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", ShowAlarmTime " << c.showAlarmTime);
        // Both values are stored before each load. The interval's reading depends on
        // ShowAlarmTime, which Load reads earlier.
        ASSERT_TRUE(Store(L"DigitalTimeAlarmIntervalHours", static_cast<DWORD>(c.stored)));
        ASSERT_TRUE(Store(L"ShowAlarmTime", static_cast<DWORD>(c.showAlarmTime)));
        COptionsClock o;
        o.Load();
        EXPECT_EQ(o.DigitalTimeAlarmIntervalHours, c.expected);
        // Whatever is kept, hours times 3600 must fit in an int. The product is computed in long
        // long so the check itself cannot overflow.
        EXPECT_LE(static_cast<long long>(o.DigitalTimeAlarmIntervalHours) * 3600, INT_MAX);
        EXPECT_GE(static_cast<long long>(o.DigitalTimeAlarmIntervalHours) * 3600, INT_MIN);
        EXPECT_EQ(o.RejectedValues(), c.rejected ? std::vector<std::wstring>{L"DigitalTimeAlarmIntervalHours"}
                                                 : std::vector<std::wstring>{});
    }
}

TEST_F(OptionsClockTest, FloatsTakeOnlyFourFiniteBytesInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float signalling = std::numeric_limits<float>::signaling_NaN();
    // eight is a double, so its bytes serve the wrong-size cases: all eight of them, only the
    // first three, or none.
    const double eight = 0.05;
    // A case with no data stores the four bytes of expected. A rejected case stores data and
    // expects the default bits 0x3C88A47F. Zero and one are both taken, so the accepted range
    // includes both ends.
    struct Case {
        const char* what;
        const void* data;
        DWORD size;
        float expected;
        bool rejected;
    } cases[] = {
        {"0.05", nullptr, 4, 0.05f, false},
        {"zero", nullptr, 4, 0.0f, false},
        {"one", nullptr, 4, 1.0f, false},
        {"eight bytes", &eight, 8, FromBits(0x3C88A47F), true},
        {"three bytes", &eight, 3, FromBits(0x3C88A47F), true},
        {"empty", &eight, 0, FromBits(0x3C88A47F), true},
        {"NaN", &nan, 4, FromBits(0x3C88A47F), true},
        {"signalling NaN", &signalling, 4, FromBits(0x3C88A47F), true},
        {"infinity", &inf, 4, FromBits(0x3C88A47F), true},
        {"negative", nullptr, 4, -0.01f, true},
        {"above one", nullptr, 4, 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float value = c.expected;
        // c.data is stored when it is set; otherwise the float expected, copied into value, is
        // stored.
        ASSERT_TRUE(StoreBytes(L"MarkMarginKoef", c.data ? c.data : &value, c.size));
        COptionsClock o;
        o.Load();
        if (c.rejected) {
            EXPECT_EQ(std::bit_cast<uint32_t>(o.MarkMarginKoef), 0x3C88A47Fu);
            EXPECT_EQ(o.RejectedValues(), std::vector<std::wstring>{L"MarkMarginKoef"});
        } else {
            EXPECT_EQ(o.MarkMarginKoef, c.expected);
            EXPECT_TRUE(o.RejectedValues().empty());
        }
    }
    // The other two factors are checked with other faults: negative infinity, and a REG_DWORD
    // holding float bits, which is refused for its type. Both keep their own defaults.
    const float negativeInf = -inf;
    ASSERT_TRUE(StoreBytes(L"HourMarkLengthKoef", &negativeInf, 4));
    ASSERT_TRUE(Store(L"SecondMarkLengthKoef", 0x3D4CCCCD));
    COptionsClock o;
    o.Load();
    EXPECT_EQ(std::bit_cast<uint32_t>(o.HourMarkLengthKoef), 0x3CF5C28Fu);
    EXPECT_EQ(std::bit_cast<uint32_t>(o.SecondMarkLengthKoef), 0x3C75C28Fu);
}

// One bad value keeps its default; every other value is still read.
TEST_F(OptionsClockTest, BadValuesGetTheirDefaultAndNothingElseIsLost)
{
    // Each stored value lies just outside its rule. Examples are a position beyond the 16-bit
    // range, a zero size, a colour above 0x00FFFFFF, a height of INT_MIN and a weight over 1000.
    struct Case {
        const wchar_t* name;
        DWORD stored;
    } cases[] = {
        {L"PosX", 40000},
        {L"PosY", static_cast<DWORD>(-40000)},
        {L"ShortCutShow", 0x00080051},     // MOD_WIN is not a modifier of ours
        {L"ShortCutNewAlarm", 0x00010100}, // key code beyond a byte
        {L"ShowAlarmTime", 3},
        {L"TimeColor", 0x01000000},
        {L"ColorHandHour", 0xFFFFFFFF},
        {L"ColorMarks", 0x80000000},
        {L"SizeRoundWndPixels", 0},
        {L"FontHeight", 0x80000000},
        {L"FontWeight", 1001},
        {L"ListOfAlarmsRight", 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(Store(c.name, c.stored));
    // Values of the wrong type, such as a colour stored as text and the strings stored as DWORDs,
    // are refused like out-of-range numbers.
    ASSERT_TRUE(StoreText(L"AlarmTimeColor", L"0x0000FF"));
    ASSERT_TRUE(Store(L"FontFace", 7));
    ASSERT_TRUE(Store(L"ImagePathFileDigital", 1));
    // Good values among them.
    ASSERT_TRUE(Store(L"AlwaysOnTop", 0));
    ASSERT_TRUE(Store(L"ColorHandMinute", 0x123456));
    ASSERT_TRUE(Store(L"DigitalTimeAlarmIntervalHours", 30));
    ASSERT_TRUE(Store(L"FontItalic", 1));

    COptionsClock o;
    o.Load();
    // expected starts from the defaults and takes only the four good values, so any refused member
    // that changed would show up in ExpectSame.
    COptionsClock expected;
    expected.AlwaysOnTop = false;
    expected.ColorHandMinute = 0x123456;
    expected.DigitalTimeAlarmIntervalHours = 30;
    expected.Font.lfItalic = 1;
    ExpectSame(o, expected);
    // The rejections come in read order, not in the order stored. ColorMarks was stored before
    // SizeRoundWndPixels but is listed after it.
    EXPECT_EQ(o.RejectedValues(),
              (std::vector<std::wstring>{L"PosX", L"PosY", L"ShortCutShow", L"ShortCutNewAlarm", L"ShowAlarmTime",
                                         L"TimeColor", L"AlarmTimeColor", L"ColorHandHour", L"SizeRoundWndPixels",
                                         L"ColorMarks", L"FontHeight", L"FontWeight", L"FontFace",
                                         L"ListOfAlarmsRight", L"ImagePathFileDigital"}));
}

TEST_F(OptionsClockTest, ValuesAtTheEdgesOfTheirRangesAreTaken)
{
    // Each value sits on the last point its rule accepts, next to a refused value in the
    // bad-values test. FontWeight 1000 is taken where 1001 is refused, and TimeColor 0x00FFFFFF is
    // taken where 0x01000000 is refused. PosX reaches -32768, and a shortcut reaches a high word
    // of 7 with a key of 0xFF.
    struct Case {
        const wchar_t* name;
        DWORD stored;
    } cases[] = {
        {L"PosX", static_cast<DWORD>(-32768)}, {L"PosY", 32767},         {L"ShortCutShow", 0x000700FF},
        {L"ShowAlarmTime", 0},                 {L"TimeColor", 0x00FFFFFF}, {L"SizeRoundWndPixels", 32767},
        {L"FontHeight", static_cast<DWORD>(-16384)}, {L"FontWeight", 1000}, {L"ColorMarks", 5},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(Store(c.name, c.stored));
    COptionsClock o;
    o.Load();
    EXPECT_TRUE(o.RejectedValues().empty());
    EXPECT_EQ(o.PosX, -32768);
    EXPECT_EQ(o.PosY, 32767);
    EXPECT_EQ(o.ShortCutShow, 0x000700FFu);
    EXPECT_EQ(o.ShowAlarmTime, 0);
    EXPECT_EQ(o.TimeColor, 0x00FFFFFFu);
    EXPECT_EQ(o.SizeRoundWndPixels, 32767);
    EXPECT_EQ(o.Font.lfHeight, -16384);
    EXPECT_EQ(o.Font.lfWeight, 1000);
    EXPECT_EQ(o.ColorMarks, 5u);
}

// The values in the order Load reads them.
const std::vector<std::wstring> kReadOrder = {
    L"PosX", L"PosY", L"ShortCutShow", L"ShortCutNewAlarm", L"ShortCutNewAlarm5", L"ShortCutNewAlarm10",
    L"ShortCutNewAlarm15", L"ShortCutNewAlarm30", L"ShortCutNewAlarm1Hour", L"ShortCutNewAlarm2Hour", L"Autohide",
    L"AlwaysOnTop", L"ShowSeconds", L"RoundFace", L"ShowAlarmTime", L"DestAlarmTime", L"TimeColor",
    L"AlarmTimeColor", L"ColorHandHour", L"ColorHandMinute", L"ColorHandSecond", L"ColorHandAlarm",
    L"ColorHandEdge", L"SizeRoundWndPixels", L"DigitalTimeAlarmIntervalHours", L"ColorHourDot", L"IsDotHourMark",
    L"ColorMarks", L"DrawMarks", L"MarkMarginKoef", L"HourMarkLengthKoef", L"SecondMarkLengthKoef",
    L"FontCharset", L"FontHeight", L"FontWeight", L"FontItalic", L"FontFace", L"ListOfAlarmsTop",
    L"ListOfAlarmsLeft", L"ListOfAlarmsBottom", L"ListOfAlarmsRight", L"ImagePathFileRound",
    L"ImagePathFileDigital",
};

// Save of NonDefaultOptions, write by write: the read order but for AlwaysOnTop before Autohide.
const std::vector<std::wstring> kNonDefaultWrites = {
    L"PosX=dword:fffffb50",
    L"PosY=dword:00000280",
    L"ShortCutShow=dword:00040041",
    L"ShortCutNewAlarm=dword:0002004e",
    L"ShortCutNewAlarm5=dword:00070035",
    L"ShortCutNewAlarm10=dword:00010070",
    L"ShortCutNewAlarm15=dword:00020071",
    L"ShortCutNewAlarm30=dword:00030072",
    L"ShortCutNewAlarm1Hour=dword:00050031",
    L"ShortCutNewAlarm2Hour=dword:00060032",
    L"AlwaysOnTop=dword:00000000",
    L"Autohide=dword:00000001",
    L"ShowSeconds=dword:00000000",
    L"RoundFace=dword:00000000",
    L"ShowAlarmTime=dword:00000002",
    L"DestAlarmTime=dword:fffffffe",
    L"TimeColor=dword:00102030",
    L"AlarmTimeColor=dword:00405060",
    L"ColorHandHour=dword:00010203",
    L"ColorHandMinute=dword:00040506",
    L"ColorHandSecond=dword:00070809",
    L"ColorHandAlarm=dword:000a0b0c",
    L"ColorHandEdge=dword:000d0e0f",
    L"SizeRoundWndPixels=dword:000000c8",
    L"DigitalTimeAlarmIntervalHours=dword:00000030",
    L"ColorHourDot=dword:00111111",
    L"IsDotHourMark=dword:00000000",
    L"ColorMarks=dword:00000092",
    L"DrawMarks=dword:00000000",
    L"MarkMarginKoef=hex:cd,cc,4c,3d",
    L"HourMarkLengthKoef=hex:00,00,00,3e",
    L"SecondMarkLengthKoef=hex:00,00,80,3d",
    L"FontCharset=dword:000000ee",
    L"FontHeight=dword:00000018",
    L"FontWeight=dword:00000190",
    L"FontItalic=dword:00000001",
    L"FontFace=\"Courier New\"",
    L"ListOfAlarmsTop=dword:00000014",
    L"ListOfAlarmsLeft=dword:fffffff6",
    L"ListOfAlarmsBottom=dword:00000320",
    L"ListOfAlarmsRight=dword:00000384",
    L"ImagePathFileRound=\"C:\\faces\\round.png\"",
    L"ImagePathFileDigital=\"C:\\faces\\digital.png\"",
};

TEST_F(OptionsClockTest, SaveWritesEveryValueInItsOrder)
{
    // This round path names no file. Save writes it as given, since only Load looks for the
    // picture.
    COptionsClock o = NonDefaultOptions(L"C:\\faces\\round.png");
    testutil::CRegistryCallLog log;
    o.Save();
    // Each write carries its name, type and data, so this checks order and content together.
    // AlwaysOnTop comes before Autohide, and the binary factors appear as their little-endian
    // bytes.
    EXPECT_EQ(log.Writes(), kNonDefaultWrites);
    // Save must only write; no registry read may appear.
    EXPECT_TRUE(log.Reads().empty());
}

TEST_F(OptionsClockTest, LoadReadsEveryValueInItsOrder)
{
    // Saved first with an existing picture so that the round path is read and kept. The log starts
    // afterwards, so it holds Load's calls.
    COptionsClock saved = NonDefaultOptions(m_picture);
    saved.Save();
    testutil::CRegistryCallLog log;
    COptionsClock loaded;
    loaded.Load();
    // Load reads all 43 values in a fixed order and writes nothing back.
    EXPECT_EQ(log.Reads(), kReadOrder);
    EXPECT_TRUE(log.Writes().empty());
}

// Every value of a wrong type or length: each is refused in the order it is read.
TEST_F(OptionsClockTest, AKeyOfWrongTypesRefusesEveryValueInReadOrder)
{
    ASSERT_NO_FATAL_FAILURE(StoreWrongTypes(kReadOrder));
    testutil::CRegistryCallLog log;
    COptionsClock o;
    o.Load();
    EXPECT_EQ(log.Reads(), kReadOrder);
    // Each value is refused once, in read order, and every member keeps its default.
    EXPECT_EQ(o.RejectedValues(), kReadOrder);
    ExpectSame(o, COptionsClock());
}

// Every number at one end of a 32-bit value, the floats beyond their range: the
// values with a range are refused in read order, the others are taken.
TEST_F(OptionsClockTest, AKeyOfNumbersOutOfRangeRefusesTheRangedValuesInReadOrder)
{
    // Lists each value that has a range, in read order. The flags, DestAlarmTime, FontCharset and
    // FontItalic are absent because they take any DWORD and only keep the bits they need.
    const std::vector<std::wstring> refused = {
        L"PosX", L"PosY", L"ShortCutShow", L"ShortCutNewAlarm", L"ShortCutNewAlarm5", L"ShortCutNewAlarm10",
        L"ShortCutNewAlarm15", L"ShortCutNewAlarm30", L"ShortCutNewAlarm1Hour", L"ShortCutNewAlarm2Hour",
        L"ShowAlarmTime", L"TimeColor", L"AlarmTimeColor", L"ColorHandHour", L"ColorHandMinute",
        L"ColorHandSecond", L"ColorHandAlarm", L"ColorHandEdge", L"SizeRoundWndPixels",
        L"DigitalTimeAlarmIntervalHours", L"ColorHourDot", L"ColorMarks", L"MarkMarginKoef",
        L"HourMarkLengthKoef", L"SecondMarkLengthKoef", L"FontHeight", L"FontWeight", L"ListOfAlarmsTop",
        L"ListOfAlarmsLeft", L"ListOfAlarmsBottom", L"ListOfAlarmsRight",
    };
    const std::vector<std::wstring> floats = {L"MarkMarginKoef", L"HourMarkLengthKoef", L"SecondMarkLengthKoef"};
    // The three strings are not stored here, so Load finds them missing and keeps their defaults
    // without refusing them.
    const std::vector<std::wstring> texts = {L"FontFace", L"ImagePathFileRound", L"ImagePathFileDigital"};
    // destAlarmTime and narrow are what the low 16 bits and the low byte of stored become.
    // 0x80000000 gives 0 and 0x00; 0x7FFFFFFF gives -1 and 0xFF. koef lies just outside 0 to 1 on
    // either side.
    struct Case {
        DWORD stored;
        float koef;
        short destAlarmTime;
        BYTE narrow;
    } cases[] = {
        {0x80000000, -1.0f, 0, 0x00},
        {0x7FFFFFFF, 2.0f, -1, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        for (const std::wstring& name : kReadOrder) {
            if (std::find(floats.begin(), floats.end(), name) != floats.end()) {
                ASSERT_TRUE(StoreBytes(name.c_str(), &c.koef, sizeof(c.koef)));
            } else if (std::find(texts.begin(), texts.end(), name) == texts.end()) {
                ASSERT_TRUE(Store(name.c_str(), c.stored));
            }
        }
        testutil::CRegistryCallLog log;
        COptionsClock o;
        // Both flags are cleared before loading, so finding them true afterwards proves each
        // nonzero value was read rather than left alone.
        o.Autohide = false;
        o.IsDotHourMark = false;
        o.Load();
        EXPECT_EQ(log.Reads(), kReadOrder);
        EXPECT_EQ(o.RejectedValues(), refused);
        COptionsClock expected;
        expected.Autohide = true;
        expected.IsDotHourMark = true;
        expected.DestAlarmTime = c.destAlarmTime;
        expected.Font.lfCharSet = c.narrow;
        expected.Font.lfItalic = c.narrow;
        ExpectSame(o, expected);
    }
}

// "clock1.png" beside the program stands in for a round-face picture that is gone.
class RoundFacePictureTest : public OptionsClockTest {
protected:
    // Fixture for the clock1.png fallback in the program folder. The file is created only when a
    // test asks for it and deleted only if the fixture made it.
    RoundFacePictureTest() : m_fallback(GetProgramFolder() + L"clock1.png") {}
    ~RoundFacePictureTest() override
    {
        if (m_created)
            DeleteFileW(m_fallback.c_str());
    }
    void CreateFallback()
    {
        // CREATE_NEW fails if the file already exists, so a file placed there before is never
        // taken over and later deleted.
        HANDLE file = CreateFileW(m_fallback.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        m_created = true;
    }
    // Stores one round-face path and returns what a fresh Load makes of it.
    std::wstring LoadPicture(const std::wstring& stored)
    {
        EXPECT_TRUE(StoreText(L"ImagePathFileRound", stored));
        COptionsClock o;
        o.Load();
        return o.ImagePathFileRound;
    }

    std::wstring m_fallback;
    bool m_created = false;
};

TEST_F(RoundFacePictureTest, FallsBackOnlyWhenClock1Exists)
{
    // The half without a fallback needs clock1.png to be absent, so the test skips rather than run
    // against a file it did not create.
    if (GetFileAttributesW(m_fallback.c_str()) != INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "clock1.png already lies beside the test program";
    // folder is an existing directory rather than a file, and missing names a file that does not
    // exist.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = temp;
    const std::wstring missing = folder + L"no-such-face.png";

    // Without clock1.png every path is kept as stored, even the folder, the missing file and the
    // empty text.
    EXPECT_EQ(LoadPicture(m_picture), m_picture);
    EXPECT_EQ(LoadPicture(folder), folder);
    EXPECT_EQ(LoadPicture(missing), missing);
    EXPECT_EQ(LoadPicture(L""), L"");

    CreateFallback();
    // With clock1.png present, only a path naming an existing file is kept. A folder, a missing
    // file or empty text all become the fallback path.
    EXPECT_EQ(LoadPicture(m_picture), m_picture);
    EXPECT_EQ(LoadPicture(folder), m_fallback);
    EXPECT_EQ(LoadPicture(missing), m_fallback);
    EXPECT_EQ(LoadPicture(L""), m_fallback);
}

} // namespace
