/*
 * Gives the test windows their recording. Each receiver appends a line to one shared list of
 * events as a message reaches it, then passes the message on to its base class as usual.
 */
#include "AppTestSupport.h"

namespace apptest {

std::vector<std::wstring>& Events()
{
    static std::vector<std::wstring> events;
    return events;
}

LRESULT CRecordingFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETTEXT && lParam)
        Events().push_back(L"frame title " + std::wstring(reinterpret_cast<const wchar_t*>(lParam)));
    return CFrameBase::WindowProc(msg, wParam, lParam);
}

void CRecordingView::OnUpdate(CViewBase*, LPARAM hint, LPARAM extra)
{
    Events().push_back(m_strName + L" " + std::to_wstring(hint) + L" " + std::to_wstring(extra));
}

bool CRecordingClock::CreateClock()
{
    WNDCLASSEXW wc{};
    wc.lpszClassName = L"MoravantisTestClock";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    return RegisterWindowClass(wc) &&
           Create(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, 0);
}

LRESULT CRecordingClock::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // BeginPaint and EndPaint validate the dirty region, so Windows stops resending WM_PAINT, and
    // each recorded paint stands for one real paint.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(m_hWnd, &ps);
        EndPaint(m_hWnd, &ps);
        Events().push_back(L"clock paint");
        return 0;
    }
    return CWindow::WindowProc(msg, wParam, lParam);
}

} // namespace apptest
