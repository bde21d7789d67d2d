/*
 * Tests COptionsOther, whose six values share the Options section with COptionsGeneral and
 * COptionsClock. Save writes them in a fixed order, and Load reads them back in that order,
 * refusing values of a wrong type or out of range into RejectedValues in read order. PosX and
 * SizeRoundWndPixels share names with the clock's values, so the order of the saves decides which
 * copy remains. The last test checks the App options accessors, which return registered objects or
 * built-in defaults.
 */
#include "core/AppOptions.h"
#include "core/Options.h"
#include "framework/Profile.h"

#include "OptionsTestSupport.h"
#include "RegistryCallLog.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

namespace {

using OptionsOtherTest = OptionsRegistryTest;

// The values in the order Load reads them.
const std::vector<std::wstring> kReadOrder = {
    L"LastOpenedFrameIndex", L"AllowMixedGroups", L"ViewChannelsDeferredPreview",
    L"SizeRoundWndPixels",   L"PosX",             L"PosY",
};

// Every member away from its default, the flag that is never stored too.
COptionsOther NonDefaultOptions()
{
    // m_bRecoverDefaults is set only to show that Save leaves it out and Load leaves it false.
    COptionsOther o;
    o.LastOpenedFrameIndex = 3;
    o.AllowMixedGroups = true;
    o.ViewChannelsDeferredPreview = true;
    o.m_bRecoverDefaults = true;
    o.PosX = -200;
    o.PosY = 700;
    o.SizeRoundWndPixels = 400;
    return o;
}

TEST_F(OptionsOtherTest, EveryValueRoundTrips)
{
    COptionsOther saved = NonDefaultOptions();
    saved.Save();
    // Six values; the recover-defaults flag is never stored.
    EXPECT_EQ(m_key.CountValues(L"Options"), 6);

    // A fresh object shows each loaded value came from the registry and not from the saved object.
    COptionsOther loaded;
    loaded.Load();
    EXPECT_EQ(loaded.LastOpenedFrameIndex, 3);
    EXPECT_TRUE(loaded.AllowMixedGroups);
    EXPECT_TRUE(loaded.ViewChannelsDeferredPreview);
    EXPECT_FALSE(loaded.m_bRecoverDefaults);
    EXPECT_EQ(loaded.PosX, -200);
    EXPECT_EQ(loaded.PosY, 700);
    EXPECT_EQ(loaded.SizeRoundWndPixels, 400);
    EXPECT_TRUE(loaded.RejectedValues().empty());
}

// Missing values or values of a wrong type keep the members; the deferred preview is read as false.
TEST_F(OptionsOtherTest, AbsentValuesKeepTheMembersButDeferredPreviewIsFalse)
{
    // Runs twice, once on an empty key and once with every value of a wrong type. The members end
    // the same in both runs; only the rejection list differs.
    for (bool wrongTypes : {false, true}) {
        SCOPED_TRACE(wrongTypes ? "every value of a wrong type" : "nothing stored");
        if (wrongTypes) {
            ASSERT_NO_FATAL_FAILURE(StoreWrongTypes(kReadOrder));
        }
        COptionsOther options;
        options.LastOpenedFrameIndex = 2;
        options.AllowMixedGroups = true;
        options.ViewChannelsDeferredPreview = true;
        options.PosX = 10;
        options.Load();
        EXPECT_EQ(options.LastOpenedFrameIndex, 2);
        EXPECT_TRUE(options.AllowMixedGroups);
        EXPECT_FALSE(options.ViewChannelsDeferredPreview);
        EXPECT_EQ(options.PosX, 10);
        // PosY and SizeRoundWndPixels were never set and end at 0.
        EXPECT_EQ(options.PosY, 0);
        EXPECT_EQ(options.SizeRoundWndPixels, 0);
        // Refused in the order they are read.
        EXPECT_EQ(options.RejectedValues(), wrongTypes ? kReadOrder : std::vector<std::wstring>{});
    }
}

TEST_F(OptionsOtherTest, BadValuesAreRefusedOneByOne)
{
    // LastOpenedFrameIndex as text is refused and stays 0, while AllowMixedGroups reads 9 as true.
    // Among the numbers, size 0 and PosX 70000 are refused, but PosY -50 is taken.
    ASSERT_TRUE(StoreText(L"LastOpenedFrameIndex", L"1"));
    ASSERT_TRUE(Store(L"AllowMixedGroups", 9));
    ASSERT_TRUE(Store(L"SizeRoundWndPixels", 0));
    ASSERT_TRUE(Store(L"PosX", 70000));
    ASSERT_TRUE(Store(L"PosY", static_cast<DWORD>(-50)));
    COptionsOther options;
    options.Load();
    EXPECT_EQ(options.LastOpenedFrameIndex, 0);
    EXPECT_TRUE(options.AllowMixedGroups);
    EXPECT_EQ(options.SizeRoundWndPixels, 0);
    EXPECT_EQ(options.PosX, 0);
    EXPECT_EQ(options.PosY, -50);
    EXPECT_EQ(options.RejectedValues(),
              (std::vector<std::wstring>{L"LastOpenedFrameIndex", L"SizeRoundWndPixels", L"PosX"}));
}

TEST_F(OptionsOtherTest, SaveAndLoadKeepTheirOrder)
{
    COptionsOther saved = NonDefaultOptions();
    testutil::CRegistryCallLog log;
    saved.Save();
    // Writes follow read order, with PosX stored as the two's-complement DWORD of -200.
    EXPECT_EQ(log.Writes(), (std::vector<std::wstring>{
                                L"LastOpenedFrameIndex=dword:00000003",
                                L"AllowMixedGroups=dword:00000001",
                                L"ViewChannelsDeferredPreview=dword:00000001",
                                L"SizeRoundWndPixels=dword:00000190",
                                L"PosX=dword:ffffff38",
                                L"PosY=dword:000002bc",
                            }));
    EXPECT_TRUE(log.Reads().empty());

    // Drops Save's entries so only Load's reads are compared.
    log.Clear();
    COptionsOther loaded;
    loaded.Load();
    EXPECT_EQ(log.Reads(), kReadOrder);
    EXPECT_TRUE(log.Writes().empty());
}

TEST_F(OptionsOtherTest, NumbersOutOfRangeAreRefusedInReadOrder)
{
    // 0x80000000 is INT_MIN. LastOpenedFrameIndex has no range and takes it, the flags read it as
    // true, and only the size and the two positions are refused.
    for (const std::wstring& name : kReadOrder)
        ASSERT_TRUE(Store(name.c_str(), 0x80000000));
    COptionsOther options;
    // PosX is preset so the refusal visibly keeps it at 10.
    options.PosX = 10;
    options.Load();
    EXPECT_EQ(options.RejectedValues(), (std::vector<std::wstring>{L"SizeRoundWndPixels", L"PosX", L"PosY"}));
    EXPECT_EQ(options.LastOpenedFrameIndex, INT_MIN);
    EXPECT_TRUE(options.AllowMixedGroups);
    EXPECT_TRUE(options.ViewChannelsDeferredPreview);
    EXPECT_EQ(options.SizeRoundWndPixels, 0);
    EXPECT_EQ(options.PosX, 10);
}

// Every value of a section: name, type and data.
std::vector<std::tuple<std::wstring, DWORD, std::vector<BYTE>>> SectionValues(const std::wstring& path)
{
    // Returns nothing if the key cannot be opened. Otherwise it returns every value's name, type
    // and bytes, sorted so that two snapshots compare regardless of enumeration order.
    std::vector<std::tuple<std::wstring, DWORD, std::vector<BYTE>>> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // length and size are in/out arguments for RegEnumValueW, so both are reset on every pass.
        DWORD length = 256;
        DWORD type = 0;
        BYTE data[1024];
        DWORD size = sizeof(data);
        // The loop ends on the first failure, which after the last value is ERROR_NO_MORE_ITEMS.
        if (RegEnumValueW(key, i, name, &length, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        values.emplace_back(name, type, std::vector<BYTE>(data, data + size));
    }
    RegCloseKey(key);
    std::sort(values.begin(), values.end());
    return values;
}

// The program saves the three objects one after the other into one section
// and loads them back the same way: the general options, which store nothing
// of their own, must leave the others' values and the section's other values
// (the language) as they are.
TEST_F(OptionsOtherTest, TheThreeObjectsShareTheSectionWithoutLosingAValue)
{
    // Language is a value none of the three objects owns, and it must survive their saves.
    ASSERT_TRUE(Store(L"Language", 7));
    COptionsOther other;
    other.LastOpenedFrameIndex = 3;
    other.AllowMixedGroups = true;
    COptionsGeneral general;
    COptionsClock clock;
    clock.ShowSeconds = false;
    clock.TimeColor = 0x123456;
    other.Save();
    general.Save();
    clock.Save();
    // Snapshot after the three saves. Saving the loaded general options again must reproduce it
    // byte for byte.
    const std::wstring section = m_key.Path() + L"\\Options";
    const auto stored = SectionValues(section);
    ASSERT_FALSE(stored.empty());

    COptionsOther otherLoaded;
    COptionsGeneral generalLoaded;
    COptionsClock clockLoaded;
    otherLoaded.Load();
    generalLoaded.Load();
    clockLoaded.Load();
    EXPECT_EQ(otherLoaded.LastOpenedFrameIndex, 3);
    EXPECT_TRUE(otherLoaded.AllowMixedGroups);
    EXPECT_FALSE(clockLoaded.ShowSeconds);
    EXPECT_EQ(clockLoaded.TimeColor, 0x123456u);

    generalLoaded.Save();
    EXPECT_EQ(SectionValues(section), stored);
    EXPECT_EQ(GetProfileInt(L"Options", L"Language", 0), 7);
}

// The clock's copies are saved last, so the clock's place wins over the start-up copy.
TEST_F(OptionsOtherTest, ClockValuesWinWhenSavedInOrder)
{
    COptionsOther other;
    other.PosX = 10;
    other.SizeRoundWndPixels = 356;
    COptionsClock clock;
    clock.PosX = 300;
    clock.SizeRoundWndPixels = 500;
    // Other and clock both write PosX and SizeRoundWndPixels. Clock saves second, so 300 and 500
    // remain.
    other.Save();
    clock.Save();
    EXPECT_EQ(GetProfileInt(L"Options", L"PosX", 0), 300);
    EXPECT_EQ(GetProfileInt(L"Options", L"SizeRoundWndPixels", 0), 500);
}

TEST(AppOptions, RegisteredInstancesOrDefaults)
{
    // With nothing registered, each accessor returns a built-in object, and the same one on every
    // call.
    COptionsOther& defaultOther = AppOptionsOther();
    COptionsGeneral& defaultGeneral = AppOptionsGeneral();
    COptionsClock& defaultClock = AppOptionsClock();
    EXPECT_EQ(&AppOptionsClock(), &defaultClock);
    EXPECT_EQ(defaultClock.SizeRoundWndPixels, 356);

    COptionsOther other;
    COptionsGeneral general;
    COptionsClock clock;
    // Registering three objects redirects the accessors. Passing nullptr for all three restores
    // the same defaults as before.
    SetAppOptions(&other, &general, &clock);
    EXPECT_EQ(&AppOptionsOther(), &other);
    EXPECT_EQ(&AppOptionsGeneral(), &general);
    EXPECT_EQ(&AppOptionsClock(), &clock);

    SetAppOptions(nullptr, nullptr, nullptr);
    EXPECT_EQ(&AppOptionsOther(), &defaultOther);
    EXPECT_EQ(&AppOptionsGeneral(), &defaultGeneral);
    EXPECT_EQ(&AppOptionsClock(), &defaultClock);
}

} // namespace
