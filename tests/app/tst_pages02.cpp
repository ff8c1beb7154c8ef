// The page of group 02 against a simulated drive: the ranges by the project's model, the rule
// that 02-00 stays below the drive's 02-01, the running refusals, the typing filters, and the
// write without the link's pause.
#include "PagesTestEnv.h"

#include <QLabel>
#include <QLineEdit>

using namespace pagestest;

namespace {
// Opens the dialog of group 02 on its single tested page and drives that page's fields and code
// buttons against a simulated drive. Each test prepares the project or the drive's registers, acts
// on the page, then compares three outcomes: the field text, the recorded messages and the
// requests in the simulator's log. A value has to pass the typing filter, the page's range check
// and a rule that reads a partner register before it goes out as a write. The request log is
// cleared just before an action wherever a test counts or lists traffic. The helper here collects
// the shown range texts in a fixed order.
QStringList RangeTexts(const CParamPage& page)
{
    // The ids set the order of the result, and the expected lists in rangesByModel_data follow it.
    // A label missing from the page would be a null pointer here, so the page must own all four.
    QStringList texts;
    for (int id : {1075, 1076, 1077, 1078})
        texts.append(page.findChild<QLabel*>(QStringLiteral("range%1").arg(id))->text());
    return texts;
}
} // namespace

// The environment lives as long as the test object, while Qt Test calls init and cleanup around
// every data row. Registers, stored values and faults set by one row are therefore prepared again
// by the tests that need them, not carried over on purpose.
class TestPages02 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(); }
    void cleanup() { m_env.Stop(); }

    // The four texts stand in the order of RangeTexts. The top column is the upper bound of the
    // first range and the above column is one step of 0.1 past it, as 3.7 and 3.8 for model 1205.
    void rangesByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("above");
        QTest::newRow("1205") << 1205 << QStringList{"0.0~3.7", "0.2~3.8", "170.0~264.0", "0.1~0.8"} << "3.7" << "3.8";
        QTest::newRow("405") << 405 << QStringList{"0~13.5", "0.7~13.6", "323.0~528.0", "0.4~7.4"} << "13.5" << "13.6";
        QTest::newRow("410") << 410 << QStringList{"0.0~2.5", "0.2~2.6", "323.0~528.0", "0.1~0.8"} << "2.5" << "2.6";
        QTest::newRow("1207") << 1207 << QStringList{"0.0~2.5", "0.2~2.6", "170.0~264.0", "0.1~0.8"} << "2.5" << "2.6";
        QTest::newRow("203") << 203 << QStringList{"0.0~17.3", "0.9~17.4", "170.0~264.0", "0.2~4.4"} << "17.3" << "17.4";
    }
    void rangesByModel()
    {
        QFETCH(int, model);
        QFETCH(QStringList, texts);
        QFETCH(QString, top);
        QFETCH(QString, above);
        // The project is replaced before the dialog opens, so the page under test belongs to the
        // model of this row.
        m_env.NewProject(model);
        auto dialog = m_env.Open(2);
        CParamPage* page = dialog->Page(0);
        QCOMPARE(RangeTexts(*page), texts);
        QLineEdit* edit = page->Edit(1034);
        edit->setText(top);
        // setText runs the same filter as typing: the value one step too high is undone and the
        // previous text returns. For model 405 the field goes from 13.5 to 13.6 and back to 13.5.
        edit->setText(above);
        QCOMPARE(edit->text(), top);
        // The recorder starts after the typing, so the last check covers the exchange and the
        // validation of the upper bound itself.
        MessageRecorder messages;
        QVERIFY(page->UpdateData(true) && page->ValidatePage());
        QVERIFY(messages.Texts().isEmpty());
    }

    // A stored value above the model's range stops the commit and every code button.
    void storedValueAboveTheModelRange()
    {
        // The value goes into the project before the page opens, because the typing filter would
        // undo it in the field.
        m_env.Doc()->Entry(2, 0)->setValue = QStringLiteral("3.8");
        auto dialog = m_env.Open(2);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        ScriptedStations stations;
        dialog->OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});
        QVERIFY(dialog->result() != int(QDialog::Accepted));
        // With the log emptied here, the later check for no requests proves that the range check
        // of a code button comes before any traffic, even before the reads.
        m_env.Sim().ClearLog();
        for (int id = 1005; id <= 1012; ++id)
            page->OnCodeButton(id);
        // The count is one message from OK plus eight from the code buttons 1005 to 1012. Buttons
        // of other rows are refused too, because the whole page is checked.
        QCOMPARE(messages.Texts(), QStringList(9, QStringLiteral("Beyond the range!")));
        QVERIFY(m_env.Requests().empty());
        // A refusal leaves the offending text selected, so the user can type over it.
        QCOMPARE(page->Edit(1034)->selectedText(), QStringLiteral("3.8"));
    }

    void noLoadCurrentBelowRatedCurrent()
    {
        // Register values carry one decimal without the point, so 23 stands for 2.3.
        m_env.Sim().SetRegister(1, 0x0201, 23);
        auto dialog = m_env.Open(2);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        ScriptedStations stations;
        const QString rule = QStringLiteral("The value of 02-00 must be less than the value of 02-01!");
        page->Edit(1034)->setText(QStringLiteral("2.2"));
        m_env.Sim().ClearLog();
        page->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // The order matters: the partner register 0x0201 is read last, just before the write, so
        // the comparison uses what the drive holds and not what the page shows.
        QCOMPARE(m_env.ReadRegisters(), (QList<int>{REG_PASSWORD, REG_STATUS_WORD, 0x0D01, 0x0201}));
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x0200, 22));
        messages.Clear();
        // Equality is refused as well: 2.2 gives 22, below 23, and passes, while 2.3 gives 23 and
        // fails.
        page->Edit(1034)->setText(QStringLiteral("2.3"));
        m_env.Sim().ClearLog();
        page->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{rule});
        QVERIFY(m_env.LastWrite().empty());
        // A refused write must not touch the record of the last written text, which still holds
        // the 2.2 sent before.
        QCOMPARE(page->m_writtenText[0], QStringLiteral("2.2"));

        // Now the rule is tried from the other side. The drive's 02-00 is 2.3, so 02-01 fails at
        // 2.3 and passes at 2.4.
        m_env.Sim().SetRegister(1, 0x0200, 23);
        messages.Clear();
        page->Edit(1035)->setText(QStringLiteral("2.3"));
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{rule});
        messages.Clear();
        page->Edit(1035)->setText(QStringLiteral("2.4"));
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});

        // A failed partner read is a communication error.
        messages.Clear();
        // The field still holds the 2.4 that was just accepted, so the failed read of 0x0200 is
        // what stops this press.
        m_env.Sim().InjectFault(1, 0x0200, SimFault::Code(0x52, 1));
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Communication error!")});
    }

    void onlySlipWhileRunning()
    {
        auto dialog = m_env.Open(2);
        CParamPage* page = dialog->Page(0);
        m_env.SetRunning(true);
        MessageRecorder messages;
        ScriptedStations stations;
        for (int id = 1005; id <= 1012; ++id)
            page->OnCodeButton(id);
        // All eight rows are expected to be refused except index 2, which belongs to button 1007,
        // since 1007 - 1005 = 2.
        QStringList expected(8, QStringLiteral("INV is running,please stop it first."));
        expected[2] = QStringLiteral("Write successful!");
        QCOMPARE(messages.Texts(), expected);
    }

    void typingFilters()
    {
        auto dialog = m_env.Open(2);
        CParamPage* page = dialog->Page(0);
        QLineEdit* current = page->Edit(1034);
        current->clear();
        // Keys arrive one by one: 1, then 1., then 1.2 are kept, and the second decimal is
        // dropped.
        QTest::keyClicks(current, QStringLiteral("1.25"));
        QCOMPARE(current->text(), QStringLiteral("1.2"));
        current->setText(QStringLiteral(".5"));
        QCOMPARE(current->text(), QStringLiteral("1.2"));
        QLineEdit* slip = page->Edit(1036);
        // The upper limit itself is accepted first, so that the undo has a known text to return
        // to. The speed and compensation fields below are tried the same way.
        slip->setText(QStringLiteral("200"));
        slip->setText(QStringLiteral("200.1"));
        QCOMPARE(slip->text(), QStringLiteral("200"));
        QLineEdit* speed = page->Edit(1037);
        speed->setText(QStringLiteral("39000"));
        speed->setText(QStringLiteral("39001"));
        QCOMPARE(speed->text(), QStringLiteral("39000"));
        speed->clear();
        QCOMPARE(speed->text(), QString());
        // While it is empty every other integer filter fails its exchange: fill it again.
        speed->setText(QStringLiteral("1710"));
        QLineEdit* compensation = page->Edit(1041);
        compensation->setText(QStringLiteral("100"));
        compensation->setText(QStringLiteral("101"));
        QCOMPARE(compensation->text(), QStringLiteral("100"));
    }

    void writesWithoutThePauseAndToAllDrives()
    {
        auto dialog = m_env.Open(2);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        // WriteParam is called directly, past the checks of the code button. Row and register are
        // not in step: button 1012 is the eighth row, yet its register is 0x020F.
        QVERIFY(page->WriteParam(1012, QStringLiteral("55"), 1));
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x020F, 55));
        QVERIFY(page->WriteParam(1007, QStringLiteral("150.0"), 1));
        QCOMPARE(m_env.Sim().Register(1, 0x0202), 1500);
        QElapsedTimer clock;
        clock.start();
        // Station 0 is the Modbus broadcast address, to which drives send no reply. The call must
        // itself take at least 100 ms, which the clock measures.
        QVERIFY(page->WriteParam(1011, QStringLiteral("60.0"), 0));
        QVERIFY(clock.elapsed() >= 100);
        // Without a reply nothing tells when the simulator has handled the frame, so the register
        // is polled until it shows 600, which is 60.0 with one decimal.
        QTRY_COMPARE(m_env.Sim().Register(1, 0x0206), 600);
        QVERIFY(messages.Texts().isEmpty());
    }

private:
    PagesEnv m_env;
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestPages02)
#include "tst_pages02.moc"
