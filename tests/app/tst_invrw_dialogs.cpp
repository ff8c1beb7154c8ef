// The dialogs of the password commands, of the drive communication settings and of the motor
// parameters a Write left out: their checks, their messages and what they show.
#include "MessageRecorder.h"
#include "ProgramGlobals.h"
#include "StringIds.h"
#include "TestEnv.h"
#include "dialogs/CommParamDlg.h"
#include "dialogs/PasswordChangeDlg.h"
#include "dialogs/PasswordInputDlg.h"
#include "dialogs/PasswordSetDlg.h"
#include "dialogs/UnwrittenMotorParamDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

namespace {
// The edit belongs to its dialog, so the pointer is good only while the dialog lives. A wrong name
// stops the run at once.
QLineEdit* Edit(QDialog& dialog, const char* name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit)
        qFatal("no edit %s", name);
    return edit;
}

const QString kRange = QStringLiteral("Beyond the range!");
const QString kDecimal = QStringLiteral("The password must be the DEC value!!");
const QString kRepeat = QStringLiteral("The repeat password is not same as new password!");
} // namespace

// The dialogs are never run modally. The tests call OnInitDialog, fill the edits by object name
// and call OnOK, then compare the result and the recorded messages.
class TestInvrwDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(LoadTestResources()); }

    void passwordEditsHideTheirText()
    {
        CPasswordSetDlg set;
        CPasswordChangeDlg change;
        CPasswordInputDlg input;
        const std::vector<QLineEdit*> edits = {Edit(set, "passwordEdit"), Edit(set, "repeatEdit"),
                                               Edit(change, "oldEdit"),   Edit(change, "newEdit"),
                                               Edit(change, "repeatEdit"), Edit(input, "passwordEdit")};
        for (QLineEdit* edit : edits) {
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            // Five characters are enough for 65535, the highest password. They also let 65536 to
            // 99999 through, so the range check is still needed.
            QCOMPARE(edit->maxLength(), 5);
        }
    }

    void passwordSetChecks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::newRow("same") << "4321" << "4321" << QString();
        // Two empty edits are accepted, so an empty password is not an error at this point.
        QTest::newRow("empty") << "" << "" << QString();
        QTest::newRow("highest") << "65535" << "65535" << QString();
        // The first text is above the range and the second is not decimal, yet the repeat message
        // appears: the two are compared before either is checked.
        QTest::newRow("differ first") << "99999" << "9999a" << kRepeat;
        // The first number above the limit, next to the highest allowed one in the row before.
        QTest::newRow("above range") << "65536" << "65536" << kRange;
        // A sign makes the text not decimal, so it never gets as far as the range check.
        QTest::newRow("minus") << "-1" << "-1" << kDecimal;
        QTest::newRow("blank") << "1 2" << "1 2" << kDecimal;
        // This character counts as a digit in Unicode, so the row makes sure that only 0 to 9 are
        // taken.
        QTest::newRow("fullwidth digit") << QStringLiteral("1\uFF15") << QStringLiteral("1\uFF15") << kDecimal;
    }
    void passwordSetChecks()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        MessageRecorder messages;
        CPasswordSetDlg dialog;
        dialog.OnInitDialog();
        Edit(dialog, "passwordEdit")->setText(password);
        Edit(dialog, "repeatEdit")->setText(repeat);
        dialog.OnOK();
        // An empty expected message stands for acceptance. Rejected is also the result a dialog
        // starts with, so a refused OK leaves it unchanged.
        QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The member holds the typed text even when the dialog refuses it, so callers must go by
        // the result.
        QCOMPARE(dialog.m_password, password);
    }

    void passwordChangeChecks_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::newRow("good") << "1111" << "2222" << "2222" << QString();
        // The new password and its repeat differ here as well, but the old password is checked
        // first and its message is the only one.
        QTest::newRow("old above range") << "70000" << "1" << "2" << kRange;
        QTest::newRow("old not decimal") << "1a" << "1" << "2" << kDecimal;
        // The old password is good, so the check moves on to the new pair, where again the
        // comparison comes before the range and the digits.
        QTest::newRow("new differ") << "1" << "2" << "3" << kRepeat;
        QTest::newRow("new above range") << "1" << "99999" << "99999" << kRange;
        // A plus sign is refused like a minus, although many number parsers would accept it.
        QTest::newRow("new not decimal") << "1" << "+5" << "+5" << kDecimal;
    }
    void passwordChangeChecks()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        MessageRecorder messages;
        CPasswordChangeDlg dialog;
        dialog.OnInitDialog();
        Edit(dialog, "oldEdit")->setText(oldPassword);
        Edit(dialog, "newEdit")->setText(newPassword);
        Edit(dialog, "repeatEdit")->setText(repeat);
        dialog.OnOK();
        QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void passwordInputChecks()
    {
        const struct {
            // The text "00042" is accepted and, as the last comparison shows, kept with its zeros
            // and not turned into 42.
            const char* text;
            QString message;
        } cases[] = {{"", QString()}, {"00042", QString()}, {"70000", kRange}, {"4 2", kDecimal}};
        for (const auto& c : cases) {
            // A new recorder for each case keeps the messages of one from counting in the next.
            MessageRecorder messages;
            CPasswordInputDlg dialog;
            dialog.OnInitDialog();
            Edit(dialog, "passwordEdit")->setText(QString::fromLatin1(c.text));
            dialog.OnOK();
            QCOMPARE(messages.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
            QCOMPARE(dialog.m_password, QString::fromLatin1(c.text));
        }
    }

    void commParamsOpenOnTheLineSettings()
    {
        // The parity combo has another order than the global index: 0 is Even at item 1, 1 is Odd
        // at item 2, and 2 is None at item 0. Baud rate and stop bits use the same number in both.
        const struct {
            int baud, stop, parity;
            int parityItem;
        } cases[] = {{3, 1, 0, 1}, {0, 0, 1, 2}, {2, 1, 2, 0}};
        for (const auto& c : cases) {
            g_baudIndex = c.baud;
            g_stopBitsIndex = c.stop;
            g_parityIndex = c.parity;
            CCommParamDlg dialog;
            dialog.OnInitDialog();
            QCOMPARE(dialog.m_baudCombo->currentIndex(), c.baud);
            QCOMPARE(dialog.m_stopBitsCombo->currentIndex(), c.stop);
            QCOMPARE(dialog.m_parityCombo->currentIndex(), c.parityItem);
            // The station starts at 1 in each case, whatever the line settings are.
            QCOMPARE(Edit(dialog, "stationEdit")->text(), QStringLiteral("1"));
            QCOMPARE(dialog.m_parityCombo->itemText(c.parityItem),
                     QStringList({QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")})[c.parityItem]);
        }
        // The indexes are globals, so later tests would otherwise see the values of the last case.
        ApplyDefaults();
    }

    void commParamsStationEditKeepsAStation()
    {
        MessageRecorder messages;
        CCommParamDlg dialog;
        dialog.OnInitDialog();
        QLineEdit* station = Edit(dialog, "stationEdit");
        // The edit checks its text on each change, so setText alone is enough to trigger it.
        station->setText(QStringLiteral("4"));
        QCOMPARE(dialog.m_station, 4u);
        // 40 is above 32: one message appears and the last good number comes back. Putting it back
        // raises no second message.
        station->setText(QStringLiteral("40"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter an integer between 1 and 32.")});
        QCOMPARE(station->text(), QStringLiteral("4"));
        // An empty edit is let through without a message, because a user has to empty it to type
        // another number. The four messages below come from 40, "x", 0 and the fullwidth digit.
        station->setText(QString());
        station->setText(QStringLiteral("x"));
        station->setText(QStringLiteral("0"));
        station->setText(QStringLiteral("1\uFF15"));
        QCOMPARE(messages.Texts(), QStringList({QStringLiteral("Please enter an integer between 1 and 32."),
                                                QStringLiteral("Please enter a positive integer."),
                                                QStringLiteral("Please enter an integer between 1 and 32."),
                                                QStringLiteral("Please enter a positive integer.")}));
        // The last good station outlives the emptied edit and the three bad texts after it.
        QCOMPARE(station->text(), QStringLiteral("4"));
        QCOMPARE(dialog.m_station, 4u);

        // OK with an empty edit stays open with the message and sends nothing.
        messages.Clear();
        station->setText(QString());
        dialog.OnOK();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please enter a positive integer.")});
    }

    void unwrittenMotorParamsListed()
    {
        const std::vector<MotorParam> params = {{QStringLiteral("02-00"), QStringLiteral("Motor rated current")},
                                                {QStringLiteral("02-07"), QStringLiteral("Stator resistance")}};
        CUnwrittenMotorParamDlg dialog(params);
        dialog.OnInitDialog();
        // The second call is deliberate: filling the list again must not double its rows or
        // columns.
        dialog.OnInitDialog();
        QTableWidget* list = dialog.m_list;
        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("Code"));
        QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Parameter Name"));
        QCOMPARE(list->columnWidth(0), 50);
        QVERIFY(list->showGrid());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(1, 0)->text(), QStringLiteral("02-07"));
        QCOMPARE(list->item(1, 1)->text(), QStringLiteral("Stator resistance"));
        // The tooltip repeats the name, so it can be read in full when the column is too narrow.
        QCOMPARE(list->item(0, 1)->toolTip(), QStringLiteral("Motor rated current"));
    }

    void chineseSetTranslatesTheDialogs()
    {
        QVERIFY(LoadTestResources(QStringLiteral("zh")));
        QTranslator translator;
        QVERIFY(translator.load(ResourceSet::TranslationPath()));
        // The translator has to be installed before the dialogs are built, since they take their
        // texts while being constructed.
        QCoreApplication::installTranslator(&translator);
        CPasswordChangeDlg change;
        CCommParamDlg comm;
        // The texts are only collected here and compared after the default language is back. A
        // failing comparison then cannot leave later tests with Chinese texts.
        const QString changeTitle = change.windowTitle();
        const QString parity = comm.m_parityCombo->itemText(1);
        const QString invalid = LoadString(IDS_PASSWORD_NOT_DECIMAL);
        // The dialogs' and the message boxes' own buttons speak the set's language too.
        auto* buttons = change.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        const QStringList dialogButtons = {buttons->button(QDialogButtonBox::Ok)->text(),
                                           buttons->button(QDialogButtonBox::Cancel)->text()};
        QMessageBox question;
        // The box is never shown. Setting the standard buttons creates them, and their texts can
        // be read straight away.
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        const QStringList answers = {question.button(QMessageBox::Yes)->text(), question.button(QMessageBox::No)->text()};
        QCoreApplication::removeTranslator(&translator);
        // Loading the default set again also undoes the strings that LoadString delivers, which
        // the translator does not cover.
        QVERIFY(LoadTestResources());
        QCOMPARE(changeTitle, QStringLiteral("修改密码"));
        // Item 1 is Even, as in the untranslated combo, so the translation keeps the order of the
        // items.
        QCOMPARE(parity, QStringLiteral("偶校验"));
        QCOMPARE(invalid, QStringLiteral("密码必须是十进制数!!"));
        QCOMPARE(dialogButtons, QStringList({QStringLiteral("确定"), QStringLiteral("取消")}));
        QCOMPARE(answers, QStringList({QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
    }

private:
    // This sets just the three indexes that the communication dialog test changes. The parity
    // value 2 selects None.
    static void ApplyDefaults()
    {
        g_baudIndex = 2;
        g_stopBitsIndex = 1;
        g_parityIndex = 2;
    }
};

QTEST_MAIN(TestInvrwDialogs)
#include "tst_invrw_dialogs.moc"
