// Input files with a size cap: special files are refused before they are read.
#include "BoundedFile.h"
#include "OwnFiles.h"
#include "Profile.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The assertions need a void function, and a failing one leaves just this helper, not the test
// that called it. The file is closed, and so flushed, when the function returns.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A failed stat gives 0, so a missing path cannot pass for 0700 or 0600. It follows symlinks, and
// the mask keeps the nine permission bits.
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}
} // namespace

TEST(BoundedFile, SpecialFilesAreRefusedAndTheCapHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString small = dir.filePath(QStringLiteral("small"));
    WriteBytes(small, QByteArray(10, 'a'));
    struct Case { QString path; qint64 cap; BoundedRead expected; qsizetype size; };
    // The cap is inclusive: ten bytes pass at cap 10 and are too large at cap 9. A special file
    // gives NotRegular and a missing one CannotOpen, so a caller can tell them apart.
    const Case cases[] = {
        {small, 10, BoundedRead::Ok, 10},
        {small, 9, BoundedRead::TooLarge, 0},
        {fifo, 100, BoundedRead::NotRegular, 0},
        {QStringLiteral("/dev/zero"), 100, BoundedRead::NotRegular, 0},
        {dir.path(), 100, BoundedRead::NotRegular, 0},
        {dir.filePath(QStringLiteral("missing")), 100, BoundedRead::CannotOpen, 0},
    };
    for (const Case& c : cases) {
        // Old content shows that a refused read empties the buffer: the expected size is 0, not
        // the 3 bytes of "old".
        QByteArray bytes("old");
        EXPECT_EQ(ReadBoundedFile(c.path, c.cap, &bytes), c.expected) << c.path.toStdString();
        EXPECT_EQ(bytes.size(), c.size) << c.path.toStdString();
    }
    QByteArray bytes;
    // Nothing writes to the FIFO, so a plain blocking open for reading would hang here.
    EXPECT_FALSE(ReadOwnFile(fifo, 100, &bytes)) << "a FIFO named as a settings file";
}

TEST(Profile, DirectoryAndFileArePrivateWhateverTheUmask)
{
    QStandardPaths::setTestModeEnabled(true);
    const ScopedSettingsDir settings;
    const QString path = Profile::FilePath();
    QFile::remove(path);
    QDir().rmdir(QFileInfo(path).absolutePath());
    // With a mask of 0 the modes checked below come from the creating code alone. The mask belongs
    // to the whole process, so it is put back before the checks.
    const mode_t saved = ::umask(0);
    Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("Count"), 3);
    const QString config = OwnConfigDirectory();
    ::umask(saved);
    EXPECT_EQ(ModeOf(QFileInfo(path).absolutePath()), mode_t(0700));
    EXPECT_EQ(ModeOf(path), mode_t(0600));
    EXPECT_EQ(ModeOf(config), mode_t(0700));
    EXPECT_EQ(Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("Count"), 0), 3);

    // A FIFO in its place is neither read nor written.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The default 7 comes back rather than the 3 stored earlier.
    EXPECT_EQ(Profile::GetInt(QStringLiteral("Settings"), QStringLiteral("Count"), 7), 7);
    Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("Count"), 4);
    EXPECT_EQ(ModeOf(path) & 0777, mode_t(0600));
    QFile::remove(path);
}
