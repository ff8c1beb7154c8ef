// The network side of the connection dialog against two simulated network modules on loopback:
// the device list, the set-IP button's caption, the device names file, the two address dialogs
// and a connect through a module.
#include "CommSettingsFile.h"
#include "DeviceNamesFile.h"
#include "DriveSimulator.h"
#include "InverterLink.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "Profile.h"
#include "ProgramGlobals.h"
#include "SimModules.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/AssignIpDlg.h"
#include "dialogs/ConnectDlg.h"
#include "dialogs/SetIpDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <arpa/inet.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The two addresses differ in their last byte alone, so a test that mixes up the modules shows it
// at once. The strings below are the same addresses in the dialog's own form, lower case with
// dashes.
const SimModules::Mac kFirst = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x01};
const SimModules::Mac kSecond = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x02};
const QString kFirstMac = QStringLiteral("00-1a-2b-3c-4d-01");
const QString kSecondMac = QStringLiteral("00-1a-2b-3c-4d-02");

// Looks a control up by object name and aborts the whole run if it is absent or of another type,
// so callers use the result without a null check.
template <class T>
T* Find(QDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The rows in display order, so a comparison checks order and duplicates as well as content.
QStringList Items(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Waits until a whole line has arrived, since output may come in pieces. Five seconds without new
// output, or the end of the process, gives an empty string, which the callers' prefix checks then
// reject.
QString ReadLine(QProcess& process)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(5000))
            return QString();
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// Whether a search socket could take the port on every address now.
bool UdpPortFree(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_ANY);
    // A socket that could not be created counts as a port that is taken. The answer holds for this
    // moment only, because the socket is closed again before returning.
    const bool free = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

// A file that is missing or unreadable gives the same empty result as an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each test gets a fresh simulated drive, a serial line to it, two network modules and a main
// frame, all built by init() and torn down by cleanup(). The dialogs are never run modally by a
// user: tests call OnInitDialog(), OnOK() and the button handlers directly, and a modal handler
// fills in the dialogs that open on top. Settings travel through the profile and the names file,
// both kept in a temporary directory.
class TestNetworkDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(LoadTestResources());
        // Sends the profile to the temporary directory, so the user's own settings are neither
        // read nor changed. It has to happen before init() writes the first value.
        qputenv("XDG_CONFIG_HOME", (m_dirs.path() + QStringLiteral("/config")).toLocal8Bit());
        // The slash is needed because NamesFile() appends the file name directly.
        g_programDir = m_dirs.path() + QLatin1Char('/');
    }

    void init()
    {
        // The port choice lives in globals and the names in a file, so both are reset here or one
        // test's choice would leak into the next.
        ApplyCommSettings(CommSettings());
        QFile::remove(NamesFile());
        // The serial line and the modules are both given this one simulator by reference, so it is
        // created before them and released after them. It answers as stations 1 and 2.
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{1, 2}, 1205, 1234);
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        // As real modules do, a moved one answers from its old address for a while first.
        StartModules(300, 300);
        const QString link = QStringLiteral("Link");
        Profile::WriteString(link, QStringLiteral("SearchAddress"), QStringLiteral("127.0.0.1"));
        Profile::WriteInt(link, QStringLiteral("SearchPort"), m_modules->Port());
        // Port 0 lets the system pick any free local port, so these tests do not depend on a fixed
        // one.
        Profile::WriteInt(link, QStringLiteral("SearchLocalPort"), 0);
        // The search gathers replies for 150 ms, enough on loopback and short enough to keep the
        // tests quick.
        Profile::WriteInt(link, QStringLiteral("SearchWait"), 150);
        Profile::WriteInt(link, QStringLiteral("DataPort"), m_modules->DataPort());
        Profile::WriteInt(link, QStringLiteral("ReplyAllowance"), 150);
        // The frame is built last, so the profile values and the listening modules are already in
        // place for its link.
        m_frame = std::make_unique<CMainFrame>();
        m_frame->OnCreate();
    }

    void cleanup()
    {
        // Runs after failed tests too, so a handler left behind by an early return cannot answer
        // the next test's dialogs. The objects then go in reverse order of creation: the frame
        // with its link first, the simulator last.
        SetModalHandler(nullptr);
        m_frame.reset();
        m_modules.reset();
        m_pty.reset();
        m_sim.reset();
    }

    void networkPortListsTheModulesInReplyOrder()
    {
        // An index of -1 stands for the network port, so opening the dialog starts a search at
        // once.
        g_commPortIndex = -1;
        CConnectDlg dialog;
        // The search lets the windows repaint and shows the wait cursor.
        bool ranDuring = false;
        Qt::CursorShape cursorDuring = Qt::ArrowCursor;
        // The timer can fire only if the search processes events while it waits: 20 ms falls well
        // inside the 150 ms wait. The cursor is noted there because it is restored by the time
        // OnInitDialog() returns.
        QTimer::singleShot(20, this, [&] {
            ranDuring = true;
            if (const QCursor* cursor = QApplication::overrideCursor())
                cursorDuring = cursor->shape();
        });
        dialog.OnInitDialog();
        QVERIFY(ranDuring);
        QCOMPARE(cursorDuring, Qt::WaitCursor);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(Items(DeviceList(dialog)), (QStringList{kFirstMac, kSecondMac}));
        QCOMPARE(DeviceList(dialog)->currentIndex(), 0);
        // The caption is the address followed by the name in brackets, which are empty for a
        // module without a name.
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.1()"));
        QCOMPARE(SetIpButton(dialog)->toolTip(), QStringLiteral("127.0.0.1()"));
        QVERIFY(DeviceList(dialog)->isEnabled());
        QVERIFY(SetIpButton(dialog)->isEnabled());
        QVERIFY(OtherModuleButton(dialog)->isEnabled());
        QCOMPARE(dialog.m_bNetworkMode, 1);

        DeviceList(dialog)->setCurrentIndex(1);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.2()"));
        // The tip keeps the caption the dialog opened with.
        QCOMPARE(SetIpButton(dialog)->toolTip(), QStringLiteral("127.0.0.1()"));
    }

    void savedModuleIsChosenByItsPrefixAndNamed()
    {
        // The network form of the names file: the port, the chosen module, the number of entries,
        // then an address and a name line for each. The chosen address is in capitals here, so
        // finding row 1 also shows that letter case does not matter.
        WriteNames("TCPIP\r\n00-1A-2B-3C-4D-02\r\n2\r\n" + kFirstMac.toLatin1() + "\r\nHall\r\n" + kSecondMac.toLatin1()
                   + "\r\nPumps\r\n");
        g_commPortIndex = -1;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        QCOMPARE(DeviceList(dialog)->currentIndex(), 1);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.2(Pumps)"));
        DeviceList(dialog)->setCurrentIndex(0);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.1(Hall)"));
    }

    void serialPortFileKeepsTheRememberedModule()
    {
        // The serial form has no line for a chosen module: the count follows the port directly.
        WriteNames("/dev/ttyS0\r\n1\r\n" + kSecondMac.toLatin1() + "\r\nPumps\r\n");
        g_commPortPath = PortPath();
        CConnectDlg dialog;
        dialog.OnInitDialog();
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("Search IP"));
        QVERIFY(!DeviceList(dialog)->isEnabled());
        QVERIFY(!SetIpButton(dialog)->isEnabled());
        QVERIFY(OtherModuleButton(dialog)->isEnabled());
        // The remembered module is set by hand, as this file names none. Switching to TCPIP then
        // searches and has to pick row 1 from it, and filling the list must not overwrite it with
        // the first row.
        dialog.m_savedDevice = kSecondMac;
        PortList(dialog)->setCurrentText(QStringLiteral("TCPIP"));
        QCOMPARE(dialog.m_bNetworkMode, 1);
        QCOMPARE(DeviceList(dialog)->currentIndex(), 1);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.2(Pumps)"));
        QCOMPARE(dialog.m_savedDevice, kSecondMac);
        QVERIFY(DeviceList(dialog)->isEnabled());
        QVERIFY(SetIpButton(dialog)->isEnabled());
    }

    void noModuleLeavesSearchIpAndConnectSaysSo()
    {
        // With the modules gone nothing answers the search, and the wait simply runs out.
        m_modules.reset();
        g_commPortIndex = -1;
        MessageRecorder messages;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        QCOMPARE(DeviceList(dialog)->count(), 0);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("Search IP"));
        QVERIFY(!DeviceList(dialog)->isEnabled());
        QVERIFY(!SetIpButton(dialog)->isEnabled());
        dialog.OnOK();
        QCOMPARE(messages.Texts(), (QStringList{QStringLiteral("no zb07!"), QStringLiteral("Can't Open the Port!")}));
        QVERIFY(!m_frame->m_bConnected);
    }

    void connectsThroughTheChosenModuleAndSavesTheNames()
    {
        g_commPortIndex = -1;
        MessageRecorder messages;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        DeviceList(dialog)->setCurrentIndex(1);
        // The name is put straight into the device entry, without the set-IP dialog, to show that
        // connecting writes out what the entries hold.
        dialog.m_devices[1].name = QStringLiteral("Pumps");
        dialog.OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Link successful!")});
        QVERIFY(m_frame->m_bConnected);
        QVERIFY(m_frame->m_bNetworkLink);
        QCOMPARE(m_frame->Link()->ModuleMac(), kSecondMac);
        // In host byte order the value reads 7F 00 00 02, the loopback address of the second
        // module.
        QCOMPARE(ntohl(m_frame->Link()->m_deviceAddr.sin_addr.s_addr), 0x7F000002u);
        // The module without a name is stored as a single space, not as an empty line, so each
        // entry keeps its two lines.
        QCOMPARE(ReadAll(NamesFile()), QByteArray("TCPIP\r\n" + kSecondMac.toLatin1() + "\r\n2\r\n" + kFirstMac.toLatin1()
                                                  + "\r\n \r\n" + kSecondMac.toLatin1() + "\r\nPumps\r\n"));

        // Opened while connected: the link's module, nothing to choose.
        CConnectDlg again;
        again.OnInitDialog();
        QCOMPARE(SetIpButton(again)->text(), QStringLiteral("127.0.0.2"));
        QCOMPARE(Items(DeviceList(again)), QStringList{kSecondMac});
        QVERIFY(!DeviceList(again)->isEnabled());
        QVERIFY(!SetIpButton(again)->isEnabled());
        QVERIFY(!OtherModuleButton(again)->isEnabled());
        // Still the one search of the first dialog: opening the second while connected takes the
        // module from the link and sends nothing.
        QCOMPARE(m_modules->SearchesSeen(), 1);

        // After Disconnect, as on opening without a connection: the modules found, the saved one
        // chosen, and Set IP serves.
        again.OnDisconnect();
        QCOMPARE(Items(DeviceList(again)), (QStringList{kFirstMac, kSecondMac}));
        QCOMPARE(DeviceList(again)->currentIndex(), 1);
        QCOMPARE(SetIpButton(again)->text(), QStringLiteral("127.0.0.2(Pumps)"));
        QVERIFY(DeviceList(again)->isEnabled());
        QVERIFY(SetIpButton(again)->isEnabled());
        QVERIFY(OtherModuleButton(again)->isEnabled());
        // The answer has to be installed before OnSetIp(), which opens its dialog and returns only
        // after it is closed.
        AnswerSetIp(QStringLiteral("127.0.0.9"), QStringLiteral("Pumps"));
        again.OnSetIp();
        QCOMPARE(m_modules->ModuleIp(kSecond), std::string("127.0.0.9"));
        QCOMPARE(SetIpButton(again)->text(), QStringLiteral("127.0.0.9(Pumps)"));
    }

    // As a newcomer tries it: drivesim started by hand with its own search port, the profile
    // written as the README says, the program answering on its own search port, and the
    // network port chosen in the list.
    void simulatedModuleIsFoundAsTheReadmeSetsItUp()
    {
        // This test uses the program's default local search port, the one fixed port here, so it
        // is skipped when another process holds that port.
        if (!UdpPortFree(ModuleNetSettings::kDefaultPort))
            QSKIP("the program's search port is taken on this machine");
        QProcess drivesim;
        // Should this program die, the simulator goes too and frees the fixed search port.
        drivesim.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // The simulator is told to use TCP port 0, so the real port is not known beforehand and is
        // read from its output below.
        drivesim.start(BuildDir() + QStringLiteral("/drivesim"),
                       {QStringLiteral("--module"), QStringLiteral("00:11:22:33:44:55@127.0.0.2"), QStringLiteral("--tcp"),
                        QStringLiteral("0"), QStringLiteral("--old-address"), QStringLiteral("300")});
        QVERIFY(drivesim.waitForStarted());
        // The three lines come in a fixed order: the serial device, the search address, the
        // module. They must be read in that order.
        const QString device = ReadLine(drivesim);
        const QString search = ReadLine(drivesim);
        const QString module = ReadLine(drivesim);
        QVERIFY2(search.startsWith(QLatin1String("search 127.0.0.1:")), qPrintable(search + drivesim.readAllStandardError()));
        QVERIFY2(module.startsWith(QLatin1String("module 00-11-22-33-44-55 127.0.0.2:")), qPrintable(module));

        const QString profile = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))
                                + QStringLiteral("/Local AppWizard-Generated Applications/K740-Tandrel.ini");
        QFile file(profile);
        // Truncating drops everything init() wrote, including the local search port of 0, so the
        // program falls back to its default port.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Taking the text after the first colon yields the port. This works for the module line
        // too, because its hardware address is printed with dashes.
        file.write("[Link]\nSearchAddress=127.0.0.1\nSearchPort=" + search.section(QLatin1Char(':'), 1).toLatin1()
                   + "\nDataPort=" + module.section(QLatin1Char(':'), 1).toLatin1() + "\nSearchWait=300\n");
        file.close();
        // Discards the link that the frame may have set up under the earlier profile, so the new
        // values are the ones used.
        m_frame->DeleteLink();

        // The dialog opens on the serial device first, so the search starts only when TCPIP is
        // chosen in the list.
        g_commPortIndex = 0;
        g_commPortPath = device;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        PortList(dialog)->setCurrentIndex(PortList(dialog)->findText(QStringLiteral("TCPIP")));
        // The search has ended when the selection call returns, so the simulator is stopped before
        // the checks, any of which may leave the function early.
        drivesim.terminate();
        QVERIFY(drivesim.waitForFinished(5000));
        QCOMPARE(Items(DeviceList(dialog)), QStringList{QStringLiteral("00-11-22-33-44-55")});
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.2()"));
        QVERIFY(DeviceList(dialog)->isEnabled());
        QVERIFY(SetIpButton(dialog)->isEnabled());
    }

    void serialConnectWritesThePortAloneAndDisconnectFreesTheOtherModuleButton()
    {
        g_commPortPath = PortPath();
        MessageRecorder messages;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        dialog.OnOK();
        QVERIFY(m_frame->m_bConnected);
        // A serial connection writes the port line and nothing else: no count and no modules, as
        // none were searched for.
        QCOMPARE(ReadAll(NamesFile()), PortPath().toLatin1() + "\r\n");
        CConnectDlg again;
        again.OnInitDialog();
        QVERIFY(!OtherModuleButton(again)->isEnabled());
        // Disconnecting on a serial port frees only the button for other modules. The list and Set
        // IP stay disabled because they need the network port.
        again.OnDisconnect();
        QVERIFY(OtherModuleButton(again)->isEnabled());
        QVERIFY(!DeviceList(again)->isEnabled());
        QVERIFY(!SetIpButton(again)->isEnabled());
    }

    void setIpGivesTheModuleANewAddressAndAName()
    {
        g_commPortIndex = -1;
        MessageRecorder messages;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        DeviceList(dialog)->setCurrentIndex(1);
        AnswerSetIp(QStringLiteral("127.0.0.9"), QStringLiteral("Pumps"));
        dialog.OnSetIp();
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(m_modules->ModuleIp(kSecond), std::string("127.0.0.9"));
        QCOMPARE(Items(DeviceList(dialog)), (QStringList{kFirstMac, kSecondMac}));
        QCOMPARE(DeviceList(dialog)->currentIndex(), 1);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.9(Pumps)"));
        // The entry keeps the address twice, as text for display and as a socket address for
        // connecting. Both must move together, or the next connection would go to the old address.
        QCOMPARE(dialog.m_devices[1].ip, QStringLiteral("127.0.0.9"));
        QCOMPARE(ntohl(dialog.m_devices[1].addr.sin_addr.s_addr), 0x7F000009u);
        QVERIFY(!m_frame->Link()->IsOpen());

        // The same address again sends nothing, and still names the module.
        const int requests = m_modules->AddressRequestsSeen();
        AnswerSetIp(QStringLiteral("127.0.0.9"), QStringLiteral("Pumps 2"));
        dialog.OnSetIp();
        QCOMPARE(m_modules->AddressRequestsSeen(), requests);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.9(Pumps 2)"));

        // A refused address: the message, the module keeps its address and takes the name.
        AnswerSetIp(QStringLiteral("192.0.2.1"), QStringLiteral("Far"));
        dialog.OnSetIp();
        // The recorder has not been cleared, so this single text also proves that the two earlier
        // calls gave no message.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("set IP address failed!")});
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.9(Far)"));

        // Cancel changes nothing.
        SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
        dialog.OnSetIp();
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.9(Far)"));
    }

    // Digits of other scripts committed over an address leave it as it was, in both dialogs.
    void addressEditsTakeOnlyAsciiDigits()
    {
        const QString address = QStringLiteral("127.0.0.9");
        CSetIpDlg setIp;
        setIp.m_ip = address;
        setIp.OnInitDialog();
        CAssignIpDlg assignIp;
        assignIp.m_ip = address;
        assignIp.m_mac = kFirstMac;
        // Copies the members into the controls, which OnInitDialog() has done for the other
        // dialog.
        assignIp.UpdateData(false);
        for (QDialog* dialog : {static_cast<QDialog*>(&setIp), static_cast<QDialog*>(&assignIp)}) {
            auto* edit = Find<QLineEdit>(*dialog, "ipEdit");
            // A full-width nine, three Arabic-Indic digits and a full-width two: Unicode counts
            // them all as digits, so a check for digits in general would let them through.
            for (const QString& typed : {QStringLiteral("127.0.0.\uFF19"), QStringLiteral("\u0661\u0662\u0667.0.0.1"),
                                         QStringLiteral("1\uFF12.0.0.1")}) {
                edit->selectAll();
                // insert() passes the edit's validator as typing does, whereas setText() would
                // bypass it. A refused insertion leaves the selected text in place.
                edit->insert(typed);
                QCOMPARE(edit->text(), address);
            }
        }
        // OnOK() reads the controls back, so the members are checked as well as what is displayed.
        setIp.OnOK();
        assignIp.OnOK();
        QCOMPARE(setIp.m_ip, address);
        QCOMPARE(assignIp.m_ip, address);
    }

    // The module took the address but never answers again: the failure is shown, its entry stays
    // as found, and the typed name goes to it alone.
    void setIpToAModuleThatNeverAnswersAgain()
    {
        // Replaces the modules from init(): the old address stops answering at once and the new
        // one stays silent for 60 seconds, far longer than the test allows for the call.
        StartModules(0, 60000);
        g_commPortIndex = -1;
        MessageRecorder messages;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        DeviceList(dialog)->setCurrentIndex(1);
        AnswerSetIp(QStringLiteral("127.0.0.9"), QStringLiteral("Pumps"));
        QElapsedTimer took;
        took.start();
        dialog.OnSetIp();
        // The dialog must give up after its own limit. The extra 1500 ms leaves room for the
        // request and for a slow machine.
        QVERIFY(took.elapsed() < CConnectDlg::kNewAddressWaitMs + 1500);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The module does not answer from its new address 127.0.0.9!")});
        QCOMPARE(m_modules->ModuleIp(kSecond), std::string("127.0.0.9"));
        QCOMPARE(Items(DeviceList(dialog)), (QStringList{kFirstMac, kSecondMac}));
        QCOMPARE(DeviceList(dialog)->currentIndex(), 1);
        // The simulated module has moved, but the entry keeps the last address that really
        // answered.
        QCOMPARE(dialog.m_devices[1].ip, QStringLiteral("127.0.0.2"));
        QCOMPARE(dialog.m_devices[1].name, QStringLiteral("Pumps"));
        QCOMPARE(dialog.m_devices[0].name, QString());
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.2(Pumps)"));
        QVERIFY(!m_frame->Link()->IsOpen());
    }

    void assignIpWaitsForTheModuleAtItsNewAddress()
    {
        g_commPortPath = PortPath();
        MessageRecorder messages;
        CConnectDlg dialog;
        dialog.OnInitDialog();
        SetModalHandler([](QDialog& shown) {
            auto* assign = qobject_cast<CAssignIpDlg*>(&shown);
            if (!assign)
                return int(QDialog::Rejected);
            assign->m_ip = QStringLiteral("127.0.0.7");
            // Typed with colons and capitals, while the list uses dashes and lower case. Both
            // forms must lead to the same module.
            assign->m_mac = QStringLiteral("00:1A:2B:3C:4D:02");
            return int(QDialog::Accepted);
        });
        QElapsedTimer took;
        took.start();
        dialog.OnAssignIp();
        // The module is silent at its new address for 300 ms, so a quicker return would mean the
        // dialog had not waited. The 50 ms less allows for timer tolerance.
        QVERIFY(took.elapsed() >= 250);
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(m_modules->ModuleIp(kSecond), std::string("127.0.0.7"));
        QCOMPARE(Items(DeviceList(dialog)), (QStringList{kFirstMac, kSecondMac}));
        QCOMPARE(DeviceList(dialog)->currentIndex(), 1);
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.7()"));

        SetModalHandler([](QDialog& shown) {
            auto* assign = qobject_cast<CAssignIpDlg*>(&shown);
            assign->m_ip = QStringLiteral("127.0.0.8");
            // No simulated module has this address, so nobody confirms the request and the dialog
            // must report failure without touching the list.
            assign->m_mac = QStringLiteral("00-1a-2b-3c-4d-77");
            return int(QDialog::Accepted);
        });
        dialog.OnAssignIp();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("set IP address failed!")});
        QCOMPARE(SetIpButton(dialog)->text(), QStringLiteral("127.0.0.7()"));
    }

    // The names file keeps names in the code page of the resource set: a name it cannot hold is
    // refused, the dialog stays open and the old name stays.
    void setIpRefusesANameTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        // The ü fits both code pages, 泵 only the Chinese one and 한 neither, so the rows cover
        // acceptance and refusal for each language.
        QTest::newRow("English set, Latin") << QStringLiteral("en") << QStringLiteral("Süd") << true;
        QTest::newRow("English set, Chinese") << QStringLiteral("en") << QStringLiteral("Süd 泵") << false;
        QTest::newRow("Chinese set, Chinese") << QStringLiteral("zh") << QStringLiteral("Süd 泵") << true;
        QTest::newRow("Chinese set, Hangul") << QStringLiteral("zh") << QStringLiteral("泵 한") << false;
    }

    void setIpRefusesANameTheFileCannotHold()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QVERIFY(LoadTestResources(language));
        MessageRecorder messages;
        CSetIpDlg dialog;
        dialog.m_ip = QStringLiteral("127.0.0.2");
        dialog.m_name = QStringLiteral("Hall");
        dialog.OnInitDialog();
        // The name goes through the control rather than the member, since OnOK() takes it from
        // there and m_name must still hold Hall after a refusal.
        Find<QLineEdit>(dialog, "nameEdit")->setText(name);
        dialog.OnOK();
        const QStringList texts = messages.Texts();
        // The default resources are restored before the comparisons, as a failed one returns at
        // once and would leave the wrong language to later tests.
        QVERIFY(LoadTestResources());
        QCOMPARE(dialog.result() == QDialog::Accepted, taken);
        QCOMPARE(dialog.m_name, taken ? name : QStringLiteral("Hall"));
        QCOMPARE(texts.size(), taken ? 0 : 1);
    }

    void chineseDialogTranslatesSearchIp()
    {
        QVERIFY(LoadTestResources(QStringLiteral("zh")));
        QTranslator translator;
        QVERIFY(translator.load(ResourceSet::TranslationPath()));
        // Installed before the dialogs are created, so that their texts are translated as they are
        // built.
        QCoreApplication::installTranslator(&translator);
        QString caption;
        QString setIpTitle;
        {
            // Without modules the button keeps its search caption, the text under test here,
            // instead of showing an address.
            m_modules.reset();
            g_commPortIndex = -1;
            CConnectDlg dialog;
            dialog.OnInitDialog();
            caption = SetIpButton(dialog)->text();
            setIpTitle = CSetIpDlg().windowTitle();
        }
        // The dialogs are gone and both texts copied by now, so the translator and the language
        // are put back before anything is compared.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(LoadTestResources());
        QCOMPARE(caption, QStringLiteral("搜索IP"));
        QCOMPARE(setIpTitle, QStringLiteral("设置IP"));
    }

private:
    // Starts both modules afresh: oldAddressMs is how long a moved module still answers from its
    // old address, addressDelayMs how long it takes to answer from the new one. The previous set
    // is released first, so two sets never run at once.
    void StartModules(int oldAddressMs, int addressDelayMs)
    {
        m_modules.reset();
        m_modules = std::make_unique<SimModules>(*m_sim);
        // Both delays and both modules are set up before Start(), so they are in force from the
        // first request on.
        m_modules->SetOldAddressMs(oldAddressMs);
        m_modules->SetAddressDelayMs(addressDelayMs);
        QVERIFY(m_modules->AddModule(kFirst, "127.0.0.1"));
        QVERIFY(m_modules->AddModule(kSecond, "127.0.0.2"));
        QVERIFY(m_modules->Listen());
        QVERIFY(m_modules->Start());
        // The ports are known only once the modules listen, and a restart may change them, so the
        // profile is rewritten each time.
        Profile::WriteInt(QStringLiteral("Link"), QStringLiteral("SearchPort"), m_modules->Port());
        Profile::WriteInt(QStringLiteral("Link"), QStringLiteral("DataPort"), m_modules->DataPort());
    }

    static QComboBox* PortList(QDialog& d) { return Find<QComboBox>(d, "portCombo"); }
    static QComboBox* DeviceList(QDialog& d) { return Find<QComboBox>(d, "deviceCombo"); }
    static QPushButton* SetIpButton(QDialog& d) { return Find<QPushButton>(d, "setIpButton"); }
    static QPushButton* OtherModuleButton(QDialog& d) { return Find<QPushButton>(d, "otherModuleButton"); }

    QString PortPath() const { return QString::fromStdString(m_pty->DevicePath()); }
    QString NamesFile() const { return g_programDir + QStringLiteral("tq5comfile.ini"); }
    // Opened without text mode, so the CR LF pairs reach the disk as given. The file is closed on
    // return, before a dialog reads it.
    void WriteNames(const QByteArray& bytes) const
    {
        QFile file(NamesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The set-IP dialog, when shown, starts with the module's address and is answered with these.
    void AnswerSetIp(const QString& ip, const QString& name)
    {
        // Address and name are captured by value, because the handler runs after this function has
        // returned.
        SetModalHandler([ip, name](QDialog& shown) {
            auto* setIp = qobject_cast<CSetIpDlg*>(&shown);
            if (!setIp)
                return int(QDialog::Rejected);
            // The handler takes the place of showing the dialog, so its initialisation is called
            // by hand. An empty address means the caller did not pass the module's own, and the
            // rejection then makes the test's later checks fail.
            setIp->OnInitDialog();
            if (setIp->m_ip.isEmpty())
                return int(QDialog::Rejected);
            setIp->m_ip = ip;
            setIp->m_name = name;
            return int(QDialog::Accepted);
        });
    }

    // Members are destroyed from the last to the first, so the order matches cleanup(): frame,
    // modules, serial line, simulator, and the directory after them all.
    QTemporaryDir m_dirs;
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<SimModules> m_modules;
    std::unique_ptr<CMainFrame> m_frame;
};

QTEST_MAIN(TestNetworkDialog)
#include "tst_networkdialog.moc"
