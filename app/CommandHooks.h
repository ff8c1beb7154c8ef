#pragma once
// The one place where commands whose work lives in other parts of the program (project commands,
// list view, drive link, monitoring windows, group dialog) are carried out. The frame's command
// tables route those commands here; the part that owns a command registers its handler once at
// start-up. A command without a registered handler does nothing when chosen (its menu state
// still follows the frame's enabling rules).
#include <functional>

using CommandHandler = std::function<void()>;

void SetCommandHandler(unsigned id, CommandHandler handler);
bool HasCommandHandler(unsigned id);
// Runs the registered handler; false when there is none.
bool RunCommandHandler(unsigned id);

// Runs the group dialog of group 0..14 modally and returns its result (QDialog::Accepted on OK).
// focusParam is the list position of the parameter to show (the list's double-click), -1 for the
// dialog's own first page (the Edit menu).
using GroupDialogRunner = std::function<int(int group, int focusParam)>;
void SetGroupDialogRunner(GroupDialogRunner runner);
// QDialog::Rejected without a runner.
int RunGroupDialog(int group, int focusParam = -1);

// The parameter pages and the monitoring windows are built apart from the frame; the program's
// start-up installs the one registration of their commands and the group dialog runner, and the
// application runs it each time it starts, where it registers the commands of its own parts.
using WindowPartsRegistration = std::function<void()>;
void SetWindowPartsRegistration(WindowPartsRegistration registration);
// Nothing without an installed registration.
void RunWindowPartsRegistration();
