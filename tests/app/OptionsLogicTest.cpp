// The options dialog's rules that need no window: language list and switch,
// face pictures and schemes, the digital hours, hot-key codes and their
// registration, the band's character set.

#include "app/DigitalHours.h"
#include "app/DlgAbout.h"
#include "app/DlgOptions.h"
#include "app/FacePictures.h"
#include "app/HotKeyControl.h"
#include "app/LanguageSwitch.h"

#include "OptionsDialogSupport.h"

#include "common/ScratchFolder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdlib>

using apptest::CKeyHolder;
using apptest::Holds;
using apptest::kCtrlAltF5;
using apptest::kCtrlAltF6;
using apptest::kCtrlAltF7;
using testutil::CScratchFolder;

namespace {

// ---- Language list and switch ----

// A language folder with German (a file that loads), French (listed, no
// file), an Arabic entry and an entry of the built-in Russian id.
class LanguageFolder : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder.Write(L"index.txt", "de=1031,German,Deutsch\n"
                                     "fr=1036,French,Fran\xC3\xA7" "ais\n"
                                     "ar=1025,Arabic,Arabiya\n"
                                     "ru=1,Russian,Russkij\n");
        m_folder.Write(L"de.txt", "Cancel=Abbrechen\nGerman=Deutsch\n");
        m_folder.Write(L"ar.txt", "Cancel=Ilgha\n");
        m_folder.Write(L"ru.txt", "Cancel=Otmena\n");
        std::wstring error;
        ASSERT_TRUE(LoadLanguageIndexFrom(m_folder.Path(), m_index, error)) << error;
        m_language.LoadDefault();
    }

    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const LanguageChoice& choice : ListLanguageChoices(m_language, m_index, m_folder.Path()))
            texts.push_back(choice.text + L"=" + std::to_wstring(choice.id));
        return texts;
    }

    CScratchFolder m_folder;
    LanguageIndex m_index;
    CLanguage m_language;
};

TEST_F(LanguageFolder, ListsBuiltInLanguagesAndTheFilesThatLoad)
{
    // English in force: English names; French has no file; the entry of id 1 is the built-in Russian.
    m_language.m_nLanguage = 0;
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"English=0", L"Russian=1", L"Arabic=1025", L"German=1031"}));

    // The built-in Russian translates the names it knows, "Arabic" through "Arabic Language".
    m_language.m_nLanguage = 1;
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Английский=0", L"Русский=1", L"Арабский=1025",
                                                  L"Немецкий=1031"}));

    // A file language: names its file lacks stay English, its own name is the native one.
    LanguagePairs pairs;
    ASSERT_TRUE(LoadLanguageForSwitch(1031, m_index, m_folder.Path(), pairs));
    m_language.SetStrings(1031, pairs);
    m_language.m_nLanguage = 1031;
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"English=0", L"Russian=1", L"Arabic=1025", L"Deutsch=1031"}));
}

TEST_F(LanguageFolder, WithoutAnIndexOnlyTheBuiltInLanguagesAreListed)
{
    CScratchFolder empty;
    EXPECT_EQ(ListLanguageChoices(m_language, LanguageIndex(), empty.Path()).size(), 2u);
}

TEST_F(LanguageFolder, SwitchTellsTheWindowsTwiceAndPutsTheLanguageInForce)
{
    struct Case {
        int from;
        int to;
        std::wstring cancel; // "Cancel" after the switch
    } cases[] = {
        {0, 1, L"Отмена"},
        {1, 0, L"Cancel"},
        {0, 1031, L"Abbrechen"},
        {1031, 1, L"Отмена"},
    };
    for (const Case& c : cases) {
        m_language.LoadDefault();
        if (c.from == 1031) {
            LanguagePairs german;
            ASSERT_TRUE(LoadLanguageForSwitch(1031, m_index, m_folder.Path(), german));
            m_language.SetStrings(1031, german);
        }
        m_language.m_nLanguage = c.from;

        LanguagePairs pairs;
        ASSERT_TRUE(LoadLanguageForSwitch(c.to, m_index, m_folder.Path(), pairs));
        std::vector<std::pair<int, int>> told; // (id in force while told, previous id)
        ASSERT_TRUE(ApplyLanguageSwitch(m_language, c.to, pairs,
                                        [&](int previous) { told.emplace_back(m_language.m_nLanguage, previous); }));
        // First with the id 0 (texts turn back into English), then in the new language.
        EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, c.from}, {c.to, 0}})) << c.from << " -> " << c.to;
        EXPECT_EQ(m_language.m_nLanguage, c.to);
        std::wstring cancel = L"Cancel";
        m_language.Translate(cancel);
        EXPECT_EQ(cancel, c.cancel) << c.from << " -> " << c.to;
    }
}

TEST_F(LanguageFolder, LanguageThatCannotBeHadIsRefusedBeforeAnythingChanges)
{
    // French is listed without a file; 1040 is not listed at all; German's file went away.
    LanguagePairs pairs;
    EXPECT_FALSE(LoadLanguageForSwitch(1036, m_index, m_folder.Path(), pairs));
    EXPECT_FALSE(LoadLanguageForSwitch(1040, m_index, m_folder.Path(), pairs));
    DeleteFileW((m_folder.Path() + L"de.txt").c_str());
    EXPECT_FALSE(LoadLanguageForSwitch(1031, m_index, m_folder.Path(), pairs));
    EXPECT_TRUE(LoadLanguageForSwitch(0, m_index, m_folder.Path(), pairs));
    EXPECT_TRUE(pairs.empty());
}

TEST_F(LanguageFolder, RefusedDictionaryLeavesTheOldLanguageInForce)
{
    m_language.m_nLanguage = 1;
    std::vector<int> told;
    EXPECT_FALSE(ApplyLanguageSwitch(m_language, 1031, {}, [&](int) { told.push_back(m_language.m_nLanguage); }));
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    EXPECT_EQ(m_language.m_nLanguage, 1);
    std::wstring cancel = L"Cancel";
    EXPECT_TRUE(m_language.Translate(cancel));
    EXPECT_EQ(cancel, L"Отмена");
}

// ---- Face pictures and schemes ----

TEST(FacePictures, SchemeFollowsThePictureOnlyWhileTheColoursAreBuiltIn)
{
    FaceColors userChanged = kLightPictureScheme;
    userChanged[2] = 0x123456;
    struct Case {
        double luminance;
        FaceColors before;
        bool switched;
        FaceColors after;
    } cases[] = {
        {0.1, kLightPictureScheme, true, kDarkPictureScheme},
        {0.5, kLightPictureScheme, true, kDarkPictureScheme},
        {0.1, kDarkPictureScheme, false, kDarkPictureScheme},
        {0.9, kDarkPictureScheme, true, kLightPictureScheme},
        {0.9, kLightPictureScheme, false, kLightPictureScheme},
        {0.1, userChanged, false, userChanged},
    };
    for (const Case& c : cases) {
        FaceColors colors = c.before;
        EXPECT_EQ(SwitchSchemeForPicture(c.luminance, colors), c.switched) << c.luminance;
        EXPECT_EQ(colors, c.after) << c.luminance;
    }
}

TEST(FacePictures, ListsPicturesByNameWithoutRegardToCase)
{
    CScratchFolder folder;
    folder.Write(L"b.PNG", "x");
    folder.Write(L"A.jpg", "x");
    folder.Write(L"c.txt", "x");
    folder.Write(L"d.Gif", "x");
    folder.Write(L"e.bmp.bak", "x");
    folder.MakeFolder(L"a-folder.png");
    std::vector<std::wstring> names;
    ASSERT_TRUE(ListFacePictures(folder.Path(), names));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A.jpg", L"b.PNG", L"d.Gif"}));
    EXPECT_EQ(WithBackslashes(L"C:/a/b.png"), L"C:\\a\\b.png");
}

// ---- Digital hours ----

TEST(DigitalHours, SpinAddsOrTakesAnHourWithinTheRange)
{
    const struct {
        const wchar_t* text;
        int delta; // -1: up arrow
        bool number;
        const wchar_t* after;
    } cases[] = {
        {L"5", -1, true, L"6"},
        {L"5", 1, true, L"4"},
        {L"1", 1, true, L"1"},
        {L" -40 ", -1, true, L"1"},
        {L"596523", -1, true, L"596523"},
        {L"2147483647", -1, true, L"596523"},
        {L"-2147483648", 1, true, L"1"},
        {L"4294967296", 1, true, L"596523"},
        {L"99999999999999999999", 1, false, L"99999999999999999999"},
        {L"12h", -1, false, L"12h"},
        {L"", -1, false, L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(SpinHoursText(text, c.delta), c.number) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

TEST(DigitalHours, OkStoresHoursTheOptionsCanLoad)
{
    const struct {
        const wchar_t* text;
        int showAlarmTime;
        int stored;
    } cases[] = {
        {L"0", 0, 0},          {L"0", 2, 12},         {L"-3", 1, 12},        {L"-3", 0, -3},
        {L"24", 1, 24},        {L"x", 0, 0},          {L"x", 1, 12},         {L"596523", 1, 596523},
        {L"700000", 1, 596523}, {L"-700000", 0, -596523}, {L"4294967296", 1, 596523}, {L"99999999999999999999", 2, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoursForOptions(c.text, c.showAlarmTime), c.stored) << c.text << " " << c.showAlarmTime;
    // The clock counts the interval in seconds in an int: the largest one stored must fit.
    EXPECT_LE(static_cast<long long>(HoursForOptions(L"99999999999", 1)) * 3600, INT_MAX);
}

// ---- Hot keys ----

TEST(HotKeyCodes, StoredAndControlValuesConvertBothWays)
{
    const struct {
        DWORD stored;
        WORD control;
    } cases[] = {
        {0x00030051, 0x0651}, // Ctrl+Alt+Q
        {0x00020074, 0x0274}, // Ctrl+F5
        {0x00040070, 0x0170}, // Shift+F1
        {0x00070041, 0x0741}, // Ctrl+Shift+Alt+A
        {0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredToHotKeyControl(c.stored), c.control) << std::hex << c.stored;
        EXPECT_EQ(HotKeyControlToStored(c.control), c.stored) << std::hex << c.control;
    }
    // The extended-key flag of the control is not carried over.
    EXPECT_EQ(HotKeyControlToStored(MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_EXT)), 0x00020074u);
}

class HotKeyRegistration : public testing::Test {
protected:
    void SetUp() override
    {
        m_clock = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_clock);
    }
    void TearDown() override
    {
        for (int id = 0; id < 8; ++id)
            UnregisterHotKey(m_clock, id);
        DestroyWindow(m_clock);
    }
    HWND m_clock = nullptr;
};

TEST_F(HotKeyRegistration, NewKeyReplacesTheOldOne)
{
    ASSERT_TRUE(RegisterHotKey(m_clock, 2, HIWORD(kCtrlAltF5), LOWORD(kCtrlAltF5)));
    DWORD option = kCtrlAltF5;
    EXPECT_EQ(ApplyHotKey(m_clock, 2, kCtrlAltF6, option), HotKeyApplied::Applied);
    EXPECT_EQ(option, kCtrlAltF6);
    // F5 is free again; F6 is held under id 2.
    EXPECT_TRUE(RegisterHotKey(m_clock, 3, HIWORD(kCtrlAltF5), LOWORD(kCtrlAltF5)));
    EXPECT_TRUE(Holds(m_clock, 2));

    option = 0;
    EXPECT_EQ(ApplyHotKey(m_clock, 4, 0, option), HotKeyApplied::Unchanged);
    EXPECT_EQ(ApplyHotKey(nullptr, 4, kCtrlAltF7, option), HotKeyApplied::NoClock);
    EXPECT_EQ(option, 0u);
}

TEST_F(HotKeyRegistration, RefusedKeyKeepsTheOldOneRegisteredAndStored)
{
    ASSERT_TRUE(RegisterHotKey(m_clock, 2, HIWORD(kCtrlAltF5), LOWORD(kCtrlAltF5)));
    CKeyHolder other({kCtrlAltF6});
    ASSERT_EQ(other.Held(), 1);
    DWORD option = kCtrlAltF5;
    EXPECT_EQ(ApplyHotKey(m_clock, 2, kCtrlAltF6, option), HotKeyApplied::CannotRegister);
    // What the menu shows is what the clock holds: the old key, under its id.
    EXPECT_EQ(option, kCtrlAltF5);
    EXPECT_TRUE(Holds(m_clock, 2));
    EXPECT_EQ(HotKeyFailureText(HotKeyApplied::CannotRegister, kCtrlAltF5, kCtrlAltF6),
              L"Cannot register short cut Ctrl+Alt+F6 for the clock window");
}

TEST_F(HotKeyRegistration, KeyThatCannotBeHadBackIsStoredAsNone)
{
    // The clock holds F7 under the id although the option says F5, and
    // another program holds F5 and F6: neither the new key nor the old one
    // can be registered once F7 is let go.
    ASSERT_TRUE(RegisterHotKey(m_clock, 2, HIWORD(kCtrlAltF7), LOWORD(kCtrlAltF7)));
    CKeyHolder other({kCtrlAltF5, kCtrlAltF6});
    ASSERT_EQ(other.Held(), 2);
    DWORD option = kCtrlAltF5;
    EXPECT_EQ(ApplyHotKey(m_clock, 2, kCtrlAltF6, option), HotKeyApplied::CannotRegisterLost);
    EXPECT_EQ(option, 0u);
    EXPECT_FALSE(Holds(m_clock, 2));
}

TEST_F(HotKeyRegistration, KeyThatCannotBeLetGoChangesNothing)
{
    DWORD option = kCtrlAltF5; // never registered
    EXPECT_EQ(ApplyHotKey(m_clock, 2, kCtrlAltF6, option), HotKeyApplied::CannotUnregister);
    EXPECT_EQ(option, kCtrlAltF5);
    EXPECT_FALSE(Holds(m_clock, 2));
    EXPECT_EQ(HotKeyFailureText(HotKeyApplied::CannotUnregister, kCtrlAltF5, kCtrlAltF6),
              L"Cannot unregister short cut Ctrl+Alt+F5 of the clock window");
}

// ---- Band and About texts ----

TEST(OptionsBand, CharsetFollowsTheUserLanguage)
{
    const struct {
        LANGID language;
        BYTE charset;
    } cases[] = {
        {0x0419, 204}, {0x0402, 204}, {0x0C1A, 204}, {0x0426, 186}, {0x0408, 161}, {0x041F, 162},
        {0x0415, 238}, {0x081A, 238}, {0x0412, 129}, {0x0411, 128}, {0x0409, 0},   {0x0407, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCharsetForLanguage(c.language), c.charset) << std::hex << c.language;
}

// Run once more by ctest as a Russian user (run-russian-user.sh), which names
// the user language that must come through.
TEST(OptionsBand, CharsetOfThisRunFollowsTheUsersLanguage)
{
    const LANGID user = GetUserDefaultLangID();
    if (const char* expected = std::getenv("MORAVANTIS_TEST_USER_LANGID")) {
        ASSERT_EQ(user, static_cast<LANGID>(std::strtoul(expected, nullptr, 16)));
    }
    if (user != 0x0419 && user != 0x0409)
        GTEST_SKIP() << "user language " << std::hex << user;
    EXPECT_EQ(GetBandCharset(), user == 0x0419 ? RUSSIAN_CHARSET : ANSI_CHARSET);
}

TEST(AboutTexts, VersionLineAndNoticeFollowTheLanguage)
{
    CLanguage& language = AppLanguage();
    const CLanguage saved = language;
    language.LoadDefault();
    language.m_nLanguage = 0;
    EXPECT_EQ(GetAboutVersionLine(L"6.0.1.25"), L"Version: 6.0.1.25, 64-bit");
    language.m_nLanguage = 1;
    EXPECT_EQ(GetAboutVersionLine(L"6.0.1.25"), L"Версия: 6.0.1.25, 64-разрядная");
    language = saved;
    // The Russian notice for the built-in Russian alone; a language file keeps the English one.
    EXPECT_EQ(GetMakerNotice(0), L"Copyright \u00A9 Talvori Software. All rights reserved.");
    EXPECT_EQ(GetMakerNotice(1), L"\u00A9 Talvori Software. Все права защищены.");
    EXPECT_EQ(GetMakerNotice(1031), L"Copyright \u00A9 Talvori Software. All rights reserved.");
}

} // namespace
