#include "ParamSetCsv.h"

#include "CsvFile.h"
#include "LegacyCodec.h"
#include "ParamStore.h"
#include "ProjectFile.h"
#include "ResourceSet.h"
#include "StringIds.h"

namespace {
constexpr int kCodeLength = 5;
const QByteArray kCommaRuleCode("10-00");

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The defined entries of the store in the order of the file.
std::vector<std::pair<int, int>> DefinedEntries(const CParamStore& store)
{
    std::vector<std::pair<int, int>> entries;
    const int groups = std::min(static_cast<int>(store.m_groups.size()), kGroupCount);
    for (int g = 0; g < groups; ++g) {
        const int count = std::min(static_cast<int>(store.m_groups[size_t(g)].entries.size()), kParamsPerGroup);
        for (int i = 0; i < count; ++i) {
            if (store.m_defined[g][i] != 0)
                entries.emplace_back(g, i);
        }
    }
    return entries;
}

// Every comma of the line separates two fields, the last one too: the export writes an empty
// value as a trailing comma, which the plain split drops.
QList<QByteArray> AllFields(const QByteArray& line)
{
    QList<QByteArray> fields;
    CCsvFile::SplitFields(line, &fields);
    if (CCsvFile::LineText(line).endsWith(','))
        fields.append(QByteArray());
    return fields;
}

// The two fields of a parameter line, or fewer or more when it has not two. A 10-00 line whose
// name holds a comma has that comma read as a blank (changed in line). A line that has two fields
// only without its trailing comma is taken as the plain split takes it.
QList<QByteArray> ParamLineFields(QByteArray& line)
{
    QList<QByteArray> fields = AllFields(line);
    if (fields.size() != 2 && line.startsWith(kCommaRuleCode)) {
        const qsizetype comma = line.indexOf(',');
        if (comma >= 0)
            line[comma] = ' ';
        fields = AllFields(line);
    }
    if (fields.size() != 2) {
        QList<QByteArray> plain;
        CCsvFile::SplitFields(line, &plain);
        if (plain.size() == 2)
            return plain;
    }
    return fields;
}
} // namespace

QList<QByteArray> ParamSetCsvLines(const CParamStore& store, const QString& modelName, const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const QString dateText = LoadString(IDS_DATE) + QStringLiteral(": ") + TwoDigits(date.month()) + QLatin1Char('-')
        + TwoDigits(date.day()) + QLatin1Char('-') + QString::number(date.year());
    const QString timeText = LoadString(IDS_TIME) + QStringLiteral(": ") + TwoDigits(time.hour()) + QLatin1Char(':')
        + TwoDigits(time.minute()) + QLatin1Char(':') + TwoDigits(time.second());

    QList<QByteArray> lines;
    lines << ToLegacy(LoadString(IDS_MODEL) + modelName);
    lines << CCsvFile::JoinFields({ToLegacy(LoadString(IDS_PARAMETER_NAME)), ToLegacy(LoadString(IDS_SET_VALUE))});
    lines << CCsvFile::JoinFields({ToLegacy(dateText), ToLegacy(timeText)});
    for (const auto& [group, number] : DefinedEntries(store)) {
        const ParamEntry& entry = store.m_groups[size_t(group)].entries[size_t(number)];
        lines << CCsvFile::JoinFields({ToLegacy(entry.codeAndName), ToLegacy(entry.setValue)});
    }
    return lines;
}

QString CsvModelName(const QString& modelLine)
{
    const qsizetype colon = modelLine.indexOf(QLatin1Char(':'));
    return colon < 0 ? modelLine : modelLine.mid(colon + 1);
}

CsvImportResult ParseParamSetCsv(const QList<QByteArray>& lines, const CParamStore& store)
{
    CsvImportResult result;
    const auto fail = [&result](int index, const QByteArray& line) {
        result.values.clear();
        result.errorLine = index;
        result.errorText = FromLegacy(CCsvFile::LineText(line));
        return result;
    };
    // The model comes from the first line; a file without one has nothing to import.
    if (lines.isEmpty())
        return fail(0, QByteArray());
    result.modelLine = FromLegacy(CCsvFile::LineText(lines.first()));
    // The model name goes into the project as its values do: a longer one could never be saved.
    if (ToLegacy(CsvModelName(result.modelLine)).size() > kMaxProjectText)
        return fail(0, lines.first());

    const std::vector<std::pair<int, int>> entries = DefinedEntries(store);
    size_t cursor = 0;
    for (int index = 3; index < lines.size(); ++index) {
        QByteArray line = lines[index];
        const QList<QByteArray> fields = ParamLineFields(line);
        if (fields.size() != 2 || cursor >= entries.size())
            return fail(index, line);
        const auto [group, number] = entries[cursor];
        const QString code = FromLegacy(fields[0]);
        const QString& expected = store.m_groups[size_t(group)].entries[size_t(number)].codeAndName;
        if (code.size() < kCodeLength || code.left(kCodeLength) != expected.left(kCodeLength))
            return fail(index, line);
        // A project file holds values up to its text limit; a longer one could never be saved.
        if (fields[1].size() > kMaxProjectText)
            return fail(index, line);
        ImportedValue value;
        value.group = group;
        value.number = number;
        value.setValue = FromLegacy(fields[1]);
        result.values.push_back(value);
        ++cursor;
    }
    result.ok = true;
    return result;
}

QString CsvLineErrorText(const CsvImportResult& result)
{
    return LoadString(IDS_LINE_ERROR)
        .replace(QLatin1String("%d"), QString::number(result.errorLine))
        .replace(QLatin1String("%s"), result.errorText);
}
