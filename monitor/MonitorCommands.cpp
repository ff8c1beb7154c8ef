#include "MonitorCommands.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "KeyPadDlg.h"
#include "MainFrm.h"
#include "ModalRunner.h"
#include "MonitorControlDlg.h"
#include "MonitorStatusDlg.h"

void OnInvStatus()
{
    CMonitorStatusDlg dialog(MainFrame());
    RunModal(dialog);
}

void OnInvControl()
{
    CMonitorControlDlg dialog(MainFrame());
    RunModal(dialog);
}

void OnInvKeyPad()
{
    CKeyPadDlg dialog(MainFrame());
    RunModal(dialog);
}

void RegisterMonitorCommands()
{
    SetCommandHandler(ID_INV_STATUS, OnInvStatus);
    SetCommandHandler(ID_INV_CONTROL, OnInvControl);
    SetCommandHandler(ID_INV_KEYPAD, OnInvKeyPad);
}
