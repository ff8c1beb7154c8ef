#pragma once
// Shared helpers of the test programs.
#include "ResourceSet.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>

// The build tree, which is also a working program directory (data files, resource sets).
inline QString BuildDir()
{
    const QByteArray dir = qgetenv("K740_BUILD_DIR");
    return dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir);
}

// Loads the English (or another) resource set of the build tree; true on success. The set is
// unloaded when the test program ends, so that the leak check sees only real leaks.
inline bool LoadTestResources(const QString& lang = QStringLiteral("en"))
{
    const bool loaded = ResourceSet::Load(BuildDir() + QStringLiteral("/ResDll-") + lang + QStringLiteral(".rcc"));
    // Registered after the first load, so it runs before the resource system's own clean-up.
    static const bool unloadAtExit = std::atexit([] { ResourceSet::Unload(); }) == 0;
    (void)unloadAtExit;
    return loaded;
}

// While it lives, the settings objects, and so the profile, keep their files in a folder of this
// test's own: test programs run at once, and one that replaces the profile by a FIFO must not
// take another's profile away.
class ScopedSettingsDir {
public:
    ScopedSettingsDir()
        : m_saved(QFileInfo(QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("k740-probe"),
                                                QStringLiteral("probe"))
                                          .fileName())
                                .absolutePath())
                      .absolutePath())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    ~ScopedSettingsDir() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_saved); }
    ScopedSettingsDir(const ScopedSettingsDir&) = delete;
    ScopedSettingsDir& operator=(const ScopedSettingsDir&) = delete;

private:
    QString m_saved;
    QTemporaryDir m_dir;
};
