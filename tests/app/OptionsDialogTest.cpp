// The Options dialog and its pages, driven as a user drives them: the page
// tree, OK and Cancel, the language switch, the face picture and colours, the
// digital face's values and the hot keys.

#include "OptionsDialogSupport.h"

#include "app/DlgOptions.h"
#include "app/FacePictures.h"
#include "core/Paths.h"
#include "framework/Dpi.h"
#include "framework/Profile.h"
#include "res/resource.h"

#include <commctrl.h>
#include <windowsx.h>


using apptest::CKeyHolder;
using apptest::DialogTest;
using apptest::Holds;
using apptest::kCtrlAltF5;
using apptest::kCtrlAltF6;
using apptest::Events;
using apptest::kShowHideKey;
using apptest::MakeBmp;

namespace {

// Hot-key control form of Ctrl+Alt+F5: low byte is the virtual key, high byte the HOTKEYF_ flags,
// so this is 0x0674. The stored option form kCtrlAltF5 keeps modifiers in the high word instead,
// which is why both constants exist.
constexpr WORD kControlCtrlAltF5 = MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_ALT);
constexpr WORD kControlCtrlAltF6 = MAKEWORD(VK_F6, HOTKEYF_CONTROL | HOTKEYF_ALT);

// The pages' windows, in tree order.
std::vector<HWND> Pages(const CDlgOptions& dialog)
{
    // The order must match the tree, because Shown and SelectTreeItem index by position. A page
    // that was never made gives a null handle here.
    return {dialog.m_pageGeneral.GetHwnd(), dialog.m_pageRound.GetHwnd(), dialog.m_pageDigital.GetHwnd(),
            dialog.m_pageShortcuts.GetHwnd()};
}

std::vector<bool> Shown(const CDlgOptions& dialog)
{
    std::vector<bool> shown;
    // A null page counts as hidden, so Shown still works when a page failed to be created.
    for (HWND page : Pages(dialog))
        shown.push_back(page && IsWindowVisible(page));
    return shown;
}

HWND Tree(const CDlgOptions& dialog) { return GetDlgItem(dialog.GetHwnd(), IDC_OPTIONS_PAGES); }

std::wstring SelectedTitle(const CDlgOptions& dialog)
{
    HWND tree = Tree(dialog);
    // The zeroed buffer makes the result empty when nothing is selected or the read fails.
    wchar_t text[128] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = text;
    item.cchTextMax = 128;
    TreeView_GetItem(tree, &item);
    return text;
}

// Counts every item, so a page that was not made shows up as one item fewer.
int TreeItems(const CDlgOptions& dialog) { return static_cast<int>(TreeView_GetCount(Tree(dialog))); }

// Selects the n-th tree item as a click does.
void SelectTreeItem(const CDlgOptions& dialog, int n)
{
    HWND tree = Tree(dialog);
    // Walks siblings from the root, so this assumes a flat tree. An index past the end leaves item
    // null, which clears the selection.
    HTREEITEM item = TreeView_GetRoot(tree);
    for (int i = 0; i < n && item; ++i)
        item = TreeView_GetNextSibling(tree, item);
    // TreeView_SelectItem raises the same selection-change notifications as a click, so the dialog
    // swaps pages as it would for a user.
    TreeView_SelectItem(tree, item);
}

void SetHotKey(const CDlgOptions& dialog, int index, WORD value)
{
    // The index is the hot-key slot. The tests use slot 0 for ShortCutShow, 2 for
    // ShortCutNewAlarm5 and 7 for ShortCutNewAlarm2Hour. The value must be in control form, not
    // stored form.
    SendMessageW(dialog.m_pageShortcuts.m_hotKeys[index].GetHwnd(), HKM_SETHOTKEY, value, 0);
}

WORD HotKeyShown(const CDlgOptions& dialog, int index)
{
    // The control answers in control form, with 0 meaning no key.
    return static_cast<WORD>(SendMessageW(dialog.m_pageShortcuts.m_hotKeys[index].GetHwnd(), HKM_GETHOTKEY, 0, 0));
}

// Chooses the language with the id in the General page's list, as a user does.
bool ChooseLanguage(const CDlgOptions& dialog, int id)
{
    HWND combo = GetDlgItem(dialog.m_pageGeneral.GetHwnd(), IDC_GENERAL_LANGUAGE);
    const int count = ComboBox_GetCount(combo);
    for (int i = 0; i < count; ++i) {
        // Matches on item data, the language id, rather than on text, because item texts change
        // with the language in force.
        if (static_cast<int>(ComboBox_GetItemData(combo, i)) == id) {
            // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog only sees this choice when it
            // reads the selection on OK.
            ComboBox_SetCurSel(combo, i);
            return true;
        }
    }
    // False means the id is not offered in the list at all.
    return false;
}

// What the broadcast brought: the clock's option refreshes and the view's hints.
std::vector<std::wstring> Broadcasts()
{
    std::vector<std::wstring> told;
    for (const std::wstring& event : Events()) {
        // Repaints are dropped so only option refreshes and view hints remain, in the order they
        // were recorded.
        if (event != L"clock paint")
            told.push_back(event);
    }
    return told;
}

// A common dialog over the Options dialog: whether the Options dialog was
// disabled while it showed, and the button that ends it.
struct CommonDialogVisit {
    // The command posted to the common dialog: IDOK accepts it, IDCANCEL dismisses it.
    int endWith = IDOK;
    bool seen = false;
    bool ownerDisabled = false;
};
// Global because a timer callback gets no context pointer; each use resets it first.
CommonDialogVisit g_visit;

// Ends the system's dialog of this thread (one that is no window of ours) once it shows.
void CALLBACK EndCommonDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    // Runs on a 20 ms timer while the common dialog's modal loop is pumping. Until that dialog
    // appears it simply returns and waits for the next tick.
    for (HWND hwnd : DialogTest::ThreadWindows()) {
        wchar_t name[16] = {};
        GetClassNameW(hwnd, name, 16);
        // "#32770" is the system dialog class. The Options dialog has it too, so windows wrapped
        // by CWindow are excluded.
        if (IsWindowVisible(hwnd) && wcscmp(name, L"#32770") == 0 && !CWindow::FromHandle(hwnd)) {
            // The timer is killed first so the dialog is ended once only.
            KillTimer(nullptr, id);
            g_visit.seen = true;
            if (CDlgOptions* options = DialogTest::FindShown<CDlgOptions>())
                g_visit.ownerDisabled = !IsWindowEnabled(options->GetHwnd());
            // Posted rather than sent, so the common dialog handles the command in its own loop
            // after this callback returns.
            PostMessageW(hwnd, WM_COMMAND, g_visit.endWith, 0);
            return;
        }
    }
}

class OptionsDialog : public DialogTest {};

TEST_F(OptionsDialog, OpensOnGeneralAndShowsOnePageAtATime)
{
    // At 96 dpi the pixel offsets checked below are fixed; the override is cleared again before
    // the result is checked.
    SetDpiOverride(96, 96);
    const INT_PTR result = RunOptions([&](CDlgOptions& dialog) {
        EXPECT_EQ(TreeItems(dialog), 4);
        EXPECT_EQ(SelectedTitle(dialog), L"General");
        EXPECT_EQ(Shown(dialog), (std::vector<bool>{true, false, false, false}));

        // Index 3 is the last page in tree order.
        SelectTreeItem(dialog, 3);
        EXPECT_EQ(SelectedTitle(dialog), L"Short Cuts");
        EXPECT_EQ(Shown(dialog), (std::vector<bool>{false, false, false, true}));
        SelectTreeItem(dialog, 1);
        EXPECT_EQ(Shown(dialog), (std::vector<bool>{false, true, false, false}));

        // Every page stands 2 pixels below the band, at its left edge.
        RECT band{};
        // The band is a separate control; pages are laid out against its screen rectangle, so this
        // compares window rectangles rather than client positions.
        GetWindowRect(GetDlgItem(dialog.GetHwnd(), IDC_OPTIONS_BAND), &band);
        for (HWND page : Pages(dialog)) {
            RECT rc{};
            GetWindowRect(page, &rc);
            EXPECT_EQ(rc.left, band.left);
            EXPECT_EQ(rc.top, band.bottom + 2);
        }
        Click(dialog.GetHwnd(), IDCANCEL);
    });
    SetDpiOverride(0, 0);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(OptionsDialog, InRussianTheTreeAndButtonsAreTranslated)
{
    // Id 1 is the built-in Russian, so no language file is needed.
    theApp.m_language.m_nLanguage = 1;
    RunOptions([&](CDlgOptions& dialog) {
        EXPECT_EQ(SelectedTitle(dialog), L"Основные");
        EXPECT_EQ(Text(dialog.GetHwnd(), IDCANCEL), L"Отмена");
        EXPECT_EQ(Text(dialog.m_pageGeneral.GetHwnd(), IDC_GENERAL_LANGUAGE_LABEL), L"&Язык приложения:");
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

TEST_F(OptionsDialog, CancelWritesNothingBack)
{
    // A copy, taken so the hours value can be compared after the dialog may have touched the live
    // options.
    const COptionsClock before = theApp.m_optionsClock;
    RunOptions([&](CDlgOptions& dialog) {
        // One change on each page, so Cancel is shown to drop every page's edits.
        ChooseLanguage(dialog, 1);
        CheckDlgButton(dialog.m_pageRound.GetHwnd(), IDC_ROUND_DRAW_MARKS, BST_UNCHECKED);
        SetDlgItemTextW(dialog.m_pageDigital.GetHwnd(), IDC_DIGITAL_HOURS, L"3");
        SetHotKey(dialog, 2, kControlCtrlAltF5);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
    EXPECT_EQ(theApp.m_language.m_nLanguage, 0);
    EXPECT_TRUE(theApp.m_optionsClock.DrawMarks);
    EXPECT_EQ(theApp.m_optionsClock.DigitalTimeAlarmIntervalHours, before.DigitalTimeAlarmIntervalHours);
    // Slot 2's option stays empty, and no hot key was stored.
    EXPECT_EQ(theApp.m_optionsClock.ShortCutNewAlarm5, 0u);
    EXPECT_TRUE(Broadcasts().empty());
}

TEST_F(OptionsDialog, OkSavesEveryOptionAndTellsTheClock)
{
    // Opens the dialog through the application's own entry point rather than RunOptions, so the
    // one-at-a-time guard is exercised.
    RunWith<CDlgOptions>([] { theApp.DoOptionsDialog(); },
                         [&](CDlgOptions& dialog) {
                             // A second request while the dialog is open does nothing.
                             theApp.DoOptionsDialog();
                             CheckDlgButton(dialog.m_pageRound.GetHwnd(), IDC_ROUND_DRAW_MARKS, BST_UNCHECKED);
                             HWND digital = dialog.m_pageDigital.GetHwnd();
                             SetDlgItemTextW(digital, IDC_DIGITAL_HOURS, L"5");
                             // The radio buttons form a run starting at IDC_DIGITAL_DONT_SHOW;
                             // count-down is the third, so ShowAlarmTime becomes 2.
                             CheckRadioButton(digital, IDC_DIGITAL_DONT_SHOW, IDC_DIGITAL_COUNT_DOWN,
                                              IDC_DIGITAL_COUNT_DOWN);
                             CheckDlgButton(digital, IDC_DIGITAL_SHOW_SECONDS, BST_UNCHECKED);
                             // Given in control form; the option below holds the stored form,
                             // which shows the page converts between the two.
                             SetHotKey(dialog, 2, kControlCtrlAltF5);
                             Click(dialog.GetHwnd(), IDOK);
                         });
    const COptionsClock& options = theApp.m_optionsClock;
    EXPECT_FALSE(options.DrawMarks);
    EXPECT_EQ(options.ShowAlarmTime, 2);
    EXPECT_EQ(options.DigitalTimeAlarmIntervalHours, 5);
    EXPECT_FALSE(options.ShowSeconds);
    EXPECT_EQ(options.ShortCutNewAlarm5, kCtrlAltF5);
    // The clock window now holds the registration under id 2, slot 2's id.
    EXPECT_TRUE(Holds(m_clock.GetHwnd(), 2));
    // The round and the digital page each tell the clock.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), L"clock options"), 2);
    // Seeded with -1 so a read that writes nothing cannot pass as 0.
    int value = -1;
    EXPECT_EQ(ReadProfileInt(kOptionsSection, L"DrawMarks", value), ProfileRead::Ok);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(ReadProfileInt(kOptionsSection, L"ShowAlarmTime", value), ProfileRead::Ok);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(ReadProfileInt(kOptionsSection, L"ShortCutNewAlarm5", value), ProfileRead::Ok);
    // The profile keeps the stored form as an int; cast back to compare it with the DWORD
    // constant.
    EXPECT_EQ(static_cast<DWORD>(value), kCtrlAltF5);
}

TEST_F(OptionsDialog, HelpOpensTheMakersPageInTheLanguage)
{
    apptest::CRecordingFrame frame;
    // Help launches go through the main window, so a recording frame stands in for it.
    // SetMainWnd(nullptr) afterwards keeps no pointer to this local frame.
    ASSERT_TRUE(frame.LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, nullptr, nullptr));
    theApp.SetMainWnd(&frame);
    RunOptions([&](CDlgOptions& dialog) {
        Click(dialog.GetHwnd(), IDC_OPTIONS_HELP);
        // Changed while the dialog is open: the second click must build its address from the
        // language in force at click time.
        theApp.m_language.m_nLanguage = 1;
        Click(dialog.GetHwnd(), IDC_OPTIONS_HELP);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
    theApp.SetMainWnd(nullptr);
    // ASSERT stops the test before indexing when fewer launches were recorded.
    ASSERT_EQ(s_launched.size(), 2u);
    EXPECT_EQ(s_launched[0], L"https://www.example.com/mora-vantis/help/");
    EXPECT_EQ(s_launched[1], L"https://www.example.com/mora-vantis/ru/help/");
}

// ---- General ----

class GeneralPage : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Index lines read code=id,English name,native name. French has a file here; one test
        // deletes it mid-dialog.
        m_languages.Write(L"index.txt", "de=1031,German,Deutsch\nfr=1036,French,Francais\n");
        m_languages.Write(L"de.txt", "Cancel=Abbrechen\n");
        m_languages.Write(L"fr.txt", "Cancel=Annuler\n");
        // The view is added to the document so broadcasts reach it and are recorded under its
        // name.
        m_view.m_strName = L"view";
        m_doc.AddView(&m_view);
        ASSERT_TRUE(CreateDirectoryTree(GetDataFolder().c_str()));
        m_settings = GetSettingsXmlPath();
        // An empty settings file that a successful language switch is expected to remove and a
        // failed or absent one to keep.
        HANDLE file = CreateFileW(m_settings.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    void TearDown() override
    {
        // Removed so the next test starts without a settings file.
        DeleteFileW(m_settings.c_str());
        DialogTest::TearDown();
    }
    void UseGerman()
    {
        // Puts German in force the way a switch does: load the pairs, hand them to SetStrings with
        // the id, then set the id.
        LanguagePairs pairs;
        std::wstring error;
        ASSERT_TRUE(LoadLanguageFileFrom(m_languages.Path(), "de", pairs, error));
        theApp.m_language.SetStrings(1031, pairs);
        theApp.m_language.m_nLanguage = 1031;
    }
    std::wstring Cancel() const
    {
        std::wstring text = L"Cancel";
        // Translates in place, which shows which dictionary is in force.
        theApp.m_language.Translate(text);
        return text;
    }

    CMoravantisDoc m_doc;
    apptest::CRecordingView m_view;
    std::wstring m_settings;
};

TEST_F(GeneralPage, ListsTheLanguagesAndSelectsTheOneInForce)
{
    UseGerman();
    RunOptions([&](CDlgOptions& dialog) {
        HWND page = dialog.m_pageGeneral.GetHwnd();
        HWND combo = GetDlgItem(page, IDC_GENERAL_LANGUAGE);
        std::vector<std::wstring> items;
        for (int i = 0; i < ComboBox_GetCount(combo); ++i) {
            wchar_t text[64] = {};
            ComboBox_GetLBText(combo, i, text);
            items.push_back(text);
        }
        // With German in force its own entry shows the native name.
        EXPECT_EQ(items, (std::vector<std::wstring>{L"Deutsch", L"English", L"French", L"Russian"}));
        wchar_t selected[64] = {};
        ComboBox_GetText(combo, selected, 64);
        EXPECT_STREQ(selected, L"Deutsch");
        // The folder box shows the data folder.
        EXPECT_EQ(Text(page, IDC_GENERAL_FOLDER), GetDataFolder());
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

TEST_F(GeneralPage, SwitchToRussianRetranslatesEveryWindow)
{
    RunOptions([&](CDlgOptions& dialog) {
        ASSERT_TRUE(ChooseLanguage(dialog, 1));
        Click(dialog.GetHwnd(), IDOK);
    });
    EXPECT_EQ(theApp.m_language.m_nLanguage, 1);
    EXPECT_EQ(Cancel(), L"Отмена");
    // First with the previous id, then with 0; the settings file of the old language is gone.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), L"view 100 0"), 2);
    // The old language's settings file is deleted by the switch.
    EXPECT_FALSE(FileExists(m_settings.c_str()));
}

TEST_F(GeneralPage, SameLanguageChangesNothing)
{
    // OK with the language unchanged sends no language hint and leaves the settings file in place.
    RunOptions([&](CDlgOptions& dialog) { Click(dialog.GetHwnd(), IDOK); });
    EXPECT_EQ(theApp.m_language.m_nLanguage, 0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), L"view 100 0"), 0);
    EXPECT_TRUE(FileExists(m_settings.c_str()));
}

TEST_F(GeneralPage, FailedSwitchKeepsTheLanguageInForce)
{
    // A German user picks French, whose file went away while the dialog was open.
    UseGerman();
    RunOptions([&](CDlgOptions& dialog) {
        // The list was filled when the dialog opened, so French is still offered; only loading it
        // on OK fails.
        DeleteFileW((m_languages.Path() + L"fr.txt").c_str());
        ASSERT_TRUE(ChooseLanguage(dialog, 1036));
        Click(dialog.GetHwnd(), IDOK);
    });
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0].text, L"Cannot load language resources from language text file.");
    // The failure is reported with an exclamation icon only.
    EXPECT_EQ(s_boxes[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(theApp.m_language.m_nLanguage, 1031);
    EXPECT_EQ(Cancel(), L"Abbrechen");
    // No language hint went out; the face pages told the clock as usual.
    EXPECT_EQ(Broadcasts(),
              (std::vector<std::wstring>{L"clock options", L"view 102 0", L"clock options", L"view 102 0"}));
    // The settings file survives, because nothing was switched.
    EXPECT_TRUE(FileExists(m_settings.c_str()));
}

TEST_F(GeneralPage, GoToFolderOpensTheDataFolder)
{
    RunOptions([&](CDlgOptions& dialog) {
        Click(dialog.m_pageGeneral.GetHwnd(), IDC_GENERAL_GO_TO_FOLDER);
        // From here launches fail. The failed attempt is still recorded, hence two launches but
        // one message box.
        s_launchFails = true;
        Click(dialog.m_pageGeneral.GetHwnd(), IDC_GENERAL_GO_TO_FOLDER);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
    ASSERT_EQ(s_launched.size(), 2u);
    EXPECT_EQ(s_launched[0], GetDataFolder());
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0].text, L"Failed to open folder.");
}

// ---- Round face ----

class RoundPage : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Write returns the full path. One dark and one light picture, plus a text file the list
        // must skip.
        m_dark = m_pictures.Write(L"dark.bmp", MakeBmp(RGB(10, 10, 10)));
        m_light = m_pictures.Write(L"light.bmp", MakeBmp(RGB(250, 250, 250)));
        m_pictures.Write(L"notes.txt", "not a picture");
        // Starts from the light-picture scheme with light.bmp in use, so choosing the dark picture
        // can switch colours.
        SetScheme(kLightPictureScheme);
        theApp.m_optionsClock.ImagePathFileRound = m_light;
    }
    static void SetScheme(const FaceColors& colors)
    {
        COptionsClock& options = theApp.m_optionsClock;
        // Index order of FaceColors: hour, minute, second, alarm and edge hands, then marks. Shown
        // below reads the pickers in the same order.
        options.ColorHandHour = colors[0];
        options.ColorHandMinute = colors[1];
        options.ColorHandSecond = colors[2];
        options.ColorHandAlarm = colors[3];
        options.ColorHandEdge = colors[4];
        options.ColorMarks = colors[5];
    }
    static FaceColors Shown(const CDlgPageRound& page)
    {
        return {page.m_pickerHand[0].GetColor(), page.m_pickerHand[1].GetColor(), page.m_pickerHand[2].GetColor(),
                page.m_pickerHand[3].GetColor(), page.m_pickerHand[4].GetColor(), page.m_pickerMarks.GetColor()};
    }
    static HWND List(const CDlgPageRound& page) { return page.m_listImages.GetHwnd(); }
    // -1 when nothing is selected.
    static int Selected(const CDlgPageRound& page) { return ListView_GetNextItem(List(page), -1, LVNI_SELECTED); }
    static void ClickItem(const CDlgPageRound& page, int item)
    {
        // Setting the state raises LVN_ITEMCHANGED to the page as a click would.
        ListView_SetItemState(List(page), item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    std::wstring m_dark;
    std::wstring m_light;
};

TEST_F(RoundPage, ListsThePicturesAndSelectsTheFaceInUse)
{
    RunOptions([&](CDlgOptions& dialog) {
        const CDlgPageRound& page = dialog.m_pageRound;
        // Only the two bitmaps are listed, sorted by name: dark before light.
        ASSERT_EQ(ListView_GetItemCount(List(page)), 2);
        EXPECT_EQ(page.GetImagePath(0), m_dark);
        EXPECT_EQ(page.GetImagePath(1), m_light);
        EXPECT_EQ(Selected(page), 1);
        EXPECT_TRUE(page.m_pPreviewImage);
        EXPECT_TRUE(page.m_pChecker);
        // One preview load so far, made on opening for the face in use.
        EXPECT_EQ(page.m_nPreviewLoads, 1);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

TEST_F(RoundPage, ChoosingAPictureKeepsWhatTheUserChangedSince)
{
    RunOptions([&](CDlgOptions& dialog) {
        CDlgPageRound& page = dialog.m_pageRound;
        HWND hwnd = page.GetHwnd();
        // Unchecked before the choice, to show choosing a picture leaves other options alone.
        CheckDlgButton(hwnd, IDC_ROUND_DRAW_MARKS, BST_UNCHECKED);
        ClickItem(page, 0);
        // Only the path and, for the dark picture, the colours follow the choice.
        EXPECT_EQ(IsDlgButtonChecked(hwnd, IDC_ROUND_DRAW_MARKS), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(Text(hwnd, IDC_ROUND_IMAGE_FILE), m_dark);
        // The colours were still the built-in light scheme, so the dark picture switched them to
        // the dark scheme.
        EXPECT_EQ(Shown(page), kDarkPictureScheme);
        EXPECT_EQ(page.m_nPreviewLoads, 2);

        // A colour the user picked keeps the scheme from following the next picture.
        page.m_pickerHand[0].SetColor(0x123456);
        // Back to the light picture: the colours no longer equal a built-in scheme, so none of
        // them follow the picture.
        ClickItem(page, 1);
        EXPECT_EQ(page.m_pickerHand[0].GetColor(), 0x123456u);
        EXPECT_EQ(page.m_pickerHand[2].GetColor(), kDarkPictureScheme[2]);
        Click(dialog.GetHwnd(), IDOK);
    });
    const COptionsClock& options = theApp.m_optionsClock;
    EXPECT_EQ(options.ImagePathFileRound, m_light);
    EXPECT_FALSE(options.DrawMarks);
    EXPECT_EQ(options.ColorHandHour, 0x123456u);
    // Marks keep the dark scheme colour from the earlier switch.
    EXPECT_EQ(options.ColorMarks, kDarkPictureScheme[5]);
}

TEST_F(RoundPage, TypedPathIsKeptAsTypedAndLoadedOnce)
{
    std::wstring typed = m_dark;
    // Forward slashes, to show the list match ignores the slash kind while the edit keeps the text
    // as typed.
    std::replace(typed.begin(), typed.end(), L'\\', L'/');
    RunOptions([&](CDlgOptions& dialog) {
        CDlgPageRound& page = dialog.m_pageRound;
        // WM_SETTEXT makes an edit send EN_CHANGE, so the page reacts as to typing.
        SetDlgItemTextW(page.GetHwnd(), IDC_ROUND_IMAGE_FILE, typed.c_str());
        EXPECT_EQ(Text(page.GetHwnd(), IDC_ROUND_IMAGE_FILE), typed);
        EXPECT_EQ(Selected(page), 0);
        // Opening made one load and the typed path one more.
        EXPECT_EQ(page.m_nPreviewLoads, 2);
        EXPECT_EQ(Shown(page), kDarkPictureScheme);

        // A path that names nothing leaves the checker alone and the colours as they are.
        SetDlgItemTextW(page.GetHwnd(), IDC_ROUND_IMAGE_FILE, (m_pictures.Path() + L"gone.png").c_str());
        EXPECT_FALSE(page.m_pPreviewImage);
        EXPECT_EQ(Selected(page), 0);
        // Typed again so OK stores the slash form.
        SetDlgItemTextW(page.GetHwnd(), IDC_ROUND_IMAGE_FILE, typed.c_str());
        Click(dialog.GetHwnd(), IDOK);
    });
    EXPECT_EQ(theApp.m_optionsClock.ImagePathFileRound, typed);
}

TEST_F(RoundPage, CancelledBrowseKeepsThePicture)
{
    RunOptions([&](CDlgOptions& dialog) {
        CDlgPageRound& page = dialog.m_pageRound;
        g_visit = CommonDialogVisit();
        g_visit.endWith = IDCANCEL;
        // The click blocks inside the file dialog's modal loop; the timer fires there and ends
        // that dialog with Cancel.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, EndCommonDialog);
        Click(page.GetHwnd(), IDC_ROUND_BROWSE);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(g_visit.seen);
        EXPECT_TRUE(g_visit.ownerDisabled);
        EXPECT_EQ(Text(page.GetHwnd(), IDC_ROUND_IMAGE_FILE), m_light);
        // Still one load: a cancelled browse loads nothing.
        EXPECT_EQ(page.m_nPreviewLoads, 1);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

TEST_F(RoundPage, RestoreBringsTheDefaultLook)
{
    // Without clock1.png beside the program the path goes empty.
    RunOptions([&](CDlgOptions& dialog) {
        CDlgPageRound& page = dialog.m_pageRound;
        CheckDlgButton(page.GetHwnd(), IDC_ROUND_DRAW_MARKS, BST_UNCHECKED);
        // Restore re-checks the marks, resets the colours to the dark scheme and clears the
        // preview, along with the path.
        Click(page.GetHwnd(), IDC_ROUND_RESTORE);
        EXPECT_EQ(Text(page.GetHwnd(), IDC_ROUND_IMAGE_FILE), L"");
        EXPECT_FALSE(page.m_pPreviewImage);
        EXPECT_EQ(Shown(page), kDarkPictureScheme);
        EXPECT_EQ(IsDlgButtonChecked(page.GetHwnd(), IDC_ROUND_DRAW_MARKS), static_cast<UINT>(BST_CHECKED));

        Click(dialog.GetHwnd(), IDCANCEL);
    });

    // A bitmap under the png name; loading it succeeds, so its content, not its extension, is what
    // counts here.
    const std::wstring clock1 = m_pictures.Write(L"clock1.png", MakeBmp(RGB(20, 20, 40)));
    RunOptions([&](CDlgOptions& dialog) {
        CDlgPageRound& page = dialog.m_pageRound;
        Click(page.GetHwnd(), IDC_ROUND_RESTORE);
        EXPECT_EQ(Text(page.GetHwnd(), IDC_ROUND_IMAGE_FILE), clock1);
        EXPECT_TRUE(page.m_pPreviewImage);
        // Restore also selects the restored picture in the list.
        EXPECT_EQ(page.GetImagePath(Selected(page)), clock1);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

// ---- Digital face ----

class DigitalPage : public DialogTest {};

TEST_F(DigitalPage, ShowsTheOptions)
{
    SetDpiOverride(96, 96);
    // Mode 2 is count-down, matching the checked radio below.
    theApp.m_optionsClock.ShowAlarmTime = 2;
    theApp.m_optionsClock.DigitalTimeAlarmIntervalHours = 7;
    RunOptions([&](CDlgOptions& dialog) {
        HWND page = dialog.m_pageDigital.GetHwnd();
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_DIGITAL_COUNT_DOWN), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_DIGITAL_SHOW_SECONDS), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(Text(page, IDC_DIGITAL_HOURS), L"7");
        // -19 pixels at 96 dpi: 14 points.
        EXPECT_EQ(Text(page, IDC_DIGITAL_FONT), L"Verdana Bold, 14 pt");
        // COLORREF is 0x00BBGGRR, so 0x0000FF is pure red; the picker's default is the same.
        EXPECT_EQ(dialog.m_pageDigital.m_pickerAlarmTime.GetColor(), 0x0000FFu);
        EXPECT_EQ(dialog.m_pageDigital.m_pickerAlarmTime.GetDefaultColor(), 0x0000FFu);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
    SetDpiOverride(0, 0);
}

TEST_F(DigitalPage, HoursAreStoredWithinWhatTheOptionsLoad)
{
    const struct {
        const wchar_t* hours;
        int mode; // 375 + ShowAlarmTime
        int stored;
    } cases[] = {
        {L"0", IDC_DIGITAL_DONT_SHOW, 0},
        {L"0", IDC_DIGITAL_COUNT_DOWN, 12},
        {L"700000", IDC_DIGITAL_SHOW_ALARM, 596523},
        {L"several", IDC_DIGITAL_SHOW_ALARM, 12},
    };
    for (const auto& c : cases) {
        RunOptions([&](CDlgOptions& dialog) {
            HWND page = dialog.m_pageDigital.GetHwnd();
            SetDlgItemTextW(page, IDC_DIGITAL_HOURS, c.hours);
            CheckRadioButton(page, IDC_DIGITAL_DONT_SHOW, IDC_DIGITAL_COUNT_DOWN, c.mode);
            Click(dialog.GetHwnd(), IDOK);
        });
        EXPECT_EQ(theApp.m_optionsClock.DigitalTimeAlarmIntervalHours, c.stored) << c.hours;
        // The mode comment holds: ShowAlarmTime is the radio's offset from the first button.
        EXPECT_EQ(theApp.m_optionsClock.ShowAlarmTime, c.mode - IDC_DIGITAL_DONT_SHOW) << c.hours;
    }
}

TEST_F(DigitalPage, SpinStepsTheHours)
{
    RunOptions([&](CDlgOptions& dialog) {
        HWND page = dialog.m_pageDigital.GetHwnd();
        // Sends the up-down control's notification straight to the page and returns the edit text
        // it leaves. A delta of -1 is the up arrow, so it adds an hour.
        const auto spin = [&](int delta) {
            NMUPDOWN change{};
            change.hdr.hwndFrom = GetDlgItem(page, IDC_DIGITAL_HOURS_SPIN);
            change.hdr.idFrom = IDC_DIGITAL_HOURS_SPIN;
            change.hdr.code = UDN_DELTAPOS;
            change.iDelta = delta;
            SendMessageW(page, WM_NOTIFY, IDC_DIGITAL_HOURS_SPIN, reinterpret_cast<LPARAM>(&change));
            return Text(page, IDC_DIGITAL_HOURS);
        };
        SetDlgItemTextW(page, IDC_DIGITAL_HOURS, L"5");
        EXPECT_EQ(spin(-1), L"6");
        SetDlgItemTextW(page, IDC_DIGITAL_HOURS, L"1");
        // One hour is the floor: stepping down from 1 stays at 1.
        EXPECT_EQ(spin(1), L"1");
        SetDlgItemTextW(page, IDC_DIGITAL_HOURS, L"2147483647");
        // A value above the range clamps to 596523, as OK would store it.
        EXPECT_EQ(spin(-1), L"596523");
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

TEST_F(DigitalPage, ChoosingAFontKeepsWhatTheUserChangedSince)
{
    RunOptions([&](CDlgOptions& dialog) {
        HWND page = dialog.m_pageDigital.GetHwnd();
        SetDlgItemTextW(page, IDC_DIGITAL_HOURS, L"9");
        CheckDlgButton(page, IDC_DIGITAL_SHOW_SECONDS, BST_UNCHECKED);
        g_visit = CommonDialogVisit();
        // endWith stays IDOK, so the font dialog is accepted.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, EndCommonDialog);
        Click(page, IDC_DIGITAL_CHOOSE_FONT);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(g_visit.seen);
        EXPECT_TRUE(g_visit.ownerDisabled);
        EXPECT_EQ(Text(page, IDC_DIGITAL_HOURS), L"9");
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_DIGITAL_SHOW_SECONDS), static_cast<UINT>(BST_UNCHECKED));
        // After the font dialog the label keeps the "name, size pt" form.
        EXPECT_NE(Text(page, IDC_DIGITAL_FONT).find(L" pt"), std::wstring::npos);
        Click(dialog.GetHwnd(), IDOK);
    });
    EXPECT_EQ(theApp.m_optionsClock.DigitalTimeAlarmIntervalHours, 9);
    EXPECT_FALSE(theApp.m_optionsClock.ShowSeconds);
}

// ---- Short cuts ----

class ShortcutsPage : public DialogTest {};

TEST_F(ShortcutsPage, ShowsTheKeysAndAppliesTheChangedOnes)
{
    RunOptions([&](CDlgOptions& dialog) {
        // 0x51 is Q and 0x06 is Ctrl|Alt in control form.
        EXPECT_EQ(HotKeyShown(dialog, 0), 0x0651); // Ctrl+Alt+Q
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(HotKeyShown(dialog, i), 0) << i;
        // Clearing slot 0 must release id 0; setting slot 7 must register id 7.
        SetHotKey(dialog, 0, 0);
        SetHotKey(dialog, 7, kControlCtrlAltF6);
        Click(dialog.GetHwnd(), IDOK);
    });
    EXPECT_EQ(theApp.m_optionsClock.ShortCutShow, 0u);
    EXPECT_EQ(theApp.m_optionsClock.ShortCutNewAlarm2Hour, kCtrlAltF6);
    EXPECT_FALSE(Holds(m_clock.GetHwnd(), 0));
    EXPECT_TRUE(Holds(m_clock.GetHwnd(), 7));
    EXPECT_TRUE(s_boxes.empty());
}

TEST_F(ShortcutsPage, RefusedKeyKeepsTheDialogOpenAndTheOldKey)
{
    // The clock holds Ctrl+Alt+F5 under id 2 and the option agrees, so only the new key's
    // registration can fail.
    ASSERT_TRUE(RegisterHotKey(m_clock.GetHwnd(), 2, HIWORD(kCtrlAltF5), LOWORD(kCtrlAltF5)));
    theApp.m_optionsClock.ShortCutNewAlarm5 = kCtrlAltF5;
    // Another holder takes Ctrl+Alt+F6, so the clock cannot register it.
    CKeyHolder other({kCtrlAltF6});
    ASSERT_EQ(other.Held(), 1);
    RunOptions([&](CDlgOptions& dialog) {
        // Hours are changed on a page OK handles too, to show it writes nothing once the keys
        // fail.
        SetDlgItemTextW(dialog.m_pageDigital.GetHwnd(), IDC_DIGITAL_HOURS, L"3");
        SetHotKey(dialog, 2, kControlCtrlAltF6);
        Click(dialog.GetHwnd(), IDOK);
        // The refused key keeps the dialog open rather than ending it.
        EXPECT_TRUE(dialog.IsRunning());
        EXPECT_TRUE(IsWindowVisible(dialog.GetHwnd()));
        Click(dialog.GetHwnd(), IDCANCEL);
    });
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0].text, L"Cannot register short cut Ctrl+Alt+F6 for the clock window");
    // The menu shows the key the clock still holds; the later pages wrote nothing.
    EXPECT_EQ(theApp.m_optionsClock.ShortCutNewAlarm5, kCtrlAltF5);
    EXPECT_TRUE(Holds(m_clock.GetHwnd(), 2));
    // The hours still hold their value from before the dialog.
    EXPECT_EQ(theApp.m_optionsClock.DigitalTimeAlarmIntervalHours, 12);
    EXPECT_TRUE(Broadcasts().empty());
}

TEST_F(ShortcutsPage, KeyTypedAloneBecomesCtrlAlt)
{
    RunOptions([&](CDlgOptions& dialog) {
        HWND control = dialog.m_pageShortcuts.m_hotKeys[3].GetHwnd();
        SendMessageW(control, WM_KEYDOWN, VK_F5, 0);
        // Bits 30 and 31 of lParam mark a release of a key that was down.
        SendMessageW(control, WM_KEYUP, VK_F5, 0xC0000000);
        EXPECT_EQ(HotKeyShown(dialog, 3), kControlCtrlAltF5);
        Click(dialog.GetHwnd(), IDCANCEL);
    });
}

// Global because the hook procedure needs the handle for CallNextHookEx.
HHOOK g_refuseHook = nullptr;

// Refuses every hot-key control, so the page that holds them cannot be made.
LRESULT CALLBACK RefuseHotKeyControls(int code, WPARAM wParam, LPARAM lParam)
{
    // Returning nonzero for HCBT_CREATEWND makes the window creation fail.
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
        // Compared without regard to case, as class names are not case-sensitive.
        if (_wcsicmp(name, HOTKEY_CLASSW) == 0)
            return 1;
    }
    return CallNextHookEx(g_refuseHook, code, wParam, lParam);
}

TEST_F(ShortcutsPage, PageThatWasNotMadeIsSkippedOnOk)
{
    // A thread hook, so only windows created on this thread are refused.
    g_refuseHook = SetWindowsHookExW(WH_CBT, RefuseHotKeyControls, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(g_refuseHook);
    const INT_PTR result = RunOptions([&](CDlgOptions& dialog) {
        EXPECT_EQ(dialog.m_pageShortcuts.GetHwnd(), nullptr);
        // The missing page has no tree item.
        EXPECT_EQ(TreeItems(dialog), 3);
        SetDlgItemTextW(dialog.m_pageDigital.GetHwnd(), IDC_DIGITAL_HOURS, L"4");
        Click(dialog.GetHwnd(), IDOK);
    });
    // Unhooked at once, so later tests can create hot-key controls again.
    UnhookWindowsHookEx(g_refuseHook);
    g_refuseHook = nullptr;
    EXPECT_EQ(result, IDOK);
    // The keys stay as they were, and so do their registrations.
    EXPECT_EQ(theApp.m_optionsClock.ShortCutShow, kShowHideKey);
    // Id 0 stays registered with its old key.
    EXPECT_TRUE(Holds(m_clock.GetHwnd(), 0));
    EXPECT_EQ(theApp.m_optionsClock.DigitalTimeAlarmIntervalHours, 4);
}

} // namespace
