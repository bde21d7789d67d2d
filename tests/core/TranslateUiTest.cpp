/*
 * Tests the translation of dialog texts, menu items, command-bar menus and toolbar controls
 * against a CLanguage dictionary. The test resources use the ids from TranslateUiTestIds.h. A
 * language is either the built-in Russian one (number 1) or a custom one built from exact pairs
 * (number 7). Switching m_nLanguage to 0 and translating again must bring the English texts back.
 * Each test reads the texts back from the real windows, menus and command-bar models, so it checks
 * what the user would see and not only what the translation calls return.
 */
#include "core/TranslateUi.h"

#include "core/Language.h"
#include "framework/CommandBars.h"
#include "framework/WndToolBar.h"

#include "TranslateUiTestIds.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// LoadDefault fills the built-in dictionaries, and number 1 selects the Russian one that the tests
// below expect.
CLanguage BuiltInRussian()
{
    CLanguage language;
    language.LoadDefault();
    language.m_nLanguage = 1;
    return language;
}

// A file language with exactly these pairs.
CLanguage Custom(const LanguagePairs& pairs)
{
    // SetStrings stores the pairs under language number 7, and m_nLanguage is set to the same
    // number so that those pairs are the ones in force. EXPECT_TRUE reports a failed load without
    // stopping the test.
    CLanguage language;
    EXPECT_TRUE(language.SetStrings(7, pairs));
    language.m_nLanguage = 7;
    return language;
}

// The buffer starts zeroed, so a null or missing window reads as an empty string. Texts longer
// than 255 characters would be cut.
std::wstring TextOf(HWND hwnd)
{
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// Looks the item up by command id by default; pass MF_BYPOSITION to read the item at an index
// instead.
std::wstring MenuText(HMENU menu, UINT id, UINT flags = MF_BYCOMMAND)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, id, text, 256, flags);
    return text;
}

// Returns TRUE only for WM_INITDIALOG so that the default focus is set. Every other message gets
// FALSE and the default dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The test dialog, made from its template and destroyed at the end.
class CTestDialog {
public:
    // Creates a modeless dialog from IDD_TT_DIALOG with no owner. The tests check Get() against
    // null before they use it.
    CTestDialog()
        : m_hWnd(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TT_DIALOG), nullptr,
                                    PlainDialogProc, 0))
    {
    }
    ~CTestDialog()
    {
        if (m_hWnd)
            DestroyWindow(m_hWnd);
    }
    HWND Get() const { return m_hWnd; }
    std::wstring Item(int id) const { return TextOf(GetDlgItem(m_hWnd, id)); }

private:
    HWND m_hWnd;
};

// The id 4242 has no control, so TranslateDialog must skip ids it cannot find. IDC_TT_NOT_LISTED
// is left out of the list on purpose, so it shows that unlisted controls keep their text.
const int kListedIds[] = {IDC_TT_LANGUAGE, IDC_TT_FOLDER, IDC_TT_EMPTY, IDC_TT_UNKNOWN, IDC_TT_COLONS,
                          IDC_TT_SAVE_TO, 4242 /* no such control */};

class CWndHost : public CWindow {
public:
    // Only the class name is set before registering the class. The result is false if either the
    // registration or the creation of the 600×200 popup fails.
    bool CreateHost()
    {
        WNDCLASSEXW wc{};
        wc.lpszClassName = L"TranslateUiTestHost";
        return RegisterWindowClass(wc) &&
               Create(0, L"TranslateUiTestHost", L"Host", WS_POPUP, 0, 0, 600, 200, nullptr, 0);
    }
};

} // namespace

TEST(TranslateControlText, KeepsTheMnemonicAndOneColon)
{
    // The comments on the pairs give the index of the "&" in the source text and the length of the
    // translation, which together decide where the mnemonic lands.
    const CLanguage language = Custom({
        {L"Application language", L"Язык программы"},
        {L"Save To", L"Speichern unter"},
        {L"Close", L"Zuma"},   // "&" at 3, translation of 4: front
        {L"Closed", L"Zumac"}, // "&" at 3, translation of 5: stays at 3
        {L"Filter", L"Фильтр::"},
        {L"Go", L"&Los"},
        {L"Nothing", L""},
    });
    struct Case {
        const wchar_t* text;
        // A null expected value means the lookup must fail and out must keep "untouched", so a
        // miss never writes to out.
        const wchar_t* expected; // null: not translated
    } cases[] = {
        {L"&Application language:", L"&Язык программы:"},
        {L"Save &To", L"Speic&hern unter"},
        {L"Clo&se", L"&Zuma"},
        {L"Clo&sed", L"Zum&ac"},
        {L"Filter", L"Фильтр"},    // the translation's colons go too
        {L"Filter::", L"Фильтр:"}, // looked up bare, one colon back
        {L"F&ilter:", L"Ф&ильтр:"},
        {L"&Go", L"&&Los"}, // the translation's own "&" stays beside the one put back
        {L"&Nothing", L"&"},
        {L"Not in the dictionary", nullptr},
        {L"Application language ", nullptr},
        {L"", nullptr},
    };
    for (const Case& c : cases) {
        std::wstring out = L"untouched";
        // The text is looked up without its "&" and trailing colons; one colon is put back only if
        // the source had any.
        bool found = TranslateControlText(language, c.text, out);
        EXPECT_EQ(found, c.expected != nullptr) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(out, c.expected ? c.expected : L"untouched") << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(TranslateDialog, PutsTheCaptionAndListedControlsIntoRussian)
{
    CLanguage russian = BuiltInRussian();
    CTestDialog dialog;
    ASSERT_NE(dialog.Get(), nullptr);

    // The list is passed together with its length, and the 4242 entry must not stop the walk over
    // the other ids.
    TranslateDialog(russian, dialog.Get(), kListedIds, std::size(kListedIds));

    EXPECT_EQ(TextOf(dialog.Get()), L"Настройки");
    EXPECT_EQ(dialog.Item(IDC_TT_LANGUAGE), L"&Язык приложения:");
    EXPECT_EQ(dialog.Item(IDC_TT_FOLDER), L"Перейти в папку");
    // An empty control text stays empty, and a text that is in no dictionary stays as it was.
    EXPECT_EQ(dialog.Item(IDC_TT_EMPTY), L"");
    EXPECT_EQ(dialog.Item(IDC_TT_UNKNOWN), L"Not in any dictionary");
    // "Filter::" loses both colons for the lookup and gets one back after the translated text.
    EXPECT_EQ(dialog.Item(IDC_TT_COLONS), L"Фильтр:");
    EXPECT_EQ(dialog.Item(IDC_TT_SAVE_TO), L"Save &To");
    EXPECT_EQ(dialog.Item(IDC_TT_NOT_LISTED), L"Filter") << "only the listed controls";
}

TEST(TranslateDialog, RevertsToEnglishAtLanguageZeroAndLeavesEnglishAlone)
{
    CLanguage language = BuiltInRussian();
    language.m_nLanguage = 0;
    CTestDialog dialog;
    ASSERT_NE(dialog.Get(), nullptr);

    // English texts are no keys of the reverse map: a fresh dialog stays as it is.
    TranslateDialog(language, dialog.Get(), kListedIds, std::size(kListedIds));
    // At language 0 the lookup goes through the reverse map, keyed by the translated texts.
    EXPECT_EQ(TextOf(dialog.Get()), L"Options");
    EXPECT_EQ(dialog.Item(IDC_TT_LANGUAGE), L"&Application language:");
    EXPECT_EQ(dialog.Item(IDC_TT_COLONS), L"Filter::");

    language.m_nLanguage = 1;
    TranslateDialog(language, dialog.Get(), kListedIds, std::size(kListedIds));
    ASSERT_EQ(dialog.Item(IDC_TT_LANGUAGE), L"&Язык приложения:");

    language.m_nLanguage = 0;
    // Translating back needs the Russian text now in the controls to be a key of the reverse map.
    TranslateDialog(language, dialog.Get(), kListedIds, std::size(kListedIds));
    EXPECT_EQ(TextOf(dialog.Get()), L"Options");
    EXPECT_EQ(dialog.Item(IDC_TT_LANGUAGE), L"&Application language:");
    EXPECT_EQ(dialog.Item(IDC_TT_FOLDER), L"Go to folder");
    // The round trip keeps only one colon, so "Filter::" comes back as "Filter:".
    EXPECT_EQ(dialog.Item(IDC_TT_COLONS), L"Filter:");
}

TEST(TranslateDialog, NullDialogOrListDoesNothing)
{
    CLanguage russian = BuiltInRussian();
    CTestDialog dialog;
    ASSERT_NE(dialog.Get(), nullptr);
    // A null dialog, or a null id list even with a count of 3, must leave everything unchanged.
    TranslateDialog(russian, nullptr, kListedIds, std::size(kListedIds));
    TranslateDialog(russian, dialog.Get(), nullptr, 3);
    EXPECT_EQ(TextOf(dialog.Get()), L"Options");
    EXPECT_EQ(dialog.Item(IDC_TT_FOLDER), L"Go to folder");
}

TEST(TranslateMenuItem, TakesTheResourceTextAndKeepsTheShortcutPart)
{
    CLanguage russian = BuiltInRussian();
    // The popup menu is taken from the first submenu of the loaded menu bar. The bar is destroyed
    // at the end of the test, which frees the submenu with it.
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TT_POPUP));
    ASSERT_NE(bar, nullptr);
    HMENU menu = GetSubMenu(bar, 0);

    // The arguments are the command id of the item, the string resource id with the new text, and
    // an optional suffix; nullptr means no suffix.
    EXPECT_TRUE(TranslateMenuItem(russian, menu, ID_TT_SHOW, IDS_TT_SHOW, nullptr));
    EXPECT_TRUE(TranslateMenuItem(russian, menu, ID_TT_OPTIONS, IDS_TT_OPTIONS, L"..."));
    EXPECT_TRUE(TranslateMenuItem(russian, menu, ID_TT_UNKNOWN_TAB, IDS_TT_UNKNOWN_TAB, nullptr));
    EXPECT_TRUE(TranslateMenuItem(russian, menu, ID_TT_PLAIN, IDS_TT_PLAIN, nullptr));

    // The whole current text is in the dictionary, so its shortcut part comes translated.
    EXPECT_EQ(MenuText(menu, ID_TT_SHOW), L"Показать главное окно\tДвойной щелчок");
    EXPECT_EQ(MenuText(menu, ID_TT_OPTIONS), L"Настройки...");
    // The tab and everything after it come from the item's current text when that text is not
    // found whole in the dictionary.
    EXPECT_EQ(MenuText(menu, ID_TT_UNKNOWN_TAB), L"Настройки\tCtrl+Q");
    EXPECT_EQ(MenuText(menu, ID_TT_PLAIN), L"Перейти в папку");
    // The item count and the first id stay the same, so the items are changed in place and never
    // removed or added.
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(ID_TT_SHOW));
    DestroyMenu(bar);
}

TEST(TranslateMenuItem, MissingItemChangesNothingAndMissingStringFails)
{
    CLanguage russian = BuiltInRussian();
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TT_POPUP));
    ASSERT_NE(bar, nullptr);
    HMENU menu = GetSubMenu(bar, 0);

    // An id with no item in the menu still counts as success, and the menu is not touched.
    EXPECT_TRUE(TranslateMenuItem(russian, menu, ID_TT_MISSING, IDS_TT_SHOW, nullptr));
    // A string id with no resource, or a null menu, gives false.
    EXPECT_FALSE(TranslateMenuItem(russian, menu, ID_TT_SHOW, IDS_TT_NONE, nullptr));
    EXPECT_FALSE(TranslateMenuItem(russian, nullptr, ID_TT_SHOW, IDS_TT_SHOW, nullptr));
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(MenuText(menu, ID_TT_SHOW), L"Show Main Window\tDouble Click");
    // The item at position 3 still reads "Plain", so none of the failing calls wrote to it.
    EXPECT_EQ(MenuText(menu, 3, MF_BYPOSITION), L"Plain");

    // English: the resource text with the item's own shortcut part.
    CLanguage english;
    english.LoadDefault();
    // English uses the resource text as it is, then the suffix, then the item's own "\tCtrl+Q".
    EXPECT_TRUE(TranslateMenuItem(english, menu, ID_TT_UNKNOWN_TAB, IDS_TT_UNKNOWN_TAB, L"..."));
    EXPECT_EQ(MenuText(menu, ID_TT_UNKNOWN_TAB), L"Options...\tCtrl+Q");
    DestroyMenu(bar);
}

TEST(TranslateCommandBars, WalksThreeLevelsBothWaysAndTheMenuFollows)
{
    CWndHost host;
    ASSERT_TRUE(host.CreateHost());
    CCommandBars bars(host.GetHwnd());
    // Loads the three-level menu into the model: the bar, the File popup, and the Recent popup
    // inside File.
    ASSERT_TRUE(bars.LoadMenuBar(IDR_TT_BAR, L"Test"));
    CMenuModel* bar = bars.GetMenuBar();
    CMenuModel* file = bar->GetAt(0)->GetPopup();
    CMenuModel* recent = file->GetAt(1)->GetPopup();
    ASSERT_NE(recent, nullptr);

    CLanguage language = Custom({{L"&File", L"&Datei"},
                                 {L"E&xit", L"&Beenden"},
                                 {L"&Recent", L"&Zuletzt"},
                                 {L"&Clear", L"&Leeren"},
                                 {L"&Help", L"&Hilfe"},
                                 {L"&About", L"Ü&ber"}});
    // Every level is walked. The shortcut text of the Exit item is kept apart from its caption and
    // must come through the walk unchanged.
    TranslateCommandBars(language, &bars);

    EXPECT_EQ(bar->GetAt(0)->GetCaption(), L"&Datei");
    EXPECT_EQ(file->GetAt(0)->GetCaption(), L"&Beenden");
    EXPECT_EQ(file->GetAt(0)->GetShortcutText(), L"Alt+F4");
    EXPECT_EQ(file->GetAt(1)->GetCaption(), L"&Zuletzt");
    EXPECT_EQ(recent->GetAt(0)->GetCaption(), L"&Leeren");
    EXPECT_EQ(bar->GetAt(1)->GetCaption(), L"&Hilfe");
    EXPECT_EQ(bar->GetAt(1)->GetPopup()->GetAt(0)->GetCaption(), L"Ü&ber");

    // The frame's real menu shows the new captions.
    HMENU menu = GetMenu(host.GetHwnd());
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), L"&Datei");
    HMENU fileMenu = GetSubMenu(menu, 0);
    // The frame's HMENU shows the caption and the shortcut joined by a tab.
    EXPECT_EQ(MenuText(fileMenu, ID_TT_EXIT), L"&Beenden\tAlt+F4");
    EXPECT_EQ(MenuText(GetSubMenu(fileMenu, 1), ID_TT_CLEAR), L"&Leeren");

    language.m_nLanguage = 0;
    // fileMenu was taken before this call, so the revert must update that same menu and not
    // replace it.
    TranslateCommandBars(language, &bars);
    EXPECT_EQ(bar->GetAt(0)->GetCaption(), L"&File");
    EXPECT_EQ(recent->GetAt(0)->GetCaption(), L"&Clear");
    EXPECT_EQ(MenuText(fileMenu, ID_TT_EXIT), L"E&xit\tAlt+F4");
}

TEST(TranslateCommandBars, BuiltInRussianCaptionRevertsAndNullBarsAreLeft)
{
    CWndHost host;
    ASSERT_TRUE(host.CreateHost());
    CCommandBars bars(host.GetHwnd());
    CLanguage language = BuiltInRussian();
    // A null pointer, and command bars that have no menu bar loaded yet, are both left without any
    // error.
    TranslateCommandBars(language, nullptr);
    TranslateCommandBars(language, &bars); // no menu bar yet

    ASSERT_TRUE(bars.LoadMenuBar(IDR_TT_BAR, L"Test"));
    TranslateCommandBars(language, &bars);
    EXPECT_EQ(bars.GetMenuBar()->GetAt(0)->GetCaption(), L"&Файл");
    language.m_nLanguage = 0;
    TranslateCommandBars(language, &bars);
    EXPECT_EQ(bars.GetMenuBar()->GetAt(0)->GetCaption(), L"&File");
}

TEST(TranslateToolBar, SetsTooltipsAndDescriptionsAndSparesCheckBoxCaptions)
{
    CWndHost host;
    ASSERT_TRUE(host.CreateHost());
    CWndToolBar toolBar;
    ASSERT_TRUE(toolBar.CreateToolBar(host.GetHwnd(), 1));
    // The 0 is a separator and gets no control, so six ids make five controls.
    const UINT ids[] = {ID_TT_BEGIN_DATE, 0, ID_TT_MONTH, ID_TT_THREE, ID_TT_NO_STRING, ID_TT_MARKS};
    ASSERT_TRUE(toolBar.SetButtons(ids, std::size(ids)));
    ASSERT_TRUE(toolBar.SetCheckBox(ID_TT_MARKS));
    CMenuModel& controls = toolBar.GetControls();
    // Before translating, the test changes some texts so that it can see which ones the
    // translation overwrites and which it keeps.
    ASSERT_EQ(controls.GetCount(), 5u);

    CBarControl* month = controls.FindControl(ID_TT_MONTH);
    CBarControl* three = controls.FindControl(ID_TT_THREE);
    CBarControl* noString = controls.FindControl(ID_TT_NO_STRING);
    CBarControl* marks = controls.FindControl(ID_TT_MARKS);
    month->SetDescription(L"old");
    three->SetCaption(L"three");
    const std::wstring threeTooltip = three->GetTooltip();
    noString->SetCaption(L"custom");
    marks->SetCaption(L"Draw marks");

    CLanguage language = Custom({{L"Filter begin date.", L"Startdatum des Filters."},
                                 {L"Filter begin date", L"Startdatum"},
                                 {L"Filter - Month", L"Filter - Monat"},
                                 {L"Marks shown", L"Marken sichtbar"},
                                 {L"Marks", L"Marken"},
                                 {L"Two", L"Zwei"}});
    // The null call afterwards must do nothing.
    TranslateToolBar(language, &toolBar);
    TranslateToolBar(language, nullptr);

    CBarControl* begin = controls.FindControl(ID_TT_BEGIN_DATE);
    // The caption and tooltip both come from "Filter begin date"; the description comes from the
    // text with the full stop.
    EXPECT_EQ(begin->GetCaption(), L"Startdatum");
    EXPECT_EQ(begin->GetTooltip(), L"Startdatum");
    EXPECT_EQ(begin->GetDescription(), L"Startdatum des Filters.");

    EXPECT_EQ(month->GetCaption(), L"Filter - Monat");
    EXPECT_EQ(month->GetTooltip(), L"Filter - Monat");
    // The earlier description "old" is cleared to empty, so a missing description piece still
    // overwrites the field.
    EXPECT_EQ(month->GetDescription(), L"");

    // The text of ID_TT_THREE is expected to split into three pieces, and such a control keeps its
    // caption and tooltip. A control whose id has no string keeps its custom caption.
    EXPECT_EQ(three->GetCaption(), L"three") << "three pieces: left alone";
    EXPECT_EQ(three->GetTooltip(), threeTooltip);
    EXPECT_EQ(noString->GetCaption(), L"custom");

    // The check box keeps its own caption, while its tooltip and description are translated.
    EXPECT_EQ(marks->GetCaption(), L"Draw marks");
    EXPECT_EQ(marks->GetTooltip(), L"Marken");
    EXPECT_EQ(marks->GetDescription(), L"Marken sichtbar");

    // The button itself shows the translated text.
    wchar_t text[128] = {};
    // TB_GETBUTTONTEXTW reads the toolbar button itself, which shows that the new caption reached
    // the window as well as the model.
    toolBar.SendMessage(TB_GETBUTTONTEXTW, ID_TT_MONTH, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Filter - Monat");
}
