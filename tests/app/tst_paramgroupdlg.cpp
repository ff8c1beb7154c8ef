// The group dialog on the program's own frame against simulated drives: the tab and the lit label
// for list positions, the code-button writes of the group 04 and group 12 pages with their
// refusals and link failures, the group transmit and its change marks, the commit, and the Edit
// menu and double-click openers.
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
#include "ModbusCrc.h"
#include "ParamGroupDlg.h"
#include "ParamListCtrl.h"
#include "ParamPage.h"
#include "PagesTestEnv.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "RowLabel.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/StationChoiceDlg.h"
#include "group12/Page1200.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Modbus function code for writing a single register. Group transmits use 0x10 instead, so
// filtering on this code tells the two kinds of write apart in the simulator's log.
constexpr quint8 kWrite = 0x06;

// Answers the station choice with the first listed station, and any group dialog with OK.
class ScriptedDialogs {
public:
    // The handler takes the place of the modal loop, so it has to do what that loop would:
    // initialise the dialog, then close it. It captures this, which ties it to the lifetime of the
    // object.
    ScriptedDialogs()
    {
        SetModalHandler([this](QDialog& dialog) {
            if (auto* stations = dynamic_cast<CStationChoiceDlg*>(&dialog)) {
                stations->OnInitDialog();
                stations->OnOK();
            } else if (auto* group = dynamic_cast<CParamGroupDlg*>(&dialog)) {
                // The two fields are noted before OnInitDialog, so they are what the opener passed
                // in, not what the initialisation may have made of them.
                opened.append({group->m_group, group->m_focusParam});
                group->OnInitDialog();
                // The tab is read between initialisation and OnOK, because a commit that fails on
                // a page can switch tabs.
                shownTab = group->ShownTab();
                group->OnOK();
            }
            return dialog.result();
        });
    }
    // The installed lambda points at this object, so it must be removed before the object goes; a
    // later modal dialog would otherwise run it on a dead one. The deleted copy operations keep to
    // one handler per owner for the same reason.
    ~ScriptedDialogs() { SetModalHandler(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Pairs of group and list position in the order of opening, with -1 as the position when the
    // dialog came from the menu.
    QList<QPair<int, int>> opened;
    // Stays -2 until a group dialog has been opened, so a test expecting tab 0 or 1 also fails
    // when no dialog came up.
    int shownTab = -2;
};

// Builds the eight bytes a single write should put on the line, for comparison with LastWrite.
// WriteRequest(1, 0x0402, 500) gives 01 06 04 02 01 F4 and then the checksum, since 500 is 0x01F4.
std::vector<quint8> WriteRequest(quint8 station, quint16 reg, quint16 value)
{
    std::vector<quint8> frame = {station, kWrite, quint8(reg >> 8), quint8(reg), quint8(value >> 8), quint8(value)};
    // The checksum covers the six bytes before it, so it is taken before anything is appended.
    // Modbus sends its low byte first, unlike the register and value fields.
    const quint16 crc = ModbusCrc16(6, frame.data());
    frame.push_back(quint8(crc & 0xFF));
    frame.push_back(quint8(crc >> 8));
    return frame;
}

} // namespace

// Each test gets its own simulator, serial line and application from init, so marks, set values
// and drive registers changed in one test do not reach the next. The tests call the dialog's
// handlers directly and then look at three places: the messages shown, the simulator's log and
// registers, and the document's entries and marks.
class TestParamGroupDlg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Settings go to a temporary directory so that a run neither reads nor changes the user's
        // own profile. This comes before any application object exists, because QSettings::setPath
        // does not affect settings objects already created.
        QVERIFY(m_profileDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profileDir.path());
        qputenv("XDG_CONFIG_HOME", (m_profileDir.path() + QStringLiteral("/config")).toLocal8Bit());
        QVERIFY(LoadTestResources());
    }

    void init()
    {
        // The simulator comes first because the server holds on to it, and the server must be open
        // before its device path can be asked for. Stations 1 and 3 exist on the line; the frame
        // is told below which of them count as connected.
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{1, 3}, 1205, 1234);
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        CMainFrame* frame = m_app->Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        g_commPortIndex = 0;
        g_commPortPath = QString::fromStdString(m_pty->DevicePath());
        // The link is made and opened by hand and the connected flag and station list are set
        // directly, so the tests do not pass through the program's own connecting steps. Only
        // station 1 is listed here; a test that wants station 3 replaces the list.
        frame->MakeLink();
        frame->Link()->SetReplyAllowance(150);
        QVERIFY(frame->Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048));
        frame->m_bConnected = true;
        frame->m_stations = {1};
    }

    void cleanup()
    {
        // Torn down in the reverse order of init: the application lets go of the port before the
        // server goes, and the server goes before the simulator it serves. The port path is a
        // global and would otherwise outlive the pty it names.
        m_app->ExitInstance(0);
        m_app.reset();
        m_pty.reset();
        m_sim.reset();
        g_commPortPath.clear();
    }

    // The tab and the lit label follow the list position (04-06 to 04-10 are not listed).
    void tabAndLabelByListPosition_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("04 from the menu") << 4 << -1 << 0 << QList<int>{};
        QTest::newRow("04-00") << 4 << 0 << 0 << QList<int>{0};
        // The position counts listed parameters, so from 04-11 on it is the parameter number less
        // five: 12 - 5 = 7.
        QTest::newRow("04-12") << 4 << 7 << 0 << QList<int>{7};
        QTest::newRow("04-13") << 4 << 8 << 0 << QList<int>{8};
        // 15 - 5 = 10 is the first position past the ten rows of the first tab (04-00 to 04-05 and
        // 04-11 to 04-14), so it lands on tab 1 as that page's label 0.
        QTest::newRow("04-15") << 4 << 10 << 1 << QList<int>{0};
        QTest::newRow("12 from the menu") << 12 << -1 << 0 << QList<int>{};
        QTest::newRow("12-03") << 12 << 3 << 0 << QList<int>{3};
        QTest::newRow("12-07") << 12 << 7 << 0 << QList<int>{7};
    }
    void tabAndLabelByListPosition()
    {
        QFETCH(int, group);
        QFETCH(int, position);
        QFETCH(int, tab);
        QFETCH(QList<int>, lit);
        auto dialog = Open(group, position);
        QCOMPARE(dialog->m_tab->currentIndex(), tab);
        pagestest::CompareShownTab(*dialog, tab, lit);
        // isVisibleTo asks whether the page would show if the dialog did, so the result does not
        // depend on the state of the dialog's own window.
        for (int other = 0; other < dialog->PageCount(); ++other) {
            if (other != tab)
                QVERIFY(!dialog->Page(other)->isVisibleTo(dialog.get()));
        }
    }

    // Checks the captions down to their padding spaces, then how the tab control and the shown
    // page stay in step.
    void tabsOfTheGroups()
    {
        auto dialog = Open(4, -1);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("K740 Parameter"));
        QCOMPARE(dialog->m_tab->count(), 2);
        QCOMPARE(dialog->m_tab->tabText(0), Doc()->m_groups[4].name + QStringLiteral("-> 04-00 - 04-14 "));
        QCOMPARE(dialog->m_tab->tabText(1), QStringLiteral("        04-15         "));
        QVERIFY(dialog->m_transmitButton->isEnabled());
        // A group of three tabs opened on its second.
        auto group05 = Open(5, 12);
        QCOMPARE(group05->m_tab->count(), 3);
        QCOMPARE(group05->m_tab->currentIndex(), 1);
        QCOMPARE(group05->ShownTab(), 1);
        // Picking a tab shows its page and hides the other.
        dialog->m_tab->setCurrentIndex(1);
        QCOMPARE(dialog->ShownTab(), 1);
        // Greyed when no drive is connected at the opening, even if one connects later.
        Frame()->m_bConnected = false;
        // The transmit button's state is settled while Open runs. The flag is put back before the
        // check, so a button that followed the flag afterwards would be enabled and fail here.
        auto offline = Open(12, -1);
        Frame()->m_bConnected = true;
        QVERIFY(!offline->m_transmitButton->isEnabled());
    }

    // Code buttons count from 1005 by row, so 1007 is row 2, which is 04-02. The register has the
    // group in its high byte and the parameter number in its low byte, here 0x0402.
    void codeButtonWritesTheRow()
    {
        auto dialog = Open(4, -1);
        CParamPage* page = dialog->Page(0);
        page->Edit(1035)->setText(QStringLiteral("500"));
        page->Combo(1028)->setCurrentIndex(3);
        // Marks are indexed by parameter number, not by row. With both 11 and 6 set, clearing by
        // row index would wrongly take the mark of 04-06 and is caught below.
        Doc()->m_changed[4][11] = 1;
        Doc()->m_changed[4][6] = 1;
        MessageRecorder messages;
        ScriptedDialogs dialogs;
        m_sim->ClearLog();
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(LastWrite(), WriteRequest(1, 0x0402, 500));
        QCOMPARE(m_sim->Register(1, 0x0402), 500);
        // The page remembers, by row, that a write succeeded and with which text. The commit later
        // compares against this record; see commitMarksWhatChanged.
        QVERIFY(page->m_written[2]);
        QCOMPARE(page->m_writtenText[2], QStringLiteral("500"));
        // 04-11 is row 6: its own mark goes, not that of 04-06.
        page->OnCodeButton(1011);
        QCOMPARE(LastWrite(), WriteRequest(1, 0x040B, 3));
        QCOMPARE(Doc()->m_changed[4][11], 0);
        QCOMPARE(Doc()->m_changed[4][6], 1);
        // A single write leaves the project's set value alone.
        QCOMPARE(Doc()->Entry(4, 2)->setValue, QStringLiteral("100"));
    }

    void codeButtonLinkFailures()
    {
        // With 3 as the sole listed station, the requests and the message texts must name station
        // 3, which shows that the station is taken from the list and not fixed at 1.
        Frame()->m_stations = {3};
        auto dialog = Open(4, -1);
        CParamPage* page = dialog->Page(0);
        page->Edit(1035)->setText(QStringLiteral("321"));
        Doc()->m_changed[4][2] = 1;
        MessageRecorder messages;
        ScriptedDialogs dialogs;
        // The drive does not answer the write. The attempted text is still recorded in
        // m_writtenText, but m_written stays false and the change mark stays set, so the text
        // alone must not be read as proof of a write.
        m_sim->InjectFault(3, 0x0402, SimFault::Silent(1));
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Station Num 3TimeOut!")});
        QCOMPARE(page->m_writtenText[2], QStringLiteral("321"));
        QVERIFY(!page->m_written[2]);
        QCOMPARE(Doc()->m_changed[4][2], 1);

        messages.Clear();
        // Here the drive does answer, but with error code 0x52, which is reported as an address
        // error instead of a timeout. The row again does not count as written.
        m_sim->InjectFault(3, 0x0402, SimFault::Code(0x52, 1));
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Station Num 3\nAddress Error ")});
        QVERIFY(!page->m_written[2]);
    }

    // The refusals build on one another: the running state, the password and the connection flag
    // set in one step still hold in the next unless put back, and that is how the order of the
    // checks shows.
    void codeButtonRefusals()
    {
        auto dialog = Open(4, -1);
        CParamPage* page0400 = dialog->Page(0);
        CParamPage* page0415 = dialog->Page(1);
        MessageRecorder messages;
        ScriptedDialogs dialogs;

        // This status word makes the drive count as running. The rule is kept by row: 04-00 and
        // 04-01 are refused, while 04-02 goes through with the drive in the same state.
        m_sim->SetRegister(1, REG_STATUS_WORD, 0x0005);
        page0400->OnCodeButton(1005);
        page0400->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList(2, QStringLiteral("INV is running,please stop it first.")));
        messages.Clear();
        page0400->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // 04-15 reads the version instead of the running state.
        messages.Clear();
        m_sim->ClearLog();
        // Button ids start again at 1005 on each page, so the same id that meant 04-00 on the
        // first page means 04-15 here.
        page0415->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // Byte 2 of a request is the high byte of the register address, so this proves that no
        // logged request went to the status word's block. The drive is still set as running, yet
        // the write succeeded.
        for (const SimLogEntry& entry : m_sim->Log())
            QVERIFY(entry.request[2] != (REG_STATUS_WORD >> 8));
        // The version is read back as a float, so it is compared with a tolerance.
        QVERIFY(qAbs(Doc()->m_driveVersion - 1.234f) < 1e-4f);

        // A locked drive is refused before anything is sent.
        m_sim->SetPassword(1, 4321);
        messages.Clear();
        m_sim->ClearLog();
        page0415->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral(
                                       "The station num 1 has exist password, can't write parameter value!")});
        // LastWrite looks at single-write frames alone, so a read sent to find out about the
        // password would not upset this check.
        QVERIFY(!LastWrite().size());

        // Not connected: nothing is asked.
        Frame()->m_bConnected = false;
        messages.Clear();
        page0400->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("It is not connect with inverter!")});
        Frame()->m_bConnected = true;

        // An empty integer edit fails the data exchange with its prompt.
        messages.Clear();
        // The password is still set too, and the prompt is still the only message: the exchange
        // runs before the password check, and emptying the field draws no message of its own.
        page0400->Edit(1035)->clear();
        page0400->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
    }

    // Station 0 is the Modbus broadcast address: every drive on the line carries out the write and
    // none replies. Button 1008 is row 3, so the register is 0x0403.
    void writeToAllDrivesAwaitsNoReply()
    {
        auto dialog = Open(4, -1);
        CParamPage* page = dialog->Page(0);
        m_sim->ClearLog();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(page->WriteParam(1008, QStringLiteral("77"), 0));
        // With no reply to wait for, the call itself has to take at least 100 ms before it
        // returns.
        QVERIFY(clock.elapsed() >= 100);
        // Without a reply nothing tells when the simulator has handled the frame, so the register
        // is polled instead of read once.
        QTRY_COMPARE(m_sim->Register(3, 0x0403), 77);
        QCOMPARE(m_sim->Register(1, 0x0403), 77);
        QCOMPARE(LastWrite(), WriteRequest(0, 0x0403, 77));
        QVERIFY(m_sim->Log().back().reply.empty());
    }

    // Takes one dialog through a success, a link failure, a failed exchange and a refusal. The
    // mark of 04-01 is followed through the first three, being set again after the success.
    void transmitClearsMarksOnlyWhenWritten()
    {
        auto dialog = Open(4, -1);
        CParamPage* page = dialog->Page(0);
        page->Edit(1034)->setText(QStringLiteral("150"));
        // This combo is on the second page, so the transmit has to gather both pages, not just the
        // shown one.
        dialog->Page(1)->Combo(1025)->setCurrentIndex(1);
        Doc()->m_changed[4][1] = 1;
        Doc()->m_changed[4][15] = 1;
        MessageRecorder messages;
        ScriptedDialogs dialogs;
        m_sim->ClearLog();
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(m_sim->Register(1, 0x0401), 150);
        QCOMPARE(m_sim->Register(1, 0x040F), 1);
        QCOMPARE(page->m_writtenText[1], QStringLiteral("150"));
        QCOMPARE(Doc()->m_changed[4][1], 0);
        QCOMPARE(Doc()->m_changed[4][15], 0);
        QList<QPair<int, int>> blocks;
        for (const SimLogEntry& entry : m_sim->Log()) {
            // Function 0x10 writes several registers. Bytes 2 and 3 hold the start address, high
            // byte first, and byte 5 is the low byte of the register count.
            if (entry.request[1] == 0x10)
                blocks.append({entry.request[2] * 256 + entry.request[3], entry.request[5]});
        }
        // The unlisted 04-06 to 04-10 split the group into two runs: six registers from 04-00 to
        // 04-05, and five from 04-11 (0x040B) to 04-15.
        QCOMPARE(blocks, (QList<QPair<int, int>>{{0x0400, 6}, {0x040B, 5}}));
        // Transmitting changes the drive and the marks but not the project: 150 was sent while the
        // stored set value is still 50. Only the commit stores edits.
        QCOMPARE(Doc()->Entry(4, 1)->setValue, QStringLiteral("50"));

        // A failed group write leaves the marks.
        Doc()->m_changed[4][1] = 1;
        messages.Clear();
        // The fault hits the second block, whereas 04-01 belongs to the first. Its mark must stay
        // all the same, so marks are cleared only once the whole group has gone through.
        m_sim->InjectFault(1, 0x040B, SimFault::Silent(1));
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().front().startsWith(QStringLiteral("Station Num 1")));
        QVERIFY(messages.Texts().front().contains(QStringLiteral("TimeOut!")));
        QCOMPARE(Doc()->m_changed[4][1], 1);

        // A transmit that fails its exchange sends nothing and leaves the marks.
        messages.Clear();
        m_sim->ClearLog();
        page->Edit(1036)->clear();
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
        for (const SimLogEntry& entry : m_sim->Log())
            QVERIFY(entry.request[1] != 0x10);
        QCOMPARE(Doc()->m_changed[4][1], 1);

        // The whole group is refused while the drive runs.
        page->Edit(1036)->setText(QStringLiteral("5"));
        m_sim->SetRegister(1, REG_STATUS_WORD, 0x0005);
        messages.Clear();
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("INV is running,please stop it first.")});
    }

    void commitMarksWhatChanged()
    {
        auto dialog = Open(4, -1);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        ScriptedDialogs dialogs;
        // 04-02 written, then committed unchanged: no mark. 04-03 edited: a mark.
        page->Edit(1035)->setText(QStringLiteral("500"));
        // The set value was 100 and the drive now holds 500. The commit stores 500 but leaves no
        // mark, because a mark stands for a value the drive has not yet been given.
        page->OnCodeButton(1007);
        page->Edit(1036)->setText(QStringLiteral("7"));
        dialog->OnOK();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(Doc()->Entry(4, 2)->setValue, QStringLiteral("500"));
        QCOMPARE(Doc()->Entry(4, 3)->setValue, QStringLiteral("7"));
        QCOMPARE(Doc()->m_changed[4][2], 0);
        QCOMPARE(Doc()->m_changed[4][3], 1);
        QCOMPARE(Doc()->m_changed[4][0], 0);

        // Written, edited again, committed: a mark.
        auto again = Open(4, -1);
        CParamPage* second = again->Page(0);
        second->Edit(1035)->setText(QStringLiteral("600"));
        second->OnCodeButton(1007);
        // The row counts as written, but with 600. The commit compares the text and not just the
        // flag, so 601 gets a mark.
        second->Edit(1035)->setText(QStringLiteral("601"));
        again->OnOK();
        QCOMPARE(Doc()->m_changed[4][2], 1);
    }

    // The dialog opens on tab 1 while the bad field, 04-12, is on tab 0. The commit has to bring
    // up the failing page, otherwise the prompt would concern a field the user cannot see.
    void commitStopsOnTheFailingPage()
    {
        auto dialog = Open(4, 10);
        dialog->Page(0)->Edit(1037)->clear();
        MessageRecorder messages;
        dialog->OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(dialog->result() != int(QDialog::Accepted));
        QCOMPARE(dialog->m_tab->currentIndex(), 0);
        QCOMPARE(dialog->ShownTab(), 0);
        // The cleared text has not reached the document.
        QCOMPARE(Doc()->Entry(4, 12)->setValue, QStringLiteral("100"));
    }

    void group12DigitsAndReadOnlyRows()
    {
        // 12-00 is one value shown as five digit combos, leftmost digit first. The two read-only
        // rows get a text that is no number and a proper one, to show both displays: dashes for
        // the first, the text itself for the second.
        Doc()->Entry(12, 0)->setValue = QStringLiteral("01234");
        Doc()->Entry(12, 5)->setValue = QStringLiteral("xyz");
        Doc()->Entry(12, 6)->setValue = QStringLiteral("3.7");
        auto dialog = Open(12, -1);
        auto* page = static_cast<CPage1200*>(dialog->Page(0));
        QList<int> digits;
        for (int id : {1025, 1029, 1030, 1031, 1032})
            digits.append(page->Combo(id)->currentIndex());
        QCOMPARE(digits, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(page->Edit(1035)->text(), QStringLiteral("----"));
        QCOMPARE(page->Edit(1036)->text(), QStringLiteral("3.7"));
        QVERIFY(!page->Edit(1036)->isEnabled());
        auto* description = page->findChild<QLabel*>(QStringLiteral("static1102"));
        QVERIFY(description->text().isEmpty());
        // Picking a digit fills the description label, which was empty until then. The digit goes
        // back to 3 afterwards, so that the write below still sends 01234.
        page->Combo(1031)->setCurrentIndex(5);
        page->OnSelchangeDigit(page->Combo(1031));
        QCOMPARE(description->text(), QStringLiteral("PID feedback "));
        page->Combo(1031)->setCurrentIndex(3);

        MessageRecorder messages;
        ScriptedDialogs dialogs;
        // With the drive running, 12-00 to 12-04 are written; 01234 is octal 668.
        m_sim->SetRegister(1, REG_STATUS_WORD, 0x0005);
        // The digits are read in base 8: 1 x 512 + 2 x 64 + 3 x 8 + 4 = 668. Five sevens give
        // 32767, the largest value the row can hold.
        page->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(LastWrite(), WriteRequest(1, 0x0C00, 668));
        for (int id : {1025, 1029, 1030, 1031, 1032})
            page->Combo(id)->setCurrentIndex(7);
        page->OnCodeButton(1005);
        QCOMPARE(m_sim->Register(1, 0x0C00), 32767);

        // The read-only rows are refused first, even without a connection.
        Frame()->m_bConnected = false;
        // Buttons 1010 to 1012 are rows 5 to 7. With the connection off, a check in the other
        // order would have reported the missing connection instead.
        messages.Clear();
        for (int id : {1010, 1011, 1012})
            page->OnCodeButton(id);
        QCOMPARE(messages.Texts(), QStringList(3, QStringLiteral("The parameter read only!")));
        Frame()->m_bConnected = true;

        // The commit stores 12-00 to 12-04 only.
        page->Edit(1034)->setText(QStringLiteral("65535"));
        // 12-05 was displayed as dashes, so storing what its field shows would lose the text in
        // the project. The entry must still read xyz and have no mark.
        dialog->OnOK();
        QCOMPARE(Doc()->Entry(12, 0)->setValue, QStringLiteral("77777"));
        QCOMPARE(Doc()->Entry(12, 3)->setValue, QStringLiteral("65535"));
        QCOMPARE(Doc()->Entry(12, 5)->setValue, QStringLiteral("xyz"));
        QCOMPARE(Doc()->Entry(12, 6)->setValue, QStringLiteral("3.7"));
        QCOMPARE(Doc()->m_changed[12][5], 0);
    }

    void group12TransmitJoinsTheDigits()
    {
        // A text shorter than five digits fills the combos from the left and the rest read 0, so
        // 012 becomes 01200. In octal that is 512 + 128 = 640, or 0x0280; padding on the left
        // would have sent 10.
        Doc()->Entry(12, 0)->setValue = QStringLiteral("012");
        auto dialog = Open(12, -1);
        MessageRecorder messages;
        ScriptedDialogs dialogs;
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(dialog->Page(0)->m_writtenText[0], QStringLiteral("01200"));
        QCOMPARE(m_sim->Register(1, 0x0C00), 0x0280);
        // A read-only row takes no part in the transmit, so nothing is recorded for it.
        QCOMPARE(dialog->Page(0)->m_writtenText[5], QString());
    }

    void menuAndDoubleClickOpenTheDialog()
    {
        ScriptedDialogs dialogs;
        CM380Doc* doc = Doc();
        doc->SetModifiedFlag(false);
        // OnGroup runs the dialog modally, and the scripted handler accepts it before the call
        // returns, so the results can be checked straight away.
        Frame()->OnGroup(12);
        QCOMPARE(dialogs.opened, (QList<QPair<int, int>>{{12, -1}}));
        QCOMPARE(dialogs.shownTab, 0);
        // Accepting the dialog flags the document as modified although no field was edited.
        QVERIFY(doc->IsModified());

        // A double-click on 04-15 (list position 10) opens tab 1.
        Frame()->m_currentGroup = 4;
        CM380View* view = Frame()->GetActiveView();
        view->FillList();
        CParamListCtrl* list = view->m_pParamList;
        // The model's row is one more than the list position, so row 11 stands for position 10.
        // The middle of its cell serves as the point of the double-click.
        const QRect cell = list->visualRect(list->model()->index(11, 1));
        view->OnLButtonDblClk(cell.center());
        QCOMPARE(dialogs.opened.last(), qMakePair(4, 10));
        QCOMPARE(dialogs.shownTab, 1);
    }

private:
    CMainFrame* Frame() const { return m_app->Frame(); }
    CM380Doc* Doc() const { return Frame()->GetActiveDocument(); }

    // Opens the dialog without a modal loop, so the test can go on working with it. Group and
    // position must be set before OnInitDialog, which picks the tab and the lit label from them.
    // The caller owns the dialog and lets it go before cleanup takes the frame, its parent.
    std::unique_ptr<CParamGroupDlg> Open(int group, int position)
    {
        auto dialog = std::make_unique<CParamGroupDlg>(Frame());
        dialog->m_group = group;
        dialog->m_focusParam = position;
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    // The last single-register write the simulator received, empty for none.
    std::vector<quint8> LastWrite() const
    {
        // The log is held in a local so that both reverse iterators belong to the same container.
        // The length test comes first in the condition and keeps shorter frames from being
        // indexed.
        const std::vector<SimLogEntry> log = m_sim->Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->request.size() == 8 && it->request[1] == kWrite)
                return {it->request.begin(), it->request.end()};
        }
        return {};
    }

    // Declared so that destruction, which runs backwards, keeps the same order as cleanup:
    // application, server, simulator, and the settings directory last.
    QTemporaryDir m_profileDir;
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CParamToolApp> m_app;
};

QTEST_MAIN(TestParamGroupDlg)
#include "tst_paramgroupdlg.moc"
