/*
 * Keeps the pages with their titles and tree items. Create makes the page windows and tree items,
 * storing each page's template id as its item's data. SelectPage and OnSelectionChanged find the
 * page by that id and ShowOnly hides the rest. A page whose window was not created has no handle,
 * and the lookups skip it.
 */
#include "framework/PageHost.h"

void CPageHost::AddPage(CChildDialog& page, const std::wstring& title)
{
    // Only a pointer is kept, so the page object must outlive the host.
    m_pages.push_back(Page{&page, title, nullptr});
}

size_t CPageHost::Create(HWND dialog, HWND tree, POINT origin)
{
    m_hTree = tree;
    size_t created = 0;
    // Starting after the tree places the first page right behind it in z-order, which is the
    // dialog's tab order; each later page goes after the one before.
    HWND after = tree;
    for (Page& page : m_pages) {
        // Reset so that a page failing on a repeated Create keeps no stale item.
        page.item = nullptr;
        if (!page.page->Create(dialog))
            continue;
        HWND hwnd = page.page->GetHwnd();
        ShowWindow(hwnd, SW_HIDE);
        SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_TABSTOP);
        // Pages follow the tree and each other in the tab order.
        SetWindowPos(hwnd, after, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        after = hwnd;

        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.pszText = const_cast<wchar_t*>(page.title.c_str());
        // This id is how OnSelectionChanged finds the page again; if two pages share an id, the
        // lookup finds the first created one.
        insert.item.lParam = static_cast<LPARAM>(page.page->GetTemplateId());
        // Without a tree the page still counts as created, only without an item.
        page.item = tree ? reinterpret_cast<HTREEITEM>(
                               SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)))
                         : nullptr;
        ++created;
    }
    return created;
}

const CPageHost::Page* CPageHost::FindPage(UINT templateId) const
{
    for (const Page& page : m_pages) {
        // Pages without a window never match.
        if (page.page->GetHwnd() && page.page->GetTemplateId() == templateId)
            return &page;
    }
    return nullptr;
}

void CPageHost::ShowOnly(const Page& shown)
{
    for (const Page& page : m_pages) {
        if (page.page->GetHwnd() && &page != &shown)
            ShowWindow(page.page->GetHwnd(), SW_HIDE);
    }
    ShowWindow(shown.page->GetHwnd(), SW_SHOW);
}

bool CPageHost::SelectPage(UINT templateId)
{
    const Page* page = FindPage(templateId);
    // No page has the id: fall back to the first page whose window exists.
    for (size_t i = 0; !page && i < m_pages.size(); ++i) {
        if (m_pages[i].page->GetHwnd())
            page = &m_pages[i];
    }
    if (!page)
        return false;
    // Selecting the item that is selected already sends no notification.
    if (m_hTree && page->item)
        SendMessageW(m_hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(page->item));
    // Runs even when the tree's notification has shown the page already; showing it twice changes
    // nothing.
    ShowOnly(*page);
    return true;
}

void CPageHost::OnSelectionChanged()
{
    if (!m_hTree)
        return;
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item)
        return;
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    // If the item's data cannot be read, nothing changes.
    if (!SendMessageW(m_hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return;
    if (const Page* page = FindPage(static_cast<UINT>(data.lParam)))
        ShowOnly(*page);
}

std::wstring CPageHost::GetSelectedTitle() const
{
    if (!m_hTree)
        return std::wstring();
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(m_hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item)
        return std::wstring();
    // A title longer than 255 characters comes back cut.
    wchar_t text[256] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 256;
    if (!SendMessageW(m_hTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return std::wstring();
    return text;
}

