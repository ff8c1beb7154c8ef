// The main frame's own commands and enabling rules.
#include "MainFrm.h"
#include "StringIds.h"

#include "ChildFrm.h"
#include "ColorToolBar.h"
#include "CommandHooks.h"
#include "CommandIds.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MessageService.h"
#include "ParamToolApp.h"
#include "ResourceSet.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QStatusBar>
#include <QUrl>

// Pairs command ids with handlers through OnCommand and with enabling rules through OnUpdate.
// Lambdas made in a loop capture id or g by value, because the loop variable is gone when they
// run.
void CMainFrame::RegisterCommands()
{
    OnCommand(ID_HELP_CONTENTS, [this] { OnHelpContents(); });
    OnUpdate(ID_HELP_CONTENTS, [](CCmdUI& ui) { ui.Enable(true); });

    OnCommand(ID_VIEW_PROJECT_WINDOW, [this] { OnViewProjectWindow(); });
    OnUpdate(ID_VIEW_PROJECT_WINDOW, [this](CCmdUI& ui) {
        ui.SetCheck(m_wndProjectBar && !m_wndProjectBar->isHidden() ? 1 : 0);
    });

    for (unsigned id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        OnCommand(id, [this, id] { OnBarCheck(id); });
        OnUpdate(id, [this, id](CCmdUI& ui) {
            // The cast gives both branches of the conditional one pointer type.
            const QWidget* bar = id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(m_wndToolBar) : statusBar();
            ui.SetCheck(bar && !bar->isHidden() ? 1 : 0);
        });
    }

    for (int g = 0; g < 15; ++g) {
        OnCommand(GroupCommandId(g), [this, g] { OnGroup(g); });
        if (g < 14) {
            // A display mode other than 0 or 1 leaves ui in the state it came with, here and in
            // the rule for ID_SIMPLE_GROUP.
            OnUpdate(GroupCommandId(g), [this](CCmdUI& ui) {
                if (m_displayMode == 1)
                    ui.Enable(true);
                else if (m_displayMode == 0)
                    ui.Enable(false);
            });
        }
    }
    OnUpdate(ID_SIMPLE_GROUP, [this](CCmdUI& ui) {
        if (m_displayMode == 0)
            ui.Enable(true);
        else if (m_displayMode == 1)
            ui.Enable(false);
    });

    // Carried out by the drive link and the monitoring windows.
    for (unsigned id : {ID_INV_READ, ID_INV_WRITE, ID_INV_STATUS, ID_INV_CONTROL, ID_INV_GRAPH_WATCH, ID_INV_KEYPAD,
                        ID_PASSWORD_SET, ID_PASSWORD_CLEAR})
        OnCommand(id, [id] { RunCommandHandler(id); });
    for (unsigned id : {ID_INV_STATUS, ID_INV_CONTROL, ID_INV_KEYPAD, ID_PASSWORD_CLEAR})
        OnUpdate(id, [this](CCmdUI& ui) { ui.Enable(m_bConnected); });
    OnUpdate(ID_PASSWORD_SET, [this](CCmdUI& ui) { ui.Enable(m_bConnected); });
    // Read and Write need a drive and an open project.
    for (unsigned id : {ID_INV_READ, ID_INV_WRITE})
        OnUpdate(id, [this](CCmdUI& ui) { ui.Enable(GetActiveDocument() && m_bConnected); });
    OnUpdate(ID_INV_GRAPH_WATCH, [](CCmdUI& ui) { ui.Enable(false); });
}

// Lists where a command may be handled, from the most specific place to the most general: active
// view, the child's document commands, frame, application. The child entries are left out when no
// child window is active. UpdateCommand and OnCmdMsg both use this list, so an item's state and
// its action follow the same order.
CommandRoute CMainFrame::Route() const
{
    CommandRoute route;
    if (const CChildFrame* child = MDIGetActive()) {
        route.push_back(child->GetActiveView());
        route.push_back(child->DocumentCommands());
    }
    route.push_back(this);
    if (const CParamToolApp* app = TheApp())
        route.push_back(app);
    return route;
}

CCmdUI CMainFrame::UpdateCommand(unsigned id) const
{
    return ::UpdateCommand(Route(), id);
}

// Toolbar states are refreshed whether or not a handler ran, because a handler may have changed
// what the rules test. Menus wait until they are opened.
bool CMainFrame::OnCmdMsg(unsigned id)
{
    const bool ran = ExecuteCommand(Route(), id);
    UpdateCommandUI();
    return ran;
}

void CMainFrame::OnViewProjectWindow()
{
    // isHidden() reports an explicit hide, so the toggle also works while the frame itself is not
    // on screen.
    m_wndProjectBar->setVisible(m_wndProjectBar->isHidden());
}

void CMainFrame::OnBarCheck(unsigned id)
{
    QWidget* bar = id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(m_wndToolBar) : statusBar();
    bar->setVisible(bar->isHidden());
}

void CMainFrame::OnHelpContents()
{
    // The name is joined without a separator, so m_programDir has to end with one. A missing file
    // and a failed open give the same message.
    const QString path = m_programDir + QStringLiteral("K740 help.chm");
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowMessage(LoadString(IDS_CAN_T_FIND_FILE_HELP), MB_OK);
}

// Cancelling leaves the document alone; an accepted dialog marks it modified, without comparing
// values here.
void CMainFrame::OnGroup(int group)
{
    if (RunGroupDialog(group) != QDialog::Accepted)
        return;
    if (CM380Doc* document = GetActiveDocument())
        document->SetModifiedFlag(true);
}
