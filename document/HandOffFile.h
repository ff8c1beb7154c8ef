#pragma once
// The start-up hand-off file "curfile.ini": a job another program leaves for the next start of
// this one, in the user's own temporary directory. Line 1 is the mode: "1" opens the project file
// named on line 2; "2" connects to a drive: line 2 the port, 3 the baud rate, 4 three digits (data
// bits, parity 0 none / 1 odd / 2 even, stop bits), 5 the station, 6 the base frequency (0 50 Hz,
// 1 60 Hz). Any other first line is no job. The program only reads the file, and deletes it.
#include <QByteArray>
#include <QString>

struct HandOffJob {
    enum Mode { NoJob, OpenProject, ConnectDrive };
    Mode mode = NoJob;

    // Mode "1": the project path as written.
    QString projectPath;

    // Mode "2": what the link is asked for. devicePath is the serial device for the port text:
    // COMn is /dev/ttyS(n-1), a path under /dev/ is taken as it stands; empty for anything else.
    QString portText;
    QString devicePath;
    quint32 baud = 0;
    quint8 dataBits = 0;
    quint8 parity = 0;
    float stopBits = 0.0f;
    QString stationText;
    int station = 0;

    // Mode "2": the connection values they give; -1 leaves a value as it is.
    int portIndex = -1;
    int baudIndex = 2;
    int dataBitsIndex = -1;
    int parityIndex = -1;
    int stopBitsIndex = -1;
    int baseFrequency = -1;
};

// The most a hand-off file may hold; a longer one is no job.
constexpr qint64 kHandOffFileMaxBytes = 4096;
// Stations a hand-off job may name.
constexpr int kHandOffLowestStation = 1;
constexpr int kHandOffHighestStation = 32;

// The job in the file's bytes. Lines end with LF or CR LF and are taken without trimming; missing
// lines read as empty.
HandOffJob ParseHandOffFile(const QByteArray& bytes);

// "curfile.ini" in the user's own temporary directory; empty when there is no such directory.
QString HandOffFilePath();

// Reads the file at path and deletes it. False, and the file left alone, when it is missing, a
// symlink, not a regular file, another user's, or longer than kHandOffFileMaxBytes.
bool TakeHandOffFile(const QString& path, QByteArray* bytes);
