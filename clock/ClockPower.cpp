#include "clock/WndClock.h"

#include "alarms/MoravantisDoc.h"
#include "core/AppOptions.h"
#include "core/LogFile.h"

void CWndClock::OnTimeChange()
{
    Default();
    // Realigned to the new time; what lies between the old and the new time is
    // not fired by the tick.
    StartTimer(true);
    m_strTimeText = FormatCurrentTime();
    // The round face follows with the next tick.
    if (!AppOptionsClock().RoundFace) {
        FitDigitalWindow();
        RenderLayered();
    }
}

LRESULT CWndClock::OnPowerBroadcast(WPARAM event, LPARAM)
{
    switch (event) {
    case PBT_APMSUSPEND: WriteLog(L"Received PBT_APMSUSPEND"); break;
    case PBT_APMRESUMESUSPEND:
        WriteLog(L"Received PBT_APMRESUMESUSPEND");
        StartTimer(true);
        break;
    case PBT_APMPOWERSTATUSCHANGE: WriteLog(L"Received PBT_APMPOWERSTATUSCHANGE"); break;
    case PBT_APMRESUMEAUTOMATIC:
        WriteLog(L"Received PBT_APMRESUMEAUTOMATIC");
        StartTimer(true);
        // What fell due during the sleep.
        if (CMoravantisDoc* document = GetAppDocument())
            document->ProcessPastAlarms();
        else
            WriteLog(L"Failed to process PBT_APMRESUMEAUTOMATIC");
        break;
    case PBT_POWERSETTINGCHANGE: WriteLog(L"Received PBT_POWERSETTINGCHANGE"); break;
    default: break;
    }
    return TRUE;
}

void CWndClock::OnEndSession(bool)
{
    WriteLog(L"Clock window - end session - begin");
    SavePosition();
    Default();
}
