#pragma once
// The wait cursor while the object lives: around work that keeps the message
// loop from running long enough for the user to notice. Scopes may nest; each
// puts back the cursor it found.

#include <windows.h>

class CWaitCursor {
public:
    explicit CWaitCursor(bool show = true)
        : m_hOld(show ? SetCursor(LoadCursorW(nullptr, IDC_WAIT)) : nullptr), m_bShown(show)
    {
    }
    ~CWaitCursor()
    {
        if (m_bShown)
            SetCursor(m_hOld);
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_hOld;
    bool m_bShown;
};
