/*
 * Picks a private directory by trying two environment variables and then a per-user path under
 * /tmp, each put through the same ownership test with lstat, which looks at a link itself and not
 * at its target.
 */
#include "UserTempDir.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool IsOwnDirectory(const QByteArray& path)
{
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return false;
    // A directory others may write into is shared, whoever owns it.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString FromEnv(const char* name)
{
    const QByteArray value = qgetenv(name);
    if (value.isEmpty() || !value.startsWith('/'))
        return QString();
    QByteArray path = value;
    // With a trailing slash lstat would follow a symlink, so the slashes go before the check; "/"
    // alone stays.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return IsOwnDirectory(path) ? QFile::decodeName(path) : QString();
}
} // namespace

QString UserTempDir()
{
    QString dir = FromEnv("XDG_RUNTIME_DIR");
    if (!dir.isEmpty())
        return dir;
    dir = FromEnv("TMPDIR");
    if (!dir.isEmpty())
        return dir;
    const QByteArray own = "/tmp/k740-" + QByteArray::number(static_cast<qulonglong>(geteuid()));
    // An existing directory is no failure yet; the check below decides.
    if (mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (!IsOwnDirectory(own))
        return QString();
    // A directory of mode 0755 passes the check and is narrowed here.
    chmod(own.constData(), 0700);
    return QFile::decodeName(own);
}

bool IsOwnRegularFile(const QString& path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_uid == geteuid();
}
