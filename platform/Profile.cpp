#include "Profile.h"

#include "OwnFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex g_mutex;
QString g_title = QStringLiteral("K740-Tandrel");

QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

// A profile larger than this is not read.
constexpr qint64 kMaxProfileBytes = 1024 * 1024;

// The user's settings directory, as the settings objects place their files (a test may have
// moved it). A probe under a name of no real file finds it without reading the profile.
QString ProfilePath()
{
    const QString probe = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("k740-probe"),
                                    QStringLiteral("probe")).fileName();
    const QString userDir = QFileInfo(QFileInfo(probe).absolutePath()).absolutePath();
    return userDir + QLatin1Char('/') + QString::fromLatin1(Profile::kProfileKey) + QLatin1Char('/') + g_title
           + QStringLiteral(".ini");
}

// The settings object reads the whole file when it is made: only a regular file of the user, of
// a sane size, or none at all, is handed to it, so a FIFO or a device there never blocks or
// floods the program.
bool Usable(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= kMaxProfileBytes;
}

// Before the first write: the directory 0700 and an empty file 0600, whatever the umask; the
// settings object keeps the mode of the file it replaces.
bool PrepareForWrite(const QString& path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!MakeOwnDirectories(dir))
        return false;
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok && Usable(path);
}

QVariant Read(const QString& key)
{
    const QString path = ProfilePath();
    if (!Usable(path))
        return QVariant();
    return QSettings(path, QSettings::IniFormat).value(key);
}

// The settings object writes the file once, when it goes.
void WriteChanges(const std::vector<std::pair<QString, const QVariant*>>& changes)
{
    const QString path = ProfilePath();
    if (!Usable(path) || !PrepareForWrite(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [key, value] : changes) {
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
    }
}

void Write(const QString& key, const QVariant* value)
{
    WriteChanges({{key, value}});
}
} // namespace

void Profile::SetApplicationTitle(const QString& title)
{
    QMutexLocker lock(&g_mutex);
    g_title = title;
}

QString Profile::GetString(const QString& section, const QString& entry, const QString& fallback)
{
    QMutexLocker lock(&g_mutex);
    const QVariant value = Read(Key(section, entry));
    return value.isValid() ? value.toString() : fallback;
}

void Profile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    QMutexLocker lock(&g_mutex);
    const QVariant stored(value);
    Write(Key(section, entry), &stored);
}

int Profile::GetInt(const QString& section, const QString& entry, int fallback)
{
    QMutexLocker lock(&g_mutex);
    bool ok = false;
    const int value = Read(Key(section, entry)).toInt(&ok);
    return ok ? value : fallback;
}

void Profile::WriteInt(const QString& section, const QString& entry, int value)
{
    QMutexLocker lock(&g_mutex);
    const QVariant stored(value);
    Write(Key(section, entry), &stored);
}

void Profile::RemoveEntry(const QString& section, const QString& entry)
{
    QMutexLocker lock(&g_mutex);
    Write(Key(section, entry), nullptr);
}

void Profile::WriteEntries(const std::vector<ProfileEntry>& entries)
{
    QMutexLocker lock(&g_mutex);
    std::vector<QVariant> values;
    values.reserve(entries.size());
    std::vector<std::pair<QString, const QVariant*>> changes;
    for (const ProfileEntry& entry : entries) {
        const QVariant* value = nullptr;
        if (entry.value)
            value = &values.emplace_back(*entry.value);
        changes.emplace_back(Key(entry.section, entry.entry), value);
    }
    WriteChanges(changes);
}

QString Profile::FilePath()
{
    QMutexLocker lock(&g_mutex);
    return ProfilePath();
}
