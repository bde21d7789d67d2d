#pragma once
// The ordered controls of one command bar: the menu bar, a popup of it, or a
// toolbar. The translation walkers go through it (caption, popup, id, check
// box, tooltip, description); a window built from it (a menu, a toolbar)
// follows every change of a control through the change observer.

#include "framework/BarControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMenuModel {
public:
    using ChangeObserver = std::function<void(size_t index, CBarControl& control)>;

    CMenuModel() = default;
    CMenuModel(const CMenuModel&) = delete;
    CMenuModel& operator=(const CMenuModel&) = delete;

    size_t GetCount() const { return m_controls.size(); }
    CBarControl* GetAt(size_t index) const;
    CBarControl& Add(BarControlType type, UINT id, const std::wstring& caption = {});
    void RemoveAll();
    // The first control with the id, looked for in the popups too when deep.
    CBarControl* FindControl(UINT id, bool deep = true) const;

    const std::wstring& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::wstring& title) { m_strTitle = title; }

    // Replaces the controls by the items of a menu: texts are cut at the tab
    // into caption and shortcut text, separators become groups, submenus popups.
    void LoadFromMenu(HMENU menu);
    bool LoadMenuResource(UINT menuId, HINSTANCE instance = nullptr);

    // Builds a menu bar (or a popup menu) that shows the model and keeps its
    // texts in step with later changes; for a menu bar, owner is the window
    // that shows it (redrawn on a change). The caller owns the menu.
    HMENU BuildMenu(bool menuBar, HWND owner = nullptr);

    void SetChangeObserver(ChangeObserver observer) { m_observer = std::move(observer); }
    // Stops every observer of this bar and its popups.
    void ClearChangeObservers();

private:
    friend class CBarControl;
    void OnControlChanged(CBarControl& control);
    void FillMenu(HMENU menu, HWND owner);

    std::vector<std::unique_ptr<CBarControl>> m_controls;
    std::wstring m_strTitle;
    ChangeObserver m_observer;
};
