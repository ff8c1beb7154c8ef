// The start-up hand-off file: its modes and line conversions, and the checks before it is read.
#include "HandOffFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file is closed when this returns, so the bytes are written out before the code under test
// opens it. A short write counts as failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

TEST(HandOffFile, ModeLineIsComparedWhole)
{
    struct Case {
        const char* bytes;
        HandOffJob::Mode mode;
    };
    // Only the line end is removed before the comparison. A blank before or after the digit, or a
    // second digit as in "12", means no job, and so does an empty file.
    const Case cases[] = {
        {"0\n/p/a.kf7\n", HandOffJob::NoJob},       {"1\n/p/a.kf7\n", HandOffJob::OpenProject},
        {"1\r\n/p/a.kf7\r\n", HandOffJob::OpenProject}, {"2\nCOM1\n", HandOffJob::ConnectDrive},
        {"2 \nCOM1\n", HandOffJob::NoJob},          {" 1\n/p/a.kf7\n", HandOffJob::NoJob},
        {"12\n", HandOffJob::NoJob},                {"", HandOffJob::NoJob},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHandOffFile(c.bytes).mode, c.mode) << c.bytes;
    // The path is taken as written, blanks and all, without its line end.
    EXPECT_EQ(ParseHandOffFile("1\r\n my project.kf7 \r\n").projectPath, QStringLiteral(" my project.kf7 "));
    // Without a second line the path is empty.
    EXPECT_EQ(ParseHandOffFile("1").projectPath, QString());
}

TEST(HandOffFile, ConnectionLinesGiveTheLinkAndTheSettings)
{
    // After the mode come port, rate, frame, station and base frequency, one per line. COM numbers
    // start at 1 and device numbers at 0, so COM3 is /dev/ttyS2 with index 2. The frame 801 is
    // read digit by digit as 8 data bits, parity 0 and 1 stop bit. The parity index runs against
    // the value: parity 0 has index 2 and parity 2 has index 0.
    const HandOffJob job = ParseHandOffFile("2\r\nCOM3\r\n9600\r\n801\r\n5\r\n1\r\n");
    EXPECT_EQ(job.portText, QStringLiteral("COM3"));
    EXPECT_EQ(job.devicePath, QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(job.portIndex, 2);
    EXPECT_EQ(job.baud, 9600u);
    EXPECT_EQ(job.baudIndex, 1);
    EXPECT_EQ(job.dataBits, 8);
    EXPECT_EQ(job.dataBitsIndex, 1);
    EXPECT_EQ(job.parity, 0);
    EXPECT_EQ(job.parityIndex, 2);
    EXPECT_EQ(job.stopBits, 1.0f);
    EXPECT_EQ(job.stopBitsIndex, 0);
    EXPECT_EQ(job.stationText, QStringLiteral("5"));
    EXPECT_EQ(job.station, 5);
    EXPECT_EQ(job.baseFrequency, 1);

    // A rate without an index is asked of the link as it stands; the settings keep 19200.
    const HandOffJob fast = ParseHandOffFile("2\n/dev/pts/7\n115200\n722\n12abc\n");
    // A path under /dev/ is taken as it is. The station "12abc" counts up to its first letter, and
    // the missing last line reads as 0.
    EXPECT_EQ(fast.devicePath, QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(fast.baud, 115200u);
    EXPECT_EQ(fast.baudIndex, 2);
    EXPECT_EQ(fast.dataBitsIndex, 0);
    EXPECT_EQ(fast.parity, 2);
    EXPECT_EQ(fast.parityIndex, 0);
    EXPECT_EQ(fast.stopBits, 2.0f);
    EXPECT_EQ(fast.stopBitsIndex, 1);
    EXPECT_EQ(fast.station, 12);
    EXPECT_EQ(fast.baseFrequency, 0);
}

TEST(HandOffFile, MissingLinesReadAsEmpty)
{
    // Only the mode is given, and it still counts as a connection job, so the caller has to look
    // at the device path. The rate falls back to index 2 and parity 0 has its usual index 2, but
    // data bits and stop bits have no index for a missing value and give -1.
    const HandOffJob job = ParseHandOffFile("2\n");
    EXPECT_EQ(job.mode, HandOffJob::ConnectDrive);
    EXPECT_EQ(job.devicePath, QString());
    EXPECT_EQ(job.portIndex, -1);
    EXPECT_EQ(job.baud, 0u);
    EXPECT_EQ(job.baudIndex, 2);
    EXPECT_EQ(job.dataBitsIndex, -1);
    EXPECT_EQ(job.parityIndex, 2);
    EXPECT_EQ(job.stopBitsIndex, -1);
    EXPECT_EQ(job.station, 0);
    EXPECT_EQ(job.baseFrequency, 0);
}

// Only a serial device is handed to the link: COMn, or a path under /dev/.
TEST(HandOffFile, PortTextsThatNameNoDevice)
{
    // COM0 would lead to a device number below zero, and "/dev/../etc/passwd" starts with /dev/
    // but leads out of it, so the prefix alone is not enough.
    for (const char* port : {"TCPIP", "COM", "COM0", "COMx", "/etc/passwd", "/dev/../etc/passwd", "ttyS0", ""}) {
        const HandOffJob job = ParseHandOffFile(QByteArray("2\n") + port + "\n9600\n801\n1\n0\n");
        EXPECT_EQ(job.devicePath, QString()) << port;
        EXPECT_EQ(job.portIndex, -1) << port;
    }
    const HandOffJob job = ParseHandOffFile("2\nCOM12\n");
    EXPECT_EQ(job.devicePath, QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(job.portIndex, 11);
}

TEST(HandOffFile, ReadOnceAndDeleted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("curfile.ini"));
    ASSERT_TRUE(WriteFile(path, "1\n/p/a.kf7\n"));
    QByteArray bytes;
    ASSERT_TRUE(TakeHandOffFile(path, &bytes));
    EXPECT_EQ(bytes, QByteArray("1\n/p/a.kf7\n"));
    EXPECT_FALSE(QFile::exists(path));
    // The first call removed the file, so the same job cannot run again at the next start.
    EXPECT_FALSE(TakeHandOffFile(path, &bytes));
}

// What is not the user's own regular file is neither read nor deleted; a pipe does not hold the
// start up.
TEST(HandOffFile, RefusedFilesStayUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("elsewhere.ini"));
    ASSERT_TRUE(WriteFile(target, "1\n/p/a.kf7\n"));
    const QString path = dir.filePath(QStringLiteral("curfile.ini"));
    QByteArray bytes;

    // The link points to a file that would be accepted under its own name, so the link itself is
    // the reason for the refusal. Both link and target must survive.
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_FALSE(TakeHandOffFile(path, &bytes));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(QFile::exists(target));
    ASSERT_TRUE(QFile::remove(path));

    // Nobody writes to this pipe, so an ordinary blocking open for reading would never return and
    // the test would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(TakeHandOffFile(path, &bytes));
    ASSERT_TRUE(QFile::remove(path));

    // A directory of that name is refused too. The cases reuse one path, so each removes its entry
    // before the next is made.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("curfile.ini")));
    EXPECT_FALSE(TakeHandOffFile(path, &bytes));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("curfile.ini")));

    // One byte over the limit is refused as a whole, not cut, and the file stays in place.
    ASSERT_TRUE(WriteFile(path, QByteArray(kHandOffFileMaxBytes + 1, '1')));
    EXPECT_FALSE(TakeHandOffFile(path, &bytes));
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_TRUE(QFile::remove(path));

    // Another user's file; only the superuser can make one here.
    ASSERT_TRUE(WriteFile(path, "1\n/p/a.kf7\n"));
    // The cases above have already run by now; only the last one is left out for an ordinary user.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to give a file away";
    // The content is valid and only the owner differs, so the refusal comes from the owner check.
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 4321, 4321), 0);
    EXPECT_FALSE(TakeHandOffFile(path, &bytes));
    EXPECT_TRUE(QFile::exists(path));
}
