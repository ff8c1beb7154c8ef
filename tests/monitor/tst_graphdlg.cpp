// The graph watch against the simulated drive: recording, Pause, layout, command states, the
// settings dialogs, the picture and the curve data files, as a user runs them.
#include "CommandHooks.h"
#include "CommandIds.h"
#include "CsvFile.h"
#include "dialogs/ExportFormatDlg.h"
#include "FileDialogService.h"
#include "GraphWindowHook.h"
#include "ModalRunner.h"
#include "MonitorTestEnv.h"
#include "SimWaveform.h"
#include "Workbook.h"
#include "WorkbookWriter.h"
#include "graph/CurveSetDlg.h"
#include "graph/GraphBitmap.h"
#include "graph/GraphDlg.h"
#include "graph/SetTimeDlg.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int m_paints = 0;
    // Returning false lets the event go on to the widget, so the counting leaves its painting as
    // it was.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }
};

// Writes names and limits straight into the graph, as if the settings had been answered. The
// strings alone are not enough: ApplyAllCurveSettings has to take them over before the repaint.
// Curve 2 stays on "No display" so that one curve without an item runs along in the recordings,
// and the limits 0.00 to 10.00 of that curve are what the settings test later changes to 20.
void ShowCurves(CGraphDlg& dialog)
{
    const char* names[4] = {"Output Frequency", "DC Voltage", "No display", "AVI Input"};
    const char* maxima[4] = {"50.00", "400.00", "10.00", "10.00"};
    for (int c = 0; c < 4; ++c) {
        dialog.Graph().m_itemName[c] = QString::fromLatin1(names[c]);
        dialog.Graph().m_maxText[c] = QString::fromLatin1(maxima[c]);
        dialog.Graph().m_minText[c] = QStringLiteral("0.00");
    }
    dialog.Graph().ApplyAllCurveSettings();
    dialog.Graph().InvalidateAll();
}

// A file that cannot be opened gives an empty array, so a caller must compare the size before it
// reads at an offset.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Does nothing unless K740_SHOT_DIR is set. The result of the save is ignored, so a picture that
// cannot be written fails no test.
void SaveShot(QImage image, const char* name)
{
    if (qEnvironmentVariableIsSet("K740_SHOT_DIR"))
        image.save(qEnvironmentVariable("K740_SHOT_DIR") + QLatin1Char('/') + QLatin1String(name));
}
} // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each starts with
// a fresh drive, connection and shown dialog. What lasts across the tests is the temporary
// directory and the list of chooser requests, which init empties. The modal and file dialog
// handlers are global and stand in for the user; a test must set the one it needs before it calls
// the command that opens a dialog.
class TestGraphDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsWaitForADrive();
    void recordsTenSamplesASecondAndPauseFreezesTheCurves();
    void resizeKeepsTheStripHeight();
    void setAndDimTimeChangeTheCurvesAndTheSpan();
    void pictureIsTheClientAreaBottomUp();
    void csvExportImportsBackAndABadFileChangesNothing();
    void workbookExportImportsBack();
    void curvesWithoutChannelsExportAndImportBack_data();
    void curvesWithoutChannelsExportAndImportBack();
    void frameCommandAndPanelMakerOpenTheGraphWatch();
    void everyOpeningSharesTheToolbarPictures();
    void anUnpluggedAdapterEndsTheSamplingAndTheConnection();

private:
    // Scripted file choosers: each answers with the next path.
    void AnswerFiles(QStringList paths);

    // Declared before the dialog, because members go in reverse order: the dialog must be gone
    // before the connection and the drive it samples.
    std::unique_ptr<MonitorTestEnv> m_env;
    std::unique_ptr<CGraphDlg> m_dialog;
    // One directory for the whole run. The names curves.csv and curves.xlsx come up in two tests
    // each, so the later test exports over the file of the earlier one.
    QTemporaryDir m_dir;
    QList<FileDialogRequest> m_requests;
};

// The connection is opened before the dialog is made, and the drive gets its values before
// anything samples it. The recording test relies on both values: curve 0 must vary, and curve 1
// must read 311.
void TestGraphDlg::init()
{
    m_env = std::make_unique<MonitorTestEnv>();
    QVERIFY(m_env->Open());
    m_env->m_sim.SetWaveform(1, SimWaveform{0x2524, 0, 5000, 2000});
    m_env->m_sim.SetRegister(1, 0x2526, 311);
    m_dialog = std::make_unique<CGraphDlg>();
    m_dialog->OnInitDialog();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    ShowCurves(*m_dialog);
    m_requests.clear();
}

// The handlers are taken away because their lambdas hold this or references to locals of the
// finished test; a call after that would use dead objects. The dialog goes before the environment
// for the same reason as in the member order.
void TestGraphDlg::cleanup()
{
    m_dialog.reset();
    m_env.reset();
    SetModalHandler(nullptr);
    SetFileDialogHandler(nullptr);
}

// Replaces the handler of an earlier call. The lambda owns its copy of the paths and is mutable,
// so each request uses one up: with {path, path} an export takes the first and the import after it
// the second, and a third request would get false and no path. Requests are recorded before that
// check, so an unanswered one counts too, and they add up over several calls within a test.
void TestGraphDlg::AnswerFiles(QStringList paths)
{
    SetFileDialogHandler([this, paths](const FileDialogRequest& request, QString* path) mutable {
        m_requests << request;
        if (paths.isEmpty())
            return false;
        *path = paths.takeFirst();
        return true;
    });
}

void TestGraphDlg::commandsWaitForADrive()
{
    m_env->m_frame.m_bConnected = false;
    // The connection flag is changed behind the dialog's back, so the states have to be refreshed
    // by hand before they are checked.
    m_dialog->UpdateCommandStates(true);
    using D = CGraphDlg;
    for (unsigned id : {D::ID_GRAPH_START, D::ID_GRAPH_PAUSE, D::ID_GRAPH_SET, D::ID_GRAPH_DIM_TIME})
        QVERIFY2(!m_dialog->Command(id)->isEnabled(), qPrintable(QString::number(id)));
    for (unsigned id : {D::ID_GRAPH_SAVE_BMP, D::ID_GRAPH_EXPORT, D::ID_GRAPH_IMPORT})
        QVERIFY2(m_dialog->Command(id)->isEnabled(), qPrintable(QString::number(id)));
    // Collects the menu as texts, with a mark on the disabled entries, so one comparison covers
    // wording, order and state. The menu's Stop stays enabled without a drive, although the
    // ID_GRAPH_PAUSE command, whose tooltip is also "Stop", is disabled: the two do not share one
    // state.
    QStringList menu;
    for (QAction* action : m_dialog->PopupMenu()->actions())
        if (!action->isSeparator())
            menu << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (greyed)"));
    QCOMPARE(menu, (QStringList{"Set (greyed)", "Start (greyed)", "Stop", "Dim Time... (greyed)", "Export...", "Import..."}));
    QCOMPARE(m_dialog->Command(D::ID_GRAPH_PAUSE)->toolTip(), QStringLiteral("Stop"));
    QCOMPARE(m_dialog->Command(D::ID_GRAPH_SAVE_BMP)->toolTip(), QStringLiteral("Save"));

    // A disabled QAction ignores trigger(), so the command is enabled by force here. That way the
    // start itself is shown to refuse without a drive, not just the greyed button.
    m_dialog->Command(D::ID_GRAPH_START)->setEnabled(true);
    m_dialog->Command(D::ID_GRAPH_START)->trigger();
    QVERIFY(!m_dialog->Graph().m_bSampling);
    QVERIFY(!m_dialog->StripTimerActive());
    m_env->m_frame.m_bConnected = true;
    m_dialog->UpdateCommandStates(true);
    QVERIFY(m_dialog->Command(D::ID_GRAPH_START)->isEnabled());
}

// A pulled adapter ends the sampling and takes the frame offline with the one message that names
// the device.
void TestGraphDlg::anUnpluggedAdapterEndsTheSamplingAndTheConnection()
{
    MessageRecorder messages;
    // The path is read before the adapter is pulled, as the expected message needs it afterwards.
    const QString device = QString::fromStdString(m_env->m_pty.DevicePath());
    m_env->m_pty.SetUnplugAfter(3);
    m_dialog->OnStart();
    // QTRY_VERIFY keeps the event loop running, which the sampling needs to reach the unplugged
    // device. The checks after it do not wait: by the time the message is seen, the sampling and
    // the connection must have ended.
    QTRY_VERIFY(!messages.Texts().isEmpty());
    QVERIFY(!m_dialog->Graph().m_bSampling);
    QVERIFY(!m_env->m_frame.m_bConnected);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The device %1 has gone away: the link is closed.").arg(device)});
}

void TestGraphDlg::recordsTenSamplesASecondAndPauseFreezesTheCurves()
{
    m_dialog->OnStart();
    QVERIFY(m_dialog->StripTimerActive());
    // Ten samples a second give 30 in 3000 ms. The range 25 to 31 leaves room for late timer ticks
    // and for one more sample at the edge.
    QTest::qWait(3000);
    const std::size_t samples = m_dialog->Graph().m_curveTimes[0].size();
    QVERIFY2(samples >= 25 && samples <= 31, qPrintable(QString::number(samples)));
    // The four curves are sampled together, so their counts agree, even for curve 2 with "No
    // display".
    for (int c = 1; c < 4; ++c)
        QCOMPARE(m_dialog->Graph().m_curveTimes[c].size(), samples);
    QCOMPARE(m_dialog->Graph().m_curveTexts[1].back(), QStringLiteral("311"));
    QVERIFY(m_dialog->Graph().m_observed[0].maximum > m_dialog->Graph().m_observed[0].minimum);
    SaveShot(m_dialog->ClientPicture(), "graphdlg.png");

    // The Pause key stops the sampling only: the curves stand, the strip goes on repainting.
    PaintCounter paints;
    // The filter sits on the dialog, not on the graph widget, so it counts the paints of the
    // dialog's own surface, where the strip is. The counter is a local; Qt drops an event filter
    // when its object is destroyed, so an early return from a failed check leaves nothing
    // dangling.
    m_dialog->installEventFilter(&paints);
    QTest::keyClick(&m_dialog->Graph(), Qt::Key_Pause);
    QVERIFY(!m_dialog->Graph().m_bSampling);
    const std::size_t paused = m_dialog->Graph().m_curveTimes[0].size();
    // At ten samples a second, 600 ms would add about six samples if the sampling were still on;
    // the count must not move at all.
    QTest::qWait(600);
    QCOMPARE(m_dialog->Graph().m_curveTimes[0].size(), paused);
    QVERIFY(m_dialog->StripTimerActive());
    QVERIFY2(paints.m_paints >= 3, qPrintable(QString::number(paints.m_paints)));

    // Unlike Pause, OnStop also ends the strip's timer.
    m_dialog->OnStop();
    QVERIFY(!m_dialog->StripTimerActive());
    QCOMPARE(m_dialog->Graph().m_curveTimes[0].size(), paused); // the store outlives a stop
}

void TestGraphDlg::resizeKeepsTheStripHeight()
{
    const int top = m_dialog->Graph().y();
    // The strip takes the lowest 110 pixels and the graph gets what lies between the toolbar and
    // the strip. At 1000 x 700 the strip starts at y 590 and the graph is 590 - top high; at 640 x
    // 420 the strip starts at 310. No event loop runs between the resize and the checks, so the
    // layout must be done within the resize.
    for (QSize size : {QSize(1000, 700), QSize(640, 420), QSize(1400, 900)}) {
        m_dialog->resize(size);
        QCOMPARE(m_dialog->Graph().geometry(), QRect(0, top, size.width(), size.height() - 110 - top));
        QCOMPARE(m_dialog->StripRect(), QRect(0, size.height() - 110, size.width(), 110));
    }
    SaveShot(m_dialog->ClientPicture(), "graphdlg-large.png");
}

void TestGraphDlg::setAndDimTimeChangeTheCurvesAndTheSpan()
{
    bool frozenWhileOpen = false;
    // The handler is called in place of the modal loop and its return value is the dialog's
    // result. It looks at the graph while OnDimTime is still waiting, the only moment at which the
    // freeze can be seen. A dialog not filled with 1 min 0 s, the 60000 ms of the current span, is
    // rejected, and the span check below then fails.
    SetModalHandler([&](QDialog& dialog) {
        if (auto* time = qobject_cast<CSetTimeDlg*>(&dialog)) {
            frozenWhileOpen = m_dialog->Graph().m_bFrozen && m_dialog->Graph().m_timeSpan == 60000;
            if (time->m_minutes != 1 || time->m_seconds != 0)
                return int(QDialog::Rejected);
            time->m_minutes = 2;
            time->m_seconds = 30;
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    m_dialog->OnDimTime();
    QVERIFY(frozenWhileOpen);
    QVERIFY(!m_dialog->Graph().m_bFrozen);
    QCOMPARE(m_dialog->Graph().m_timeSpan, 37500);
    SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
    m_dialog->OnDimTime();
    QCOMPARE(m_dialog->Graph().m_timeSpan, 37500); // cancel leaves the span

    // Answers the curve settings as a user would. As no real modal loop runs, the handler calls
    // OnInitDialog itself to fill the lists, then picks item 5 for curve 2 and the second station,
    // and lets OnOK check and store the input and set the result that is returned.
    SetModalHandler([&](QDialog& dialog) {
        auto* curves = qobject_cast<CCurveSetDlg*>(&dialog);
        curves->OnInitDialog();
        curves->ItemList(2)->setCurrentIndex(5);
        curves->StationList()->setCurrentIndex(1);
        curves->OnSelchangeStation(1);
        curves->MaxEdit(2)->setText(QStringLiteral("20"));
        curves->OnOK();
        return curves->result();
    });
    // The settings are changed during a recording, to show that the accepted dialog neither stops
    // the sampling nor drops the samples taken so far.
    m_dialog->OnStart();
    QTest::qWait(300);
    const std::size_t before = m_dialog->Graph().m_curveTimes[0].size();
    m_dialog->OnCurveSettings();
    QCOMPARE(m_dialog->Graph().m_itemName[2], QStringLiteral("Output Current"));
    QCOMPARE(m_dialog->Graph().m_maxText[2], QStringLiteral("20.00"));
    // With limits 0.00 and 20.00 the scale text at index 2 lies midway, at 10.00, so the scale was
    // worked out again from the new maximum.
    QCOMPARE(m_dialog->Graph().m_scaleText[2][2], QStringLiteral("10.00"));
    QCOMPARE(m_dialog->Graph().m_station, 2);
    // The frame state gets the same settings. It holds the station as an index into the list, 1
    // here, while the graph holds the station's number, 2.
    QCOMPARE(m_env->m_frame.m_graphName[2], QStringLiteral("Output Current"));
    QCOMPARE(m_env->m_frame.m_graphItem[2], 5);
    QCOMPARE(m_env->m_frame.m_graphMax[2], QStringLiteral("20.00"));
    QCOMPARE(m_env->m_frame.m_graphStationIndex, 1);
    QVERIFY(m_dialog->Graph().m_bSampling);
    QVERIFY(m_dialog->Graph().m_curveTimes[0].size() >= before); // the recording goes on
    QTest::qWait(300);
    // One read of 0x0010, that is 16 registers, from 2523 to 2532; the registers 2524 and 2526
    // that init sets both lie inside it.
    QVERIFY(m_env->Requests().contains(QStringLiteral("03 2523 0010")));
    m_dialog->OnStop();
}

void TestGraphDlg::pictureIsTheClientAreaBottomUp()
{
    const QString path = m_dir.filePath(QStringLiteral("graph.bmp"));
    AnswerFiles({path});
    m_dialog->OnSaveBmp();
    QCOMPARE(m_requests.size(), 1);
    QVERIFY(m_requests[0].promptOverwrite);
    QCOMPARE(m_requests[0].filter, QStringLiteral("(*.bmp)|*.bmp||"));
    const QByteArray bytes = FileBytes(path);
    const QImage shown = m_dialog->ClientPicture().convertToFormat(QImage::Format_RGB32);
    // A 14-byte file header and a 40-byte info header make the 54 bytes in front of the pixels. At
    // four bytes a pixel, a row is always a multiple of four, so no padding is added: 1000 x 700
    // would give 2800054 bytes. This check also guards the pixel reads below against a short or
    // unreadable file.
    QCOMPARE(bytes.size(), 54 + 4 * shown.width() * shown.height());
    QCOMPARE(bytes.left(54), Bitmap32File(shown).left(54));
    // The header keeps the width at offset 18 and the height at 22, both little-endian. A positive
    // height is what marks the rows as stored from the bottom up.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), m_dialog->width());
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), m_dialog->height());
    // The first row stored is the window's bottom row; each pixel blue, green, red, 0.
    for (int row : {0, shown.height() / 2, shown.height() - 1}) {
        const int y = shown.height() - 1 - row;
        for (int x : {0, 60, shown.width() - 1}) {
            const char* pixel = bytes.constData() + 54 + 4 * (row * shown.width() + x);
            const QRgb expected = shown.pixel(x, y);
            // char may be signed, so a stored 200 could read as -56; both sides are brought to
            // quint8 before they are compared.
            QCOMPARE(quint8(pixel[0]), quint8(qBlue(expected)));
            QCOMPARE(quint8(pixel[1]), quint8(qGreen(expected)));
            QCOMPARE(quint8(pixel[2]), quint8(qRed(expected)));
            QCOMPARE(quint8(pixel[3]), quint8(0));
        }
    }
    MessageRecorder messages;
    // The directory does not exist, so the file cannot be created and the save must end with its
    // message.
    AnswerFiles({m_dir.filePath(QStringLiteral("no/such/dir/graph.bmp"))});
    m_dialog->OnSaveBmp();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("The file hasn't exist!")});
}

void TestGraphDlg::csvExportImportsBackAndABadFileChangesNothing()
{
    m_dialog->OnStart();
    QTest::qWait(500);
    SetModalHandler([](QDialog& dialog) {
        qobject_cast<CExportFormatDlg*>(&dialog)->m_format = CExportFormatDlg::kCsvFormat;
        return int(QDialog::Accepted);
    });
    const QString path = m_dir.filePath(QStringLiteral("curves.csv"));
    AnswerFiles({path});
    m_dialog->OnExport();
    QVERIFY(!m_dialog->Graph().m_bSampling); // the export stops the recording
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].filter, QStringLiteral("Export File(*.csv)|*.csv||"));
    QList<QByteArray> lines;
    QCOMPARE(ReadCsvFile(path, lines), CsvFileResult::Ok);
    const std::size_t samples = m_dialog->Graph().m_curveTimes[0].size();
    // Three lines stand before the samples: the names, the minima and the maxima. Five samples
    // would make eight lines.
    QCOMPARE(std::size_t(lines.size()), samples + 3);
    QCOMPARE(CCsvFile::LineText(lines[0]), QByteArray(",Output Frequency,DC Voltage,No display,AVI Input"));
    // A copy, not a reference: the next recording and the import both change the graph's own
    // values.
    const auto values = m_dialog->Graph().m_curveValues[0];

    // Another recording, then the file back: its curves replace the new ones.
    m_dialog->OnStart();
    QTest::qWait(300);
    m_dialog->OnStop();
    AnswerFiles({path});
    m_dialog->OnImport();
    // The values as their texts give them: two decimals of the item.
    const auto imported = m_dialog->Graph().m_curveValues[0];
    QCOMPARE(imported.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        QVERIFY(std::abs(imported[i] - values[i]) < 1e-6);
    QCOMPARE(m_dialog->Graph().m_itemName[3], QStringLiteral("AVI Input"));

    // A file bad in its last line leaves the curves and names as they are.
    QFile bad(m_dir.filePath(QStringLiteral("bad.csv")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Lines end with a NUL before CR LF, and the last has only three fields where a sample line
    // has six. It must be an array, not a pointer: strlen would stop at the first NUL, while
    // sizeof less one keeps all embedded NULs and drops only the terminator the compiler adds.
    static const char kBadFile[] = ",A,B,C,D\0\r\nMin,0,0,0,0\0\r\nMax,1,1,1,1\0\r\n0,1,1,1,1,10:00:00.000\0\r\n1,1,1\0";
    bad.write(kBadFile, sizeof kBadFile - 1);
    bad.close();
    MessageRecorder messages;
    AnswerFiles({bad.fileName()});
    m_dialog->OnImport();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Import file error.")});
    // Exact equality, as nothing may have been touched. Had the lines in front of the bad one been
    // applied, curve 0 would now be named A.
    QCOMPARE(m_dialog->Graph().m_curveValues[0], imported);
    QCOMPARE(m_dialog->Graph().m_itemName[0], QStringLiteral("Output Frequency"));
}

void TestGraphDlg::workbookExportImportsBack()
{
    m_dialog->OnStart();
    QTest::qWait(400);
    SetModalHandler([](QDialog& dialog) {
        qobject_cast<CExportFormatDlg*>(&dialog)->m_format = CExportFormatDlg::kExcelFormat;
        return int(QDialog::Accepted);
    });
    const QString path = m_dir.filePath(QStringLiteral("curves.xlsx"));
    AnswerFiles({path});
    MessageRecorder messages;
    m_dialog->OnExport();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Export success.")});
    const auto values = m_dialog->Graph().m_curveValues[1];
    // Without samples the comparison loop below would pass having compared nothing.
    QVERIFY(!values.empty());
    // The curves are emptied first, so the values found after the import can only come from the
    // file.
    m_dialog->Graph().ResetCurves();
    messages.Clear();
    AnswerFiles({path});
    m_dialog->OnImport();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Import success.")});
    const auto imported = m_dialog->Graph().m_curveValues[1];
    QCOMPARE(imported.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        QVERIFY(std::abs(imported[i] - values[i]) < 1e-6);

    messages.Clear();
    const QString legacy = m_dir.filePath(QStringLiteral("old.xls"));
    QFile file(legacy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Eight leading bytes and 504 zeros, 512 in all, with no sheet in them. Only the start of the
    // message is checked, and the curves imported before must stay.
    file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    file.close();
    AnswerFiles({legacy});
    m_dialog->OnImport();
    QCOMPARE(messages.Texts().size(), 1);
    QVERIFY(messages.Texts()[0].startsWith(QStringLiteral("DataBase error:")));
    QCOMPARE(m_dialog->Graph().m_curveValues[1], imported);

    // A sheet whose first row is not the export's header is refused as a file not of its form.
    messages.Clear();
    Workbook other;
    WorkbookSheet& sheet = other.AddSheet(QStringLiteral("GraphData"));
    sheet.SetText(1, 1, QStringLiteral("Recorded curves"));
    sheet.SetText(5, 1, QStringLiteral("0"));
    const QString titled = m_dir.filePath(QStringLiteral("titled.xlsx"));
    // The write must succeed, so that the refusal below is due to the sheet's contents and not to
    // a damaged file. The sheet has the name GraphData, so the name alone does not make it
    // acceptable.
    QCOMPARE(WriteWorkbookFile(other, titled), WorkbookWriteResult::Ok);
    AnswerFiles({titled});
    m_dialog->OnImport();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Import file error.")});
    QCOMPARE(m_dialog->Graph().m_curveValues[1], imported);
}

void TestGraphDlg::curvesWithoutChannelsExportAndImportBack_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    // The CSV way reports nothing when it succeeds; the workbook way reports both the export and
    // the import, in that order.
    QTest::newRow("CSV") << int(CExportFormatDlg::kCsvFormat) << "curves.csv" << QStringList();
    QTest::newRow("workbook") << int(CExportFormatDlg::kExcelFormat) << "curves.xlsx"
                              << QStringList{"Export success.", "Import success."};
}

// Opened before any project, the graph watch has no items and no limits: its files must still
// read back.
void TestGraphDlg::curvesWithoutChannelsExportAndImportBack()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    // A dialog of its own, because init has already given names and limits to the curves of
    // m_dialog.
    CGraphDlg dialog;
    dialog.OnInitDialog();
    dialog.OnStart();
    QTest::qWait(300);
    dialog.OnStop();
    const auto values = dialog.Graph().m_curveValues[3];
    QVERIFY(!values.empty());
    SetModalHandler([format](QDialog& shown) {
        qobject_cast<CExportFormatDlg*>(&shown)->m_format = format;
        return int(QDialog::Accepted);
    });
    const QString path = m_dir.filePath(file);
    // Two answers from one call: the export uses the first, the import the second.
    AnswerFiles({path, path});
    MessageRecorder recorder;
    dialog.OnExport();
    dialog.Graph().ResetCurves();
    dialog.OnImport();
    QCOMPARE(recorder.Texts(), messages);
    QCOMPARE(dialog.Graph().m_curveValues[3], values);
    for (int c = 0; c < 4; ++c) {
        // QString compares null and empty as equal, so either form of "no name" passes.
        QCOMPARE(dialog.Graph().m_itemName[c], QString());
        QCOMPARE(dialog.Graph().m_maxText[c], QString());
    }
}

void TestGraphDlg::frameCommandAndPanelMakerOpenTheGraphWatch()
{
    // The registration comes first: the command is looked up among the registered handlers.
    RegisterGraphCommands();
    QVERIFY(HasCommandHandler(ID_INV_GRAPH_WATCH));
    QString shown;
    SetModalHandler([&](QDialog& dialog) {
        if (auto* graph = qobject_cast<CGraphDlg*>(&dialog))
            shown = graph->windowTitle();
        return int(QDialog::Rejected);
    });
    QVERIFY(RunCommandHandler(ID_INV_GRAPH_WATCH));
    QCOMPARE(shown, QStringLiteral("Graph"));
    // The owner is the parent of the window made for it, so the window is deleted with it at the
    // end of the test and needs no delete of its own.
    QWidget owner;
    QDialog* modeless = MakeGraphWindow(&owner);
    QVERIFY(qobject_cast<CGraphDlg*>(modeless));
    QCOMPARE(modeless->parent(), &owner);
    // The redraw timer must run as soon as the window is handed over, before it is ever shown.
    QVERIFY(static_cast<CGraphDlg*>(modeless)->Graph().TimerActive(CGraphCurves::kRedrawTimerId));
}

// Pictures of their own at every opening would leave their pixmaps in the pixmap cache each time.
void TestGraphDlg::everyOpeningSharesTheToolbarPictures()
{
    using D = CGraphDlg;
    CGraphDlg second;
    second.OnInitDialog();
    QSet<qint64> pictures;
    for (unsigned id : {D::ID_GRAPH_START, D::ID_GRAPH_PAUSE, D::ID_GRAPH_SAVE_BMP, D::ID_GRAPH_SET,
                        D::ID_GRAPH_DIM_TIME, D::ID_GRAPH_EXPORT, D::ID_GRAPH_IMPORT}) {
        // Copies of a QIcon share one cache key, while icons built separately differ even when
        // they show the same picture. Equal keys in both dialogs therefore mean shared pictures,
        // and seven different keys in the set mean that no two commands have the same one.
        const qint64 picture = m_dialog->Command(id)->icon().cacheKey();
        QCOMPARE(second.Command(id)->icon().cacheKey(), picture);
        pictures << picture;
    }
    QCOMPARE(pictures.size(), 7);
}

QTEST_MAIN(TestGraphDlg)
#include "tst_graphdlg.moc"
