#pragma once
// The communication settings file "lcomfile.ini": the last port, line settings and station text,
// four text lines. It lives in the program directory when that can be written, else in the user's
// own configuration directory.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct CommSettings {
    int portIndex = 0;         // position of the port, -1 for the network module
    QString portPath;          // device path of the serial port; empty when none was chosen
    int baudIndex = 2;         // 0 4800, 1 9600, 2 19200, 3 38400
    int dataBitsIndex = 1;     // 0 seven, 1 eight
    int parityIndex = 2;       // 0 even, 1 odd, 2 none
    int stopBitsIndex = 1;     // 0 one, 1 two
    QString stationText = QStringLiteral("1");
};

// Line 1 is the device path, "-1" for the network module, or the port index when no path was
// chosen; then the baud index, the three line-setting digits and the station text. CRLF after
// every line.
QByteArray FormatCommSettings(const CommSettings& settings);

// Takes from the file's bytes what they give: line 1 and 2 always (an empty or missing line counts
// as 0), line 3 only when it is three characters long, line 4 as it stands (empty when missing).
// Line ends may be CRLF or LF. An index outside its choices keeps the value it replaces.
void ParseCommSettings(const QByteArray& bytes, CommSettings& settings);

// The program-wide connection values (ProgramGlobals.h) as one record, and back.
CommSettings CurrentCommSettings();
void ApplyCommSettings(const CommSettings& settings);

// Where the file is looked for, in order: the program directory, the user's configuration
// directory.
QStringList CommSettingsPaths();

// Writes the file from the program-wide values; false when neither place took it. An existing
// file that is a symlink or belongs to another user is never written through.
bool SaveCommSettingsFile();
// Sets the program-wide values from the first readable file; false when there is none. A symlink
// or another user's file is passed over.
bool LoadCommSettingsFile();
