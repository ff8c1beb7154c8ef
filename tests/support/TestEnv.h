#pragma once
// Shared helpers of the test programs.
#include "ResourceSet.h"

#include <QString>
#include <QtGlobal>

// The build tree, which is also a working program directory (data files, resource sets).
inline QString BuildDir()
{
    const QByteArray dir = qgetenv("K740_BUILD_DIR");
    return dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir);
}

// Loads the English (or another) resource set of the build tree; true on success.
inline bool LoadTestResources(const QString& lang = QStringLiteral("en"))
{
    return ResourceSet::Load(BuildDir() + QStringLiteral("/ResDll-") + lang + QStringLiteral(".rcc"));
}
