/*
 * Parses the model default table and writes factory values into a parameter store. Table values
 * are found by two indexes: a fixed list ties each table row to a parameter, and the model code
 * picks the column within that row. The values that follow the supply frequency come from
 * constants here instead and need no table. Both ways end in Put, which skips parameters the store
 * lacks.
 */
#include "ModelDefaults.h"

#include "DefinitionFiles.h"
#include "DriveTables.h"
#include "LegacyCodec.h"

#include <algorithm>
#include <iterator>

namespace {
// Columns count from 0 within InitRow::values, so the row name before the colon is not counted.
// Model 401 has column A 23, which needs a row of at least 24 values.
struct ModelColumns {
    int model;
    int columnA;
    int columnB;
};

constexpr ModelColumns kModelColumns[] = {
    {1205, 15, 4}, {201, 17, 6}, {202, 18, 7}, {203, 19, 8}, {401, 23, 12}, {402, 24, 13}, {403, 25, 14}, {405, 26, 15},
};

// The 400 V models 408, 410 and 415 have no columns. Their voltage-dependent values come from a
// 400 V model that has them, so that a new project sits inside the ranges of its voltage class;
// the rest keep the definition file's values. The small models (1102, 1105, 1202, 1207) have no
// columns either, but they are low-voltage drives whatever their class: they keep the file's values.
constexpr int kVoltageDonor = 405;
constexpr int kVoltageBorrowers[] = {408, 410, 415};

struct TableRow {
    int row;
    int group;
    int number;
    bool columnA;
    bool voltage = false;  // the value follows the supply voltage, not the capacity
};

// Rows of the table that set a parameter, in the order they are applied.
constexpr TableRow kTableRows[] = {
    {0, 1, 1, true, true}, {1, 1, 5, true}, {2, 1, 7, true}, {3, 1, 9, true}, {4, 2, 0, true},
    {5, 2, 1, true}, {6, 2, 4, true, true}, {7, 8, 4, true, true}, {8, 11, 14, true, true}, {9, 1, 14, false},
    {10, 2, 5, false}, {15, 3, 20, false}, {16, 3, 21, false}, {17, 7, 7, false}, {18, 8, 1, false},
    {19, 8, 2, false}, {20, 8, 3, false}, {21, kSimpleGroup, 11, true},
};

struct FrequencyValue {
    int group;
    int number;
    const char* at50Hz;
    const char* at60Hz;
};

constexpr FrequencyValue kFrequencyValues[] = {
    {0, 11, "50.00", "60.00"}, {0, 12, "50.00", "60.00"}, {1, 0, "1", "4"},      {1, 2, "50.00", "60.00"},
    {1, 4, "2.50", "3.00"},    {1, 6, "2.50", "3.00"},    {1, 8, "1.30", "1.50"}, {12, 3, "1500", "1800"},
};

// Rated speed 02-03 by model; models not listed keep their value.
struct RatedSpeed {
    int model;
    const char* at50Hz;
    const char* at60Hz;
};

// Model 201 gets 1430 at 50 Hz and 1710 at 60 Hz.
constexpr RatedSpeed kRatedSpeeds[] = {
    {1205, "1430", "1710"}, {201, "1430", "1710"}, {401, "1430", "1710"}, {202, "1430", "1715"},
    {402, "1430", "1715"},  {203, "1455", "1735"}, {403, "1455", "1735"}, {405, "1445", "1745"},
};

// The default column is written whenever the entry exists, the set column only on request.
void Put(CParamStore& store, int group, int number, const QString& value, bool setValueToo)
{
    ParamEntry* entry = store.Entry(group, number);
    if (!entry)
        return;
    if (setValueToo)
        entry->setValue = value;
    entry->defaultValue = value;
}

bool IsLeadingWhiteSpace(QChar c)
{
    // The range covers tab, line feed, vertical tab, form feed and carriage return.
    return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
}
} // namespace

// The line "A:5,,7" gives the name A and the values 5, empty and 7. A trailing comma adds no
// further value, so "5," gives just one. With several colons the last one sets the name.
int ParseInitRow(const QString& line, InitRow& row)
{
    QString collected;
    for (const QChar c : line) {
        if (c == QLatin1Char(':')) {
            row.name = collected;
            collected.clear();
        } else if (c == QLatin1Char(',')) {
            row.values.push_back(collected);
            collected.clear();
        } else {
            collected += c;
        }
    }
    if (!collected.isEmpty())
        row.values.push_back(collected);
    return 1;
}

std::vector<InitRow> ParseInitTable(const QByteArray& bytes)
{
    std::vector<InitRow> table;
    // Lives across the loop, so a line without a colon takes over the name of the row before it.
    // The values must be cleared for each line because ParseInitRow appends.
    InitRow working;
    for (const QByteArray& raw : SplitDefinitionLines(bytes)) {
        const QString line = FromLegacy(raw);
        qsizetype skip = 0;
        while (skip < line.size() && IsLeadingWhiteSpace(line[skip]))
            ++skip;
        // The rest of the line must be exactly END; "END," is parsed as an ordinary row.
        if (QStringView(line).mid(skip) == QLatin1String("END"))
            break;
        working.values.clear();
        ParseInitRow(line, working);
        table.push_back(working);
    }
    return table;
}

// Leaves both outputs unwritten when the model is not found.
bool ModelDefaultColumns(int modelCode, int* columnA, int* columnB)
{
    for (const ModelColumns& m : kModelColumns) {
        if (m.model == modelCode) {
            *columnA = m.columnA;
            *columnB = m.columnB;
            return true;
        }
    }
    return false;
}

void ApplyModelDefaults(CParamStore& store, const std::vector<InitRow>& table, int modelCode, bool toSetValues)
{
    int columnA = 0;
    int columnB = 0;
    bool voltageOnly = false;
    // Model 410 fails this lookup but is a borrower, so it takes columns 26 and 15 of model 405,
    // and the loop then applies only rows 0, 6, 7 and 8. Model 1102 is no borrower and returns
    // with the store unchanged.
    if (!ModelDefaultColumns(modelCode, &columnA, &columnB)) {
        voltageOnly = std::find(std::begin(kVoltageBorrowers), std::end(kVoltageBorrowers), modelCode)
                      != std::end(kVoltageBorrowers);
        if (!voltageOnly || !ModelDefaultColumns(kVoltageDonor, &columnA, &columnB))
            return;
    }
    for (const TableRow& r : kTableRows) {
        if (voltageOnly && !r.voltage)
            continue;
        if (static_cast<size_t>(r.row) >= table.size())
            continue;
        const std::vector<QString>& values = table[static_cast<size_t>(r.row)].values;
        const size_t column = static_cast<size_t>(r.columnA ? columnA : columnB);
        // Only a column past the end of the row is skipped; an empty cell counts as a value and is
        // copied as empty text.
        if (column >= values.size())
            continue;
        Put(store, r.group, r.number, values[column], toSetValues);
    }
}

void ApplyBaseFrequencyDefaults(CParamStore& store, int modelCode, const QString& modelName, int baseFrequency,
                                bool setValuesToo)
{
    QString capacity;
    // The name supplies the capacity text while modelCode picks the rated speed, so the caller
    // must pass a name and a code of the same model.
    ModelCodeFromName(modelName, nullptr, &capacity);
    if (baseFrequency != 0 && baseFrequency != 1)
        return;
    const bool at60Hz = baseFrequency == 1;
    for (const FrequencyValue& v : kFrequencyValues)
        Put(store, v.group, v.number, QString::fromLatin1(at60Hz ? v.at60Hz : v.at50Hz), setValuesToo);
    for (const RatedSpeed& s : kRatedSpeeds) {
        // A model outside the list, such as 408, keeps its 02-03.
        if (s.model == modelCode)
            Put(store, 2, 3, QString::fromLatin1(at60Hz ? s.at60Hz : s.at50Hz), setValuesToo);
    }
    if (setValuesToo)
        Put(store, 2, 6, at60Hz ? QStringLiteral("60.0") : QStringLiteral("50.0"), true);
    Put(store, 13, 0, capacity, setValuesToo);
}
