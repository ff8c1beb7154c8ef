#pragma once
// How every test of the whole program starts: the profile inside the test's own directory, the
// English resource set, and no quitting when the last window closes.
#include "TestEnv.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

inline bool PrepareAppTest(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return false;
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("profile")));
    return LoadTestResources();
}
