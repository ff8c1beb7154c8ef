/*
 * Turns the connection settings into a small text file and back. Saving copies the program-wide
 * globals into a CommSettings record, formats it as bytes and tries the program directory before
 * the configuration directory. Loading takes the first path that can be read, parses it over a
 * record of the current globals and writes the record back. Values the parser turns down therefore
 * stay as they were.
 */
#include "CommSettingsFile.h"

#include "LeadingNumber.h"
#include "LegacyCodec.h"
#include "ProgramGlobals.h"
#include "OwnFiles.h"

#include <QFile>
#include <QList>
#include <QStandardPaths>

namespace {
const QString kFileName = QStringLiteral("lcomfile.ini");
// The file is four short lines; anything past this is not read.
constexpr qint64 kMaxFileBytes = 4096;

// The caller's value survives an index outside 0 to choices - 1, so a damaged line can't select an
// entry that doesn't exist.
void TakeIndex(int value, int choices, int& target)
{
    if (value >= 0 && value < choices)
        target = value;
}

QByteArray PortLine(const CommSettings& s)
{
    // Index -1 wins over a path that is still filled in; without this test the path would be
    // written and the network choice lost.
    if (s.portIndex == -1 || s.portPath.isEmpty())
        return QByteArray::number(s.portIndex);
    return QFile::encodeName(s.portPath);
}

QString ConfigDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}
} // namespace

QByteArray FormatCommSettings(const CommSettings& s)
{
    QByteArray out = PortLine(s) + "\r\n";
    out += QByteArray::number(s.baudIndex) + "\r\n";
    // The three indexes are joined without separators, so 1, 2 and 1 become "121". Each must stay
    // a single digit, because the parser skips this line unless it has exactly three characters.
    out += QByteArray::number(s.dataBitsIndex) + QByteArray::number(s.parityIndex) + QByteArray::number(s.stopBitsIndex) + "\r\n";
    out += ToLegacy(s.stationText) + "\r\n";
    return out;
}

void ParseCommSettings(const QByteArray& bytes, CommSettings& s)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A final line end leaves an empty piece behind it, which is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const auto lineAt = [&lines](int i) { return i < lines.size() ? lines[i] : QByteArray(); };

    const QByteArray port = lineAt(0);
    const int portIndex = LeadingInt(QString::fromLatin1(port));
    // Index and path are replaced together: a line holding a plain number also clears an earlier
    // path, while a number below -1 leaves both alone.
    if (portIndex >= -1) {
        s.portIndex = portIndex;
        s.portPath = port.startsWith('/') ? QFile::decodeName(port) : QString();
    }
    TakeIndex(LeadingInt(QString::fromLatin1(lineAt(1))), 4, s.baudIndex);
    const QByteArray lineSettings = lineAt(2);
    if (lineSettings.size() == 3) {
        // "121" gives v = 121: 121 / 100 is data bits 1, 21 / 10 is parity 2, and 121 % 10 is stop
        // bits 1. Each digit is checked by itself, so a bad one doesn't discard the other two.
        const int v = LeadingInt(QString::fromLatin1(lineSettings));
        TakeIndex(v / 100, 2, s.dataBitsIndex);
        TakeIndex((v % 100) / 10, 3, s.parityIndex);
        TakeIndex(v % 10, 2, s.stopBitsIndex);
    }
    s.stationText = FromLegacy(lineAt(3));
}

CommSettings CurrentCommSettings()
{
    CommSettings s;
    s.portIndex = g_commPortIndex;
    s.portPath = g_commPortPath;
    s.baudIndex = g_baudIndex;
    s.dataBitsIndex = g_dataBitsIndex;
    s.parityIndex = g_parityIndex;
    s.stopBitsIndex = g_stopBitsIndex;
    s.stationText = g_stationText;
    return s;
}

void ApplyCommSettings(const CommSettings& s)
{
    g_commPortIndex = s.portIndex;
    g_commPortPath = s.portPath;
    g_baudIndex = s.baudIndex;
    g_dataBitsIndex = s.dataBitsIndex;
    g_parityIndex = s.parityIndex;
    g_stopBitsIndex = s.stopBitsIndex;
    g_stationText = s.stationText;
}

QStringList CommSettingsPaths()
{
    QStringList paths;
    // The file name is appended directly, so g_programDir has to end with its own separator; the
    // configuration path gets one here.
    if (!g_programDir.isEmpty())
        paths << g_programDir + kFileName;
    const QString config = ConfigDirectory();
    if (!config.isEmpty())
        paths << config + QLatin1Char('/') + kFileName;
    return paths;
}

bool SaveCommSettingsFile()
{
    const QByteArray bytes = FormatCommSettings(CurrentCommSettings());
    if (!g_programDir.isEmpty() && WriteOwnFile(g_programDir + kFileName, bytes))
        return true;
    // The configuration directory may not exist yet; the program directory is never made.
    const QString config = OwnConfigDirectory();
    return !config.isEmpty() && WriteOwnFile(config + QLatin1Char('/') + kFileName, bytes);
}

bool LoadCommSettingsFile()
{
    for (const QString& path : CommSettingsPaths()) {
        QByteArray bytes;
        if (!ReadOwnFile(path, kMaxFileBytes, &bytes))
            continue;
        // Starting from the current globals, not from a default record, is what lets rejected
        // fields keep their present values when everything is applied.
        CommSettings s = CurrentCommSettings();
        ParseCommSettings(bytes, s);
        ApplyCommSettings(s);
        return true;
    }
    return false;
}
