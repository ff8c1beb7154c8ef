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

// "C12" for row 12, column 3.
QString CellName(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
    return letters + QString::number(row);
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

// What the import reads of a workbook: a group's 100 parameters under the two header rows, four
// times over, in up to 8 columns (the export writes 3); shared strings as many again. A part holds
// those cells at 64 bytes each, twice what the export writes. Reading is bounded so that the
// fullest such workbook still reads within a fraction of a second.
constexpr int kSheetRows = 4 * (kParamsPerGroup + kFirstParameterRow - 1);
constexpr int kSheetColumns = 8;
constexpr int kSheetCells = kSheetRows * kSheetColumns;

// The columns of the sheet's first row, or the message that names the first one missing.
QString FindAllColumns(const WorkbookSheet& sheet, std::array<int, 3>* columns)
{
    const std::vector<int> rows = sheet.Rows();
    *columns = FindColumns(sheet, rows.empty() ? kNamesRow : rows.front());
    for (size_t i = 0; i < columns->size(); ++i) {
        if ((*columns)[i] == 0)
            return Format(IDS_NO_COLUMN, sheet.Name(), kColumnNames[i]);
    }
    return QString();
}

bool ReadGroupSheet(const WorkbookSheet& sheet, const CParamStore& store, int group, WorkbookImportResult* result)
{
    const std::vector<int> rows = sheet.Rows();
    std::array<int, 3> columns{};
    result->error = FindAllColumns(sheet, &columns);
    if (!result->error.isEmpty())
        return false;
    const int namesRow = rows.front();
    const int wanted = DefinedCount(store, group);
    int used = 0;
    for (const int row : rows) {
        if (used >= wanted)
            break;
        // The row below the names is the first record, which holds the labels.
        if (row <= namesRow + 1)
            continue;
        // A logical or error cell would be taken as its text ("TRUE", "#DIV/0!").
        for (const int column : columns) {
            const WorkbookCell* cell = sheet.Cell(row, column);
            if (cell && (cell->isLogical || cell->isError)) {
                result->error = Format(IDS_NOT_A_VALUE, sheet.Name(), CellName(row, column));
                return false;
            }
        }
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
        if (!LegacyCanHold(current)) {
            result->error = Format(IDS_VALUE_NOT_HELD, sheet.Name(), CellName(row, columns[2]));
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

WorkbookReadLimits ParamSetWorkbookLimits(const CParamStore& store)
{
    const int groups = GroupCount(store);
    const auto isGroupSheet = [groups](const QString& name) {
        for (int group = 0; group < groups; ++group) {
            if (name == SheetName(group))
                return true;
        }
        return false;
    };
    WorkbookReadLimits limits;
    limits.fileBytes = 16 * 1024 * 1024;
    limits.partBytes = qint64(kSheetCells) * 64;
    limits.totalBytes = limits.partBytes * (kGroupCount + 1);
    limits.cells = 2 * kGroupCount * kSheetCells;
    limits.sheets = 4 * kGroupCount;
    limits.wantSheet = isGroupSheet;
    limits.checkHeader = [](const WorkbookSheet& sheet) {
        std::array<int, 3> columns{};
        return FindAllColumns(sheet, &columns);
    };
    return limits;
}
