#include "ParamSetWorkbook.h"

#include "LeadingNumber.h"
#include "LegacyCodec.h"
#include "ParamStore.h"
#include "ProjectFile.h"
#include "ResourceSet.h"
#include "StringIds.h"
#include "Workbook.h"

#include <array>

namespace {
constexpr int kDescriptionColumn = 1;
constexpr int kFactoryColumn = 2;
constexpr int kCurrentColumn = 3;
constexpr int kNamesRow = 1;
constexpr int kLabelsRow = 2;
constexpr int kFirstParameterRow = 3;

const std::array<QString, 3> kColumnNames{QStringLiteral("Parameter_Descriptions"), QStringLiteral("Factory_Setting"),
                                          QStringLiteral("Current_Value")};

QString SheetName(int group)
{
    return QStringLiteral("Group") + QString::number(group);
}

int GroupCount(const CParamStore& store)
{
    return std::min(static_cast<int>(store.m_groups.size()), kGroupCount);
}

int EntryCount(const CParamStore& store, int group)
{
    return std::min(static_cast<int>(store.m_groups[size_t(group)].entries.size()), kParamsPerGroup);
}

int DefinedCount(const CParamStore& store, int group)
{
    int count = 0;
    for (int i = 0; i < EntryCount(store, group); ++i)
        count += store.m_defined[group][i] != 0 ? 1 : 0;
    return count;
}

// The parameter number a description names: the two characters after "GG-", or after "F" in
// the simple group, read as atoi reads them.
int NumberOfDescription(const QString& description, int group)
{
    return LeadingInt(QStringView(description).mid(group == kSimpleGroup ? 1 : 3, 2));
}

QString Format(unsigned id, const QString& sheet, const QString& second = QString(), int row = 0)
{
    QString text = LoadString(id).replace(QLatin1String("%d"), QString::number(row));
    const qsizetype first = text.indexOf(QLatin1String("%s"));
    if (first >= 0)
        text.replace(first, 2, sheet);
    const qsizetype next = text.indexOf(QLatin1String("%s"), first < 0 ? 0 : first + sheet.size());
    if (next >= 0)
        text.replace(next, 2, second);
    return text;
}

// The columns of Parameter_Descriptions, Factory_Setting and Current_Value in the sheet's first
// row (names compared without regard to case, as a database driver does); 0 for a missing one.
std::array<int, 3> FindColumns(const WorkbookSheet& sheet, int namesRow)
{
    std::array<int, 3> columns{0, 0, 0};
    for (const auto& [place, cell] : sheet.Cells()) {
        if (place.first != namesRow)
            continue;
        for (size_t i = 0; i < kColumnNames.size(); ++i) {
            if (columns[i] == 0 && cell.text.trimmed().compare(kColumnNames[i], Qt::CaseInsensitive) == 0)
                columns[i] = place.second;
        }
    }
    return columns;
}

bool ReadGroupSheet(const WorkbookSheet& sheet, const CParamStore& store, int group, WorkbookImportResult* result)
{
    const std::vector<int> rows = sheet.Rows();
    const std::array<int, 3> columns = FindColumns(sheet, rows.empty() ? kNamesRow : rows.front());
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == 0) {
            result->error = Format(IDS_NO_COLUMN, sheet.Name(), kColumnNames[i]);
            return false;
        }
    }
    const int namesRow = rows.front();
    const int wanted = DefinedCount(store, group);
    int used = 0;
    for (const int row : rows) {
        if (used >= wanted)
            break;
        // The row below the names is the first record, which holds the labels.
        if (row <= namesRow + 1)
            continue;
        const QString description = sheet.Text(row, columns[0]);
        const QString factory = sheet.Text(row, columns[1]);
        const QString current = sheet.Text(row, columns[2]);
        if (description.isEmpty() && factory.isEmpty() && current.isEmpty())
            continue;
        const int number = NumberOfDescription(description, group);
        if (number < 0 || number >= EntryCount(store, group)) {
            result->error = Format(IDS_NO_PARAMETER, sheet.Name(), description, row);
            return false;
        }
        if (ToLegacy(current).size() > kMaxProjectText) {
            result->error = Format(IDS_VALUE_TOO_LONG, sheet.Name(), QString(), row);
            return false;
        }
        result->values.push_back({group, number, factory, current});
        ++used;
    }
    return true;
}
} // namespace

Workbook ParamSetWorkbook(const CParamStore& store)
{
    Workbook book;
    for (int group = 0; group < GroupCount(store); ++group) {
        WorkbookSheet& sheet = book.AddSheet(SheetName(group));
        sheet.SetColumnWidth(kDescriptionColumn, 48);
        sheet.SetColumnWidth(kFactoryColumn, 16);
        sheet.SetColumnWidth(kCurrentColumn, 16);
        for (size_t i = 0; i < kColumnNames.size(); ++i)
            sheet.SetText(kNamesRow, static_cast<int>(i) + 1, kColumnNames[i]);
        sheet.SetText(kLabelsRow, kDescriptionColumn, LoadString(IDS_PARAMETER_NAME));
        sheet.SetText(kLabelsRow, kFactoryColumn, LoadString(IDS_DEFAULT));
        sheet.SetText(kLabelsRow, kCurrentColumn, LoadString(IDS_SET_VALUE));
        int row = kFirstParameterRow;
        const ParamGroup& records = store.m_groups[size_t(group)];
        for (int i = 0; i < EntryCount(store, group); ++i) {
            if (store.m_defined[group][i] == 0)
                continue;
            const ParamEntry& entry = records.entries[size_t(i)];
            sheet.SetText(row, kDescriptionColumn, entry.codeAndName);
            sheet.SetText(row, kFactoryColumn, entry.defaultValue);
            sheet.SetText(row, kCurrentColumn, entry.setValue);
            ++row;
        }
    }
    return book;
}

WorkbookImportResult ParseParamSetWorkbook(const Workbook& book, const CParamStore& store)
{
    WorkbookImportResult result;
    for (int group = 0; group < GroupCount(store); ++group) {
        const WorkbookSheet* sheet = book.Sheet(SheetName(group));
        if (!sheet) {
            result.error = Format(IDS_NO_SHEET, SheetName(group));
            result.values.clear();
            return result;
        }
        if (!ReadGroupSheet(*sheet, store, group, &result)) {
            result.values.clear();
            return result;
        }
    }
    result.ok = true;
    return result;
}
