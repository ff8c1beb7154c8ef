/*
 * Keeps the last port choice and the names given to network modules in a small text file, and
 * matches those names with modules found by a search. Formatting and parsing are mirror images
 * over plain lines, so a change to one needs the same change in the other. Loading and saving walk
 * the same path list, the program directory first, and stop at the first file that can be read or
 * written. Modules are matched by their mac text.
 */
#include "DeviceNamesFile.h"

#include "LeadingNumber.h"
#include "LegacyCodec.h"
#include "OwnFiles.h"
#include "ProgramGlobals.h"

#include <QList>
#include <algorithm>

const QString DeviceNamesFile::kFileName = QStringLiteral("tq5comfile.ini");

namespace {
const QString kNetworkPort = QStringLiteral("TCPIP");

// The file's lines without their ends; a last line without an end is a line too.
QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece; the empty piece is only the
    // end of the last line and is dropped, then the '\r' of each line goes.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QString ConfigPath()
{
    const QString dir = OwnConfigDirectory();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + DeviceNamesFile::kFileName;
}
} // namespace

// With the network port and one module the lines are: port, saved device, 1, mac, name. With
// another port and no modules only the port line is written.
QByteArray FormatDeviceNames(const DeviceNamesFile& file)
{
    QByteArray out = ToLegacy(file.portLine) + "\r\n";
    // The parser makes the same test on the port line to know whether a device line follows; if
    // the two differed, the device would be read as the module count.
    if (file.portLine == kNetworkPort)
        out += ToLegacy(file.savedDevice) + "\r\n";
    if (!file.modules.empty()) {
        out += QByteArray::number(qulonglong(file.modules.size())) + "\r\n";
        for (const DeviceSearchRecord& module : file.modules) {
            out += ToLegacy(module.mac) + "\r\n";
            // An empty name becomes one space, so its line is not blank; parsing gives that space
            // back as the name.
            out += (module.name.isEmpty() ? QByteArray(" ") : ToLegacy(module.name)) + "\r\n";
        }
    }
    return out;
}

bool ParseDeviceNames(const QByteArray& bytes, DeviceNamesFile* file)
{
    // Refused before file is changed. An empty port line without modules formats to just two bytes
    // and so falls under this.
    if (bytes.size() < 4)
        return false;
    const QList<QByteArray> lines = SplitLines(bytes);
    int at = 0;
    const auto next = [&lines, &at](QByteArray* line) {
        if (at >= lines.size())
            return false;
        *line = lines[at++];
        return true;
    };
    QByteArray line;
    next(&line);
    file->portLine = FromLegacy(line);
    file->hasSavedDevice = file->portLine == kNetworkPort;
    file->savedDevice.clear();
    if (file->hasSavedDevice && next(&line))
        file->savedDevice = FromLegacy(line);
    file->modules.clear();
    // A missing count line means no modules, and a number outside 0 to kMaxModules is pulled to
    // the nearer end.
    const int count = next(&line) ? std::clamp(LeadingInt(QString::fromLatin1(line)), 0, int(DeviceNamesFile::kMaxModules)) : 0;
    for (int i = 0; i < count; ++i) {
        QByteArray mac;
        QByteArray name;
        // A mac without its name line ends the list; the complete pairs before it stay.
        if (!next(&mac) || !next(&name))
            break;
        // Only mac and name are stored, so the other fields keep their defaults until a search
        // supplies them.
        DeviceSearchRecord module;
        module.mac = FromLegacy(mac);
        module.name = FromLegacy(name);
        file->modules.push_back(module);
    }
    return true;
}

QStringList DeviceNamesPaths()
{
    QStringList paths;
    // An empty directory is left out, as the bare file name would refer to the current directory.
    if (!g_programDir.isEmpty())
        paths << g_programDir + DeviceNamesFile::kFileName;
    const QString config = ConfigPath();
    if (!config.isEmpty())
        paths << config;
    return paths;
}

bool LoadDeviceNamesFile(DeviceNamesFile* file)
{
    for (const QString& path : DeviceNamesPaths()) {
        QByteArray bytes;
        // The first readable file decides the result: if it does not parse, the next path is not
        // tried.
        if (ReadOwnFile(path, DeviceNamesFile::kMaxBytes, &bytes))
            return ParseDeviceNames(bytes, file);
    }
    return false;
}

bool SaveDeviceNamesFile(const DeviceNamesFile& file)
{
    const QByteArray bytes = FormatDeviceNames(file);
    for (const QString& path : DeviceNamesPaths()) {
        if (WriteOwnFile(path, bytes))
            return true;
    }
    return false;
}

// Changes names only: a saved module that was not found is passed over. Call it before
// MergeFoundNames, which would otherwise overwrite the saved names with those from the search.
void TakeSavedNames(std::vector<DeviceSearchRecord>& found, const std::vector<DeviceSearchRecord>& saved)
{
    for (const DeviceSearchRecord& module : saved) {
        const auto match = std::find_if(found.begin(), found.end(),
                                        [&module](const DeviceSearchRecord& f) { return f.mac == module.mac; });
        if (match != found.end())
            match->name = module.name;
    }
}

// Here the found name wins, and an unknown module is added. A mac that occurs twice in found is
// added once, because the second one matches the entry just appended.
void MergeFoundNames(const std::vector<DeviceSearchRecord>& found, std::vector<DeviceSearchRecord>& saved)
{
    for (const DeviceSearchRecord& module : found) {
        const auto match = std::find_if(saved.begin(), saved.end(),
                                        [&module](const DeviceSearchRecord& s) { return s.mac == module.mac; });
        if (match != saved.end())
            match->name = module.name;
        else
            saved.push_back(module);
    }
}

QString DeviceCaption(const DeviceSearchRecord& module)
{
    return module.ip + QLatin1Char('(') + module.name + QLatin1Char(')');
}

int FindDeviceByPrefix(const std::vector<DeviceSearchRecord>& modules, const QString& prefix)
{
    // Every text starts with an empty prefix, so without this the first module would be chosen.
    if (prefix.isEmpty())
        return -1;
    for (size_t i = 0; i < modules.size(); ++i) {
        // Case is ignored here, unlike in the mac comparisons above, and the first match in list
        // order wins.
        if (modules[i].mac.startsWith(prefix, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}
