// The keypad against the simulated drive: the poll and the knob placement, the drag and its
// write, RUN and STOP/RESET, the source lamps, the frequency entry and its filter, the display's
// item keys and the poll's failures.
#include "FreqEdit.h"
#include "KeyPadDlg.h"
#include "KeypadArtwork.h"
#include "MonitorTestEnv.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

// The tests call OnTimer by hand, one call being one poll, and then read the simulator's request
// log. In the log 03 is a read with its first register and count, and 06 a write with its register
// and value. Frequencies travel in hundredths of a hertz. A test that changes a source or a limit
// does so before the tick that has to read it.
class TestKeypad : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<MonitorTestEnv>();
        QVERIFY(m_env->Open());
        DriveSimulator& sim = m_env->m_sim;
        sim.SetRegister(1, 0x0002, 2);      // 00-02 run commands from the link
        sim.SetRegister(1, 0x0005, 5);      // 00-05 frequency from the link
        sim.SetRegister(1, 0x000C, 5000);   // 00-12
        sim.SetRegister(1, 0x000D, 0);      // 00-13
        sim.SetRegister(1, 0x2523, 4167);   // set frequency
        m_keypad = std::make_unique<CKeyPadDlg>();
        // The keypad asks this probe for the state of the left button, so a test can hold and
        // release it without a real mouse.
        m_keypad->SetLeftButtonProbe([this] { return m_leftButton; });
        m_keypad->OnInitDialog();
        // Clears what was sent while opening, so a log starts with the test's own actions.
        sim.ClearLog();
    }
    void cleanup()
    {
        m_keypad.reset();
        m_env.reset();
    }

    void firstTickPlacesThePointerAndKeepsTheEntry()
    {
        QCOMPARE(Entry()->text(), QStringLiteral("0.00"));
        m_keypad->OnTimer();
        // The reads of one poll, in order. Five registers from 0002 include the frequency source
        // at 0005, and two from 000C are the upper and lower limit.
        QCOMPARE(m_env->Requests(), (QStringList{"03 2520 0001", "03 0002 0005", "03 000C 0002", "03 2523 0010"}));
        // The knob goes to where 41.67 Hz lies between 0 and 50.00 Hz, but the entry keeps 0.00:
        // placing the knob does not count as an input.
        QCOMPARE(m_keypad->m_pointer, Keypad::DragTo({261, 193}, 0, 5000).pointer);
        QCOMPARE(Entry()->text(), QStringLiteral("0.00"));
        QVERIFY(!m_keypad->m_bSyncKnob);
        QVERIFY(!m_keypad->m_bDragging);
        QCOMPARE(m_keypad->DisplayText(), QStringLiteral("41.67"));
        QCOMPARE(static_cast<QLabel*>(m_keypad->Control(CKeyPadDlg::IDC_LINE_TEXT_1))->text(), QStringLiteral("0.00 Hz"));
        QCOMPARE(static_cast<QLabel*>(m_keypad->Control(CKeyPadDlg::IDC_LINE_TEXT_1 + 2))->text(), QStringLiteral("311 V"));
    }

    void aDragWritesItsFrequencyWhenTheButtonIsLetGo()
    {
        // The first tick is needed before a drag: it brings in the limits and the sources that the
        // knob works with.
        m_keypad->OnTimer();
        m_leftButton = true;
        m_keypad->OnLButtonDown({232, 193});
        QVERIFY(m_keypad->m_bDragging);
        // A real event through sendEvent, so the handler has to work out the buttons itself. As in
        // Qt's own moves, button() is NoButton and the held one stands in buttons().
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 193), QPointF(200, 193), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_keypad.get(), &move);
        QCOMPARE(Entry()->text(), QStringLiteral("8.33"));
        m_env->m_sim.ClearLog();
        m_keypad->OnTimer();
        QCOMPARE(m_env->Requests().size(), 4);   // still held: only the poll's reads
        m_leftButton = false;
        m_env->m_sim.ClearLog();
        m_keypad->OnTimer();
        // 0x0341 is 833, the 8.33 Hz of the entry. The tick that finds the button released writes
        // first and then makes its four reads, five requests in all.
        QCOMPARE(m_env->Requests().first(), QStringLiteral("06 2502 0341"));
        QCOMPARE(m_env->Requests().size(), 5);
        QVERIFY(!m_keypad->m_bDragging);
        // The written frequency is read back at 2523, where the poll finds the set frequency.
        QCOMPARE(m_env->m_sim.Register(1, 0x2523), 833);
    }

    void aMoveWithoutTheLeftButtonAloneTurnsNothing()
    {
        m_keypad->OnTimer();
        m_keypad->OnLButtonDown({232, 193});
        // The same point gave 8.33 in the drag above; with false for the left button, the move
        // ends the turning and leaves the entry alone.
        m_keypad->OnMouseMove({200, 193}, false);
        QVERIFY(!m_keypad->m_bPointerActive);
        QCOMPARE(Entry()->text(), QStringLiteral("0.00"));
    }

    void aDragEndsWithoutAWriteWhenTheFrequencyIsNotFromTheLink()
    {
        m_env->m_sim.SetRegister(1, 0x0005, 0);
        m_keypad->OnTimer();
        m_leftButton = true;
        m_keypad->OnLButtonDown({232, 193});
        m_keypad->OnMouseMove({260, 193}, true);
        const Keypad::Pointer left = m_keypad->m_pointer;
        m_leftButton = false;
        MessageRecorder messages;
        m_env->m_sim.ClearLog();
        // The first tick ends the drag with the message and sends nothing. The second polls as
        // usual and must not repeat the message, and the knob stays where the drag left it.
        m_keypad->OnTimer();
        m_keypad->OnTimer();
        QCOMPARE(messages.Texts(), QStringList{"Frequency command source selection error!"});
        QCOMPARE(m_env->Requests().size(), 4);   // the second tick's reads, no write
        QVERIFY(m_keypad->IsPolling());
        QCOMPARE(m_keypad->m_pointer, left);
    }

    void aDragEndNeverSendsAFrequencyOutsideTheLimits()
    {
        m_env->m_sim.SetRegister(1, 0x000D, 1000);
        m_keypad->OnTimer();
        m_leftButton = true;
        m_keypad->OnLButtonDown({232, 193});
        m_keypad->OnMouseMove({200, 193}, true);
        // 5.00 Hz is below the lower limit of 10.00 Hz. The entry takes it, as its filter looks at
        // the upper limit only, so the check at the end of the drag has to catch it. What is sent
        // is the entry's value, not the knob's.
        Entry()->setText(QStringLiteral("5"));   // typed while the knob is held
        m_leftButton = false;
        MessageRecorder messages;
        m_env->m_sim.ClearLog();
        m_keypad->OnTimer();
        QCOMPARE(messages.Texts(), QStringList{"Frequency value beyond the range!"});
        QVERIFY(m_env->Requests().isEmpty());
        QVERIFY(!m_keypad->m_bDragging);
    }

    void equalLimitsPlaceTheKnobAtTheLowerEndAndADragSendsThem()
    {
        // With both limits at 10.00 Hz the range has no width, so there is no proportion to place
        // the knob by. It goes to the lower end, and a drag to any point gives 10.00, sent as
        // 0x03E8, which is 1000.
        m_env->m_sim.SetRegister(1, 0x000C, 1000);
        m_env->m_sim.SetRegister(1, 0x000D, 1000);
        m_env->m_sim.SetRegister(1, 0x2523, 1000);
        m_keypad->OnTimer();
        QCOMPARE(m_keypad->m_pointer, Keypad::DragTo({210, 214}, 1000, 1000).pointer);
        m_leftButton = true;
        m_keypad->OnLButtonDown({232, 193});
        m_keypad->OnMouseMove({240, 260}, true);
        QCOMPARE(Entry()->text(), QStringLiteral("10.00"));
        m_leftButton = false;
        m_env->m_sim.ClearLog();
        m_keypad->OnTimer();
        QCOMPARE(m_env->Requests().first(), QStringLiteral("06 2502 03E8"));
    }

    void runAndStopWriteOnlyWhenTheRunBitChanges_data()
    {
        QTest::addColumn<bool>("run");
        QTest::addColumn<int>("word");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("RUN while running") << true << 0x0001 << QStringList{"03 2501 0001"};
        // The word is read first and only its lowest bit changed: 0x0022 becomes 0x0023, and
        // 0x0003 becomes 0x0002 for STOP. If the bit is already right, the read is all that is
        // sent.
        QTest::newRow("RUN while stopped") << true << 0x0022 << QStringList{"03 2501 0001", "06 2501 0023"};
        QTest::newRow("STOP while stopped") << false << 0x0002 << QStringList{"03 2501 0001"};
        QTest::newRow("STOP while running") << false << 0x0003 << QStringList{"03 2501 0001", "06 2501 0002"};
    }
    void runAndStopWriteOnlyWhenTheRunBitChanges()
    {
        QFETCH(bool, run);
        QFETCH(int, word);
        QFETCH(QStringList, requests);
        m_env->m_sim.SetRegister(1, 0x2501, quint16(word));
        if (run)
            m_keypad->OnRun();
        else
            m_keypad->OnStopReset();
        QCOMPARE(m_env->Requests(), requests);
    }

    void keyClicksNeedTheRunSourceOfTheLink()
    {
        MessageRecorder messages;
        // No tick has run yet, so the run source is not known and the click is refused. OnRun
        // itself does not check this, as the test above calls it without a tick.
        m_keypad->OnLButtonDown({70, 270});
        QCOMPARE(messages.Texts(), QStringList{"Run command source selection error!"});
        m_keypad->OnTimer();
        m_env->m_sim.ClearLog();
        m_keypad->OnLButtonDown({70, 270});
        // Lets queued events run before the log is read. A poll may follow, so only the first two
        // requests are compared.
        QCoreApplication::processEvents();
        QCOMPARE(m_env->Requests().mid(0, 2), (QStringList{"03 2501 0001", "06 2501 0001"}));
        QCOMPARE(messages.Texts().size(), 1);
        m_env->m_sim.InjectFault(1, 0x2501, SimFault::Code(0x52, 1));
        m_keypad->OnRun();
        QCOMPARE(messages.Texts().last(), QStringLiteral("Communication error!"));
        // A failed command leaves the poll running, unlike a failed read of the poll itself.
        QVERIFY(m_keypad->IsPolling());
        // The drive refuses the write (data over range) after a good read.
        m_env->m_sim.SetRegister(1, 0x2501, 0);
        // Register 0 makes a write necessary, and the limit 0 makes the drive refuse the value 1.
        // The read succeeds, so the message is the one for the write.
        m_env->m_sim.SetLimit(1, 0x2501, 0);
        m_keypad->OnRun();
        QCOMPARE(messages.Texts().last(), QStringLiteral("Write run command error!"));
    }

    void sourceLampsFollowTheSources()
    {
        m_env->m_sim.SetRegister(1, 0x0005, 0);
        m_keypad->OnTimer();
        QImage face = m_keypad->grab().toImage();
        const QPoint centre(7, 7);
        // The expected colours come from the lamp pictures themselves, at the same offset from
        // their corner as on the face. Both sources are then swapped, so each lamp is seen lit and
        // dark.
        const QRgb lit = KeypadPicture(IDB_SOURCE_LIT).toImage().pixel(centre);
        const QRgb dark = KeypadPicture(IDB_SOURCE_DARK).toImage().pixel(centre);
        QCOMPARE(face.pixel(Keypad::kRunSourceLamp + centre), lit);
        QCOMPARE(face.pixel(Keypad::kFreqSourceLamp + centre), dark);
        m_env->m_sim.SetRegister(1, 0x0002, 1);
        m_env->m_sim.SetRegister(1, 0x0005, 5);
        m_keypad->OnTimer();
        face = m_keypad->grab().toImage();
        QCOMPARE(face.pixel(Keypad::kRunSourceLamp + centre), dark);
        QCOMPARE(face.pixel(Keypad::kFreqSourceLamp + centre), lit);
    }

    void enterSendsAFrequencyWithinTheLimits()
    {
        m_env->m_sim.SetRegister(1, 0x000D, 1000);
        m_keypad->OnTimer();
        MessageRecorder messages;
        // Enter in a QDialog can close it; the spy shows that here it only sends.
        QSignalSpy finished(m_keypad.get(), &QDialog::finished);
        Entry()->setText(QStringLiteral("5"));
        m_env->m_sim.ClearLog();
        QTest::keyClick(Entry(), Qt::Key_Return);
        QCOMPARE(messages.Texts(), QStringList{"Frequency value beyond the range!"});
        QCOMPARE(finished.count(), 0);
        // 0x01F4 is 500, the refused 5.00 Hz. The log is searched, not compared as a whole, as
        // reads of the poll may stand in it.
        QVERIFY(!m_env->Requests().contains(QStringLiteral("06 2502 01F4")));
        Entry()->setText(QStringLiteral("20.5"));
        QTest::keyClick(Entry(), Qt::Key_Return);
        QVERIFY(m_env->Requests().contains(QStringLiteral("06 2502 0802")));
        QVERIFY(Entry()->m_bSent);
        QCOMPARE(messages.Texts().size(), 1);
        m_keypad->OnTimer();
        // The flag lasts until the next tick, which moves the knob to the sent 20.50 Hz.
        QVERIFY(!Entry()->m_bSent);
        QCOMPARE(m_keypad->m_pointer, Keypad::DragTo(Keypad::PlacementPoint(2050, 1000, 5000), 1000, 5000).pointer);
    }

    void entryFilterFollowsTheUpperLimit()
    {
        m_keypad->OnTimer();
        Entry()->setText(QStringLiteral("5"));
        // 56 is above the limit of 50.00 and brings the former text back. Surplus decimals are cut
        // off, not rounded: 12.345 becomes 12.34. A text that begins with the point is refused
        // whole.
        Entry()->setText(QStringLiteral("56"));
        QCOMPARE(Entry()->text(), QStringLiteral("5"));
        Entry()->setText(QStringLiteral("50.001"));
        QCOMPARE(Entry()->text(), QStringLiteral("50.00"));
        Entry()->setText(QStringLiteral("12.345"));
        QCOMPARE(Entry()->text(), QStringLiteral("12.34"));
        Entry()->setText(QStringLiteral(".5"));
        QCOMPARE(Entry()->text(), QStringLiteral("12.34"));
    }

    // Digits of other scripts committed over the entry leave it as it was; the frequency sent is
    // the one it shows.
    void entryRefusesDigitsOfOtherScripts()
    {
        m_keypad->OnTimer();
        Entry()->setText(QStringLiteral("20.5"));
        for (const char16_t* typed : {u"1\uFF15", u"2\u0665", u"\uFF15\uFF10", u"1.\uFF15", u"\u0967"}) {
            // The insert replaces the whole selection, so the filter must bring back the former
            // text; dropping just the foreign digit would leave "1" in the first case.
            Entry()->selectAll();
            Entry()->insert(QString::fromUtf16(typed));
            QCOMPARE(Entry()->text(), QStringLiteral("20.5"));
        }
        m_env->m_sim.ClearLog();
        MessageRecorder messages;
        Entry()->SendFrequency();
        QCOMPARE(m_env->Requests(), QStringList{QStringLiteral("06 2502 0802")});
        QVERIFY(messages.Texts().isEmpty());
    }

    void upAndDownWalkTheDisplayItemsRound()
    {
        m_keypad->OnTimer();
        auto* list = static_cast<QComboBox*>(m_keypad->Control(CKeyPadDlg::IDC_DISPLAY_ITEM));
        QCOMPARE(list->count(), 11);
        QCOMPARE(list->itemText(8), QStringLiteral("Output Power"));
        // Down goes one index back, from 0 round to 10, and Up goes one forward, round to 0 again.
        m_keypad->OnDown();
        QCOMPARE(list->currentIndex(), 10);
        QVERIFY(Entry()->isEnabled());
        m_keypad->OnUp();
        QCOMPARE(list->currentIndex(), 0);
        list->setCurrentIndex(3);
        QVERIFY(!Entry()->isEnabled());
        // The value shows without another tick: it comes from the data of the last poll.
        QCOMPARE(m_keypad->DisplayText(), QStringLiteral("311"));
    }

    void leavingTheEntryForAnotherControlSendsItsFrequency()
    {
        m_keypad->OnTimer();
        m_keypad->show();
        // A widget gets the focus only in the active window, and without it there would be no
        // focus to leave.
        QVERIFY(QTest::qWaitForWindowActive(m_keypad.get()));
        Entry()->setFocus();
        QTRY_VERIFY(Entry()->hasFocus());
        Entry()->setText(QStringLiteral("12.5"));
        m_env->m_sim.ClearLog();
        m_keypad->Control(CKeyPadDlg::IDC_STATION)->setFocus();
        // 0x04E2 is 1250, the 12.50 Hz typed.
        QTRY_VERIFY(m_env->Requests().contains(QStringLiteral("06 2502 04E2")));
    }

    void pollsOnlyWhileOnScreen()
    {
        m_keypad->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_keypad.get()));
        // Here the keypad's own timer does the polling; four requests are one full poll.
        QTRY_VERIFY(m_env->Requests().size() >= 4);
        m_keypad->hide();
        QVERIFY(!m_keypad->IsPolling());
        m_env->m_sim.ClearLog();
        QTest::qWait(250);
        QVERIFY(m_env->Requests().isEmpty());
    }

    void aFailedPollReadStopsThePollWithItsMessage()
    {
        MessageRecorder messages;
        // One read goes unanswered, the third of the poll, so the monitor data after it is never
        // fetched.
        m_env->m_sim.InjectFault(1, 0x000C, SimFault::Silent(1));
        m_keypad->OnTimer();
        QVERIFY(!m_keypad->IsPolling());
        QCOMPARE(messages.Texts(), QStringList{"TimeOut!"});
        QVERIFY(!m_keypad->m_pMonitorData);
    }

private:
    // Asked anew each time, as every test has a keypad of its own.
    CFreqEdit* Entry() const { return m_keypad->FrequencyEntry(); }

    std::unique_ptr<MonitorTestEnv> m_env;
    std::unique_ptr<CKeyPadDlg> m_keypad;
    // The button state behind the probe. It outlasts the keypad, so a test that presses the button
    // also lets it go.
    bool m_leftButton = false;
};

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
