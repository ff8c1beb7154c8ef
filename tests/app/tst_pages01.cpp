// The pages of group 01 against a simulated drive: the request bytes, the range of 01-01 by the
// voltage class, the rule that points are written only while the drive's 01-00 is 7, the
// point-order rules against the drive's own points, the running refusals, and the click tracking
// that gives the number pad its target.
#include "PagesTestEnv.h"

#include "M380View.h"
#include "RowLabel.h"
#include "SmallKeyboardDlg.h"
#include "group01/Page0100.h"

#include <QLabel>
#include <QLineEdit>

using namespace pagestest;

// Ids run in step here: row r has edit 1034 + r and button 1005 + r, and its register is 0x0100 +
// r on the first page and 0x010A + r on the second. Each test and each data row gets its own Start
// and Stop.
class TestPages01 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(); }
    void cleanup() { m_env.Stop(); }

    void requestBytes_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<quint8>>("request");
        // The scale follows the decimals of the row: 7 stays 7, 220.0 becomes 2200 = 0x0898 and
        // 60.00 becomes 6000 = 0x1770. On the second page 10.0 becomes 100 = 0x0064, 8192 stays
        // 0x2000 and 1.30 becomes 130 = 0x0082.
        QTest::newRow("01-00 = 7") << 0 << 1034 << "7" << Bytes({0x01, 0x06, 0x01, 0x00, 0x00, 0x07, 0xC9, 0xF4});
        QTest::newRow("01-01 = 220.0") << 0 << 1035 << "220.0" << Bytes({0x01, 0x06, 0x01, 0x01, 0x08, 0x98, 0xDF, 0x9C});
        QTest::newRow("01-02 = 60.00") << 0 << 1036 << "60.00" << Bytes({0x01, 0x06, 0x01, 0x02, 0x17, 0x70, 0x27, 0xE2});
        QTest::newRow("01-02 = 12.34") << 0 << 1036 << "12.34" << Request(1, kWrite, 0x0102, 1234);
        QTest::newRow("01-10 = 10.0") << 1 << 1034 << "10.0" << Bytes({0x01, 0x06, 0x01, 0x0A, 0x00, 0x64, 0xA9, 0xDF});
        QTest::newRow("01-13 = 8192") << 1 << 1037 << "8192" << Bytes({0x01, 0x06, 0x01, 0x0D, 0x20, 0x00, 0x00, 0x35});
        QTest::newRow("01-18 = 1.30") << 1 << 1042 << "1.30" << Bytes({0x01, 0x06, 0x01, 0x12, 0x00, 0x82, 0xA8, 0x52});
    }
    void requestBytes()
    {
        QFETCH(int, tab);
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(std::vector<quint8>, request);
        // Without 7 in the drive's 01-00 the rows from 01-02 on would be refused before any write.
        m_env.Sim().SetRegister(1, 0x0100, 7);
        auto dialog = m_env.Open(1);
        CParamPage* page = dialog->Page(tab);
        page->Edit(edit)->setText(text);
        MessageRecorder messages;
        ScriptedStations stations;
        // Edit 1036 gives button 1007, the third row.
        page->OnCodeButton(1005 + edit - 1034);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(m_env.LastWrite(), request);
    }

    // A point goes out only while the drive's own 01-00 is 7; the read is 01 03 01 00 00 01 85 F6.
    void pointsNeedTheCustomCurve()
    {
        m_env.Sim().SetRegister(1, 0x0100, 1);
        auto dialog = m_env.Open(1);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        // Buttons 1007 to 1014 are the eight points 01-02 to 01-09; each press must give its own
        // refusal.
        for (int id = 1007; id <= 1014; ++id)
            page->OnCodeButton(id);
        QCOMPARE(messages.Texts(),
                 QStringList(8, QStringLiteral("when 01-00=7,the parameter can be writed into inverter!")));
        QVERIFY(m_env.LastWrite().empty());
        // The last request is the read of 01-00, so the refusal rests on the drive's answer and
        // nothing follows it.
        QVERIFY(m_env.Requests().back() == Bytes({0x01, 0x03, 0x01, 0x00, 0x00, 0x01, 0x85, 0xF6}));
        QCOMPARE(page->m_writtenText[2], QString());

        messages.Clear();
        // Sending 7 with the page's own button changes the drive's register, which is what unlocks
        // the points afterwards.
        page->Edit(1034)->setText(QStringLiteral("7"));
        page->OnCodeButton(1005);
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList(2, QStringLiteral("Write successful!")));
        // The drive's 01-00 is now 7.
        messages.Clear();
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});

        // A failed read of 01-00 reports without a station prefix.
        messages.Clear();
        m_env.Sim().InjectFault(1, 0x0100, SimFault::Silent(1));
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TimeOut!")});
        messages.Clear();
        // A reply with a fault code, unlike silence, is reported with the station number.
        m_env.Sim().InjectFault(1, 0x0100, SimFault::Code(0x51, 1));
        page->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Station Num 1\nFunction Code Error ")});
    }

    void pointOrderAgainstTheDrive_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        // The registers of the neighbours, in the order they are read: a point at either end of
        // its chain has one neighbour, a point in the middle has two.
        QTest::addColumn<QList<int>>("pointReads");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("Write successful!");
        const QString rule0406 = QStringLiteral("when 01-04>=01-06,the parameter can be writed into inverter!");
        const QString rule040608 = QStringLiteral("when 01-04>=01-06>=01-08,the parameter can be writed into inverter!");
        const QList<int> around06 = {0x0104, 0x0108};
        // The drive holds 12.34 in 01-06. An equal 01-04 is allowed, and 12.33, one step lower, is
        // refused.
        QTest::newRow("01-04 = 12.34") << 1038 << "12.34" << QList<int>{0x0106} << ok;
        QTest::newRow("01-04 = 12.33") << 1038 << "12.33" << QList<int>{0x0106} << rule0406;
        // 01-06 must lie between the drive's 01-08 and 01-04, that is 1.50 to 50.00 with both ends
        // allowed; 1.49 and 50.01 each miss by one step.
        QTest::newRow("01-06 = 50.00") << 1040 << "50.00" << around06 << ok;
        QTest::newRow("01-06 = 1.50") << 1040 << "1.50" << around06 << ok;
        QTest::newRow("01-06 = 50.01") << 1040 << "50.01" << around06 << rule040608;
        QTest::newRow("01-06 = 1.49") << 1040 << "1.49" << around06 << rule040608;
        // The odd-numbered points form a chain of their own, 01-05 >= 01-07 >= 01-09, with one
        // decimal. The drive's 01-07 is 20.0, so 20.0 passes and 19.9 does not.
        QTest::newRow("01-05 = 20.0") << 1039 << "20.0" << QList<int>{0x0107} << ok;
        QTest::newRow("01-05 = 19.9")
            << 1039 << "19.9" << QList<int>{0x0107}
            << QStringLiteral("when 01-05>=01-07,the parameter can be writed into inverter!");
        // Above the drive's 01-05 of 30.0 by one step.
        QTest::newRow("01-07 = 30.1")
            << 1041 << "30.1" << QList<int>{0x0105, 0x0109}
            << QStringLiteral("when 01-05>=01-07>=01-09,the parameter can be writed into inverter!");
        // The lower end of the chain: 12.35 exceeds the drive's 01-06 of 12.34.
        QTest::newRow("01-08 = 12.35")
            << 1042 << "12.35" << QList<int>{0x0106}
            << QStringLiteral("when 01-06>=01-08,the parameter can be writed into inverter!");
        QTest::newRow("01-09 = 20.1")
            << 1043 << "20.1" << QList<int>{0x0107}
            << QStringLiteral("when 01-07>=01-09,the parameter can be writed into inverter!");
        QTest::newRow("01-09 = 20.0") << 1043 << "20.0" << QList<int>{0x0107} << ok;
    }
    void pointOrderAgainstTheDrive()
    {
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(QList<int>, pointReads);
        QFETCH(QString, message);
        // Raw register values: 5000, 1234 and 150 stand for 50.00, 12.34 and 1.50 in the even
        // points; 300, 200 and 100 stand for 30.0, 20.0 and 10.0 in the odd ones. 01-00 is 7, so
        // only the order rules can refuse.
        for (const auto& [reg, value] : std::vector<std::pair<quint16, quint16>>{
                 {0x0100, 7}, {0x0104, 5000}, {0x0105, 300}, {0x0106, 1234}, {0x0107, 200}, {0x0108, 150}, {0x0109, 100}})
            m_env.Sim().SetRegister(1, reg, value);
        auto dialog = m_env.Open(1);
        CParamPage* page = dialog->Page(0);
        // The page's own values of the neighbours play no part.
        for (int other : {1038, 1039, 1040, 1041, 1042, 1043})
            page->Edit(other)->setText(QStringLiteral("0.5"));
        // Set after the loop, which fills this edit as well.
        page->Edit(edit)->setText(text);
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        page->OnCodeButton(1005 + edit - 1034);
        QCOMPARE(messages.Texts(), QStringList{message});
        // Password, running state, version and 01-00 come first, then the neighbours. Unlike group
        // 00, the drive's 00-02 is not among the reads.
        QCOMPARE(m_env.ReadRegisters(), QList<int>({REG_PASSWORD, REG_STATUS_WORD, 0x0D01, 0x0100}) + pointReads);
        const int row = edit - 1034;
        if (message == QStringLiteral("Write successful!")) {
            QCOMPARE(page->m_writtenText[size_t(row)], text);
        } else {
            // A refused point leaves no trace: nothing goes to the drive, and the page records
            // neither a text nor a mark as written.
            QVERIFY(m_env.LastWrite().empty());
            QCOMPARE(page->m_writtenText[size_t(row)], QString());
            QVERIFY(!page->m_written[size_t(row)]);
        }
    }

    void aFailedPointReadIsACommunicationError()
    {
        m_env.Sim().SetRegister(1, 0x0100, 7);
        auto dialog = m_env.Open(1);
        CParamPage* page = dialog->Page(0);
        page->Edit(1040)->setText(QStringLiteral("1"));
        MessageRecorder messages;
        ScriptedStations stations;
        // 01-08 is the second neighbour read for 01-06, so the first read has succeeded and the
        // write must still stop. A damaged point read gives the general message, whereas a failed
        // read of 01-00 names its reason.
        m_env.Sim().InjectFault(1, 0x0108, SimFault::Crc(1));
        page->OnCodeButton(1011);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Communication error!")});
        QVERIFY(m_env.LastWrite().empty());
        // The refused row keeps its rewritten text.
        QCOMPARE(page->m_textValue[6], QStringLiteral("1.00"));
    }

    void maximumVoltageByClass_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("range");
        // The values bracket the range by one step: for 323.0~528.0, 528.0 is accepted, 528.1 lies
        // above and 322.9 below.
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("above");
        QTest::addColumn<QString>("below");
        QTest::newRow("400 V model 403") << 403 << "323.0~528.0" << "528.0" << "528.1" << "322.9";
        QTest::newRow("200 V model 1205") << 1205 << "170.0~264.0" << "264.0" << "264.1" << "169.9";
        QTest::newRow("200 V model 208") << 208 << "170.0~264.0" << "264.0" << "264.1" << "169.9";
        QTest::newRow("200 V model 1207") << 1207 << "170.0~264.0" << "264.0" << "264.1" << "169.9";
        QTest::newRow("400 V model 410") << 410 << "323.0~528.0" << "528.0" << "528.1" << "322.9";
        QTest::newRow("small model 1102") << 1102 << "170.0~264.0" << "264.0" << "264.1" << "169.9";
        QTest::newRow("400 V model 401") << 401 << "323.0~528.0" << "528.0" << "528.1" << "322.9";
    }
    void maximumVoltageByClass()
    {
        QFETCH(int, model);
        QFETCH(QString, range);
        QFETCH(QString, top);
        QFETCH(QString, above);
        QFETCH(QString, below);
        // The project has to change before the dialog opens, as the page shows the range of the
        // current model's class.
        m_env.NewProject(model);
        auto dialog = m_env.Open(1);
        CParamPage* page = dialog->Page(0);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("range1075"))->text(), range);
        QLineEdit* edit = page->Edit(1035);
        edit->setText(top);
        QCOMPARE(edit->text(), top);
        // setText triggers the typing filter, which puts the last accepted text back, so the top
        // value is still there for the write below.
        edit->setText(above);
        QCOMPARE(edit->text(), top);
        MessageRecorder messages;
        ScriptedStations stations;
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // The added 0.5 rounds before the cast cuts off the fraction: 528.0 gives 5280.
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x0101, quint16(top.toDouble() * 10 + 0.5)));
        messages.Clear();
        // The lower limit is not enforced while typing, where it would refuse the first digit of
        // any valid number. It shows only when the page is checked, after UpdateData has taken in
        // the text.
        edit->setText(below);
        QVERIFY(page->UpdateData(true));
        QVERIFY(!page->ValidatePage());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});
    }

    // A stored 01-01 outside the class's range stops every single write of the page and the commit.
    void storedVoltageOutsideTheClassStopsThePage()
    {
        // 380.0 lies inside 323.0~528.0 but outside 170.0~264.0, so the test relies on Start's
        // project being of a class with the lower range.
        m_env.Doc()->Entry(1, 1)->setValue = QStringLiteral("380.0");
        // Opened at position 12, on the second tab, so that the commit has to switch back to the
        // first page, where the fault is.
        auto dialog = m_env.Open(1, 12);
        QCOMPARE(dialog->ShownTab(), 1);
        MessageRecorder messages;
        ScriptedStations stations;
        dialog->OnOK();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});
        QCOMPARE(dialog->ShownTab(), 0);
        messages.Clear();
        m_env.Sim().ClearLog();
        // 01-00 itself is valid, but the whole page is checked before a single write, so the bad
        // 01-01 below it stops the press without a request.
        dialog->Page(0)->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Beyond the range!")});
        QVERIFY(m_env.Requests().empty());
    }

    void firstCurveValueOnlyOneToSeven()
    {
        auto dialog = m_env.Open(1);
        CParamPage* page = dialog->Page(0);
        QLineEdit* edit = page->Edit(1034);
        edit->setText(QStringLiteral("3"));
        MessageRecorder messages;
        // The refused 8 is replaced by the last accepted text, not by an empty field.
        edit->setText(QStringLiteral("8"));
        QCOMPARE(edit->text(), QStringLiteral("3"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer between 1 and 7.")});
    }

    void runningRefusals()
    {
        // With 7 in place the custom-curve rule cannot be the cause of a refusal, which leaves the
        // running state.
        m_env.Sim().SetRegister(1, 0x0100, 7);
        auto dialog = m_env.Open(1);
        m_env.SetRunning(true);
        MessageRecorder messages;
        ScriptedStations stations;
        for (int id = 1005; id <= 1014; ++id)
            dialog->Page(0)->OnCodeButton(id);
        QCOMPARE(messages.Texts(), QStringList(10, QStringLiteral("INV is running,please stop it first.")));
        messages.Clear();
        // The second page has nine rows, 01-10 to 01-18, and only the first, 01-10, may be written
        // while the drive runs.
        for (int id = 1005; id <= 1013; ++id)
            dialog->Page(1)->OnCodeButton(id);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")}
                                       + QStringList(8, QStringLiteral("INV is running,please stop it first.")));
    }

    // An integer row of the second page keeps a stored value outside its typing range.
    void integerRowsAreLimitedOnlyWhileTyping()
    {
        // Set in the project before the dialog opens, so the value reaches the edit by loading and
        // not by typing.
        m_env.Doc()->Entry(1, 13)->setValue = QStringLiteral("0");
        auto dialog = m_env.Open(1, 13);
        CParamPage* page = dialog->Page(1);
        MessageRecorder messages;
        ScriptedStations stations;
        page->OnCodeButton(1008);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // The stored 0 goes out as it is, since the page's range check passes over this row.
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x010D, 0));
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(1, 13)->setValue, QStringLiteral("0"));
        // An integer has no decimals to add, so the commit writes back the same text and sets no
        // change mark.
        QCOMPARE(m_env.Doc()->m_changed[1][13], 0);
        QLineEdit* edit = page->Edit(1037);
        // The dialog object is still alive after OnOK, so its filter can be tried: 8193 is one
        // above the highest accepted 8192, and the stored 0 comes back.
        edit->setText(QStringLiteral("8193"));
        QCOMPARE(edit->text(), QStringLiteral("0"));
    }

    void enterDoesNothing()
    {
        auto dialog = m_env.Open(1);
        for (int tab : {0, 1}) {
            CParamPage* page = dialog->Page(tab);
            // The page has to be the current one for its edit to be visible and take the key.
            dialog->m_tab->setCurrentIndex(tab);
            page->Edit(1035)->setText(QStringLiteral("5"));
            MessageRecorder messages;
            // In a QDialog the Return key normally presses the default button, which would commit
            // or close.
            QTest::keyClick(page->Edit(1035), Qt::Key_Return);
            QVERIFY(messages.Texts().isEmpty());
            // result() is 0 before the dialog ends and also after a reject, so it is the
            // visibility that shows the dialog is still open.
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->result(), 0);
        }
    }

    void clicksGiveTheNumberPadItsTarget()
    {
        auto dialog = m_env.Open(1);
        // The cast gives access to the page's click tracker and holds only while the first page of
        // group 01 is a CPage0100.
        auto* page = static_cast<CPage0100*>(dialog->Page(0));
        CM380View* view = m_env.Frame()->GetActiveView();
        QLineEdit* edit = page->Edit(1038);
        edit->setText(QStringLiteral("12.34"));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
        // The click itself would clear a selection, so the selection is made afterwards and a
        // separate release reports it. Start 1 and length 2 give the end 3, the characters \"2.\"
        // of 12.34.
        edit->setSelection(1, 2);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
        QCOMPARE(page->m_tracker.m_pLastEdit.data(), edit);
        QCOMPARE(view->m_pKeyboardTarget.data(), edit);
        QCOMPARE(view->m_keyboardSelStart, 1);
        QCOMPARE(view->m_keyboardSelEnd, 3);

        // The pad is opened after the click, so it has to take its target and selection from what
        // the view remembered.
        dialog->OnSmallKeyboard();
        CSmallKeyboardDlg* pad = view->m_pSmallKeyboard;
        QVERIFY(pad);
        QCOMPARE(pad->m_pTarget.data(), edit);
        QCOMPARE(pad->m_selStart, 1);
        QCOMPARE(pad->m_selEnd, 3);

        // A click on the page outside the edits leaves the pad without a target.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, page->height() - 5));
        // Only the pad loses its target; the view and the tracker keep the last edit that was
        // clicked.
        QVERIFY(!pad->m_pTarget);
        QCOMPARE(view->m_pKeyboardTarget.data(), edit);
        QCOMPARE(page->m_tracker.m_pLastEdit.data(), edit);

        // A click into an edit of the second page makes it the pad's target.
        dialog->m_tab->setCurrentIndex(1);
        QLineEdit* second = dialog->Page(1)->Edit(1036);
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, second->height() / 2));
        QCOMPARE(pad->m_pTarget.data(), second);
        QCOMPARE(view->m_pKeyboardTarget.data(), second);
        // Closing the dialog must also end the pad and clear the view's target, because the view
        // lives on while the edits go with the dialog.
        dialog->reject();
        QVERIFY(!view->m_pSmallKeyboard);
        QVERIFY(!view->m_pKeyboardTarget);
    }

    void focusPositionsLightTheirRow_data()
    {
        // The position is the parameter number: the tens give the tab and the units the row, so 12
        // is row 2 of the second tab.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");
        QTest::newRow("01-04") << 4 << 0 << 4;
        QTest::newRow("01-12") << 12 << 1 << 2;
        QTest::newRow("01-18") << 18 << 1 << 8;
    }
    void focusPositionsLightTheirRow()
    {
        QFETCH(int, position);
        QFETCH(int, tab);
        QFETCH(int, row);
        auto dialog = m_env.Open(1, position);
        QCOMPARE(dialog->ShownTab(), tab);
        CParamPage* page = dialog->Page(tab);
        // Going through all rows shows both that the wanted label is lit and that no other one is.
        for (int r = 0; r < int(page->Rows().size()); ++r)
            QCOMPARE(page->Label(r)->IsHighlighted(), r == row);
    }

private:
    PagesEnv m_env;
};

QTEST_MAIN(TestPages01)
#include "tst_pages01.moc"
