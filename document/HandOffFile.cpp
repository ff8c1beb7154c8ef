/*
 * Fetches the hand-off file once and turns its bytes into a job for start-up. Taking the file and
 * parsing it are separate steps, with the deletion in the first, so a file is used up even when
 * its content turns out to be no job. Parsing has no failure result: values it cannot use leave
 * the job's defaults in place.
 */
#include "HandOffFile.h"

#include "AsciiDigits.h"
#include "LeadingNumber.h"
#include "OwnFiles.h"
#include "UserTempDir.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace {
QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        // A carriage return left in place would make the mode "1\r", which matches neither mode.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QString Line(const QList<QByteArray>& lines, int number)
{
    // Line numbers start at 1. The file-name decoding is used because a line may hold a path.
    return number <= lines.size() ? QFile::decodeName(lines[number - 1]) : QString();
}

int DigitValue(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return 0;
    const QChar c = text[index];
    return IsAsciiDigit(c) ? c.unicode() - '0' : 0;
}

void TakePort(const QString& text, HandOffJob& job)
{
    job.portText = text;
    if (text.startsWith(QLatin1String("COM"))) {
        // "COM3" gives port index 2 and /dev/ttyS2; "COM0" or "COM300" leaves the device path
        // empty and the index at -1.
        const int number = LeadingInt(QStringView(text).mid(3));
        if (number >= 1 && number <= 256) {
            job.portIndex = number - 1;
            job.devicePath = QStringLiteral("/dev/ttyS%1").arg(number - 1);
        }
    } else if (QDir::cleanPath(text).startsWith(QLatin1String("/dev/"))) {
        job.portIndex = 0;
        job.devicePath = text;
    }
}

void TakeLineSettings(const QString& digits, HandOffJob& job)
{
    const int dataBits = DigitValue(digits, 0);
    const int parity = DigitValue(digits, 1);
    // For an empty text the index is -1, which DigitValue answers with 0.
    const int stopBits = DigitValue(digits, digits.size() - 1);
    job.dataBits = quint8(dataBits);
    job.parity = quint8(parity);
    job.stopBits = float(stopBits);
    // The indexes are list positions, with parity running backwards. "801" gives data bits index
    // 1, parity index 2 and stop bits index 0.
    if (dataBits == 7 || dataBits == 8)
        job.dataBitsIndex = dataBits - 7;
    if (parity <= 2)
        job.parityIndex = 2 - parity;
    if (stopBits == 1 || stopBits == 2)
        job.stopBitsIndex = stopBits - 1;
}
} // namespace

HandOffJob ParseHandOffFile(const QByteArray& bytes)
{
    const QList<QByteArray> lines = SplitLines(bytes);
    HandOffJob job;
    const QString mode = Line(lines, 1);
    if (mode == QLatin1String("1")) {
        job.mode = HandOffJob::OpenProject;
        job.projectPath = Line(lines, 2);
    } else if (mode == QLatin1String("2")) {
        job.mode = HandOffJob::ConnectDrive;
        TakePort(Line(lines, 2), job);
        const int baud = LeadingInt(Line(lines, 3));
        job.baud = baud > 0 ? quint32(baud) : 0;
        static const quint32 kBauds[] = {4800, 9600, 19200, 38400};
        // A rate outside the table keeps baudIndex at its default 2, while job.baud still holds
        // the rate from the file.
        for (int i = 0; i < 4; ++i) {
            if (job.baud == kBauds[i])
                job.baudIndex = i;
        }
        TakeLineSettings(Line(lines, 4), job);
        job.stationText = Line(lines, 5);
        job.station = LeadingInt(job.stationText);
        const int frequency = LeadingInt(Line(lines, 6));
        if (frequency == 0 || frequency == 1)
            job.baseFrequency = frequency;
    }
    return job;
}

QString HandOffFilePath()
{
    const QString dir = UserTempDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/curfile.ini");
}

bool TakeHandOffFile(const QString& path, QByteArray* bytes)
{
    // One byte more than the limit is asked for, so that a file over the limit can be told from
    // one that just fits.
    if (path.isEmpty() || !ReadOwnFile(path, kHandOffFileMaxBytes + 1, bytes))
        return false;
    if (bytes->size() > kHandOffFileMaxBytes) {
        bytes->clear();
        return false;
    }
    QFile::remove(path);
    return true;
}
