#pragma once
// The pages of a dialog, chosen in a tree-view control: each page is a child
// dialog (DS_CONTROL) placed at one point of the dialog, each has one tree item
// whose data is the page's template id, and only the selected page shows.
//
//     m_pages.AddPage(m_pageGeneral, L"General");          // in the constructor
//     m_pages.Create(m_hWnd, GetDlgItem(IDC_PAGES), origin); // in OnInitDialog
//     m_pages.SelectPage(IDD_PAGE_GENERAL);
//     // TVN_SELCHANGED of the tree: m_pages.OnSelectionChanged();

#include "framework/ChildDialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

class CPageHost {
public:
    // In tree order, before Create; the title is shown as it is given.
    void AddPage(CChildDialog& page, const std::wstring& title);

    // Creates every page hidden as a child of the dialog, with WS_TABSTOP,
    // right after the tree in the tab order and at origin (dialog client
    // coordinates), and gives it its tree item. A page that cannot be created
    // gets no item. The number of pages created.
    size_t Create(HWND dialog, HWND tree, POINT origin);

    // Selects the page with the template id (the first page when none has it)
    // and shows it. False when no page was created.
    bool SelectPage(UINT templateId);

    // After the tree's selection changed (TVN_SELCHANGED): shows the page of
    // the selected item and hides the others. An item that names no page
    // changes nothing.
    void OnSelectionChanged();

    // The selected item's text; empty when nothing is selected.
    std::wstring GetSelectedTitle() const;

private:
    struct Page {
        CChildDialog* page;
        std::wstring title;
        HTREEITEM item;
    };
    const Page* FindPage(UINT templateId) const;
    void ShowOnly(const Page& shown);

    std::vector<Page> m_pages;
    HWND m_hTree = nullptr;
};
