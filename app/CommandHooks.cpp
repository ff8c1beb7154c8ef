/*
 * Holds the command handlers, the group dialog runner and the parts registration in function-local
 * statics. The setters fill these places and the run functions look into them at each call, so a
 * later registration replaces an earlier one at once.
 */
#include "CommandHooks.h"

#include <QDialog>
#include <QtGlobal>
#include <map>

namespace {
std::map<unsigned, CommandHandler>& Handlers()
{
    // Built on the first call, so the map is ready even for a registration made during static
    // initialisation.
    static std::map<unsigned, CommandHandler> handlers;
    return handlers;
}

GroupDialogRunner& GroupRunner()
{
    static GroupDialogRunner runner;
    return runner;
}

WindowPartsRegistration& PartsRegistration()
{
    static WindowPartsRegistration registration;
    return registration;
}
} // namespace

void SetCommandHandler(unsigned id, CommandHandler handler)
{
    // An empty handler withdraws the command, so an id found in the map has something to call.
    if (handler)
        Handlers()[id] = std::move(handler);
    else
        Handlers().erase(id);
}

bool HasCommandHandler(unsigned id)
{
    return Handlers().count(id) != 0;
}

bool RunCommandHandler(unsigned id)
{
    const auto it = Handlers().find(id);
    if (it == Handlers().end()) {
        qWarning("Command %u is not available in this build.", id);
        return false;
    }
    // The copy stays alive if the handler replaces or removes its own registration while running.
    const CommandHandler handler = it->second;
    handler();
    return true;
}

void SetGroupDialogRunner(GroupDialogRunner runner)
{
    GroupRunner() = std::move(runner);
}

int RunGroupDialog(int group, int focusParam)
{
    if (!GroupRunner()) {
        qWarning("The group dialog is not available in this build.");
        return QDialog::Rejected;
    }
    return GroupRunner()(group, focusParam);
}

void SetWindowPartsRegistration(WindowPartsRegistration registration)
{
    PartsRegistration() = std::move(registration);
}

void RunWindowPartsRegistration()
{
    if (PartsRegistration())
        PartsRegistration()();
}
