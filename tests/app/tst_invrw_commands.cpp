// The main road on the program's own frame against a simulated drive: INV > Read fills the
// project and its list, INV > Write puts an edit back, the password locks and unlocks the drive,
// and Change Communication Parameters renumbers it, all through the frame's command dispatch
// with the dialogs answered as a user would.
#include "CommandHooks.h"
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "InverterLink.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "ProgressDlg.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/CommParamDlg.h"
#include "dialogs/PasswordChangeDlg.h"
#include "dialogs/PasswordInputDlg.h"
#include "dialogs/PasswordSetDlg.h"
#include "dialogs/StationChoiceDlg.h"
#include "dialogs/UnwrittenMotorParamDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {
// The refusal expected whenever a project would be opened or closed while a drive command runs.
const QString kDriveCommandRuns = QStringLiteral("Read or Write is talking to the drive. Wait until it has finished.");

// A missing edit ends the run with its name, because a wrong object name would otherwise show up
// as a null pointer inside a command.
void SetEdit(QDialog& dialog, const char* name, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit)
        qFatal("no edit %s", name);
    edit->setText(text);
}

// Answers every dialog of the commands: the first listed station, the passwords and settings
// given, and notes the motor parameters a Write reports.
class ScriptedCommandDialogs {
public:
    ScriptedCommandDialogs()
    {
        // The handler holds a pointer to this object. That is why the destructor takes it out
        // again and copying is forbidden.
        SetModalHandler([this](QDialog& dialog) { return Run(dialog); });
    }
    ~ScriptedCommandDialogs() { SetModalHandler(nullptr); }
    ScriptedCommandDialogs(const ScriptedCommandDialogs&) = delete;
    ScriptedCommandDialogs& operator=(const ScriptedCommandDialogs&) = delete;

    // The old password goes to the change and the clear dialogs, the new one to the set and the
    // change dialogs. A test alters them between commands.
    QString oldPassword;
    QString newPassword;
    QString station = QStringLiteral("5");
    int baudItem = 2;
    // -1 means the motor parameter dialog has not been run, which differs from a dialog with an
    // empty list.
    int motorRows = -1;

private:
    // No dialog is really shown, so this calls OnInitDialog and then OnOK as the modal loop and
    // the user would. If OnOK refuses its input, or the dialog is of no type known here, the
    // result stays Rejected and the command sees a cancel.
    int Run(QDialog& dialog)
    {
        if (auto* stations = dynamic_cast<CStationChoiceDlg*>(&dialog)) {
            stations->OnInitDialog();
            stations->OnOK();
        } else if (auto* set = dynamic_cast<CPasswordSetDlg*>(&dialog)) {
            set->OnInitDialog();
            SetEdit(*set, "passwordEdit", newPassword);
            SetEdit(*set, "repeatEdit", newPassword);
            set->OnOK();
        } else if (auto* change = dynamic_cast<CPasswordChangeDlg*>(&dialog)) {
            change->OnInitDialog();
            SetEdit(*change, "oldEdit", oldPassword);
            SetEdit(*change, "newEdit", newPassword);
            SetEdit(*change, "repeatEdit", newPassword);
            change->OnOK();
        } else if (auto* input = dynamic_cast<CPasswordInputDlg*>(&dialog)) {
            input->OnInitDialog();
            SetEdit(*input, "passwordEdit", oldPassword);
            input->OnOK();
        } else if (auto* comm = dynamic_cast<CCommParamDlg*>(&dialog)) {
            comm->OnInitDialog();
            SetEdit(*comm, "stationEdit", station);
            comm->m_baudCombo->setCurrentIndex(baudItem);
            comm->OnOK();
        } else if (auto* motors = dynamic_cast<CUnwrittenMotorParamDlg*>(&dialog)) {
            motors->OnInitDialog();
            // The rows are counted after OnInitDialog has filled the list.
            motorRows = motors->m_list->rowCount();
            motors->accept();
        }
        return dialog.result();
    }
};

// The set-value cell of a parameter's row in the list, without its indent.
QString ListedSetValue(const CParamListCtrl& list, const QString& code)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        const QTableWidgetItem* name = list.item(row, 1);
        const QTableWidgetItem* value = list.item(row, 3);
        if (name && value && name->text().trimmed().startsWith(code))
            return value->text().trimmed();
    }
    return QStringLiteral("<none>");
}
} // namespace

// Each test gets a fresh simulator, port, application and empty project from init, so registers,
// locks and station numbers changed by one test do not reach the next.
class TestInvrwCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_profileDir.isValid());
        // The settings are sent to a temporary directory before an application exists, so the
        // tests neither read nor change the user's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profileDir.path());
        qputenv("XDG_CONFIG_HOME", (m_profileDir.path() + QStringLiteral("/config")).toLocal8Bit());
        QVERIFY(LoadTestResources());
    }

    void init()
    {
        // Two drives, at stations 1 and 2, both of code 1205. Only station 1 gets the register
        // values set below.
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{1, 2}, 1205, 1234);
        // Drive values that pass the group writers' checks when they come back in a Write.
        for (const auto& [reg, value] : {std::pair{ParamRegister(0, 3), 1}, std::pair{ParamRegister(0, 6), 1},
                                         std::pair{ParamRegister(2, 1), 500}, std::pair{ParamRegister(10, 1), 1},
                                         std::pair{ParamRegister(1, 1), 505}})
            m_sim->SetRegister(1, reg, std::uint16_t(value));
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        // An empty path opens a new project, which the Read and Write commands need as their
        // target.
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        CMainFrame* frame = m_app->Frame();
        // As in the running program, the frame has its place on screen before a command starts.
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        g_commPortIndex = 0;
        g_commPortPath = QString::fromStdString(m_pty->DevicePath());
        // The link is made and opened by hand in place of the connect command. The connected flag
        // and the station list are therefore set by hand too.
        frame->MakeLink();
        // The allowance is set before the port opens, so it holds from the first request.
        frame->Link()->SetReplyAllowance(150);
        QVERIFY(frame->Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048));
        frame->m_bConnected = true;
        frame->m_stations = {1, 2};
    }

    // The application goes first because its link uses the port, then the port server, then the
    // simulator it serves.
    void cleanup()
    {
        m_app->ExitInstance(0);
        m_app.reset();
        m_pty.reset();
        m_sim.reset();
        // The device behind this path is gone now, and the path is a global that would outlive the
        // test.
        g_commPortPath.clear();
    }

    void readEditAndWriteBack()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        QVERIFY(frame->UpdateCommand(ID_INV_READ).m_bEnabled);
        MessageRecorder messages;
        ScriptedCommandDialogs dialogs;

        QVERIFY(frame->OnCmdMsg(ID_INV_READ));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Read sucessful !")});
        // init put 505 into this register. The parameter has one decimal place, so it reads back
        // as 50.5.
        QCOMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));
        QCOMPARE(ListedSetValue(*frame->GetActiveView()->m_pParamList, QStringLiteral("01-01")), QStringLiteral("50.5"));
        CProgressDlg* progress = frame->m_pProgressDlg;
        QVERIFY(progress->isHidden());
        const QRect area = frame->frameGeometry();
        // The window sits a third of the way across and a fifth of the height above the bottom, in
        // whole-number division. A 900 by 600 frame at 0,0 would put it at 300,480.
        QCOMPARE(progress->pos(), QPoint(area.x() + area.width() / 3, area.y() + area.height() - area.height() / 5));
        QCOMPARE(progress->m_caption, QStringLiteral("Read Inverter function parameter...,"));

        doc->Entry(4, 1)->setValue = QStringLiteral("3");
        // Setting the entry directly bypasses the list's editing, so the change mark is set here
        // by hand.
        doc->m_changed[4][1] = 1;
        messages.Clear();
        QVERIFY(frame->OnCmdMsg(ID_INV_WRITE));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // The text "3" arrives as the raw value 3, as this parameter has no decimals.
        QCOMPARE(m_sim->Register(1, ParamRegister(4, 1)), 3);
        // A successful Write takes the change mark away again.
        QCOMPARE(doc->m_changed[4][1], 0);
        QCOMPARE(dialogs.motorRows, -1);

        // A project of another model of the same class: group 02 stays out, and the motor
        // parameters not written are listed.
        frame->m_projectModel = 201;
        // 77 serves as a marker: the project holds another value for this parameter, so a write of
        // group 02 would replace it.
        m_sim->SetRegister(1, ParamRegister(2, 2), 77);
        doc->Entry(2, 2)->setValue = QStringLiteral("1.0");
        messages.Clear();
        // The answer is prepared in advance for a question the Write may ask. Such a question is
        // recorded too, which is why only the last text is compared below.
        messages.Answer(IDYES);
        QVERIFY(frame->OnCmdMsg(ID_INV_WRITE));
        QCOMPARE(messages.Texts().last(), QStringLiteral("Write successful!"));
        QCOMPARE(m_sim->Register(1, ParamRegister(2, 2)), 77);
        QCOMPARE(dialogs.motorRows, int(doc->m_motorParams.size()));
        // Without this check two empty lists would also count as equal.
        QVERIFY(dialogs.motorRows > 0);
    }

    void progressIsOnScreenWhileTheDriveIsRead()
    {
        CMainFrame* frame = m_app->Frame();
        CProgressDlg* progress = frame->m_pProgressDlg;
        MessageRecorder messages;
        ScriptedCommandDialogs dialogs;
        // The simulator runs the sink while the frame waits for the reply, so it sees what the
        // progress window shows to the user at that moment.
        QStringList shown;
        m_sim->SetLogSink([&](const SimLogEntry& entry) {
            // Byte 1 is the function code, 3 for reading registers, and bytes 2 and 3 are the
            // start address, high byte first. 0x0500 is the start of group 05, so one step of the
            // Read is picked out.
            if (entry.request[1] == 0x03 && entry.request[2] == 0x05 && entry.request[3] == 0x00) {
                // The window handle is null until the widget has a native window, so it is tested
                // first. The result is written as 1 or 0 in front of the step text.
                const QWindow* window = progress->windowHandle();
                shown << QStringLiteral("%1 %2").arg(window && window->isExposed()).arg(progress->m_stepText->text());
            }
        });
        // A request to close the frame that arrives meanwhile does not pull the project away.
        QCoreApplication::postEvent(frame, new QCloseEvent);
        QVERIFY(frame->OnCmdMsg(ID_INV_READ));
        // The sink refers to local variables of this test and must be gone before they are.
        m_sim->SetLogSink(nullptr);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Read sucessful !")});
        // Exactly one entry is expected: the window was exposed, and it already named group 05
        // when that group was requested.
        QCOMPARE(shown, QStringList{QStringLiteral("1 05-XX --Station Num:1")});
        QVERIFY(frame->isVisible());
        QVERIFY(frame->GetActiveDocument());
    }

    void fileDroppedDuringAReadIsRefused()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        const QString other = m_profileDir.filePath(QStringLiteral("dropped.kf7"));
        QVERIFY(doc->OnSaveDocument(other));
        // The path is taken after the save, so the comparison at the end notices only what the
        // drop changes.
        const QString path = frame->m_projectPath;
        MessageRecorder messages;
        ScriptedCommandDialogs dialogs;
        // The drop reaches the frame while the progress window lets events through.
        QMimeData data;
        // The posted events keep a pointer to this data, so it has to live until the Read below
        // has delivered them.
        data.setUrls({QUrl::fromLocalFile(other)});
        // A drop is preceded by its enter event. Posted events are delivered in order, so the pair
        // arrives as from a real drag.
        QCoreApplication::postEvent(frame, new QDragEnterEvent(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(frame, new QDropEvent(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier));
        QVERIFY(frame->OnCmdMsg(ID_INV_READ));
        // The order shows that the refusal came during the Read and that the Read still finished.
        QCOMPARE(messages.Texts(), (QStringList{kDriveCommandRuns, QStringLiteral("Read sucessful !")}));
        QCOMPARE(frame->GetActiveDocument(), doc);
        QCOMPARE(m_app->DocTemplate()->Documents().size(), size_t(1));
        QCOMPARE(frame->m_projectPath, path);
        QCOMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));
        // The flag must be down again, or the next open or close would be refused as well.
        QVERIFY(!frame->m_bDriveCommand);
    }

    void opensAndClosesWaitForTheDriveCommand()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        const QString other = m_profileDir.filePath(QStringLiteral("other.kf7"));
        QVERIFY(doc->OnSaveDocument(other));
        // Raising the flag by hand gives the state of a running command without any traffic to the
        // drive.
        frame->m_bDriveCommand = true;
        MessageRecorder messages;
        // The call returns 1 although it opens nothing. The refusal shows in the message and in
        // the unchanged document.
        QCOMPARE(m_app->OpenProject(other), 1);
        // True says here that the command was handled, not that a new project was made.
        QVERIFY(frame->OnCmdMsg(ID_FILE_NEW));
        QVERIFY(frame->OnCmdMsg(ID_FILE_CLOSE));
        QVERIFY(!frame->close());
        // The flag is lowered before the comparisons, since a failing one leaves the function and
        // cleanup would then end the application with it raised.
        frame->m_bDriveCommand = false;
        // One refusal for each of the four attempts: open, new, close project and close frame.
        QCOMPARE(messages.Texts(), QStringList(4, kDriveCommandRuns));
        QCOMPARE(frame->GetActiveDocument(), doc);
        QVERIFY(frame->isVisible());
    }

    void passwordLocksAndUnlocksTheDrive()
    {
        CMainFrame* frame = m_app->Frame();
        MessageRecorder messages;
        ScriptedCommandDialogs dialogs;
        dialogs.newPassword = QStringLiteral("4321");
        // The drive has no password yet, so the new password alone is enough.
        QVERIFY(frame->OnCmdMsg(ID_PASSWORD_SET));
        QVERIFY(m_sim->Locked(1));

        // A locked drive takes no Write.
        QVERIFY(frame->OnCmdMsg(ID_INV_WRITE));
        QCOMPARE(messages.Texts(),
                 QStringList{QStringLiteral("The station num 1 has exist password, can't write parameter value!")});

        messages.Clear();
        dialogs.oldPassword = QStringLiteral("4321");
        dialogs.newPassword = QStringLiteral("555");
        // On the locked drive the same command changes the password from 4321 to 555.
        QVERIFY(frame->OnCmdMsg(ID_PASSWORD_SET));
        // 4321 is now out of date, so this clear must fail and leave the drive locked.
        dialogs.oldPassword = QStringLiteral("4321");
        QVERIFY(frame->OnCmdMsg(ID_PASSWORD_CLEAR));
        // A single message means that the change before it went through silently.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Disable password error !")});
        QVERIFY(m_sim->Locked(1));
        messages.Clear();
        dialogs.oldPassword = QStringLiteral("555");
        QVERIFY(frame->OnCmdMsg(ID_PASSWORD_CLEAR));
        QVERIFY(messages.Texts().isEmpty());
        QVERIFY(!m_sim->Locked(1));
    }

    void driveRenumberedAndWatchedAtItsNewNumber()
    {
        CMainFrame* frame = m_app->Frame();
        MessageRecorder messages;
        ScriptedCommandDialogs dialogs;
        QVERIFY(frame->UpdateCommand(ID_COMM_PARAMETERS).m_bEnabled);
        // The scripted dialog gives its defaults, station 5 and baud item 2, to the drive at
        // station 1.
        QVERIFY(frame->OnCmdMsg(ID_COMM_PARAMETERS));
        QVERIFY(messages.Texts().isEmpty());
        // The new number takes the place of the old one in the list, so {1, 2} becomes {5, 2} and
        // the order stays.
        QCOMPARE(frame->m_stations, std::vector<int>({5, 2}));
        QCOMPARE(g_stationText, QStringLiteral("5"));
        QCOMPARE(g_baudIndex, 2);
        QVERIFY(m_sim->HasStation(5));

        // The log is emptied so that it holds nothing but the requests of the one watch round
        // below.
        m_sim->ClearLog();
        // The timer handler is called directly, so the test need not wait for the interval.
        frame->OnTimer(1);
        const std::vector<SimLogEntry> log = m_sim->Log();
        QCOMPARE(int(log.size()), 2);
        QCOMPARE(int(log[0].request[0]), 5);
        // The register address is put together from its high and low bytes.
        QCOMPARE(int(log[0].request[2] << 8 | log[0].request[3]), int(REG_CONTROL_WORD));
        // A reply proves that the drive answers at its new number.
        QVERIFY(!log[0].reply.empty());
        QVERIFY(frame->m_bConnected);
        QCOMPARE(frame->StatusPaneLabel(2)->text(), QStringLiteral("Station Num:5,2"));
    }

    void everyCommandHasItsHandler()
    {
        for (unsigned id : {ID_INV_READ, ID_INV_WRITE, ID_PASSWORD_SET, ID_PASSWORD_CLEAR, ID_COMM_PARAMETERS})
            QVERIFY(HasCommandHandler(id));
    }

private:
    QTemporaryDir m_profileDir;
    // This order makes destruction run from the application to the simulator, as cleanup does.
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CParamToolApp> m_app;
};

QTEST_MAIN(TestInvrwCommands)
#include "tst_invrw_commands.moc"
