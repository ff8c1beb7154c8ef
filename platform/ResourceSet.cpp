/*
 * Keeps one language's resource set for the whole process: g_set describes the set registered
 * under :/res/, and g_mutex guards it against concurrent calls. Load checks the file, reads its
 * tables through a temporary root, then replaces the registration and g_set together; Unload
 * undoes both. With no set loaded, String, StringIds and TranslationPath give empty results and
 * CodePage gives windows-1252. The paths handed out are plain text and lead to the set's files
 * only while it stays registered.
 */
#include "ResourceSet.h"

#include "BoundedFile.h"
#include "ResourceSetCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>
#include <memory>

namespace {
const char* const kRoot = ":/res/";
// A set holds a string table, a translation and some bitmaps.
constexpr qint64 kMaxSetBytes = 64 * 1024 * 1024;

struct LoadedSet {
    QString path;
    QHash<unsigned, QString> strings;
    QByteArray codePage = "windows-1252";
    bool hasTranslation = false;
};

QMutex g_mutex;
LoadedSet* g_set = nullptr;

// Resolves the escapes in one pass, so a backslash that was itself escaped cannot start another
// escape: the four characters \\nx come out as \nx, without a line break. An unknown escape gives
// its second character, and a lone backslash at the end stays.
QString Unescape(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar n = raw.at(++i);
            if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (n == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

QHash<unsigned, QString> ResourceSet::ParseStringTable(const QByteArray& utf8)
{
    QHash<unsigned, QString> table;
    const QList<QByteArray> lines = utf8.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Only the first tab separates, so later tabs belong to the text. At 0 there is no number
        // and at -1 no tab; both skip the line.
        const int tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const unsigned id = line.left(tab).trimmed().toUInt(&ok);
        if (!ok || table.contains(id))
            continue;
        table.insert(id, Unescape(QString::fromUtf8(line.mid(tab + 1))));
    }
    return table;
}

bool ResourceSet::Load(const QString& path)
{
    QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString absolute = info.absoluteFilePath();
    // The resource system reads wherever the file's offsets point: a damaged set is not handed to it.
    QByteArray bytes;
    if (ReadBoundedFile(absolute, kMaxSetBytes, &bytes) != BoundedRead::Ok || !IsWellFormedResourceSet(bytes))
        return false;

    // The new set is read under a root of its own first; the old one stays until that worked.
    const QString staging = QStringLiteral("/k740-staging");
    const QString stagedRoot = QLatin1Char(':') + staging + QStringLiteral("/res/");
    // The lock also keeps two loads from using the one staging root at the same time.
    QMutexLocker lock(&g_mutex);
    if (!QResource::registerResource(absolute, staging))
        return false;
    QFile table(stagedRoot + QStringLiteral("strings.tsv"));
    if (!table.open(QIODevice::ReadOnly)) {
        QResource::unregisterResource(absolute, staging);
        return false;
    }
    auto set = std::make_unique<LoadedSet>();
    set->path = absolute;
    set->strings = ParseStringTable(table.readAll());
    QFile codePage(stagedRoot + QStringLiteral("codepage.txt"));
    if (codePage.open(QIODevice::ReadOnly)) {
        const QByteArray name = codePage.readAll().trimmed();
        if (!name.isEmpty())
            set->codePage = name;
    }
    set->hasTranslation = QFile::exists(stagedRoot + QStringLiteral("ui.qm"));
    // Both files are closed before the staging root is dropped, so that no open handle still
    // refers to it.
    table.close();
    codePage.close();
    QResource::unregisterResource(absolute, staging);

    // Both sets use the same paths under :/res/, so the old one leaves before the new one is
    // registered. If that registration fails, the old one is put back and g_set has not changed.
    if (g_set)
        QResource::unregisterResource(g_set->path);
    if (!QResource::registerResource(absolute)) {
        if (g_set)
            QResource::registerResource(g_set->path);
        return false;
    }
    delete g_set;
    g_set = set.release();
    return true;
}

void ResourceSet::Unload()
{
    QMutexLocker lock(&g_mutex);
    if (!g_set)
        return;
    QResource::unregisterResource(g_set->path);
    delete g_set;
    g_set = nullptr;
}

bool ResourceSet::IsLoaded()
{
    QMutexLocker lock(&g_mutex);
    return g_set != nullptr;
}

QString ResourceSet::String(unsigned id)
{
    QMutexLocker lock(&g_mutex);
    return g_set ? g_set->strings.value(id) : QString();
}

// The numbers come in the order of the hash, not ascending.
QList<unsigned> ResourceSet::StringIds()
{
    QMutexLocker lock(&g_mutex);
    return g_set ? g_set->strings.keys() : QList<unsigned>();
}

QByteArray ResourceSet::CodePage()
{
    QMutexLocker lock(&g_mutex);
    return g_set ? g_set->codePage : QByteArray("windows-1252");
}

// Builds the path without looking whether such a bitmap exists: id 128 gives
// :/res/bitmaps/128.png.
QString ResourceSet::BitmapPath(int id)
{
    return QString::fromLatin1(kRoot) + QStringLiteral("bitmaps/%1.png").arg(id);
}

QString ResourceSet::TranslationPath()
{
    QMutexLocker lock(&g_mutex);
    return g_set && g_set->hasTranslation ? QString::fromLatin1(kRoot) + QStringLiteral("ui.qm") : QString();
}

QString LoadString(unsigned id)
{
    return ResourceSet::String(id);
}
