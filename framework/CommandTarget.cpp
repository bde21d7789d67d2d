#include "framework/CommandTarget.h"

void CCommandTarget::AddCommandEntry(UINT first, UINT last, Handler handler, UpdateHandler update)
{
    m_entries.push_back(Entry{first, last, std::move(handler), std::move(update)});
}

bool CCommandTarget::ExecuteCommand(UINT id)
{
    for (const Entry& entry : m_entries) {
        if (entry.handler && id >= entry.first && id <= entry.last) {
            // A copy: the handler may change this target's table.
            Handler handler = entry.handler;
            handler(id);
            return true;
        }
    }
    return false;
}

bool CCommandTarget::HasCommandHandler(UINT id) const
{
    for (const Entry& entry : m_entries) {
        if (entry.handler && id >= entry.first && id <= entry.last)
            return true;
    }
    return false;
}

bool CCommandTarget::UpdateCommand(CCommandState& state)
{
    UINT id = state.GetId();
    for (const Entry& entry : m_entries) {
        if (entry.update && id >= entry.first && id <= entry.last) {
            UpdateHandler update = entry.update;
            update(state);
            return true;
        }
    }
    return false;
}
