/*
 * Checks the comparison of two value columns and the two ways it is put out. CompareColumns turns
 * a store into groups, which go to the text report, and flat rows, which are the form the printed
 * page takes. The first two tests share one small store whose entries each differ in a chosen way,
 * so every column pair gives a different set of three. The printout test makes its own rows and
 * draws on a canvas that just records the calls.
 */
#include "CompareColumns.h"
#include "CompareListing.h"
#include "TestEnv.h"

#include <QFile>
#include <QLine>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// present is set on every entry, so in the fixture store only the m_defined flags tell a real
// parameter from a placeholder.
ParamEntry EntryOf(const QString& codeAndName, const QString& def, const QString& set, const QString& read = {})
{
    ParamEntry e;
    e.codeAndName = codeAndName;
    e.defaultValue = def;
    e.setValue = set;
    e.readValue = read;
    e.present = 1;
    return e;
}

// Group 00 with a difference of decimals only, group 01 whose only difference is in a placeholder,
// and the simple group with one difference.
CParamStore FixtureStore()
{
    CParamStore store;
    // Starts with nothing defined; the entries that are to count are flagged one by one below.
    FillFlags(store.m_defined, 0);
    store.m_groups.resize(kGroupCount);
    for (int g = 0; g < kGroupCount; ++g)
        store.m_groups[size_t(g)].name = QStringLiteral("Group %1").arg(g);
    auto& g0 = store.m_groups[0].entries;
    // 00-00 differs just in the read value, 00-01 just in the decimals of the set value, and 00-02
    // in a trailing blank and an empty read value.
    g0 = {EntryOf(QStringLiteral("00-00 Control mode"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")),
          EntryOf(QStringLiteral("00-01 Upper limit"), QStringLiteral("50.0"), QStringLiteral("50.00"), QStringLiteral("50.0")),
          EntryOf(QStringLiteral("00-02 Lower limit"), QStringLiteral("1"), QStringLiteral("1 "), QString())};
    store.m_defined[0][0] = store.m_defined[0][1] = store.m_defined[0][2] = 1;
    auto& g1 = store.m_groups[1].entries;
    // 01-00 differs (1 against 2) but stays undefined, and 01-01 is defined but equal in all
    // columns. Group 1 must therefore be missing from every result.
    g1 = {EntryOf(QStringLiteral("01-00"), QStringLiteral("1"), QStringLiteral("2")),
          EntryOf(QStringLiteral("01-01 Voltage"), QStringLiteral("220.0"), QStringLiteral("220.0"), QStringLiteral("220.0"))};
    store.m_defined[1][1] = 1;
    auto& f = store.m_groups[kSimpleGroup].entries;
    // F00 fills index 0 so that F01 sits at index 1, where its flag is set. Its set and read
    // values are both 3, so it drops out when those two are compared.
    f = {EntryOf(QStringLiteral("F00"), {}, {}),
         EntryOf(QStringLiteral("F01 Frequency source"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("3"))};
    store.m_defined[kSimpleGroup][1] = 1;
    return store;
}

struct Drawn {
    ListingFont font;
    ListingAlign align;
    int x;
    int y;
    QString text;
};

// Keeps the calls in the order they are made; the printout test finds title, headings, rows and
// page number by position, so a change of drawing order shows up as a failure.
class RecordingCanvas : public IListingCanvas {
public:
    void Text(ListingFont font, ListingAlign align, int x, int y, const QString& text) override
    {
        texts.push_back({font, align, x, y, text});
    }
    void Line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
    std::vector<Drawn> texts;
    std::vector<QLine> lines;
};
} // namespace

class CompareColumnsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(CompareColumnsTest, TextsDifferByteForByte)
{
    const CParamStore store = FixtureStore();
    const CompareResult result = CompareColumns(store, kCompareDefaultSet);
    // Default against set finds 00-01, 00-02 and F01: three rows in two groups, as a group without
    // a difference is left out.
    ASSERT_EQ(result.groups.size(), 2u);
    EXPECT_EQ(result.groups[0].name, QStringLiteral("Group 0"));
    ASSERT_EQ(result.groups[0].entries.size(), 2u);
    EXPECT_EQ(result.groups[0].entries[0].codeAndName, QStringLiteral("00-01 Upper limit"));
    EXPECT_EQ(result.groups[0].entries[0].defaultValue, QStringLiteral("50.0"));
    EXPECT_EQ(result.groups[0].entries[0].setValue, QStringLiteral("50.00"));
    // The store holds 50.0 here, but the column that was not compared stays empty in the result.
    EXPECT_TRUE(result.groups[0].entries[0].readValue.isEmpty());
    EXPECT_EQ(result.groups[1].name, QStringLiteral("Group 14"));
    ASSERT_EQ(result.rows.size(), 3u);
    // The text "00-01 Upper limit" is cut at its first blank into code and name.
    EXPECT_EQ(result.rows[0].code, QStringLiteral("00-01"));
    EXPECT_EQ(result.rows[0].name, QStringLiteral("Upper limit"));
    EXPECT_EQ(result.rows[1].second, QStringLiteral("1 "));
    EXPECT_EQ(result.rows[2].code, QStringLiteral("F01"));
    EXPECT_EQ(result.rows[2].name, QStringLiteral("Frequency source"));

    // Against the read column: an empty read text differs from any other.
    const CompareResult read = CompareColumns(store, kCompareDefaultRead);
    // 00-00, 00-02 and F01 differ now; 00-01 has 50.0 in both columns and is gone.
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].code, QStringLiteral("00-00"));
    EXPECT_EQ(read.rows[1].code, QStringLiteral("00-02"));
    EXPECT_EQ(read.groups[0].entries[0].readValue, QStringLiteral("1"));
    EXPECT_TRUE(read.groups[0].entries[0].setValue.isEmpty());
    const CompareResult setRead = CompareColumns(store, kCompareSetRead);
    // 00-00, 00-01 and 00-02 remain. The row's first and second follow the pair compared, here set
    // and then read.
    ASSERT_EQ(setRead.rows.size(), 3u);
    EXPECT_EQ(setRead.rows[1].first, QStringLiteral("50.00"));
    EXPECT_EQ(setRead.rows[1].second, QStringLiteral("50.0"));
}

TEST_F(CompareColumnsTest, ReportBytes)
{
    const CParamStore store = FixtureStore();
    // The group name has a line of its own, then each entry gives code and name, first value and
    // second value parted by tabs. Values are written untouched, so the trailing blank of 00-02 is
    // kept.
    EXPECT_EQ(CompareReportBytes(CompareColumns(store, kCompareDefaultSet).groups, kCompareDefaultSet),
              QByteArray("Group 0\r\n00-01 Upper limit\t50.0\t50.00\r\n00-02 Lower limit\t1\t1 \r\n"
                         "Group 14\r\nF01 Frequency source\t0\t3\r\n"));
    // An empty read value leaves the line ending in its tab. Group 14 is absent, since F01 has 3
    // in both columns.
    EXPECT_EQ(CompareReportBytes(CompareColumns(store, kCompareSetRead).groups, kCompareSetRead),
              QByteArray("Group 0\r\n00-00 Control mode\t0\t1\r\n00-01 Upper limit\t50.00\t50.0\r\n"
                         "00-02 Lower limit\t1 \t\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    QString error;
    // No differences is not an error: the write succeeds and leaves an empty file.
    ASSERT_TRUE(WriteCompareReport(path, {}, kCompareDefaultSet, &error));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_EQ(empty.size(), 0);
    // A report that cannot be written says so and leaves nothing behind.
    const QString blocked = dir.filePath(QStringLiteral("missing/report.txt"));
    EXPECT_FALSE(WriteCompareReport(blocked, CompareColumns(store, 0).groups, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST_F(CompareColumnsTest, PrintoutPages)
{
    // A page holds 40 rows: 40 still fit on one, the 41st opens a second, and no rows need no
    // page.
    EXPECT_EQ(ComparePageCount(0), 0);
    EXPECT_EQ(ComparePageCount(40), 1);
    EXPECT_EQ(ComparePageCount(41), 2);
    std::vector<CompareRow> rows;
    for (int i = 0; i < 41; ++i)
        rows.push_back({QStringLiteral("  %1").arg(i), QStringLiteral("Name"), QStringLiteral("a"), QStringLiteral("b")});
    RecordingCanvas first;
    const int w = 4760;
    DrawComparePage(first, rows, kCompareDefaultRead, 1, w, 6800);
    ASSERT_FALSE(first.texts.empty());
    EXPECT_EQ(first.texts[0].text, QStringLiteral("Parameter Setting List"));
    // Positions are in integer arithmetic, multiplied before divided. With w = 4760 the title is
    // at 2530, the two value headings are at 3482 and 4407, and the page number is at 4230.
    EXPECT_EQ(first.texts[0].x, w / 2 + 150);
    EXPECT_EQ(first.texts[2].text, QStringLiteral("Default"));
    EXPECT_EQ(first.texts[2].x, 7 * w / 10 + 150);
    EXPECT_EQ(first.texts[3].text, QStringLiteral("Read Value"));
    EXPECT_EQ(first.texts[3].x, 10 * w / 11 + 80);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0], QLine(100, 275, w + 100, 275));
    // Title, three headings, 40 rows of three texts and the page number.
    ASSERT_EQ(first.texts.size(), 4u + 120u + 1u);
    // The row's code was "  0": its leading blanks are taken off before code and name are joined.
    EXPECT_EQ(first.texts[4].text, QStringLiteral("0 Name"));
    EXPECT_EQ(first.texts[4].y, 310);
    // Three texts per row after the four of the head, so index 121 starts the 40th row, at 310 +
    // 39 * 75 = 3235.
    EXPECT_EQ(first.texts[4 + 3 * 39].y, 310 + 39 * 75);
    EXPECT_EQ(first.texts.back().text, QStringLiteral("Page:1"));
    EXPECT_EQ(first.texts.back().x, 6 * w / 7 + 150);
    EXPECT_EQ(first.texts.back().y, 6800 - 160);
    RecordingCanvas second;
    DrawComparePage(second, rows, kCompareDefaultRead, 2, w, 6800);
    // Page 2 repeats the title and headings, then holds the one row left over, which starts again
    // at the top position.
    ASSERT_EQ(second.texts.size(), 4u + 3u + 1u);
    EXPECT_EQ(second.texts[4].text, QStringLiteral("40 Name"));
    EXPECT_EQ(second.texts[4].y, 310);
    EXPECT_EQ(second.texts.back().text, QStringLiteral("Page:2"));
}
