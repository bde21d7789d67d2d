/*
 * Loads and saves COptionsOther through one table, built fresh by Values, that ties each stored
 * name to a member and, for position and size, a range.
 */
#include "core/Options.h"

#include "core/OptionValues.h"
#include "core/OptionsClock.h"

std::vector<COptionValue> COptionsOther::Values()
{
    return {
        IntValue(L"LastOpenedFrameIndex", LastOpenedFrameIndex),
        FlagValue(L"AllowMixedGroups", AllowMixedGroups),
        FlagValue(L"ViewChannelsDeferredPreview", ViewChannelsDeferredPreview),
        IntValue(L"SizeRoundWndPixels", SizeRoundWndPixels, kMinClockSize, kMaxClockSize),
        IntValue(L"PosX", PosX, kMinCoordinate, kMaxCoordinate),
        IntValue(L"PosY", PosY, kMinCoordinate, kMaxCoordinate),
    };
}

void COptionsOther::Load()
{
    // Emptied first, so RejectedValues lists only this Load's refusals.
    m_rejected.clear();
    // Read with the fixed default false, not the member's value.
    ViewChannelsDeferredPreview = false;
    ReadOptionValues(Values(), m_rejected);
}

void COptionsOther::Save() { WriteOptionValues(Values()); }
