/*
 * Reads and writes comma-separated lines as raw bytes, with a zero byte ending each written line
 * and CR LF between lines. The path functions wrap a CCsvFile around a save file or an in-memory
 * buffer; fields are joined and split separately from the line handling. Lines that were read
 * still hold their zero byte, which LineText or SplitFields takes off.
 */
#include "CsvFile.h"

#include "BoundedFile.h"

#include <QBuffer>
#include <QSaveFile>

namespace {
const QByteArray kLineBreak("\r\n", 2);
} // namespace

CCsvFile::CCsvFile(QIODevice& device)
    : m_device(device)
{
}

bool CCsvFile::WriteLines(const QList<QByteArray>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The break goes before every line except the first, so the output ends with the last
        // line's zero byte and not with a break.
        if (i > 0 && m_device.write(kLineBreak) != kLineBreak.size())
            return false;
        QByteArray line = lines[i];
        line.append('\0');
        if (m_device.write(line) != line.size())
            return false;
    }
    return true;
}

bool CCsvFile::ReadLines(QList<QByteArray>& lines)
{
    // Read in pieces: one read of the whole cap would claim the cap's memory for any file.
    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        const qint64 got = m_device.read(chunk, sizeof chunk);
        if (got <= 0)
            break;
        // The size is tested before the piece is appended, so the buffer never grows past the cap,
        // and a refusal leaves the caller's list unchanged.
        if (bytes.size() + got > kMaxFileBytes)
            return false;
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    // End of data and a read error both end the loop above; for a file device, its error state
    // tells them apart.
    if (const auto* file = qobject_cast<const QFileDevice*>(&m_device); file && file->error() != QFileDevice::NoError)
        return false;
    BytesToLines(bytes, lines);
    return true;
}

QByteArray CCsvFile::JoinFields(const QList<QByteArray>& fields)
{
    return fields.join(',');
}

bool CCsvFile::SplitFields(QByteArray line, QList<QByteArray>* fields)
{
    if (line.isEmpty())
        return true;
    // Sliced at the commas, not copied byte by byte: a file is read a few hundred lines at a time.
    if (line.contains('\0'))
        line.replace('\0', QByteArray());
    qsizetype from = 0;
    for (qsizetype comma = line.indexOf(','); comma >= 0; comma = line.indexOf(',', from)) {
        fields->append(line.mid(from, comma - from));
        from = comma + 1;
    }
    // An empty field between commas is kept but one after the last comma is not: "a,,b" gives
    // three fields, "a,b," gives two.
    if (from < line.size())
        fields->append(line.mid(from));
    return true;
}

QByteArray CCsvFile::LinesToBytes(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            bytes.append(kLineBreak);
        bytes.append(lines[i]);
        bytes.append('\0');
    }
    return bytes;
}

void CCsvFile::BytesToLines(const QByteArray& bytes, QList<QByteArray>& lines)
{
    // Splitting is done at CR alone, so the LF of each CR LF starts the next piece and is removed
    // here, along with any other LF in it.
    const auto take = [](const QByteArray& raw) { return raw.contains('\n') ? QByteArray(raw).replace('\n', QByteArray()) : raw; };
    qsizetype from = 0;
    for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r', from)) {
        lines.append(take(bytes.mid(from, cr - from)));
        from = cr + 1;
    }
    const QByteArray last = take(bytes.mid(from));
    // An empty line in the middle is kept, but a final piece with no text before its zero byte is
    // dropped, so a closing line break adds no extra line.
    if (!LineText(last).isEmpty())
        lines.append(last);
}

QByteArray CCsvFile::LineText(const QByteArray& line)
{
    const qsizetype zero = line.indexOf('\0');
    return zero < 0 ? line : line.left(zero);
}

CsvFileResult ReadCsvFile(const QString& path, QList<QByteArray>& lines)
{
    QByteArray bytes;
    switch (ReadBoundedFile(path, CCsvFile::kMaxFileBytes, &bytes)) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::TooLarge:
        return CsvFileResult::TooLarge;
    case BoundedRead::CannotOpen:
    case BoundedRead::NotRegular:
        return CsvFileResult::CannotOpen;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CCsvFile csv(buffer);
    return csv.ReadLines(lines) ? CsvFileResult::Ok : CsvFileResult::CannotOpen;
}

CsvFileResult WriteCsvFile(const QString& path, const QList<QByteArray>& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CsvFileResult::CannotOpen;
    CCsvFile csv(file);
    // Returning before commit discards what was written, so an existing file at the path keeps its
    // old contents.
    if (!csv.WriteLines(lines) || !file.commit())
        return CsvFileResult::WriteFailed;
    return CsvFileResult::Ok;
}
