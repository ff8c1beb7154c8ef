// The project commands: File New with the model choice, File Open, the recent entries and File
// Close, with their refusal during automatic refresh and their save prompts.
#include "AppTestEnv.h"
#include "ChildFrm.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ParamToolApp.h"
#include "RecentFileList.h"
#include "TestEnv.h"
#include "WorkspaceTestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Both texts are compared letter for letter, including the missing blank after the comma.
const QString kModified = QStringLiteral("The file has been modified,save it or not?");
const QString kAutoRefresh = QStringLiteral("PC software is under auto-refresh,Please stop auto-refresh first!");

// Builds the lines that TreeSummary gives for a complete project: one ">" for each level, the
// label, then the item's data number. Group g carries 2002 + 2 * g, so group 0 has 2002, group 5
// has 2012 and group 13 has 2028.
QStringList CompleteTree()
{
    QStringList lines{"Project=0", ">Parameter=2000"};
    const char* groups[] = {"Basic functions", "V/F control", "Motor parameters", "Digital input/output terminals",
                            "Analog input/output terminals", "Multi-speed", "Automatic program operation",
                            "Start/stop control", "Protection", "Communication", "PID", "Auxiliary", "Monitoring",
                            "Maintenance"};
    for (int g = 0; g < 14; ++g)
        lines << QString::asprintf(">>Group %02d %s=%d", g, groups[g], 2002 + 2 * g);
    return lines;
}
} // namespace

// Sends the project commands through the frame's OnCmdMsg, as the menu would, and then looks at
// the document, the frame's fields, the tree and the recent list. Each test, and each data row,
// gets a fresh program without a project. ScriptedDialogs, ScriptedFiles and MessageRecorder
// answer for the user and note what was asked, so they must exist before the command is sent. Many
// tests put recognisable values in place first, so that a command that should change nothing can
// be told from one that reset or replaced them.
class TestWorkspace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
    }

    void init()
    {
        // The pointer to the frame is fetched after InitInstance and is good only until cleanup.
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        m_frame = m_app->Frame();
    }

    // Runs after failed tests too, so it assumes nothing about their state. The modified flag and
    // automatic refresh are cleared before the documents are closed, and the program object is
    // destroyed only after ExitInstance.
    void cleanup()
    {
        if (CM380Doc* doc = m_frame->GetActiveDocument())
            doc->SetModifiedFlag(false);
        m_frame->m_bAutoRefresh = false;
        m_app->DocTemplate()->CloseAllDocuments();
        m_app->ExitInstance(0);
        m_app.reset();
    }

    void fileNewTakesTheChosenModelAndFrequency_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QString>("upperLimit");
        // The field holds the position in the frequency list, not the frequency: 0 stands for 50
        // Hz and 1 for 60 Hz.
        QTest::newRow("50 Hz") << 0 << "  50.00";
        QTest::newRow("60 Hz") << 1 << "  60.00";
    }
    void fileNewTakesTheChosenModelAndFrequency()
    {
        QFETCH(int, frequency);
        QFETCH(QString, upperLimit);
        ScriptedDialogs dialogs;
        dialogs.frequency = frequency;
        // Left-over values of an earlier project. File New must reset them to -1 and an empty
        // path.
        m_frame->m_currentGroup = 5;
        m_frame->m_projectPath = QStringLiteral("/somewhere/old.kf7");
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        QCOMPARE(dialogs.seen, QStringList{"Model Select"});

        QCOMPARE(m_frame->m_projectModelName, QStringLiteral("K740-2P5-Hxx"));
        // The number comes from the model table and cannot be read off the name: "2P5" gives 1205,
        // while "203" gives 203.
        QCOMPARE(m_frame->m_projectModel, 1205);
        QCOMPARE(m_frame->m_baseFrequency, frequency);
        QCOMPARE(m_frame->m_projectPath, QString());
        QCOMPARE(m_frame->m_currentGroup, -1);
        QCOMPARE(m_frame->m_displayMode, 1);
        QCOMPARE(TreeSummary(m_frame->m_wndTree), CompleteTree());
        QCOMPARE(m_frame->MDIGetActive()->windowTitle(), QStringLiteral("New Project"));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("K740-Tandrel V0.1 - [New Project]"));
        QCOMPARE(m_frame->PaneText(0), QStringLiteral("File name:New Project"));
        QCOMPARE(m_frame->PaneText(3), QStringLiteral("Model:K740-2P5-Hxx"));

        const CParamListCtrl* list = m_frame->GetActiveView()->m_pParamList;
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("  Basic Parameters"));
        // Row 0 is a heading, so the first parameter stands in row 1.
        QCOMPARE(list->GetCellText(1, 1), QStringLiteral("    00-00 Control mode"));
        // Looked up by its code because headings shift the row numbers. The chosen frequency sets
        // this value, padded in front to "  50.00" or "  60.00".
        QCOMPARE(list->GetCellText(RowOfCode(list, QStringLiteral("00-12")), 3), upperLimit);
        QCOMPARE(list->GetSelectedRow(), 0);
    }

    void newProjectReplacesTheOpenOne()
    {
        ScriptedDialogs dialogs;
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        CChildFrame* first = m_frame->MDIGetActive();
        dialogs.model = QStringLiteral("K740-415-Hxx");
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        QVERIFY(m_frame->MDIGetActive() != first);
        // The first project is closed, not kept beside the new one.
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        QCOMPARE(m_frame->m_projectModel, 415);
        QCOMPARE(m_frame->MDIGetActive()->windowTitle(), QStringLiteral("New Project"));
    }

    void fileNewWithoutAKnownModelMakesNothing_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("made");
        QTest::newRow("cancelled") << "K740-2P5-Hxx" << false << false;
        QTest::newRow("not in the model table") << "K740-2P5-Hxy" << true << false;
        // The lookup in the table takes case into account, unlike the dialog's own preselection,
        // which finds "k740-201-hxx".
        QTest::newRow("table names compare by case") << "k740-2p5-hxx" << true << false;
        QTest::newRow("blanks around are trimmed") << "  K740-203-Hxx " << true << true;
    }
    void fileNewWithoutAKnownModelMakesNothing()
    {
        QFETCH(QString, model);
        QFETCH(bool, accept);
        QFETCH(bool, made);
        ScriptedDialogs dialogs;
        dialogs.accept = accept;
        dialogs.model = model;
        dialogs.frequency = 1;
        // A model set beforehand, so that "nothing made" means 402 is still there and not merely
        // that 203 is absent.
        m_frame->m_projectModel = 402;
        m_frame->m_projectModelName = QStringLiteral("K740-402-Hxx");
        // The command counts as handled even when it is cancelled or the model is unknown.
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        QCOMPARE(m_frame->GetActiveDocument() != nullptr, made);
        QCOMPARE(m_frame->m_projectModel, made ? 203 : 402);
        // The script chose 1, so a 0 shows that the choice was not taken over when no project was
        // made.
        QCOMPARE(m_frame->m_baseFrequency, made ? 1 : 0);
    }

    void refusedNewLeavesTheOpenProjectAsItWas()
    {
        const QString shown = SavedProject(QStringLiteral("refused-new.kf7"));
        QCOMPARE(m_app->OpenProject(shown), 1);
        CM380Doc* doc = m_frame->GetActiveDocument();
        // The item with data 2012 is group 5, since 2002 + 2 * 5 = 2012. The selected group is
        // part of what must survive the refusal.
        m_frame->m_wndTree->setCurrentItem(TreeItemWithData(m_frame->m_wndTree, 2012));
        m_frame->OnTreeClicked();
        const QString modelName = m_frame->m_projectModelName;
        const int model = m_frame->m_projectModel;
        const int frequency = m_frame->m_baseFrequency;

        // The model list is there, the parameter definitions are not.
        QTemporaryDir noDefinitions;
        // With only this file copied, the model is still found and the failure comes later, when
        // the definitions are needed. That is the point where a half-made change could be left
        // behind.
        QVERIFY(QFile::copy(m_frame->m_programDir + QStringLiteral("K740.SPE"), noDefinitions.filePath(QStringLiteral("K740.SPE"))));
        const QString programDir = m_frame->m_programDir;
        // File names are appended directly to this path, so it has to end in a slash.
        m_frame->m_programDir = noDefinitions.path() + QLatin1Char('/');
        ScriptedDialogs dialogs;
        dialogs.model = QStringLiteral("K740-415-Hxx");
        // Swaps 0 and 1, so the chosen frequency differs from the open project's and would show if
        // it leaked through.
        dialogs.frequency = 1 - frequency;
        MessageRecorder messages;
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        // Put back before the checks, because the save and the reopening below need the real
        // directory.
        m_frame->m_programDir = programDir;
        QCOMPARE(messages.Texts().size(), 1);
        QCOMPARE(m_frame->GetActiveDocument(), doc);
        QCOMPARE(m_frame->m_projectModelName, modelName);
        QCOMPARE(m_frame->m_projectModel, model);
        QCOMPARE(m_frame->m_baseFrequency, frequency);
        QCOMPARE(m_frame->m_projectPath, shown);
        QCOMPARE(m_frame->m_currentGroup, 5);

        doc->SetModifiedFlag(true);
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_SAVE));
        QVERIFY(!doc->IsModified());
        // Emptied so that the name checked below can only come from reading the file. It shows
        // that the save wrote the old model and not the refused one.
        m_frame->m_projectModelName.clear();
        QCOMPARE(m_app->OpenProject(shown), 1);
        QCOMPARE(m_frame->m_projectModelName, modelName);
        QCOMPARE(m_frame->m_projectModel, model);
    }

    void missingModelListEndsFileNewSilently()
    {
        QTemporaryDir empty;
        // A directory without a model list: the dialog still appears once, but no message is shown
        // and no project is made.
        m_frame->m_programDir = empty.path() + QLatin1Char('/');
        ScriptedDialogs dialogs;
        dialogs.model.clear();
        MessageRecorder messages;
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        QCOMPARE(dialogs.seen.size(), 1);
        QVERIFY(messages.Texts().isEmpty());
        QVERIFY(!m_frame->GetActiveDocument());
    }

    void modelDialogSelectsTheOpenProjectsModel_data()
    {
        QTest::addColumn<QString>("projectModel");
        QTest::addColumn<int>("selected");
        QTest::newRow("listed, other case") << "k740-201-hxx" << 6;
        // The beginning of a name is enough to select an entry.
        QTest::newRow("beginning of a name") << "K740-40" << 12;
        QTest::newRow("first entry, found last") << "K740-1P2" << 0;
        // A name that is not found falls back to the first entry, so 0 is the result here as well
        // as for a real match with that entry.
        QTest::newRow("not listed") << "K740-999-Hxx" << 0;
        QTest::newRow("none") << "" << 0;
    }
    void modelDialogSelectsTheOpenProjectsModel()
    {
        QFETCH(QString, projectModel);
        QFETCH(int, selected);
        m_frame->m_projectModelName = projectModel;
        m_frame->m_baseFrequency = 1;
        CModelSelectDlg dialog;
        dialog.OnInitDialog();
        QCOMPARE(dialog.ModelList()->count(), 19);
        QCOMPARE(dialog.ModelList()->currentIndex(), selected);
        QCOMPARE(dialog.m_description, dialog.m_descriptions[static_cast<size_t>(selected)]);
        QCOMPARE(dialog.DescriptionText()->text(),
                 QString(dialog.m_description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The frequency always starts at 50 Hz.
        QCOMPARE(dialog.FrequencyList()->currentIndex(), 0);

        dialog.ModelList()->setCurrentIndex(4);
        // Called by hand after the index is set. It copies the index to m_modelIndex and shows the
        // matching description.
        dialog.OnSelchangeModel();
        QCOMPARE(dialog.m_modelIndex, 4);
        QCOMPARE(dialog.DescriptionText()->text(), QStringLiteral("200 V class, 0.5 HP (0.4 kW)\n"));
        dialog.FrequencyList()->setCurrentIndex(1);
        // Takes the chosen texts and positions over into the members, which callers read after the
        // dialog has closed: entry 4 gives "K740-2P5-Hxx".
        dialog.OnOK();
        QCOMPARE(dialog.m_modelText, QStringLiteral("K740-2P5-Hxx"));
        QCOMPARE(dialog.m_baseFreqIndex, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void replacingCommandsAreRefusedDuringAutoRefresh_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::newRow("new") << unsigned(ID_FILE_NEW);
        QTest::newRow("open") << unsigned(ID_FILE_OPEN);
        QTest::newRow("recent entry") << unsigned(ID_FILE_MRU_FILE1);
    }
    void replacingCommandsAreRefusedDuringAutoRefresh()
    {
        QFETCH(unsigned, command);
        const QString other = SavedProject(QStringLiteral("other.kf7"));
        // Put on top so that the first recent command refers to an existing file and could succeed
        // but for the refresh.
        m_app->ProjectRecentList()->Add(other);
        // Must come before refresh is switched on, since it uses File New itself, which would be
        // refused.
        OpenModifiedNewProject();
        CM380Doc* doc = m_frame->GetActiveDocument();
        m_frame->m_bAutoRefresh = true;
        ScriptedDialogs dialogs;
        ScriptedFiles files;
        files.openAnswers = {other};
        MessageRecorder messages;
        QVERIFY(m_frame->OnCmdMsg(command));
        // Exactly one message: the refusal comes before the save prompt, although the project is
        // modified.
        QCOMPARE(messages.Texts(), QStringList{kAutoRefresh});
        QVERIFY(dialogs.seen.isEmpty());
        QCOMPARE(files.openCalls + files.saveCalls, 0);
        QCOMPARE(m_frame->GetActiveDocument(), doc);
        QVERIFY(doc->IsModified());
        // A refused command is not a failed open, so the recent entry keeps its place.
        QCOMPARE((*m_app->ProjectRecentList())[0], other);
    }

    // The prompt of a modified project before New or Open: Yes saves, and a save that fails or
    // is cancelled keeps the project; No discards; Cancel keeps.
    void savePromptBeforeReplacing_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savePath");   // "" cancels the save chooser, "bad" cannot be written
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("saved");
        QTest::newRow("new, no") << unsigned(ID_FILE_NEW) << int(IDNO) << "" << true << false;
        QTest::newRow("new, cancel") << unsigned(ID_FILE_NEW) << int(IDCANCEL) << "" << false << false;
        QTest::newRow("new, yes, saved") << unsigned(ID_FILE_NEW) << int(IDYES) << "kept.kf7" << true << true;
        QTest::newRow("new, yes, path cancelled") << unsigned(ID_FILE_NEW) << int(IDYES) << "" << false << false;
        QTest::newRow("new, yes, save fails") << unsigned(ID_FILE_NEW) << int(IDYES) << "bad" << false << false;
        QTest::newRow("open, no") << unsigned(ID_FILE_OPEN) << int(IDNO) << "" << true << false;
        QTest::newRow("open, yes, saved") << unsigned(ID_FILE_OPEN) << int(IDYES) << "kept.kf7" << true << true;
        QTest::newRow("open, yes, save fails") << unsigned(ID_FILE_OPEN) << int(IDYES) << "bad" << false << false;
        QTest::newRow("recent, cancel") << unsigned(ID_FILE_MRU_FILE1) << int(IDCANCEL) << "" << false << false;
        QTest::newRow("recent, yes, path cancelled") << unsigned(ID_FILE_MRU_FILE1) << int(IDYES) << "" << false << false;
    }
    void savePromptBeforeReplacing()
    {
        QFETCH(unsigned, command);
        QFETCH(int, answer);
        QFETCH(QString, savePath);
        QFETCH(bool, replaced);
        QFETCH(bool, saved);
        // Made before the modified project, as it opens and closes a document of its own if the
        // file is not there yet.
        const QString other = SavedProject(QStringLiteral("other.kf7"));
        m_app->ProjectRecentList()->Add(other);
        OpenModifiedNewProject();
        CM380Doc* doc = m_frame->GetActiveDocument();

        ScriptedDialogs dialogs;
        ScriptedFiles files;
        // "bad" becomes a path in a directory that does not exist, so writing fails. An empty path
        // makes the chooser answer as cancelled.
        const QString target = savePath == QLatin1String("bad") ? m_dir.filePath(QStringLiteral("no/such/dir.kf7"))
                               : savePath.isEmpty()            ? QString()
                                                               : m_dir.filePath(savePath);
        // Two rows save to "kept.kf7", so a file left by the earlier one would make the later one
        // look saved.
        if (!target.isEmpty())
            QFile::remove(target);
        files.saveAnswers = {target};
        files.openAnswers = {other};
        MessageRecorder messages;
        messages.Answer(answer);
        QVERIFY(m_frame->OnCmdMsg(command));

        // Only the first message is compared, because a save that fails may report a message of
        // its own after the prompt.
        QCOMPARE(messages.Messages().front().text, kModified);
        QCOMPARE(messages.Messages().front().buttons, int(MB_YESNOCANCEL));
        QCOMPARE(messages.Messages().front().icon, int(MB_ICONQUESTION));
        QCOMPARE(m_frame->GetActiveDocument() != doc, replaced);
        QCOMPARE(!target.isEmpty() && QFile::exists(target), saved);
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        if (!replaced) {
            QVERIFY(doc->IsModified());
            // The prompt comes before the file chooser, so a project that is kept means the user
            // was never asked for a file.
            QCOMPARE(files.openCalls, 0);
            QCOMPARE((*m_app->ProjectRecentList())[0], other);
        }
    }

    void failedOpenKeepsTheOpenProjectAsItWas_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::newRow("open") << unsigned(ID_FILE_OPEN);
        QTest::newRow("recent entry") << unsigned(ID_FILE_MRU_FILE1);
    }
    void failedOpenKeepsTheOpenProjectAsItWas()
    {
        QFETCH(unsigned, command);
        const QString shown = SavedProject(QStringLiteral("shown.kf7"));
        const QString other = SavedProject(QStringLiteral("other.kf7"));
        const QString missing = m_dir.filePath(QStringLiteral("missing.kf7"));
        QCOMPARE(m_app->OpenProject(shown), 1);
        CM380Doc* doc = m_frame->GetActiveDocument();
        m_frame->m_wndTree->setCurrentItem(TreeItemWithData(m_frame->m_wndTree, 2012));
        m_frame->OnTreeClicked();
        QCOMPARE(m_frame->m_currentGroup, 5);
        m_app->ProjectRecentList()->Add(other);
        // Added last and so on top: the recent command tries this one, and File Open gets the same
        // path from the script.
        m_app->ProjectRecentList()->Add(missing);

        ScriptedFiles files;
        files.openAnswers = {missing};
        MessageRecorder messages;
        QVERIFY(m_frame->OnCmdMsg(command));
        QCOMPARE(messages.Texts().size(), 1);
        QCOMPARE(m_frame->GetActiveDocument(), doc);
        QCOMPARE(m_frame->m_projectPath, shown);
        // The group set by clicking item 2012 is still current, and the list still shows its
        // parameters.
        QCOMPARE(m_frame->m_currentGroup, 5);
        QCOMPARE(m_frame->GetActiveView()->m_pParamList->GetCellText(0, 1), QStringLiteral("  Multi-Speed Parameters"));
        // A recent entry that fails leaves the list; File Open never put it there.
        QCOMPARE((*m_app->ProjectRecentList())[0], command == ID_FILE_OPEN ? missing : other);
    }

    void recentEntryThatFailsAfterTheSavePromptLeavesTheList()
    {
        const QString other = SavedProject(QStringLiteral("other.kf7"));
        const QString missing = m_dir.filePath(QStringLiteral("missing.kf7"));
        const QString kept = m_dir.filePath(QStringLiteral("kept-before-recent.kf7"));
        QFile::remove(kept);
        CRecentFileList* recent = m_app->ProjectRecentList();
        // Emptied first, so that the positions below are known exactly.
        while (!recent->IsEmpty())
            recent->Remove(0);
        recent->Add(missing);
        recent->Add(other);
        OpenModifiedNewProject();

        ScriptedFiles files;
        files.saveAnswers = {kept};
        MessageRecorder messages;
        messages.Answer(IDYES);
        // The list is now other, missing, so the second recent command asks for the missing file.
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_MRU_FILE1 + 1));
        QVERIFY(QFile::exists(kept));
        // The save put its path on top, so the entry that failed now stands lower.
        QCOMPARE((*recent)[0], kept);
        // The save turned other, missing into kept, other, missing and moved the failed entry from
        // index 1 to 2. Removing by the old index would have taken out "other" instead.
        QCOMPARE((*recent)[1], other);
        QCOMPARE((*recent)[2], QString());
    }

    void fileOpenReplacesTheProject()
    {
        const QString other = SavedProject(QStringLiteral("other.kf7"));
        OpenModifiedNewProject();
        // With nothing to save there is no prompt, which the empty message list confirms.
        m_frame->GetActiveDocument()->SetModifiedFlag(false);
        ScriptedFiles files;
        files.openAnswers = {other};
        MessageRecorder messages;
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_OPEN));
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        QCOMPARE(m_frame->m_projectPath, other);
        QCOMPARE(m_frame->MDIGetActive()->windowTitle(), QStringLiteral("other.kf7"));
        QCOMPARE(m_frame->PaneText(0), QStringLiteral("File name:other.kf7"));
        QCOMPARE(TreeSummary(m_frame->m_wndTree), CompleteTree());
        QCOMPARE((*m_app->ProjectRecentList())[0], other);
    }

    void fileClose_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        // Nothing is asked for an unchanged project, so the answer in this row plays no part.
        QTest::newRow("unchanged") << false << int(IDOK) << true;
        QTest::newRow("no") << true << int(IDNO) << true;
        QTest::newRow("cancel") << true << int(IDCANCEL) << false;
        QTest::newRow("yes, path cancelled") << true << int(IDYES) << false;
    }
    void fileClose()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        OpenModifiedNewProject();
        m_frame->GetActiveDocument()->SetModifiedFlag(modified);
        // No save answers are given, so a Yes leads to a cancelled chooser and the project stays
        // open.
        ScriptedFiles files;
        MessageRecorder messages;
        messages.Answer(answer);
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_CLOSE));
        QCOMPARE(messages.Texts(), modified ? QStringList{kModified} : QStringList());
        if (modified)
            QCOMPARE(messages.Messages().front().icon, int(MB_ICONINFORMATION));
        QCOMPARE(m_frame->GetActiveDocument() == nullptr, closed);
        QCOMPARE(m_frame->m_wndTree->topLevelItemCount(), closed ? 0 : 1);
        QCOMPARE(m_frame->PaneText(0), closed ? QStringLiteral("File name:") : QStringLiteral("File name:New Project"));
        QCOMPARE(m_frame->PaneText(3), closed ? QStringLiteral("Model:") : QStringLiteral("Model:K740-2P5-Hxx"));
        QCOMPARE(m_frame->m_projectModelName.isEmpty(), closed);
        // The menu goes back to 128, the one without a project, once the last window is closed.
        QCOMPARE(m_frame->CurrentMenuId(), closed ? 128 : 129);
    }

    void parameterSelectSwitchesTheDisplay()
    {
        OpenModifiedNewProject();
        ScriptedDialogs dialogs;
        const CParamListCtrl* list = m_frame->GetActiveView()->m_pParamList;
        // Kept to compare addresses: a rebuilt tree would have a new top item even if it looked
        // the same.
        const QTreeWidgetItem* root = m_frame->m_wndTree->topLevelItem(0);
        const int rows = list->rowCount();
        // The display already shown changes nothing: no new tree, no refill.
        dialogs.displayMode = 1;
        QVERIFY(m_frame->OnCmdMsg(ID_PARAMETER_SELECT));
        QCOMPARE(m_frame->m_wndTree->topLevelItem(0), root);
        QCOMPARE(list->rowCount(), rows);

        // Display 0 has a single group, number 14, and its item follows the same rule as the
        // others: 2002 + 2 * 14 = 2030.
        dialogs.displayMode = 0;
        QVERIFY(m_frame->OnCmdMsg(ID_PARAMETER_SELECT));
        QCOMPARE(m_frame->m_displayMode, 0);
        QCOMPARE(m_frame->m_currentGroup, 14);
        QCOMPARE(TreeSummary(m_frame->m_wndTree),
                 (QStringList{"Project=0", ">Parameter=2000", ">>Simple parameter group=2030"}));
        QCOMPARE(list->GetCellText(0, 1), QStringLiteral("  Simple Parameters"));
        QCOMPARE(list->GetCellText(1, 1), QStringLiteral("    F01 Motor direction"));
        QCOMPARE(list->GetSelectedRow(), 0);

        dialogs.displayMode = 1;
        QVERIFY(m_frame->OnCmdMsg(ID_PARAMETER_SELECT));
        // Going back selects no group, so the list is filled with all parameters and the row count
        // is the earlier one.
        QCOMPARE(m_frame->m_currentGroup, -1);
        QCOMPARE(TreeSummary(m_frame->m_wndTree), CompleteTree());
        QCOMPARE(list->rowCount(), rows);
        // The dialog appeared all three times, also when the display did not change.
        QCOMPARE(dialogs.seen, (QStringList{"Parameter Select", "Parameter Select", "Parameter Select"}));
    }

private:
    // A saved project file in the test's directory.
    QString SavedProject(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        // Made once for each name and reused by later tests and rows, as the directory outlives
        // the program objects.
        if (!QFile::exists(path)) {
            CDocument* doc = m_app->DocTemplate()->OpenDocumentFile(QString());
            // QVERIFY contains a plain return, which does not compile in a method that returns a
            // QString, so it sits in a lambda of its own. A failure is recorded but does not leave
            // this method.
            [&] { QVERIFY(doc && doc->OnSaveDocument(path)); }();
            m_app->DocTemplate()->CloseDocument(doc);
        }
        return path;
    }

    // A new project of the default model with unsaved changes.
    void OpenModifiedNewProject()
    {
        // Lives only for this call, so a test that needs scripted dialogs afterwards makes its
        // own.
        ScriptedDialogs dialogs;
        QVERIFY(m_frame->OnCmdMsg(ID_FILE_NEW));
        // Set by hand so that the next replacing or closing command has something to ask about.
        m_frame->GetActiveDocument()->SetModifiedFlag(true);
    }

    // Shared by all tests of the run, so files saved by one test are still there for the next.
    QTemporaryDir m_dir;
    std::unique_ptr<CParamToolApp> m_app;
    // Not owned: it belongs to the program in m_app and is set again by init for each test.
    CMainFrame* m_frame = nullptr;
};

// Runs the slots in the order they are declared, with init and cleanup around each data row.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
