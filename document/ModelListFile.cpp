/*
 * Splits the text of a model list into two parallel lists, so that a model's name and description
 * share an index. A line that starts with the prefix opens a model, and the lines after it collect
 * in its description.
 */
#include "ModelListFile.h"

#include "BoundedFile.h"
#include "LegacyCodec.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <QStringList>

namespace {
constexpr qsizetype kShortestLine = 5;
// The file is a few kilobytes; anything far larger is not a model list.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
} // namespace

ModelList ParseModelList(const QByteArray& bytes, const QString& prefix)
{
    ModelList list;
    const QStringList lines = FromLegacy(bytes).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Measured after trimming, so short description lines are dropped along with blank ones.
        if (line.size() < kShortestLine)
            continue;
        if (line.startsWith(prefix, Qt::CaseSensitive)) {
            QString name = line.mid(prefix.size());
            // Drops the last character whatever it is: with the prefix "[T:", "[T:X1]" gives X1.
            name.chop(1);
            list.models.push_back(name);
            list.descriptions.emplace_back();
            continue;
        }
        // Text ahead of the first model has no description to join.
        if (list.descriptions.empty())
            continue;
        list.descriptions.back() += line + QStringLiteral("\r\n");
    }
    return list;
}

ModelList LoadModelList(const QString& path)
{
    QByteArray bytes;
    if (ReadBoundedFile(path, kMaxFileBytes, &bytes) != BoundedRead::Ok)
        return {};
    return ParseModelList(bytes, LoadString(IDS_TYPE));
}
