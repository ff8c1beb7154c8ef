#include "CommandHooks.h"
#include "CommandIds.h"
#include "GraphDlg.h"
#include "GraphWindowHook.h"
#include "ModalRunner.h"

void OnGraphWatch()
{
    CGraphDlg dialog;
    RunModal(dialog);
}

void RegisterGraphCommands()
{
    SetCommandHandler(ID_INV_GRAPH_WATCH, OnGraphWatch);
    // The control panel's graph watch: modeless, owned by the panel, hidden when closed.
    SetGraphWindowMaker([](QWidget* parent) -> QDialog* {
        auto* dialog = new CGraphDlg(parent);
        dialog->OnInitDialog();
        return dialog;
    });
}
