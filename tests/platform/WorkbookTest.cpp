/*
 * Checks the workbook writer and reader against each other and against workbooks built by hand. A
 * written book is read back and compared cell by cell, while XML parts zipped in memory give the
 * reader odd but valid forms and damaged ones. Books are flattened to text lists, so that one
 * comparison covers sheet order, cell places, kinds and values. Failures are expected as error
 * values.
 */
#include "Workbook.h"
#include "WorkbookReader.h"
#include "WorkbookWriter.h"
#include "XlsxParts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Every cell of a workbook as one comparable text: sheet!row:column=kind text.
QStringList CellList(const Workbook& book)
{
    QStringList cells;
    for (const WorkbookSheet& sheet : book.Sheets()) {
        // The bare name comes first, so a sheet without cells still shows in a comparison, and so
        // does the order of sheets.
        cells << sheet.Name();
        for (const auto& [place, cell] : sheet.Cells()) {
            cells << QStringLiteral("%1!%2:%3=%4%5")
                         .arg(sheet.Name())
                         .arg(place.first)
                         .arg(place.second)
                         .arg(cell.isNumber ? QStringLiteral("n ") : QStringLiteral("t "), cell.text);
        }
    }
    return cells;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(WorkbookWriter, WrittenWorkbookReadsBackCellForCell)
{
    Workbook book;
    WorkbookSheet& first = book.AddSheet(QStringLiteral("Group0"));
    first.SetText(1, 1, QStringLiteral("Parameter_Descriptions"));
    first.SetText(3, 1, QStringLiteral("00-00 Control mode"));
    // Outer spaces must survive the trip, and text that looks like a number must come back as
    // text, not as 50.
    first.SetText(3, 3, QStringLiteral(" 50.00 "));
    first.SetText(4, 2, QString());
    // 0.1 has no exact binary form, so this checks that enough digits are written; column 30 also
    // needs a two-letter reference, AD.
    first.SetNumber(7, 30, 0.1);
    first.SetNumber(8, 1, -1234567.25);
    first.SetColumnWidth(1, 40);
    WorkbookSheet& second = book.AddSheet(QStringLiteral("曲线 data"));
    second.SetText(2, 2, QStringLiteral("电机 <&> \"x\""));
    second.SetNumber(1048576, 16384, 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_EQ(WriteWorkbookFile(book, path), WorkbookWriteResult::Ok);
    const WorkbookReadResult read = ReadWorkbookFile(path);
    ASSERT_EQ(read.error, WorkbookReadError::None);
    // The empty text is not written as a cell by a spreadsheet writer.
    QStringList expected = CellList(book);
    // The entry ends in a space because the kind mark "t " is followed by an empty text.
    expected.removeAll(QStringLiteral("Group0!4:2=t "));
    EXPECT_EQ(CellList(read.book), expected);
    EXPECT_TRUE(read.book.Sheet(QStringLiteral("Group0"))->Cell(7, 30)->isNumber);
    EXPECT_EQ(dir.path(), QFileInfo(path).absolutePath());
    // The finished book must be the one file listed, with no helper file of the write left beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("book.xlsx")});
}

TEST(WorkbookWriter, FailureLeavesTheFileOnDiskAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    {
        // The inner scope closes the file, so its bytes are written out before the writer is given
        // the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }
    Workbook bad;
    bad.AddSheet(QStringLiteral("a:b"));
    EXPECT_EQ(WriteWorkbookFile(bad, path), WorkbookWriteResult::BadSheetName);
    Workbook twice;
    twice.AddSheet(QStringLiteral("Group1"));
    twice.AddSheet(QStringLiteral("group1"));
    EXPECT_EQ(WriteWorkbookFile(twice, path), WorkbookWriteResult::BadSheetName);
    EXPECT_EQ(FileBytes(path), QByteArray("old bytes"));

    // This book has a valid name and content, so the two failures below can only come from the
    // target path.
    Workbook good;
    good.AddSheet(QStringLiteral("Group0")).SetText(1, 1, QStringLiteral("x"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("taken.xlsx"))));
    EXPECT_EQ(WriteWorkbookFile(good, dir.filePath(QStringLiteral("taken.xlsx"))), WorkbookWriteResult::WriteFailed);
    EXPECT_EQ(WriteWorkbookFile(good, dir.filePath(QStringLiteral("no/such/dir.xlsx"))), WorkbookWriteResult::WriteFailed);
}

TEST(WorkbookReader, ResavedWorkbookWithSharedInlineAndNumberCells)
{
    // Index 0 is plain text, index 1 joins its two runs to "00-01 Motor" and leaves out the
    // phonetic text in rPh, and index 2 is an empty string.
    const QByteArray shared = "<si><t>Parameter_Descriptions</t></si>"
                              "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">00-01 </t></r><r><t>Motor</t></r>"
                              "<rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh></si>"
                              "<si><t/></si>";
    // Cells and rows without a reference take the next place: in row 5 the first three cells
    // become columns 1, 2 and 3, and the last row, which has no number, becomes row 6.
    const std::vector<HandSheet> sheets{
        {QStringLiteral("Second"),
         "<row r=\"2\" spans=\"1:3\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" s=\"4\"/>"
         "<c r=\"C2\"><v>0.10000000000000001</v></c><c r=\"D2\" t=\"b\"><v>1</v></c></row>"
         "<row r=\"5\"><c t=\"inlineStr\"><is><t>inline A5</t></is></c><c><v>12</v></c>"
         "<c t=\"str\"><f>A5&amp;\"\"</f><v>formula text</v></c><c r=\"F5\" t=\"e\"><v>#N/A</v></c></row>"
         "<row><c r=\"A6\" t=\"s\"><v>2</v></c><c r=\"B6\"><v>1E-3</v></c></row>"},
        {QStringLiteral("First"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"AB1\"><v>50</v></c></row>"},
    };
    const WorkbookReadResult read = ReadWorkbook(MakeZip(HandWorkbookParts(sheets, shared)));
    ASSERT_EQ(read.error, WorkbookReadError::None);
    // B2 has a style but no value and gives no cell, while A6 points to the empty shared string
    // and gives an empty text. Booleans, errors and formula strings count as text, with 1 shown as
    // TRUE. Numbers come in short form, 1E-3 as 0.001, and AB is column 1 * 26 + 2 = 28.
    const QStringList expected{
        QStringLiteral("Second"),
        QStringLiteral("Second!2:1=t 00-01 Motor"),
        QStringLiteral("Second!2:3=n 0.1"),
        QStringLiteral("Second!2:4=t TRUE"),
        QStringLiteral("Second!5:1=t inline A5"),
        QStringLiteral("Second!5:2=n 12"),
        QStringLiteral("Second!5:3=t formula text"),
        QStringLiteral("Second!5:6=t #N/A"),
        QStringLiteral("Second!6:1=t "),
        QStringLiteral("Second!6:2=n 0.001"),
        QStringLiteral("First"),
        QStringLiteral("First!1:1=t Parameter_Descriptions"),
        QStringLiteral("First!1:28=n 50"),
    };
    EXPECT_EQ(CellList(read.book), expected);
    EXPECT_EQ(read.book.Sheet(QStringLiteral("Second"))->Rows(), (std::vector<int>{2, 5, 6}));
}

TEST(WorkbookReader, RefusesWhatIsNoSoundWorkbook)
{
    const std::vector<HandSheet> one{{QStringLiteral("S"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}};
    ZipParts missingSheet = HandWorkbookParts(one, "<si><t>x</t></si>");
    // Only the sheet's own part goes; the workbook and its relationships still name it, so the
    // reference leads nowhere.
    missingSheet.erase(std::remove_if(missingSheet.begin(), missingSheet.end(),
                                      [](const auto& part) { return part.first.contains(QLatin1String("worksheets")); }),
                       missingSheet.end());
    struct Case {
        const char* name;
        QByteArray bytes;
        WorkbookReadError error;
    };
    // NotWorkbook is expected where no workbook can be found in the bytes, and Damaged where the
    // workbook is there but a sheet or shared string is missing or wrong. Keeping 300 bytes cuts
    // off the zip's directory, which stands at the end. Index 1 is beyond a table of one string,
    // whose last index is 0.
    const Case cases[] = {
        {"legacy", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0'), WorkbookReadError::LegacyFormat},
        {"text", "Model:K740-2P5-Hxx\r\n", WorkbookReadError::NotWorkbook},
        {"empty", QByteArray(), WorkbookReadError::NotWorkbook},
        {"zip without workbook", MakeZip({{QStringLiteral("a.txt"), "x"}}), WorkbookReadError::NotWorkbook},
        {"cut short", MakeZip(HandWorkbookParts(one, "<si><t>x</t></si>")).left(300), WorkbookReadError::NotWorkbook},
        {"shared index beyond the table",
         MakeZip(HandWorkbookParts({{QStringLiteral("S"), "<row><c t=\"s\"><v>1</v></c></row>"}}, "<si><t>x</t></si>")),
         WorkbookReadError::Damaged},
        {"no shared strings", MakeZip(HandWorkbookParts(one)), WorkbookReadError::Damaged},
        {"sheet part missing", MakeZip(missingSheet), WorkbookReadError::Damaged},
        {"not well-formed", MakeZip(HandWorkbookParts({{QStringLiteral("S"), "<row><c><v>1</v></row>"}})),
         WorkbookReadError::Damaged},
        {"bad reference", MakeZip(HandWorkbookParts({{QStringLiteral("S"), "<row><c r=\"1A\"><v>1</v></c></row>"}})),
         WorkbookReadError::Damaged},
        {"bad number", MakeZip(HandWorkbookParts({{QStringLiteral("S"), "<row><c r=\"A1\"><v>x1</v></c></row>"}})),
         WorkbookReadError::Damaged},
    };
    for (const Case& c : cases) {
        const WorkbookReadResult read = ReadWorkbook(c.bytes);
        EXPECT_EQ(read.error, c.error) << c.name;
        // A failed read must hand back no sheets, so a half-read book cannot pass for a whole one.
        EXPECT_TRUE(read.book.Sheets().empty()) << c.name;
    }
}

TEST(WorkbookReader, ZipBombAndLimitsAreRefused)
{
    // A megabyte of one repeated row deflates to a few kilobytes.
    QByteArray rows;
    // Each row is 26 bytes, so the sheet data comes to 1,040,000 bytes and 40,000 cells.
    for (int i = 1; i <= 40000; ++i)
        rows += "<row><c><v>1</v></c></row>";
    const QByteArray bomb = MakeZip(HandWorkbookParts({{QStringLiteral("S"), rows}}));
    ASSERT_LT(bomb.size(), 100000);
    // The default limits let it pass, so each refusal by a limit below comes from the one field
    // that was changed.
    EXPECT_EQ(ReadWorkbook(bomb).error, WorkbookReadError::None);

    WorkbookReadLimits part;
    part.partBytes = 256 * 1024;
    EXPECT_EQ(ReadWorkbook(bomb, part).error, WorkbookReadError::TooLarge);
    WorkbookReadLimits total;
    total.totalBytes = 4096;
    EXPECT_EQ(ReadWorkbook(bomb, total).error, WorkbookReadError::TooLarge);
    WorkbookReadLimits cells;
    // One less than the 40,000 cells present, which pins the limit to the exact count.
    cells.cells = 39999;
    EXPECT_EQ(ReadWorkbook(bomb, cells).error, WorkbookReadError::TooLarge);
    WorkbookReadLimits file;
    file.fileBytes = bomb.size() - 1;
    EXPECT_EQ(ReadWorkbook(bomb, file).error, WorkbookReadError::TooLarge);

    // A size field that lies is not trusted: the part's real length and check decide.
    QByteArray lying = bomb;
    const QByteArray name = "xl/worksheets/sheet1.xml";
    // The name stands in both the local and the central header, and its bytes could also turn up
    // elsewhere, so a hit counts only if the signature stands 30 or 46 bytes before it.
    for (qsizetype at = lying.indexOf(name); at >= 0; at = lying.indexOf(name, at + 1)) {
        // Local header: uncompressed size 8 bytes before the name length (offset 22 from the
        // signature); central header: offset 24. Both hold 4 bytes before the name-length field.
        const qsizetype local = at - 30;
        const qsizetype central = at - 46;
        // The new field claims 16 bytes, low byte first. The explicit length 4 is needed because
        // the literal holds zero bytes, and replacing four bytes by four keeps the later offsets
        // valid.
        if (local >= 0 && lying.mid(local, 4) == QByteArray("PK\x03\x04", 4))
            lying.replace(local + 22, 4, QByteArray("\x10\x00\x00\x00", 4));
        if (central >= 0 && lying.mid(central, 4) == QByteArray("PK\x01\x02", 4))
            lying.replace(central + 24, 4, QByteArray("\x10\x00\x00\x00", 4));
    }
    EXPECT_NE(ReadWorkbook(lying).error, WorkbookReadError::None);
}

TEST(WorkbookReader, CallerChoosesSheetsAndChecksHeadersBeforeRows)
{
    // Row 2 of "Wanted" is damaged, and so is the whole of "Other".
    const QByteArray wanted = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c></row>"
                              "<row r=\"2\"><c r=\"A2\"><v>x1</v></c></row>";
    const QByteArray bytes =
        MakeZip(HandWorkbookParts({{QStringLiteral("Wanted"), wanted}, {QStringLiteral("Other"), "<row><c><v>x</v>"}}));
    QStringList seen;
    WorkbookReadLimits limits;
    limits.wantSheet = [](const QString& name) { return name == QLatin1String("Wanted"); };
    // The sheet is expected with only its first row filled in, so the count of 1 recorded here
    // shows that the check runs before row 2 is read.
    limits.checkHeader = [&seen](const WorkbookSheet& sheet) {
        seen << sheet.Name() + QLatin1Char(':') + QString::number(sheet.CellCount()) + QLatin1Char(':') + sheet.Text(1, 1);
        return QStringLiteral("no column Value");
    };
    const WorkbookReadResult read = ReadWorkbook(bytes, limits);
    EXPECT_EQ(read.error, WorkbookReadError::Refused);
    EXPECT_EQ(read.refusal, QStringLiteral("no column Value"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("Wanted:1:Name")});

    // A header taken goes on to the rows, here to the damaged one.
    limits.checkHeader = [](const WorkbookSheet&) { return QString(); };
    EXPECT_EQ(ReadWorkbook(bytes, limits).error, WorkbookReadError::Damaged);
    // A sheet not wanted is not read at all.
    limits.wantSheet = [](const QString&) { return false; };
    EXPECT_EQ(ReadWorkbook(bytes, limits).error, WorkbookReadError::None);
}

TEST(WorkbookReader, FileThatIsNoRegularFileIsNotRead)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadWorkbookFile(dir.path()).error, WorkbookReadError::CannotOpen);
    EXPECT_EQ(ReadWorkbookFile(dir.filePath(QStringLiteral("missing.xlsx"))).error, WorkbookReadError::CannotOpen);
}

TEST(WorkbookReader, FindExcelDriverNamesTheReader)
{
    EXPECT_EQ(FindExcelDriver(QStringLiteral("Excel")), QString::fromLatin1(kWorkbookReaderName));
    EXPECT_EQ(FindExcelDriver(QStringLiteral("*.xlsx")), QString::fromLatin1(kWorkbookReaderName));
    // Names are matched with case. Qt treats a null and an empty string as equal, so either passes
    // as the answer for an unknown name.
    EXPECT_EQ(FindExcelDriver(QStringLiteral("excel")), QString());
    EXPECT_EQ(FindExcelDriver(QStringLiteral("Access")), QString());
}
