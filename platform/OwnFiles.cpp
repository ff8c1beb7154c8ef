/*
 * Reads and replaces small files under ownership checks, and makes the directories they live in.
 * Reading opens first and then examines the descriptor; writing examines the path, clears old
 * leftovers and goes through QSaveFile, so the target changes only at the commit.
 * OwnConfigDirectory relies on MakeOwnDirectories and reports failure as an empty string.
 */
#include "OwnFiles.h"

#include "UserTempDir.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadOwnFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Checking the open descriptor rather than the path means the file examined is the one read,
    // even if the name is given to another file meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    *bytes = file.read(maxBytes);
    // A file longer than maxBytes also returns true, with only its beginning in bytes.
    return true;
}

namespace {
// The temporary files of writes of path that never ended: "<name>.XXXXXX", regular files of the
// user, old enough that no write in progress can own them.
void RemoveStaleTempFiles(const QString& path)
{
    const QFileInfo info(path);
    const QRegularExpression pattern(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(info.fileName())));
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-kStaleTempSeconds);
    QDirIterator entries(info.absolutePath(), {info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString candidate = entries.next();
        const QFileInfo temp(candidate);
        if (pattern.match(temp.fileName()).hasMatch() && !temp.isSymLink() && IsOwnRegularFile(candidate)
            && temp.lastModified().toUTC() < stale)
            QFile::remove(candidate);
    }
}
} // namespace

bool WriteOwnFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
    if ((info.exists() || info.isSymLink()) && !IsOwnRegularFile(path))
        return false;
    RemoveStaleTempFiles(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before any content is written, so the bytes never sit in a file with wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Leaving without commit discards the temporary file and keeps the old one.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

bool MakeOwnDirectories(const QString& dir)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir(dir).absolutePath()));
    // Starting at 1 skips the root slash: "/home/u/x" tries "/home", "/home/u", then the whole
    // path once no slash is left.
    for (qsizetype at = path.indexOf('/', 1);; at = path.indexOf('/', at + 1)) {
        const QByteArray part = at < 0 ? path : path.left(at);
        // The umask can take bits from mkdir's mode, so chmod sets them again, on new directories
        // only.
        if (::mkdir(part.constData(), 0700) == 0)
            ::chmod(part.constData(), 0700);
        else if (errno != EEXIST)
            return false;
        if (at < 0)
            break;
    }
    // EEXIST also comes when a plain file has the name, so the final path is checked to be a
    // directory.
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString OwnConfigDirectory()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty() || !MakeOwnDirectories(dir))
        return QString();
    // Narrows a directory that already existed too, which MakeOwnDirectories leaves alone.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}
