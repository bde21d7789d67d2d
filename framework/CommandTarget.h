#pragma once
// Something that commands (WM_COMMAND ids from menus, accelerators and
// toolbars) are routed to: the view, the document, the frame and the
// application, in that order. Each keeps a small table of its command handlers
// and update handlers, filled in its constructor:
//
//     MapCommand(ID_HIDE_MAIN_WINDOW, &CMainFrame::OnHideMainWindow, &CMainFrame::OnUpdateHideMainWindow);
//     MapCommandRange(350, 356, &CMoravantisView::OnNewAlarm);
//     MapUpdate(ID_TOOLS_OPTIONS, &CMoravantisApp::OnUpdateAlwaysEnabled);

#include "framework/CommandState.h"

#include <functional>
#include <vector>

// True when a WM_COMMAND is a command: from a menu or a button (code 0), or
// from an accelerator (code 1 without a control). A control's notification
// with code 1 (CBN_SELCHANGE, LBN_SELCHANGE, STN_DBLCLK) is none.
inline bool IsCommandMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    return code == 0 || (code == 1 && lParam == 0);
}

class CCommandTarget {
public:
    CCommandTarget() = default;
    virtual ~CCommandTarget() = default;
    CCommandTarget(const CCommandTarget&) = delete;
    CCommandTarget& operator=(const CCommandTarget&) = delete;

    // True when this target has a handler for the id (and ran it).
    bool ExecuteCommand(UINT id);
    bool HasCommandHandler(UINT id) const;
    // True when this target has an update handler for the id (and ran it).
    bool UpdateCommand(CCommandState& state);

protected:
    using Handler = std::function<void(UINT id)>;
    using UpdateHandler = std::function<void(CCommandState& state)>;

    void AddCommandEntry(UINT first, UINT last, Handler handler, UpdateHandler update);

    template <typename T>
    void MapCommand(UINT id, void (T::*handler)(), void (T::*update)(CCommandState&) = nullptr)
    {
        T* self = static_cast<T*>(this);
        AddCommandEntry(id, id, handler ? Handler([self, handler](UINT) { (self->*handler)(); }) : Handler(),
                        MakeUpdate(self, update));
    }

    template <typename T>
    void MapCommandRange(UINT first, UINT last, void (T::*handler)(UINT),
                         void (T::*update)(CCommandState&) = nullptr)
    {
        T* self = static_cast<T*>(this);
        AddCommandEntry(first, last, handler ? Handler([self, handler](UINT id) { (self->*handler)(id); }) : Handler(),
                        MakeUpdate(self, update));
    }

    template <typename T>
    void MapUpdate(UINT id, void (T::*update)(CCommandState&))
    {
        AddCommandEntry(id, id, Handler(), MakeUpdate(static_cast<T*>(this), update));
    }

    template <typename T>
    void MapUpdateRange(UINT first, UINT last, void (T::*update)(CCommandState&))
    {
        AddCommandEntry(first, last, Handler(), MakeUpdate(static_cast<T*>(this), update));
    }

private:
    template <typename T>
    static UpdateHandler MakeUpdate(T* self, void (T::*update)(CCommandState&))
    {
        if (!update)
            return {};
        return [self, update](CCommandState& state) { (self->*update)(state); };
    }

    struct Entry {
        UINT first;
        UINT last;
        Handler handler;
        UpdateHandler update;
    };
    // The first entry for the id with a handler (or, when update, an update handler).
    const Entry* FindEntry(UINT id, bool update) const;

    std::vector<Entry> m_entries;
};
