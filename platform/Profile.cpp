#include "Profile.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {
QMutex g_mutex;
QString g_title = QStringLiteral("K740-Tandrel");

QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

QSettings Settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Profile::kProfileKey), g_title);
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
    return Settings().value(Key(section, entry), fallback).toString();
}

void Profile::WriteString(const QString& section, const QString& entry, const QString& value)
{
    QMutexLocker lock(&g_mutex);
    Settings().setValue(Key(section, entry), value);
}

int Profile::GetInt(const QString& section, const QString& entry, int fallback)
{
    QMutexLocker lock(&g_mutex);
    bool ok = false;
    const int value = Settings().value(Key(section, entry)).toInt(&ok);
    return ok ? value : fallback;
}

void Profile::WriteInt(const QString& section, const QString& entry, int value)
{
    QMutexLocker lock(&g_mutex);
    Settings().setValue(Key(section, entry), value);
}

void Profile::RemoveEntry(const QString& section, const QString& entry)
{
    QMutexLocker lock(&g_mutex);
    Settings().remove(Key(section, entry));
}

QString Profile::FilePath()
{
    QMutexLocker lock(&g_mutex);
    return Settings().fileName();
}
