#include "M380View.h"

#include "CommandHooks.h"
#include "CommandIds.h"
#include "FrameState.h"

CM380View::CM380View(CM380Doc* document, QWidget* parent)
    : QWidget(parent)
    , m_pDocument(document)
{
    // Not the workspace's dark role, which a child would otherwise take over.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    RegisterCommands();
}

void CM380View::StopAutoRefresh()
{
    if (CFrameState* frame = FrameState())
        frame->m_bAutoRefresh = false;
}

void CM380View::RegisterCommands()
{
    // Carried out by the list view, printing, exchange and connection code.
    for (unsigned id : {ID_FILE_CLOSE, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_INV_CONNECT,
                        ID_PRINT_TITLE, ID_IMPORT_PARAMETERS, ID_EXPORT_PARAMETERS, ID_AUTO_REFRESH, ID_COMM_PARAMETERS,
                        ID_PARAMETER_SELECT, ID_INV_COMPARE})
        OnCommand(id, [id] { RunCommandHandler(id); });

    OnUpdate(ID_AUTO_REFRESH, [](CCmdUI& ui) {
        const CFrameState* frame = FrameState();
        ui.Enable(frame && frame->m_bConnected && frame->m_bReading == 0);
        ui.SetCheck(frame && frame->m_bAutoRefresh ? 1 : 0);
    });
    OnUpdate(ID_COMM_PARAMETERS, [](CCmdUI& ui) {
        const CFrameState* frame = FrameState();
        ui.Enable(frame && frame->m_bConnected);
    });
    // These two leave the state alone, so the frame's handlers enable the items.
    OnUpdate(ID_INV_GRAPH_WATCH, [](CCmdUI&) {});
    OnUpdate(ID_INV_COMPARE, [](CCmdUI&) {});
}
