#pragma once
// The device names file "tq5comfile.ini": the last port, the chosen network module and the names
// given to modules. Lines end with CR LF:
//   the port ("TCPIP" or a serial device path)
//   the chosen module's MAC text, only when the port is "TCPIP"
//   the number N of modules, only when N is not 0
//   N times the module's MAC text and its name (an empty name as one blank)
// It lives where the communication settings file lives.
#include "DeviceSearchRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct DeviceNamesFile {
    // More modules than this are not read; a file larger than kMaxBytes is read only that far.
    static constexpr int kMaxModules = 256;
    static constexpr qint64 kMaxBytes = 64 * 1024;
    static const QString kFileName;

    QString portLine;
    // Line 2; only a "TCPIP" port has it.
    bool hasSavedDevice = false;
    QString savedDevice;
    // MAC text and name of each module.
    std::vector<DeviceSearchRecord> modules;
};

QByteArray FormatDeviceNames(const DeviceNamesFile& file);
// False for fewer than 4 bytes, which give nothing. The count is read as a C number (none reads
// as 0) and capped; the modules end where the lines end.
bool ParseDeviceNames(const QByteArray& bytes, DeviceNamesFile* file);

// The places of the file, in the order they are tried: program directory, configuration directory.
QStringList DeviceNamesPaths();
// Reads the first place that holds a regular file of the user; false when none does or that
// file has fewer than 4 bytes.
bool LoadDeviceNamesFile(DeviceNamesFile* file);
// Writes the first place that takes it; false when none does.
bool SaveDeviceNamesFile(const DeviceNamesFile& file);

// Each saved module's name goes to the first found module with the same MAC text (case matters).
void TakeSavedNames(std::vector<DeviceSearchRecord>& found, const std::vector<DeviceSearchRecord>& saved);
// The found modules' names go into the saved list: a saved module with the same MAC text takes
// the name, a module not saved yet is appended.
void MergeFoundNames(const std::vector<DeviceSearchRecord>& found, std::vector<DeviceSearchRecord>& saved);

// The set-IP button's caption for a module: "ip(name)".
QString DeviceCaption(const DeviceSearchRecord& module);
// The first module whose MAC text begins with prefix, whatever the case; -1 when none does or
// the prefix is empty.
int FindDeviceByPrefix(const std::vector<DeviceSearchRecord>& modules, const QString& prefix);
