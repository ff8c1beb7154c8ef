// The pages of group 00 against a simulated drive: the request bytes, the drive reads a single
// write makes and their order, the run-source rule of 00-01, the pair checks of the run command
// and frequency sources against the drive, the running and read-only refusals, the ranges and
// the commit of the read-only 00-08.
#include "PagesTestEnv.h"
#include "StringIds.h"

#include <QComboBox>
#include <QLineEdit>

using namespace pagestest;

namespace {
// The last of the reads that drivesReadsInOrder expects before any partner value, so its absence
// from the log shows that a write stopped earlier.
constexpr quint16 kVersion = 0x0D01;
}

// Qt Test calls init and cleanup around each test and each data row, so each case has its own
// Start and Stop. Button 1005 + r belongs to row r of a page, and the register is the parameter
// number: r on the first page, 10 + r on the second, 20 + r on the third.
class TestPages00 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(); }
    void cleanup() { m_env.Stop(); }

    void requestBytes()
    {
        auto dialog = m_env.Open(0);
        CParamPage* page = dialog->Page(1);
        MessageRecorder messages;
        ScriptedStations stations;
        // The edits of this page are one off from the buttons: edit 1034 belongs to the second
        // row, 00-11, and so goes with button 1006 and register 0x000B.
        page->Edit(1034)->setText(QStringLiteral("12.34"));
        page->OnCodeButton(1006);
        // Two decimals are scaled by 100: 12.34 becomes 1234 = 0x04D2. The last two bytes are the
        // Modbus CRC, low byte first.
        QCOMPARE(m_env.LastWrite(), Bytes({0x01, 0x06, 0x00, 0x0B, 0x04, 0xD2, 0x7A, 0x95}));
        page->Edit(1037)->setText(QStringLiteral("3600.0"));
        page->OnCodeButton(1009);
        // One decimal is scaled by 10: 3600.0 becomes 36000 = 0x8CA0. That is above 32767, so the
        // value has to be handled as an unsigned 16-bit number.
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x000E, 0x8CA0));
        CParamPage* page0020 = dialog->Page(2);
        page0020->Edit(1034)->setText(QStringLiteral("25.5"));
        page0020->OnCodeButton(1005);
        // 25.5 becomes 255 = 0x00FF, sent to register 20 = 0x0014.
        QCOMPARE(m_env.LastWrite(), Bytes({0x01, 0x06, 0x00, 0x14, 0x00, 0xFF, 0x89, 0x8E}));
        // Exactly one message for each of the three writes; an extra warning would fail the
        // comparison as well.
        QCOMPARE(messages.Texts(), QStringList(3, QStringLiteral("Write successful!")));
        QCOMPARE(page0020->m_writtenText[0], QStringLiteral("25.5"));
        QVERIFY(page0020->m_written[0]);
    }

    // Password, running state, the drive's 00-02, the version, then the partner value; for a
    // frequency source the partner is read once more inside the write.
    void drivesReadsInOrder_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<int>>("reads");
        const QList<int> common = {REG_PASSWORD, REG_STATUS_WORD, 0x0002, kVersion};
        // 00-00 and 00-09 have no partner, so their reads end at the version.
        QTest::newRow("00-00") << 1005 << common;
        QTest::newRow("00-02") << 1007 << common + QList<int>{0x0003};
        QTest::newRow("00-03") << 1008 << common + QList<int>{0x0002};
        QTest::newRow("00-05") << 1010 << common + QList<int>{0x0006, 0x0006};
        QTest::newRow("00-06") << 1011 << common + QList<int>{0x0005, 0x0005};
        QTest::newRow("00-09") << 1014 << common;
    }
    void drivesReadsInOrder()
    {
        QFETCH(int, button);
        QFETCH(QList<int>, reads);
        // These drive values keep the pair checks quiet: 00-02 goes out as 0 against a partner of
        // 1, 00-05 as 4 against 3, and 00-06 as 5 against 2.
        m_env.Sim().SetRegister(1, 0x0003, 1);
        m_env.Sim().SetRegister(1, 0x0005, 2);
        m_env.Sim().SetRegister(1, 0x0006, 3);
        auto dialog = m_env.Open(0);
        CParamPage* page = dialog->Page(0);
        page->Combo(1027)->setCurrentIndex(0);
        page->Combo(1028)->setCurrentIndex(2);
        page->Combo(1030)->setCurrentIndex(4);
        page->Combo(1031)->setCurrentIndex(5);
        MessageRecorder messages;
        ScriptedStations stations;
        // Cleared after the dialog is open, so the log holds only the requests of this one write.
        m_env.Sim().ClearLog();
        page->OnCodeButton(button);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(m_env.ReadRegisters(), reads);
        const int row = button - 1005;
        // On the first page the row is also the register: button 1010 gives row 5 and register
        // 0x0005. The value must match the text the page keeps as written.
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, quint16(row), quint16(page->m_writtenText[size_t(row)].toInt())));
        // The version is kept as a float, so it is compared within a tolerance.
        QVERIFY(qAbs(m_env.Doc()->m_driveVersion - 1.234f) < 1e-4f);
    }

    void aFailedReadEndsTheWrite()
    {
        auto dialog = m_env.Open(0);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        ScriptedStations stations;
        // The fault hits the third of the four common reads. The write must end there: the version
        // is not read and nothing is sent.
        m_env.Sim().InjectFault(1, 0x0002, SimFault::Silent(1));
        m_env.Sim().ClearLog();
        page->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Communication error!")});
        QVERIFY(m_env.LastWrite().empty());
        QVERIFY(!m_env.ReadRegisters().contains(kVersion));

        messages.Clear();
        page->Combo(1030)->setCurrentIndex(1);
        // Here the page's own read of the partner fails, the first of the two. It reports a
        // communication error, whereas a silent drive at the second read, inside WriteParam, gives
        // a timeout.
        m_env.Sim().InjectFault(1, 0x0006, SimFault::Silent(1));
        page->OnCodeButton(1010);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Communication error!")});
        QVERIFY(m_env.LastWrite().empty());
    }

    // The pairs are checked against the drive's partner, not against the project.
    void pairsMustDifferFromTheDrive_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("partnerRegister");
        QTest::addColumn<int>("partnerCombo");
        QTest::addColumn<QString>("message");
        // WriteParam words its own refusal slightly differently, \"can't be same!\", so the text
        // tells which of the two checks refused.
        const QString text = QStringLiteral("The value of parameter %1 and %2 can't be the same!");
        QTest::newRow("00-02") << 1007 << 1027 << 0x0003 << 1028 << text.arg(QLatin1String("00-02"), QLatin1String("00-03"));
        QTest::newRow("00-03") << 1008 << 1028 << 0x0002 << 1027 << text.arg(QLatin1String("00-03"), QLatin1String("00-02"));
        QTest::newRow("00-05") << 1010 << 1030 << 0x0006 << 1031 << text.arg(QLatin1String("00-05"), QLatin1String("00-06"));
        QTest::newRow("00-06") << 1011 << 1031 << 0x0005 << 1030 << text.arg(QLatin1String("00-06"), QLatin1String("00-05"));
    }
    void pairsMustDifferFromTheDrive()
    {
        QFETCH(int, button);
        QFETCH(int, combo);
        QFETCH(int, partnerRegister);
        QFETCH(int, partnerCombo);
        QFETCH(QString, message);
        const int row = button - 1005;
        // The drive's partner holds 2, the very value the page is about to send.
        m_env.Sim().SetRegister(1, quint16(partnerRegister), 2);
        auto dialog = m_env.Open(0);
        CParamPage* page = dialog->Page(0);
        // The project's partner differs; the drive's is the same.
        page->Combo(combo)->setCurrentIndex(2);
        page->Combo(partnerCombo)->setCurrentIndex(0);
        // A marker no write would produce: if it survives, the refusal left the record of the last
        // written text alone.
        page->m_writtenText[size_t(row)] = QStringLiteral("kept");
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        page->OnCodeButton(button);
        QCOMPARE(messages.Texts(), QStringList{message});
        QVERIFY(m_env.LastWrite().empty());
        QCOMPARE(page->m_writtenText[size_t(row)], QStringLiteral("kept"));

        messages.Clear();
        // 1 differs from the drive's 2, so the same button now goes through and the drive's
        // register takes the value.
        page->Combo(combo)->setCurrentIndex(1);
        page->OnCodeButton(button);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(m_env.Sim().Register(1, quint16(row)), 1);
    }

    // The check inside the write compares the text to be sent with the drive's partner text.
    void writeParamChecksTheFrequencySourcesAgain()
    {
        m_env.Sim().SetRegister(1, 0x0006, 3);
        auto dialog = m_env.Open(0);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        m_env.Sim().ClearLog();
        // Called directly with the button id, the text and the station, WriteParam skips the
        // password, running state, run source and version reads. The log therefore holds just the
        // one read of the partner, 0x0006.
        QVERIFY(!page->WriteParam(1010, QStringLiteral("3"), 1));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The value of parameter 00-05 and 00-06 can't be same!")});
        QVERIFY(m_env.LastWrite().empty());
        QCOMPARE(m_env.Requests(), (std::vector<std::vector<quint8>>{Request(1, kRead, 0x0006, 1)}));

        messages.Clear();
        // A drive that stays silent gives a bare timeout; a reply with a fault code, as in the
        // next case, is reported with the station number and the reason.
        m_env.Sim().InjectFault(1, 0x0005, SimFault::Silent(1));
        QVERIFY(!page->WriteParam(1011, QStringLiteral("4"), 1));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TimeOut!")});
        messages.Clear();
        m_env.Sim().InjectFault(1, 0x0005, SimFault::Code(0x52, 1));
        QVERIFY(!page->WriteParam(1011, QStringLiteral("4"), 1));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Station Num 1\nAddress Error ")});
        messages.Clear();
        // The injected fault was good for one request, so this read succeeds. WriteParam stays
        // silent on success; the success message seen in the other tests comes with OnCodeButton.
        QVERIFY(page->WriteParam(1011, QStringLiteral("4"), 1));
        QCOMPARE(m_env.Sim().Register(1, 0x0006), 4);
        QVERIFY(messages.Texts().isEmpty());
    }

    void directionOnlyWhileTheKeypadRuns()
    {
        // A run source of 1 in the drive's 00-02 blocks the direction, 0 lets it through.
        m_env.Sim().SetRegister(1, 0x0002, 1);
        auto dialog = m_env.Open(0);
        CParamPage* page = dialog->Page(0);
        page->Combo(1026)->setCurrentIndex(1);
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{LoadString(IDS_RUN_SOURCE_NOT_KEYPAD)});
        // A missing string would make both sides of the comparison above empty and equal, so the
        // text must also be non-empty.
        QVERIFY(!messages.Texts().front().isEmpty());
        QVERIFY(m_env.LastWrite().empty());
        // The frame's run source takes the value read from the drive even when the write is
        // refused: 1 here, 0 after the second try.
        QCOMPARE(m_env.Frame()->m_runSource, 1);

        messages.Clear();
        m_env.Sim().SetRegister(1, 0x0002, 0);
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(m_env.Sim().Register(1, 0x0001), 1);
        QCOMPARE(m_env.Frame()->m_runSource, 0);
    }

    void runningAndReadOnlyRefusals()
    {
        auto dialog = m_env.Open(0);
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.SetRunning(true);
        CParamPage* page0000 = dialog->Page(0);
        // 00-08 is refused before any station is asked for.
        m_env.Sim().ClearLog();
        page0000->OnCodeButton(1013);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The parameter read only!")});
        QVERIFY(m_env.Requests().empty());
        messages.Clear();
        // Nine buttons remain without 1013. 00-00 may be written while the drive runs; the other
        // eight are refused.
        for (int id = 1005; id <= 1014; ++id) {
            if (id != 1013)
                page0000->OnCodeButton(id);
        }
        QStringList expected = QStringList{QStringLiteral("Write successful!")}
                               + QStringList(8, QStringLiteral("INV is running,please stop it first."));
        QCOMPARE(messages.Texts(), expected);

        messages.Clear();
        CParamPage* page0010 = dialog->Page(1);
        for (int id = 1005; id <= 1014; ++id)
            page0010->OnCodeButton(id);
        // 00-10 to 00-12 are refused while the drive runs, 00-13 to 00-19 are written. The list
        // also fixes the order, as the buttons are pressed from the top down.
        expected = QStringList(3, QStringLiteral("INV is running,please stop it first."))
                   + QStringList(7, QStringLiteral("Write successful!"));
        QCOMPARE(messages.Texts(), expected);

        // 00-20 never asks for the running state.
        messages.Clear();
        m_env.Sim().ClearLog();
        dialog->Page(2)->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QVERIFY(!m_env.ReadRegisters().contains(REG_STATUS_WORD));
    }

    void rangesOfTheFrequencies()
    {
        auto dialog = m_env.Open(0, 12);
        CParamPage* page = dialog->Page(1);
        MessageRecorder messages;
        ScriptedStations stations;
        // All three frequencies are set to zero, but it is 00-12, edit 1035, that is out of range:
        // the focus goes there, and 00-11 may stay at 0.00 in the valid case below.
        page->Edit(1034)->setText(QStringLiteral("0.00"));
        page->Edit(1036)->setText(QStringLiteral("0.00"));
        page->Edit(1035)->setText(QStringLiteral("0.00"));
        dialog->OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});
        QVERIFY(dialog->result() != int(QDialog::Accepted));
        // A window that is not active holds no keyboard focus, so the check is waived then.
        QVERIFY(page->Edit(1035)->hasFocus() || !dialog->isActiveWindow());
        messages.Clear();
        m_env.Sim().ClearLog();
        // The single write checks the range before it talks to the drive, so not even the password
        // is read.
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});
        QVERIFY(m_env.Requests().empty());

        // The lowest and the highest values that pass: 0.01 for 00-12 and 598.99 for 00-13.
        page->Edit(1035)->setText(QStringLiteral("0.01"));
        page->Edit(1036)->setText(QStringLiteral("598.99"));
        messages.Clear();
        QVERIFY(page->UpdateData(true) && page->ValidatePage());
        // A stored 599.00 (the typing filter takes it back when typed).
        page->Edit(1036)->blockSignals(true);
        page->Edit(1036)->setText(QStringLiteral("599.00"));
        page->Edit(1036)->blockSignals(false);
        QVERIFY(page->UpdateData(true) && !page->ValidatePage());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});

        // Typing 599 into the empty 00-13 field leaves 59.
        QLineEdit* edit = page->Edit(1036);
        edit->clear();
        // One key at a time, since the filter judges the text after each: 5 and 59 stay, 599 is
        // taken back.
        for (const char* key : {"5", "9", "9"})
            QTest::keyClicks(edit, QLatin1String(key));
        QCOMPARE(edit->text(), QStringLiteral("59"));
    }

    void commitRewritesTheReadOnlyRow()
    {
        // Stored without decimals on purpose, so that the page's formatting changes the text
        // though the number stays the same.
        m_env.Doc()->Entry(0, 8)->setValue = QStringLiteral("5");
        auto dialog = m_env.Open(0);
        QCOMPARE(dialog->Page(0)->Edit(1034)->text(), QStringLiteral("5.00"));
        QVERIFY(!dialog->Page(0)->Edit(1034)->isEnabled());
        MessageRecorder messages;
        dialog->OnOK();
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_env.Doc()->Entry(0, 8)->setValue, QStringLiteral("5.00"));
        // The disabled row is committed too: 5 becomes 5.00 and gets a change mark, while its
        // neighbour 00-07, untouched, gets none.
        QCOMPARE(m_env.Doc()->m_changed[0][8], 1);
        QCOMPARE(m_env.Doc()->m_changed[0][7], 0);
    }

private:
    PagesEnv m_env;
};

QTEST_MAIN(TestPages00)
#include "tst_pages00.moc"
