#pragma once
// What the command line asks of start-up: nothing, or a project file to open.
#include <QStringList>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNothing, FileOpen };

    // Reads the arguments after the program name. The first argument that is not a switch names
    // the file; a trailing "/dde" glued to it is cut off. Switches start with '-', or are one of
    // the shell's words after '/' ("/dde", "/p", ...); any other text starting with '/' is an
    // absolute path.
    void ParseCommandLine(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNothing;
    QString m_strFileName;

private:
    static bool IsSwitch(const QString& argument);
};
