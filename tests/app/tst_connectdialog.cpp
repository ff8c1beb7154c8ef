/*
 * Drives the connection dialog end to end: each test builds a fresh simulator, a pseudo-terminal
 * server that talks to it, and a main frame, then works the dialog's widgets and checks the
 * frame's status panes, link and watch timer. Settings pass between dialog and program through
 * globals, so init() resets them before a frame exists. Message boxes are caught by a
 * MessageRecorder, and modal dialogs go through a handler that cleanup() removes. Tests that need
 * a live link get one from the Connect() helper, which goes through the same dialog path.
 */
#include "CommSettingsFile.h"
#include "CommandHooks.h"
#include "CommandIds.h"
#include "DriveSimulator.h"
#include "InverterLink.h"
#include "LinkWatch.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ProgramGlobals.h"
#include "QtTranslation.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/ConnectCommand.h"
#include "dialogs/ConnectDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {
// The dialog's controls by name.
struct Controls {
    // Looks up each widget once, so one Controls can be kept for a whole test as long as the
    // dialog lives. A temporary Controls(dialog) works equally well for a single access.
    explicit Controls(QDialog& dialog)
        : portCombo(Find<QComboBox>(dialog, "portCombo"))
        , deviceCombo(Find<QComboBox>(dialog, "deviceCombo"))
        , stationEdit(Find<QLineEdit>(dialog, "stationEdit"))
        , okButton(Find<QPushButton>(dialog, "okButton"))
        , disconnectButton(Find<QPushButton>(dialog, "disconnectButton"))
        , setIpButton(Find<QPushButton>(dialog, "setIpButton"))
        , baud9600(Find<QRadioButton>(dialog, "baud9600"))
        , baud38400(Find<QRadioButton>(dialog, "baud38400"))
        , dataBits8(Find<QRadioButton>(dialog, "dataBits8"))
        , parityEven(Find<QRadioButton>(dialog, "parityEven"))
        , stopBits2(Find<QRadioButton>(dialog, "stopBits2"))
    {
    }
    // Aborts the whole run through qFatal when a name or widget type does not match, so callers
    // can use the result without a null check.
    template <class T>
    static T* Find(QDialog& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // Borrowed pointers: the widgets belong to the dialog and must not be deleted here.
    QComboBox* portCombo;
    QComboBox* deviceCombo;
    QLineEdit* stationEdit;
    QPushButton* okButton;
    QPushButton* disconnectButton;
    QPushButton* setIpButton;
    QRadioButton* baud9600;
    QRadioButton* baud38400;
    QRadioButton* dataBits8;
    QRadioButton* parityEven;
    QRadioButton* stopBits2;
};
} // namespace

// The connection dialog on the main frame against stations 1 and 2 of a simulated line, and the
// frame's link watch with a shortened period.
class TestConnectDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(LoadTestResources());
        // Points the per-user configuration directory into the temporary directory, so a run
        // neither reads nor changes the settings of the person running it.
        qputenv("XDG_CONFIG_HOME", (m_dirs.path() + QStringLiteral("/config")).toLocal8Bit());
        // The trailing slash is required, because file names such as lcomfile.ini are appended to
        // g_programDir directly.
        g_programDir = m_dirs.path() + QLatin1Char('/');
    }

    // Runs before each test. The server must be open before a test asks for PortPath(), and the
    // link must be made before its reply allowance can be set.
    void init()
    {
        // The communication settings are globals, so values left by the preceding test would
        // otherwise show up in the next dialog.
        ApplyCommSettings(CommSettings());
        // Removes the settings file of an earlier test, so a file found later was written by the
        // test that reads it.
        QFile::remove(g_programDir + QStringLiteral("lcomfile.ini"));
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{1, 2}, 1205, 1234);
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        m_frame = std::make_unique<CMainFrame>();
        m_frame->OnCreate();
        m_frame->MakeLink();
        m_frame->Link()->SetReplyAllowance(150);
    }

    // Tears down in reverse order of creation: the frame with its link goes first, then the
    // server, which was built on a reference to the simulator, and the simulator last.
    void cleanup()
    {
        SetModalHandler(nullptr);
        // Undoes the short period of the watch test; okConnectsAndClosesTheDialog() expects 10000.
        SetLinkWatchPeriod(10000);
        m_frame.reset();
        m_pty.reset();
        m_sim.reset();
    }

    // Sets the globals before the dialog is built and checks that each one reaches its control:
    // baud index 1 checks 9600, parity index 0 checks even, and stop bits index 1 checks two stop
    // bits.
    void opensWithTheSavedSettings()
    {
        g_baudIndex = 1;
        g_parityIndex = 0;
        g_stopBitsIndex = 1;
        g_stationText = QStringLiteral("1-2");
        g_commPortPath = PortPath();
        CConnectDlg dialog;
        dialog.OnInitDialog();
        const Controls ui(dialog);
        QVERIFY(ui.baud9600->isChecked());
        QVERIFY(ui.dataBits8->isChecked());
        QVERIFY(ui.parityEven->isChecked());
        QVERIFY(ui.stopBits2->isChecked());
        QCOMPARE(ui.stationEdit->text(), QStringLiteral("1-2"));
        QCOMPARE(ui.portCombo->currentText(), PortPath());
        // The network entry comes last in the list, after the serial ports.
        QCOMPARE(ui.portCombo->itemText(ui.portCombo->count() - 1), QStringLiteral("TCPIP"));
        QCOMPARE(dialog.m_bNetworkMode, 0);
        QVERIFY(ui.okButton->isEnabled());
        QVERIFY(!ui.disconnectButton->isEnabled());
        QVERIFY(!ui.deviceCombo->isEnabled());
        QCOMPARE(ui.setIpButton->text(), QStringLiteral("Search IP"));
    }

    // A port index of -1 stands for the network. Typing a serial path into the combo box is then
    // enough to leave network mode, without OK being pressed.
    void savedNetworkPortSelectsTheNetworkEntry()
    {
        g_commPortIndex = -1;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        QCOMPARE(Controls(dialog).portCombo->currentText(), QStringLiteral("TCPIP"));
        QCOMPARE(dialog.m_bNetworkMode, 1);
        Controls(dialog).portCombo->setEditText(PortPath());
        QCOMPARE(dialog.m_bNetworkMode, 0);
    }

    // Covers three rules at once: ttyS2 comes before ttyS10 because the number is compared as a
    // number, the second ttyS2 is dropped, and names with different prefixes follow alphabetical
    // order.
    void portsAreOrderedByNameAndNumber()
    {
        QStringList ports;
        for (const char* name : {"/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyS2", "/dev/ttyS2", "/dev/ttyACM1"})
            CConnectDlg::InsertPortSorted(ports, QString::fromLatin1(name));
        QCOMPARE(ports, (QStringList{"/dev/ttyACM1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
    }

    // Calls OnOK() directly and then follows the result outward: one message, one accepted signal,
    // the frame's panes, the watch timer and the saved file.
    void okConnectsAndClosesTheDialog()
    {
        MessageRecorder messages;
        CConnectDlg dialog;
        // Watches accepted rather than the result code, so the test also notices a dialog that
        // closes twice.
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.OnInitDialog();
        Controls(dialog).portCombo->setEditText(PortPath());
        Controls(dialog).stationEdit->setText(QStringLiteral("1,2"));
        Controls(dialog).baud38400->setChecked(true);
        dialog.OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Link successful!")});
        QCOMPARE(accepted.count(), 1);
        QVERIFY(m_frame->m_bConnected);
        QCOMPARE(m_frame->StatusPaneLabel(1)->text(), QStringLiteral("Version:1.234"));
        QCOMPARE(m_frame->StatusPaneLabel(2)->text(), QStringLiteral("Station Num:1,2"));
        QCOMPARE(m_frame->StatusPaneLabel(3)->text(), QStringLiteral("Model:K740-2P5-Hxx"));
        QCOMPARE(m_frame->StatusPaneLabel(4)->text(), QStringLiteral("Online"));
        QTimer* watch = LinkWatchTimer();
        QVERIFY(watch->isActive());
        QCOMPARE(watch->interval(), 10000);
        QFile file(g_programDir + QStringLiteral("lcomfile.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds four lines, each ended by CR LF, with the port path first and the station
        // text last. The comparison is on raw bytes, so a change of line ending or order fails
        // here.
        QCOMPARE(file.readAll(), PortPath().toLocal8Bit() + "\r\n3\r\n121\r\n1,2\r\n");
    }

    // Station 1 has no fault and station 2 answers with an error code, which shows that one
    // failing station fails the whole attempt. The message names station 2, and the frame ends up
    // with no link object at all.
    void failedConnectKeepsTheDialogOpen()
    {
        MessageRecorder messages;
        // The fault is set before OnOK(), because the stations are contacted during that call.
        m_sim->InjectFault(2, 0x0D00, SimFault::Code(0x52));
        CConnectDlg dialog;
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.OnInitDialog();
        Controls(dialog).portCombo->setEditText(PortPath());
        Controls(dialog).stationEdit->setText(QStringLiteral("1,2"));
        dialog.OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The station num connect failure :2!")});
        QCOMPARE(accepted.count(), 0);
        QVERIFY(!m_frame->m_bConnected);
        QCOMPARE(m_frame->Link(), nullptr);
        QVERIFY(!LinkWatchTimer()->isActive());
    }

    // Disconnecting swaps the enabled state of the controls back, so the same dialog can connect
    // again. The device combo stays disabled, since the port is still a serial one.
    void disconnectEndsTheConnectionAndKeepsTheDialogOpen()
    {
        Connect(QStringLiteral("1,2"));
        CConnectDlg dialog;
        dialog.OnInitDialog();
        const Controls ui(dialog);
        QVERIFY(!ui.okButton->isEnabled());
        QVERIFY(ui.disconnectButton->isEnabled());
        QVERIFY(!ui.portCombo->isEnabled());
        // Listens to finished, which is emitted for both accept and reject, so closing the dialog
        // either way would be noticed.
        QSignalSpy closed(&dialog, &QDialog::finished);
        ui.disconnectButton->click();
        QCOMPARE(closed.count(), 0);
        QCOMPARE(m_frame->Link(), nullptr);
        QVERIFY(!m_frame->m_bConnected);
        QVERIFY(ui.okButton->isEnabled());
        QVERIFY(!ui.disconnectButton->isEnabled());
        QVERIFY(ui.portCombo->isEnabled());
        QVERIFY(!ui.deviceCombo->isEnabled());
        QCOMPARE(m_frame->StatusPaneLabel(1)->text(), QStringLiteral("Version:"));
        QCOMPARE(m_frame->StatusPaneLabel(2)->text(), QStringLiteral("Station Num:"));
        // The model text survives a disconnect, whereas the version and station panes fall back to
        // their bare labels.
        QCOMPARE(m_frame->StatusPaneLabel(3)->text(), QStringLiteral("Model:K740-2P5-Hxx"));
        QCOMPARE(m_frame->StatusPaneLabel(4)->text(), QStringLiteral("Unlink"));
    }

    // Silences the stations one after the other. Losing station 2 shortens the list to station 1
    // and keeps the connection; losing station 1, the last one, ends it.
    void watchDropsASilentStationAndThenTheLink()
    {
        // Set before connecting, so that the timer starts with the 30 ms period.
        SetLinkWatchPeriod(30);
        Connect(QStringLiteral("1,2"));
        QCOMPARE(LinkWatchTimer()->interval(), 30);
        // Created after Connect(), which has its own recorder, so the success message does not
        // appear in this list.
        MessageRecorder messages;
        m_sim->InjectFault(2, 0x2501, SimFault::Silent());
        // The QTRY macros keep the event loop running while they wait; without that the watch
        // timer could not fire.
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("The station num 2 communcation error!")});
        QTRY_COMPARE(m_frame->StatusPaneLabel(2)->text(), QStringLiteral("Station Num:1"));
        // Waits about four periods of 30 ms. Still having one message afterwards shows that a
        // dropped station is not reported again.
        QTest::qWait(120);
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(m_frame->m_bConnected);
        QCOMPARE(m_frame->m_stations, std::vector<int>{1});

        m_sim->InjectFault(1, 0x2501, SimFault::Silent());
        QTRY_VERIFY(!m_frame->m_bConnected);
        QCOMPARE(messages.Texts().last(), QStringLiteral("The station num 1 communcation error!"));
        QVERIFY(!LinkWatchTimer()->isActive());
        QCOMPARE(m_frame->StatusPaneLabel(4)->text(), QStringLiteral("Unlink"));
        // The link object remains but is closed, unlike after the Disconnect button, where Link()
        // returns null. Code that uses the link after a loss has to test IsOpen() as well.
        QVERIFY(m_frame->Link() && !m_frame->Link()->IsOpen());
    }

    // Runs the command as the menu would, with the modal handler playing the user. The station
    // field is left alone, so the default settings decide the stations, and the frame ends up with
    // station 1.
    void connectCommandRunsTheDialog()
    {
        RegisterConnectCommand();
        bool ran = false;
        SetModalHandler([this, &ran](QDialog& dialog) {
            // The cast to a reference throws if the command opens some other dialog, so the
            // handler cannot answer the wrong one.
            auto& connect = dynamic_cast<CConnectDlg&>(dialog);
            connect.OnInitDialog();
            Controls(connect).portCombo->setEditText(PortPath());
            connect.OnOK();
            ran = true;
            // The handler's return value takes the place of the dialog's exec() result, so it has
            // to be the code that OnOK() left.
            return connect.result();
        });
        MessageRecorder messages;
        QVERIFY(RunCommandHandler(ID_INV_CONNECT));
        QVERIFY(ran);
        QVERIFY(m_frame->m_bConnected);
        QCOMPARE(m_frame->m_stations, std::vector<int>{1});
    }

    // Switches the process to the Chinese resources and reads the texts into local variables. The
    // comparisons wait until the default language is back, because a failing QCOMPARE returns at
    // once and would leave later tests in Chinese.
    void chineseSetTranslatesTheDialogs()
    {
        QVERIFY(LoadTestResources(QStringLiteral("zh")));
        QTranslator translator;
        QVERIFY(translator.load(ResourceSet::TranslationPath()));
        // Must come before the dialog is built, since its texts are looked up while it is
        // constructed.
        QCoreApplication::installTranslator(&translator);
        // Qt's own choosers and print windows follow the set's language.
        const std::unique_ptr<QTranslator> qt = InstallQtTranslation(translator.language());
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        const QString preview = QCoreApplication::translate("QPrintPreviewDialog", "Print Preview");
        CConnectDlg dialog;
        const QString title = dialog.windowTitle();
        const QString disconnect = Controls(dialog).disconnectButton->text();
        if (qt)
            QCoreApplication::removeTranslator(qt.get());
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(LoadTestResources());
        QCOMPARE(title, QStringLiteral("连接"));
        QCOMPARE(disconnect, QStringLiteral("断开"));
        QVERIFY(qt);
        QVERIFY(lookIn != QStringLiteral("Look in:"));
        QVERIFY(preview != QStringLiteral("Print Preview"));
    }

private:
    // Usable once init() has opened the server, which supplies the device path.
    QString PortPath() const { return QString::fromStdString(m_pty->DevicePath()); }

    // Finds the timer by object name among the frame's children. It gives null if the name
    // changes, so the name is part of what these tests rely on.
    QTimer* LinkWatchTimer() const { return m_frame->findChild<QTimer*>(QStringLiteral("linkWatchTimer")); }

    // Connects through the dialog and discards the messages. A failing QVERIFY leaves just this
    // helper, so the calling test is marked as failed but carries on.
    void Connect(const QString& stations)
    {
        MessageRecorder quiet;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        Controls(dialog).portCombo->setEditText(PortPath());
        Controls(dialog).stationEdit->setText(stations);
        dialog.OnOK();
        QVERIFY(m_frame->m_bConnected);
    }

    // The members are declared in the order they depend on each other, so even without cleanup()
    // the frame would be destroyed before the server and the server before the simulator.
    QTemporaryDir m_dirs;
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CMainFrame> m_frame;
};

QTEST_MAIN(TestConnectDialog)
#include "tst_connectdialog.moc"
