// The definition files shipped in data/, as the build tree holds them next to the program.
#include "DefaultTableRows.h"
#include "DocTestEnv.h"
#include "ModelDefaults.h"

#include <gtest/gtest.h>

namespace {
// The register blocks the group readers read: group index, first parameter number, count.
struct ReadBlock {
    int group;
    int first;
    int count;
};

// A group has several blocks where the readers skip numbers: {2, 0, 7} and {2, 15, 1} cover 02-00
// to 02-06 and 02-15. The numbers between them are not checked.
constexpr ReadBlock kReadBlocks[] = {
    {0, 0, 21},  {1, 0, 19},  {2, 0, 7},   {2, 15, 1},  {3, 0, 4},   {3, 6, 4},   {3, 11, 1},
    {3, 13, 9},  {4, 0, 6},   {4, 11, 5},  {5, 0, 9},   {5, 17, 16}, {6, 0, 8},   {6, 16, 8},
    {6, 32, 8},  {7, 0, 13},  {8, 0, 20},  {9, 0, 11},  {10, 0, 23}, {11, 0, 12}, {11, 13, 5},
    {11, 21, 1}, {12, 0, 8},  {13, 0, 9},  {14, 1, 15}, {14, 16, 18},
};

// Builds the code as the definition file spells it, to compare with the start of an entry's text:
// group 2, number 15 gives "02-15", while the simple group has no dash, as in "F05".
QString Code(int group, int number)
{
    return group == kSimpleGroup ? QString::asprintf("F%02d", number) : QString::asprintf("%02d-%02d", group, number);
}
} // namespace

class ShippedDataTest : public ::testing::Test {
protected:
    // Loads the definitions anew for each test. A failed assertion here keeps the test body from
    // running, so the tests can index the groups without checking the count again.
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        store.LoadParamDefinitions(BuildDir() + QStringLiteral("/PARAM.DAT"));
        ASSERT_EQ(store.m_groups.size(), static_cast<size_t>(kGroupCount));
    }

    CParamStore store;
};

TEST_F(ShippedDataTest, EveryParameterTheGroupReadersReadIsDefined)
{
    int read = 0;
    for (const ReadBlock& block : kReadBlocks) {
        // The counter advances together with the number, so it ends as the sum of all block
        // counts.
        for (int n = block.first; n < block.first + block.count; ++n, ++read) {
            const QString code = Code(block.group, n);
            EXPECT_EQ(store.m_defined[block.group][n], 1) << code.toStdString();
            const ParamEntry* entry = store.Entry(block.group, n);
            ASSERT_NE(entry, nullptr) << code.toStdString();
            EXPECT_EQ(entry->present, 1) << code.toStdString();
            // Entries are found by position, so the code at the start of the text shows that the
            // entry really sits at its own number.
            EXPECT_TRUE(entry->codeAndName.startsWith(code)) << entry->codeAndName.toStdString();
        }
    }
    // Guards the table against a lost or altered row; a deliberate change to the blocks has to
    // change this sum too.
    EXPECT_EQ(read, 261);
}

TEST_F(ShippedDataTest, EveryModelOfTheDefaultTableGetsValues)
{
    const std::vector<InitRow> table = ParseInitTable(ReadBytes(BuildDir() + QStringLiteral("/IntialParam.DAT")));
    // Fatal, because the table is indexed by the row numbers of kUsedRows further down.
    ASSERT_GE(table.size(), 22u);
    for (const int model : {1205, 201, 202, 203, 401, 402, 403, 405}) {
        int columnA = 0;
        int columnB = 0;
        ASSERT_TRUE(ModelDefaultColumns(model, &columnA, &columnB));
        // Works on a copy, so that the values of one model cannot pass for those of the next.
        CParamStore filled = store;
        for (const UsedRow& r : kUsedRows) {
            ParamEntry* entry = filled.Entry(r.group, r.number);
            ASSERT_NE(entry, nullptr) << Code(r.group, r.number).toStdString();
            // The mark replaces the value from the definition file. An entry that
            // ApplyModelDefaults misses would still show it and fail, even if the file's own value
            // happened to be right.
            entry->defaultValue = entry->setValue = QStringLiteral("?");
        }
        ApplyModelDefaults(filled, table, model, true);
        for (const UsedRow& r : kUsedRows) {
            const ParamEntry* entry = filled.Entry(r.group, r.number);
            // A model has two columns in the table, and each used row says which of them it takes
            // its value from.
            const size_t column = static_cast<size_t>(r.columnA ? columnA : columnB);
            // Stops before the next line reads the column, which must lie within the row.
            ASSERT_LT(column, table[static_cast<size_t>(r.row)].values.size()) << model << " row " << r.row;
            EXPECT_EQ(entry->defaultValue, table[static_cast<size_t>(r.row)].values[column]) << model << " row " << r.row;
            EXPECT_NE(entry->defaultValue, QStringLiteral("?")) << model << " row " << r.row;
            EXPECT_FALSE(entry->defaultValue.trimmed().isEmpty()) << model << " row " << r.row;
            // With the last argument true the set value follows the default value, so both marks
            // must be gone.
            EXPECT_EQ(entry->setValue, entry->defaultValue);
        }
    }
}

// New projects of the 400 V models without columns sit inside the class-400 ranges of the pages
// of groups 01, 08 and 11; the small models keep the definition file's values.
TEST_F(ShippedDataTest, ModelsWithoutColumnsGetValuesOfTheirVoltage)
{
    const std::vector<InitRow> table = ParseInitTable(ReadBytes(BuildDir() + QStringLiteral("/IntialParam.DAT")));
    struct Range { int group, number; double low, high; };
    // Each row is group, number and the bounds: 01-01 has to lie from 323 to 528, both included.
    const Range ranges[] = {{1, 1, 323.0, 528.0}, {8, 4, 700.0, 780.0}, {11, 14, 600.0, 800.0}};
    for (const int model : {408, 410, 415}) {
        CParamStore filled = store;
        ApplyModelDefaults(filled, table, model, true);
        for (const Range& r : ranges) {
            const ParamEntry* entry = filled.Entry(r.group, r.number);
            ASSERT_NE(entry, nullptr);
            // A text that is no number converts to 0, which is below every lower bound, so it
            // fails the range check too.
            const double value = entry->setValue.toDouble();
            EXPECT_TRUE(value >= r.low && value <= r.high) << model << " " << Code(r.group, r.number).toStdString() << " " << value;
            EXPECT_EQ(entry->defaultValue, entry->setValue);
        }
        EXPECT_EQ(filled.Entry(2, 4)->setValue, QStringLiteral("380.0")) << model;
        // Values that follow the capacity are not borrowed.
        EXPECT_EQ(filled.Entry(1, 5)->setValue, store.Entry(1, 5)->setValue) << model;
    }
    for (const int model : {1102, 1105, 1202, 1207}) {
        CParamStore filled = store;
        ApplyModelDefaults(filled, table, model, true);
        // Compared with the untouched store: for these models the call must leave the three
        // parameters as loaded.
        for (const Range& r : ranges)
            EXPECT_EQ(filled.Entry(r.group, r.number)->setValue, store.Entry(r.group, r.number)->setValue) << model;
    }
}

TEST_F(ShippedDataTest, MotorParameterListLoads)
{
    store.LoadMotorParams(BuildDir() + QStringLiteral("/K740MOTORPARAM.DAT"));
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(store.m_motorParams.empty());
    for (const MotorParam& p : store.m_motorParams) {
        EXPECT_EQ(p.code.size(), 5) << p.code.toStdString();
        // Splits the code around its third character: "01-05" gives group 1 and number 5, which
        // must exist in the definitions.
        EXPECT_NE(store.Entry(p.code.left(2).toInt(), p.code.mid(3).toInt()), nullptr) << p.code.toStdString();
    }
}
