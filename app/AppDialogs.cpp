// The application's dialogs: About and Options, each open once at a time.

#include "app/DlgAbout.h"
#include "app/DlgOptions.h"
#include "app/MoravantisApp.h"
#include "res/resource.h"

namespace {

// Clears a re-entry flag however the dialog ends.
class CReentryGuard {
public:
    explicit CReentryGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CReentryGuard() { m_flag = false; }
    CReentryGuard(const CReentryGuard&) = delete;
    CReentryGuard& operator=(const CReentryGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

HWND CMoravantisApp::GetClockWindow() const { return m_pClock ? m_pClock->GetClockWindow() : nullptr; }

HWND CMoravantisApp::GetDialogOwner() const
{
    CWindow* frame = GetMainWnd();
    return frame && IsWindow(frame->GetHwnd()) ? frame->GetHwnd() : nullptr;
}

void CMoravantisApp::OnAppAbout()
{
    if (m_bAboutOpen)
        return;
    CReentryGuard open(m_bAboutOpen);
    CDlgAbout about;
    about.DoModal(GetDialogOwner());
}

void CMoravantisApp::OnToolsOptions() { DoOptionsDialog(); }

void CMoravantisApp::DoOptionsDialog()
{
    if (m_bOptionsOpen)
        return;
    CReentryGuard open(m_bOptionsOpen);
    CDlgOptions options;
    options.m_nStartPage = IDD_PAGE_GENERAL;
    if (options.DoModal(GetDialogOwner()) != IDOK)
        return;
    m_optionsOther.Save();
    m_optionsGeneral.Save();
    m_optionsClock.Save();
}
