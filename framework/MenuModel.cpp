/*
 * Holds a bar's controls as owned objects in order, loads them from a Win32 menu and builds a
 * Win32 menu from them. A built menu follows later text changes through one observer closure:
 * OnControlChanged finds the control's index, and the closure maps that index to a menu position
 * and rewrites the item's text. FillMenu replaces the observer, so only the menu built last by a
 * model is kept in step.
 */
#include "framework/MenuModel.h"

#include <iterator>

CBarControl* CMenuModel::GetAt(size_t index) const
{
    return index < m_controls.size() ? m_controls[index].get() : nullptr;
}

CBarControl& CMenuModel::Add(BarControlType type, UINT id, const std::wstring& caption)
{
    // Each control is given a pointer back to this model.
    m_controls.push_back(std::make_unique<CBarControl>(this, type, id));
    CBarControl& control = *m_controls.back();
    if (!caption.empty())
        control.SetCaption(caption);
    return control;
}

void CMenuModel::RemoveAll() { m_controls.clear(); }

CBarControl* CMenuModel::FindControl(UINT id, bool deep) const
{
    for (const auto& control : m_controls) {
        // Popup controls never match by id; with deep they are only searched into.
        if (control->GetType() != BarControlType::Popup && control->GetId() == id)
            return control.get();
        if (deep && control->GetPopup()) {
            if (CBarControl* found = control->GetPopup()->FindControl(id, true))
                return found;
        }
    }
    return nullptr;
}

void CMenuModel::LoadFromMenu(HMENU menu)
{
    RemoveAll();
    int count = menu ? GetMenuItemCount(menu) : 0;
    // A separator is not kept as a control. It only marks the next item as beginning a group, so
    // separators in a row collapse into one and a trailing one is dropped.
    bool group = false;
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = static_cast<UINT>(std::size(text));
        // An unreadable item is skipped; a pending group mark carries on to the next item.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii))
            continue;
        if (mii.fType & MFT_SEPARATOR) {
            group = true;
            continue;
        }
        std::wstring caption = text;
        std::wstring shortcut;
        // "Open\tCtrl+O" becomes caption "Open" and shortcut text "Ctrl+O"; a text without a tab
        // keeps an empty shortcut.
        size_t tab = caption.find(L'\t');
        if (tab != std::wstring::npos) {
            shortcut = caption.substr(tab + 1);
            caption.resize(tab);
        }
        // A submenu item gets id 0, and its items are loaded recursively into the control's popup.
        CBarControl& control =
            Add(mii.hSubMenu ? BarControlType::Popup : BarControlType::Button, mii.hSubMenu ? 0 : mii.wID, caption);
        control.SetShortcutText(shortcut);
        control.SetBeginGroup(group);
        group = false;
        if (mii.hSubMenu)
            control.GetPopup()->LoadFromMenu(mii.hSubMenu);
    }
}

bool CMenuModel::LoadMenuResource(UINT menuId, HINSTANCE instance)
{
    HMENU menu = LoadMenuW(instance ? instance : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menuId));
    if (!menu)
        return false;
    LoadFromMenu(menu);
    // The model keeps its own copies of texts and ids, so the loaded menu can go at once.
    DestroyMenu(menu);
    return true;
}

HMENU CMenuModel::BuildMenu(bool menuBar, HWND owner)
{
    HMENU menu = menuBar ? CreateMenu() : CreatePopupMenu();
    // Only a menu bar passes its owner on, since only a menu bar is redrawn with DrawMenuBar.
    if (menu)
        FillMenu(menu, menuBar ? owner : nullptr);
    return menu;
}

void CMenuModel::FillMenu(HMENU menu, HWND owner)
{
    // Where each control landed in the menu: separators take places of their own.
    auto positions = std::make_shared<std::vector<UINT>>();
    // Counts menu items, separators included. For controls A and B where B begins a group, A gets
    // position 0, the separator 1 and B 2.
    UINT position = 0;
    for (const auto& control : m_controls) {
        // No separator goes before the first item, even if it begins a group.
        if (control->GetBeginGroup() && position > 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            ++position;
        }
        std::wstring text = control->GetMenuText();
        if (CMenuModel* popup = control->GetPopup()) {
            HMENU sub = CreatePopupMenu();
            // This recursive call sets the popup's own observer, so submenu texts are followed as
            // well; a null owner means no redraw.
            popup->FillMenu(sub, nullptr);
            AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            AppendMenuW(menu, MF_STRING, control->GetId(), text.c_str());
        }
        positions->push_back(position++);
    }
    // The closure holds the handle and the shared positions by value. IsMenu stops it once the
    // caller has destroyed the menu. It replaces any earlier observer, including one given through
    // SetChangeObserver.
    m_observer = [menu, owner, positions](size_t index, CBarControl& control) {
        if (index >= positions->size() || !IsMenu(menu))
            return;
        std::wstring text = control.GetMenuText();
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STRING;
        mii.dwTypeData = text.data();
        // Only the text is updated, by position, so the index goes through positions to step over
        // separators.
        SetMenuItemInfoW(menu, (*positions)[index], TRUE, &mii);
        if (owner && IsWindow(owner))
            DrawMenuBar(owner);
    };
}

void CMenuModel::ClearChangeObservers()
{
    // Each built popup has an observer of its own, hence the recursion.
    m_observer = nullptr;
    for (const auto& control : m_controls) {
        if (control->GetPopup())
            control->GetPopup()->ClearChangeObservers();
    }
}

void CMenuModel::OnControlChanged(CBarControl& control)
{
    if (!m_observer)
        return;
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].get() == &control) {
            // The copy keeps the closure alive even if it clears or replaces m_observer while it
            // runs.
            ChangeObserver observer = m_observer;
            observer(i, control);
            return;
        }
    }
}
