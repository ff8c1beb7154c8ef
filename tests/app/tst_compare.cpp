// INV > Compare on the program's frame: the factory against the set column on a project, the read
// column read from a simulated drive first, the report file and the printout of the differences.
#include "AppTestEnv.h"
#include "CommandIds.h"
#include "CompareDlg.h"
#include "CompareSelDlg.h"
#include "DocumentTemplate.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "FileDialogService.h"
#include "InverterLink.h"
#include "LegacyCodec.h"
#include "M380Doc.h"
#include "M380View.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "ProgressDlg.h"
#include "SimPtyServer.h"
#include "dialogs/ReadStationDlg.h"
#include "dialogs/StationSelectDlg.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gets the text of each page by running pdftotext. If the tool is absent, fails or takes more than
// 30 seconds the list is empty, and the caller's page count then fails the test.
QStringList PdfPages(const QString& path)
{
    QProcess process;
    // With -layout the columns stay side by side on a line, padded with spaces, which the heading
    // pattern in the print test relies on; the final dash sends the text to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // Each page ends in a form feed, so two pages split into three pieces, the last of them blank;
    // that piece is dropped below.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Opened without text mode, so line ends arrive as they were written; a file that cannot be opened
// reads as empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the compare's dialogs: the mode, the first station, and OK in the print dialog.
class CompareDialogs {
public:
    // Installs the process-wide modal handler, which points back at this object. The object must
    // therefore outlive every dialog it is to answer, and the tests give it a scope of its own
    // where a second one follows.
    explicit CompareDialogs(int mode)
        : m_mode(mode)
    {
        SetModalHandler([this](QDialog& dialog) { return Run(dialog); });
    }
    ~CompareDialogs() { SetModalHandler(nullptr); }
    // Destroying a copy would remove the handler while the first object still counts on it.
    CompareDialogs(const CompareDialogs&) = delete;
    CompareDialogs& operator=(const CompareDialogs&) = delete;

    // Whether mode 1 could be chosen, noted as the selection dialog opens and before a mode is
    // picked.
    bool mode1Offered = false;
    bool printAsked = false;

private:
    // Stands in for the modal loop: each known dialog is initialised, filled in and confirmed
    // through its own methods, so its own checks still run.
    int Run(QDialog& dialog)
    {
        if (auto* selection = dynamic_cast<CCompareSelDlg*>(&dialog)) {
            selection->OnInitDialog();
            mode1Offered = selection->ModeButton(1)->isEnabled();
            selection->ModeButton(m_mode)->setChecked(true);
            selection->OnOK();
        } else if (auto* stations = dynamic_cast<CReadStationDlg*>(&dialog)) {
            // Confirmed with the station the dialog selects by itself.
            stations->OnInitDialog();
            stations->OnOK();
        } else if (dynamic_cast<QPrintDialog*>(&dialog)) {
            // Accepted without touching the dialog, so the printer keeps the PDF output the test
            // has set on it.
            printAsked = true;
            return QDialog::Accepted;
        }
        // OnOK has set the result by now. A dialog of another kind still has the initial result of
        // a QDialog, which is Rejected, and so counts as cancelled.
        return dialog.result();
    }
    int m_mode;
};

// A missing item gives a text of its own, so it cannot pass for an empty cell.
QString Cell(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}
} // namespace

class TestCompare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(PrepareAppTest(m_dir));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }

    void init()
    {
        // A new drive for every case, answering as stations 1 and 2, so registers and faults set
        // by one case do not reach the next.
        m_sim = std::make_unique<DriveSimulator>(std::vector<int>{1, 2}, 1205, 1234);
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
        m_frame = m_app->Frame();
        // The cases check isVisible on the compare window, so the frame has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
        m_doc = m_frame->GetActiveDocument();
        m_view = m_frame->GetActiveView();
    }

    // Takes things down in the reverse order of init: the program, then the port it talks through,
    // then the simulator behind that port.
    void cleanup()
    {
        // The handlers set by the cases refer to their local variables, which no longer exist
        // here.
        SetFileDialogHandler(nullptr);
        m_app->ExitInstance(0);
        m_app.reset();
        m_pty.reset();
        m_sim.reset();
        // Names the device of the port just destroyed.
        g_commPortPath.clear();
    }

    void defaultAgainstSetValues()
    {
        // Three entries are changed but two rows are expected, because the second is declared
        // undefined below.
        ParamEntry* upper = m_doc->Entry(0, 12);
        ParamEntry* accel = m_doc->Entry(0, 14);
        ParamEntry* simple = m_doc->Entry(kSimpleGroup, 1);
        QVERIFY(upper && accel && simple);
        QCOMPARE(upper->defaultValue, QStringLiteral("50.00"));
        // Equal to 50.00 as a number, yet expected as a difference: the columns are compared as
        // text.
        upper->setValue = QStringLiteral("50.0");
        accel->setValue = QStringLiteral("20.0");
        // One more character makes the value differ whatever the default is.
        simple->setValue = simple->defaultValue + QStringLiteral("1");
        // An undefined placeholder that differs gives no row.
        m_doc->m_defined[0][14] = 0;

        CompareDialogs dialogs(0);
        QVERIFY(m_frame->UpdateCommand(ID_INV_COMPARE).m_bEnabled);
        QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
        // No drive is connected in this case, so the mode that needs the read column is not on
        // offer.
        QVERIFY(!dialogs.mode1Offered);
        CCompareDlg* window = m_view->m_pCompareDlg;
        QVERIFY(window && window->isVisible());
        QTableWidget* list = window->m_list;
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->horizontalHeaderItem(2)->text(), QStringLiteral("Default"));
        QCOMPARE(list->horizontalHeaderItem(3)->text(), QStringLiteral("Set Value"));
        QCOMPARE(Cell(list, 0, 0), QStringLiteral("00-12"));
        // codeAndName holds both parts: "00-12" takes five characters and a separator the sixth,
        // so the name starts at 6. Codes of the simple group have three characters, hence left(3)
        // and mid(4) further down.
        QCOMPARE(Cell(list, 0, 1), upper->codeAndName.mid(6));
        QCOMPARE(Cell(list, 0, 2), QStringLiteral("50.00"));
        QCOMPARE(Cell(list, 0, 3), QStringLiteral("50.0"));
        QCOMPARE(Cell(list, 1, 0), simple->codeAndName.left(3));
        QCOMPARE(Cell(list, 1, 1), simple->codeAndName.mid(4));
        // The rows are kept by the frame as well as shown in the list.
        QCOMPARE(m_frame->m_compareResult.size(), size_t(2));

        // Save writes the report, byte for byte.
        const QString path = m_dir.filePath(QStringLiteral("compare.txt"));
        FileDialogRequest asked;
        SetFileDialogHandler([&](const FileDialogRequest& request, QString* chosen) {
            // Copied out so that the suggested name and the filter can be checked after OnSave has
            // returned.
            asked = request;
            *chosen = path;
            return true;
        });
        window->OnSave();
        QCOMPARE(asked.initialName, QStringLiteral("K740 Compare Text"));
        QCOMPARE(asked.filter, QStringLiteral("Text File(*.txt)|*.txt||"));
        // The layout is a line with the group's name, then for each difference the code and name,
        // the first value and the second, parted by tabs. Groups without a difference get no
        // heading, and the text is in the legacy encoding with CR LF line ends.
        const QByteArray expected = ToLegacy(m_doc->m_groups[0].name) + "\r\n" + ToLegacy(upper->codeAndName)
                                    + "\t50.00\t50.0\r\n" + ToLegacy(m_doc->m_groups[kSimpleGroup].name) + "\r\n"
                                    + ToLegacy(simple->codeAndName) + '\t' + ToLegacy(simple->defaultValue) + '\t'
                                    + ToLegacy(simple->setValue) + "\r\n";
        QCOMPARE(ReadAll(path), expected);

        // A report that cannot be written is reported, and the old file stays whole.
        MessageRecorder messages;
        // The folder does not exist, so the file cannot be created there.
        const QString blocked = m_dir.filePath(QStringLiteral("no-such-folder/compare.txt"));
        SetFileDialogHandler([&](const FileDialogRequest&, QString* chosen) {
            *chosen = blocked;
            return true;
        });
        window->OnSave();
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().startsWith(QStringLiteral("The compare report ") + blocked));
        QVERIFY(!QFile::exists(blocked));

        // Close hides the window; the result stays with the frame.
        window->reject();
        QVERIFY(!window->isVisible());
        QCOMPARE(m_frame->m_compareResult.size(), size_t(2));
    }

    void fortyOneDifferencesPrintOnTwoPages()
    {
        int marked = 0;
        // Both loop conditions test the count, so the search ends in the middle of a group as soon
        // as 41 entries are marked.
        for (int g = 0; g < kGroupCount && marked < 41; ++g) {
            for (int n = 0; n < int(m_doc->m_groups[size_t(g)].entries.size()) && marked < 41; ++n) {
                // Undefined entries give no row in the compare and would leave the list short of
                // 41.
                if (m_doc->m_defined[g][n] != 1)
                    continue;
                ParamEntry& e = m_doc->m_groups[size_t(g)].entries[size_t(n)];
                // The texts run from x0 to x40 in group order, so the number tells which row a
                // printed value belongs to.
                e.setValue = QStringLiteral("x%1").arg(marked++);
            }
        }
        CompareDialogs dialogs(0);
        QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
        CCompareDlg* window = m_view->m_pCompareDlg;
        QCOMPARE(window->m_list->rowCount(), 41);
        const QString pdf = m_dir.filePath(QStringLiteral("compare.pdf"));
        QPrinter* printer = m_app->Printer();
        // The printout goes through the program's own printer, so directing that to a file is
        // enough to catch it.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        window->OnPrint();
        QVERIFY(dialogs.printAsked);
        const QStringList pages = PdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        for (int p = 0; p < 2; ++p) {
            QVERIFY(pages[p].contains(QStringLiteral("Parameter Setting List")));
            QVERIFY(pages[p].contains(QRegularExpression(QStringLiteral("Parameter Name +Default +Set Value"))));
            QVERIFY(pages[p].contains(QStringLiteral("Page:%1").arg(p + 1)));
        }
        // A page takes 40 rows, so 41 is the smallest number that needs a second page. The leading
        // space and the word boundary keep an x inside a name from being counted.
        QCOMPARE(pages[0].count(QRegularExpression(QStringLiteral(" x\\d+\\b"))), 40);
        QCOMPARE(pages[1].count(QRegularExpression(QStringLiteral(" x\\d+\\b"))), 1);
        QVERIFY(pages[1].contains(QStringLiteral("x40")));
        // Index 40 is the last row; its code and name must be on the second page beside x40.
        const QString code = window->m_rows[40].code + QLatin1Char(' ') + window->m_rows[40].name;
        QVERIFY2(pages[1].contains(code), qPrintable(pages[1]));
    }

    void drivesReadColumnThenCompared()
    {
        Connect();
        // The register holds hundredths: 5050 has to come back as "50.50" in the read column.
        m_sim->SetRegister(1, ParamRegister(1, 2), 5050);
        ParamEntry* frequency = m_doc->Entry(1, 2);
        QVERIFY(frequency);
        // Kept to show that the drive's value goes to the read column and leaves the set column
        // alone.
        const QString setBefore = frequency->setValue;
        MessageRecorder messages;
        {
            // The inner scope removes the handler before the second compare below installs its
            // own.
            CompareDialogs dialogs(2);
            QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
            QVERIFY(dialogs.mode1Offered);
        }
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(frequency->readValue, QStringLiteral("50.50"));
        QCOMPARE(frequency->setValue, setBefore);
        // The simulator was created with 1234, which is 1.234 in thousandths.
        QCOMPARE(m_doc->m_driveVersion, 1.234f);
        // The progress window and the reading flag must both be back at rest, or commands greyed
        // during a read would stay greyed.
        QVERIFY(m_frame->m_pProgressDlg->isHidden());
        QCOMPARE(m_frame->m_bReading, 0);
        CCompareDlg* window = m_view->m_pCompareDlg;
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->m_list->horizontalHeaderItem(2)->text(), QStringLiteral("Set Value"));
        QCOMPARE(window->m_list->horizontalHeaderItem(3)->text(), QStringLiteral("Read Value"));
        bool found = false;
        for (const CompareRow& row : window->m_rows) {
            // Looked up by its code, since other parameters may differ as well and the row number
            // is not fixed.
            if (row.code == QStringLiteral("01-02")) {
                found = true;
                QCOMPARE(row.first, setBefore);
                QCOMPARE(row.second, QStringLiteral("50.50"));
            }
        }
        // Without this the loop would pass even if the row were absent.
        QVERIFY(found);

        // Mode 1 in the same window: the factory column against what was read.
        {
            CompareDialogs dialogs(1);
            QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
        }
        QCOMPARE(window->m_list->horizontalHeaderItem(2)->text(), QStringLiteral("Default"));
        QCOMPARE(window->m_list->horizontalHeaderItem(3)->text(), QStringLiteral("Read Value"));
        QCOMPARE(window->m_mode, 1);
        // An empty list would make the loop below pass without checking a row.
        QVERIFY(!window->m_rows.empty());
        for (const CompareRow& row : window->m_rows)
            QVERIFY(row.first != row.second);

        // Every value shows whole, the drive's model name of 13-00 included.
        const QTableWidget* list = window->m_list;
        bool modelShown = false;
        for (int r = 0; r < list->rowCount(); ++r) {
            modelShown = modelShown || Cell(list, r, 3).startsWith(QStringLiteral("K740-"));
            // Columns 2 and 3 hold the two compared values; the text needs its own width and 6
            // pixels more to fit.
            for (int column : {2, 3})
                QVERIFY(list->fontMetrics().horizontalAdvance(Cell(list, r, column)) + 6 <= list->columnWidth(column));
        }
        QVERIFY(modelShown);
    }

    void driveThatStopsAnsweringShowsTheLinkText()
    {
        Connect();
        // Station 1 goes silent at the first register of group 5, so the read fails on the way and
        // not at its first request.
        m_sim->InjectFault(1, ParamRegister(5, 0), SimFault::Silent());
        MessageRecorder messages;
        {
            CompareDialogs dialogs(2);
            QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
        }
        // Exactly one message, and no compare window on top of it: the pointer is still null
        // because each case has a new program.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TimeOut!")});
        QVERIFY(!m_view->m_pCompareDlg);
        QVERIFY(m_frame->m_pProgressDlg->isHidden());
        QCOMPARE(m_frame->m_bReading, 0);
    }

    void noDriveReadBesideAutomaticRefresh()
    {
        Connect();
        // Only the flag is set and no pass is started, so any request that is logged would come
        // from the compare.
        m_frame->m_bAutoRefresh = true;
        m_sim->SetLogSink([this](const SimLogEntry&) { ++m_requests; });
        MessageRecorder messages;
        {
            CompareDialogs dialogs(1);
            QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
        }
        m_sim->SetLogSink(nullptr);
        m_frame->m_bAutoRefresh = false;
        QCOMPARE(messages.Texts(),
                 QStringList{QStringLiteral("PC software is under auto-refresh,Please stop auto-refresh first!")});
        // The refusal comes before anything is sent to the drive.
        QCOMPARE(m_requests, 0);
        QVERIFY(!m_view->m_pCompareDlg);
    }

    // A pass still running after automatic refresh went off (as the link watch switches it off)
    // ends before the compare's first request.
    void passStillRunningEndsBeforeTheRead()
    {
        Connect();
        // CompareDialogs does not answer the station selection of automatic refresh, so this step
        // has a handler of its own, removed again before the compare.
        SetModalHandler([](QDialog& dialog) {
            if (auto* select = dynamic_cast<CStationSelectDlg*>(&dialog)) {
                select->OnInitDialog();
                select->OnOK();
            }
            return dialog.result();
        });
        QVERIFY(m_frame->OnCmdMsg(ID_AUTO_REFRESH));
        SetModalHandler(nullptr);
        QVERIFY(m_frame->m_bAutoRefresh);
        // Lets events run until the first request is logged, which proves that the pass has begun.
        QTRY_VERIFY(!m_sim->Log().empty());
        // Clearing the flag directly leaves the pass unfinished, as the next line confirms; the
        // compare then finds refresh off but a pass still pending.
        m_frame->m_bAutoRefresh = false;
        QVERIFY(m_view->RefreshPassPending());
        MessageRecorder messages;
        {
            CompareDialogs dialogs(2);
            QVERIFY(m_frame->OnCmdMsg(ID_INV_COMPARE));
        }
        QVERIFY(messages.Texts().isEmpty());
        QVERIFY(!m_view->RefreshPassPending());
        QVERIFY(m_view->m_pCompareDlg && m_view->m_pCompareDlg->isVisible());
        // The pass reads the groups in order, and so does the compare after its version read:
        // each run of requests climbs through the groups without the other's cutting in.
        const std::vector<SimLogEntry> log = m_sim->Log();
        // The size of the log stands for "not found". The loop runs to the end, so the last match
        // is kept.
        size_t versionRead = log.size();
        for (size_t i = 0; i < log.size(); ++i) {
            const auto& r = log[i].request;
            // Bytes 2 and 3 are the register address, with the group in the high byte, and bytes 4
            // and 5 the count: a read of the single register 13-01. The size test comes first
            // because the later ones index up to byte 5.
            if (r.size() >= 6 && r[1] == 0x03 && r[2] == 0x0D && r[3] == 0x01 && r[4] == 0 && r[5] == 1)
                versionRead = i;
        }
        QVERIFY(versionRead < log.size());
        // Group 14 is the last one, so the pass had reached its end before the compare sent
        // anything.
        QCOMPARE(log[versionRead - 1].request[2], std::uint8_t(0x0E));
        for (size_t i = 1; i < log.size(); ++i) {
            // Two steps may go down: from group 14 to the version read in group 13, and from there
            // to group 0, where the compare starts. Everywhere else a lower group would mean that
            // the two runs were mixed.
            if (i != versionRead && i != versionRead + 1)
                QVERIFY2(log[i].request[2] >= log[i - 1].request[2], qPrintable(QString::number(i)));
        }
        QCOMPARE(log[versionRead + 1].request[2], std::uint8_t(0x00));
    }

private:
    // Does by hand what the connect command would do: opens a link on the simulator's device, then
    // sets the connected flag and the stations. MakeLink comes first because Link() is used right
    // after it.
    void Connect()
    {
        g_commPortIndex = 0;
        g_commPortPath = QString::fromStdString(m_pty->DevicePath());
        m_frame->MakeLink();
        m_frame->Link()->SetReplyAllowance(150);
        QVERIFY(m_frame->Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048));
        m_frame->m_bConnected = true;
        // The same two stations the simulator was created with.
        m_frame->m_stations = {1, 2};
    }

    // Shared by all cases, so files written by one are still there for the next.
    QTemporaryDir m_dir;
    // Declared in the order they are built, so destruction without cleanup would also end the
    // program before the port and the port before the simulator.
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CParamToolApp> m_app;
    // This pointer and the two after it are not owned; they belong to the running program and are
    // fetched anew by init for each case.
    CMainFrame* m_frame = nullptr;
    CM380Doc* m_doc = nullptr;
    CM380View* m_view = nullptr;
    int m_requests = 0;
};

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
