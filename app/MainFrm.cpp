/*
 * Builds the main window and keeps it in step with the open project, the drive link and the user's
 * commands. The constructor registers the window as the shared frame state and makes the helpers;
 * OnCreate must follow to add the bars and menus and to start the idle timer that refreshes the
 * commands. Project windows sit in a stacked workspace, and the last one in m_children is the
 * active one, through which view and document are found. Closing and dropping files are refused
 * while a drive command runs, and closing stops automatic refresh before any save prompt.
 */
#include "MainFrm.h"

#include "ChildFrm.h"
#include "ColorToolBar.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "GroupTransfer.h"
#include "InverterLink.h"
#include "LinkWatch.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MessageService.h"
#include "ParamToolApp.h"
#include "ProgressDlg.h"
#include "ProjectPath.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {
constexpr int kButtonWidth = 33;
} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    // From here on MainFrame() and FrameState() find this window; the destructor withdraws it as
    // its last step.
    SetFrameState(this);
    setWindowTitle(LoadString(128));
    setWindowIcon(QIcon(ResourceSet::BitmapPath(128)));
    // Has no Qt parent, so nothing deletes it automatically; the destructor does.
    m_pProgressDlg = new CProgressDlg;
    m_pProgressDlg->hide();
    SetTransferProgress(m_pProgressDlg);
    g_pGroupTransfer = new CGroupTransfer;

    m_workspace = new QWidget(this);
    m_workspace->setObjectName(QStringLiteral("workspace"));
    m_workspace->setBackgroundRole(QPalette::Dark);
    m_workspace->setAutoFillBackground(true);
    m_workspaceLayout = new QStackedLayout(m_workspace);
    m_workspaceLayout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_workspace);

    RegisterCommands();
    m_idleUpdate = new QTimer(this);
    // Five updates a second once started. OnCreate starts it last, when the toolbar that the
    // updates work on exists.
    m_idleUpdate->setInterval(200);
    connect(m_idleUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    m_linkWatchTimer = new QTimer(this);
    m_linkWatchTimer->setObjectName(QStringLiteral("linkWatchTimer"));
    connect(m_linkWatchTimer, &QTimer::timeout, this, [this] { OnTimer(IDT_LINK_WATCHDOG); });
}

CMainFrame::~CMainFrame()
{
    // Before the link goes.
    StopAutoRefresh();
    // Both timers stop before the link is deleted, so that no tick can come in between.
    m_idleUpdate->stop();
    m_linkWatchTimer->stop();
    DeleteLink();
    // Cleared only while it still points to this dialog, so a progress target set by someone else
    // is kept.
    if (TransferProgress() == m_pProgressDlg)
        SetTransferProgress(nullptr);
    delete m_pProgressDlg;
    m_pProgressDlg = nullptr;
    delete g_pGroupTransfer;
    g_pGroupTransfer = nullptr;
    // Project windows still in the workspace are deleted after this, by the QWidget destructor.
    // Their views then find no frame state and must test for null.
    SetFrameState(nullptr);
}

void CMainFrame::OnCreate()
{
    CreateToolBar();
    CreateStatusBar();
    CreateProjectBar();
    CreateMenus();
    CreateAccelerators();
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    ShowMenu(kMenuNoProject);
    UpdateCommandUI();
    m_idleUpdate->start();
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = new CColorToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolBar59392"));
    m_wndToolBar->setMovable(true);
    for (unsigned id : ToolbarButtons()) {
        // An id of 0 stands for a gap between buttons. It adds nothing to m_toolbarActions, so
        // positions there do not match those in ToolbarButtons().
        if (id == 0) {
            m_wndToolBar->AddButton(nullptr);
            continue;
        }
        const QString tip = CommandTip(id);
        QAction* action = MakeCommandAction(id, tip, m_wndToolBar);
        action->setToolTip(tip);
        m_wndToolBar->AddButton(action);
        m_toolbarActions.push_back(action);
    }
    // A state whose bitmap is missing keeps the images it had.
    m_wndToolBar->SetColorImageList(CColorToolBar::NormalImages, 194, kButtonWidth);
    m_wndToolBar->SetColorImageList(CColorToolBar::HotImages, 196, kButtonWidth);
    m_wndToolBar->SetColorImageList(CColorToolBar::DisabledImages, 195, kButtonWidth);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar59393"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < kPaneCount; ++i) {
        auto* label = new QLabel(PaneText(i), bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setObjectName(QStringLiteral("statusPane%1").arg(i));
        // The link pane takes what the others leave, so that the panes reach the right edge.
        bar->addWidget(label, i == kPaneCount - 1 ? 1 : 0);
        m_paneLabels[static_cast<size_t>(i)] = label;
    }
    LayOutStatusPanes();
}

void CMainFrame::StartLinkWatchTimer(int periodMs)
{
    m_linkWatchTimer->start(periodMs);
}

void CMainFrame::StopLinkWatchTimer()
{
    m_linkWatchTimer->stop();
}

std::array<int, CFrameState::kPaneCount> CMainFrame::PaneWidths(int w)
{
    // The shares add up to 12/14 of the width, and fractions are cut off: 1000 pixels give 214,
    // 142, 285, 142 and 71, together 854. The stretching last pane takes the rest.
    return {static_cast<int>(w * 0.21428571428571427), w / 7, 2 * w / 7, w / 7, w / 14};
}

QLabel* CMainFrame::StatusPaneLabel(int pane) const
{
    return pane >= 0 && pane < kPaneCount ? m_paneLabels[static_cast<size_t>(pane)] : nullptr;
}

// The first four panes get fixed widths, the last only a minimum so that it can stretch. The null
// tests matter because a resize can arrive before CreateStatusBar has made the labels.
void CMainFrame::LayOutStatusPanes()
{
    const std::array<int, kPaneCount> widths = PaneWidths(width());
    for (int i = 0; i < kPaneCount - 1; ++i) {
        if (QLabel* label = m_paneLabels[static_cast<size_t>(i)])
            label->setFixedWidth(widths[static_cast<size_t>(i)]);
    }
    if (QLabel* last = m_paneLabels.back())
        last->setMinimumWidth(widths.back());
}

void CMainFrame::OnStatusPaneChanged(int pane)
{
    if (QLabel* label = StatusPaneLabel(pane))
        label->setText(PaneText(pane));
    statusBar()->update();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOutStatusPanes();
}

CM380View* CMainFrame::GetActiveView() const
{
    CChildFrame* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CM380Doc* CMainFrame::GetActiveDocument() const
{
    CChildFrame* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

CChildFrame* CMainFrame::ProjectWindowOf(const CDocument* document) const
{
    for (CChildFrame* child : m_children) {
        // A null document matches no window, not even one whose own document is null.
        if (document && static_cast<const CDocument*>(child->GetActiveDocument()) == document)
            return child;
    }
    return nullptr;
}

void CMainFrame::AddProjectWindow(CChildFrame* child)
{
    if (!child)
        return;
    // The layout makes the workspace the parent of the window. The window must be in m_children
    // before the title and the view are updated, because both are reached through the active
    // window.
    m_workspaceLayout->addWidget(child);
    m_workspaceLayout->setCurrentWidget(child);
    m_children.push_back(child);
    ShowMenu(kMenuProject);
    OnUpdateFrameTitle();
    child->GetActiveView()->OnInitialUpdate();
    UpdateCommandUI();
}

void CMainFrame::DestroyProjectWindow(CChildFrame* child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    // Taken out of the list before it is deleted, so MDIGetActive cannot return a dead window.
    // When a new project B replaces A, the list is A, B; destroying A leaves B active and the
    // project menu in place.
    m_children.erase(it);
    m_workspaceLayout->removeWidget(child);
    delete child;
    if (CChildFrame* active = MDIGetActive())
        m_workspaceLayout->setCurrentWidget(active);
    else
        ShowMenu(kMenuNoProject);
    OnUpdateFrameTitle();
    UpdateCommandUI();
}

void CMainFrame::OnUpdateFrameTitle()
{
    const QString title = LoadString(128);
    const CChildFrame* child = MDIGetActive();
    if (child && !child->windowTitle().isEmpty())
        setWindowTitle(title + QStringLiteral(" - [") + child->windowTitle() + QLatin1Char(']'));
    else
        setWindowTitle(title);
}

bool CMainFrame::RefuseWhileDriveCommand()
{
    if (!m_bDriveCommand)
        return false;
    ShowMessage(LoadString(IDS_DRIVE_COMMAND_RUNS), MB_OK, MB_ICONINFORMATION);
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (RefuseWhileDriveCommand()) {
        event->ignore();
        return;
    }
    // Whatever the flag says: a pass may still be reading.
    StopAutoRefresh();
    // A cancelled save prompt keeps the window open, with automatic refresh already off. The idle
    // timer is therefore stopped only after this point, or the toolbar would no longer follow the
    // state.
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    m_idleUpdate->stop();
    QMainWindow::closeEvent(event);
}

bool CMainFrame::CloseAllDocuments()
{
    CParamToolApp* app = TheApp();
    CDocTemplate* docTemplate = app ? app->DocTemplate() : nullptr;
    // Without an application or template there is nothing to save or close, which counts as
    // success and lets the window close.
    if (!docTemplate)
        return true;
    // All prompts come before the first close, so a cancel leaves every project open.
    if (!docTemplate->SaveAllModified())
        return false;
    docTemplate->CloseAllDocuments();
    return true;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        // One local file is enough to accept the drag; dropEvent sorts out the other entries.
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    activateWindow();
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << AbsoluteProjectPath(url.toLocalFile());
    }
    if (RefuseWhileDriveCommand()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Each file goes the way of File Open, so the last one that opens stays the only project.
    if (CParamToolApp* app = TheApp()) {
        for (const QString& path : paths)
            app->OpenProject(path);
    }
}

CMainFrame* MainFrame()
{
    // Gives null both when no frame state is set and when the one set is not a main window.
    return dynamic_cast<CMainFrame*>(FrameState());
}
