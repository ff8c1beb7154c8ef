/*
 * Sets up the view around its parameter list and connects user actions to the code that carries
 * them out. The constructor fills in the columns, links double-clicks and the refresh timer to the
 * view's methods, and registers the commands last. Registration pairs command ids with handlers
 * and, for some, with an update function that sets the state of the command's items.
 */
#include "M380View.h"

#include "AutoRefreshPass.h"
#include "CommandHooks.h"
#include "CommandIds.h"
#include "FrameState.h"
#include "ParamListCtrl.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QTimer>
#include <QVBoxLayout>

CM380View::CM380View(CM380Doc* document, QWidget* parent)
    : QWidget(parent)
    , m_pParamList(new CParamListCtrl(this))
    , m_pDocument(document)
    , m_pRefreshTimer(new QTimer(this))
{
    // Not the workspace's dark role, which a child would otherwise take over.
    setBackgroundRole(QPalette::Base);
    // Qt paints a plain child widget's background role only when this is on.
    setAutoFillBackground(true);

    // The list covers the whole view.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pParamList);
    m_pParamList->setObjectName(QStringLiteral("paramList1"));
    m_pParamList->InsertColumn(0, QString(), Qt::AlignLeft, 0);
    m_pParamList->InsertColumn(1, LoadString(IDS_PARAMETER_NAME), Qt::AlignLeft, 660);
    m_pParamList->SetFirstColumnAlignment(0);
    m_pParamList->InsertColumn(2, LoadString(IDS_DEFAULT), Qt::AlignLeft, 80);
    m_pParamList->InsertColumn(3, LoadString(IDS_SET_VALUE), Qt::AlignLeft, 80);
    m_pParamList->m_bOverlay = 1;
    // Focus given to the view goes to the list.
    setFocusProxy(m_pParamList);
    connect(m_pParamList, &CParamListCtrl::RowDoubleClicked, this, &CM380View::OnLButtonDblClk);
    m_pRefreshTimer->setObjectName(QStringLiteral("autoRefreshTimer"));
    // Only the interval is set here; the timer is not started yet.
    m_pRefreshTimer->setInterval(100);
    connect(m_pRefreshTimer, &QTimer::timeout, this, [this] { OnTimer(IDT_AUTO_REFRESH); });
    RegisterCommands();
}

void CM380View::RegisterCommands()
{
    OnCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    OnCommand(ID_PARAMETER_SELECT, [this] { OnParameterSelect(); });
    OnCommand(ID_AUTO_REFRESH, [this] { OnAutoRefresh(); });
    // Carried out by the printing, exchange, compare and connection code.
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_INV_CONNECT,
                        ID_PRINT_TITLE, ID_IMPORT_PARAMETERS, ID_EXPORT_PARAMETERS, ID_COMM_PARAMETERS,
                        ID_INV_COMPARE})
        OnCommand(id, [id] { RunCommandHandler(id); });

    // The frame state is fetched at each update, so a null frame disables and unchecks the item.
    // The check does not depend on the enabling: during a reading the item can be disabled and
    // still checked.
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
