/*
 * Ties the connect command to a function that runs a fresh modal dialog each time.
 */
#include "ConnectCommand.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "dialogs/ConnectDlg.h"
#include "ModalRunner.h"

void OnConnect()
{
    CConnectDlg dialog;
    RunModal(dialog);
}

void RegisterConnectCommand()
{
    SetCommandHandler(ID_INV_CONNECT, OnConnect);
}
