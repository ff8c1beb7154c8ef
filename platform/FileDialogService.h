#pragma once
// One road for the open and save file choosers, so tests can script them. Filters are written in
// "description|patterns|" pairs, as in "Project File(*.kf7)|*.kf7||".
//
// A chooser starts where the user works: in the folder of the open project when it has one, else
// in the last folder chosen for that kind of file (kept in the profile), else the home folder.
#include <QString>
#include <functional>

// The kinds of file whose last folder the profile keeps.
enum class FileKind { Project, Parameters, CompareReport, GraphData, GraphPicture };

struct FileDialogRequest {
    bool save = false;
    QString filter;
    QString defaultExtension;   // "*.kf7" or "kf7"
    QString initialName;
    bool promptOverwrite = false;
    bool mustExist = false;
    FileKind kind = FileKind::Project;
    QString projectPath;        // the open project's file; empty when it has none
    QString startFolder;        // filled by ChooseFilePath for the handler
};

using FileDialogHandler = std::function<bool(const FileDialogRequest& request, QString* path)>;

// Asks for a path, starting where the user works; false when the user cancelled (or, without a
// handler, always). A chosen path's folder becomes the last folder of its kind.
bool ChooseFilePath(const FileDialogRequest& request, QString* path);
// The folder a chooser for this request starts in.
QString StartFolder(const FileDialogRequest& request);
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Appends the default extension when the chosen name has none.
QString WithDefaultExtension(const QString& path, const QString& defaultExtension);
