#pragma once
// Windows that record what reaches them, for the application's tests.

#include "app/MoravantisApp.h"
#include "framework/FrameBase.h"
#include "framework/ViewBase.h"

#include <string>
#include <vector>

namespace apptest {

// Every receiver writes what it got here, in order.
std::vector<std::wstring>& Events();

class CRecordingFrame : public CFrameBase {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class CRecordingView : public CViewBase {
public:
    void OnUpdate(CViewBase* sender, LPARAM hint, LPARAM extra) override;
    std::wstring m_strName = L"view";
};

// The clock window as the application reaches it: a visible popup that
// records its painting and the calls of the interface.
class CRecordingClock : public CWindow, public IClockReceiver {
public:
    bool CreateClock();
    HWND GetClockWindow() const override { return m_hWnd; }
    void OnAlarmsChanged() override { Events().push_back(L"clock alarms"); }
    void OnOptionsChanged() override { Events().push_back(L"clock options"); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

} // namespace apptest
