// The control panel against the simulated drive: the read-modify-write of each command button,
// the jogs on the polled word, Set against the drive's limits, the entry filter, the poll's
// failures and the status monitor it owns.
#include "MonitorControlDlg.h"
#include "MonitorStatusDlg.h"
#include "MonitorTestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Runs the control panel against a simulated drive behind a real link and judges it by the
// requests that reach the drive, the messages shown and the panel's own state. Each test gets a
// fresh environment and panel, sets registers or injects a failure, then clicks a button or calls
// a handler directly. Command buttons read the command word before writing it, while the jogs rely
// on the word the panel already holds, so several tests depend on whether a poll came first. The
// later tests show the window and let its real timer run, then follow the lifetime of the status
// monitor it owns.
class TestMonitorControl : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The link has to be open before the panel exists. The log is cleared last, so that
        // whatever OnInitDialog sends does not count in a test's list of requests.
        m_env = std::make_unique<MonitorTestEnv>();
        QVERIFY(m_env->Open());
        m_panel = std::make_unique<CMonitorControlDlg>();
        m_panel->OnInitDialog();
        m_env->m_sim.ClearLog();
    }
    void cleanup()
    {
        // The panel goes first because its timer and handlers use the link that the environment
        // holds.
        m_panel.reset();
        m_env.reset();
    }

    void commandButtonsWriteBackTheWordReadWithOneBitChanged_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("written");
        // Each row starts from a word with other bits set where that matters, so a button that
        // wrote a constant would be caught: RUN on 0x0022 must give 0x0023, not 0x0001.
        QTest::newRow("RUN keeps the other bits") << int(CMonitorControlDlg::IDC_RUN) << 0x0022 << "0023";
        QTest::newRow("RUN when running") << int(CMonitorControlDlg::IDC_RUN) << 0x0001 << "0001";
        QTest::newRow("STOP") << int(CMonitorControlDlg::IDC_STOP) << 0x0023 << "0022";
        // Forward is bit 1 clear and reverse is bit 1 set. With the bit already clear the write
        // still goes out, with the word unchanged.
        QTest::newRow("FWD with bit 1 clear") << int(CMonitorControlDlg::IDC_FWD) << 0x0001 << "0001";
        QTest::newRow("FWD") << int(CMonitorControlDlg::IDC_FWD) << 0x0003 << "0001";
        QTest::newRow("REV") << int(CMonitorControlDlg::IDC_REV) << 0x0001 << "0003";
        // Abnormal sets bit 2 (0001 to 0005) and Fault Reset sets bit 3 (0003 to 000B), both
        // leaving the run bit alone.
        QTest::newRow("Abnormal") << int(CMonitorControlDlg::IDC_ABNORMAL) << 0x0001 << "0005";
        QTest::newRow("Fault Reset") << int(CMonitorControlDlg::IDC_FAULT_RESET) << 0x0003 << "000B";
    }
    void commandButtonsWriteBackTheWordReadWithOneBitChanged()
    {
        QFETCH(int, button);
        QFETCH(int, word);
        QFETCH(QString, written);
        m_env->m_sim.SetRegister(1, 0x2501, quint16(word));
        MessageRecorder messages;
        static_cast<QPushButton*>(m_panel->Control(button))->click();
        // The texts hold function, register and count or value in hex: function 03 reads one
        // register at 2501, then 06 writes the changed word to it. Comparing the whole list also
        // proves that nothing else was sent.
        QCOMPARE(m_env->Requests(), (QStringList{"03 2501 0001", "06 2501 " + written}));
        QVERIFY(messages.Texts().isEmpty());
    }

    void aFailedReadWritesNothing()
    {
        MessageRecorder messages;
        // A wrong answer and a missing answer take different paths to different messages, so both
        // are tried. Without a word to modify, a write would have to invent the other bits, which
        // is why the list below holds two reads and no 06.
        m_env->m_sim.InjectFault(1, 0x2501, SimFault::Code(0x52, 1));
        m_panel->OnCommandButton(CMonitorControlDlg::IDC_RUN);
        m_env->m_sim.InjectFault(1, 0x2501, SimFault::Silent(1));
        m_panel->OnCommandButton(CMonitorControlDlg::IDC_STOP);
        QCOMPARE(m_env->Requests(), (QStringList{"03 2501 0001", "03 2501 0001"}));
        QCOMPARE(messages.Texts(), (QStringList{"Communication error!", "TimeOut!"}));
        // A failed command leaves the timer running, unlike a failed poll, which stops it.
        QVERIFY(m_panel->IsPolling());
    }

    void jogSendsNothingUntilAPollHasReadTheWord()
    {
        MessageRecorder messages;
        // A jog does not read the drive first. With no word held yet it sends nothing and shows a
        // message, one for each of the two calls.
        m_panel->OnJogForward();
        m_panel->OnJogReverse();
        QVERIFY(m_env->Requests().isEmpty());
        QCOMPARE(messages.Texts().size(), 2);
        QVERIFY(messages.Texts()[0].startsWith("The command word has not been read from the drive"));

        // Bit 4 is the forward jog. Once the poll has read it as set, the button's caption offers
        // to stop, and pressing it clears the bit: 0010 becomes 0000.
        m_env->m_sim.SetRegister(1, 0x2501, 0x0010);
        m_panel->OnTimer();
        QCOMPARE(m_panel->Control(CMonitorControlDlg::IDC_JOG_FORWARD)->property("text").toString(),
                 QStringLiteral("Stop jog forward"));
        m_panel->OnJogForward();
        QCOMPARE(m_env->Requests().last(), QStringLiteral("06 2501 0000"));
        // This poll reads the cleared word back, which returns the caption to its first text. The
        // reverse jog then sets bit 5 in a word of zero, giving 0020.
        m_panel->OnTimer();
        QCOMPARE(m_panel->Control(CMonitorControlDlg::IDC_JOG_FORWARD)->property("text").toString(),
                 QStringLiteral("Jog forward"));
        m_panel->OnJogReverse();
        QCOMPARE(m_env->Requests().last(), QStringLiteral("06 2501 0020"));

        // A failed poll also discards the word held from earlier polls. Otherwise the next jog
        // would write back bits that may no longer match the drive.
        m_env->m_sim.InjectFault(1, 0x2501, SimFault::Silent(1));
        m_env->m_sim.ClearLog();
        messages.Clear();
        m_panel->OnTimer();
        QVERIFY(!m_panel->IsPolling());
        QCOMPARE(messages.Texts(), QStringList{"TimeOut!"});
        m_panel->OnJogReverse();
        // no jog write after the failed poll
        QCOMPARE(m_env->Requests(), QStringList{"03 2501 0001"});
        // The time-out is the first message and the refused jog the second, as the list was
        // cleared before the poll.
        QCOMPARE(messages.Texts().size(), 2);
    }

    void jogAfterACommandCarriesTheWordThePanelWrote()
    {
        m_panel->OnTimer();
        // RUN writes 0001 after the last poll, so the polled word is out of date by now. If the
        // jog used it, 0010 would go out and clear the run bit; the panel must keep the word it
        // wrote, giving 0011.
        m_panel->OnCommandButton(CMonitorControlDlg::IDC_RUN);
        m_panel->OnJogForward();
        // the run bit stays set
        QCOMPARE(m_env->Requests().last(), QStringLiteral("06 2501 0011"));
    }

    void setIsCheckedAgainstTheDrivesLimits()
    {
        MessageRecorder messages;
        // The limits count in hundredths, as the entry does once converted: 65000 is 650.00 and
        // 100 is 1.00. The value 700 becomes 70000, above the upper limit, and is refused.
        m_env->m_sim.SetRegister(1, 0x000C, 65000);
        m_env->m_sim.SetRegister(1, 0x000D, 100);
        m_env->m_sim.SetRegister(1, 0x0005, 5);   // the drive takes its frequency from the link
        auto* entry = static_cast<QLineEdit*>(m_panel->Control(CMonitorControlDlg::IDC_FREQUENCY));
        QCOMPARE(entry->text(), QStringLiteral("50.00"));
        entry->setText(QStringLiteral("700"));
        m_panel->OnSet();
        QCOMPARE(messages.Texts(),
                 QStringList{"The value of set frequency beyond the range of frequency upper and lower limit!"});
        entry->setText(QStringLiteral("0.9"));
        m_panel->OnSet();
        // 90 is below the lower limit 100
        QCOMPARE(messages.Texts().size(), 2);
        entry->setText(QStringLiteral("2.5"));
        m_panel->OnSet();
        // Set reads both limits in one request every time before it decides. Two refused values
        // leave two reads alone; 2.5 becomes 250, or 00FA, and is written after the third read.
        QCOMPARE(m_env->Requests(), (QStringList{"03 000C 0002", "03 000C 0002", "03 000C 0002", "06 2502 00FA"}));
        entry->setText(QStringLiteral("0.29"));
        // The lower limit has to drop to zero here, since 28 would be refused against 100.
        m_env->m_sim.SetRegister(1, 0x000D, 0);
        m_panel->OnSet();
        // 0.29 goes out as 28
        QCOMPARE(m_env->Requests().last(), QStringLiteral("06 2502 001C"));
        // The simulated drive has taken the written frequency over into the register that the
        // status monitor displays.
        QCOMPARE(m_env->m_sim.Register(1, 0x2523), 28);
        QCOMPARE(messages.Texts().size(), 2);
    }

    void entryTakesDigitsAndOnePointUpTo1200_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1200") << "1200" << "1200";
        QTest::newRow("1200.00") << "1200.00" << "1200.00";
        // The bound is on the value, with 1200.00 still accepted. A refused text is rejected whole
        // and the entry goes back to 50.00, rather than keeping the part that was valid.
        QTest::newRow("1200.01") << "1200.01" << "50.00";
        QTest::newRow("1201") << "1201" << "50.00";
        QTest::newRow("point first") << ".5" << "50.00";
        QTest::newRow("two points") << "5.0.1" << "50.00";
        QTest::newRow("letter") << "5a" << "50.00";
        // Excess decimals are the exception: they are cut off, not rounded, and the rest is kept.
        // An empty entry is accepted too, so that a user can clear it before typing.
        QTest::newRow("third decimal") << "12.345" << "12.34";
        QTest::newRow("empty") << "" << "";
    }
    void entryTakesDigitsAndOnePointUpTo1200()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto* entry = static_cast<QLineEdit*>(m_panel->Control(CMonitorControlDlg::IDC_FREQUENCY));
        entry->setText(typed);
        QCOMPARE(entry->text(), shown);
        // The panel keeps its own copy of the text, which must follow the entry both when a text
        // is accepted and when it is refused.
        QCOMPARE(m_panel->m_freqText, shown);
    }

    // Digits of other scripts, as an input method commits them over the selected entry: the
    // entry keeps its text, and Set sends that text's value, never the ASCII digits before them.
    void entryRefusesDigitsOfOtherScripts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("1 and a fullwidth 5") << QStringLiteral("1\uFF15");
        QTest::newRow("2 and an Arabic-Indic 5") << QStringLiteral("2\u0665");
        QTest::newRow("all fullwidth") << QStringLiteral("\uFF15\uFF10");
        QTest::newRow("fullwidth decimal") << QStringLiteral("1.\uFF15");
        QTest::newRow("Devanagari") << QStringLiteral("\u0967\u0968");
    }
    void entryRefusesDigitsOfOtherScripts()
    {
        QFETCH(QString, typed);
        MessageRecorder messages;
        m_env->m_sim.SetRegister(1, 0x000C, 65000);
        m_env->m_sim.SetRegister(1, 0x000D, 0);
        auto* entry = static_cast<QLineEdit*>(m_panel->Control(CMonitorControlDlg::IDC_FREQUENCY));
        // Inserting over a selection replaces the text in one step, as a commit from an input
        // method does, and goes through the entry's editing path.
        entry->selectAll();
        entry->insert(typed);
        QCOMPARE(entry->text(), QStringLiteral("50.00"));
        QCOMPARE(m_panel->m_freqText, QStringLiteral("50.00"));
        m_panel->OnSet();
        // The kept text 50.00 is 5000 hundredths, which is 1388 in hex. Had the ASCII 1 of the
        // first row survived alone, 0064 would have been sent.
        QCOMPARE(m_env->Requests(), (QStringList{"03 000C 0002", "06 2502 1388"}));
        QVERIFY(messages.Texts().isEmpty());
    }

    void aFailedPollStopsTheTimerWithItsMessage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Each kind of failure has its own text, but all three end the polling. The kind travels
        // as an int because a test column needs a type known to Qt's meta-object system.
        QTest::newRow("CRC") << int(SimFault::BadCrc) << "CRC parity error!";
        QTest::newRow("time-out") << int(SimFault::Silence) << "TimeOut!";
        QTest::newRow("exception") << int(SimFault::Exception) << "Communication error!";
    }
    void aFailedPollStopsTheTimerWithItsMessage()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        MessageRecorder messages;
        m_env->m_sim.InjectFault(1, 0x2501, SimFault{SimFault::Kind(kind), 0x52, 1});
        m_panel->OnTimer();
        QVERIFY(!m_panel->IsPolling());
        QCOMPARE(messages.Texts(), QStringList{text});
    }

    void anUnpluggedAdapterEndsThePollsAndTheConnectionWithOneMessage()
    {
        MessageRecorder messages;
        // The path is taken before the unplugging because the expected message names the device.
        const QString device = QString::fromStdString(m_env->m_pty.DevicePath());
        m_env->m_pty.SetUnplugAfter(1);
        m_panel->show();
        // This wait runs the event loop, so the failure comes from the panel's own timer and not
        // from a direct call to OnTimer.
        QTRY_VERIFY(!messages.Texts().isEmpty());
        QVERIFY(!m_panel->IsPolling());
        QVERIFY(!m_env->m_frame.m_bConnected);
        QVERIFY(!m_env->m_link.IsOpen());
        // A timer still running would fail again during this wait and add a second message.
        QTest::qWait(300);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The device %1 has gone away: the link is closed.").arg(device)});
    }

    void pollsWhileOnScreenAndOnTheChosenStation()
    {
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        // Two requests show that the timer repeats.
        QTRY_VERIFY(m_env->Requests().size() >= 2);
        m_panel->hide();
        QVERIFY(!m_panel->IsPolling());
        // Clearing after the hide leaves out the earlier polls, so anything logged during the wait
        // would come from a hidden panel.
        m_env->m_sim.ClearLog();
        QTest::qWait(250);
        QVERIFY(m_env->Requests().isEmpty());

        // The list starts at station 1, so index 2 is station 3. The check reads the first byte of
        // the raw request, which carries the station address and is absent from the request texts.
        static_cast<QComboBox*>(m_panel->Control(CMonitorControlDlg::IDC_STATION))->setCurrentIndex(2);
        QCOMPARE(m_panel->m_station, 3);
        m_panel->show();
        QVERIFY(m_panel->IsPolling());
        QTRY_VERIFY(!m_env->m_sim.Log().empty());
        QCOMPARE(int(m_env->m_sim.Log().front().request[0]), 3);
    }

    void showStatusTwiceShowsOneMonitorAndCancelClosesIt()
    {
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_panel->OnStationChange(1);
        m_panel->OnShowStatus();
        CMonitorStatusDlg* status = m_panel->StatusWindow();
        QVERIFY(status);
        // A second call must bring back the same window, not create another one beside it.
        m_panel->OnShowStatus();
        QCOMPARE(m_panel->StatusWindow(), status);
        QVERIFY(status->isVisible());
        // The monitor was opened by a panel, so its own button for opening a panel is disabled and
        // the two cannot open each other in a chain.
        QVERIFY(!status->Control(CMonitorStatusDlg::IDC_SHOW_CONTROL)->isEnabled());
        QCOMPARE(status->m_stationIndex, 1);
        // QRect::right() is the last column inside the rectangle, so one more places the monitor
        // flush against the panel.
        QCOMPARE(status->frameGeometry().left(), m_panel->frameGeometry().right() + 1);
        QCOMPARE(status->frameGeometry().top(), m_panel->frameGeometry().top());

        // QPointer turns null when its object is deleted, which tells hiding from deletion. Cancel
        // on the monitor only hides it, and the next OnShowStatus reuses it; Cancel on the panel
        // deletes it, after which the plain pointer must not be used.
        QPointer<CMonitorStatusDlg> watch(status);
        status->OnCancel();
        QVERIFY(watch && !watch->isVisible());
        m_panel->OnShowStatus();
        QCOMPARE(m_panel->StatusWindow(), status);
        m_panel->OnCancel();
        QVERIFY(!watch);
        QVERIFY(!m_panel->isVisible());
    }

private:
    // Members are destroyed in reverse order, so declaring the environment first keeps it alive
    // longer than the panel even if cleanup is not reached.
    std::unique_ptr<MonitorTestEnv> m_env;
    std::unique_ptr<CMonitorControlDlg> m_panel;
};

// QTEST_MAIN supplies main and the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestMonitorControl)
#include "tst_monitorcontrol.moc"
