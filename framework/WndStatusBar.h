#pragma once
// A status bar (the common status control) with panes: each pane has an id,
// a style (stretch: takes what the others leave) and a width, and its text.

#include "framework/Window.h"

#include <commctrl.h>

#include <string>
#include <vector>

class CWndStatusBar : public CWindow {
public:
    // The pane takes the width that the other panes leave (at least its own).
    static constexpr UINT kPaneStretch = 0x08000000;

    bool CreateStatusBar(HWND parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);

    // Replaces the panes; 0 is the message pane. Widths start at 100.
    bool SetIndicators(const UINT* ids, size_t count);
    void AddPane(UINT id, UINT style = 0, int width = 100);
    bool SetPaneInfo(size_t index, UINT id, UINT style, int width);
    size_t GetPaneCount() const { return m_panes.size(); }
    // Index of the pane with the id, -1 when there is none.
    int CommandToIndex(UINT id) const;

    bool SetPaneText(size_t index, const std::wstring& text);
    std::wstring GetPaneText(size_t index) const;

    int GetHeight() const;
    // The right edge of each pane for a bar of the width; a stretch pane
    // takes the rest. Pure, for the layout and its tests.
    static std::vector<int> ComputePaneEdges(const std::vector<int>& widths, const std::vector<bool>& stretch,
                                             int totalWidth);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane {
        UINT id;
        UINT style;
        int width;
        std::wstring text;
    };
    void UpdateParts();

    std::vector<Pane> m_panes;
};
