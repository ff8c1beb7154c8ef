/*
 * Keeps a table of command handlers and one of update handlers per target, and looks ids up along
 * a route. UpdateCommand works out an item's state, and ExecuteCommand asks for that state before
 * it looks for a handler to run. Null entries in a route are skipped.
 */
#include "CmdTarget.h"

void CCmdUI::Enable(bool on)
{
    m_bEnabled = on;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    m_bCheckChanged = true;
}

void CCmdTarget::OnCommand(unsigned id, std::function<void()> handler)
{
    // A second registration for the same id replaces the first.
    m_commands[id] = std::move(handler);
}

void CCmdTarget::OnUpdate(unsigned id, std::function<void(CCmdUI&)> handler)
{
    m_updates[id] = std::move(handler);
}

void CCmdTarget::RunCommand(unsigned id) const
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return;
    // A handler may close the window that owns this table; run a copy.
    const std::function<void()> handler = it->second;
    handler();
}

void CCmdTarget::RunUpdate(CCmdUI& ui) const
{
    const auto it = m_updates.find(ui.m_nID);
    if (it != m_updates.end())
        it->second(ui);
}

CCmdUI UpdateCommand(const CommandRoute& route, unsigned id)
{
    CCmdUI ui(id);
    for (const CCmdTarget* target : route) {
        if (target && target->HasUpdate(id)) {
            target->RunUpdate(ui);
            // Later targets are not asked, even when this handler set only the check mark.
            break;
        }
    }
    if (!ui.m_bEnableChanged) {
        bool handled = false;
        for (const CCmdTarget* target : route)
            handled = handled || (target && target->HasCommand(id));
        ui.m_bEnabled = handled;
    }
    return ui;
}

bool ExecuteCommand(const CommandRoute& route, unsigned id)
{
    // The update handler runs again here, so the decision follows the present state and not the
    // one last shown.
    if (!UpdateCommand(route, id).m_bEnabled)
        return false;
    for (const CCmdTarget* target : route) {
        if (target && target->HasCommand(id)) {
            target->RunCommand(id);
            return true;
        }
    }
    return false;
}
