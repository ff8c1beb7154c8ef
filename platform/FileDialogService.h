#pragma once
// One road for the open and save file choosers, so tests can script them. Filters are written in
// "description|patterns|" pairs, as in "Project File(*.kf7)|*.kf7||".
#include <QString>
#include <functional>

struct FileDialogRequest {
    bool save = false;
    QString filter;
    QString defaultExtension;   // "*.kf7" or "kf7"
    QString initialName;
    bool promptOverwrite = false;
    bool mustExist = false;
};

using FileDialogHandler = std::function<bool(const FileDialogRequest& request, QString* path)>;

// Asks for a path; false when the user cancelled (or, without a handler, always).
bool ChooseFilePath(const FileDialogRequest& request, QString* path);
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Appends the default extension when the chosen name has none.
QString WithDefaultExtension(const QString& path, const QString& defaultExtension);
