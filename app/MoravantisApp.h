#pragma once
// The application object: it holds the language dictionary and the three
// option objects for the whole run, knows the one document, and carries the
// update broadcast through which every window learns that the language, the
// alarms or the options changed. It starts the program (one copy per user,
// settings, log, options, document and main frame, language, clock) and ends
// it (clock gone, options saved or the stored configuration removed).

#include "alarms/MoravantisDoc.h"
#include "alarms/UpdateHints.h"
#include "app/SingleInstance.h"
#include "clock/WndClock.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/TranslateUi.h"
#include "core/OptionsClock.h"
#include "framework/AppBase.h"

#include <shellapi.h>

#include <string>

class CCommandBars;

// The clock window as the broadcast reaches it. The clock plugs in with
// CMoravantisApp::SetClockReceiver; each call comes only while its window exists.
class IClockReceiver {
public:
    virtual HWND GetClockWindow() const = 0;
    // Alarm hand, tooltip and notification icon anew.
    virtual void OnAlarmsChanged() = 0;
    // The clock's looks reloaded; done when the call returns.
    virtual void OnOptionsChanged() = 0;

protected:
    ~IClockReceiver() = default;
};

// Turns the texts of a menu bar into the current language.
using CommandBarsTranslator = void (*)(CLanguage& language, CCommandBars* bars);

class CMoravantisApp : public CAppBase, public IDocumentHost {
public:
    CMoravantisApp();
    ~CMoravantisApp() override;

    // Start-up; false ends the program (the shut-down still runs).
    bool InitInstance() override;
    // Shut-down; returns the exit code.
    int ExitInstance() override;
    // The end of the session closes the main frame the way Exit does.
    void CloseMainWindow() override;

    // Registry key, application name, data folder and its "Tmp" folder; false
    // (after a warning box) when a folder cannot be made.
    bool InitRegistryAndFolders();
    // Deletes the settings file and the program's whole registry key.
    void RecoverDefaultSettings();

    // An Exit (or the end of the session) that came while start-up was still
    // running: the windows open then end, and start-up ends after them.
    void RequestExitDuringStart();

    void OnAppExit();
    // About and Options, each open once at a time; OK of Options saves the options.
    void OnAppAbout();
    void OnToolsOptions();
    void DoOptionsDialog();

    // The clock window the broadcast reaches; null while there is none.
    HWND GetClockWindow() const;

    // Add Alarms From File: the document's import from a file the user chooses.
    void OnFileOpen();
    // Files dropped on the main window: each alarm file among them is imported
    // (its alarms added, never replacing the stored ones); others are let go.
    void OnDropFiles(HDROP drop);

    // The broadcast: the main frame (language hint only: menu bar and title),
    // then the clock window, then the document's views but the sender. A
    // receiver that does not exist yet is passed by. Hints other than 100 to
    // 102 reach only the views.
    void UpdateAllViews(CViewBase* sender, LPARAM hint, LPARAM extra) override;
    void SetDocument(CMoravantisDoc* document) override { m_pDoc = document; }

    // The caption of the program's message boxes: the translated product name.
    void SetAppName();

    // Seams for tests; nullptr restores m_wndClock and TranslateCommandBars.
    void SetClockReceiver(IClockReceiver* clock) { m_pClock = clock ? clock : &m_clockLink; }
    void SetCommandBarsTranslator(CommandBarsTranslator translator)
    {
        m_pTranslateCommandBars = translator ? translator : TranslateCommandBars;
    }

    // Set by the document while it exists; never deleted here.
    CMoravantisDoc* m_pDoc = nullptr;
    CLanguage m_language;
    CWndClock m_wndClock;
    COptionsOther m_optionsOther;
    COptionsGeneral m_optionsGeneral;
    COptionsClock m_optionsClock;

private:
    // The main frame, owner of the application's dialogs; null when there is none.
    HWND GetDialogOwner() const;

    // The options were read in this run, so the shut-down writes them back.
    bool m_bOptionsLoaded = false;
    bool m_bExitRequested = false;
    bool m_bAboutOpen = false;
    bool m_bOptionsOpen = false;
    CSingleInstance m_singleInstance;

    // The broadcast's way into m_wndClock.
    class CClockLink : public IClockReceiver {
    public:
        explicit CClockLink(CWndClock& clock) : m_clock(clock) {}
        HWND GetClockWindow() const override { return m_clock.GetHwnd(); }
        void OnAlarmsChanged() override { m_clock.OnAlarmsChanged(); }
        void OnOptionsChanged() override { SendMessageW(m_clock.GetHwnd(), WM_CLOCK_REFRESH, 0, 0); }

    private:
        CWndClock& m_clock;
    };

    CClockLink m_clockLink{m_wndClock};
    IClockReceiver* m_pClock = &m_clockLink;
    CommandBarsTranslator m_pTranslateCommandBars = TranslateCommandBars;
};

extern CMoravantisApp theApp;

// "Mora Vantis" in the current language.
std::wstring GetTranslatedProductName();
