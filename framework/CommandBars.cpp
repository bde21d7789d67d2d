/*
 * Keeps a frame's menu bar model and accelerator table, both owned here, and shows popup menus
 * with the frame as owner. The width stored by ApplyCommandImages is reused for every later popup.
 * The destructor detaches the model's observers and frees the table.
 */
#include "framework/CommandBars.h"

#include "framework/CommandImages.h"

CCommandBars::~CCommandBars()
{
    if (m_menuBar)
        m_menuBar->ClearChangeObservers();
    if (m_hShortcuts)
        DestroyAcceleratorTable(m_hShortcuts);
}

bool CCommandBars::LoadMenuBar(UINT menuId, const std::wstring& title, HINSTANCE instance)
{
    auto model = std::make_unique<CMenuModel>();
    // On any failure the current menu bar stays as it was.
    if (!model->LoadMenuResource(menuId, instance))
        return false;
    model->SetTitle(title);
    HMENU menu = model->BuildMenu(true, m_hFrame);
    if (!menu)
        return false;
    HMENU previous = GetMenu(m_hFrame);
    // The old menu is destroyed only once the new one is shown. If SetMenu fails, the new menu is
    // freed and the old one kept.
    if (!SetMenu(m_hFrame, menu)) {
        DestroyMenu(menu);
        return false;
    }
    if (previous)
        DestroyMenu(previous);
    // The old model's observers are cleared before the move destroys it.
    if (m_menuBar)
        m_menuBar->ClearChangeObservers();
    m_menuBar = std::move(model);
    return true;
}

bool CCommandBars::LoadShortcuts(UINT acceleratorId, HINSTANCE instance)
{
    // A null instance means the program's own module.
    HACCEL table = LoadAcceleratorsW(instance ? instance : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(acceleratorId));
    if (!table)
        return false;
    if (m_hShortcuts)
        DestroyAcceleratorTable(m_hShortcuts);
    m_hShortcuts = table;
    return true;
}

bool CCommandBars::TranslateShortcut(MSG* msg) const
{
    // Only key messages can be shortcuts.
    if (!m_hShortcuts || !msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return false;
    return TranslateAcceleratorW(m_hFrame, m_hShortcuts, msg) != 0;
}

bool CCommandBars::TrackPopupMenu(HMENU popup, UINT flags, int x, int y) const
{
    if (!popup || !IsWindow(m_hFrame))
        return false;
    if (m_nImageWidth > 0)
        GetCommandImages().ApplyToMenu(popup, m_nImageWidth);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(m_hFrame);
    BOOL shown = TrackPopupMenuEx(popup, flags, x, y, m_hFrame, nullptr);
    // Posting a message to the owner after a tracked popup is the documented companion to
    // SetForegroundWindow for such menus.
    PostMessageW(m_hFrame, WM_NULL, 0, 0);
    return shown != FALSE;
}

void CCommandBars::ApplyCommandImages(int width)
{
    // Zero means no pictures; a positive width also applies to later popups.
    m_nImageWidth = width;
    if (HMENU menu = GetMenu(m_hFrame)) {
        GetCommandImages().ApplyToMenu(menu, width);
        DrawMenuBar(m_hFrame);
    }
}
