/*
 * Connects three menu commands to their dialogs: each handler builds its dialog on the stack with
 * the frame window as parent and runs it modally, so no dialog state survives from one opening to
 * the next.
 */
#include "MonitorCommands.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "KeyPadDlg.h"
#include "ModalRunner.h"
#include "MonitorControlDlg.h"
#include "MonitorStatusDlg.h"
#include "WindowServices.h"

void OnInvStatus()
{
    CMonitorStatusDlg dialog(FrameWindow());
    RunModal(dialog);
}

void OnInvControl()
{
    CMonitorControlDlg dialog(FrameWindow());
    RunModal(dialog);
}

void OnInvKeyPad()
{
    CKeyPadDlg dialog(FrameWindow());
    RunModal(dialog);
}

void RegisterMonitorCommands()
{
    SetCommandHandler(ID_INV_STATUS, OnInvStatus);
    SetCommandHandler(ID_INV_CONTROL, OnInvControl);
    SetCommandHandler(ID_INV_KEYPAD, OnInvKeyPad);
}
