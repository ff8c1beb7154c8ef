/*
 * Checks the mapping between the rows of a parameter list and the groups and parameters behind
 * them, in both directions. A small store is parsed from text and then queried with a current
 * group, where -1 asks for the all-groups display and 0 or above for one group alone. RowTarget
 * turns a row into a target, while HeaderRow and HeaderRows give the rows of the group headers.
 * The last test runs the same functions on the built PARAM.DAT and feeds the header rows back
 * through RowTarget.
 */
#include "DefinitionFiles.h"
#include "ParamListRows.h"
#include "TestEnv.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Three shown groups with gaps in their numbering (the second group without any parameter) and a
// last group, which the all-groups display leaves out as it does the simple group.
CParamStore StoreWithGaps()
{
    CParamStore store;
    // The flags start at 0, so whatever is set afterwards comes from the parsed text.
    FillFlags(store.m_defined, 0);
    // A group's "NN#name" line follows its parameters. The jump from 00-00 to 00-03 and 00-05
    // makes position and number differ: number 3 sits at position 1.
    ParseParamDefinitions("00-00 a@1$1*\n00-03 b@2$2*\n00-05 c@3$3*\n00#G0\n"
                          "01#G1\n"
                          "02-02 d@4$4*\n02#G2\n"
                          "03-01 e@5$5*\n03#Last\n",
                          store.m_groups, store.m_defined);
    return store;
}

// "h<group>" for a header row, "<group>:<position>/<number>" for a parameter, "-" for no row.
QString Describe(const ListRowTarget& t)
{
    // This test has to come first, or a target without a group could be printed as the header
    // "h-1".
    if (t.group < 0)
        return QStringLiteral("-");
    if (!t.IsParameter())
        return QStringLiteral("h%1").arg(t.group);
    return QStringLiteral("%1:%2/%3").arg(t.group).arg(t.position).arg(t.number);
}

QString RowsOf(const CParamStore& store, int currentGroup, int rows)
{
    // Starting at -1 adds the row before the list, so rows = 8 gives nine parts.
    QStringList parts;
    for (int row = -1; row < rows; ++row)
        parts << Describe(RowTarget(store, currentGroup, row));
    return parts.join(QLatin1Char(' '));
}
} // namespace

class ParamListRowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(ParamListRowsTest, ListedNumbersSkipThePlaceholders)
{
    const CParamStore store = StoreWithGaps();
    ASSERT_EQ(store.m_groups.size(), 4u);
    EXPECT_EQ(ListedNumbers(store, 0), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(ListedNumbers(store, 1), std::vector<int>{});
    EXPECT_EQ(ListedNumbers(store, 2), std::vector<int>{2});
    EXPECT_EQ(ListedNumbers(store, 3), std::vector<int>{1});
    EXPECT_EQ(ListedNumbers(store, 4), std::vector<int>{});
    EXPECT_EQ(ListedNumbers(store, -1), std::vector<int>{});
}

TEST_F(ParamListRowsTest, RowsStandForTheListedParameters)
{
    const CParamStore store = StoreWithGaps();
    const struct {
        const char* name;
        int currentGroup;
        int rows;
        const char* expected;   // rows -1 to rows-1
    } cases[] = {
        {"all groups", -1, 8, "- h0 0:0/0 0:1/3 0:2/5 h1 h2 2:0/2 -"},
        {"one group", 0, 5, "- h0 0:0/0 0:1/3 0:2/5 -"},
        {"empty group", 1, 2, "- h1 -"},
        {"last group alone", 3, 3, "- h3 3:0/1 -"},
        {"group the store lacks", 14, 2, "- - -"},
        {"other negative group", -2, 2, "- - -"},
    };
    // Group 3 has rows when it is chosen alone, though the -1 case ends after group 2.
    for (const auto& c : cases)
        EXPECT_EQ(RowsOf(store, c.currentGroup, c.rows), QString::fromLatin1(c.expected)) << c.name;
}

TEST_F(ParamListRowsTest, HeaderRowsFollowTheListedCounts)
{
    const CParamStore store = StoreWithGaps();
    // Group 0 takes a header and three parameters, rows 0 to 3, so the next header is at 4. Group
    // 1 has nothing but its header, which puts group 2 at 5.
    EXPECT_EQ(HeaderRows(store, -1), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(HeaderRow(store, -1, 2), 5);
    // The simple group has no rows in the all-groups display.
    EXPECT_EQ(HeaderRow(store, -1, 3), -1);
    EXPECT_EQ(HeaderRow(store, 2, 2), 0);
    EXPECT_EQ(HeaderRow(store, 2, 0), -1);
    EXPECT_EQ(HeaderRows(store, 2), std::vector<int>{0});
    EXPECT_EQ(HeaderRows(store, -2), std::vector<int>{});
}

TEST_F(ParamListRowsTest, ShippedDefinitionsListEveryGroupOnce)
{
    CParamStore store;
    store.LoadParamDefinitions(BuildDir() + QStringLiteral("/PARAM.DAT"));
    ASSERT_EQ(store.m_groups.size(), size_t(kGroupCount));
    EXPECT_EQ(ShownGroups(store, -1).size(), 14u);
    const std::vector<int> headers = HeaderRows(store, -1);
    ASSERT_EQ(headers.size(), 14u);
    // Going back through RowTarget shows that both functions agree and that the headers stand in
    // group order.
    for (size_t g = 0; g < headers.size(); ++g)
        EXPECT_EQ(RowTarget(store, -1, headers[g]).group, static_cast<int>(g));
}
