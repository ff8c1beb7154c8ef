#pragma once
// The main window. It holds the shared frame state and shows it: menus, toolbar, status panes,
// the docked project window and the one project window (child frame) of the open project.
#include "CmdTarget.h"
#include "CoolBar.h"
#include "FrameState.h"
#include "MenuResources.h"

#include <QMainWindow>
#include <array>
#include <vector>

class CCJTreeCtrl;
class CChildFrame;
class CCoolTabCtrl;
class CDocument;
class CColorToolBar;
class CM380Doc;
class CM380View;
class QAction;
class QLabel;
class QMenu;
class QStackedLayout;
class QTimer;

class CMainFrame : public QMainWindow, public CFrameState, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Creates the menus, the toolbar, the status bar and the docked project window.
    void OnCreate();

    // Widths of the five status panes for a client area w pixels wide.
    static std::array<int, kPaneCount> PaneWidths(int clientWidth);
    QLabel* StatusPaneLabel(int pane) const;

    // The project windows: one, except while a new project replaces the open one. The newest is
    // the active one and fills the workspace; destroying one removes it (its view goes with it).
    CChildFrame* MDIGetActive() const { return m_children.empty() ? nullptr : m_children.back(); }
    CChildFrame* ProjectWindowOf(const CDocument* document) const;
    CM380View* GetActiveView() const;
    CM380Doc* GetActiveDocument() const;
    void AddProjectWindow(CChildFrame* child);
    void DestroyProjectWindow(CChildFrame* child);
    // The caption follows the project window's title.
    void OnUpdateFrameTitle();
    // While INV Read or Write runs: shows that it must end first and returns true. Drops, opens
    // and closes ask it first.
    bool RefuseWhileDriveCommand();

    // Commands: the route is the active view, its document, the frame, the application.
    CommandRoute Route() const;
    CCmdUI UpdateCommand(unsigned id) const;
    bool OnCmdMsg(unsigned id);
    // Brings the toolbar up to date with the enabling rules (the frame does so while idle).
    void UpdateCommandUI();
    // The same for the items of the menu bar, as each menu does when it opens.
    void UpdateMenus();
    // The menu shown now: 128 without a project, 129 with one.
    int CurrentMenuId() const { return m_currentMenu; }
    QList<QMenu*> Menus() const;

    // Handlers of the frame's own commands.
    void OnViewProjectWindow();
    void OnHelpContents();
    void OnGroup(int group);
    void OnBarCheck(unsigned id);

    // Rebuilds the project tree: "Project", "Parameter" and the group items of the display mode.
    void BuildProjectTree() override;
    // A click in the project tree: shows the group of the selected item (all groups for
    // "Parameter"), unless it is shown already.
    void OnTreeClicked();
    // The change mark of the parameter on a list row of the active project, 0 for a header row.
    int GetRowChangeMark(int row) const;

    CColorToolBar* m_wndToolBar = nullptr;
    CCoolBar* m_wndProjectBar = nullptr;
    CCoolTabCtrl* m_wndTabCtrl = nullptr;
    CCJTreeCtrl* m_wndTree = nullptr;

    // The link watch's timer (IDT_LINK_WATCHDOG); each tick goes to OnTimer.
    void StartLinkWatchTimer(int periodMs) override;
    void StopLinkWatchTimer() override;
    // The active view's stop of automatic refresh (defined with the view's refresh).
    void StopAutoRefresh() override;

protected:
    void OnStatusPaneChanged(int pane) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateToolBar();
    void CreateStatusBar();
    void CreateProjectBar();
    void CreateMenus();
    void CreateAccelerators();
    void RegisterCommands();
    void ShowMenu(int menuId);
    QAction* MakeCommandAction(unsigned id, const QString& text, QObject* owner);
    void FillMenu(QMenu* menu, const std::vector<MenuItemDef>& items);
    void UpdateMenu(QMenu* menu);
    void UpdateRecentEntries(QMenu* menu);
    void LayOutStatusPanes();
    // The framework's close of every project: the save prompt of a modified one (false when the
    // user keeps it open), then the project window goes.
    bool CloseAllDocuments();

    std::array<QLabel*, kPaneCount> m_paneLabels{};
    QWidget* m_workspace = nullptr;
    QStackedLayout* m_workspaceLayout = nullptr;
    std::vector<CChildFrame*> m_children;
    int m_currentMenu = 0;
    std::array<std::vector<QMenu*>, 2> m_menus;
    std::vector<QAction*> m_toolbarActions;
    QTimer* m_idleUpdate = nullptr;
    QTimer* m_linkWatchTimer = nullptr;
};

// The main frame, on the user-interface thread; null before it is made and after it is gone.
CMainFrame* MainFrame();
