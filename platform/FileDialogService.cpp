#include "FileDialogService.h"

#include <QFileInfo>

namespace {
FileDialogHandler g_handler;
} // namespace

bool ChooseFilePath(const FileDialogRequest& request, QString* path)
{
    if (!g_handler)
        return false;
    QString chosen;
    if (!g_handler(request, &chosen) || chosen.isEmpty())
        return false;
    *path = request.save ? WithDefaultExtension(chosen, request.defaultExtension) : chosen;
    return true;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    FileDialogHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

QString WithDefaultExtension(const QString& path, const QString& defaultExtension)
{
    QString ext = defaultExtension;
    if (ext.startsWith(QLatin1String("*.")))
        ext = ext.mid(2);
    else if (ext.startsWith(QLatin1Char('.')))
        ext = ext.mid(1);
    if (ext.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + ext;
}
