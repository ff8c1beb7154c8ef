/*
 * Checks the functions that turn the initial-value file into rows and write model and
 * base-frequency values into a parameter store. The text is split into rows, a row is found by its
 * position, the model picks the column, and the cell goes to the factory column and, on request,
 * to the set column. Fixture texts name their own source: r5c26 is a table cell, while d02-01 and
 * s02-01 are the definition file's factory and set values. An expected text therefore shows where
 * a value came from.
 */
#include "DefaultTableRows.h"
#include "DocTestEnv.h"
#include "ModelDefaults.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList Values(const InitRow& row)
{
    return QStringList(row.values.begin(), row.values.end());
}

// Returns a newly loaded store on each call, so no case sees values written by an earlier one.
CParamStore FixtureStore()
{
    CParamStore store;
    store.LoadParamDefinitions(FixtureDir() + QStringLiteral("PARAM.DAT"));
    return store;
}

QString Code(int group, int number)
{
    // Builds the code as it appears in the fixture's texts: F11 in the simple group, 02-03 in any
    // other.
    return group == kSimpleGroup ? QString::asprintf("F%02d", number) : QString::asprintf("%02d-%02d", group, number);
}
} // namespace

class ModelDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestResources());
        table = ParseInitTable(ReadFixture(QStringLiteral("IntialParam.DAT")));
        ASSERT_EQ(table.size(), 22u);
    }

    std::vector<InitRow> table;
};

TEST_F(ModelDefaultsTest, ParsesRows)
{
    // A colon ends a name and a comma ends a value. Text after the last separator becomes a value
    // only if it is not empty, so "a,b," gives two values but "a,,b" gives three. With several
    // colons the last name wins: "a:b:c,d" is named b.
    const struct {
        const char* line;
        const char* name;
        QStringList values;
    } cases[] = {
        {"row0:a,b,c", "row0", {"a", "b", "c"}},
        {"n:a,,b", "n", {"a", "", "b"}},
        {"n:a,b,", "n", {"a", "b"}},
        {"n:", "n", {}},
        {"n: a , b", "n", {" a ", " b"}},
        {"a:b:c,d", "b", {"c", "d"}},
        {"x,y:z", "y", {"x", "z"}},
        {",", "old", {""}},
        {"", "old", {}},
        {"1,2", "old", {"1", "2"}},
    };
    for (const auto& c : cases) {
        InitRow row;
        // The name is preset to show that a line without a colon leaves it alone.
        row.name = QStringLiteral("old");
        EXPECT_EQ(ParseInitRow(QString::fromLatin1(c.line), row), 1);
        EXPECT_EQ(row.name, QLatin1String(c.name)) << c.line;
        EXPECT_EQ(Values(row), c.values) << c.line;
    }
}

TEST_F(ModelDefaultsTest, TableEndsAtEndLine)
{
    // END stops the table with leading blanks or a carriage return around it, but not with a
    // trailing space, in lower case or as part of a longer word; those lines count as rows. Empty
    // lines count too, so "a:1\n\nb:2" gives 3.
    const struct {
        QByteArray file;
        size_t rows;
    } cases[] = {
        {"a:1\nEND\nb:2\n", 1},  {"a:1\n  END\nb:2\n", 1}, {"a:1\n\tEND\r\nb:2\n", 1}, {"a:1\nEND \nb:2\n", 3},
        {"a:1\nend\nb:2\n", 3},  {"a:1\nENDX\n", 2},       {"a:1\n\nb:2", 3},          {"", 0},
        {"END\na:1\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInitTable(c.file).size(), c.rows) << c.file.toStdString();
}

TEST_F(ModelDefaultsTest, RowsKeepTheirPlaceAndName)
{
    const std::vector<InitRow> rows = ParseInitTable("a:1,2\r\n\n3,4\nb:\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Values(rows[0]), (QStringList{"1", "2"}));
    EXPECT_TRUE(rows[1].values.empty());
    // A line without a colon carries the last name forward, here past the empty row in between.
    EXPECT_EQ(rows[2].name, QStringLiteral("a"));
    EXPECT_EQ(Values(rows[2]), (QStringList{"3", "4"}));
    EXPECT_EQ(rows[3].name, QStringLiteral("b"));
    EXPECT_TRUE(rows[3].values.empty());
}

TEST_F(ModelDefaultsTest, ModelsTakeTheirColumns)
{
    // Each model has two columns, and the row's columnA flag picks one. For model 402, a row gives
    // column 24 if the flag is set and column 13 if not.
    const struct {
        int model;
        int columnA;
        int columnB;
    } cases[] = {{1205, 15, 4}, {201, 17, 6},  {202, 18, 7},  {203, 19, 8},
                 {401, 23, 12}, {402, 24, 13}, {403, 25, 14}, {405, 26, 15}};
    for (const auto& c : cases) {
        for (const bool toSet : {true, false}) {
            CParamStore store = FixtureStore();
            ApplyModelDefaults(store, table, c.model, toSet);
            for (const UsedRow& r : kUsedRows) {
                const ParamEntry* e = store.Entry(r.group, r.number);
                ASSERT_NE(e, nullptr) << Code(r.group, r.number).toStdString();
                const QString expected = QString::asprintf("r%dc%d", r.row, r.columnA ? c.columnA : c.columnB);
                EXPECT_EQ(e->defaultValue, expected) << c.model << " " << Code(r.group, r.number).toStdString();
                // Without toSet the set column must still hold the definition file's text.
                EXPECT_EQ(e->setValue, toSet ? expected : QLatin1Char('s') + Code(r.group, r.number))
                    << c.model << " " << Code(r.group, r.number).toStdString();
            }
        }
    }
}

TEST_F(ModelDefaultsTest, ModelsWithoutColumnsKeepTheDefinitionValues)
{
    // These codes have no columns in the table, so both value columns keep their definition texts
    // instead of taking some other model's.
    for (const int model : {1102, 1105, 1202, 1207, 0, -1}) {
        CParamStore store = FixtureStore();
        ApplyModelDefaults(store, table, model, true);
        for (const UsedRow& r : kUsedRows) {
            const ParamEntry* e = store.Entry(r.group, r.number);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->defaultValue, QLatin1Char('d') + Code(r.group, r.number)) << model;
            EXPECT_EQ(e->setValue, QLatin1Char('s') + Code(r.group, r.number)) << model;
        }
    }
}

TEST_F(ModelDefaultsTest, EmptyLineShiftsLaterRows)
{
    QByteArray file = ReadFixture(QStringLiteral("IntialParam.DAT"));
    // Rows are found by position, not by name. The added line becomes row 5 and moves the old row
    // 5 to place 6, so entry 02-04, which reads place 6, now gets r5c26.
    file.insert(file.indexOf("row5:"), "\n");
    const std::vector<InitRow> shifted = ParseInitTable(file);
    CParamStore store = FixtureStore();
    ApplyModelDefaults(store, shifted, 405, false);
    EXPECT_EQ(store.Entry(2, 0)->defaultValue, QStringLiteral("r4c26"));
    EXPECT_EQ(store.Entry(2, 1)->defaultValue, QStringLiteral("d02-01"));   // the empty row has no values
    EXPECT_EQ(store.Entry(2, 4)->defaultValue, QStringLiteral("r5c26"));
    EXPECT_EQ(store.Entry(kSimpleGroup, 11)->defaultValue, QStringLiteral("r20c26"));
}

TEST_F(ModelDefaultsTest, ShortTableAndShortRowsChangeOnlyWhatTheyHold)
{
    std::vector<InitRow> shortTable(table.begin(), table.begin() + 10);
    // Resizing to 26 keeps columns 0 to 25, so column 26 of model 405 is absent and 01-01 keeps
    // its definition value.
    shortTable[0].values.resize(26);   // no column 26
    // Sixteen values end at column 15, which is the one 01-14 reads for model 405, so it is still
    // filled.
    shortTable[9].values.resize(16);   // column 15 is the last one
    CParamStore store = FixtureStore();
    ApplyModelDefaults(store, shortTable, 405, true);
    EXPECT_EQ(store.Entry(1, 1)->defaultValue, QStringLiteral("d01-01"));
    EXPECT_EQ(store.Entry(1, 5)->defaultValue, QStringLiteral("r1c26"));
    EXPECT_EQ(store.Entry(1, 14)->defaultValue, QStringLiteral("r9c15"));
    EXPECT_EQ(store.Entry(2, 5)->defaultValue, QStringLiteral("d02-05"));
    // The row for F11 lies beyond the ten rows kept, so this entry is left alone.
    EXPECT_EQ(store.Entry(kSimpleGroup, 11)->defaultValue, QStringLiteral("dF11"));

    CParamStore empty;
    ApplyModelDefaults(empty, table, 405, true);
    EXPECT_TRUE(empty.m_groups.empty());
}

TEST_F(ModelDefaultsTest, BaseFrequencyValues)
{
    const struct {
        int group;
        int number;
        const char* at50Hz;
        const char* at60Hz;
    } fixed[] = {{0, 11, "50.00", "60.00"}, {0, 12, "50.00", "60.00"}, {1, 0, "1", "4"},      {1, 2, "50.00", "60.00"},
                 {1, 4, "2.50", "3.00"},    {1, 6, "2.50", "3.00"},    {1, 8, "1.30", "1.50"}, {12, 3, "1500", "1800"}};
    // Flag 0 selects the 50 Hz values and 1 the 60 Hz values; all decides whether the set column
    // is written along with the factory column.
    for (const int flag : {0, 1}) {
        for (const bool all : {false, true}) {
            CParamStore store = FixtureStore();
            ApplyBaseFrequencyDefaults(store, 1205, QStringLiteral("K740-2P5-Hxx"), flag, all);
            for (const auto& f : fixed) {
                const ParamEntry* e = store.Entry(f.group, f.number);
                const QString value = QLatin1String(flag ? f.at60Hz : f.at50Hz);
                EXPECT_EQ(e->defaultValue, value) << Code(f.group, f.number).toStdString();
                EXPECT_EQ(e->setValue, all ? value : QLatin1Char('s') + Code(f.group, f.number));
            }
            const ParamEntry* capacity = store.Entry(13, 0);
            // The capacity is the middle part of the model name, here 2P5, and not the numeric
            // code 1205.
            EXPECT_EQ(capacity->defaultValue, QStringLiteral("2P5"));
            EXPECT_EQ(capacity->setValue, all ? QStringLiteral("2P5") : QStringLiteral("s13-00"));
            const ParamEntry* accel = store.Entry(2, 6);
            const QString both = flag ? QStringLiteral("60.0") : QStringLiteral("50.0");
            // Unlike the entries above, 02-06 is skipped altogether when all is false, so even its
            // factory value stays d02-06.
            EXPECT_EQ(accel->defaultValue, all ? both : QStringLiteral("d02-06")) << flag << all;
            EXPECT_EQ(accel->setValue, all ? both : QStringLiteral("s02-06")) << flag << all;
        }
    }
}

TEST_F(ModelDefaultsTest, RatedSpeedByModel)
{
    // An expected text starting with d marks a model without a rated speed of its own, whose entry
    // must stay as the definition file gave it.
    const struct {
        int model;
        const char* at50Hz;
        const char* at60Hz;
    } cases[] = {{1205, "1430", "1710"}, {201, "1430", "1710"},   {401, "1430", "1710"},  {202, "1430", "1715"},
                 {402, "1430", "1715"},  {203, "1455", "1735"},   {403, "1455", "1735"},  {405, "1445", "1745"},
                 {1102, "d02-03", "d02-03"}, {210, "d02-03", "d02-03"}, {0, "d02-03", "d02-03"}};
    for (const auto& c : cases) {
        for (const int flag : {0, 1}) {
            CParamStore store = FixtureStore();
            ApplyBaseFrequencyDefaults(store, c.model, QString(), flag, true);
            const char* expected = flag ? c.at60Hz : c.at50Hz;
            EXPECT_EQ(store.Entry(2, 3)->defaultValue, QLatin1String(expected)) << c.model << " flag " << flag;
            // For those models the set column keeps its own text s02-03, which differs from the
            // factory text, so it needs a separate expectation.
            const bool unchanged = expected[0] == 'd';
            EXPECT_EQ(store.Entry(2, 3)->setValue, unchanged ? QStringLiteral("s02-03") : QLatin1String(expected));
        }
    }
}

TEST_F(ModelDefaultsTest, CapacityAndUnknownFlag)
{
    CParamStore store = FixtureStore();
    ApplyBaseFrequencyDefaults(store, 405, QStringLiteral("K740-405-Hxx"), 0, false);
    EXPECT_EQ(store.Entry(13, 0)->defaultValue, QStringLiteral("405"));
    // The name is matched with regard to case. A name that does not match clears the capacity,
    // rather than leaving the 405 from the call before.
    ApplyBaseFrequencyDefaults(store, 405, QStringLiteral("k740-405-hxx"), 0, false);
    EXPECT_EQ(store.Entry(13, 0)->defaultValue, QString());

    const CParamStore before = FixtureStore();
    // A flag other than 0 or 1 must change nothing at all, the capacity included, so each entry is
    // compared with a freshly loaded store.
    for (const int flag : {2, -1}) {
        CParamStore untouched = FixtureStore();
        ApplyBaseFrequencyDefaults(untouched, 1205, QStringLiteral("K740-2P5-Hxx"), flag, true);
        for (size_t g = 0; g < before.m_groups.size(); ++g)
            for (size_t n = 0; n < before.m_groups[g].entries.size(); ++n) {
                EXPECT_EQ(untouched.m_groups[g].entries[n].defaultValue, before.m_groups[g].entries[n].defaultValue);
                EXPECT_EQ(untouched.m_groups[g].entries[n].setValue, before.m_groups[g].entries[n].setValue);
            }
    }

    CParamStore empty;
    ApplyBaseFrequencyDefaults(empty, 1205, QStringLiteral("K740-2P5-Hxx"), 1, true);
    EXPECT_TRUE(empty.m_groups.empty());
}
