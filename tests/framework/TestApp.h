#pragma once
// A small application on the framework for the tests: a document, a frame
// with the test menu, shortcuts and a status bar, and a view with a toolbar.
// Every command handler and broadcast is written to a shared event list.

#include "framework/AppBase.h"
#include "framework/DocumentBase.h"
#include "framework/FrameBase.h"
#include "framework/ViewBase.h"
#include "framework/WndStatusBar.h"
#include "framework/WndToolBar.h"

#include <functional>
#include <string>
#include <vector>

namespace testapp {

// Commands that only the routing tests use: who handles which is set per test.
constexpr UINT kFirstRouted = 2001;
constexpr UINT kLastRouted = 2010;

struct Events {
    std::vector<std::wstring> lines;
    void Add(const std::wstring& line) { lines.push_back(line); }
    bool Has(const std::wstring& line) const;
    int Count(const std::wstring& line) const;
    // Index of the first line, -1 when missing.
    int IndexOf(const std::wstring& line) const;
};
Events& GetEvents();

// Per target: the ids it handles, and its update handler's verdict per id
// (1 enable, 0 disable; ids without a verdict have no update handler).
struct TargetSetup {
    std::vector<UINT> handles;
    std::vector<std::pair<UINT, int>> updates;
};
struct RoutingSetup {
    TargetSetup view, document, frame, app;
};
RoutingSetup& GetRouting();

class CTestDoc : public CDocumentBase {
public:
    CTestDoc();
    ~CTestDoc() override;
    bool OnNewDocument() override;
    bool m_bCopyEnabled = false;

private:
    void OnRouted(UINT id);
    void OnUpdateRouted(CCommandState& state);
    void OnUpdateCopy(CCommandState& state);
    void OnCopy();
};

class CTestView : public CViewBase {
public:
    CTestView();
    void OnUpdate(CViewBase* sender, LPARAM hint, LPARAM extra) override;
    void OnInitialUpdate() override;
    CWndToolBar m_toolBar;
    HWND m_hCustom = nullptr;
    std::wstring m_strName = L"view";

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnRouted(UINT id);
    void OnUpdateRouted(CCommandState& state);
    void OnNew();
    void OnUpdateNew(CCommandState& state);
};

class CTestFrame : public CFrameBase {
public:
    CTestFrame();
    CWndStatusBar m_statusBar;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreate(CREATESTRUCTW* cs);
    void OnRouted(UINT id);
    void OnUpdateRouted(CCommandState& state);
};

class CTestApp : public CAppBase {
public:
    CTestApp();
    bool InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    CTestFrame* GetFrame() const;
    CTestDoc* GetDocument() const;
    CTestView* GetView() const;

    // Steps run one after another from a timer while Run's loop runs; a step
    // that returns false is run again at the next tick.
    std::vector<std::function<bool()>> m_steps;
    bool m_bShowFrame = false;

private:
    static void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR, DWORD);
    void OnRouted(UINT id);
    void OnUpdateRouted(CCommandState& state);
    void OnExit();
    void OnUpdateExit(CCommandState& state);
    UINT_PTR m_nStepTimer = 0;
};

} // namespace testapp
