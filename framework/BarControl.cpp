/*
 * Holds one bar control's texts and type and tells the owning bar about each text change; the
 * popup type gets its sub-bar when it is set.
 */
#include "framework/BarControl.h"

#include "framework/MenuModel.h"

CBarControl::CBarControl(CMenuModel* owner, BarControlType type, UINT id) : m_pOwner(owner), m_type(type), m_nId(id)
{
    // Goes through SetType, so a control built as a popup has its bar at once.
    SetType(type);
}

CBarControl::~CBarControl() = default;

void CBarControl::Changed()
{
    // A control with no owner changes without telling anyone.
    if (m_pOwner)
        m_pOwner->OnControlChanged(*this);
}

void CBarControl::SetCaption(const std::wstring& caption)
{
    m_strCaption = caption;
    Changed();
}

void CBarControl::SetShortcutText(const std::wstring& text)
{
    m_strShortcut = text;
    Changed();
}

void CBarControl::SetTooltip(const std::wstring& text)
{
    m_strTooltip = text;
    Changed();
}

void CBarControl::SetDescription(const std::wstring& text)
{
    m_strDescription = text;
    Changed();
}

std::wstring CBarControl::GetMenuText() const
{
    if (m_strShortcut.empty())
        return m_strCaption;
    // For example, "&New" with "Ctrl+N" gives "&New\tCtrl+N".
    return m_strCaption + L"\t" + m_strShortcut;
}

void CBarControl::SetType(BarControlType type)
{
    m_type = type;
    // Leaving Popup keeps the bar, and returning to it reuses that bar; a type change does not
    // notify the owner.
    if (type == BarControlType::Popup && !m_popup)
        m_popup = std::make_unique<CMenuModel>();
}
