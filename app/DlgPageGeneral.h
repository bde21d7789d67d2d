#pragma once
// The General options page: the data folder with a button that opens it, and
// the language of the user interface, switched when the Options dialog's OK runs.

#include "core/Language.h"
#include "framework/ChildDialog.h"

#include <string>

class CDlgPageGeneral : public CChildDialog {
public:
    CDlgPageGeneral();

    // Switches to the chosen language, when it is another one.
    void OnOK() override;

    // The language index as read when the page opened.
    LanguageIndex m_languages;
    std::wstring m_strDataFolder;
    CWindow m_staticLanguage;
    CWindow m_comboLanguage;
    // Where the index and the language files are read (beside the program).
    std::wstring m_strLanguageFolder;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnBnClickedGoToFolder();

private:
    // The language id of the selected item; false when none is selected.
    bool GetSelectedLanguage(int& id) const;
};
