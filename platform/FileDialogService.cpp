/*
 * Sends every file choice to one installed handler and remembers, for each kind of file, the
 * folder it ended in. ChooseFilePath gets the starting point from StartFolder, asks the handler,
 * completes a saved name and then writes the folder to the profile, where the next StartFolder
 * finds it. The handler is a global without a lock.
 */
#include "FileDialogService.h"

#include "Profile.h"

#include <QDir>
#include <QFileInfo>

namespace {
FileDialogHandler g_handler;

const QString kFolderSection = QStringLiteral("File Folders");

// These texts are the entry names in the profile, so changing one loses the folder remembered
// under it.
QString FolderEntry(FileKind kind)
{
    switch (kind) {
    case FileKind::Project: return QStringLiteral("Project");
    case FileKind::Parameters: return QStringLiteral("Parameters");
    case FileKind::CompareReport: return QStringLiteral("Compare Report");
    case FileKind::GraphData: return QStringLiteral("Graph Data");
    case FileKind::GraphPicture: return QStringLiteral("Graph Picture");
    }
    return QString();
}

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

QString StartFolder(const FileDialogRequest& request)
{
    if (!request.projectPath.isEmpty()) {
        const QString projectFolder = QFileInfo(request.projectPath).absolutePath();
        if (IsFolder(projectFolder))
            return projectFolder;
    }
    const QString last = Profile::GetString(kFolderSection, FolderEntry(request.kind));
    // A missing entry reads as an empty string, which is not absolute; a folder deleted since
    // fails IsFolder.
    if (QDir::isAbsolutePath(last) && IsFolder(last))
        return QDir::cleanPath(last);
    return QDir::homePath();
}

bool ChooseFilePath(const FileDialogRequest& request, QString* path)
{
    if (!g_handler)
        return false;
    FileDialogRequest asked = request;
    asked.startFolder = StartFolder(request);
    QString chosen;
    // Cancelling returns before *path or the profile is touched.
    if (!g_handler(asked, &chosen) || chosen.isEmpty())
        return false;
    *path = request.save ? WithDefaultExtension(chosen, request.defaultExtension) : chosen;
    Profile::WriteString(kFolderSection, FolderEntry(request.kind), QFileInfo(*path).absolutePath());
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
    // Only the part after the last dot counts: "plan" becomes "plan.kf7", while "plan.v2" stays.
    if (ext.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + ext;
}
