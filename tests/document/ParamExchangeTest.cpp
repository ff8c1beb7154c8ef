/*
 * Exercises the export and import of a project's parameter values as CSV files and as .xlsx
 * workbooks, on a document opened in a test frame. A typical test edits entries, takes a text
 * snapshot, exports through a scripted file dialog, overwrites the values, imports the file and
 * compares a new snapshot with the first. Refused imports are held to a wider snapshot that also
 * covers the frame, the flags and the modified state. The dialog script and the message recorder
 * must exist before the call they serve, and a fresh recorder per check lets the test compare the
 * exact list of messages.
 */
#include "CsvFile.h"
#include "DocTestEnv.h"
#include "DocumentTemplate.h"
#include "DriveTables.h"
#include "M380Doc.h"
#include "MessageRecorder.h"
#include "ParamExchange.h"
#include "ParamSetCsv.h"
#include "ParamSetWorkbook.h"
#include "Workbook.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"
#include "XlsxParts.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Every column of every entry, the flag tables, the frame's project members and the modified flag.
QString ProjectSnapshot(const CM380Doc& doc, const CFrameState& frame)
{
    QStringList parts{FrameSnapshot(frame), doc.IsModified() ? QStringLiteral("modified") : QStringLiteral("clean")};
    for (size_t g = 0; g < doc.m_groups.size(); ++g) {
        for (size_t i = 0; i < doc.m_groups[g].entries.size(); ++i) {
            const ParamEntry& e = doc.m_groups[g].entries[i];
            parts << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(e.codeAndName, e.defaultValue, e.setValue, e.readValue)
                         .arg(doc.m_defined[g][i])
                         .arg(doc.m_changed[g][i])
                         .arg(e.present);
        }
    }
    return parts.join(QLatin1Char('\n'));
}

// The default and set column of every entry.
QString ValueColumns(const CM380Doc& doc)
{
    // Gives one line per entry in the form name=default/set. Placeholders are included, so an
    // import that resets or drops a placeholder's value shows up as a difference.
    QStringList values;
    for (const ParamGroup& g : doc.m_groups)
        for (const ParamEntry& e : g.entries)
            values << e.codeAndName + QLatin1Char('=') + e.defaultValue + QLatin1Char('/') + e.setValue;
    return values.join(QLatin1Char('\n'));
}

// The lines in which two value-column texts differ, empty when they are equal.
std::string Differences(const QString& actual, const QString& expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList b = expected.split(QLatin1Char('\n'));
    QStringList out;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && out.size() < 10; ++i) {
        const QString left = a.value(i, QStringLiteral("<none>"));
        const QString right = b.value(i, QStringLiteral("<none>"));
        if (left != right)
            out << left + QStringLiteral("  expected  ") + right;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// Overwrites both columns before an import, so that equal snapshots afterwards prove the values
// came back through it. Placeholders are left alone: a workbook has no rows for them, so its
// import could not restore them.
void Scramble(CM380Doc& doc)
{
    for (size_t g = 0; g < doc.m_groups.size(); ++g)
        for (size_t i = 0; i < doc.m_groups[g].entries.size(); ++i)
            if (doc.m_defined[g][i]) {
                doc.m_groups[g].entries[i].setValue = QStringLiteral("x");
                doc.m_groups[g].entries[i].defaultValue = QStringLiteral("y");
            }
}

// Builds row 1 of a hand-written sheet, with the three column names in A1 to C1. They are inline
// strings, so the sheet needs no shared string table. The names go into the XML unescaped and must
// not hold markup characters.
QString Header(const char* a = "Parameter_Descriptions", const char* b = "Factory_Setting", const char* c = "Current_Value")
{
    return QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>%1</t></is></c>"
                          "<c r=\"B1\" t=\"inlineStr\"><is><t>%2</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>%3</t></is></c></row>")
        .arg(QLatin1String(a), QLatin1String(b), QLatin1String(c));
}
} // namespace

// Gives each test a temporary directory, a frame set to model 402 and a new document opened in it.
// Tests that need other definition files call StartIn again with another program directory.
class ParamExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        ASSERT_TRUE(dir.isValid());
        StartIn(FixtureDir());
    }
    // Replaces the frame and the document. Documents are closed while their frame still exists,
    // and the old frame is destroyed before the new one is built; without the reset, make_unique
    // would construct the second while the first was still alive. The model goes into the frame
    // before the document is opened. In SetUp this call comes last, so a failed ASSERT in it still
    // keeps the test body from running.
    void StartIn(const QString& programDir)
    {
        docTemplate.CloseAllDocuments();
        scope.reset();
        scope = std::make_unique<ScopedFrame>(programDir);
        Frame().m_projectModel = 402;
        Frame().m_projectModelName = QStringLiteral("K740-402-Hxx");
        doc = dynamic_cast<CM380Doc*>(docTemplate.OpenDocumentFile(QString()));
        ASSERT_NE(doc, nullptr);
    }

    CFrameState& Frame() { return scope->frame; }
    QString PathIn(const QString& name) const { return dir.filePath(name); }

    // Runs one export that must succeed with a single success message. The path returned is the
    // one given to the dialog, not always the one written: for the name "set" the export writes
    // set.csv or set.xlsx, and the caller has to add the ending. The dialog request is copied out
    // because the scripted dialog ends with this function.
    QString Export(bool csv, const QString& name)
    {
        ScriptedFileDialog files;
        files.answers = {PathIn(name)};
        MessageRecorder messages;
        const bool written = csv ? ExportCsv(*doc) : ExportExcel(*doc);
        EXPECT_TRUE(written) << messages.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Export success.")});
        lastRequest = files.lastRequest;
        return PathIn(name);
    }

    // Members are destroyed in reverse order, so the document template goes before the frame, and
    // the directory goes last.
    QTemporaryDir dir;
    std::unique_ptr<ScopedFrame> scope;
    CDocTemplate docTemplate{[] { return CM380Doc::CreateObject(); }};
    // Not owned here. It must be set again after CloseAllDocuments, as StartIn and the model loop
    // do.
    CM380Doc* doc = nullptr;
    FileDialogRequest lastRequest;
};

TEST_F(ParamExchangeTest, CsvExportBytes)
{
    // An empty set value must still give a line, with nothing after the comma. The modified flag
    // is cleared next, to show that an export does not set it.
    doc->Entry(0, 11)->setValue = QString();
    doc->SetModifiedFlag(false);
    Export(true, QStringLiteral("set"));
    const QByteArray bytes = ReadBytes(PathIn(QStringLiteral("set.csv")));
    EXPECT_TRUE(lastRequest.save);
    EXPECT_TRUE(lastRequest.promptOverwrite);
    EXPECT_EQ(lastRequest.filter, QStringLiteral("Export File(*.csv)|*.csv||"));
    EXPECT_TRUE(QFileInfo::exists(PathIn(QStringLiteral("set.csv"))));
    EXPECT_FALSE(doc->IsModified());

    // Splitting at LF leaves the CR on each line but the last. A line in the file is its text, a
    // zero byte, then CR LF; the last line ends with its zero byte.
    QList<QByteArray> lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines << line;
    ASSERT_GT(lines.size(), 4);
    // The lengths are given because a QByteArray built from a literal alone would stop at the zero
    // byte. Here 18 characters of text, the zero and the CR make 20.
    EXPECT_EQ(lines[0], QByteArray("Model:K740-402-Hxx\0\r", 20));
    EXPECT_EQ(lines[1], QByteArray("Parameter Name,Set Value\0\r", 26));
    // Date and time change from run to run, so only their form is checked, with the zero byte and
    // the CR at the end.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Date:: \\d\\d-\\d\\d-\\d{4},Time:: \\d\\d:\\d\\d:\\d\\d\\x{0}\\r$"))
                    .match(QString::fromLatin1(lines[2]))
                    .hasMatch())
        << lines[2].constData();
    EXPECT_EQ(lines[3], QByteArray("00-00 Name 00-00,s00-00\0\r", 25));
    // The line after 00-00 is 00-11, since the placeholders between them are not exported.
    EXPECT_EQ(lines[4], QByteArray("00-11 Name 00-11,\0\r", 19));
    const ParamEntry& last = doc->m_groups[kSimpleGroup].entries.back();
    EXPECT_EQ(lines.last(), (last.codeAndName + QLatin1Char(',') + last.setValue).toLatin1() + '\0');

    // A model code that the model table does not know gives an empty model name.
    Frame().m_projectModel = 1206;
    // The frame's m_projectModelName still holds K740-402-Hxx, so the empty name shows that the
    // export looks the name up by the model code.
    const QByteArray unknown = ReadBytes(Export(true, QStringLiteral("unknown.csv")));
    EXPECT_TRUE(unknown.startsWith(QByteArray("Model:\0\r\n", 9)));
}

TEST_F(ParamExchangeTest, CsvExportImportsBackUnchanged)
{
    // These values are easy to lose: an empty one, one with spaces at both ends, and a text in a
    // placeholder, which the file does not carry. The change mark set below must be gone after the
    // import.
    doc->Entry(0, 11)->setValue = QString();
    doc->Entry(1, 1)->setValue = QStringLiteral(" 1.50 ");
    doc->Entry(1, 3)->setValue = QStringLiteral("placeholder keeps its own");
    doc->m_changed[1][1] = 1;
    // After an import, as after an open, the factory value of 02-06 is the definition file's.
    doc->Entry(2, 6)->defaultValue = QStringLiteral("d02-06");
    const QString before = ValueColumns(*doc);
    const QString path = Export(true, QStringLiteral("set.csv"));
    // Only set values are overwritten here, because the CSV file has no factory column. Clearing
    // the modified flag afterwards makes the later check show that the import sets it.
    for (ParamGroup& g : doc->m_groups)
        for (ParamEntry& e : g.entries)
            if (e.present)
                e.setValue = QStringLiteral("x");
    doc->SetModifiedFlag(false);

    MessageRecorder messages;
    EXPECT_TRUE(ImportCsv(*doc, path));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Import success.")});
    // The groups start over from the definition file, so the placeholder has its value from there.
    doc->Entry(1, 3)->setValue = QStringLiteral("placeholder keeps its own");
    EXPECT_EQ(Differences(ValueColumns(*doc), before), std::string());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_changed[1][1], 0);
    EXPECT_EQ(Frame().m_projectModelName, QStringLiteral("K740-402-Hxx"));
    EXPECT_EQ(Frame().m_projectModel, 402);
}

TEST_F(ParamExchangeTest, CsvImportTakesTheFileModel)
{
    const QString path = PathIn(QStringLiteral("model.csv"));
    ASSERT_EQ(WriteCsvFile(path, {"Model:K740-405-Hxx", "", "", "00-00 Name 00-00,7"}), CsvFileResult::Ok);
    doc->Entry(0, 11)->setValue = QStringLiteral("edited");
    MessageRecorder messages;
    EXPECT_TRUE(ImportCsv(*doc, path));
    EXPECT_EQ(Frame().m_projectModel, 405);
    EXPECT_EQ(Frame().PaneText(3), QStringLiteral("Model:K740-405-Hxx"));
    EXPECT_EQ(doc->Entry(0, 0)->setValue, QStringLiteral("7"));
    // The edit is gone although the file has no line for 00-11. A CSV import does not merge into
    // the current values; entries the file leaves out get the definition file's value.
    EXPECT_EQ(doc->Entry(0, 11)->setValue, QStringLiteral("s00-11"));
}

TEST_F(ParamExchangeTest, BadFilesLeaveTheProjectAsItWas)
{
    // The project is made to differ from a newly opened one in values, default, change mark and
    // model. An import that reset the groups or took over the file's model before it had checked
    // the whole file would then change the snapshot.
    doc->Entry(0, 0)->setValue = QStringLiteral("edited");
    doc->Entry(0, 0)->defaultValue = QStringLiteral("own default");
    doc->m_changed[0][0] = 1;
    doc->SetModifiedFlag(false);
    Frame().m_projectModel = 203;
    Frame().m_projectModelName = QStringLiteral("K740-203-Hxx");
    const QString before = ProjectSnapshot(*doc, Frame());

    const QString csv = PathIn(QStringLiteral("bad.csv"));
    const QString xlsx = PathIn(QStringLiteral("bad.xlsx"));
    // This is the complete workbook of the project, and the two faulty ones are copied from it.
    // The first lacks just the cell at row 1, column 3 of Group3, which holds Current_Value; the
    // second lacks the whole sheet Group7.
    Workbook noCurrent = ParamSetWorkbook(*doc);
    Workbook noColumn;
    for (const WorkbookSheet& sheet : noCurrent.Sheets()) {
        WorkbookSheet& copy = noColumn.AddSheet(sheet.Name());
        for (const auto& [place, cell] : sheet.Cells())
            if (!(sheet.Name() == QLatin1String("Group3") && place == std::make_pair(1, 3)))
                copy.SetText(place.first, place.second, cell.text);
    }
    Workbook noSheet;
    for (const WorkbookSheet& sheet : noCurrent.Sheets())
        if (sheet.Name() != QLatin1String("Group7"))
            noSheet.AddSheet(sheet.Name()) = sheet;

    // A file as a text editor or a spreadsheet program writes it: plain LF lines, no zero bytes.
    QByteArray plainLines;
    for (const QByteArray& line : ParamSetCsvLines(*doc, QStringLiteral("K740-405-Hxx"), QDateTime::currentDateTime()))
        plainLines += CCsvFile::LineText(line) + '\n';
    const QByteArray longModel = "Model:" + QByteArray(120, 'K');
    // Error and logical cells, in sheets that are otherwise good.
    const auto handBook = [](const QByteArray& cell) {
        // The cell under test goes into row 3 of Group4 beside a parameter name, which is why the
        // messages name C3 or B3. The other 14 sheets hold only the header row, which an import
        // accepts.
        std::vector<HandSheet> sheets;
        for (int g = 0; g < 15; ++g) {
            QByteArray data = Header().toUtf8();
            if (g == 4)
                data += "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>04-00 Name</t></is></c>" + cell + "</row>";
            sheets.push_back({QStringLiteral("Group%1").arg(g), data});
        }
        return MakeZip(HandWorkbookParts(sheets));
    };

    const struct {
        const char* what;
        bool isCsv;
        QByteArray bytes;   // for a workbook, empty means: write book
        // Points to a workbook declared above, which has to outlive the table. When it is null,
        // the bytes are written as they are, even if empty.
        const Workbook* book;
        QString message;
    } cases[] = {
        {"empty CSV file", true, QByteArray(), nullptr, QStringLiteral("Line 0() of the import ffile is error.")},
        {"wrong code after good lines", true,
         CCsvFile::LinesToBytes({"Model:K740-405-Hxx", "", "", "00-00 Name 00-00,1", "00-12 Name,2"}), nullptr,
         QStringLiteral("Line 4(00-12 Name,2) of the import ffile is error.")},
        {"workbook without a column name", false, QByteArray(), &noColumn,
         QStringLiteral("DataBase error:Sheet Group3 has no column Current_Value.")},
        {"workbook without a group's sheet", false, QByteArray(), &noSheet,
         QStringLiteral("DataBase error:The workbook has no sheet Group7.")},
        {"model name longer than a project keeps", true,
         CCsvFile::LinesToBytes({longModel, "", "", "00-00 Name 00-00,1"}), nullptr,
         QStringLiteral("Line 0(%1) of the import ffile is error.").arg(QString::fromLatin1(longModel))},
        {"plain LF lines", true, plainLines, nullptr,
         QStringLiteral("Line 0(%1) of the import ffile is error.")
             .arg(QString::fromLatin1(QByteArray(plainLines).replace('\n', "")))},
        {"CSV file over the read cap", true, QByteArray(CCsvFile::kMaxFileBytes + 1, ','), nullptr,
         QStringLiteral("The file %1 is too large to import.").arg(csv)},
        {"error cell", false, handBook("<c r=\"C3\" t=\"e\"><v>#DIV/0!</v></c>"), nullptr,
         QStringLiteral("DataBase error:Sheet Group4, cell C3: an error or logical value is not a parameter value.")},
        {"logical cell", false, handBook("<c r=\"B3\" t=\"b\"><v>1</v></c>"), nullptr,
         QStringLiteral("DataBase error:Sheet Group4, cell B3: an error or logical value is not a parameter value.")},
        {"legacy workbook", false, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\0'), nullptr,
         QStringLiteral("DataBase error:The file is an Excel 97-2003 workbook (.xls). Save it as an Excel workbook "
                        "(.xlsx) in the spreadsheet program and import that file.")},
        {"CSV file named .xlsx", false, "Model:K740-405-Hxx\0", nullptr,
         QStringLiteral("DataBase error:The file is not an Excel workbook (.xlsx).")},
        {"damaged workbook", false, MakeZip({{QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=\"Group0\" "
                                                                                 "xmlns:r=\"urn:r\" r:id=\"rId1\"/>"}}),
         nullptr, QStringLiteral("DataBase error:The workbook is damaged or incomplete.")},
    };
    for (const auto& c : cases) {
        // Both paths are used again and again, each case replacing the file of the one before. The
        // expected message of the size case contains the CSV path, so the path must stay the same.
        const QString path = c.isCsv ? csv : xlsx;
        if (c.book)
            ASSERT_EQ(WriteWorkbookFile(*c.book, path), WorkbookWriteResult::Ok) << c.what;
        else
            WriteBytes(path, c.bytes);
        MessageRecorder messages;
        EXPECT_FALSE(c.isCsv ? ImportCsv(*doc, path) : ImportExcel(*doc, path)) << c.what;
        EXPECT_EQ(messages.Texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(ProjectSnapshot(*doc, Frame()), before) << c.what;
    }

    // Parameter numbers and value lengths from a workbook are checked too.
    const struct {
        const char* what;
        int row;
        int column;
        QString text;
        QString message;
    } cells[] = {
        {"number beyond the group", 4, 1, QStringLiteral("01-99 Name"),
         QStringLiteral("DataBase error:Sheet Group1, row 4: \"01-99 Name\" names no parameter of the group.")},
        {"negative number", 3, 1, QStringLiteral("F-1 Name"),
         QStringLiteral("DataBase error:Sheet Group14, row 3: \"F-1 Name\" names no parameter of the group.")},
        {"set value too long", 5, 3, QString(100, QLatin1Char('9')),
         QStringLiteral("DataBase error:Sheet Group2, row 5: the set value is longer than a project can keep.")},
        {"set value the code page cannot hold", 5, 3, QStringLiteral("1\u4E2D"),
         QStringLiteral("DataBase error:Sheet Group2, cell C5: the set value holds characters that a project cannot "
                        "keep.")},
    };
    for (const auto& c : cells) {
        // Built anew for each case, so that a change made for one case does not reach the next.
        Workbook book = ParamSetWorkbook(*doc);
        Workbook changed;
        for (const WorkbookSheet& sheet : book.Sheets()) {
            WorkbookSheet& copy = changed.AddSheet(sheet.Name());
            copy = sheet;
            // mid(5) drops the word Group, so "Group14" gives 14.
            const int group = sheet.Name().mid(5).toInt();
            // The table has no group column; the row number stands for it. Row 4 means Group1, row
            // 3 means Group14 and row 5 means Group2. A case with another row would leave the
            // workbook unchanged unless this condition is extended.
            if ((group == 1 && c.row == 4) || (group == 14 && c.row == 3) || (group == 2 && c.row == 5))
                copy.SetText(c.row, c.column, c.text);
        }
        ASSERT_EQ(WriteWorkbookFile(changed, xlsx), WorkbookWriteResult::Ok);
        MessageRecorder messages;
        EXPECT_FALSE(ImportExcel(*doc, xlsx)) << c.what;
        EXPECT_EQ(messages.Texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(ProjectSnapshot(*doc, Frame()), before) << c.what;
    }

    // One recorder collects the messages of three imports in order. The second path is a
    // directory, which is reported like a file that cannot be opened.
    MessageRecorder messages;
    EXPECT_FALSE(ImportCsv(*doc, PathIn(QStringLiteral("absent.csv"))));
    EXPECT_FALSE(ImportCsv(*doc, dir.path()));
    EXPECT_FALSE(ImportExcel(*doc, PathIn(QStringLiteral("absent.xlsx"))));
    EXPECT_EQ(messages.Texts(), (QStringList{QStringLiteral("Opening the file is fail."), QStringLiteral("Opening the file is fail."),
                                             QStringLiteral("DataBase error:Opening the file is fail.")}));
    EXPECT_EQ(ProjectSnapshot(*doc, Frame()), before);
}

TEST_F(ParamExchangeTest, HostileWorkbooksAreRefusedEarly)
{
    const QString before = ProjectSnapshot(*doc, Frame());
    // Only Group0 varies. The other 14 sheets are acceptable, so a refusal comes from the sheet
    // under test.
    const auto book = [](const QByteArray& group0) {
        std::vector<HandSheet> sheets{{QStringLiteral("Group0"), group0}};
        for (int g = 1; g < 15; ++g)
            sheets.push_back({QStringLiteral("Group%1").arg(g), Header().toUtf8()});
        return MakeZip(HandWorkbookParts(sheets));
    };
    // Far more cells than a parameter sheet holds, beside the columns the import reads.
    QByteArray manyCells = Header().toUtf8();
    // Rows 2 to 1000 with 200 cells each make 999 * 200 = 199800 cells.
    for (int row = 2; row <= 1000; ++row) {
        manyCells += "<row r=\"" + QByteArray::number(row) + "\">";
        for (int column = 0; column < 200; ++column)
            manyCells += "<c t=\"n\"><v>1</v></c>";
        manyCells += "</row>";
    }
    // A header without the column names, above rows that the import would find damaged.
    const QByteArray noNames = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Note</t></is></c></row>"
                               "<row r=\"2\"><c r=\"A2\"><v>x</v></c></row>";
    // The last case fixes the order of the checks: row 2 holds an "x" where a number is due, yet
    // the message is about the missing column name, so the header is judged before the rows. The
    // long text in the first case is 2 MiB in a single cell.
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"a long inline text", book(Header().toUtf8() + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>"
                                    + QByteArray(2 * 1024 * 1024, 'x') + "</t></is></c></row>"),
         QStringLiteral("DataBase error:The workbook is too large, or one of its parts is too large to read.")},
        {"200 000 cells", book(manyCells),
         QStringLiteral("DataBase error:The workbook is too large, or one of its parts is too large to read.")},
        {"no column names", book(noNames), QStringLiteral("DataBase error:Sheet Group0 has no column Parameter_Descriptions.")},
    };
    for (const auto& c : cases) {
        const QString path = PathIn(QStringLiteral("hostile.xlsx"));
        WriteBytes(path, c.bytes);
        MessageRecorder messages;
        EXPECT_FALSE(ImportExcel(*doc, path)) << c.what;
        EXPECT_EQ(messages.Texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(ProjectSnapshot(*doc, Frame()), before) << c.what;
    }
}

TEST_F(ParamExchangeTest, FailedWritesAreReportedAndCancelWritesNothing)
{
    // Directories with the target names make the writes fail, since no file can take their place.
    ASSERT_TRUE(QDir().mkpath(PathIn(QStringLiteral("taken.csv"))));
    ASSERT_TRUE(QDir().mkpath(PathIn(QStringLiteral("taken.xlsx"))));
    for (const bool csv : {true, false}) {
        ScriptedFileDialog files;
        // The first answer leads to the failing write. The second is empty, which stands for a
        // cancelled dialog.
        files.answers = {PathIn(csv ? QStringLiteral("taken.csv") : QStringLiteral("taken.xlsx")), QString()};
        MessageRecorder messages;
        EXPECT_FALSE(csv ? ExportCsv(*doc) : ExportExcel(*doc));
        EXPECT_FALSE(csv ? ExportCsv(*doc) : ExportExcel(*doc));
        const QString expected = csv ? QStringLiteral("Opening the file is fail.")
                                     : QStringLiteral("Can't save the file %1! The file on disk was left as it was.")
                                           .arg(PathIn(QStringLiteral("taken.xlsx")));
        // Two exports but one message: the failed write is reported and the cancelled one stays
        // silent. The call count shows that the dialog was asked both times.
        EXPECT_EQ(messages.Texts(), QStringList{expected});
        EXPECT_EQ(files.calls, 2);
        EXPECT_EQ(files.lastRequest.filter, csv ? QStringLiteral("Export File(*.csv)|*.csv||")
                                                : QStringLiteral("Export File(*.xlsx)|*.xlsx||"));
    }
    // The filter leaves out the two directories, so a temporary or half-written file left behind
    // by a failed export would be found here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ParamExchangeTest, WorkbookLayout)
{
    const Workbook book = ParamSetWorkbook(*doc);
    // Has to stop the test when it fails, because sheets 0 and 14 are indexed below. Row 1 of a
    // sheet holds the column names, row 2 a title row, and the parameters start at row 3.
    ASSERT_EQ(book.Sheets().size(), 15u);
    EXPECT_EQ(book.Sheets()[0].Name(), QStringLiteral("Group0"));
    EXPECT_EQ(book.Sheets()[14].Name(), QStringLiteral("Group14"));
    const WorkbookSheet& first = book.Sheets()[0];
    EXPECT_EQ(first.Text(1, 1), QStringLiteral("Parameter_Descriptions"));
    EXPECT_EQ(first.Text(1, 2), QStringLiteral("Factory_Setting"));
    EXPECT_EQ(first.Text(1, 3), QStringLiteral("Current_Value"));
    EXPECT_EQ(first.Text(2, 1), QStringLiteral("Parameter Name"));
    EXPECT_EQ(first.Text(2, 2), QStringLiteral("Default"));
    EXPECT_EQ(first.Text(2, 3), QStringLiteral("Set Value"));
    // 00-00, 00-11 and 00-12 are defined; the placeholders between them take no rows.
    EXPECT_EQ(first.Text(3, 1), QStringLiteral("00-00 Name 00-00"));
    EXPECT_EQ(first.Text(4, 1), QStringLiteral("00-11 Name 00-11"));
    EXPECT_EQ(first.Text(5, 3), doc->Entry(0, 12)->setValue);
    EXPECT_EQ(first.Text(4, 2), doc->Entry(0, 11)->defaultValue);
    // Two heading rows and three defined parameters make exactly five rows.
    EXPECT_EQ(first.Rows(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Values have to be stored as text. A number cell would lose the way a value is written, so
    // that 0.10 would come back as 0.1.
    for (const auto& entry : first.Cells())
        EXPECT_FALSE(entry.second.isNumber);
}

TEST_F(ParamExchangeTest, WorkbookExportImportsBackUnchanged)
{
    // An empty set value, a default with a trailing zero and a placeholder's text have to survive.
    // Scramble does not touch the placeholder, so the last one shows that a workbook import leaves
    // it alone.
    doc->Entry(0, 11)->setValue = QString();
    doc->Entry(1, 1)->defaultValue = QStringLiteral("0.10");
    doc->Entry(1, 3)->setValue = QStringLiteral("placeholder");
    doc->m_changed[1][1] = 1;
    doc->SetModifiedFlag(false);
    const QString before = ValueColumns(*doc);
    const QString path = Export(false, QStringLiteral("set"));
    EXPECT_TRUE(path.endsWith(QLatin1String("set")));
    const QString written = PathIn(QStringLiteral("set.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(written));
    // A workbook does not carry the model, so its import must leave the frame as it is, unlike a
    // CSV import.
    const QString model = FrameSnapshot(Frame());
    Scramble(*doc);

    MessageRecorder messages;
    EXPECT_TRUE(ImportExcel(*doc, written));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Import success.")});
    EXPECT_EQ(Differences(ValueColumns(*doc), before), std::string());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(FrameSnapshot(Frame()), model);
    // Change marks are the command's to clear.
    EXPECT_EQ(doc->m_changed[1][1], 1);
}

TEST_F(ParamExchangeTest, WorkbookResavedByASpreadsheetProgram)
{
    // Sheets in reverse order; columns found by name whatever their order and case; shared
    // strings, inline strings, formula texts and numbers; a missing factory cell; blank rows; further rows and
    // columns beyond the group's parameters.
    const QByteArray shared = "<si><t>Current_Value</t></si><si><t>parameter_descriptions</t></si>"
                              "<si><t>Factory_Setting</t></si><si><t>00-11 Name 00-11</t></si>"
                              "<si><r><t>F01 </t></r><r><rPr><i/></rPr><t>Name F01</t></r></si>";
    std::vector<HandSheet> sheets;
    for (int g = 14; g >= 0; --g) {
        QByteArray data;
        if (g == 0) {
            // The shared string numbers put Current_Value in column A, Factory_Setting in B and
            // the parameter names in D. Row 4 is empty, row 5 is absent and B6 is missing. Row 8
            // names 00-00 again with the value 99, after the three parameters of the group have
            // been found.
            data = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>1</v></c>"
                   "<c r=\"E1\" t=\"inlineStr\"><is><t>Note</t></is></c></row>"
                   "<row r=\"2\"><c r=\"D2\" t=\"inlineStr\"><is><t>Parameter Name</t></is></c></row>"
                   "<row r=\"3\"><c r=\"A3\"><v>50</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>d0</t></is></c>"
                   "<c r=\"D3\" t=\"inlineStr\"><is><t>00-00 Name 00-00</t></is></c></row>"
                   "<row r=\"4\" ht=\"15\" customHeight=\"1\"/>"
                   "<row r=\"6\"><c r=\"A6\"><v>0.10000000000000001</v></c><c r=\"D6\" t=\"s\"><v>3</v></c>"
                   "<c r=\"E6\" t=\"inlineStr\"><is><t>ignored</t></is></c></row>"
                   "<row r=\"7\"><c r=\"A7\" t=\"str\"><v>on</v></c><c r=\"B7\"><v>3</v></c>"
                   "<c r=\"D7\" t=\"inlineStr\"><is><t>00-12 Name 00-12</t></is></c></row>"
                   "<row r=\"8\"><c r=\"A8\"><v>99</v></c><c r=\"D8\" t=\"inlineStr\"><is><t>00-00 again</t></is></c></row>";
        } else if (g == 14) {
            // Shared string 4 is split into two formatted runs, which have to be joined to "F01
            // Name F01" before the number can be read. The row has no factory cell.
            data = Header().toUtf8() + "<row r=\"2\"/><row r=\"3\"><c r=\"A3\" t=\"s\"><v>4</v></c><c r=\"C3\"><v>12.5</v></c></row>";
        } else {
            data = Header().toUtf8();
        }
        sheets.push_back({QStringLiteral("Group%1").arg(g), data});
    }
    const QString path = PathIn(QStringLiteral("resaved.xlsx"));
    WriteBytes(path, MakeZip(HandWorkbookParts(sheets, shared)));
    const QString before = ValueColumns(*doc);

    MessageRecorder messages;
    ASSERT_TRUE(ImportExcel(*doc, path)) << messages.Texts().join(QLatin1Char('|')).toStdString();
    // The value comes from row 3. The 99 in row 8 lies beyond the group's last parameter and is
    // not used.
    EXPECT_EQ(doc->Entry(0, 0)->setValue, QStringLiteral("50"));
    EXPECT_EQ(doc->Entry(0, 0)->defaultValue, QStringLiteral("d0"));
    // The cell holds 0.10000000000000001, the long form in which a spreadsheet program may store
    // 0.1. The import has to give the short form.
    EXPECT_EQ(doc->Entry(0, 11)->setValue, QStringLiteral("0.1"));
    // A missing factory cell empties the default instead of keeping the old one.
    EXPECT_EQ(doc->Entry(0, 11)->defaultValue, QString());
    EXPECT_EQ(doc->Entry(0, 12)->setValue, QStringLiteral("on"));
    EXPECT_EQ(doc->Entry(0, 12)->defaultValue, QStringLiteral("3"));
    EXPECT_EQ(doc->Entry(kSimpleGroup, 1)->setValue, QStringLiteral("12.5"));
    EXPECT_EQ(doc->Entry(kSimpleGroup, 1)->defaultValue, QString());
    // Groups whose sheets hold no rows keep their values.
    EXPECT_EQ(doc->Entry(1, 1)->setValue, QStringLiteral("r0c24"));
    EXPECT_NE(ValueColumns(*doc), before);
}

TEST_F(ParamExchangeTest, EveryModelRoundTripsInBothFormats)
{
    // Uses the definition files of the build directory in place of the small fixture.
    StartIn(BuildDir() + QStringLiteral("/"));
    for (const ModelEntry& model : g_modelTable) {
        for (const bool csv : {true, false}) {
            // The document is opened again for each model and format, after the frame has got the
            // model, so that a round does not start from values the previous import left.
            docTemplate.CloseAllDocuments();
            Frame().m_projectModel = model.code;
            Frame().m_projectModelName = QString::fromLatin1(model.name);
            doc = dynamic_cast<CM380Doc*>(docTemplate.OpenDocumentFile(QString()));
            ASSERT_NE(doc, nullptr);
            const QString before = ValueColumns(*doc);
            // Guards against a comparison of two nearly empty texts, which would pass without
            // proving anything.
            ASSERT_GT(before.size(), 1000);
            const QString path = Export(csv, QStringLiteral("model%1.%2").arg(model.code).arg(csv ? "csv" : "xlsx"));
            Scramble(*doc);
            // The frame is moved to another model, so a CSV import has to bring the right one back
            // from the file. For a workbook the model is put back by hand below, because the
            // import does not change it.
            Frame().m_projectModel = 201;
            Frame().m_projectModelName = QStringLiteral("K740-201-Hxx");
            if (!csv) {
                Frame().m_projectModel = model.code;
                Frame().m_projectModelName = QString::fromLatin1(model.name);
            }
            MessageRecorder messages;
            EXPECT_TRUE(csv ? ImportCsv(*doc, path) : ImportExcel(*doc, path)) << model.name;
            EXPECT_EQ(Differences(ValueColumns(*doc), before), std::string()) << model.name << (csv ? " csv" : " xlsx");
            EXPECT_EQ(Frame().m_projectModel, model.code) << model.name;
        }
    }
}

TEST_F(ParamExchangeTest, ChineseTextsAndAWorkbookNamedXls)
{
    // Replaces the texts that SetUp loaded. SetUp loads the default ones again before the next
    // test, so nothing has to be restored here.
    ASSERT_TRUE(LoadTestResources(QStringLiteral("zh")));
    doc->Entry(1, 1)->setValue = QStringLiteral("7.5");
    // The CSV import takes defaults from the definition file, so this one is set to that value
    // beforehand; otherwise the CSV round would show a difference.
    doc->Entry(2, 6)->defaultValue = QStringLiteral("d02-06");
    const QString before = ValueColumns(*doc);
    for (const bool csv : {true, false}) {
        const QString name = csv ? QStringLiteral("zh.csv") : QStringLiteral("zh.xlsx");
        ScriptedFileDialog files;
        files.answers = {PathIn(name)};
        MessageRecorder messages;
        ASSERT_TRUE(csv ? ExportCsv(*doc) : ExportExcel(*doc));
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("导出成功。")});
        // The second round exports what the first one restored, so both formats are compared with
        // the same snapshot.
        Scramble(*doc);
        EXPECT_TRUE(csv ? ImportCsv(*doc, PathIn(name)) : ImportExcel(*doc, PathIn(name)));
        EXPECT_EQ(Differences(ValueColumns(*doc), before), std::string()) << name.toStdString();
    }
    // The first line carries the Chinese label, in the Chinese code page, before the model name.
    EXPECT_TRUE(ReadBytes(PathIn(QStringLiteral("zh.csv"))).startsWith(QByteArray::fromHex("d0cdbac53a") + "K740-402-Hxx"));

    // A workbook is known by its content, whatever its name ends in.
    ASSERT_TRUE(QFile::copy(PathIn(QStringLiteral("zh.xlsx")), PathIn(QStringLiteral("old name.xls"))));
    // Overwrites the values once more, so that the last comparison depends on the renamed copy and
    // not on the import in the loop.
    Scramble(*doc);
    MessageRecorder messages;
    EXPECT_TRUE(ImportExcel(*doc, PathIn(QStringLiteral("old name.xls"))));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("导入成功。")});
    EXPECT_EQ(Differences(ValueColumns(*doc), before), std::string());
}
