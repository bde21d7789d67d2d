/*
 * Holds the single application object and its update broadcast. The constructor registers the
 * object's language, options and document-host role as process-wide globals, and the destructor
 * withdraws them. UpdateAllViews passes each hint on to the main frame, then the clock window,
 * then the document.
 */
#include "app/MoravantisApp.h"

#include "core/ProductNames.h"
#include "core/AppOptions.h"
#include "framework/FrameBase.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include <shobjidl.h>

// Global, so its constructor runs before start-up and the registrations and the taskbar identity
// exist before any window.
CMoravantisApp theApp;

namespace {

const wchar_t kAppUserModelId[] = L"Talvori Software.Moravantis.6";

} // namespace

std::wstring GetTranslatedProductName()
{
    std::wstring name = kProductName;
    AppLanguage().Translate(name);
    return name;
}

CMoravantisApp::CMoravantisApp()
{
    SetAppLanguage(&m_language);
    SetAppOptions(&m_optionsOther, &m_optionsGeneral, &m_optionsClock);
    SetDocumentHost(this);
    SetCurrentProcessExplicitAppUserModelID(kAppUserModelId);
    MapCommand(ID_APP_EXIT, &CMoravantisApp::OnAppExit);
    MapCommand(ID_APP_ABOUT, &CMoravantisApp::OnAppAbout);
    MapCommand(ID_TOOLS_OPTIONS, &CMoravantisApp::OnToolsOptions);
    MapCommand(ID_FILE_OPEN, &CMoravantisApp::OnFileOpen);
}

// Withdraws the registrations in reverse order, so no global keeps pointing at members being
// destroyed.
CMoravantisApp::~CMoravantisApp()
{
    SetDocumentHost(nullptr);
    SetAppOptions(nullptr, nullptr, nullptr);
    SetAppLanguage(nullptr);
}

void CMoravantisApp::SetAppName() { SetAppMessageBoxCaption(GetTranslatedProductName()); }

void CMoravantisApp::UpdateAllViews(CViewBase* sender, LPARAM hint, LPARAM extra)
{
    if (hint == HINT_LANGUAGE_CHANGED) {
        // Null when there is no main window or it is not a frame; then only the clock and the
        // document are reached.
        auto* frame = dynamic_cast<CFrameBase*>(GetMainWnd());
        if (frame && IsWindow(frame->GetHwnd())) {
            if (m_pTranslateCommandBars)
                m_pTranslateCommandBars(m_language, frame->GetCommandBars());
            frame->SetTitle(GetTranslatedProductName());
        }
    }

    if (m_pClock) {
        HWND clock = m_pClock->GetClockWindow();
        if (clock && IsWindow(clock)) {
            switch (hint) {
            case HINT_LANGUAGE_CHANGED:
                InvalidateRect(clock, nullptr, TRUE);
                UpdateWindow(clock);
                break;
            case HINT_ALARMS_CHANGED:
                m_pClock->OnAlarmsChanged();
                break;
            case HINT_OPTIONS_CHANGED:
                m_pClock->OnOptionsChanged();
                break;
            }
        }
    }

    if (m_pDoc)
        m_pDoc->UpdateAllViews(sender, hint, extra);
}
