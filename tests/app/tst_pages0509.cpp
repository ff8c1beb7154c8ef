// The pages of groups 05, 06, 07 and 09 in the group dialog on the program's own frame against
// simulated drives: the frames their code buttons send, the row maps with gaps in the parameter
// numbers (label, mark, register), the running and read-only refusals row by row, the range
// rules, the own Enter of the 07-10 page, a stored 09-10 outside its range, and an unchanged
// commit for every model.
#include "PagesTestEnv.h"
#include "UnchangedCommitCheck.h"
#include "DocumentTemplate.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "DriveTables.h"
#include "InverterLink.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamGroupDlg.h"
#include "ParamPage.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "RowLabel.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/StationChoiceDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace pagestest;

namespace {
// Opens the dialogs of groups 05, 06, 07 and 09 and follows each tested parameter from its place
// on a page to the frame on the simulated line and back into the project. Tests name a parameter,
// a small lookup finds its tab and row, and the row then gives the control, the code button and
// the label, because rows and parameter numbers drift apart where numbers are skipped. Results are
// read from the recorded messages, the simulator's log of single-register writes, and the stored
// values and change marks of the document. The log and the messages accumulate, so tests clear
// them before the action they want to judge. The four message texts here are the answers a code
// button is mostly compared with.
const QString kRunning = QStringLiteral("INV is running,please stop it first.");
const QString kWritten = QStringLiteral("Write successful!");
const QString kReadOnly = QStringLiteral("The parameter read only!");
const QString kBeyond = QStringLiteral("Beyond the range!");


// The defaults, a null page and -1, mean that the parameter was not found. Callers must test the
// page before they use the row.
struct RowPlace {
    CParamPage* page = nullptr;
    int tab = -1;
    int row = -1;
};

// The page and row that show a parameter.
RowPlace Place(const CParamGroupDlg& dialog, int param)
{
    // Tabs are searched in order and the first match wins. An empty tab gives a null page, which
    // counts as no match.
    for (int tab = 0; tab < dialog.PageCount(); ++tab) {
        CParamPage* page = dialog.Page(tab);
        const int row = page ? page->RowOfParam(param) : -1;
        if (row >= 0)
            return {page, tab, row};
    }
    return {};
}

// Puts a text into a row's edit, or selects a list position by its text.
void SetRowValue(CParamPage& page, int row, const QString& value)
{
    const PageRow& r = page.Rows()[size_t(row)];
    // For a list the text must be the number of the position, so "2" selects the third entry. Text
    // that is no number would turn into 0 and select the first.
    if (r.kind == RowKind::List)
        page.Combo(r.Control())->setCurrentIndex(value.toInt());
    else
        page.Edit(r.Control())->setText(value);
}
} // namespace

// Two stations are started for every data row, so that a test can show a write reaching the second
// drive and not just the first.
class TestPages0509 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.InitCase(); }
    void init() { m_env.Start(1205, {1, 2}); }
    void cleanup() { m_env.Stop(); }

    // A value put into a row and written by its code button goes out as this frame.
    void codeButtonFrames_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("station");
        QTest::addColumn<QByteArray>("frame");
        // The lambda keeps the rows short and turns the hex text into bytes, so a frame can be
        // compared with the log byte for byte, checksum included.
        const auto row = [](const char* name, int group, int param, const char* value, int station, const char* hex) {
            QTest::newRow(name) << group << param << QString::fromLatin1(value) << station << QByteArray::fromHex(hex);
        };
        // Read as Modbus RTU: 01 is the station, 06 the single-register write, 0500 the register
        // made of group and parameter, 0001 the value, and the last two bytes the checksum.
        // Parameters are in hex here, so 05-17 has register 0511.
        row("05-00 special", 5, 0, "1", 1, "01060500000148C6");
        row("05-01 10.00", 5, 1, "10.00", 1, "0106050103E8D878");
        // In binary floating point 0.29 times 100 lies just below 29, and cutting off the fraction
        // would send 28. The expected 001D is 29.
        row("05-01 0.29 is 29", 5, 1, "0.29", 1, "01060501001D18CF");
        row("05-08 599.00", 5, 8, "599.00", 1, "01060508E9FC4715");
        row("05-17 10.0", 5, 17, "10.0", 1, "010605110064D8E8");
        // 3600.0 with one decimal becomes 36000, or 8CA0, which needs the unsigned range of the
        // register. The leading 02 is the second station.
        row("05-18 3600.0 to station 2", 5, 18, "3600.0", 2, "020605128CA04D88");
        row("05-28 5.0", 5, 28, "5.0", 1, "0106051C0032C915");
        row("05-32 3600.0", 5, 32, "3600.0", 1, "010605208CA0EC74");
        row("06-01 50.00", 6, 1, "50.00", 1, "010606011388D5D4");
        row("06-16 3600.0", 6, 16, "3600.0", 1, "010606108CA0EC3F");
        row("06-18 0.3 is 3", 6, 18, "0.3", 1, "0106061200036946");
        // List rows send their position unscaled, so the value 2 appears in the frame as 0002.
        row("06-32 reverse", 6, 32, "2", 1, "0106062000020949");
        row("06-36 forward to station 2", 6, 36, "1", 2, "02060624000108BA");
        // This is the largest value of the table: 6000.0 becomes 60000, or EA60.
        row("07-01 6000.0", 7, 1, "6000.0", 1, "01060701EA609636");
        row("07-02 stored 50", 7, 2, "50", 1, "010607020032A8AB");
        // Two decimals are kept for this parameter, so 0.10 is sent as 10, or 000A. With one
        // decimal it would have been 1.
        row("07-06 0.10", 7, 6, "0.10", 1, "01060706000AE8B8");
        row("07-10 20", 7, 10, "20", 1, "0106070A0014A8B3");
        row("07-11 25.5", 7, 11, "25.5", 1, "0106070B00FFB93C");
        row("07-12 disabled", 7, 12, "1", 1, "0106070C0001897D");
        row("09-06 25.5", 9, 6, "25.5", 1, "0106090600FF2A17");
        row("09-08 0", 9, 8, "0", 1, "0106090800000B94");
        row("09-09 65", 9, 9, "65", 1, "0106090900419A64");
    }
    void codeButtonFrames()
    {
        QFETCH(int, group);
        QFETCH(int, param);
        QFETCH(QString, value);
        QFETCH(int, station);
        QFETCH(QByteArray, frame);
        // The frame's station list decides where a code button writes, so it holds just the
        // station of this row.
        m_env.Frame()->m_stations = {station};
        // A stored value beyond the typing limit is written as it stands (07-02).
        if (group == 7 && param == 2)
            m_env.Doc()->Entry(7, 2)->setValue = value;
        auto dialog = m_env.Open(group, -1);
        const RowPlace place = Place(*dialog, param);
        QVERIFY(place.page);
        // The typing filter would undo a 50 in this field, so the field keeps what it loaded from
        // the project.
        if (!(group == 7 && param == 2))
            SetRowValue(*place.page, place.row, value);
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        // Code buttons are numbered by row, not by parameter: the id is the first button's id plus
        // the row.
        place.page->OnCodeButton(CParamPage::kFirstCodeButton + place.row);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(LastWrite(), frame);
        QVERIFY(place.page->m_written[size_t(place.row)]);
        // Register and value are stored high byte first. The casts to quint8 are needed because
        // char may be signed, and a byte such as E9 would otherwise spread its sign over the
        // result.
        const quint16 reg = quint16(quint8(frame[2]) << 8 | quint8(frame[3]));
        // Reading the register from the addressed station proves that the simulator accepted the
        // frame and that it reached the right drive.
        QCOMPARE(m_env.Sim().Register(station, reg), quint16(quint8(frame[4]) << 8 | quint8(frame[5])));
    }

    // Each row's label, register and change mark follow its own parameter: a write clears the
    // mark of that parameter alone, and the commit marks it alone.
    void rowMapsWithGaps_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        // The row falls behind the parameter number: 05-17 is the tenth row of its page, at index
        // 9.
        QTest::newRow("05-17") << 5 << 17 << 0 << 9 << QStringLiteral("12.5");
        // Rows start again at 0 on each tab. The second tab of group 05 begins with 05-18, so
        // 05-20 is at index 2.
        QTest::newRow("05-20") << 5 << 20 << 1 << 2 << QStringLiteral("7.0");
        QTest::newRow("05-28") << 5 << 28 << 2 << 0 << QStringLiteral("8.0");
        QTest::newRow("06-16") << 6 << 16 << 0 << 8 << QStringLiteral("1.5");
        QTest::newRow("06-18") << 6 << 18 << 1 << 0 << QStringLiteral("2.5");
        QTest::newRow("06-32") << 6 << 32 << 1 << 6 << QStringLiteral("1");
        QTest::newRow("06-39") << 6 << 39 << 2 << 3 << QStringLiteral("2");
        QTest::newRow("07-11") << 7 << 11 << 1 << 1 << QStringLiteral("3.0");
        QTest::newRow("09-09") << 9 << 9 << 0 << 9 << QStringLiteral("12");
    }
    void rowMapsWithGaps()
    {
        QFETCH(int, group);
        QFETCH(int, param);
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(QString, value);
        auto dialog = m_env.Open(group, -1);
        CParamPage* page = dialog->Page(tab);
        QCOMPARE(page->RowOfParam(param), row);
        // The label is compared with the project's own entry for the parameter, which would differ
        // if the row were mapped to a neighbour.
        QCOMPARE(page->Label(row)->text(), m_env.Doc()->Entry(group, param)->codeAndName);
        // With every mark set, a write that cleared a wrong or an additional mark shows up in the
        // loop after it.
        for (int p = 0; p < kParamsPerGroup; ++p)
            m_env.Doc()->m_changed[group][p] = 1;
        SetRowValue(*page, row, value);
        MessageRecorder messages;
        ScriptedStations stations;
        page->OnCodeButton(CParamPage::kFirstCodeButton + row);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        // Byte 3 is the low half of the register, which equals the parameter number. The success
        // message checked above ensures that there is a frame to index.
        QCOMPARE(LastWrite()[3], char(param));
        for (int p = 0; p < kParamsPerGroup; ++p)
            QCOMPARE(m_env.Doc()->m_changed[group][p], p == param ? 0 : 1);

        // Edited again and committed: the row's own parameter is marked, nothing else.
        for (int p = 0; p < kParamsPerGroup; ++p)
            m_env.Doc()->m_changed[group][p] = 0;
        // The new value must differ from the one just written, or the commit would have nothing to
        // mark. Lists wrote 1 or 2 and go to 0, and edits go to 14.
        SetRowValue(*page, row, page->Rows()[size_t(row)].kind == RowKind::List ? QStringLiteral("0")
                                                                                 : QStringLiteral("14"));
        dialog->OnOK();
        // The list still holds the one message of the earlier write, so the commit itself has
        // raised none.
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        for (int p = 0; p < kParamsPerGroup; ++p)
            QCOMPARE(m_env.Doc()->m_changed[group][p], p == param ? 1 : 0);
    }

    // The list position chooses the tab and the lit label.
    // An adapter pulled as the code button's write goes out takes the frame offline, with the one
    // message that names the device instead of the write's own failure.
    void anUnpluggedAdapterAtTheWriteTakesTheFrameOffline()
    {
        auto dialog = m_env.Open(5, -1);
        const RowPlace place = Place(*dialog, 0);
        QVERIFY(place.page);
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        // The first press succeeds and serves as a measurement: its log tells how many requests
        // one complete write takes.
        place.page->OnCodeButton(CParamPage::kFirstCodeButton + place.row);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        const int requests = int(m_env.Sim().Log().size());
        messages.Clear();
        // The same press is repeated, with the adapter pulled one request before the end. If a
        // press takes four requests, the argument is 3, and the reads get through while the final
        // write does not.
        m_env.Pty().SetUnplugAfter(requests - 1);
        place.page->OnCodeButton(CParamPage::kFirstCodeButton + place.row);
        const QString device = QString::fromStdString(m_env.Pty().DevicePath());
        // Exactly one message may appear. A second one about the failed write would break this
        // comparison.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The device %1 has gone away: the link is closed.").arg(device)});
        QVERIFY(!m_env.Frame()->m_bConnected);
    }

    void tabAndLabelByListPosition_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("lit");
        // Positions count the shown parameters, without the skipped numbers. Position 9 in group
        // 05 is therefore 05-17, the last row of the first tab, and position 10 is the first row
        // of the second.
        QTest::newRow("05-17") << 5 << 9 << 0 << QList<int>{9};
        QTest::newRow("05-18") << 5 << 10 << 1 << QList<int>{0};
        QTest::newRow("05-32") << 5 << 24 << 2 << QList<int>{4};
        QTest::newRow("06-16") << 6 << 8 << 0 << QList<int>{8};
        QTest::newRow("06-32") << 6 << 16 << 1 << QList<int>{6};
        QTest::newRow("06-39") << 6 << 23 << 2 << QList<int>{3};
        // Position -1 means that no parameter was chosen: the first tab is shown and no label is
        // lit.
        QTest::newRow("07 from the menu") << 7 << -1 << 0 << QList<int>{};
        QTest::newRow("07-09") << 7 << 9 << 0 << QList<int>{9};
        QTest::newRow("07-12") << 7 << 12 << 1 << QList<int>{2};
        // The last parameter, 07-12, has position 12. A position past it still opens the last tab,
        // but lights nothing.
        QTest::newRow("07 beyond the list") << 7 << 15 << 1 << QList<int>{};
        QTest::newRow("09-04") << 9 << 4 << 0 << QList<int>{4};
        QTest::newRow("09-10") << 9 << 10 << 1 << QList<int>{0};
    }
    void tabAndLabelByListPosition()
    {
        QFETCH(int, group);
        QFETCH(int, position);
        QFETCH(int, tab);
        QFETCH(QList<int>, lit);
        // The dialog is a temporary that lives until the end of this statement, long enough for
        // the helper to inspect it.
        CompareShownTab(*m_env.Open(group, position), tab, lit);
    }

    // With the drive running, every row's code button answers as its page's rules say; the
    // pages that never ask the running state send no status read.
    void runningRefusalsRowByRow_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("firstTab");
        QTest::addColumn<int>("lastTab");
        // The list runs on across tabs, so its length must equal the number of rows on all tabs
        // from the first to the last of this data row.
        QTest::addColumn<QStringList>("answers");   // by row, in tab order
        QTest::addColumn<bool>("asksRunning");
        const auto many = [](int n, const QString& text) { return QStringList(n, text); };
        // The first row of the page is refused and the nine after it are written.
        QTest::newRow("05-00 to 05-17") << 5 << 0 << 0 << QStringList{kRunning} + many(9, kWritten) << true;
        // These two tabs write all fifteen rows without asking for the running state, which the
        // last column checks through the log.
        QTest::newRow("05-18 to 05-32") << 5 << 1 << 2 << many(15, kWritten) << false;
        QTest::newRow("06-00 to 06-17") << 6 << 0 << 0 << QStringList{kRunning} + many(9, kWritten) << true;
        QTest::newRow("06-18 to 06-39") << 6 << 1 << 2 << many(6, kWritten) + many(8, kRunning) << true;
        QTest::newRow("07-00 to 07-12") << 7 << 0 << 1 << many(13, kRunning) << true;
        // The six read-only rows and 09-10 give their own answer although the drive runs, so the
        // read-only check comes before the running check.
        QTest::newRow("09-00 to 09-10") << 9 << 0 << 1 << many(6, kReadOnly) + many(4, kRunning) + many(1, kReadOnly)
                                        << true;
    }
    void runningRefusalsRowByRow()
    {
        QFETCH(int, group);
        QFETCH(int, firstTab);
        QFETCH(int, lastTab);
        QFETCH(QStringList, answers);
        QFETCH(bool, asksRunning);
        auto dialog = m_env.Open(group, -1);
        // The status changes after the dialog has opened, so a refusal has to come from a fresh
        // read at the press.
        m_env.Sim().SetRegister(1, REG_STATUS_WORD, 0x0005);
        MessageRecorder messages;
        ScriptedStations stations;
        QStringList heard;
        m_env.Sim().ClearLog();
        for (int tab = firstTab; tab <= lastTab; ++tab) {
            CParamPage* page = dialog->Page(tab);
            for (int r = 0; r < int(page->Rows().size()); ++r) {
                messages.Clear();
                // The count before the press lets the loop compare two things for each row: a
                // write was sent exactly when the message says so. A refusal shown after the frame
                // had gone out would be caught.
                const size_t sentBefore = WriteCount();
                page->OnCodeButton(CParamPage::kFirstCodeButton + r);
                QCOMPARE(messages.Texts().size(), 1);
                heard.append(messages.Texts().front());
                QCOMPARE(WriteCount() > sentBefore, messages.Texts().front() == kWritten);
            }
        }
        QCOMPARE(heard, answers);
        bool statusRead = false;
        // Function 0x03 is the Modbus register read. The high byte of the register is compared and
        // the low one is not, so a read elsewhere in the same block would also count as a status
        // read.
        for (const SimLogEntry& entry : m_env.Sim().Log())
            statusRead = statusRead || (entry.request[1] == 0x03 && entry.request[2] == (REG_STATUS_WORD >> 8));
        QCOMPARE(statusRead, asksRunning);
    }

    // The range rules of groups 05 and 06: bounds at the check, the filter and the project.
    void rangesOfGroups05And06_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("passes");
        QTest::newRow("05-01 599.00") << 5 << 1 << QStringLiteral("599.00") << true;
        QTest::newRow("05-01 0.00") << 5 << 1 << QStringLiteral("0.00") << true;
        // One step of 0.01 above the limit fails, while 599.00 itself passes. Zero passes for
        // 05-01 but fails for 05-17, whose lowest passing value here is 0.1.
        QTest::newRow("05-01 599.01") << 5 << 1 << QStringLiteral("599.01") << false;
        QTest::newRow("05-01 650 stored") << 5 << 1 << QStringLiteral("650") << false;
        QTest::newRow("05-17 0.1") << 5 << 17 << QStringLiteral("0.1") << true;
        QTest::newRow("05-17 3600.0") << 5 << 17 << QStringLiteral("3600.0") << true;
        QTest::newRow("05-17 0.0") << 5 << 17 << QStringLiteral("0.0") << false;
        QTest::newRow("05-25 0.0") << 5 << 25 << QStringLiteral("0.0") << false;
        // The check works on what the field shows: 0.04 is rounded to 0.0 on loading and then
        // fails as zero would.
        QTest::newRow("05-30 0.04 shown as 0.0") << 5 << 30 << QStringLiteral("0.04") << false;
        QTest::newRow("06-07 650 stored") << 6 << 7 << QStringLiteral("650") << false;
        QTest::newRow("06-07 599.00") << 6 << 7 << QStringLiteral("599.00") << true;
        QTest::newRow("06-17 0") << 6 << 17 << QStringLiteral("0") << true;
        QTest::newRow("06-23 3600.1") << 6 << 23 << QStringLiteral("3600.1") << false;
    }
    void rangesOfGroups05And06()
    {
        QFETCH(int, group);
        QFETCH(int, param);
        QFETCH(QString, value);
        QFETCH(bool, passes);
        // Stored in the project, so that no typing filter stands in the way.
        m_env.Doc()->Entry(group, param)->setValue = value;
        auto dialog = m_env.Open(group, -1);
        const RowPlace place = Place(*dialog, param);
        const PageRow& row = place.page->Rows()[size_t(place.row)];
        // The expected text uses the number of decimals the row declares, so a stored 650 appears
        // as 650.00 and a stored 0 in a row of one decimal as 0.0.
        QCOMPARE(place.page->Edit(row.Control())->text(),
                 QString::asprintf(row.places == 1 ? "%.1f" : "%.2f", value.toDouble()));
        MessageRecorder messages;
        ScriptedStations stations;
        m_env.Sim().ClearLog();
        place.page->OnCodeButton(CParamPage::kFirstCodeButton + place.row);
        QCOMPARE(messages.Texts(), QStringList{passes ? kWritten : kBeyond});
        messages.Clear();
        dialog->OnOK();
        // The OK button must reach the same verdict as the code button did, and it closes the
        // dialog only when the value passes.
        QCOMPARE(dialog->result() == int(QDialog::Accepted), passes);
        QCOMPARE(messages.Texts(), passes ? QStringList() : QStringList{kBeyond});
        if (!passes) {
            // After a refusal the dialog turns to the tab of the offending row. Neither the press
            // nor the OK may have sent a write since the log was cleared.
            QCOMPARE(dialog->ShownTab(), place.tab);
            QCOMPARE(WriteCount(), size_t(0));
        }
    }

    // Typing: a keystroke beyond the maximum is undone, the maximum itself is kept, an extra
    // decimal is dropped, and a point first, a second point or a sign is set back.
    void typingFilters_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Keys are judged one at a time: 6 and 60 are kept, and the 0 that would make 600 is
        // undone.
        QTest::newRow("05-01 600") << 5 << 1 << QStringLiteral("600") << QStringLiteral("60");
        QTest::newRow("05-01 599") << 5 << 1 << QStringLiteral("599") << QStringLiteral("599");
        QTest::newRow("05-01 12.345") << 5 << 1 << QStringLiteral("12.345") << QStringLiteral("12.34");
        QTest::newRow("05-17 3601") << 5 << 17 << QStringLiteral("3601") << QStringLiteral("360");
        QTest::newRow("05-17 3600") << 5 << 17 << QStringLiteral("3600") << QStringLiteral("3600");
        QTest::newRow("05-22 1.25") << 5 << 22 << QStringLiteral("1.25") << QStringLiteral("1.2");
        // A text below the minimum stays while typing, because it may be the start of a valid
        // number. The minimum is left to the later check, and the same holds for the 3 in 09-09.
        QTest::newRow("05-32 0 on the way") << 5 << 32 << QStringLiteral("0") << QStringLiteral("0");
        // The leading point is set back and the 5 that follows is taken, so the field ends with 5.
        // The sign in 06-20 is dropped in the same way.
        QTest::newRow("06-05 .5") << 6 << 5 << QStringLiteral(".5") << QStringLiteral("5");
        QTest::newRow("06-20 -1") << 6 << 20 << QStringLiteral("-1") << QStringLiteral("1");
        // The last digit would pass 6000 and is undone, but the point before it was already
        // accepted, so the text ends with it. 6000.0 is kept, being equal to the maximum.
        QTest::newRow("07-01 6000.1") << 7 << 1 << QStringLiteral("6000.1") << QStringLiteral("6000.");
        QTest::newRow("07-01 6000.0") << 7 << 1 << QStringLiteral("6000.0") << QStringLiteral("6000.0");
        QTest::newRow("07-02 11") << 7 << 2 << QStringLiteral("11") << QStringLiteral("1");
        QTest::newRow("07-06 10.01") << 7 << 6 << QStringLiteral("10.01") << QStringLiteral("10.0");
        QTest::newRow("07-08 25.6") << 7 << 8 << QStringLiteral("25.6") << QStringLiteral("25.");
        QTest::newRow("07-11 1.2.") << 7 << 11 << QStringLiteral("1.2.") << QStringLiteral("1.2");
        QTest::newRow("09-06 25.5") << 9 << 6 << QStringLiteral("25.5") << QStringLiteral("25.5");
        QTest::newRow("09-08 21") << 9 << 8 << QStringLiteral("21") << QStringLiteral("2");
        QTest::newRow("09-09 3") << 9 << 9 << QStringLiteral("3") << QStringLiteral("3");
        QTest::newRow("09-09 66") << 9 << 9 << QStringLiteral("66") << QStringLiteral("6");
    }
    void typingFilters()
    {
        QFETCH(int, group);
        QFETCH(int, param);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto dialog = m_env.Open(group, -1);
        const RowPlace place = Place(*dialog, param);
        QLineEdit* edit = place.page->Edit(place.page->Rows()[size_t(place.row)].Control());
        // The tab is brought to the front first, so the keys go to a field on the page that is
        // shown.
        dialog->m_tab->setCurrentIndex(place.tab);
        // Typing starts from an empty field, so the result depends on the typed keys and not on
        // the loaded value.
        edit->clear();
        MessageRecorder messages;
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    void group07Rules()
    {
        MessageRecorder messages;
        ScriptedStations stations;
        {
            auto dialog = m_env.Open(7, -1);
            CParamPage* page = dialog->Page(0);
            QCOMPARE(page->findChild<QLabel*>(QStringLiteral("range1075"))->text(), QStringLiteral("0.0~6000.0"));
            QCOMPARE(page->findChild<QLabel*>(QStringLiteral("range1099"))->text(), QStringLiteral("0~20"));
            // 07-05 empty is 0, below 1.0; 07-08 empty passes as 0.0.
            page->Edit(1039)->clear();
            page->Edit(1036)->clear();
            // Button 1005 belongs to the first row, yet the empty 07-05 stops it: on this page
            // each press checks all fields.
            page->OnCodeButton(1005);
            QCOMPARE(messages.Texts(), QStringList{kBeyond});
            page->Edit(1036)->setText(QStringLiteral("2.0"));
            messages.Clear();
            page->OnCodeButton(1005);
            QCOMPARE(messages.Texts(), QStringList{kWritten});
            // The write leaves the empty field as it is. Its 0.0 appears in the project when OK
            // commits it.
            QCOMPARE(page->Edit(1039)->text(), QString());
            dialog->OnOK();
            QCOMPARE(m_env.Doc()->Entry(7, 8)->setValue, QStringLiteral("0.0"));
            // The write read the drive's software version.
            QVERIFY(qAbs(m_env.Doc()->m_driveVersion - 1.234f) < 1e-4f);
        }
        // A stored 07-07 of 25 stops every full exchange of the page until it is mended.
        m_env.Doc()->Entry(7, 7)->setValue = QStringLiteral("25");
        m_env.Doc()->Entry(7, 2)->setValue = QStringLiteral("50");
        {
            auto dialog = m_env.Open(7, -1);
            CParamPage* page = dialog->Page(0);
            QCOMPARE(page->Edit(1035)->text(), QStringLiteral("50"));
            QCOMPARE(page->Edit(1038)->text(), QStringLiteral("25"));
            const QString prompt = QStringLiteral("Please enter an integer between 0 and 20.");
            messages.Clear();
            m_env.Sim().ClearLog();
            page->OnCodeButton(1005);
            dialog->OnOK();
            // The prompt comes twice, once for the code button and once for OK, and neither adds a
            // second message about the range.
            QCOMPARE(messages.Texts(), QStringList(2, prompt));
            QVERIFY(dialog->result() != int(QDialog::Accepted));
            QCOMPARE(WriteCount(), size_t(0));
            page->Edit(1038)->setText(QStringLiteral("20"));
            messages.Clear();
            dialog->OnOK();
            QCOMPARE(messages.Texts(), QStringList());
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            // 07-02 is shown, committed and kept as stored.
            QCOMPARE(m_env.Doc()->Entry(7, 2)->setValue, QStringLiteral("50"));
            // An unchanged value gets no mark, even one beyond the typing limit. The mended 07-07
            // went from 25 to 20 and is marked.
            QCOMPARE(m_env.Doc()->m_changed[7][2], 0);
            QCOMPARE(m_env.Doc()->m_changed[7][7], 1);
        }
        // On the second page a stored 07-11 of 30.0 stops only its own write.
        m_env.Doc()->Entry(7, 11)->setValue = QStringLiteral("30.0");
        {
            auto dialog = m_env.Open(7, 10);
            CParamPage* page = dialog->Page(1);
            messages.Clear();
            // The rows around 07-11 are pressed first. Both are written although the bad value
            // stands between them, so this page checks the pressed row alone, unlike the first
            // page.
            page->OnCodeButton(1005);
            page->OnCodeButton(1007);
            page->OnCodeButton(1006);
            QCOMPARE(messages.Texts(), (QStringList{kWritten, kWritten, kBeyond}));
            // Emptying 07-10 is allowed while typing.
            page->Edit(1034)->clear();
            QCOMPARE(page->Edit(1034)->text(), QString());
        }
    }

    // Enter on the 07-10 page: on a code button it writes that row; in a field it commits the
    // three rows at once, which the dialog's Cancel takes back and its OK keeps.
    void group07EnterOfItsOwn()
    {
        MessageRecorder messages;
        ScriptedStations stations;
        // A mark set before the dialog opens shows later that Cancel restores the marks as well as
        // the values.
        m_env.Doc()->m_changed[7][12] = 1;
        auto dialog = m_env.Open(7, 10);
        CParamPage* page = dialog->Page(1);
        page->Edit(1035)->setText(QStringLiteral("2.5"));
        page->Combo(1025)->setCurrentIndex(0);
        m_env.Sim().ClearLog();
        // Enter in one field commits all three rows: the changed list is stored together with the
        // edited 07-11, while the untouched 07-10 gets no mark.
        QTest::keyClick(page->Edit(1035), Qt::Key_Return);
        QCOMPARE(m_env.Doc()->Entry(7, 11)->setValue, QStringLiteral("2.5"));
        QCOMPARE(m_env.Doc()->Entry(7, 12)->setValue, QStringLiteral("0"));
        QCOMPARE(m_env.Doc()->m_changed[7][11], 1);
        QCOMPARE(m_env.Doc()->m_changed[7][10], 0);
        // The commit goes into the project and nothing goes to the drive.
        QCOMPARE(WriteCount(), size_t(0));
        QVERIFY(messages.Texts().isEmpty());
        // Enter must not reach the dialog's default button, which would close it.
        QVERIFY(dialog->isVisible());
        // A second Enter in the list, then Cancel: the project is as it was before either.
        page->Combo(1025)->setCurrentIndex(1);
        QTest::keyClick(page->Combo(1025), Qt::Key_Return);
        QCOMPARE(m_env.Doc()->Entry(7, 12)->setValue, QStringLiteral("1"));
        // Cancel goes back to the state at opening and not to the state after the first Enter. For
        // 07-11 that is 0.0 without a mark, and for 07-12 it is 1 with the mark set above.
        dialog->reject();
        QCOMPARE(m_env.Doc()->Entry(7, 11)->setValue, QStringLiteral("0.0"));
        QCOMPARE(m_env.Doc()->Entry(7, 12)->setValue, QStringLiteral("1"));
        QCOMPARE(m_env.Doc()->m_changed[7][11], 0);
        QCOMPARE(m_env.Doc()->m_changed[7][12], 1);

        // Enter on a code button writes its row; Enter in a field then OK keeps the commit.
        auto again = m_env.Open(7, 10);
        CParamPage* second = again->Page(1);
        second->Edit(1034)->setText(QStringLiteral("15"));
        // With the focus on a code button, Enter acts as a press. Key_Enter is the keypad key,
        // while the fields above are tried with Key_Return.
        QTest::keyClick(second->CodeButton(0), Qt::Key_Enter);
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(m_env.Sim().Register(1, 0x070A), 15);
        second->Edit(1035)->setText(QStringLiteral("1.5"));
        // The key is pressed in the field of 07-10 while the edit stands in 07-11, which shows
        // again that the rows are committed together.
        QTest::keyClick(second->Edit(1034), Qt::Key_Return);
        again->OnOK();
        QCOMPARE(again->result(), int(QDialog::Accepted));
        QCOMPARE(m_env.Doc()->Entry(7, 10)->setValue, QStringLiteral("15"));
        QCOMPARE(m_env.Doc()->Entry(7, 11)->setValue, QStringLiteral("1.5"));
        // 07-10 was written to the drive and stays unmarked. 07-11 was committed without a write
        // and is marked as still to be sent.
        QCOMPARE(m_env.Doc()->m_changed[7][10], 0);
        QCOMPARE(m_env.Doc()->m_changed[7][11], 1);

        // On the first page Enter does nothing.
        auto first = m_env.Open(7, -1);
        first->Page(0)->Edit(1034)->setText(QStringLiteral("12.0"));
        QTest::keyClick(first->Page(0)->Edit(1034), Qt::Key_Return);
        // The typed 12.0 stays in the field and does not reach the project, and the dialog remains
        // open.
        QCOMPARE(m_env.Doc()->Entry(7, 1)->setValue, QStringLiteral("0.0"));
        QVERIFY(first->isVisible());
    }

    void group09Rules()
    {
        MessageRecorder messages;
        ScriptedStations stations;
        // Read-only rows answer first, even with no drive connected.
        m_env.Frame()->m_bConnected = false;
        {
            auto dialog = m_env.Open(9, -1);
            // Buttons 1008 on the first tab and 1005 on the second belong to read-only rows.
            // Button 1011 is the row of 09-06, which can be written, so it gets as far as the
            // connection check.
            dialog->Page(0)->OnCodeButton(1008);
            dialog->Page(1)->OnCodeButton(1005);
            dialog->Page(0)->OnCodeButton(1011);
            QCOMPARE(messages.Texts(), (QStringList{kReadOnly, kReadOnly,
                                                    QStringLiteral("It is not connect with inverter!")}));
            CParamPage* page = dialog->Page(0);
            QCOMPARE(page->findChild<QLabel*>(QStringLiteral("range1075"))->text(), QStringLiteral("0~20"));
            // Five lists and one edit make up the six read-only rows of the first tab. The next
            // list, 1030, belongs to a writable row and must stay enabled.
            for (int id : {1025, 1026, 1027, 1028, 1029})
                QVERIFY(!page->Combo(id)->isEnabled());
            QVERIFY(!page->Edit(1034)->isEnabled());
            QVERIFY(page->Combo(1030)->isEnabled());
            QVERIFY(!dialog->Page(1)->Edit(1034)->isEnabled());
        }
        // The connection is restored for the blocks below, which need to reach the range check.
        m_env.Frame()->m_bConnected = true;
        // 09-09 of 3 passes the typing and fails the check at a code button and at OK.
        {
            auto dialog = m_env.Open(9, -1);
            CParamPage* page = dialog->Page(0);
            page->Edit(1037)->setText(QStringLiteral("3"));
            messages.Clear();
            // Button 1012 is two rows above 09-09, so a bad value in another row stops the press
            // on this page too.
            page->OnCodeButton(1012);
            dialog->OnOK();
            QCOMPARE(messages.Texts(), QStringList(2, kBeyond));
            QVERIFY(dialog->result() != int(QDialog::Accepted));
        }
        // The disabled rows are committed in the form their controls give.
        m_env.Doc()->Entry(9, 0)->setValue = QStringLiteral("1.0");
        {
            auto dialog = m_env.Open(9, -1);
            messages.Clear();
            dialog->OnOK();
            QCOMPARE(messages.Texts(), QStringList());
            QCOMPARE(m_env.Doc()->Entry(9, 0)->setValue, QStringLiteral("1"));
            QCOMPARE(m_env.Doc()->m_changed[9][0], 1);
            QCOMPARE(m_env.Doc()->m_changed[9][1], 0);
        }
    }

    // 09-10 cannot be edited, so a stored value outside 1 to 254 is shown and kept, and the OK
    // and the transmit of the group still pass.
    void group09StoredModuleAddressOutOfRange_data()
    {
        // 0, 255 and -3 lie outside the range, and 1 and 254 are its two ends. All five must
        // behave alike.
        QTest::addColumn<QString>("stored");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("255") << QStringLiteral("255");
        QTest::newRow("-3") << QStringLiteral("-3");
        QTest::newRow("1") << QStringLiteral("1");
        QTest::newRow("254") << QStringLiteral("254");
    }
    void group09StoredModuleAddressOutOfRange()
    {
        QFETCH(QString, stored);
        m_env.Doc()->Entry(9, 10)->setValue = stored;
        MessageRecorder messages;
        ScriptedStations stations;
        auto dialog = m_env.Open(9, 10);
        QCOMPARE(dialog->Page(1)->Edit(1034)->text(), stored);
        // The transmit comes before OK, so the dialog is still open when the record of the written
        // text is compared. Even -3 has to come through unchanged.
        dialog->OnTransmitGroup();
        QCOMPARE(messages.Texts(), QStringList{kWritten});
        QCOMPARE(dialog->Page(1)->m_writtenText[0], stored);
        messages.Clear();
        dialog->OnOK();
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_env.Doc()->Entry(9, 10)->setValue, stored);
        QCOMPARE(m_env.Doc()->m_changed[9][10], 0);
    }

    // A new project of every model, opened in these groups and committed unchanged: no prompt,
    // no change mark, the same set values.
    void everyModelCommitsUnchanged()
    {
        // The check is shared with other groups' tests. The list limits it to the four groups
        // whose pages are tested here.
        CheckEveryModelCommitsUnchanged(m_env.App(), {5, 6, 7, 9});
    }

private:
    std::vector<SimLogEntry> Writes() const
    {
        // Matching entries are copied in the order of arrival, so the result stays valid when the
        // log is cleared or grows afterwards.
        std::vector<SimLogEntry> writes;
        for (const SimLogEntry& entry : m_env.Sim().Log()) {
            // A single-register write is eight bytes long: station, function 0x06, two bytes each
            // for register and value, and two for the checksum. The length is tested first, so the
            // index is in range.
            if (entry.request.size() == 8 && entry.request[1] == 0x06)
                writes.push_back(entry);
        }
        return writes;
    }
    // The count covers the time since the log was last cleared and includes both stations.
    size_t WriteCount() const { return Writes().size(); }

    // The last single-register write the simulator received, empty for none.
    QByteArray LastWrite() const
    {
        const std::vector<SimLogEntry> writes = Writes();
        // An empty result has no bytes to index, so callers check for the success message before
        // they look into the frame.
        if (writes.empty())
            return {};
        // The length of 8 is guaranteed by the filter in Writes. QByteArray copies the bytes,
        // which is needed because the vector ends with this function.
        return QByteArray(reinterpret_cast<const char*>(writes.back().request.data()), 8);
    }

    // One environment serves all tests of the class, and the helpers above read its simulator log.
    PagesEnv m_env;
};

// The moc output included below needs the complete class, so it follows the definition.
QTEST_MAIN(TestPages0509)
#include "tst_pages0509.moc"
