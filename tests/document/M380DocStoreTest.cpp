/*
 * Checks documents built directly, without a template: what construction loads, how the
 * initial-value table reaches the two value columns, and what remains when files are missing. Each
 * test makes the frame before the document, because the constructor takes the program directory,
 * model and base frequency from it. LoadInitTable is a separate step after construction, and
 * m_applyInitToSetValues decides whether it also writes the set values.
 */
#include "DocTestEnv.h"
#include "M380Doc.h"
#include "MessageRecorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class M380DocStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(M380DocStoreTest, ConstructionFillsTheStore)
{
    ScopedFrame scope;
    scope.frame.m_baseFrequency = 1;
    scope.frame.m_projectModel = 402;
    scope.frame.m_projectModelName = QStringLiteral("K740-402-Hxx");
    CM380Doc doc;
    ASSERT_EQ(doc.m_groups.size(), 15u);
    EXPECT_EQ(doc.m_groups[0].name, QStringLiteral("Basic"));
    EXPECT_EQ(doc.m_groups[kSimpleGroup].name, QStringLiteral("Simple Group"));
    // Group 0 runs from 0 to 12, which makes 13 entries. Undefined numbers in between, such as 1,
    // still take a place but have 0 in m_defined.
    EXPECT_EQ(doc.m_groups[0].entries.size(), 13u);
    EXPECT_EQ(doc.m_defined[0][11], 1);
    EXPECT_EQ(doc.m_defined[0][1], 0);
    EXPECT_EQ(doc.m_motorParams.size(), 2u);
    EXPECT_EQ(doc.m_motorParams[1].code, QStringLiteral("02-01"));
    EXPECT_EQ(doc.m_applyInitToSetValues, 1);
    EXPECT_EQ(doc.m_driveVersion, 0.0f);
    // The constructor applies the base-frequency values but does not load this table.
    EXPECT_TRUE(doc.m_initTable.empty());
    for (const ParamGroup& g : doc.m_groups)
        for (const ParamEntry& e : g.entries)
            EXPECT_TRUE(e.readValue.isEmpty()) << e.codeAndName.toStdString();
    for (int g = 0; g < kGroupCount; ++g)
        for (int n = 0; n < kParamsPerGroup; ++n) {
            EXPECT_EQ(doc.m_changed[g][n], 0);
            EXPECT_EQ(doc.m_savedPresent[g][n], 0);
        }
    // Both columns of the 60 Hz values, 02-06 included.
    EXPECT_EQ(doc.Entry(2, 3)->setValue, QStringLiteral("1715"));
    EXPECT_EQ(doc.Entry(2, 6)->setValue, QStringLiteral("60.0"));
    EXPECT_EQ(doc.Entry(13, 0)->defaultValue, QStringLiteral("402"));
    // A group ends at its highest defined number.
    EXPECT_EQ(doc.Entry(0, 13), nullptr);
}

TEST_F(M380DocStoreTest, InitTableGoesToTheColumnsTheFlagNames)
{
    ScopedFrame scope;
    scope.frame.m_projectModel = 405;
    CM380Doc doc;
    doc.LoadInitTable(FixtureDir() + QStringLiteral("IntialParam.DAT"));
    EXPECT_EQ(doc.m_initTable.size(), 22u);
    EXPECT_EQ(doc.Entry(1, 1)->defaultValue, QStringLiteral("r0c26"));
    EXPECT_EQ(doc.Entry(1, 1)->setValue, QStringLiteral("r0c26"));
    EXPECT_EQ(doc.Entry(8, 1)->setValue, QStringLiteral("r18c15"));

    doc.m_applyInitToSetValues = 0;
    // With the flag at 0, the second load moves the factory value to column 17 of model 201, while
    // the set value keeps r0c26 from the first load.
    scope.frame.m_projectModel = 201;
    doc.LoadInitTable(FixtureDir() + QStringLiteral("IntialParam.DAT"));
    EXPECT_EQ(doc.Entry(1, 1)->defaultValue, QStringLiteral("r0c17"));
    EXPECT_EQ(doc.Entry(1, 1)->setValue, QStringLiteral("r0c26"));
}

TEST_F(M380DocStoreTest, MissingInitTableIsReportedEveryTime)
{
    ScopedFrame scope;
    CM380Doc doc;
    doc.LoadInitTable(FixtureDir() + QStringLiteral("IntialParam.DAT"));
    MessageRecorder messages;
    doc.LoadInitTable(FixtureDir() + QStringLiteral("missing.DAT"));
    doc.LoadInitTable(FixtureDir() + QStringLiteral("missing.DAT"));
    EXPECT_EQ(messages.Texts(), (QStringList{QStringLiteral("Can't open the file!"), QStringLiteral("Can't open the file!")}));
    // A failed load empties the table but does not undo the values already written; r0c15 is left
    // from the successful load.
    EXPECT_TRUE(doc.m_initTable.empty());
    EXPECT_EQ(doc.Entry(1, 1)->defaultValue, QStringLiteral("r0c15"));
}

TEST_F(M380DocStoreTest, MissingDefinitionFilesLeaveAnEmptyStore)
{
    QTemporaryDir dir;
    ScopedFrame scope(dir.path() + QLatin1Char('/'));
    // Created before the document, so messages from the constructor would be caught as well.
    MessageRecorder messages;
    CM380Doc doc;
    EXPECT_TRUE(doc.m_groups.empty());
    EXPECT_TRUE(doc.m_motorParams.empty());
    // Both calls must cope with a store that has no groups and change nothing.
    doc.ApplyBaseFrequencyDefaults();
    doc.ApplyModelDefaults();
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(M380DocStoreTest, ReloadOfDefinitionsStartsOver)
{
    ScopedFrame scope;
    CM380Doc doc;
    doc.m_savedPresent[3][4] = 1;
    doc.Entry(0, 0)->readValue = QStringLiteral("7");
    // Loading again discards everything held for the entries, the presence marks included.
    doc.LoadParamDefinitions(FixtureDir() + QStringLiteral("PARAM.DAT"));
    EXPECT_EQ(doc.m_savedPresent[3][4], 0);
    EXPECT_TRUE(doc.Entry(0, 0)->readValue.isEmpty());
    EXPECT_EQ(doc.Entry(0, 0)->setValue, QStringLiteral("s00-00"));
}

TEST_F(M380DocStoreTest, CurrentDocumentIsClearedWithItsDocument)
{
    ScopedFrame scope;
    {
        CM380Doc doc;
        g_pCurrentDoc = &doc;
    }
    EXPECT_EQ(g_pCurrentDoc, nullptr);
}
