/*
 * Keeps the pane list and pane texts in the object and pushes them to the status control. Every
 * change to the panes, and every WM_SIZE, recomputes the part edges through ComputePaneEdges and
 * resends all texts. Texts stored while there is no window reach the control the next time the
 * parts are updated.
 */
#include "framework/WndStatusBar.h"

bool CWndStatusBar::CreateStatusBar(HWND parent, UINT id, DWORD style)
{
    return Create(0, STATUSCLASSNAMEW, L"", style, 0, 0, 0, 0, parent, id);
}

bool CWndStatusBar::SetIndicators(const UINT* ids, size_t count)
{
    m_panes.clear();
    // Every pane gets style 0 and width 100. The result only tells whether the window exists; the
    // panes are kept either way.
    for (size_t i = 0; i < count; ++i)
        m_panes.push_back(Pane{ids[i], 0, 100, {}});
    UpdateParts();
    return m_hWnd != nullptr;
}

void CWndStatusBar::AddPane(UINT id, UINT style, int width)
{
    m_panes.push_back(Pane{id, style, width, {}});
    UpdateParts();
}

bool CWndStatusBar::SetPaneInfo(size_t index, UINT id, UINT style, int width)
{
    if (index >= m_panes.size())
        return false;
    m_panes[index].id = id;
    m_panes[index].style = style;
    m_panes[index].width = width;
    UpdateParts();
    return true;
}

int CWndStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool CWndStatusBar::SetPaneText(size_t index, const std::wstring& text)
{
    if (index >= m_panes.size())
        return false;
    m_panes[index].text = text;
    // Without a window only the stored copy changes, and UpdateParts sends it later.
    if (m_hWnd)
        SendMessage(SB_SETTEXTW, index, reinterpret_cast<LPARAM>(text.c_str()));
    return true;
}

std::wstring CWndStatusBar::GetPaneText(size_t index) const
{
    return index < m_panes.size() ? m_panes[index].text : std::wstring();
}

int CWndStatusBar::GetHeight() const
{
    RECT rc{};
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc))
        return 0;
    return rc.bottom - rc.top;
}

std::vector<int> CWndStatusBar::ComputePaneEdges(const std::vector<int>& widths, const std::vector<bool>& stretch,
                                                 int totalWidth)
{
    // The first pass sums the fixed widths and counts the stretch panes; a pane with no stretch
    // flag counts as fixed.
    int fixed = 0;
    int stretchCount = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i < stretch.size() && stretch[i])
            ++stretchCount;
        else
            fixed += widths[i];
    }
    int spare = totalWidth - fixed;
    std::vector<int> edges;
    int edge = 0;
    int stretchSeen = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        int width = widths[i];
        if (i < stretch.size() && stretch[i]) {
            // Spread what is left over the stretch panes, the last one taking the rounding.
            ++stretchSeen;
            // Example: spare 250 over 2 stretch panes gives 125 and 125, while spare 251 gives 125
            // and then 126. A share smaller than the pane's own width is ignored, so the edges can
            // run past totalWidth.
            int share = stretchSeen == stretchCount ? spare - (spare / stretchCount) * (stretchCount - 1)
                                                    : spare / stretchCount;
            if (share > width)
                width = share;
        }
        edge += width;
        // Edges are cumulative right edges: widths 100 and 50 give edges 100 and 150.
        edges.push_back(edge);
    }
    return edges;
}

void CWndStatusBar::UpdateParts()
{
    // There is nothing to lay out without a window or without panes, and SB_SETPARTS is never sent
    // for an empty list.
    if (!m_hWnd || m_panes.empty())
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    std::vector<int> widths;
    std::vector<bool> stretch;
    for (const Pane& pane : m_panes) {
        widths.push_back(pane.width);
        stretch.push_back((pane.style & kPaneStretch) != 0);
    }
    std::vector<int> edges = ComputePaneEdges(widths, stretch, client.right - client.left);
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (size_t i = 0; i < m_panes.size(); ++i)
        SendMessage(SB_SETTEXTW, i, reinterpret_cast<LPARAM>(m_panes[i].text.c_str()));
}

LRESULT CWndStatusBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SIZE) {
        // The control resizes itself in the default processing first; the parts are then computed
        // from the client width it has afterwards.
        LRESULT result = Default();
        UpdateParts();
        return result;
    }
    return CWindow::WindowProc(msg, wParam, lParam);
}
