// The status monitor against the simulated drive: the lamps of the status and terminal words, the
// values and the fault, the polls' failures, the station lists and the control panel it owns.
#include "MonitorArtwork.h"
#include "MonitorControlDlg.h"
#include "MonitorStatusDlg.h"
#include "MonitorTestEnv.h"
#include "SingleRegisterRead.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {
// The page's pixel at the centre of a lamp whose top left corner is at.
QRgb LampCentre(const QImage& page, QPoint at)
{
    // The offset is the same as in LitCentre, so both sample the same spot of the lamp and their
    // colours can be compared exactly.
    return page.pixel(at + QPoint(11, 11));
}

// The expected colour is taken from the lamp picture itself, so the tests hold no colour constants
// and follow the artwork if it changes.
QRgb LitCentre(int picture)
{
    return MonitorPicture(picture).toImage().pixel(11, 11);
}

QImage Grab(QWidget& page)
{
    // grab() paints the widget even when it is not on screen, so most lamp tests never show the
    // window. The image is in device pixels, which match the page's coordinates at a device pixel
    // ratio of 1.
    return page.grab().toImage();
}
} // namespace

// Most tests set registers in the simulated drive, call OnStart and then a page's OnTimer, which
// makes one poll happen at a known point. The result is read from the page's members or from a
// picture of it. The status and terminal pages poll separately, so a test has to drive the one it
// checks.
class TestMonitorStatus : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Unlike for the control panel, the log is not cleared here: initialising the monitor must
        // send nothing, and the first test checks that.
        m_env = std::make_unique<MonitorTestEnv>();
        QVERIFY(m_env->Open());
        m_monitor = std::make_unique<CMonitorStatusDlg>();
        m_monitor->OnInitDialog();
    }
    void cleanup()
    {
        // The monitor's pages poll over the environment's link, so the monitor has to go before
        // it.
        m_monitor.reset();
        m_env.reset();
    }

    void beforeStartZerosAndNoLamps()
    {
        CStatusPageDlg& page = m_monitor->m_statusPage;
        // The zeros already carry the decimals of their quantity. The fault shows a dash here,
        // which differs from the empty text of an unknown fault code.
        QCOMPARE(page.ValueTexts(), (QStringList{"0.00", "0.00", "0.0", "0.0", "0"}));
        QCOMPARE(page.FaultShortText(), QStringLiteral("-"));
        const QImage image = Grab(page);
        const QImage background = MonitorPicture(IDB_STATUS_PAGE).toImage();
        // A pixel equal to the bare background means that no lamp was painted there, neither lit
        // nor dark.
        for (QPoint lamp : {QPoint(143, 117), QPoint(143, 165), QPoint(143, 213), QPoint(497, 117)})
            QCOMPARE(LampCentre(image, lamp), LampCentre(background, lamp));
        QVERIFY(!page.IsPolling());
        QVERIFY(m_env->m_sim.Log().empty());
    }

    void statusLamps_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("lit");   // lamp rows 0 ready .. 5 reverse, 6 the second fault lamp
        // The two words are opposites in their low four bits, 0110 and 1001, and their lists share
        // no lamp but cover all seven. Each lamp is therefore seen both lit and unlit.
        QTest::newRow("0x0006") << 0x0006 << QList<int>{0, 2, 5};
        QTest::newRow("0x0009") << 0x0009 << QList<int>{1, 3, 4, 6};
    }
    void statusLamps()
    {
        QFETCH(int, status);
        QFETCH(QList<int>, lit);
        const struct { QPoint at; int picture; } lamps[] = {
            {{143, 117}, IDB_LAMP_GREEN}, {{143, 141}, IDB_LAMP_RED},   {{143, 165}, IDB_LAMP_ORANGE},
            {{143, 189}, IDB_LAMP_RED},   {{143, 213}, IDB_LAMP_GREEN}, {{143, 237}, IDB_LAMP_GREEN},
            {{497, 117}, IDB_LAMP_RED},
        };
        // The register must be set before the poll, as the page paints the word it last read.
        m_env->m_sim.SetRegister(1, 0x2520, quint16(status));
        m_monitor->OnStart();
        m_monitor->m_statusPage.OnTimer();
        const QImage image = Grab(m_monitor->m_statusPage);
        for (int i = 0; i < 7; ++i) {
            const bool on = LampCentre(image, lamps[i].at) == LitCentre(lamps[i].picture);
            // Unlit lamps are checked as strictly as lit ones, and the text names the index of the
            // lamp that differs.
            QVERIFY2(on == lit.contains(i), qPrintable(QString::number(i)));
        }
    }

    void valuesAndFaultOfADriveThatTrips()
    {
        CStatusPageDlg& page = m_monitor->m_statusPage;
        m_monitor->OnStart();
        // The simulated drive sets both the fault code and the status word itself. Code 19 gives
        // the short and the long text, and the status word becomes 0008, so bit 3 is the fault bit
        // that lights lamps 3 and 6.
        m_env->m_sim.TripDrive(1, 19);
        page.OnTimer();
        QCOMPARE(page.FaultShortText(), QStringLiteral("oC-A"));
        QCOMPARE(page.FaultDescription(), QStringLiteral("Over-current at acceleration"));
        QCOMPARE(page.m_statusWord, quint16(0x0008));

        m_env->m_sim.SetRegister(1, 0x2523, 4321);
        // The largest 16-bit value must be shown as 655.35; read as a signed number it would come
        // out as -0.01.
        m_env->m_sim.SetRegister(1, 0x2524, 65535);
        m_env->m_sim.SetRegister(1, 0x2525, 2200);
        m_env->m_sim.SetRegister(1, 0x2526, 311);
        m_env->m_sim.SetRegister(1, 0x2527, 35);
        m_env->m_sim.SetRegister(1, 0x2521, 77);
        page.OnTimer();
        // The display order is not the register order: 2527 comes third, before 2525 and 2526. The
        // scales differ as well: 4321 is shown as 43.21, 35 as 3.5, 2200 as 220.0, and 311 stays
        // whole.
        QCOMPARE(page.ValueTexts(), (QStringList{"43.21", "655.35", "3.5", "220.0", "311"}));
        // Code 77 has no entry, so both texts are empty and nothing remains of the earlier trip.
        QCOMPARE(page.FaultShortText(), QString());
        QCOMPARE(page.FaultDescription(), QString());
    }

    void terminalLamps_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QList<int>>("lit");   // x of the lit lamps
        // Bit 0 is S1 at x 305 and bit 6 is R1 at x 251, so the order on the page is not the order
        // of the bits.
        QTest::newRow("0x0041 lights S1 and R1") << 0x0041 << QList<int>{305, 251};
        QTest::newRow("bits 4 and 5 light nothing") << 0x0030 << QList<int>{};
        // 010E has bits 1, 2, 3 and 8 set. The first three light S2 to S4; bit 8 has no lamp and
        // must not light one of the others.
        QTest::newRow("S2 to S4 and bit 8") << 0x010E << QList<int>{335, 365, 395};
    }
    void terminalLamps()
    {
        QFETCH(int, word);
        QFETCH(QList<int>, lit);
        m_env->m_sim.SetRegister(1, 0x2522, quint16(word));
        m_monitor->OnStart();
        m_monitor->m_terminalPage.OnTimer();
        const QImage image = Grab(m_monitor->m_terminalPage);
        // All five positions are compared for every word, so a lamp lit by the wrong bit is caught
        // too.
        for (int x : {251, 305, 335, 365, 395})
            QCOMPARE(LampCentre(image, QPoint(x, 320)) == LitCentre(IDB_LAMP_GREEN), lit.contains(x));
    }

    void runningDriveLightsS1AndR1()
    {
        m_env->m_sim.SetRegister(1, 0x0002, 2);   // run command and frequency from the link
        m_env->m_sim.SetRegister(1, 0x0005, 5);
        // The terminal word is not set by the test. The drive is given a frequency of 30.00 and
        // then the run bit, and the simulation has to raise bits 0 and 6 by itself, which gives
        // 0041.
        QVERIFY(SendMonitorRequest(&m_env->m_link, MonitorRequest::WriteFrequency, 1, 3000).Ok());
        QVERIFY(SendMonitorRequest(&m_env->m_link, MonitorRequest::WriteControlWord, 1, 0x0001).Ok());
        m_monitor->OnStart();
        m_monitor->m_terminalPage.OnTimer();
        QCOMPARE(m_monitor->m_terminalPage.m_terminalWord, 0x0041);
    }

    void aTimeOutStopsBothPagesSilentlyAndStartResumes()
    {
        MessageRecorder messages;
        m_monitor->OnStart();
        // The time-out hits the status page alone, yet both pages stop, since they share one link
        // and a silent drive concerns both.
        m_env->m_sim.InjectFault(1, 0x2520, SimFault::Silent(1));
        m_monitor->m_statusPage.OnTimer();
        QVERIFY(!m_monitor->m_statusPage.IsPolling());
        QVERIFY(!m_monitor->m_terminalPage.IsPolling());
        QVERIFY(messages.Texts().isEmpty());
        // Stopping keeps the last lamps on the page; it does not return to the blank state before
        // the first start.
        QVERIFY(m_monitor->m_statusPage.ShowsLamps());
        static_cast<QPushButton*>(m_monitor->Control(CMonitorStatusDlg::IDC_START))->click();
        QVERIFY(m_monitor->m_statusPage.IsPolling());
        QVERIFY(m_monitor->m_terminalPage.IsPolling());
    }

    // A failed poll stops both pages without a message; the page must not look live after it.
    void theMonitorShowsWhetherItPolls()
    {
        m_env->m_sim.SetRegister(1, 0x2520, 0x0006);
        m_env->m_sim.SetRegister(1, 0x2524, 1234);
        m_monitor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_monitor.get()));
        QWidget* start = m_monitor->Control(CMonitorStatusDlg::IDC_START);
        QWidget* stop = m_monitor->Control(CMonitorStatusDlg::IDC_STOP);
        auto* caption = m_monitor->findChild<QLabel*>(QStringLiteral("pollStateLabel"));
        QVERIFY(caption);
        const QString polling = QStringLiteral("Polling the drive");
        const QString stopped = QStringLiteral("Stopped: the values shown are not updated");
        // The caption and the buttons must be right before the first start too, not just after a
        // change.
        QCOMPARE(caption->text(), stopped);
        QVERIFY(start->isEnabled() && !stop->isEnabled());

        static_cast<QPushButton*>(start)->click();
        CStatusPageDlg& page = m_monitor->m_statusPage;
        // One poll has to succeed first, so that the picture kept as live holds real values and
        // lit lamps.
        page.OnTimer();
        QCOMPARE(caption->text(), polling);
        QVERIFY(!start->isEnabled() && stop->isEnabled());
        const QImage live = Grab(page);
        QCOMPARE(LampCentre(live, {143, 117}), LitCentre(IDB_LAMP_GREEN));

        MessageRecorder messages;
        m_env->m_sim.InjectFault(1, 0x2520, SimFault::Silent(1));
        page.OnTimer();
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(caption->text(), stopped);
        QVERIFY(start->isEnabled() && !stop->isEnabled());
        const QImage frozen = Grab(page);
        // The word read before is still held, but its lamps and the values in the rectangle below
        // are painted differently while stopped, so old readings cannot pass for current ones.
        QVERIFY(LampCentre(frozen, {143, 117}) != LitCentre(IDB_LAMP_GREEN));
        const QRect values(372, 110, 120, 40);
        QVERIFY(frozen.copy(values) != live.copy(values));

        static_cast<QPushButton*>(start)->click();
        QCOMPARE(caption->text(), polling);
        // The registers have not changed, so after the restart the whole page must match the
        // earlier picture pixel for pixel.
        QCOMPARE(Grab(page), live);
        auto* tabs = static_cast<QTabWidget*>(m_monitor->Control(CMonitorStatusDlg::IDC_TAB));
        // This failure stops the terminal page while the status page keeps polling. The caption
        // speaks for the visible page, so it still says polling; both buttons are enabled, as one
        // page can be started and the other stopped.
        m_env->m_sim.InjectFault(1, 0x2522, SimFault::Code(0x52, 1));
        m_monitor->m_terminalPage.OnTimer();
        QCOMPARE(caption->text(), polling);
        QVERIFY(start->isEnabled() && stop->isEnabled());
        // Changing the tab alone must update the caption, with no poll or button click in between.
        tabs->setCurrentIndex(1);
        QCOMPARE(caption->text(), stopped);
    }

    void pollsShareTheLinkWithAnotherThreadOneTransactionAtATime()
    {
        // Automatic refresh reads on a worker thread while the pages poll on this one.
        m_env->m_sim.SetRegister(1, 0x2520, 0x0006);
        m_env->m_sim.SetRegister(1, 0x2522, 0x0041);
        // The worker only counts its failures, because the test macros belong on the main thread;
        // the count is compared once the worker has ended.
        std::atomic<int> wrong{0};
        std::thread worker([this, &wrong] {
            for (int i = 0; i < 40; ++i) {
                // The worker asks station 2 while the pages ask station 1, so an answer delivered
                // to the wrong reader shows up as an error or as a value other than 1205.
                const SingleRegisterRead read = ReadSingleRegister(&m_env->m_link, 2, 0x0D00);
                if (!read.Ok() || read.value != 1205)
                    ++wrong;
            }
        });
        MessageRecorder messages;
        m_monitor->OnStart();
        for (int i = 0; i < 20; ++i) {
            m_monitor->m_statusPage.OnTimer();
            m_monitor->m_terminalPage.OnTimer();
        }
        // The join comes before the first check. A failing check returns from the test at once,
        // and destroying a thread that is still joinable ends the whole program.
        worker.join();
        QCOMPARE(wrong.load(), 0);
        QVERIFY(messages.Texts().isEmpty());
        // Polling that is still on, with no messages, shows that none of the pages' polls failed
        // while the worker used the link.
        QVERIFY(m_monitor->m_statusPage.IsPolling());
        QCOMPARE(m_monitor->m_statusPage.m_statusWord, quint16(0x0006));
        QCOMPARE(m_monitor->m_terminalPage.m_terminalWord, 0x0041);
    }

    void aWrongFunctionStopsOnlyItsPageWithAMessage()
    {
        MessageRecorder messages;
        m_monitor->OnStart();
        m_env->m_sim.InjectFault(1, 0x2522, SimFault::Code(0x52, 1));
        // A wrong answer still proves that the drive is there, so just the page that got it stops,
        // and the message tells the user. A time-out does the opposite: it stops both pages and
        // shows nothing.
        m_monitor->m_terminalPage.OnTimer();
        QVERIFY(!m_monitor->m_terminalPage.IsPolling());
        QVERIFY(m_monitor->m_statusPage.IsPolling());
        QCOMPARE(messages.Texts(), QStringList{"Communication error!"});
    }

    void stopFreezesAndAHiddenMonitorStopsPolling()
    {
        m_monitor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_monitor.get()));
        static_cast<QPushButton*>(m_monitor->Control(CMonitorStatusDlg::IDC_START))->click();
        // The requests here come from the pages' own timers, so Stop is pressed while polling is
        // really under way.
        QTRY_VERIFY(m_env->m_sim.Log().size() >= 2);
        static_cast<QPushButton*>(m_monitor->Control(CMonitorStatusDlg::IDC_STOP))->click();
        QVERIFY(!m_monitor->m_statusPage.IsPolling());
        QVERIFY(m_monitor->m_terminalPage.m_bStopped);

        // Polling has to be on again before the window is hidden, or the checks below would pass
        // because of the earlier Stop.
        m_monitor->OnStart();
        m_monitor->hide();
        QVERIFY(!m_monitor->m_statusPage.IsPolling());
        QVERIFY(!m_monitor->m_terminalPage.IsPolling());
        m_env->m_sim.ClearLog();
        QTest::qWait(500);
        QVERIFY(m_env->m_sim.Log().empty());
    }

    void eachPageKeepsItsStationAndAPanelStartsOnTheLastChosen()
    {
        m_monitor->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_monitor.get()));
        auto* tabs = static_cast<QTabWidget*>(m_monitor->Control(CMonitorStatusDlg::IDC_TAB));
        QCOMPARE(tabs->tabText(0), QStringLiteral("     Status     "));
        QCOMPARE(tabs->tabText(1), QStringLiteral("     Terminal    "));
        tabs->setCurrentIndex(1);
        // Index 2 is station 3. The choice is made on the terminal page and must not carry over to
        // the status page, which stays on station 1.
        m_monitor->m_terminalPage.StationList()->setCurrentIndex(2);
        QCOMPARE(m_monitor->m_terminalPage.m_station, 3);
        QCOMPARE(m_monitor->m_statusPage.m_station, 1);
        m_monitor->OnStart();
        // Clearing after the start makes the two polls below the first entries, status page first,
        // so each request can be matched to its page by its station byte.
        m_env->m_sim.ClearLog();
        m_monitor->m_statusPage.OnTimer();
        m_monitor->m_terminalPage.OnTimer();
        const auto log = m_env->m_sim.Log();
        QCOMPARE(int(log.at(0).request[0]), 1);
        QCOMPARE(int(log.at(1).request[0]), 3);

        m_monitor->OnShowControl();
        CMonitorControlDlg* panel = m_monitor->ControlWindow();
        QVERIFY(panel && panel->isVisible());
        // The new panel takes the station chosen last on either page, here 3 from the terminal
        // page.
        QCOMPARE(panel->m_station, 3);
        QVERIFY(!panel->Control(CMonitorControlDlg::IDC_SHOW_STATUS)->isEnabled());
        QCOMPARE(panel->frameGeometry().left(), m_monitor->frameGeometry().right() + 1);
        m_monitor->OnShowControl();
        QCOMPARE(m_monitor->ControlWindow(), panel);
        QPointer<CMonitorControlDlg> watch(panel);
        // The monitor owns the panel it opened, so closing the monitor deletes it and the QPointer
        // becomes null. The plain pointer is not used after this.
        m_monitor->OnCancel();
        QVERIFY(!watch);
    }

private:
    // The environment is declared first so that it is destroyed last, after the monitor whose
    // pages use its link.
    std::unique_ptr<MonitorTestEnv> m_env;
    std::unique_ptr<CMonitorStatusDlg> m_monitor;
};

QTEST_MAIN(TestMonitorStatus)
#include "tst_monitorstatus.moc"
