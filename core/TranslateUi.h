#pragma once
// Puts windows that are built in English (dialogs from their templates, menus,
// the frame's command bars, toolbars) into the current language. The dialog and
// command-bar walkers also work backwards: while the language id is 0 they turn
// texts shown in the previous language back into English, which is how a
// language switch first reverts the windows that stay open.

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>

class CLanguage;
class CCommandBars;
class CWndToolBar;

// The caption of the dialog and the texts of the listed controls. A control
// text keeps its "&" (at the same index when the translation is long enough,
// else in front) and one trailing ":". Texts not in the dictionary stay.
void TranslateDialog(CLanguage& language, HWND dialog, const int* controlIds, size_t count);

// The text rule of TranslateDialog for one control: false when the text is
// empty or its bare form (no "&", no trailing ":") is not in the dictionary.
bool TranslateControlText(const CLanguage& language, const std::wstring& text, std::wstring& out);

// The menu bar's captions, whole ("&" included), three levels deep: the bar,
// its menus and their submenus.
void TranslateCommandBars(CLanguage& language, CCommandBars* bars);

// Gives the menu item with commandId the translated string resource stringId
// (and suffix, when given), keeping the shortcut part after a tab of the item's
// current text. False when the menu is null or the string resource is missing;
// true, with the menu unchanged, when it has no such item.
bool TranslateMenuItem(CLanguage& language, HMENU menu, UINT commandId, UINT stringId, const wchar_t* suffix);

// A menu item and the string resource that names it, with what follows the
// translation ("..." or nothing).
struct MenuItemText {
    UINT command;
    UINT text;
    const wchar_t* suffix;
};

// Every item of the table, as TranslateMenuItem does each.
void TranslateMenuItems(CLanguage& language, HMENU menu, std::span<const MenuItemText> items);

// New Alarm and the six alarms due in 5 minutes to 2 hours: the items that the
// clock's menu and the alarm list's context menu both carry.
std::span<const MenuItemText> NewAlarmMenuTexts();

// Captions, tooltips and descriptions of the toolbar's controls from the string
// resources of their ids ("description\ntooltip" or "tooltip"). A check box
// keeps its caption.
void TranslateToolBar(CLanguage& language, CWndToolBar* toolBar);
