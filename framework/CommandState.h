#pragma once
// What an update handler says about one command: enabled, checked, and a text.
// The menu (before a popup opens) and the toolbars (at idle) apply it; a
// command that its update handler disables is not run.

#include <windows.h>

#include <optional>
#include <string>

class CCommandState {
public:
    explicit CCommandState(UINT id) : m_nId(id) {}

    UINT GetId() const { return m_nId; }

    void Enable(bool enable = true)
    {
        m_bEnabled = enable;
        m_bEnableSet = true;
    }
    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int check = 1)
    {
        m_nCheck = check;
        m_bCheckSet = true;
    }
    void SetText(const std::wstring& text) { m_text = text; }

    bool IsEnabled() const { return m_bEnabled; }
    bool IsEnableSet() const { return m_bEnableSet; }
    int GetCheck() const { return m_nCheck; }
    bool IsCheckSet() const { return m_bCheckSet; }
    const std::optional<std::wstring>& GetText() const { return m_text; }

private:
    UINT m_nId;
    bool m_bEnabled = true;
    bool m_bEnableSet = false;
    int m_nCheck = 0;
    bool m_bCheckSet = false;
    std::optional<std::wstring> m_text;
};
