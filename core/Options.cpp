#include "core/Options.h"

#include "core/OptionValues.h"
#include "core/OptionsClock.h"

void COptionsOther::Load()
{
    m_rejected.clear();
    COptionsReader read(m_rejected);
    read.Int(L"LastOpenedFrameIndex", LastOpenedFrameIndex);
    read.Flag(L"AllowMixedGroups", AllowMixedGroups);
    ViewChannelsDeferredPreview = false;
    read.Flag(L"ViewChannelsDeferredPreview", ViewChannelsDeferredPreview);
    read.Int(L"SizeRoundWndPixels", SizeRoundWndPixels, kMinClockSize, kMaxClockSize);
    read.Int(L"PosX", PosX, kMinCoordinate, kMaxCoordinate);
    read.Int(L"PosY", PosY, kMinCoordinate, kMaxCoordinate);
}

void COptionsOther::Save()
{
    WriteOptionInt(L"LastOpenedFrameIndex", LastOpenedFrameIndex);
    WriteOptionFlag(L"AllowMixedGroups", AllowMixedGroups);
    WriteOptionFlag(L"ViewChannelsDeferredPreview", ViewChannelsDeferredPreview);
    WriteOptionInt(L"SizeRoundWndPixels", SizeRoundWndPixels);
    WriteOptionInt(L"PosX", PosX);
    WriteOptionInt(L"PosY", PosY);
}
