#pragma once
// One control of a command bar: a menu item, a popup (with its own bar), a
// toolbar button, a check box, or a window hosted in a toolbar. The caption
// is kept apart from the shortcut text ("&New" and "Ctrl+N"), so that the
// caption can be translated whole.

#include <windows.h>

#include <memory>
#include <string>

class CMenuModel;

enum class BarControlType { Button, Popup, CheckBox, Custom };

class CBarControl {
public:
    CBarControl(CMenuModel* owner, BarControlType type, UINT id);
    ~CBarControl();
    CBarControl(const CBarControl&) = delete;
    CBarControl& operator=(const CBarControl&) = delete;

    BarControlType GetType() const { return m_type; }
    // A popup gets an empty bar when it has none.
    void SetType(BarControlType type);
    bool IsCheckBox() const { return m_type == BarControlType::CheckBox; }
    UINT GetId() const { return m_nId; }

    const std::wstring& GetCaption() const { return m_strCaption; }
    void SetCaption(const std::wstring& caption);
    const std::wstring& GetShortcutText() const { return m_strShortcut; }
    void SetShortcutText(const std::wstring& text);
    const std::wstring& GetTooltip() const { return m_strTooltip; }
    void SetTooltip(const std::wstring& text);
    const std::wstring& GetDescription() const { return m_strDescription; }
    void SetDescription(const std::wstring& text);

    // The text of a menu item: the caption, then a tab and the shortcut text.
    std::wstring GetMenuText() const;

    // A separator stands before this control.
    bool GetBeginGroup() const { return m_bBeginGroup; }
    void SetBeginGroup(bool beginGroup) { m_bBeginGroup = beginGroup; }

    // The bar that a popup opens; null for the other types.
    CMenuModel* GetPopup() const { return m_popup.get(); }
    // A hosted window (custom control) and whether the command updates leave it alone.
    HWND GetWindow() const { return m_hWindow; }
    void SetWindow(HWND window) { m_hWindow = window; }
    bool IsExcludedFromUpdate() const { return m_bExcludedFromUpdate; }
    void SetExcludedFromUpdate(bool excluded) { m_bExcludedFromUpdate = excluded; }

    CMenuModel* GetOwner() const { return m_pOwner; }

private:
    void Changed();

    CMenuModel* m_pOwner;
    BarControlType m_type;
    UINT m_nId;
    std::wstring m_strCaption;
    std::wstring m_strShortcut;
    std::wstring m_strTooltip;
    std::wstring m_strDescription;
    bool m_bBeginGroup = false;
    std::unique_ptr<CMenuModel> m_popup;
    HWND m_hWindow = nullptr;
    bool m_bExcludedFromUpdate = false;
};
