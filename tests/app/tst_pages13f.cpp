// The pages of group 13 and of the simple group F in the group dialog against a simulated
// drive: the fault list by code, the reset codes and when they are sent, the read-only rows,
// F09's offset list, F11's range by model, F23's two bounds, the bit row F27, what the simple
// group's code buttons read, the group transmit of F, and a project of every model committed
// unchanged.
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
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/StationChoiceDlg.h"
#include "groupF/PageF11.h"
#include "groupF/PageF21.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace pagestest;

namespace {
constexpr quint8 kWriteMultiple = 0x10;
constexpr int kF = 14;
const QString kWritten = QStringLiteral("Write successful!");
const QString kRunning = QStringLiteral("INV is running,please stop it first.");
const QString kBeyond = QStringLiteral("Beyond the range!");
const QString kReadOnly = QStringLiteral("The parameter read only!");


// A write-multiple request of station 1 from its first register and values.
std::vector<quint8> BlockRequest(quint16 first, const std::vector<quint16>& values)
{
    std::vector<quint8> frame = {1, kWriteMultiple, quint8(first >> 8), quint8(first), 0, quint8(values.size()),
                                 quint8(values.size() * 2)};
    for (quint16 v : values) {
        frame.push_back(quint8(v >> 8));
        frame.push_back(quint8(v));
    }
    const quint16 crc = ModbusCrc16(int(frame.size()), frame.data());
    frame.push_back(quint8(crc & 0xFF));
    frame.push_back(quint8(crc >> 8));
    return frame;
}

QString RangeText(const CParamPage& page, int id)
{
    const auto* text = page.findChild<QLabel*>(QStringLiteral("range%1").arg(id));
    return text ? text->text() : QStringLiteral("<none>");
}

QString StaticText(const CParamPage& page, int id)
{
    const auto* text = page.findChild<QLabel*>(QStringLiteral("static%1").arg(id));
    return text ? text->text() : QStringLiteral("<none>");
}

QString Typed(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    return edit->text();
}

void Choose(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}
} // namespace

class TestPages13F : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(); }
    void cleanup() { m_env.Stop(); }

    // Every stored fault code shows its own text and commits itself, also a code the table lacks.
    void faultListByCode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << "0" << "0: The inverter is normal";
        QTest::newRow("after a gap") << "6" << "6: External bb";
        QTest::newRow("last") << "34" << "34: Parameter confilict";
        QTest::newRow("unknown") << "5" << "5";
    }

    void faultListByCode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        m_env.Doc()->Entry(13, 2)->setValue = stored;
        auto dialog = m_env.Open(13, -1);
        CParamPage* page = dialog->Page(0);
        QCOMPARE(page->Combo(1028)->currentText(), shown);
        QCOMPARE(page->Combo(1028)->count(), kFaultCount + (stored == "5" ? 1 : 0));
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(13, 2)->setValue, stored);
        QCOMPARE(m_env.Doc()->m_changed[13][2], 0);

        // A choice from the list commits its code and marks the row; its button still refuses it.
        auto again = m_env.Open(13, -1);
        Choose(again->Page(0)->Combo(1028), 5);
        MessageRecorder messages;
        again->Page(0)->OnCodeButton(1007);
        QCOMPARE(messages.Texts(), QStringList{kReadOnly});
        again->OnOK();
        QCOMPARE(m_env.Doc()->Entry(13, 2)->setValue, QStringLiteral("6"));
        QCOMPARE(m_env.Doc()->m_changed[13][2], stored == "6" ? 0 : 1);
    }

    void resetCodeOf1308()
    {
        m_env.Doc()->Entry(13, 8)->setValue = QStringLiteral("1155");
        auto dialog = m_env.Open(13, -1);
        CParamPage* page = dialog->Page(0);
        QCOMPARE(page->Combo(1027)->currentIndex(), 0);
        Choose(page->Combo(1027), 2);
        ScriptedStations stations;
        MessageRecorder messages;
        page->OnCodeButton(1013);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(m_env.Sim().Register(1, 0x0D08), 1160);
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(13, 8)->setValue, QStringLiteral("1160"));
        QCOMPARE(m_env.Doc()->m_changed[13][8], 0);

        auto again = m_env.Open(13, -1);
        QCOMPARE(again->Page(0)->Combo(1027)->currentIndex(), 2);
        again->OnOK();
        QCOMPARE(m_env.Doc()->Entry(13, 8)->setValue, QStringLiteral("1160"));
        QCOMPARE(m_env.Doc()->m_changed[13][8], 0);
    }

    // The read-only rows refuse before anything else, with no link at all; the others refuse
    // while the drive runs.
    void refusedRows_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("readOnly");
        QTest::newRow("13") << 13 << 0 << QList<int>{0, 1, 2, 3, 4, 7};
        QTest::newRow("F21") << kF << 2 << QList<int>{9};
        QTest::newRow("F31") << kF << 3 << QList<int>{0};
    }

    void refusedRows()
    {
        QFETCH(int, group);
        QFETCH(int, tab);
        QFETCH(QList<int>, readOnly);
        auto dialog = m_env.Open(group, -1);
        CParamPage* page = dialog->Page(tab);
        m_env.Frame()->m_bConnected = false;
        m_env.Frame()->DeleteLink();
        MessageRecorder messages;
        for (int r : readOnly)
            page->OnCodeButton(CParamPage::kFirstCodeButton + r);
        QCOMPARE(messages.Texts(), QStringList(readOnly.size(), kReadOnly));
        QVERIFY(m_env.Sim().Log().empty());
    }

    void runningDriveRefusesGroup13()
    {
        m_env.Sim().SetRegister(1, REG_STATUS_WORD, 0x0005);
        auto dialog = m_env.Open(13, -1);
        CParamPage* page = dialog->Page(0);
        ScriptedStations stations;
        MessageRecorder messages;
        QStringList expected;
        for (int r = 0; r < 9; ++r) {
            page->OnCodeButton(CParamPage::kFirstCodeButton + r);
            expected.append(QList<int>{5, 6, 8}.contains(r) ? kRunning : kReadOnly);
        }
        QCOMPARE(messages.Texts(), expected);
        for (const SimLogEntry& entry : m_env.Sim().Log())
            QVERIFY(entry.request[1] != kWrite);
    }

    // With the drive running, every writable row of the simple group is written after a
    // password read alone: no running state, no version.
    void simpleGroupButtonsReadOnlyThePassword()
    {
        m_env.Sim().SetRegister(1, REG_STATUS_WORD, 0x0005);
        m_env.Doc()->Entry(kF, 9)->setValue = QStringLiteral("1");
        m_env.Doc()->Entry(kF, 5)->setValue = QStringLiteral("599.00");
        m_env.Doc()->Entry(kF, 27)->setValue = QStringLiteral("00101");
        m_env.Doc()->Entry(kF, 32)->setValue = QStringLiteral("1250");
        auto dialog = m_env.Open(kF, -1);
        QCOMPARE(dialog->Page(0)->Combo(1029)->currentIndex(), 0);
        QCOMPARE(dialog->Page(3)->Combo(1026)->currentIndex(), 3);
        ScriptedStations stations;
        MessageRecorder messages;
        int pressed = 0;
        m_env.Sim().ClearLog();
        for (int tab = 0; tab < 4; ++tab) {
            CParamPage* page = dialog->Page(tab);
            for (int r = 0; r < int(page->Rows().size()); ++r) {
                if (page->Rows()[size_t(r)].readOnly)
                    continue;
                page->OnCodeButton(CParamPage::kFirstCodeButton + r);
                ++pressed;
            }
        }
        QCOMPARE(messages.Texts(), QStringList(pressed, kWritten));
        int writes = 0;
        for (const SimLogEntry& entry : m_env.Sim().Log()) {
            const int reg = entry.request[2] * 256 + entry.request[3];
            if (entry.request[1] == kWrite)
                ++writes;
            else
                QCOMPARE(reg, int(REG_PASSWORD));
        }
        QCOMPARE(writes, pressed);
        QCOMPARE(m_env.Sim().Register(1, 0x0E09), 1);
        QCOMPARE(m_env.Sim().Register(1, 0x0E05), 59900);
        QCOMPARE(m_env.Sim().Register(1, 0x0E1B), 5);
        QCOMPARE(m_env.Sim().Register(1, 0x0E20), 1250);
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(kF, 9)->setValue, QStringLiteral("1"));
        QCOMPARE(m_env.Doc()->Entry(kF, 27)->setValue, QStringLiteral("00101"));
        QCOMPARE(m_env.Doc()->Entry(kF, 32)->setValue, QStringLiteral("1250"));
        for (int param = 1; param <= 33; ++param)
            QCOMPARE(m_env.Doc()->m_changed[kF][param], 0);
    }

    void f09StoresPositionPlusOne()
    {
        m_env.Doc()->Entry(kF, 9)->setValue = QStringLiteral("7");
        auto dialog = m_env.Open(kF, -1);
        QComboBox* list = dialog->Page(0)->Combo(1029);
        QCOMPARE(list->currentIndex(), 6);
        QCOMPARE(list->currentText(), QStringLiteral("7"));
        list->setCurrentIndex(2);
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(kF, 9)->setValue, QStringLiteral("3"));
        QCOMPARE(m_env.Doc()->m_changed[kF][9], 1);
    }

    void f11RangeByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("above");
        QTest::newRow("1205") << 1205 << "0.2~3.8" << "0.2" << "3.8" << "0.1" << "3.9";
        QTest::newRow("403") << 403 << "0.4~8.6" << "0.4" << "8.6" << "0.3" << "8.7";
        QTest::newRow("unnamed 200 V 208") << 208 << "0.2~17.4" << "0.2" << "17.4" << "0.1" << "17.5";
        QTest::newRow("unnamed 100 V 1102") << 1102 << "0.2~17.4" << "0.2" << "17.4" << "0.1" << "17.5";
        QTest::newRow("unnamed 400 V 415") << 415 << "0.2~13.6" << "0.2" << "13.6" << "0.1" << "13.7";
    }

    void f11RangeByModel()
    {
        QFETCH(int, model);
        QFETCH(QString, range);
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        QFETCH(QString, below);
        QFETCH(QString, above);
        m_env.Frame()->m_projectModel = model;
        auto dialog = m_env.Open(kF, 10);
        auto* page = static_cast<CPageF11*>(dialog->Page(1));
        QCOMPARE(RangeText(*page, CPageF11::kRangeStatic), range);
        QLineEdit* edit = page->Edit(1034);
        // The filter sets back a value above the maximum and has no lower bound.
        QCOMPARE(Typed(edit, highest), highest);
        QCOMPARE(Typed(edit, above), QString(above.chopped(1)));
        QCOMPARE(Typed(edit, highest + "5"), highest);

        ScriptedStations stations;
        MessageRecorder messages;
        for (const QString& value : {lowest, highest, below}) {
            page->m_textValue[0] = value;
            page->UpdateData(false);
            page->OnCodeButton(1005);
        }
        QCOMPARE(messages.Texts(), (QStringList{kWritten, kWritten, kBeyond}));
        QCOMPARE(m_env.Sim().Register(1, 0x0E0B), quint16(qRound(highest.toDouble() * 10)));
        dialog->OnOK();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->ShownTab(), 1);
    }

    void f23WritesFromOneHundredthButCommitsFromOneTenth()
    {
        auto dialog = m_env.Open(kF, 22);
        CParamPage* page = dialog->Page(2);
        page->m_textValue[2] = QStringLiteral("0.05");
        page->UpdateData(false);
        ScriptedStations stations;
        MessageRecorder messages;
        page->OnCodeButton(1007);
        QCOMPARE(m_env.Sim().Register(1, 0x0E17), 5);
        dialog->OnOK();
        QCOMPARE(messages.Texts(), (QStringList{kWritten, kBeyond}));
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->ShownTab(), 2);
        page->m_textValue[2] = QStringLiteral("0.1");
        page->UpdateData(false);
        dialog->OnOK();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_env.Doc()->Entry(kF, 23)->setValue, QStringLiteral("0.10"));
    }

    void f27BitsAndTheirDescription()
    {
        m_env.Doc()->Entry(kF, 27)->setValue = QStringLiteral("1");
        auto dialog = m_env.Open(kF, 26);
        auto* page = static_cast<CPageF21*>(dialog->Page(2));
        QList<int> positions;
        for (int id : {1027, 1028, 1029, 1030, 1031})
            positions.append(page->Combo(id)->currentIndex());
        QCOMPARE(positions, (QList<int>{1, 0, 0, 0, 0}));
        QVERIFY(!page->Combo(1027)->isEnabled());
        QVERIFY(!page->Combo(1028)->isEnabled());
        QCOMPARE(StaticText(*page, CPageF21::kDescription), QString());
        Choose(page->Combo(1031), 1);
        QCOMPARE(StaticText(*page, CPageF21::kDescription), QStringLiteral("Enable Electronic Motor Overload Protection "));
        Choose(page->Combo(1029), 0);
        QCOMPARE(StaticText(*page, CPageF21::kDescription), QStringLiteral("Standard Motor"));
        dialog->OnOK();
        QCOMPARE(m_env.Doc()->Entry(kF, 27)->setValue, QStringLiteral("10001"));
        QCOMPARE(m_env.Doc()->m_changed[kF][27], 1);
    }

    // The transmit sends the three blocks of the simple group from the pages, F30 and F31
    // left out, and a reset code only when it was chosen in this opening.
    void transmitOfTheSimpleGroup()
    {
        const QStringList texts = {"",     "1",    "2",   "3",    "6",   "50.00", "0.50",  "10.0",  "20.0",
                                   "3",    "1.5",  "2.5", "5",    "6",   "7",     "8",     "1.00",  "2.00",
                                   "3.00", "1",    "10.0", "3",   "1",   "0.50",  "4",     "2.5",   "1",
                                   "00101", "1",   "2",   "1.234", "0",  "1160",  "1"};
        for (int param = 1; param <= 33; ++param)
            m_env.Doc()->Entry(kF, param)->setValue = texts[param];
        const std::vector<quint16> first = {1, 2, 3, 6, 5000, 50, 100, 200, 3, 15, 25, 5, 6, 7, 8};
        const std::vector<quint16> second = {100, 200, 300, 1, 100, 3, 1, 50, 4, 25, 1, 5, 1, 2};
        for (int chosen = 0; chosen < 2; ++chosen) {
            auto dialog = m_env.Open(kF, -1);
            if (chosen)
                Choose(dialog->Page(3)->Combo(1026), 2);
            ScriptedStations stations;
            MessageRecorder messages;
            m_env.Sim().ClearLog();
            dialog->OnTransmitGroup();
            QCOMPARE(messages.Texts(), QStringList{kWritten});
            std::vector<std::vector<quint8>> blocks;
            for (const SimLogEntry& entry : m_env.Sim().Log()) {
                if (entry.request[1] == kWriteMultiple)
                    blocks.push_back(entry.request);
            }
            const std::vector<std::vector<quint8>> expected = {
                BlockRequest(0x0E01, first), BlockRequest(0x0E10, second),
                BlockRequest(0x0E20, {quint16(chosen ? 1160 : 0), 1})};
            QVERIFY(blocks == expected);
        }
    }

    void transmitOfGroup13SendsTheResetCodeOnlyWhenChosen()
    {
        m_env.Doc()->Entry(13, 8)->setValue = QStringLiteral("1160");
        for (int chosen = 0; chosen < 2; ++chosen) {
            auto dialog = m_env.Open(13, -1);
            if (chosen)
                Choose(dialog->Page(0)->Combo(1027), 1);
            ScriptedStations stations;
            MessageRecorder messages;
            dialog->OnTransmitGroup();
            QCOMPARE(messages.Texts(), QStringList{kWritten});
            QCOMPARE(m_env.Sim().Register(1, 0x0D08), chosen ? 1150 : 0);
        }
    }

    // The typing filters of the simple group's edits, each on its own row.
    void typingFilters_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("F05 maximum") << 0 << 1034 << "599.00" << "599.00";
        QTest::newRow("F05 above") << 0 << 1034 << "599.5" << "599.";
        QTest::newRow("F06 above") << 0 << 1035 << "599" << "59";
        QTest::newRow("F10 extra decimal") << 0 << 1038 << "9.99" << "9.9";
        QTest::newRow("F10 above") << 0 << 1038 << "10.5" << "10.";
        QTest::newRow("F16 third decimal") << 1 << 1035 << "12.345" << "12.34";
        QTest::newRow("F23 minus") << 2 << 1035 << "-1" << "1";
        QTest::newRow("F25 maximum") << 2 << 1037 << "25.5" << "25.5";
        QTest::newRow("F29 above") << 2 << 1038 << "17" << "1";
        QTest::newRow("F29 bound") << 2 << 1038 << "16" << "16";
    }

    void typingFilters()
    {
        QFETCH(int, tab);
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        auto dialog = m_env.Open(kF, 10 * tab);
        CParamPage* page = dialog->Page(tab);
        MessageRecorder messages;
        QCOMPARE(Typed(page->Edit(edit), typed), kept);
        if (edit == 1035 && tab == 1)
            QCOMPARE(page->Edit(1036)->text(), QStringLiteral("15.00"));
    }

    void everyModelCommitsUnchanged()
    {
        CheckEveryModelCommitsUnchanged(m_env.App(), {13, kF});
    }

private:
    PagesEnv m_env;
};

QTEST_MAIN(TestPages13F)
#include "tst_pages13f.moc"
