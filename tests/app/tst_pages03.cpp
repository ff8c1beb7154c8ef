// The pages of group 03 against a simulated drive: the five contact-type bits of 03-09 and the
// notes on their two values, the offset of 03-13, the ranges of 03-20 and 03-21 by the project's model, the typing of 03-06,
// 03-08 and 03-15, and the rows refused while the drive runs.
#include "PagesTestEnv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>

using namespace pagestest;

namespace {
// Checks the two pages of group 03 in one dialog against a simulated drive, from the field text to
// the register value in the request. The first page joins five lists into a text of five binary
// digits, which is stored as text and sent as one number. This array gives the lists in the order
// of those digits, the highest bit first, and the tests that load, write and transmit the bits
// share it. Other tests follow values through typing filter, data exchange, code button and
// commit, each stage with its own rounding or refusal. Messages and the request log show at which
// stage a value stopped.
const int kBitCombos[] = {1031, 1032, 1033, 1077, 1078};
}

// Every test function and data row gets a freshly started environment through init, so stored
// values, the running state and the model do not leak from one to the next.
class TestPages03 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(); }
    void cleanup() { m_env.Stop(); }

    void contactTypeBits()
    {
        // The stored text is set before opening, because the lists are filled from it. The leading
        // 1 must land in the first list, 1031, and the zeros in the other four.
        m_env.Doc()->Entry(3, 9)->setValue = QStringLiteral("10000");
        auto dialog = m_env.Open(3);
        CParamPage* page = dialog->Page(0);
        QList<int> loaded;
        for (int id : kBitCombos)
            loaded.append(page->Combo(id)->currentIndex());
        QCOMPARE(loaded, (QList<int>{1, 0, 0, 0, 0}));
        QVERIFY(!page->Combo(1031)->isEnabled());
        const QList<int> bits = {0, 1, 0, 1, 1};
        // The first list is disabled for the user, yet setCurrentIndex still works on it, so all
        // five digits can be set from here.
        for (int k = 0; k < 5; ++k)
            page->Combo(kBitCombos[k])->setCurrentIndex(bits[k]);
        MessageRecorder messages;
        ScriptedStations stations;
        page->OnCodeButton(1012);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        // The digits 01011 are read as a binary number: 8 + 2 + 1 = 11.
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x0309, 11));
        // The record keeps the five-digit text with its leading zero, not the number 11. Index 7
        // is the row of button 1012, as 1012 - 1005 = 7.
        QCOMPARE(page->m_writtenText[7], QStringLiteral("01011"));
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(3, 9)->setValue, QStringLiteral("01011"));
        // The commit changes the stored text from 10000 to 01011, but no change mark is set,
        // because the drive already received this value.
        QCOMPARE(m_env.Doc()->m_changed[3][9], 0);
    }

    void contactTypeNotes_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("English") << "en" << QStringList{"0: normally open contact", "1: normally closed contact"};
        QTest::newRow("Chinese") << "zh" << QStringList{"0:常开接点", "1:常闭接点"};
    }
    void contactTypeNotes()
    {
        QFETCH(QString, set);
        QFETCH(QStringList, notes);
        QVERIFY(LoadTestResources(set));
        QTranslator translator;
        // A resource set without a translation file leaves the path empty, and the texts are then
        // used as they are.
        if (!ResourceSet::TranslationPath().isEmpty() && translator.load(ResourceSet::TranslationPath()))
            QCoreApplication::installTranslator(&translator);
        auto dialog = m_env.Open(3);
        // The dialog has taken its texts by now. Translator and resources are put back before the
        // checks, because a failed check returns from the function at once and would leave the
        // other language to the tests that follow.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(LoadTestResources());
        const CParamPage* page = dialog->Page(0);
        QStringList shown;
        // The notes are found by the start of their object name. The expected list holds them in
        // the order in which findChildren returns them.
        for (const QLabel* note : page->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^note")))) {
            // isVisibleTo asks whether the note would show if the page did, so the result does not
            // depend on the page being on screen.
            QVERIFY(note->isVisibleTo(page));
            QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->width());
            // Direct children share the page's coordinates, so their rectangles can be compared as
            // they are. The note itself is skipped, since it would intersect itself.
            for (const QWidget* other : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                QVERIFY2(other == note || !other->geometry().intersects(note->geometry()), qPrintable(other->objectName()));
            QVERIFY(note->geometry().bottom() < page->height());
            shown.append(note->text());
        }
        QCOMPARE(shown, notes);
    }

    void requestBytesAndOffsets()
    {
        auto dialog = m_env.Open(3);
        CParamPage* page = dialog->Page(0);
        MessageRecorder messages;
        ScriptedStations stations;
        page->Edit(1036)->setText(QStringLiteral("12.34"));
        page->OnCodeButton(1014);
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x030D, 1234));
        // 599.00 becomes 59900, which fits an unsigned 16-bit register but not a signed one.
        page->Edit(1036)->setText(QStringLiteral("599.00"));
        page->OnCodeButton(1014);
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x030D, 59900));
        // A list sends its position as the value, so position 22 goes out as 22 without scaling.
        page->Combo(1079)->setCurrentIndex(22);
        page->OnCodeButton(1013);
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x030B, 22));
        page->Edit(1035)->setText(QStringLiteral("200"));
        page->OnCodeButton(1011);
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x0308, 200));
        CParamPage* second = dialog->Page(1);
        QLineEdit* band = second->Edit(1035);
        band->clear();
        // The filter of this field lets two decimals through while the register holds one. The
        // typed 12.34 is therefore sent as 123 and recorded as 12.3.
        QTest::keyClicks(band, QStringLiteral("12.345"));
        QCOMPARE(band->text(), QStringLiteral("12.34"));
        second->OnCodeButton(1006);
        QCOMPARE(m_env.LastWrite(), Request(1, kWrite, 0x030F, 123));
        QCOMPARE(second->m_writtenText[1], QStringLiteral("12.3"));
        // Five presses were made, four on the first page and one on the second.
        QCOMPARE(messages.Texts(), QStringList(5, QStringLiteral("Write successful!")));
        dialog->OnOK();
        // The commit stores the rounded text as well, so project and drive agree.
        QCOMPARE(m_env.Doc()->Entry(3, 15)->setValue, QStringLiteral("12.3"));
    }

    void typingOfTheFirstPage()
    {
        auto dialog = m_env.Open(3);
        CParamPage* page = dialog->Page(0);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("range1101"))->text(), QStringLiteral("1~200"));
        QLineEdit* level = page->Edit(1034);
        level->setText(QStringLiteral("5.00"));
        // The undo compares numbers and not lengths: 5.1 is shorter than 5.00 but above the limit
        // of 5.
        level->setText(QStringLiteral("5.1"));
        QCOMPARE(level->text(), QStringLiteral("5.00"));
        level->clear();
        QTest::keyClicks(level, QStringLiteral("1.234"));
        QCOMPARE(level->text(), QStringLiteral("1.23"));
        level->setText(QStringLiteral("5.00"));
        MessageRecorder messages;
        QVERIFY(page->UpdateData(true) && page->ValidatePage());
        QLineEdit* count = page->Edit(1035);
        count->setText(QStringLiteral("150"));
        // Emptying the field must pass without a prompt, or the user could not replace one number
        // by another.
        count->clear();
        QCOMPARE(count->text(), QString());
        count->setText(QStringLiteral("150"));
        QVERIFY(messages.Texts().isEmpty());
        // Above 200 the data exchange's own check prompts, and the previous number returns.
        count->setText(QStringLiteral("201"));
        QCOMPARE(count->text(), QStringLiteral("150"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer between 1 and 200.")});
        messages.Clear();
        // Outside 1 to 200 the data exchange fails and the code button stops silently after it.
        count->blockSignals(true);
        count->setText(QStringLiteral("0"));
        count->blockSignals(false);
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        page->OnCodeButton(1011);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer between 1 and 200.")});
        // The prompt is the single answer and no request leaves, so the failed exchange ends the
        // press before the drive is asked.
        QVERIFY(m_env.Requests().empty());
    }

    void levelsByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QString>("beyond");
        for (int model : {401, 402, 403, 404, 405})
            QTest::addRow("%d", model) << model << "500.0~800.0" << "650.0" << "800.1";
        // For these models the value beyond the range is 650.0, which the models above accept. A
        // page that ignored the model would fail in one of the two groups.
        for (int model : {1205, 201, 400, 406, 410})
            QTest::addRow("%d", model) << model << "240.0~400.0" << "300.0" << "650.0";
    }
    void levelsByModel()
    {
        QFETCH(int, model);
        QFETCH(QString, range);
        QFETCH(QString, inside);
        QFETCH(QString, beyond);
        m_env.NewProject(model);
        // Position 16 in the list opens the second page, which the check of the shown tab
        // confirms.
        auto dialog = m_env.Open(3, 16);
        CParamPage* page = dialog->Page(1);
        QCOMPARE(dialog->ShownTab(), 1);
        MessageRecorder messages;
        ScriptedStations stations;
        // Both fields get a valid value first, because the exchange and the validation below take
        // the page as a whole and the row not yet reached must not fail them.
        for (int id : {1039, 1040})
            page->Edit(id)->setText(inside);
        for (int row : {6, 7}) {
            // All ids and registers run in step from row 6. For row 7 this gives label 1076, edit
            // 1040, button 1012 and register 0x0315.
            const int id = 1075 + row - 6;
            QCOMPARE(page->findChild<QLabel*>(QStringLiteral("range%1").arg(id))->text(), range);
            QLineEdit* edit = page->Edit(1039 + row - 6);
            edit->setText(inside);
            edit->setText(beyond);
            QCOMPARE(edit->text(), inside);
            QVERIFY(page->UpdateData(true) && page->ValidatePage());
            page->OnCodeButton(1005 + row);
            // One decimal is kept in the register, so 650.0 is sent as 6500.
            QCOMPARE(m_env.LastWrite(), Request(1, kWrite, quint16(0x0314 + row - 6), quint16(inside.toDouble() * 10)));
        }
        QCOMPARE(messages.Texts(), QStringList(2, QStringLiteral("Write successful!")));
    }

    void rowsWrittenWhileRunning()
    {
        auto dialog = m_env.Open(3);
        m_env.SetRunning(true);
        MessageRecorder messages;
        ScriptedStations stations;
        for (int id = 1005; id <= 1014; ++id)
            dialog->Page(0)->OnCodeButton(id);
        QCOMPARE(messages.Texts(), QStringList(10, QStringLiteral("INV is running,please stop it first.")));
        messages.Clear();
        for (int id = 1005; id <= 1012; ++id)
            dialog->Page(1)->OnCodeButton(id);
        // On the second page the first two rows, 1005 and 1006, are written while the drive runs,
        // and the other six are refused.
        QCOMPARE(messages.Texts(), QStringList(2, QStringLiteral("Write successful!"))
                                       + QStringList(6, QStringLiteral("INV is running,please stop it first.")));
    }

    void transmitSendsTheBits()
    {
        auto dialog = m_env.Open(3);
        CParamPage* page = dialog->Page(0);
        const QList<int> bits = {0, 1, 0, 1, 1};
        for (int k = 0; k < 5; ++k)
            page->Combo(kBitCombos[k])->setCurrentIndex(bits[k]);
        MessageRecorder messages;
        ScriptedStations stations;
        // The group transmit has to build the same number and the same record as the code button
        // in contactTypeBits, and it reports success once for the whole group.
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Write successful!")});
        QCOMPARE(m_env.Sim().Register(1, 0x0309), 11);
        QCOMPARE(page->m_writtenText[7], QStringLiteral("01011"));
    }

private:
    PagesEnv m_env;
};

// The included moc output belongs to the Q_OBJECT class defined above and must follow its
// definition.
QTEST_MAIN(TestPages03)
#include "tst_pages03.moc"
