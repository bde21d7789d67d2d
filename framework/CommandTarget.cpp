/*
 * Keeps a target's command table. Entries are searched in the order they were added, and the first
 * entry whose range holds the id and that has the wanted kind of handler wins. Executing and
 * updating run a copy of that handler.
 */
#include "framework/CommandTarget.h"

void CCommandTarget::AddCommandEntry(UINT first, UINT last, Handler handler, UpdateHandler update)
{
    m_entries.push_back(Entry{first, last, std::move(handler), std::move(update)});
}

const CCommandTarget::Entry* CCommandTarget::FindEntry(UINT id, bool update) const
{
    for (const Entry& entry : m_entries) {
        // Entries without the wanted kind are skipped, so a MapUpdate entry never hides a later
        // command handler for the same id.
        bool present = update ? static_cast<bool>(entry.update) : static_cast<bool>(entry.handler);
        if (present && id >= entry.first && id <= entry.last)
            return &entry;
    }
    return nullptr;
}

bool CCommandTarget::ExecuteCommand(UINT id)
{
    const Entry* entry = FindEntry(id, false);
    if (!entry)
        return false;
    // A copy: the handler may change this target's table.
    Handler handler = entry->handler;
    handler(id);
    return true;
}

bool CCommandTarget::HasCommandHandler(UINT id) const { return FindEntry(id, false) != nullptr; }

bool CCommandTarget::UpdateCommand(CCommandState& state)
{
    const Entry* entry = FindEntry(state.GetId(), true);
    if (!entry)
        return false;
    // Copied for the same reason as in ExecuteCommand.
    UpdateHandler update = entry->update;
    update(state);
    return true;
}
