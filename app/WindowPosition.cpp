/*
 * Saves the main window's placement as a binary profile value and reads it back. Load accepts the
 * value only if it has the expected size and its normal rectangle still meets a monitor.
 */
#include "app/WindowPosition.h"

#include "framework/Profile.h"

#include <cstring>
#include <vector>

namespace {

const wchar_t kSection[] = L"Settings";
const wchar_t kEntry[] = L"Window Position";

// Load rejects any value whose size differs from sizeof(WINDOWPLACEMENT), so a change in the
// structure's size stops the build instead of discarding every stored placement.
static_assert(sizeof(WINDOWPLACEMENT) == 44, "the stored record is 44 bytes");

} // namespace

bool IsUsablePlacement(const WINDOWPLACEMENT& placement)
{
    const RECT& rc = placement.rcNormalPosition;
    // MONITOR_DEFAULTTONULL returns null when the rectangle meets no monitor, for example after a
    // second screen is removed.
    return rc.right > rc.left && rc.bottom > rc.top && MonitorFromRect(&rc, MONITOR_DEFAULTTONULL) != nullptr;
}

bool CWindowPosition::Save(HWND hwnd)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!hwnd || !GetWindowPlacement(hwnd, &placement))
        return false;
    // A window saved while minimised is stored as normal, so it does not come back minimised.
    placement.showCmd = placement.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // m_placement takes the new placement even when the profile write that follows fails.
    m_placement = placement;
    return WriteProfileBinary(kSection, kEntry, &placement, sizeof(placement));
}

bool CWindowPosition::Load()
{
    std::vector<BYTE> data;
    if (!GetProfileBinary(kSection, kEntry, data) || data.size() != sizeof(WINDOWPLACEMENT))
        return false;
    WINDOWPLACEMENT placement{};
    memcpy(&placement, data.data(), sizeof(WINDOWPLACEMENT));
    if (!IsUsablePlacement(placement))
        return false;
    // SetWindowPlacement refuses a record whose length field is not its size.
    placement.length = sizeof(WINDOWPLACEMENT);
    m_placement = placement;
    return true;
}
