/*
 * Compares two value columns of a parameter store and writes the differences as a text report. The
 * mode picks the pair of columns, and the list, the grouped records and the report all get their
 * texts through the same two selector functions, so they agree on which value comes first.
 * CompareColumns fills rows and groups in one pass, and the groups can then be passed to the
 * report functions with the same mode.
 */
#include "CompareColumns.h"

#include "LegacyCodec.h"

#include <QSaveFile>

#include <algorithm>

namespace {
// "03-13 Name": code of five characters, one separator; "F05 Name" in the simple group.
CompareRow RowOf(const ParamEntry& entry, bool simpleGroup, int mode)
{
    const int codeLength = simpleGroup ? 3 : 5;
    // One character after the code is skipped: "03-13 Name" gives "03-13" and "Name", and in the
    // simple group "F05 Name" gives "F05" and "Name".
    return {entry.codeAndName.left(codeLength), entry.codeAndName.mid(codeLength + 1), CompareFirstValue(entry, mode),
            CompareSecondValue(entry, mode)};
}

ParamEntry DifferenceOf(const ParamEntry& entry, int mode)
{
    // The value column outside the comparison stays unset in the copy. A report made from these
    // entries must use the same mode, or it would read that unset field.
    ParamEntry difference;
    difference.codeAndName = entry.codeAndName;
    switch (mode) {
    case kCompareDefaultSet:
        difference.defaultValue = entry.defaultValue;
        difference.setValue = entry.setValue;
        break;
    case kCompareDefaultRead:
        difference.defaultValue = entry.defaultValue;
        difference.readValue = entry.readValue;
        break;
    default:
        difference.setValue = entry.setValue;
        difference.readValue = entry.readValue;
        break;
    }
    return difference;
}
} // namespace

QString CompareFirstValue(const ParamEntry& entry, int mode)
{
    // Only set against read starts with the set value; the other two modes start with the factory
    // value.
    return mode == kCompareSetRead ? entry.setValue : entry.defaultValue;
}

QString CompareSecondValue(const ParamEntry& entry, int mode)
{
    return mode == kCompareDefaultSet ? entry.setValue : entry.readValue;
}

CompareResult CompareColumns(const CParamStore& store, int mode)
{
    CompareResult result;
    // Both loops stop at the fixed group and parameter limits as well as at the stored sizes,
    // which also bounds the indexes used on m_defined.
    for (int g = 0; g < int(store.m_groups.size()) && g < kGroupCount; ++g) {
        const ParamGroup& group = store.m_groups[size_t(g)];
        ParamGroup differences;
        const int count = std::min(int(group.entries.size()), kParamsPerGroup);
        for (int n = 0; n < count; ++n) {
            const ParamEntry& entry = group.entries[size_t(n)];
            if (store.m_defined[g][n] != 1 || CompareFirstValue(entry, mode) == CompareSecondValue(entry, mode))
                continue;
            // The name is taken at the first difference, and a group that ends up without entries
            // is never added, so the report has no bare group headings.
            if (differences.entries.empty())
                differences.name = group.name;
            differences.entries.push_back(DifferenceOf(entry, mode));
            result.rows.push_back(RowOf(entry, g == kSimpleGroup, mode));
        }
        if (!differences.entries.empty())
            result.groups.push_back(std::move(differences));
    }
    return result;
}

QByteArray CompareReportBytes(const std::vector<ParamGroup>& groups, int mode)
{
    QByteArray bytes;
    const QByteArray lineEnd("\r\n");
    for (const ParamGroup& group : groups) {
        bytes += ToLegacy(group.name) + lineEnd;
        for (const ParamEntry& entry : group.entries)
            bytes += ToLegacy(entry.codeAndName) + '\t' + ToLegacy(CompareFirstValue(entry, mode)) + '\t'
                     + ToLegacy(CompareSecondValue(entry, mode)) + lineEnd;
    }
    return bytes;
}

bool WriteCompareReport(const QString& path, const std::vector<ParamGroup>& groups, int mode, QString* errorText)
{
    QSaveFile file(path);
    const QByteArray bytes = CompareReportBytes(groups, mode);
    // QSaveFile replaces the target only on commit. A failed or short write returns before that
    // and leaves an existing report untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
}
