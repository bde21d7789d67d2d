/*
 * Translates the texts of windows through a CLanguage: a dialog's caption and listed controls, the
 * menu bar's captions, single menu items and toolbar captions, tooltips and descriptions.
 * TranslateDialog and TranslateCommandBars read back what the windows show now and translate that,
 * while TranslateMenuItem and TranslateToolBar start from the string resources.
 * TranslateControlText is the shared rule that strips "&" and ":" before the dictionary lookup and
 * puts them back afterwards.
 */
#include "core/TranslateUi.h"

#include "core/Language.h"
#include "core/Strings.h"
#include "framework/CommandBars.h"
#include "framework/WndToolBar.h"
#include "res/resource.h"

#include <vector>

namespace {

// The string resource of the program, or false when there is none.
bool LoadStringResource(UINT id, std::wstring& text)
{
    const wchar_t* data = nullptr;
    // With a buffer size of 0 LoadStringW returns a read-only pointer into the resource and the
    // length; that text is not zero-terminated, so it is copied by length.
    int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&data), 0);
    if (length <= 0 || !data)
        return false;
    text.assign(data, static_cast<size_t>(length));
    return true;
}

std::wstring GetWindowTextOf(HWND hwnd)
{
    int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return {};
    // One more unit for the terminator that GetWindowTextW writes; the string is then cut to the
    // units actually copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void RemoveTrailingColons(std::wstring& text)
{
    while (!text.empty() && text.back() == L':')
        text.pop_back();
}

// One bar's captions, and those of its popups down to the given depth.
void TranslateBarCaptions(const CLanguage& language, CMenuModel* bar, int levelsBelow)
{
    if (!bar)
        return;
    for (size_t i = 0; i < bar->GetCount(); ++i) {
        CBarControl* control = bar->GetAt(i);
        if (!control)
            continue;
        std::wstring translated;
        if (language.TranslateOrRevert(control->GetCaption(), translated))
            control->SetCaption(translated);
        // Depth 2 reaches the bar, its menus and their submenus; a null popup ends the recursion
        // at the check at the top.
        if (levelsBelow > 0)
            TranslateBarCaptions(language, control->GetPopup(), levelsBelow - 1);
    }
}

} // namespace

bool TranslateControlText(const CLanguage& language, const std::wstring& text, std::wstring& out)
{
    if (text.empty())
        return false;
    const size_t ampersand = text.find(L'&');
    // Every "&" and every trailing ":" is removed below, but only the first "&" position and one
    // colon are put back.
    const bool colon = text.back() == L':';

    std::wstring bare = text;
    RemoveTrailingColons(bare);
    std::erase(bare, L'&');

    std::wstring translated;
    if (!language.TranslateOrRevert(bare, translated))
        return false;
    RemoveTrailingColons(translated);
    if (ampersand != std::wstring::npos) {
        // The mnemonic stays where it was when the translation reaches past it.
        const size_t length = translated.size();
        // The index is that of the "&" in the original text, so it lands before the same position
        // in the translation: "Sa&ve" translated as "Speichern" gives "Sp&eichern". When the
        // translation is too short it goes in front, so the "&" is never last: "Sa&ve" as "OK"
        // gives "&OK".
        const size_t at = length > 1 && ampersand < length - 1 ? ampersand : 0;
        translated.insert(at, 1, L'&');
    }
    if (colon)
        translated += L':';
    out = translated;
    return true;
}

void TranslateDialog(CLanguage& language, HWND dialog, const int* controlIds, size_t count)
{
    if (!dialog || !controlIds)
        return;
    std::wstring caption;
    // The caption goes through TranslateOrRevert whole, without the "&" and ":" handling of the
    // controls.
    if (language.TranslateOrRevert(GetWindowTextOf(dialog), caption))
        SetWindowTextW(dialog, caption.c_str());

    for (size_t i = 0; i < count; ++i) {
        HWND control = GetDlgItem(dialog, controlIds[i]);
        // Ids with no control in this dialog are skipped.
        if (!control)
            continue;
        std::wstring translated;
        if (TranslateControlText(language, GetWindowTextOf(control), translated))
            SetWindowTextW(control, translated.c_str());
    }
}

void TranslateCommandBars(CLanguage& language, CCommandBars* bars)
{
    if (!bars)
        return;
    // The menu bar, its menus and their submenus.
    TranslateBarCaptions(language, bars->GetMenuBar(), 2);
}

void TranslateMenuItems(CLanguage& language, HMENU menu, std::span<const MenuItemText> items)
{
    for (const MenuItemText& item : items)
        TranslateMenuItem(language, menu, item.command, item.text, item.suffix);
}

std::span<const MenuItemText> NewAlarmMenuTexts()
{
    // Static storage, so the returned span stays valid for the whole run.
    static constexpr MenuItemText kNewAlarmItems[] = {
        {ID_NEW_ALARM, IDS_NEW_ALARM, nullptr},
        {ID_NEW_ALARM_5_MINUTES, IDS_NEW_ALARM_5_MINUTES, nullptr},
        {ID_NEW_ALARM_10_MINUTES, IDS_NEW_ALARM_10_MINUTES, nullptr},
        {ID_NEW_ALARM_15_MINUTES, IDS_NEW_ALARM_15_MINUTES, nullptr},
        {ID_NEW_ALARM_30_MINUTES, IDS_NEW_ALARM_30_MINUTES, nullptr},
        {ID_NEW_ALARM_1_HOUR, IDS_NEW_ALARM_1_HOUR, nullptr},
        {ID_NEW_ALARM_2_HOURS, IDS_NEW_ALARM_2_HOURS, nullptr},
    };
    return kNewAlarmItems;
}

bool TranslateMenuItem(CLanguage& language, HMENU menu, UINT commandId, UINT stringId, const wchar_t* suffix)
{
    std::wstring text;
    if (!menu || !LoadStringResource(stringId, text))
        return false;
    // The resource text is translated before the suffix is added, so "..." stays outside the
    // dictionary lookup.
    language.Translate(text);
    if (suffix)
        text += suffix;

    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    // With MIIM_ID and FALSE the item is looked up by command id; a missing item ends the call
    // here before the menu is touched.
    if (!GetMenuItemInfoW(menu, commandId, FALSE, &info))
        return true;

    // A null buffer makes GetMenuStringW return the length of the text, which sizes the second
    // call.
    int length = GetMenuStringW(menu, commandId, nullptr, 0, MF_BYCOMMAND);
    if (length > 0) {
        std::wstring current(static_cast<size_t>(length) + 1, L'\0');
        int copied = GetMenuStringW(menu, commandId, current.data(), length + 1, MF_BYCOMMAND);
        current.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        // The shortcut part is translated with the whole text it stands in.
        language.Translate(current);
        size_t tab = current.find(L'\t');
        if (tab != std::wstring::npos)
            text += current.substr(tab);
    }
    // The item keeps its command id and becomes a string item with the composed text.
    ModifyMenuW(menu, commandId, MF_BYCOMMAND | MF_STRING, commandId, text.c_str());
    return true;
}

void TranslateToolBar(CLanguage& language, CWndToolBar* toolBar)
{
    if (!toolBar)
        return;
    CMenuModel& controls = toolBar->GetControls();
    for (size_t i = 0; i < controls.GetCount(); ++i) {
        CBarControl* control = controls.GetAt(i);
        std::wstring prompt;
        if (!control || !LoadStringResource(control->GetId(), prompt) || prompt.empty())
            continue;
        std::vector<std::wstring> pieces;
        // SplitString drops empty pieces, so a prompt "text\n" yields one piece and "text" becomes
        // the tooltip with no description.
        SplitString(prompt.c_str(), L"\n", pieces);
        // A prompt with more than one line break leaves the control as it is.
        if (pieces.empty() || pieces.size() > 2)
            continue;
        std::wstring tooltip = pieces.back();
        std::wstring description = pieces.size() == 2 ? pieces.front() : std::wstring();
        language.Translate(tooltip);
        language.Translate(description);
        // Controls other than check boxes show the tooltip text as their caption too.
        if (!control->IsCheckBox())
            control->SetCaption(tooltip);
        control->SetTooltip(tooltip);
        control->SetDescription(description);
    }
}
