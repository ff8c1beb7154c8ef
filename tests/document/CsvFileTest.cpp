/*
 * Pins down the bytes CCsvFile writes, how it cuts bytes into lines and lines into fields, and how
 * the disk functions refuse what they cannot use. A written line is followed by a zero byte, and
 * CR LF stands between lines but not after the last. Reading leaves that zero byte on the line;
 * SplitFields is the step that drops it. The format is tested in memory through a QBuffer, the
 * disk functions in a temporary directory.
 */
#include "CsvFile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The size is given because the data holds zero bytes; a QByteArray made from the bare literal
// would end at the first one.
QByteArray Bytes(const char* data, int size)
{
    return QByteArray(data, size);
}
} // namespace

TEST(CsvFileWrite, BytesOfEachLineList)
{
    struct Case {
        QList<QByteArray> lines;
        QByteArray bytes;
    };
    // Two empty lines make 4 bytes: zero, CR, LF, zero. An empty list makes none at all.
    const Case cases[] = {
        {{}, QByteArray()},
        {{"X"}, Bytes("X\0", 2)},
        {{"A,B", "C"}, Bytes("A,B\0\r\nC\0", 8)},
        {{"", ""}, Bytes("\0\r\n\0", 4)},
    };
    for (const Case& c : cases) {
        // Compared as hex so that a failure shows the zero bytes and line breaks.
        EXPECT_EQ(CCsvFile::LinesToBytes(c.lines).toHex(' '), c.bytes.toHex(' '));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CCsvFile file(buffer);
        EXPECT_TRUE(file.WriteLines(c.lines));
        EXPECT_EQ(buffer.data().toHex(' '), c.bytes.toHex(' '));
    }
}

TEST(CsvFileRead, LineBreaksZeroBytesAndLastLine)
{
    struct Case {
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    // CR ends a line and LF is skipped wherever it stands, so "a\nb\nc\n" is the single line
    // "abc". A last line without an end is kept, but one of nothing or of a lone zero byte is not:
    // the two empty lines written above read back as one.
    const Case cases[] = {
        {QByteArray(), {}},
        {"\r", {""}},
        {"a\nb\nc\n", {"abc"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {Bytes("A,B\0\r\nC\0", 8), {Bytes("A,B\0", 4), Bytes("C\0", 2)}},
        {Bytes("\0\r\n\0", 4), {Bytes("\0", 1)}},
        {"A\r\n", {"A"}},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines;
        CCsvFile::BytesToLines(c.bytes, lines);
        EXPECT_EQ(lines, c.lines) << c.bytes.toHex(' ').constData();
    }
}

TEST(CsvFileRead, AppendsToTheGivenList)
{
    QBuffer buffer;
    buffer.setData("B\rC");
    buffer.open(QIODevice::ReadOnly);
    // A is there beforehand and must survive: both ReadLines and SplitFields add to the list they
    // are given, so a caller wanting just the new entries has to clear it first.
    QList<QByteArray> lines{"A"};
    CCsvFile file(buffer);
    EXPECT_TRUE(file.ReadLines(lines));
    EXPECT_EQ(lines, (QList<QByteArray>{"A", "B", "C"}));

    QList<QByteArray> fields{"x"};
    CCsvFile::SplitFields("y", &fields);
    EXPECT_EQ(fields, (QList<QByteArray>{"x", "y"}));
}

TEST(CsvFileFields, SplitCases)
{
    struct Case {
        QByteArray line;
        QList<QByteArray> fields;
    };
    // A comma ends a field, so one at the end of the line opens no further field and "," alone is
    // one empty field. Quotes and blanks have no special meaning and stay in the field.
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},
        {",", {""}},
        {Bytes("a,b\0", 4), {"a", "b"}},
        {"", {}},
        {" \"a\" , b ", {" \"a\" ", " b "}},
    };
    for (const Case& c : cases) {
        QList<QByteArray> fields;
        EXPECT_TRUE(CCsvFile::SplitFields(c.line, &fields));
        EXPECT_EQ(fields, c.fields) << c.line.constData();
    }
}

TEST(CsvFileFields, JoinPutsCommasBetweenOnly)
{
    EXPECT_EQ(CCsvFile::JoinFields({}), QByteArray());
    EXPECT_EQ(CCsvFile::JoinFields({"a"}), QByteArray("a"));
    EXPECT_EQ(CCsvFile::JoinFields({"a", "", "b"}), QByteArray("a,,b"));
    // SplitFields would give just "a" for this line, so an empty last field does not survive a
    // round trip.
    EXPECT_EQ(CCsvFile::JoinFields({"a", ""}), QByteArray("a,"));
}

TEST(CsvFileDisk, WriteIsAtomicAndReadRefusesWhatIsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("set.csv"));
    ASSERT_EQ(WriteCsvFile(path, {"A,B", "C"}), CsvFileResult::Ok);
    QList<QByteArray> lines;
    ASSERT_EQ(ReadCsvFile(path, lines), CsvFileResult::Ok);
    EXPECT_EQ(lines, (QList<QByteArray>{Bytes("A,B\0", 4), Bytes("C\0", 2)}));

    // A directory in the way of the file: nothing is written, nothing left behind.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x.csv")));
    EXPECT_NE(WriteCsvFile(blocked + QStringLiteral("/x.csv"), {"A"}), CsvFileResult::Ok);
    // Counts plain files, so the directory x.csv is ignored while a temporary file left by the
    // failed write would show.
    EXPECT_EQ(QDir(blocked).entryList(QDir::Files).size(), 0);

    // Emptied so that the check at the end proves the refused reads added no line.
    lines.clear();
    EXPECT_EQ(ReadCsvFile(dir.path(), lines), CsvFileResult::CannotOpen);
    EXPECT_EQ(ReadCsvFile(dir.filePath(QStringLiteral("missing.csv")), lines), CsvFileResult::CannotOpen);
    QFile big(dir.filePath(QStringLiteral("big.csv")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing gives the file a length one byte past the limit without writing that much data.
    ASSERT_TRUE(big.resize(CCsvFile::kMaxFileBytes + 1));
    big.close();
    EXPECT_EQ(ReadCsvFile(big.fileName(), lines), CsvFileResult::TooLarge);
    EXPECT_TRUE(lines.isEmpty());
    // A FIFO would block the open for ever; it is refused before it is opened.
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadCsvFile(fifo, lines), CsvFileResult::CannotOpen);
}
