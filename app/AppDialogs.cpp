// The application's dialogs: About and Options, each open once at a time.

#include "app/DlgAbout.h"
#include "app/DlgOptions.h"
#include "app/MoravantisApp.h"
#include "core/FlagScope.h"
#include "res/resource.h"

HWND CMoravantisApp::GetClockWindow() const { return m_pClock ? m_pClock->GetClockWindow() : nullptr; }

// Null when the main window is missing or already destroyed, so the dialog then opens without an
// owner.
HWND CMoravantisApp::GetDialogOwner() const
{
    CWindow* frame = GetMainWnd();
    return frame && IsWindow(frame->GetHwnd()) ? frame->GetHwnd() : nullptr;
}

void CMoravantisApp::OnAppAbout()
{
    // A request arriving during the dialog's own modal loop returns here instead of opening a
    // second one.
    if (m_bAboutOpen)
        return;
    CFlagScope open(m_bAboutOpen);
    CDlgAbout about;
    about.DoModal(GetDialogOwner());
}

void CMoravantisApp::OnToolsOptions() { DoOptionsDialog(); }

void CMoravantisApp::DoOptionsDialog()
{
    if (m_bOptionsOpen)
        return;
    CFlagScope open(m_bOptionsOpen);
    CDlgOptions options;
    options.m_nStartPage = IDD_PAGE_GENERAL;
    if (options.DoModal(GetDialogOwner()) != IDOK)
        return;
    // Options are written only on OK; a cancelled dialog saves nothing here.
    m_optionsOther.Save();
    m_optionsGeneral.Save();
    m_optionsClock.Save();
}
