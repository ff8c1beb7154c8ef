// The graph's curve data files and picture, without the window.
#include "CsvFile.h"
#include "FrameState.h"
#include "GraphFakes.h"
#include "TestEnv.h"
#include "Workbook.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"
#include "XlsxParts.h"
#include "graph/GraphBitmap.h"
#include "graph/GraphCurves.h"
#include "graph/GraphDataFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

namespace {
// Takes samples through the fake clock and link, exports them and checks the CSV bytes, the
// workbook and what an import makes of either. Both formats pass through GraphFileData, which
// holds names, limits and rows as texts, so comparing the CSV lines of two such objects compares
// their whole content. ApplyGraphFileData then carries the data into another CGraphCurves. The
// refusal tests change a good file in one place at a time. The picture test stands apart and
// checks a small bitmap byte by byte.
class GraphFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        SetFrameState(&m_frame);
        m_curves.SetClock(&m_clock);
        m_curves.SetTransaction(m_link.Transaction());
        const char* names[4] = {"Output Frequency", "Output Current", "No display", "DC Voltage"};
        const char* maxima[4] = {"50.00", "20.00", "10.00", "400.00"};
        for (int c = 0; c < 4; ++c) {
            m_curves.m_itemName[c] = QString::fromLatin1(names[c]);
            m_curves.m_maxText[c] = QString::fromLatin1(maxima[c]);
            m_curves.m_minText[c] = QStringLiteral("0.00");
        }
        // Has to follow the limit texts, since the scaling of the samples is derived from them.
        m_curves.ApplyAllCurveSettings();
        m_curves.m_bFirstSample = m_curves.m_bSampling = true;
    }
    void TearDown() override { SetFrameState(nullptr); }

    // Takes one sample from raw register values: 5000 is 50.00 and 125 is 12.5, while the DC
    // voltage stays at 311. The assertion returns from this helper only, so a failed sample is
    // reported but the calling test runs on.
    void Sample(qint64 ms, quint16 frequency, quint16 current)
    {
        m_link.m_registers[1] = frequency;
        m_link.m_registers[4] = current;
        m_link.m_registers[3] = 311;
        m_clock.m_tickMs = ms;
        double values[4];
        ASSERT_TRUE(m_curves.TakeSample(values));
    }

    CFrameState m_frame;
    FakeGraphClock m_clock;
    FakeMonitorLink m_link;
    CGraphCurves m_curves;
};
} // namespace

TEST_F(GraphFilesTest, CsvExportWritesTheHeaderAndEverySampleInItsBytes)
{
    Sample(0, 5000, 125);
    Sample(100, 2550, 7);
    const QByteArray bytes = CCsvFile::LinesToBytes(GraphCsvLines(GraphExportData(m_curves)));
    // Every line ends in a zero byte, and CR LF stands between lines but not after the last. The
    // first field of the name line is empty, so the names stand above their values.
    static const char kFile[] = ",Output Frequency,Output Current,No display,DC Voltage\0\r\n"
                                "Min,0.00,0.00,0.00,0.00\0\r\n"
                                "Max,50.00,20.00,10.00,400.00\0\r\n"
                                "0,50.00,12.5,0.0,311,10:00:00.000\0\r\n"
                                "1,25.50,0.7,0.0,311,10:00:00.100\0";
    // The length is given because the text holds zero bytes. Less 1 drops the literal's own
    // terminator but keeps the zero that ends the last line.
    const QByteArray expected(kFile, sizeof kFile - 1);
    EXPECT_EQ(bytes, expected);

    CGraphCurves empty;
    // The three lines are names, minima and maxima.
    EXPECT_EQ(GraphCsvLines(GraphExportData(empty)).size(), 3) << "no kept samples: the header only";
}

TEST_F(GraphFilesTest, CsvImportBringsBackNamesLimitsAndCurves)
{
    Sample(0, 5000, 125);
    Sample(100, 2550, 7);
    const GraphFileData exported = GraphExportData(m_curves);
    QList<QByteArray> lines;
    CCsvFile::BytesToLines(CCsvFile::LinesToBytes(GraphCsvLines(exported)), lines);
    GraphFileData read;
    ASSERT_TRUE(ParseGraphCsv(lines, &read));

    CGraphCurves plot;
    // A range that the file does not hold, set beforehand to show that the import leaves it alone.
    plot.m_observed[0] = {3.0, 1.0};
    ApplyGraphFileData(plot, read);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(plot.m_itemName[c], m_curves.m_itemName[c]);
        EXPECT_EQ(plot.m_maxText[c], m_curves.m_maxText[c]);
        // Compared exactly: values scaled again from the file's texts have to give the same
        // doubles as the recording did.
        EXPECT_EQ(plot.m_curveValues[c], m_curves.m_curveValues[c]) << c;
    }
    // An import has only the time texts to go by, so its curve times count from midnight,
    // 10:00:00.100 being 36000.1, and not from 0 as in a recording. The start tick below has to
    // move with them.
    EXPECT_EQ(plot.m_curveTimes[0], (std::deque<double>{36000.0, 36000.1}));
    EXPECT_EQ(plot.m_axisStartClock.Text(), QStringLiteral("10:00:00.000"));
    EXPECT_EQ(plot.m_startTick, 36000.0);
    // The third of five scale texts is the middle of 0.00 to 50.00.
    EXPECT_EQ(plot.m_scaleText[0][2], QStringLiteral("25.00"));
    EXPECT_EQ(plot.m_observed[0].maximum, 3.0) << "the observed range stays until the next recording";
    // An export straight after the import writes the same file.
    EXPECT_EQ(GraphCsvLines(GraphExportData(plot)), GraphCsvLines(exported));
}

TEST_F(GraphFilesTest, CsvImportRefusesAFileThatIsNotWholeOfItsForm)
{
    // The smallest good file with a sample: five fields in each header line, and index, four
    // values and time in the row. The bad files below each spoil one thing in it.
    const QList<QByteArray> good = {",a,b,c,d", "Min,0,0,0,0", "Max,1,1,1,1", "0,1,2,3,4,07:05:09.250"};
    GraphFileData data;
    ASSERT_TRUE(ParseGraphCsv(good, &data));
    ASSERT_EQ(data.rows.size(), 1u);
    EXPECT_EQ(data.rows[0].timeText, QStringLiteral("07:05:09.250"));

    // An empty field still counts as a field, so the trailing comma makes a sixth minimum. Names
    // are not quoted, so a comma inside one shifts the fields and the file is refused.
    const QList<QList<QByteArray>> bad = {
        good.mid(0, 2),                                                        // fewer than three lines
        {",a,b,c", good[1], good[2], good[3]},                                 // four names
        {good[0], "Min,0,0,0,0,0", good[2], good[3]},                          // six minima
        {good[0], "Min,0,0,0,0,", good[2], good[3]},                           // a sixth, empty one
        {good[0], good[1], good[2], "0,1,2,3,07:05:09.250"},                   // five fields
        {good[0], good[1], good[2], "0,1,2,3,4,5,07:05:09.250"},               // seven fields
        {good[0], good[1], good[2], "0,1,nan,3,4,07:05:09.250"},               // not a number
        {good[0], good[1], good[2], "0,1,inf,3,4,07:05:09.250"},
        {good[0], good[1], good[2], good[3], QByteArray()},                    // an empty line
        {",a,b,c,d,e", good[1], good[2], good[3]},                             // a name holding ","
    };
    for (const QList<QByteArray>& lines : bad)
        EXPECT_FALSE(ParseGraphCsv(lines, &data)) << lines.join('|').constData();
    // A file of the header only imports as no samples.
    ASSERT_TRUE(ParseGraphCsv(good.mid(0, 3), &data));
    // The same object took a row in the first parse, so an import replaces the rows and does not
    // add to them.
    EXPECT_TRUE(data.rows.empty());
}

// The fields come out from the smallest up, milliseconds at 0 and hours at 3, the order in which
// SampleClock holds them. Broken texts need not give any particular time, only a finite one.
TEST(GraphTimeText, ReadsItsFieldsAsAtoiDoes)
{
    quint16 fields[4];
    EXPECT_DOUBLE_EQ(GraphTimeSeconds(QStringLiteral("07:05:09.250"), fields), 25509.25);
    EXPECT_EQ(fields[0], 250);
    EXPECT_EQ(fields[3], 7);
    EXPECT_DOUBLE_EQ(GraphTimeSeconds(QStringLiteral("23:59:59.999")), 86399.999);
    for (const char* odd : {"", "5", ":", "1:2", "x:y:z.w"})
        EXPECT_TRUE(std::isfinite(GraphTimeSeconds(QString::fromLatin1(odd)))) << odd;
}

TEST_F(GraphFilesTest, WorkbookExportReadsBack)
{
    Sample(0, 5000, 125);
    Sample(100, 2550, 7);
    const GraphFileData exported = GraphExportData(m_curves);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curves.xlsx"));
    ASSERT_EQ(WriteWorkbookFile(GraphWorkbook(exported), path), WorkbookWriteResult::Ok);
    const WorkbookReadResult read = ReadWorkbookFile(path);
    ASSERT_EQ(read.error, WorkbookReadError::None);
    const WorkbookSheet* sheet = read.book.Sheet(QStringLiteral("GraphData"));
    ASSERT_TRUE(sheet);
    // Rows and columns count from 1. The headings stand in row 2, the maxima in row 4, and the
    // samples begin in row 5, so row 6 is the second sample and its column 3 the current.
    EXPECT_EQ(sheet->Text(2, 1), QStringLiteral("Index"));
    EXPECT_EQ(sheet->Text(2, 6), QStringLiteral("Time"));
    EXPECT_EQ(sheet->Text(4, 5), QStringLiteral("400.00"));
    EXPECT_EQ(sheet->Text(6, 3), QStringLiteral("0.7"));
    GraphFileData back;
    ASSERT_TRUE(ParseGraphWorkbook(read.book, &back));
    EXPECT_EQ(GraphCsvLines(back), GraphCsvLines(exported));

    // Reading stops at the first sample row whose first cell is empty.
    Workbook gap = GraphWorkbook(exported);
    Workbook edited;
    WorkbookSheet& copy = edited.AddSheet(QStringLiteral("GraphData"));
    // Copies every cell except the index of the first sample. The second sample is still there in
    // row 6, but reading ends at the gap before it, so no rows come back.
    for (const auto& [at, cell] : gap.Sheets()[0].Cells())
        if (!(at.first == 5 && at.second == 1))
            copy.SetText(at.first, at.second, cell.text);
    ASSERT_TRUE(ParseGraphWorkbook(edited, &back));
    EXPECT_TRUE(back.rows.empty());
    Workbook other;
    other.AddSheet(QStringLiteral("Sheet1"));
    // The sheet is found by its name, so a workbook without "GraphData" is refused.
    EXPECT_FALSE(ParseGraphWorkbook(other, &back));
}

TEST(GraphWorkbookImport, TakesEveryExportItHoldsAndRefusesAnotherHeaderBeforeTheRows)
{
    ASSERT_TRUE(LoadTestResources());
    // The fullest export the import takes, with texts as long as the graph watch writes them.
    GraphFileData full;
    for (int c = 0; c < 4; ++c) {
        full.itemName[c] = QStringLiteral("Output Frequency");
        full.minText[c] = QStringLiteral("-3000.00");
        full.maxText[c] = QStringLiteral("3000.00");
    }
    // Fills the import's row limit exactly. The values rise by 1 from cell to cell, so no two
    // value texts are the same.
    for (int i = 0; i < kMaxGraphFileRows; ++i) {
        GraphFileRow row;
        for (int c = 0; c < 4; ++c)
            row.values[c] = QString::number(-29999.5 + i * 4 + c, 'f', 2);
        // A tenth of a second for each row: row 601 gives 601 / 600 = 1 minute, 60 % 60 = 0
        // seconds and 1 * 100 ms, so 23:01:00.100.
        row.timeText = QString::asprintf("%02d:%02d:%02d.%03d", 23, i / 600 % 60, i / 10 % 60, i % 10 * 100);
        full.rows.push_back(row);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curves.xlsx"));
    // The full file has to pass the limits and come back unchanged; a single row more has to be
    // turned down.
    for (const int extra : {0, 1}) {
        GraphFileData data = full;
        if (extra)
            data.rows.push_back(full.rows.back());
        ASSERT_EQ(WriteWorkbookFile(GraphWorkbook(data), path), WorkbookWriteResult::Ok);
        const WorkbookReadResult read = ReadWorkbookFile(path, GraphWorkbookLimits());
        GraphFileData back;
        // Either the reader with its limits or the parser may turn the longer file down, so both
        // count here.
        const bool taken = read.error == WorkbookReadError::None && ParseGraphWorkbook(read.book, &back);
        EXPECT_EQ(taken, extra == 0) << int(read.error);
        if (taken) {
            EXPECT_EQ(GraphCsvLines(back), GraphCsvLines(data));
        }
    }

    // Builds the XML of a cell that carries its text inline, so these hand-made sheets need no
    // table of shared strings.
    const auto text = [](const char* cell, const char* value) {
        return QByteArray("<c r=\"") + cell + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    // Only the first and the last heading are written, and that is enough for the sheet to be
    // accepted.
    const QByteArray header = "<row r=\"2\">" + text("A2", "Index") + text("F2", "Time") + "</row>";
    const QByteArray sample = "<row r=\"5\">" + text("A5", "0") + text("B5", "1.00") + text("F5", "00:00:00.000") + "</row>";
    // A number cell that is no number: the sheet is damaged from there on.
    const QByteArray damaged = "<row r=\"6\"><c r=\"A6\"><v>x</v></c></row>";
    // The refused sheets all end in the damaged row. Refused, and not an error about the damage,
    // shows that the reader gave up at the header before it came to that row. The headings have to
    // stand in row 2, and a row 1 above them may hold empty cells only.
    const struct {
        const char* what;
        QByteArray sheet;
        WorkbookReadError error;
    } cases[] = {
        {"the export's header", header + sample, WorkbookReadError::None},
        {"an empty row 1 above it", "<row r=\"1\">" + text("A1", "") + "</row>" + header + sample, WorkbookReadError::None},
        {"no Time", "<row r=\"2\">" + text("A2", "Index") + text("F2", "Zeit") + "</row>" + damaged,
         WorkbookReadError::Refused},
        {"a title in row 1", "<row r=\"1\">" + text("A1", "Curves") + "</row>" + header + damaged, WorkbookReadError::Refused},
        {"the header in row 1", "<row r=\"1\">" + text("A1", "Index") + text("F1", "Time") + "</row>" + damaged,
         WorkbookReadError::Refused},
        {"samples without a header", sample + damaged, WorkbookReadError::Refused},
    };
    for (const auto& c : cases) {
        const WorkbookReadResult read =
            ReadWorkbook(MakeZip(HandWorkbookParts({{QStringLiteral("GraphData"), c.sheet}})), GraphWorkbookLimits());
        EXPECT_EQ(read.error, c.error) << c.what;
        if (c.error == WorkbookReadError::Refused) {
            EXPECT_EQ(read.refusal, QStringLiteral("Import file error.")) << c.what;
        }
    }
}

TEST(GraphBitmap, Is32BitsAPixelBottomUp)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(1, 2, 3));
    picture.setPixel(1, 0, qRgb(4, 5, 6));
    picture.setPixel(2, 0, qRgb(7, 8, 9));
    picture.setPixel(0, 1, qRgb(10, 11, 12));
    picture.setPixel(1, 1, qRgb(13, 14, 15));
    picture.setPixel(2, 1, qRgb(16, 17, 18));
    const QByteArray bytes = Bitmap32File(picture);
    // 14 + 40 bytes of headers, then 3 * 2 pixels of 4 bytes each.
    ASSERT_EQ(bytes.size(), 54 + 24);
    // Fields are read by copying from a byte address, since offsets such as 2 and 10 are not
    // aligned for 32 bits.
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(2), 78u);
    EXPECT_EQ(u32(6), 0u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    // A positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(u32(22), 2u);
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 32u);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), 24u);
    for (int at : {38, 42, 46, 50})
        EXPECT_EQ(u32(at), 0u);
    // The lower row comes first and each pixel is blue, green, red, 0: qRgb(10, 11, 12) at (0, 1)
    // becomes 0C 0B 0A 00. The length 24 is given because of the zeros.
    EXPECT_EQ(bytes.mid(54), QByteArray("\x0C\x0B\x0A\0\x0F\x0E\x0D\0\x12\x11\x10\0\x03\x02\x01\0\x06\x05\x04\0\x09\x08\x07\0", 24));
}
