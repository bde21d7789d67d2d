/*
 * Shows the data folder and the interface language on the General page of the Options dialog. The
 * constructor fixes the language folder, and OnInitDialog reads the language index from it and
 * fills the combo box, storing each choice's language id as item data. OnOK reads that id back.
 * When it differs from the current one, OnOK loads the new language's pairs, deletes the settings
 * file and applies the switch, whose callback renames the app and notifies the views.
 */
#include "app/DlgPageGeneral.h"

#include "alarms/UpdateHints.h"
#include "app/LanguageSwitch.h"
#include "app/MoravantisApp.h"
#include "app/WebPages.h"
#include "core/Paths.h"
#include "core/TranslateUi.h"
#include "framework/DialogDataExchange.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include <iterator>

CDlgPageGeneral::CDlgPageGeneral() : CChildDialog(IDD_PAGE_GENERAL), m_strLanguageFolder(GetLanguageFolder()) {}

void CDlgPageGeneral::DoDataExchange(CDialogDataExchange& dx)
{
    dx.Control(IDC_GENERAL_LANGUAGE_LABEL, m_staticLanguage);
    dx.Control(IDC_GENERAL_LANGUAGE, m_comboLanguage);
    dx.Text(IDC_GENERAL_FOLDER, m_strDataFolder);
}

bool CDlgPageGeneral::OnInitDialog()
{
    m_strDataFolder = GetDataFolder();
    CChildDialog::OnInitDialog();

    const CLanguage& language = AppLanguage();
    m_languages.clear();
    std::wstring error;
    // A missing or broken index leaves English and Russian only.
    if (!LoadLanguageIndexFrom(m_strLanguageFolder, m_languages, error))
        m_languages.clear();
    HWND combo = m_comboLanguage.GetHwnd();
    for (const LanguageChoice& choice : ListLanguageChoices(language, m_languages, m_strLanguageFolder)) {
        // CB_ADDSTRING returns the new item's index or a negative error code; only a real index
        // gets the id attached.
        const LRESULT at = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text.c_str()));
        if (at >= 0)
            ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(choice.id));
    }
    // The list is sorted by its texts: the first item of the current id, in list order.
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    // When no item carries the current id, nothing is selected, and OnOK then leaves the language
    // unchanged.
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT id = ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        if (static_cast<int>(id) == language.m_nLanguage) {
            ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            break;
        }
    }

    UpdateData(false);
    static const int kTranslated[] = {IDC_GENERAL_FOLDER_LABEL, IDC_GENERAL_GO_TO_FOLDER, IDC_GENERAL_LANGUAGE_LABEL};
    TranslateDialog(AppLanguage(), m_hWnd, kTranslated, std::size(kTranslated));
    return true;
}

LRESULT CDlgPageGeneral::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_GENERAL_GO_TO_FOLDER && HIWORD(wParam) == BN_CLICKED) {
        OnBnClickedGoToFolder();
        return 0;
    }
    return CChildDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPageGeneral::OnBnClickedGoToFolder()
{
    const std::wstring folder = GetDataFolder();
    // An empty data folder path makes the button do nothing, with no message.
    if (folder.empty())
        return;
    if (!OpenInShell(GetDesktopWindow(), folder)) {
        AppMessageBox(TranslateText(L"Failed to open folder."), MB_ICONEXCLAMATION);
    }
}

bool CDlgPageGeneral::GetSelectedLanguage(int& id) const
{
    HWND combo = m_comboLanguage.GetHwnd();
    const LRESULT selected = combo ? ::SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (selected == CB_ERR)
        return false;
    // The item data is the language id attached when the list was filled.
    id = static_cast<int>(::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    return true;
}

void CDlgPageGeneral::OnOK()
{
    UpdateData(true);
    CLanguage& language = AppLanguage();
    int id = 0;
    if (GetSelectedLanguage(id) && id != language.m_nLanguage) {
        LanguagePairs pairs;
        // Nothing changes unless the new language can be had: the old one stays in force.
        if (!LoadLanguageForSwitch(id, m_languages, m_strLanguageFolder, pairs)) {
            // This message is shown untranslated.
            AppMessageBox(L"Cannot load language resources from language text file.", MB_ICONEXCLAMATION);
        } else {
            // The settings file holds the previous language's layout.
            const std::wstring settings = GetSettingsXmlPath();
            if (FileExists(settings.c_str()))
                DeleteFileLong(settings.c_str());
            // The callback's argument, the previous language id, is passed on to the views with
            // HINT_LANGUAGE_CHANGED.
            ApplyLanguageSwitch(language, id, pairs, [](int previous) {
                theApp.SetAppName();
                theApp.UpdateAllViews(nullptr, HINT_LANGUAGE_CHANGED, previous);
            });
        }
    }
    EndDialog(IDOK);
}
