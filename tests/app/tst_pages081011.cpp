// The pages of groups 08, 10 and 11 in the group dialog against a simulated drive: the bit rows
// of 08-00 and 08-05 and their explanations, the ranges by voltage class of 08-04 and 11-14, the
// rows written while the drive runs, the 10-00 / 10-01 check against the drive, the row map of
// group 11, and a project of every model committed unchanged.
#include "PagesTestEnv.h"
#include "UnchangedCommitCheck.h"
#include "DocumentTemplate.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "DriveTables.h"
#include "InverterLink.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ModbusCrc.h"
#include "ParamGroupDlg.h"
#include "ParamPage.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "RowLabel.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/StationChoiceDlg.h"
#include "group08/Page0800.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace pagestest;

namespace {
// Messages are compared character for character, so these constants must match the program's texts
// exactly, including the missing space in "10-01can't".
const QString kWritten = QStringLiteral("Write successful!");
const QString kRunning = QStringLiteral("INV is running,please stop it first.");
const QString kBeyond = QStringLiteral("Beyond the range!");
const QString kSameSource = QStringLiteral("The value of parameter 10-00 and 10-01can't be same!");



// Reads the selected index of each list in the order of the ids given, so an expected {1, 0, 1, 1}
// lines up with the bits from left to right. An id must exist on the page, because the pointer is
// used unchecked.
QList<int> Positions(const CParamPage& page, const QList<int>& lists)
{
    QList<int> positions;
    for (int id : lists)
        positions.append(page.Combo(id)->currentIndex());
    return positions;
}

QString StaticText(const CParamPage& page, int id)
{
    const auto* text = page.findChild<QLabel*>(QStringLiteral("static%1").arg(id));
    return text ? text->text() : QStringLiteral("<none>");
}

QString RangeText(const CParamPage& page, int id)
{
    const auto* text = page.findChild<QLabel*>(QStringLiteral("range%1").arg(id));
    return text ? text->text() : QStringLiteral("<none>");
}

// Types a text into an edit key by key, as the typing filter sees it.
QString Typed(QLineEdit* edit, const QString& text)
{
    // The edit is emptied first so that the keys build the whole text. The result can be shorter
    // than what was typed, since refused keys leave no character; callers compare the two to see
    // where the filter stopped.
    edit->clear();
    QTest::keyClicks(edit, text);
    return edit->text();
}

} // namespace

// Each private slot is a test that Qt Test runs by name, and a slot ending in _data feeds rows to
// the test of the same name. The tests share m_env, which is started and stopped around each row,
// so every test sets up the registers and project values it depends on.
class TestPages081011 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before the first test, but init and cleanup around each test
    // function and each data row. cleanup also runs after a failed check, so the environment is
    // stopped then too.
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(); }
    void cleanup() { m_env.Stop(); }

    // Follows the two bit parameters through one dialog: project text to lists, lists to drive
    // registers, list changes to explanations, and finally the commit with its change marks.
    void bitRowsShowWriteAndCommitTheirText()
    {
        // The text has five characters but only the last four have lists: 01011 is a hidden 0
        // followed by 1, 0, 1, 1. For 08-05 the last three have lists, so 00101 shows as 1, 0, 1.
        m_env.Doc()->Entry(8, 0)->setValue = QStringLiteral("01011");
        m_env.Doc()->Entry(8, 5)->setValue = QStringLiteral("00101");
        auto dialog = m_env.Open(8, -1);
        auto* page = static_cast<CPage0800*>(dialog->Page(0));
        QCOMPARE(Positions(*page, {1031, 1032, 1033, 1077}), (QList<int>{1, 0, 1, 1}));
        QCOMPARE(Positions(*page, {1038, 1039, 1099}), (QList<int>{1, 0, 1}));
        // Both explanations are empty on opening, although the lists already hold values; only a
        // change by the user fills them.
        QCOMPARE(StaticText(*page, 1102), QString());
        QCOMPARE(StaticText(*page, 1103), QString());

        ScriptedStations stations;
        MessageRecorder messages;
        // Code buttons are numbered by row from 1005, so 1005 writes 08-00 and 1010 writes 08-05.
        page->OnCodeButton(1005);
        page->OnCodeButton(1010);
        QCOMPARE(messages.Texts(), QStringList(2, kWritten));
        // The text is sent as a binary number: 01011 is 8 + 2 + 1 = 11, and 00101 is 4 + 1 = 5.
        QCOMPARE(m_env.Sim().Register(1, 0x0800), 11);
        QCOMPARE(m_env.Sim().Register(1, 0x0805), 5);
        // The version is a float, so it is compared with a tolerance instead of for equality.
        QVERIFY(qAbs(m_env.Doc()->m_driveVersion - 1.234f) < 1e-4f);

        // Each explanation follows the last changed bit of its own parameter.
        page->Combo(1033)->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user. The test emits it by hand to stand for that choice; without it the explanation
        // would not follow.
        emit page->Combo(1033)->activated(0);
        QCOMPARE(StaticText(*page, 1102), QStringLiteral("Enable Trip Prevention During Deceleration"));
        page->Combo(1033)->setCurrentIndex(1);
        emit page->Combo(1033)->activated(1);
        QCOMPARE(StaticText(*page, 1102), QStringLiteral("Disable Trip Prevention During Deceleration"));
        // Changes to the lists of 08-00 must leave the explanation of 08-05 alone, and the check
        // after the next change tests the opposite direction.
        QCOMPARE(StaticText(*page, 1103), QString());
        page->Combo(1038)->setCurrentIndex(0);
        emit page->Combo(1038)->activated(0);
        QCOMPARE(StaticText(*page, 1103), QStringLiteral("Standard Motor"));
        QCOMPARE(StaticText(*page, 1102), QStringLiteral("Disable Trip Prevention During Deceleration"));
        page->Combo(1031)->setCurrentIndex(0);
        emit page->Combo(1031)->activated(0);
        QCOMPARE(StaticText(*page, 1102), QStringLiteral("Enable over voltage Prevention in Run Mode"));
        // The page keeps the text in a member as well, and it has to agree with the label.
        QCOMPARE(page->m_explanation0800, QStringLiteral("Enable over voltage Prevention in Run Mode"));
        // The trailing space belongs to the expected text. The next check covers a combination
        // that has no explanation, which gives an empty text.
        QCOMPARE(CPage0800::GetBitText(5, 1, 1), QStringLiteral("Enable Electronic Motor Overload Protection "));
        QCOMPARE(CPage0800::GetBitText(0, 5, 1), QString());

        // 08-00 is now 0011 (written as 11 before, so marked); 08-05 is 001 (was 101).
        page->Combo(1038)->setCurrentIndex(1);
        dialog->OnOK();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The hidden leading 0 is put back before the shown bits 0, 0, 1, 1, so the project again
        // holds five characters.
        QCOMPARE(m_env.Doc()->Entry(8, 0)->setValue, QStringLiteral("00011"));
        QCOMPARE(m_env.Doc()->Entry(8, 5)->setValue, QStringLiteral("00101"));
        QCOMPARE(m_env.Doc()->m_changed[8][0], 1);
        // List 1038 went to 0 and back to 1, so 08-05 commits the same text that was written to
        // the drive and gets no mark.
        QCOMPARE(m_env.Doc()->m_changed[8][5], 0);
    }

    // The leading bits that no list shows keep what the project holds, on write and commit.
    void bitRowsKeepTheirHiddenBits_data()
    {
        QTest::addColumn<QString>("text0800");
        QTest::addColumn<QString>("text0805");
        QTest::addColumn<QString>("commit0800");
        QTest::addColumn<QString>("commit0805");
        // In this row the hidden bits are 1, so losing them would show: 11011 would become 01011,
        // or 27 would be sent as 11.
        QTest::newRow("set") << "11011" << "11101" << "11011" << "11101";
        // A short text is filled with zeros on the left, so "11" becomes 00011 and "1" becomes
        // 00001.
        QTest::newRow("short") << "11" << "1" << "00011" << "00001";
        // Characters other than 0 and 1 count as 0: "2x1" is filled to 002x1 and read as 00001,
        // and "-1" gives 00001 as well.
        QTest::newRow("not bits") << "2x1" << "-1" << "00001" << "00001";
    }
    void bitRowsKeepTheirHiddenBits()
    {
        QFETCH(QString, text0800);
        QFETCH(QString, text0805);
        QFETCH(QString, commit0800);
        QFETCH(QString, commit0805);
        m_env.Doc()->Entry(8, 0)->setValue = text0800;
        m_env.Doc()->Entry(8, 5)->setValue = text0805;
        auto dialog = m_env.Open(8, -1);
        CParamPage* page = dialog->Page(0);
        ScriptedStations stations;
        MessageRecorder messages;
        page->OnCodeButton(1005);
        page->OnCodeButton(1010);
        QCOMPARE(messages.Texts(), QStringList(2, kWritten));
        // The expected text is read in base 2, so 11011 must arrive in the register as 27.
        QCOMPARE(m_env.Sim().Register(1, 0x0800), commit0800.toInt(nullptr, 2));
        QCOMPARE(m_env.Sim().Register(1, 0x0805), commit0805.toInt(nullptr, 2));
        // The group transmit sends the same texts.
        m_env.Sim().SetRegister(1, 0x0800, 0);
        // Both registers are set to 0 first, so the values found after the group transmit cannot
        // be left over from the code buttons.
        m_env.Sim().SetRegister(1, 0x0805, 0);
        messages.Clear();
        dialog->OnTransmitGroup();
        // The group transmit reports once for the whole group, not once for each row.
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(m_env.Sim().Register(1, 0x0800), commit0800.toInt(nullptr, 2));
        QCOMPARE(m_env.Sim().Register(1, 0x0805), commit0805.toInt(nullptr, 2));
        dialog->OnOK();
        // The commit stores the completed text, so a project that held "11" holds "00011"
        // afterwards.
        QCOMPARE(m_env.Doc()->Entry(8, 0)->setValue, commit0800);
        QCOMPARE(m_env.Doc()->Entry(8, 5)->setValue, commit0805);
    }

    // 08-04 and 11-14 by the voltage class of the project's model.
    void rangesByVoltageClass_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("range0804");
        QTest::addColumn<QString>("range1114");
        QTest::addColumn<QString>("max0804");       // accepted while typing
        QTest::addColumn<QString>("over0804");      // typed; the last key is set back
        QTest::addColumn<QString>("below0804");     // fails the range check
        QTest::addColumn<QStringList>("pass1114");
        QTest::addColumn<QStringList>("fail1114");  // typed whole, refused by the check
        // Typing 391 stops at 39 because the last key would pass 390. For 11-14, 750 can be typed
        // but is refused by the range check, whose limit here is 400.0.
        QTest::newRow("1205") << 1205 << "350.0~390.0" << "300.0~400.0" << "390.0" << "391" << "349.9"
                              << QStringList{"300.0", "400.0"} << QStringList{"299.9", "400.1", "750"};
        QTest::newRow("203") << 203 << "350.0~390.0" << "300.0~400.0" << "390" << "391" << "349.9"
                             << QStringList{"300"} << QStringList{"400.1"};
        // The higher class has its own limits: 781 stops at 78 while typing, and 599.9 falls just
        // below the lower limit of 11-14.
        QTest::newRow("415") << 415 << "700.0~780.0" << "600.0~800.0" << "780.0" << "781" << "699.9"
                             << QStringList{"600.0", "800.0"} << QStringList{"599.9"};
        // A small model is a low-voltage drive.
        QTest::newRow("1102") << 1102 << "350.0~390.0" << "300.0~400.0" << "390" << "391" << "349.9"
                              << QStringList{"380"} << QStringList{"600"};
    }
    void rangesByVoltageClass()
    {
        QFETCH(int, model);
        QFETCH(QString, range0804);
        QFETCH(QString, range1114);
        QFETCH(QString, max0804);
        QFETCH(QString, over0804);
        QFETCH(QString, below0804);
        QFETCH(QStringList, pass1114);
        QFETCH(QStringList, fail1114);
        // The model is set before the dialogs are opened, so that both are built for its voltage
        // class.
        m_env.Frame()->m_projectModel = model;
        auto group08 = m_env.Open(8, -1);
        CParamPage* page0800 = group08->Page(0);
        QCOMPARE(RangeText(*page0800, 1075), range0804);
        QLineEdit* edit0804 = page0800->Edit(1037);
        QCOMPARE(Typed(edit0804, max0804), max0804);
        // The refused last key leaves the earlier ones in place, so 391 becomes 39 and 781 becomes
        // 78.
        QCOMPARE(Typed(edit0804, over0804), over0804.chopped(1));
        MessageRecorder messages;
        // UpdateData succeeds even with a value out of range; the limits are checked afterwards by
        // ValidatePage. The remaining 39 is below 350.0 and brings the range message.
        QVERIFY(page0800->UpdateData(true));
        QCOMPARE(page0800->ValidatePage(), false);
        QCOMPARE(messages.Texts(), QStringList{kBeyond});
        // A refused value is left selected in full, so that the next key typed replaces it.
        QCOMPARE(edit0804->selectedText(), edit0804->text());
        Typed(edit0804, below0804);
        messages.Clear();
        QVERIFY(page0800->UpdateData(true));
        QVERIFY(!page0800->ValidatePage());
        QCOMPARE(messages.Texts(), QStringList{kBeyond});
        Typed(edit0804, max0804);
        QVERIFY(page0800->UpdateData(true));
        QVERIFY(page0800->ValidatePage());
        // The stored text has one decimal whatever was typed, so 390 is kept as 390.0.
        QCOMPARE(page0800->m_textValue[4], QString::number(max0804.toDouble(), 'f', 1));

        auto group11 = m_env.Open(11, -1);
        CParamPage* page1110 = group11->Page(1);
        QCOMPARE(RangeText(*page1110, 1099), range1114);
        QLineEdit* edit1114 = page1110->Edit(1036);
        // The filter stops at 800 in both classes.
        QCOMPARE(Typed(edit1114, QStringLiteral("800.1")), QStringLiteral("800."));
        messages.Clear();
        for (const QString& value : pass1114) {
            // Comparing the typed text first shows that the filter let the whole value through, so
            // the result that follows comes from the range check alone.
            QCOMPARE(Typed(edit1114, value), value);
            QVERIFY(page1110->UpdateData(true));
            QVERIFY2(page1110->ValidatePage(), qPrintable(value));
        }
        for (const QString& value : fail1114) {
            QCOMPARE(Typed(edit1114, value), value);
            QVERIFY(page1110->UpdateData(true));
            QVERIFY2(!page1110->ValidatePage(), qPrintable(value));
        }
        // One message for each refused value also means that the accepted ones showed none, since
        // the recorder was cleared before both loops.
        QCOMPARE(messages.Texts(), QStringList(int(fail1114.size()), kBeyond));
    }

    // With the drive running, each page writes only the rows that may change in a running drive.
    void runningDriveWritesOnlyItsRows_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("allowed");   // rows written while running
        // The numbers are row positions on the tab, not parameter numbers. On the first tab of
        // group 08 the two agree, so row 4 is 08-04.
        QTest::newRow("08-00") << 8 << 0 << QList<int>{4};
        QTest::newRow("08-10") << 8 << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("10-00") << 10 << 0 << QList<int>{0, 1, 2};
        QTest::newRow("10-10") << 10 << 1 << QList<int>{0, 4};
        QTest::newRow("10-20") << 10 << 2 << QList<int>{1, 2};
        QTest::newRow("11-00") << 11 << 0 << QList<int>{8, 9};
        // These are all eight rows of the tab, so the running state makes no difference here.
        QTest::newRow("11-10") << 11 << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }
    // Presses every code button of one tab in turn and compares both the messages and the write
    // requests that reached the simulated drive.
    void runningDriveWritesOnlyItsRows()
    {
        QFETCH(int, group);
        QFETCH(int, tab);
        QFETCH(QList<int>, allowed);
        // These values keep the 10-00 / 10-01 check out of the way: no list position of 10-01
        // equals 4, and 10-00 must not stand at 1. Otherwise a row could be refused for its source
        // instead of being written.
        m_env.Sim().SetRegister(1, 0x0A00, 4);
        m_env.Sim().SetRegister(1, 0x0A01, 1);
        // With this status word the pages take the drive as running; it has to be set before the
        // first button is pressed.
        m_env.Sim().SetRegister(1, REG_STATUS_WORD, 0x0005);
        auto dialog = m_env.Open(group, -1);
        CParamPage* page = dialog->Page(tab);
        ScriptedStations stations;
        MessageRecorder messages;
        QStringList expected;
        // The log is emptied after the dialog has opened, so it holds only the requests caused by
        // the buttons.
        m_env.Sim().ClearLog();
        QList<int> writtenRegisters;
        QList<int> expectedRegisters;
        for (int r = 0; r < int(page->Rows().size()); ++r) {
            page->OnCodeButton(CParamPage::kFirstCodeButton + r);
            expected.append(allowed.contains(r) ? kWritten : kRunning);
            if (allowed.contains(r))
                expectedRegisters.append(page->Rows()[size_t(r)].reg);
        }
        QCOMPARE(messages.Texts(), expected);
        bool askedRunning = false;
        for (const SimLogEntry& entry : m_env.Sim().Log()) {
            // In a Modbus request, byte 1 is the function and bytes 2 and 3 are the register
            // address, high byte first: 8 and 4 give 8 * 256 + 4 = 0x0804.
            if (entry.request[1] == kWrite)
                writtenRegisters.append(entry.request[2] * 256 + entry.request[3]);
            askedRunning = askedRunning || (entry.request[2] * 256 + entry.request[3]) == REG_STATUS_WORD;
        }
        // The lists must agree in order and length, so each allowed row is written exactly once
        // and a refused row sends no write at all.
        QCOMPARE(writtenRegisters, expectedRegisters);
        // 11-10 and on never ask the running state.
        QCOMPARE(askedRunning, !(group == 11 && tab == 1));
    }

    // Writing 10-00 or 10-01 first reads the other one from the drive and refuses an equal value.
    // The steps build on each other, because each accepted write changes the register that the
    // next comparison reads.
    void sourcesCheckedAgainstTheDrive()
    {
        auto dialog = m_env.Open(10, -1);
        CParamPage* page = dialog->Page(0);
        ScriptedStations stations;
        MessageRecorder messages;

        // The drive holds 10-01 = 2: 10-00 at 2 is refused, at 4 written.
        m_env.Sim().SetRegister(1, 0x0A00, 0);
        m_env.Sim().SetRegister(1, 0x0A01, 2);
        // The mark is set beforehand so that both outcomes show: the refused write must leave it
        // at 1, and the accepted one must clear it.
        m_env.Doc()->m_changed[10][0] = 1;
        page->Combo(1025)->setCurrentIndex(2);
        m_env.Sim().ClearLog();
        page->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{kSameSource});
        QCOMPARE(m_env.Sim().Register(1, 0x0A00), 0);
        QVERIFY(!page->m_written[0]);
        QCOMPARE(m_env.Doc()->m_changed[10][0], 1);
        // The refused text is remembered all the same, so m_writtenText alone does not mean that
        // the drive holds the value; m_written tells that.
        QCOMPARE(page->m_writtenText[0], QStringLiteral("2"));
        bool readOther = false;
        for (const SimLogEntry& entry : m_env.Sim().Log()) {
            QVERIFY(entry.request[1] != kWrite);
            // The whole frame is compared, so only a read of exactly one register at 0x0A01 from
            // station 1 counts.
            readOther = readOther || entry.request == Request(1, kRead, 0x0A01, 1);
        }
        QVERIFY(readOther);
        messages.Clear();
        page->Combo(1025)->setCurrentIndex(4);
        page->OnCodeButton(1005);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(m_env.Sim().Register(1, 0x0A00), 4);
        QCOMPARE(m_env.Doc()->m_changed[10][0], 0);

        // The drive holds 10-00 = 4: every source of 10-01 is accepted.
        messages.Clear();
        // The positions 0 to 3 all differ from 4, so each is written and can be read back as its
        // own number.
        for (int position = 0; position < 4; ++position) {
            page->Combo(1026)->setCurrentIndex(position);
            page->OnCodeButton(1006);
            QCOMPARE(m_env.Sim().Register(1, 0x0A01), position);
        }
        QCOMPARE(messages.Texts(), QStringList(4, kWritten));
        // 10-01 equal to the drive's 10-00, whatever the project's 10-00 says.
        m_env.Sim().SetRegister(1, 0x0A00, 3);
        // The list of 10-00 shows 0 while the drive holds 3. The refusal of 3 for 10-01 can
        // therefore only come from the drive's value.
        page->Combo(1025)->setCurrentIndex(0);
        page->Combo(1026)->setCurrentIndex(3);
        messages.Clear();
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{kSameSource});
        QCOMPARE(m_env.Sim().Register(1, 0x0A01), 3);

        // A failed read of the other source shows its bare link text or the exception, and nothing
        // is written.
        page->Combo(1026)->setCurrentIndex(1);
        messages.Clear();
        // Position 1 differs from the 3 in the drive, so the comparison would allow it; the
        // unanswered read alone stops the write.
        m_env.Sim().InjectFault(1, 0x0A00, SimFault::Silent(1));
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TimeOut!")});
        messages.Clear();
        // An exception reply is shown with the station number in front, unlike the timeout above.
        m_env.Sim().InjectFault(1, 0x0A00, SimFault::Code(0x52, 1));
        page->OnCodeButton(1006);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Station Num 1\nAddress Error ")});
        // The register still holds 3 although the list stands at 1, so neither of the failed
        // attempts wrote.
        QCOMPARE(m_env.Sim().Register(1, 0x0A01), 3);

        // The commit does not apply the rule.
        page->Combo(1025)->setCurrentIndex(1);
        page->Combo(1026)->setCurrentIndex(1);
        // Both lists stand at 1, a pair the code buttons would refuse, and the commit still
        // accepts it and stores both.
        dialog->OnOK();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_env.Doc()->Entry(10, 0)->setValue, QStringLiteral("1"));
        QCOMPARE(m_env.Doc()->Entry(10, 1)->setValue, QStringLiteral("1"));
    }

    // The tab and the lit label by list position: group 11 lists 11-00 to 11-11, 11-13 to 11-17
    // and 11-21.
    void tabAndLabelOfGroups10And11_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("tab");
        // The lit labels are given by row within the tab, so they start again at 0 on each tab.
        QTest::addColumn<QList<int>>("lit");
        QTest::newRow("08-09") << 8 << 9 << 0 << QList<int>{9};
        QTest::newRow("08-10") << 8 << 10 << 1 << QList<int>{0};
        QTest::newRow("10-10") << 10 << 10 << 1 << QList<int>{0};
        QTest::newRow("10-22") << 10 << 22 << 2 << QList<int>{2};
        QTest::newRow("11-09") << 11 << 9 << 0 << QList<int>{9};
        // 11-12 is not in the list, so 11-13 is at position 12. The second tab starts at position
        // 10, which makes it row 12 - 10 = 2.
        QTest::newRow("11-13") << 11 << 12 << 1 << QList<int>{2};
        QTest::newRow("11-17") << 11 << 16 << 1 << QList<int>{6};
        // 11-21 follows 11-17 directly in the list, so position 17 is row 7 despite the gap in the
        // numbers.
        QTest::newRow("11-21") << 11 << 17 << 1 << QList<int>{7};
        // Position -1 stands for no chosen parameter: the first tab is shown and no label is lit.
        QTest::newRow("11 from the menu") << 11 << -1 << 0 << QList<int>{};
    }
    void tabAndLabelOfGroups10And11()
    {
        QFETCH(int, group);
        QFETCH(int, position);
        QFETCH(int, tab);
        QFETCH(QList<int>, lit);
        CompareShownTab(*m_env.Open(group, position), tab, lit);
    }

    // Pages wider than the dialog's template widen the dialog; narrower groups keep its size.
    void widePagesWidenTheDialog()
    {
        // Group 04 serves as the narrow group to compare with; only the width may differ, not the
        // height.
        auto group04 = m_env.Open(4, -1);
        auto group08 = m_env.Open(8, -1);
        QCOMPARE(group08->height(), group04->height());
        QVERIFY(group08->width() > group04->width());
        auto* tabControl = group08->findChild<QWidget*>(QStringLiteral("tab1004"));
        for (int tab = 0; tab < group08->PageCount(); ++tab) {
            const QRect page = group08->Page(tab)->geometry();
            QVERIFY(tabControl->rect().contains(page));
            // A page must reach at least to the right edge of its first list, or that list would
            // be cut off.
            QVERIFY(page.width() >= group08->Page(tab)->findChild<QComboBox*>()->geometry().right());
        }
        QCOMPARE(tabControl->width(), group08->width());
        QCOMPARE(group08->m_tab->width(), tabControl->width());
    }

    // On the second tab of group 11 the row, the offset from 11-10 and the parameter number drift
    // apart. The test checks that registers, labels and marks all go by the true number.
    void group11RowMap()
    {
        auto dialog = m_env.Open(11, -1);
        CParamPage* page = dialog->Page(1);
        QCOMPARE(dialog->m_tab->tabText(1), QStringLiteral("    11-10 - 11-21    "));
        QList<int> registers;
        for (const PageRow& row : page->Rows())
            registers.append(row.reg);
        // Row 2 is already 0x0B0D because 11-12 is missing, and row 7 jumps to 0x0B15, which is
        // 11-21.
        QCOMPARE(registers, (QList<int>{0x0B0A, 0x0B0B, 0x0B0D, 0x0B0E, 0x0B0F, 0x0B10, 0x0B11, 0x0B15}));
        QCOMPARE(page->Label(7)->text(), m_env.Doc()->Entry(11, 21)->codeAndName);
        QVERIFY(!page->CodeButton(8));

        ScriptedStations stations;
        MessageRecorder messages;
        // Both marks are set because 11-21 is on row 7: code that took the row for the parameter
        // number would clear the mark of 11-07 instead.
        m_env.Doc()->m_changed[11][21] = 1;
        m_env.Doc()->m_changed[11][7] = 1;
        page->Combo(1026)->setCurrentIndex(1);
        m_env.Sim().ClearLog();
        page->OnCodeButton(1012);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        const std::vector<SimLogEntry> log = m_env.Sim().Log();
        // The request is searched for in the log because other requests may surround it; the frame
        // must carry the value 1 to 0x0B15.
        QVERIFY(std::any_of(log.begin(), log.end(), [](const SimLogEntry& entry) {
            return entry.request == Request(1, kWrite, 0x0B15, 1);
        }));
        QCOMPARE(m_env.Doc()->m_changed[11][21], 0);
        QCOMPARE(m_env.Doc()->m_changed[11][7], 1);

        // Committed as written: no mark; 11-13 changed: its own mark.
        page->Combo(1025)->setCurrentIndex(2);
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(11, 21)->setValue, QStringLiteral("1"));
        QCOMPARE(m_env.Doc()->m_changed[11][21], 0);
        QCOMPARE(m_env.Doc()->Entry(11, 13)->setValue, QStringLiteral("2"));
        QCOMPARE(m_env.Doc()->m_changed[11][13], 1);
        // 11-03 stays unmarked: the mark of 11-13 goes by 13, not by its offset of 3 from 11-10.
        QCOMPARE(m_env.Doc()->m_changed[11][3], 0);

        // The group transmit takes 11-21 from row 7.
        auto again = m_env.Open(11, -1);
        // The drive and the project both hold 1 for 11-21, so the 0 found in the register
        // afterwards can only come from this list.
        again->Page(1)->Combo(1026)->setCurrentIndex(0);
        messages.Clear();
        again->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(m_env.Sim().Register(1, 0x0B15), 0);
        // The reopened dialog took the committed 2 for 11-13 from the project, and the transmit
        // sent it to that parameter's own register.
        QCOMPARE(m_env.Sim().Register(1, 0x0B0D), 2);
    }

    // A new project of every model, opened in each group and committed unchanged, gets no change
    // mark and no message.
    void everyModelCommitsUnchanged()
    {
        CheckEveryModelCommitsUnchanged(m_env.App(), {8, 10, 11});
    }

private:
    PagesEnv m_env;
};

// QTEST_MAIN supplies main with the application object that the widgets need. The moc file is
// included below because the class with Q_OBJECT is defined in a source file instead of a header.
QTEST_MAIN(TestPages081011)
#include "tst_pages081011.moc"
