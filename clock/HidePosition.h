#pragma once
// Where the clock stands and hides in one quadrant of the primary screen.

#include <windows.h>

class CHidePosition {
public:
    POINT m_ptShown{};  // window top-left when shown
    POINT m_ptHidden{}; // window top-left when hidden, just off the screen
    RECT m_rcBand{};    // 20 pixels on either side of the screen edge, full height
    RECT m_rcRest{};    // the screen without the band
};
