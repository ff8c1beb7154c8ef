// Automatic refresh on the program's own frame against a simulated drive: passes fill the Set
// Value column and follow the drive, a silent station ends the refresh with one message, and every
// way of ending waits for a running pass, while the user interface keeps using the same link.
#include "CommandIds.h"
#include "DocumentTemplate.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "GroupBlocks.h"
#include "InverterLink.h"
#include "LinkWatch.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamListCtrl.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/ConnectDlg.h"
#include "dialogs/StationSelectDlg.h"

#include <QComboBox>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

namespace {
constexpr int kStation = 1;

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

// First register a request asks for.
int RequestRegister(const SimLogEntry& entry)
{
    return entry.request.size() >= 4 ? entry.request[2] * 256 + entry.request[3] : -1;
}

// Station Select answers with the station given, or is cancelled.
class ScriptedStationSelect {
public:
    ScriptedStationSelect()
    {
        SetModalHandler([this](QDialog& dialog) {
            auto* select = dynamic_cast<CStationSelectDlg*>(&dialog);
            if (!select)
                return int(QDialog::Rejected);
            ++shown;
            if (cancel)
                return int(QDialog::Rejected);
            select->OnInitDialog();
            select->StationList()->setCurrentIndex(select->StationList()->findText(QString::number(station)));
            select->OnOK();
            return select->result();
        });
    }
    ~ScriptedStationSelect() { SetModalHandler(nullptr); }
    ScriptedStationSelect(const ScriptedStationSelect&) = delete;
    ScriptedStationSelect& operator=(const ScriptedStationSelect&) = delete;

    int station = kStation;
    bool cancel = false;
    int shown = 0;
};
} // namespace

class TestAutoRefresh : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_profileDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profileDir.path());
        qputenv("XDG_CONFIG_HOME", (m_profileDir.path() + QStringLiteral("/config")).toLocal8Bit());
        QVERIFY(LoadTestResources());
    }

    void init()
    {
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{1, 2}, 1205, 1234);
        m_sim->SetRegister(kStation, ParamRegister(1, 1), 505);
        m_sim->SetRegister(kStation, ParamRegister(4, 1), 2);
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        CMainFrame* frame = m_app->Frame();
        g_commPortIndex = 0;
        g_commPortPath = QString::fromStdString(m_pty->DevicePath());
        frame->MakeLink();
        // Generous, so that a late reply of the tests is still a reply on a busy machine.
        frame->Link()->SetReplyAllowance(1500);
        QVERIFY(frame->Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048));
        frame->m_bConnected = true;
        frame->m_stations = {1, 2};
    }

    void cleanup()
    {
        m_sim->SetLogSink(nullptr);
        m_app->ExitInstance(0);
        m_app.reset();
        m_pty.reset();
        m_sim.reset();
        g_commPortPath.clear();
    }

    void cancellingTheStationChoiceStartsNothing()
    {
        CMainFrame* frame = m_app->Frame();
        ScriptedStationSelect select;
        select.cancel = true;
        QVERIFY(frame->UpdateCommand(ID_AUTO_REFRESH).m_bEnabled);
        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QCOMPARE(select.shown, 1);
        QVERIFY(!frame->m_bAutoRefresh);
        QCOMPARE(frame->UpdateCommand(ID_AUTO_REFRESH).m_nCheck, 0);
        QVERIFY(!frame->GetActiveView()->RefreshPassPending());
        QTest::qWait(250);
        QVERIFY(m_sim->Log().empty());
    }

    // The link watch drops the station while Station Select is open: nothing starts.
    void connectionLostWhileChoosingStartsNothing()
    {
        CMainFrame* frame = m_app->Frame();
        MessageRecorder messages;
        SetModalHandler([frame](QDialog& dialog) {
            auto* select = dynamic_cast<CStationSelectDlg*>(&dialog);
            if (!select)
                return int(QDialog::Rejected);
            select->OnInitDialog();
            frame->StopAutoRefresh();
            frame->m_bConnected = false;
            select->OnOK();
            return select->result();
        });
        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        SetModalHandler(nullptr);
        QVERIFY(!frame->m_bAutoRefresh);
        QVERIFY(!frame->GetActiveView()->RefreshPassPending());
        QTest::qWait(250);
        QVERIFY(m_sim->Log().empty());
    }

    // Passes put the drive's values into the Set Value column, clear the marks, leave the project
    // unmodified, and follow a change in the drive; a Read of the user interface and the refused
    // File Open go on meanwhile on the same link.
    void passesFollowTheDrive()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        CM380View* view = frame->GetActiveView();
        doc->Entry(1, 1)->setValue = QStringLiteral("1.0");
        doc->m_changed[1][1] = 1;
        doc->m_changed[kSimpleGroup][3] = 1;
        ScriptedStationSelect select;
        MessageRecorder messages;

        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QVERIFY(frame->m_bAutoRefresh);
        QCOMPARE(frame->m_refreshStation, kStation);
        QCOMPARE(frame->UpdateCommand(ID_AUTO_REFRESH).m_nCheck, 1);
        QTRY_COMPARE(ListedSetValue(*view->m_pParamList, QStringLiteral("01-01")), QStringLiteral("50.5"));
        QCOMPARE(doc->Entry(1, 1)->readValue, QStringLiteral("50.5"));
        QCOMPARE(doc->m_changed[1][1], 0);
        QCOMPARE(doc->m_changed[kSimpleGroup][3], 0);
        QVERIFY(!doc->IsModified());

        // A parameter edited meanwhile is overwritten by the next pass, like a change in the drive.
        doc->Entry(4, 1)->setValue = QStringLiteral("7");
        m_sim->SetRegister(kStation, ParamRegister(1, 1), 600);
        QTRY_COMPARE(ListedSetValue(*view->m_pParamList, QStringLiteral("01-01")), QStringLiteral("60.0"));
        QTRY_COMPARE(doc->Entry(4, 1)->setValue, QStringLiteral("2"));

        // The user interface reads through the same link during the passes and gets its own
        // answers, never a reply meant for the pass.
        for (int i = 0; i < 20; ++i) {
            m_sim->SetRegister(2, ParamRegister(0, 2), quint16(i));
            unsigned value = 99;
            QVERIFY(frame->ReadOne(OneRegister::Param0002, 2, &value));
            QCOMPARE(value, unsigned(i));
            QTest::qWait(15);
        }
        // Replacing the project is refused while the refresh runs.
        QVERIFY(m_app->OpenProject(m_profileDir.filePath(QStringLiteral("none.kf7"))) != 0);
        QCOMPARE(frame->GetActiveDocument(), doc);
        QVERIFY(messages.Texts().contains(
            QStringLiteral("PC software is under auto-refresh,Please stop auto-refresh first!")));
        QCOMPARE(messages.Texts().size(), 1);

        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QVERIFY(!frame->m_bAutoRefresh);
        QVERIFY(!view->RefreshPassPending());
        const size_t requests = m_sim->Log().size();
        QTest::qWait(300);
        QCOMPARE(m_sim->Log().size(), requests);
        QCOMPARE(select.shown, 1);
    }

    // A station that stops answering ends the refresh with one message and no further pass; a
    // second start works like the first.
    void silentStationEndsTheRefresh()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        frame->Link()->SetReplyAllowance(100);
        ScriptedStationSelect select;
        MessageRecorder messages;
        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QTRY_COMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));

        // At the start of a pass the drive changes 01-01 and group 03 falls silent: groups 00 to
        // 02 keep what the pass read, no set value changes.
        std::atomic<bool> armed{true};
        m_sim->SetLogSink([this, &armed](const SimLogEntry& entry) {
            if (RequestRegister(entry) == ParamRegister(0, 0) && armed.exchange(false)) {
                m_sim->SetRegister(kStation, ParamRegister(1, 1), 700);
                m_sim->InjectFault(kStation, ParamRegister(3, 0), SimFault::Silent());
            }
        });
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("TimeOut!")});
        QVERIFY(!frame->m_bAutoRefresh);
        QCOMPARE(frame->UpdateCommand(ID_AUTO_REFRESH).m_nCheck, 0);
        QCOMPARE(doc->Entry(1, 1)->readValue, QStringLiteral("70.0"));
        QCOMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));
        const size_t requests = m_sim->Log().size();
        QTest::qWait(400);
        QCOMPARE(m_sim->Log().size(), requests);
        QCOMPARE(messages.Texts().size(), 1);

        m_sim->SetLogSink(nullptr);
        m_sim->ClearFaults();
        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QVERIFY(frame->m_bAutoRefresh);
        QTRY_COMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("70.0"));
        QCOMPARE(select.shown, 2);
        QCOMPARE(messages.Texts().size(), 1);
    }

    void unpluggedAdapterEndsTheRefreshAndTheConnection()
    {
        CMainFrame* frame = m_app->Frame();
        CM380Doc* doc = frame->GetActiveDocument();
        ScriptedStationSelect select;
        MessageRecorder messages;
        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QTRY_COMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));

        m_pty->SetUnplugAfter(5);
        QTRY_VERIFY(!messages.Texts().isEmpty());
        QVERIFY(!frame->m_bAutoRefresh);
        QVERIFY(!frame->m_bConnected);
        QVERIFY(frame->Link() && !frame->Link()->IsOpen());
        QCOMPARE(frame->PaneText(4), QStringLiteral("Unlink"));
        QCOMPARE(doc->Entry(1, 1)->setValue, QStringLiteral("50.5"));
        QTest::qWait(400);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The device %1 has gone away: the link is closed.")
                                                   .arg(QString::fromStdString(m_pty->DevicePath()))});
    }

    // Each way of ending, asked while a pass waits for a late reply of group 05, returns only once
    // the pass has ended: the pass's last request (group F) is on the line before it returns and
    // nothing follows. The sanitizers see any use of a link or view that has gone.
    void endingWaitsForTheRunningPass_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("command") << QStringLiteral("command");
        QTest::newRow("file close") << QStringLiteral("file close");
        QTest::newRow("frame close") << QStringLiteral("frame close");
        QTest::newRow("disconnect") << QStringLiteral("disconnect");
        QTest::newRow("link watch") << QStringLiteral("link watch");
    }

    void endingWaitsForTheRunningPass()
    {
        QFETCH(QString, way);
        CMainFrame* frame = m_app->Frame();
        ScriptedStationSelect select;
        MessageRecorder messages;
        std::atomic<bool> inGroup05{false};
        m_sim->InjectFault(kStation, ParamRegister(5, 0), SimFault::Late(300, 1));
        m_sim->SetLogSink([&inGroup05](const SimLogEntry& entry) {
            if (RequestRegister(entry) == ParamRegister(5, 0))
                inGroup05 = true;
        });
        QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
        QTRY_VERIFY(inGroup05.load());

        if (way == QLatin1String("command")) {
            QVERIFY(frame->OnCmdMsg(ID_AUTO_REFRESH));
            // The pass had ended whole: its values are in the project.
            QCOMPARE(frame->GetActiveDocument()->Entry(1, 1)->setValue, QStringLiteral("50.5"));
        } else if (way == QLatin1String("file close")) {
            QVERIFY(frame->OnCmdMsg(ID_FILE_CLOSE));
            QVERIFY(!frame->GetActiveView());
        } else if (way == QLatin1String("frame close")) {
            QVERIFY(frame->close());
            QVERIFY(!frame->GetActiveView());
        } else if (way == QLatin1String("disconnect")) {
            CConnectDlg dialog;
            dialog.OnDisconnect();
            QVERIFY(!frame->Link());
        } else {
            // The refresh station misses the watch's poll and is dropped; the last station gone,
            // the link is closed.
            m_sim->InjectFault(kStation, REG_CONTROL_WORD, SimFault::Silent());
            frame->m_stations = {kStation};
            LinkWatchTick(*frame);
            QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The station num 1 communcation error!")});
            QVERIFY(!frame->m_bConnected);
        }
        m_sim->SetLogSink(nullptr);
        QVERIFY(!frame->m_bAutoRefresh);
        if (CM380View* view = frame->GetActiveView())
            QVERIFY(!view->RefreshPassPending());
        const std::vector<SimLogEntry> log = m_sim->Log();
        QVERIFY(!log.empty());
        int lastPassRequest = -1;
        for (const SimLogEntry& entry : log) {
            if (entry.request[0] == kStation && RequestRegister(entry) != REG_CONTROL_WORD)
                lastPassRequest = RequestRegister(entry);
        }
        QCOMPARE(lastPassRequest >> 8, kSimpleGroupRegisterHigh);
        QTest::qWait(300);
        QCOMPARE(m_sim->Log().size(), log.size());
    }

private:
    QTemporaryDir m_profileDir;
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CParamToolApp> m_app;
};

QTEST_MAIN(TestAutoRefresh)
#include "tst_autorefresh.moc"
