/*
 * Works on the path text, so the file need not exist.
 */
#include "ProjectPath.h"

#include <QDir>
#include <QFileInfo>

QString AbsoluteProjectPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
