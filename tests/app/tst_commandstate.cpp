// Every command of the menus, the toolbar and the accelerators against the states the frame can
// be in: enabled and checked as the enabling rules say, and a greyed command never runs.
#include "ChildFrm.h"
#include "CommandHooks.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "RecentFileList.h"
#include "TestEnv.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The states, in the order of the columns of the expectation strings.
struct FrameCase {
    const char* name;
    bool project;
    bool connected;
    // Copied as it stands into m_bReading; 1 stands for a drive read under way, the state that
    // greys ID_AUTO_REFRESH.
    int reading;
    // 1 leaves the numbered group commands enabled in an open project; 0 greys them and enables
    // ID_SIMPLE_GROUP instead.
    int displayMode;
};
// The position of a row here is the position of its character in every CommandCase string, so a
// state that is added, removed or moved means editing all those strings the same way. The order
// also matters to SetState, which gets from one row to the next by opening or closing a project.
constexpr FrameCase kStates[] = {
    {"no project", false, false, 0, 1},
    {"no project, connected", false, true, 0, 1},
    {"project", true, false, 0, 1},
    {"project, connected", true, true, 0, 1},
    {"project, connected, reading", true, true, 1, 1},
    {"project, connected, simple list", true, true, 0, 0},
};

// One command with its expected state in each row of kStates; enablingTable reads the string by
// the state's index, without checking its length.
struct CommandCase {
    unsigned id;
    const char* enabled;   // one character per state: 1 enabled, 0 greyed
};

// Returns a vector rather than a constant array because the group commands are appended in a loop,
// their ids coming from GroupCommandId.
std::vector<CommandCase> CommandCases()
{
    // To read a row, take ID_AUTO_REFRESH with "000101": the 1s at positions 3 and 5 are "project,
    // connected" and "project, connected, simple list", and the 0 at position 4 says that a
    // running read greys it.
    std::vector<CommandCase> cases = {
        {ID_FILE_NEW, "111111"},
        {ID_FILE_OPEN, "111111"},
        {ID_FILE_CLOSE, "001111"},
        {ID_FILE_SAVE, "001111"},
        {ID_FILE_SAVE_AS, "001111"},
        {ID_FILE_PRINT_SETUP, "111111"},
        {ID_FILE_PRINT, "001111"},
        {ID_FILE_PRINT_DIRECT, "001111"},
        {ID_FILE_PRINT_PREVIEW, "001111"},
        {ID_FILE_MRU_FILE1, "000000"},
        {ID_APP_ABOUT, "111111"},
        {ID_APP_EXIT, "111111"},
        {ID_VIEW_TOOLBAR, "111111"},
        {ID_VIEW_STATUS_BAR, "111111"},
        {ID_HELP_CONTENTS, "111111"},
        {ID_INV_CONNECT, "001111"},
        {ID_VIEW_PROJECT_WINDOW, "111111"},
        {ID_SIMPLE_GROUP, "000001"},
        {ID_INV_READ, "000111"},
        {ID_INV_WRITE, "000111"},
        {ID_INV_STATUS, "010111"},
        {ID_INV_CONTROL, "010111"},
        {ID_INV_GRAPH_WATCH, "001111"},
        {ID_INV_KEYPAD, "010111"},
        {ID_PASSWORD_SET, "010111"},
        {ID_PASSWORD_CLEAR, "010111"},
        {ID_PRINT_TITLE, "001111"},
        {ID_IMPORT_PARAMETERS, "001111"},
        {ID_EXPORT_PARAMETERS, "001111"},
        {ID_AUTO_REFRESH, "000101"},
        {ID_COMM_PARAMETERS, "000111"},
        {ID_PARAMETER_SELECT, "001111"},
        {ID_INV_COMPARE, "001111"},
        // Accelerators without a handler anywhere.
        {ID_EDIT_UNDO, "000000"},
        {ID_EDIT_CUT, "000000"},
        {ID_EDIT_COPY, "000000"},
        {ID_EDIT_PASTE, "000000"},
        {ID_NEXT_PANE, "000000"},
        {ID_PREV_PANE, "000000"},
    };
    // Groups 0 to 13 need an open project and are greyed in the simple list, the last column.
    // Group 14 is left out of the loop: it is the one ID_SIMPLE_GROUP opens, and its row above has
    // just the opposite last columns.
    for (int g = 0; g < 14; ++g)
        cases.push_back({GroupCommandId(g), "111110"});
    return cases;
}

// Ids of every item of the menu bar shown now, sub-menus included.
QList<unsigned> MenuIds(const QList<QMenu*>& menus)
{
    // The ids come in the order they are shown, a sub-menu's items standing where the sub-menu
    // hangs. An action that opens a sub-menu adds its children and no id of its own, and one
    // without a commandId property is passed over.
    QList<unsigned> ids;
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (action->menu())
                ids << MenuIds({action->menu()});
            else if (action->property("commandId").isValid())
                ids << action->property("commandId").toUInt();
        }
    }
    return ids;
}
} // namespace

class TestCommandState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_profileDir.isValid());
        // Has to come before the first CParamToolApp is made, so that settings kept in the user's
        // INI scope go to the temporary folder and not to the profile of whoever runs the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profileDir.path());
        QVERIFY(LoadTestResources());
        g_programDir = BuildDir() + QLatin1Char('/');
    }

    // One program instance goes through all the states in turn, so the table also covers the
    // change from one state to the next and not just a fresh frame.
    void enablingTable()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        const std::vector<CommandCase> cases = CommandCases();
        for (size_t s = 0; s < std::size(kStates); ++s) {
            const FrameCase& state = kStates[s];
            SetState(app, state);
            for (const CommandCase& c : cases) {
                const bool expected = c.enabled[s] == '1';
                // The message carries the command and the state, because the line that fails is
                // the same for every cell of the table.
                QVERIFY2(frame->UpdateCommand(c.id).m_bEnabled == expected,
                         qPrintable(QStringLiteral("command %1 in state \"%2\"").arg(c.id).arg(QLatin1String(state.name))));
            }
        }
        app.DocTemplate()->CloseAllDocuments();
        QVERIFY(app.ExitInstance(0) == 0);
    }

    void menusFollowTheProject()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        QCOMPARE(frame->CurrentMenuId(), 128);
        const QList<unsigned> noProject = MenuIds(frame->Menus());
        // A list comparison, so the order of the items counts as well as their presence.
        QCOMPARE(noProject, (QList<unsigned>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_MRU_FILE1, ID_APP_EXIT, ID_INV_CONNECT,
                                             ID_INV_READ, ID_INV_STATUS, ID_INV_CONTROL, ID_INV_GRAPH_WATCH,
                                             ID_INV_KEYPAD, ID_HELP_CONTENTS, ID_APP_ABOUT}));
        // Without a project the group commands are not on the menu at all, and Connect, Graph
        // Watch and Read are greyed there.
        frame->UpdateMenus();
        // Holds for a frame that is not connected. ID_INV_STATUS, ID_INV_CONTROL and ID_INV_KEYPAD
        // need no project, as their "010111" says, and would be enabled by a connection alone.
        for (QAction* action : frame->Menus().at(1)->actions())
            QVERIFY(!action->isEnabled());

        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        QCOMPARE(frame->CurrentMenuId(), 129);
        const QList<unsigned> project = MenuIds(frame->Menus());
        // The sum is 45; adding an item to the project menu or taking one away changes it.
        QCOMPARE(project.size(), 12 + 15 + 12 + 4 + 2);
        // Runs to 14, one further than the loop in CommandCases, since the menu holds the last
        // group too.
        for (int g = 0; g < 15; ++g)
            QVERIFY(project.contains(GroupCommandId(g)));
        QVERIFY(project.contains(ID_PASSWORD_SET) && project.contains(ID_PASSWORD_CLEAR));

        app.DocTemplate()->CloseAllDocuments();
        QCOMPARE(frame->CurrentMenuId(), 128);
        app.ExitInstance(0);
    }

    void checkMarks()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        // Set by hand, with no link behind it: automatic refresh is greyed without a connection.
        frame->m_bConnected = true;

        QCOMPARE(frame->UpdateCommand(ID_AUTO_REFRESH).m_nCheck, 0);
        // The flag is changed directly, so the mark is tested without starting a refresh. It goes
        // back to false below, which the unmarked menu item further down depends on.
        frame->m_bAutoRefresh = true;
        QCOMPARE(frame->UpdateCommand(ID_AUTO_REFRESH).m_nCheck, 1);
        frame->m_bAutoRefresh = false;

        // View, Project window hides the docked bar and shows it again at its place.
        const Qt::DockWidgetArea area = frame->dockWidgetArea(frame->m_wndProjectBar);
        QCOMPARE(frame->UpdateCommand(ID_VIEW_PROJECT_WINDOW).m_nCheck, 1);
        QVERIFY(frame->OnCmdMsg(ID_VIEW_PROJECT_WINDOW));
        QCOMPARE(frame->UpdateCommand(ID_VIEW_PROJECT_WINDOW).m_nCheck, 0);
        QVERIFY(frame->OnCmdMsg(ID_VIEW_PROJECT_WINDOW));
        QCOMPARE(frame->UpdateCommand(ID_VIEW_PROJECT_WINDOW).m_nCheck, 1);
        QCOMPARE(frame->dockWidgetArea(frame->m_wndProjectBar), area);

        // On the menu, only a checked item carries a mark.
        frame->UpdateMenus();
        // Both items are picked by position, so the two id comparisons that follow make sure the
        // marks are read from the intended commands.
        QAction* toolbarItem = frame->Menus().at(3)->actions().at(0);
        QAction* autoRefreshItem = frame->Menus().at(2)->actions().at(9);
        QCOMPARE(toolbarItem->property("commandId").toUInt(), unsigned(ID_VIEW_TOOLBAR));
        QCOMPARE(autoRefreshItem->property("commandId").toUInt(), unsigned(ID_AUTO_REFRESH));
        QVERIFY(toolbarItem->isChecked());
        // An item that is off is not even checkable, which is stricter than being unchecked.
        QVERIFY(!autoRefreshItem->isCheckable());

        // Both bars start out shown; each is switched off and on again, so the frame ends as it
        // began.
        for (unsigned id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
            QCOMPARE(frame->UpdateCommand(id).m_nCheck, 1);
            QVERIFY(frame->OnCmdMsg(id));
            QCOMPARE(frame->UpdateCommand(id).m_nCheck, 0);
            QVERIFY(frame->OnCmdMsg(id));
            QCOMPARE(frame->UpdateCommand(id).m_nCheck, 1);
        }
        app.DocTemplate()->CloseAllDocuments();
        app.ExitInstance(0);
    }

    void greyedCommandsDoNotRun()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        int runs = 0;
        // Installed before the first attempt, so that a count of 0 comes from the greyed state and
        // not from a missing handler.
        SetCommandHandler(ID_INV_KEYPAD, [&runs] { ++runs; });
        QVERIFY(!frame->OnCmdMsg(ID_INV_KEYPAD));
        QCOMPARE(runs, 0);
        // Moves from column 0 to column 1 of "010111": a connection without a project is enough
        // for this command.
        frame->m_bConnected = true;
        QVERIFY(frame->OnCmdMsg(ID_INV_KEYPAD));
        QCOMPARE(runs, 1);
        // The handler holds a reference to the local counter and must be gone before the function
        // returns.
        SetCommandHandler(ID_INV_KEYPAD, nullptr);
        frame->m_bConnected = false;
        app.ExitInstance(0);
    }

    void groupCommandMarksTheProjectModified()
    {
        CParamToolApp app;
        QVERIFY(app.InitInstance({}));
        CMainFrame* frame = app.Frame();
        QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        CM380Doc* doc = frame->GetActiveDocument();
        QVERIFY(doc && !doc->IsModified());

        QList<int> groups;
        // Captured by reference, so assigning it later changes what the runner already installed
        // returns.
        int answer = QDialog::Rejected;
        SetGroupDialogRunner([&](int group, int) {
            groups << group;
            return answer;
        });
        // A cancelled group dialog leaves the project unmodified, though the runner still records
        // the call.
        QVERIFY(frame->OnCmdMsg(ID_GROUP_01));
        QVERIFY(!doc->IsModified());
        answer = QDialog::Accepted;
        QVERIFY(frame->OnCmdMsg(ID_GROUP_13));
        QVERIFY(doc->IsModified());
        // Switched after ID_GROUP_13 has run, because this mode greys the numbered groups and
        // enables ID_SIMPLE_GROUP, which reaches the runner as group 14.
        frame->m_displayMode = 0;
        QVERIFY(frame->OnCmdMsg(ID_SIMPLE_GROUP));
        QCOMPARE(groups, (QList<int>{1, 13, 14}));
        SetGroupDialogRunner(nullptr);

        // Cleared so that closing meets an unmodified project.
        doc->SetModifiedFlag(false);
        app.DocTemplate()->CloseAllDocuments();
        app.ExitInstance(0);
    }

private:
    // Opens or closes a project just where the state differs from the present one, so the four
    // project states share one document. The flags are written last and so replace whatever
    // opening or closing left in them.
    static void SetState(CParamToolApp& app, const FrameCase& state)
    {
        CMainFrame* frame = app.Frame();
        const bool open = frame->GetActiveDocument() != nullptr;
        if (state.project && !open)
            QVERIFY(app.DocTemplate()->OpenDocumentFile(QString()));
        if (!state.project && open)
            app.DocTemplate()->CloseAllDocuments();
        frame->m_bConnected = state.connected;
        frame->m_bReading = state.reading;
        frame->m_displayMode = state.displayMode;
    }

    QTemporaryDir m_profileDir;
};

QTEST_MAIN(TestCommandState)
#include "tst_commandstate.moc"
