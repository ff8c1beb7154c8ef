// The program's own settings folders and files: folders it makes are the user's alone, and a
// write clears what killed writes left behind.
#include "OwnFiles.h"
#include "Profile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Every folder from below root down to dir.
QStringList FoldersBelow(const QString& root, const QString& dir)
{
    QStringList folders;
    for (QString at = QDir::cleanPath(dir); at.size() > root.size(); at = QFileInfo(at).absolutePath())
        folders.prepend(at);
    return folders;
}
} // namespace

// The configuration home itself is missing: it and every folder under it come out 0700 under a
// umask that would leave them open to all.
TEST(OwnFiles, EveryFolderMadeIsTheUsersAloneWhateverTheUmask)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const bool testMode = QStandardPaths::isTestModeEnabled();
    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    const QString probe = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("k740-probe"),
                                    QStringLiteral("probe")).fileName();
    const QString savedSettings = QFileInfo(QFileInfo(probe).absolutePath()).absolutePath();
    QStandardPaths::setTestModeEnabled(false);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + QStringLiteral("/home/config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/settings/user"));

    const mode_t savedMask = ::umask(0);
    const QString config = OwnConfigDirectory();
    Profile::WriteInt(QStringLiteral("Settings"), QStringLiteral("Count"), 3);
    const QString profile = Profile::FilePath();
    ::umask(savedMask);

    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, savedSettings);
    if (savedHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedHome);
    QStandardPaths::setTestModeEnabled(testMode);

    ASSERT_TRUE(config.startsWith(root.path() + QStringLiteral("/home/config")));
    ASSERT_TRUE(profile.startsWith(root.path() + QStringLiteral("/settings/user/")));
    const QStringList folders = FoldersBelow(root.path(), config) + FoldersBelow(root.path(), QFileInfo(profile).absolutePath());
    EXPECT_GE(folders.size(), 4);
    for (const QString& folder : folders)
        EXPECT_EQ(ModeOf(folder), mode_t(0700)) << folder.toStdString();
    EXPECT_EQ(ModeOf(profile), mode_t(0600));
    EXPECT_FALSE(MakeOwnDirectories(profile + QStringLiteral("/below a file")));
}

// A write killed between its temporary file and the rename leaves "<name>.XXXXXX" behind; the
// next write of that file removes such leftovers of the user's, and nothing else.
TEST(OwnFiles, AWriteRemovesWhatKilledWritesOfItsFileLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("lcomfile.ini"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"lcomfile.ini.Ab3dE9", true, true},
        {"lcomfile.ini.zzzzzz", true, true},
        {"lcomfile.ini.Fresh1", false, false},   // may be a write going on now
        {"lcomfile.ini.bak", true, false},
        {"lcomfile.ini.Ab3dE9x", true, false},
        {"lcomfile.ini.Ab-dE9", true, false},
        {"tq5comfile.ini.Ab3dE9", true, false},
    };
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const Case& c : cases) {
        QFile file(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
        file.flush();
        if (c.old) {
            ASSERT_TRUE(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    QFile other(outside);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    ASSERT_TRUE(other.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    other.close();
    ASSERT_TRUE(QFile::link(outside, dir.filePath(QStringLiteral("lcomfile.ini.Link12"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lcomfile.ini.Fold12")));

    ASSERT_TRUE(WriteOwnFile(target, "0\r\n"));
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("lcomfile.ini.Link12"))).isSymLink());
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("lcomfile.ini.Fold12"))).isDir());
    const QStringList left = QDir(dir.path()).entryList({QStringLiteral("lcomfile.ini*")}, QDir::Files | QDir::Dirs | QDir::System);
    EXPECT_EQ(left.size(), 7) << left.join(QLatin1Char(' ')).toStdString();
}
