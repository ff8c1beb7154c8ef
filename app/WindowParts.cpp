/*
 * Bundles three registrations into one function, which InstallWindowParts hands over without
 * running it.
 */
#include "WindowParts.h"

#include "CommandHooks.h"
#include "MonitorCommands.h"
#include "ParamGroupDlg.h"
#include "graph/GraphDlg.h"

void RegisterWindowParts()
{
    RegisterGroupDialog();
    RegisterMonitorCommands();
    RegisterGraphCommands();
}

void InstallWindowParts()
{
    SetWindowPartsRegistration(RegisterWindowParts);
}
