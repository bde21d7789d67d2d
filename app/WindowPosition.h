#pragma once
// The main window's stored placement: the WINDOWPLACEMENT (44 bytes) kept as
// the binary value "Window Position" of the section "Settings".

#include <windows.h>

// A placement whose normal rectangle is neither empty nor inverted and meets
// a monitor; any other would put the window where nobody sees it.
bool IsUsablePlacement(const WINDOWPLACEMENT& placement);

class CWindowPosition {
public:
    // Takes the window's placement and stores it; a maximised window is stored
    // as such, any other as normal. False when the placement cannot be read or
    // stored.
    bool Save(HWND hwnd);
    // Reads the stored placement into m_placement; false (m_placement
    // unchanged) unless the value exists, is exactly 44 bytes long and is
    // usable (IsUsablePlacement).
    bool Load();

    WINDOWPLACEMENT m_placement = EmptyPlacement();

private:
    static WINDOWPLACEMENT EmptyPlacement()
    {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        return placement;
    }
};
