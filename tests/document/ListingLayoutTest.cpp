/*
 * Checks the layout of the printed parameter list by drawing it on a canvas that records the
 * calls. StoreOf builds a store with numbered entries, DrawPage makes the drawing calls for one
 * page, and the tests then look up texts and compare their positions. Rows are numbered through
 * the whole list, with one row for each group and one for each defined entry. Every group is
 * offered to every page, and the drawing code leaves out the rows that belong elsewhere.
 */
#include "ListingLayout.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {
// Holds either a text or a line. For a line, font and align are only fillers, so line has to be
// checked before they are read.
struct Drawn {
    bool line = false;
    ListingFont font = ListingFont::Row;
    ListingAlign align = ListingAlign::LeftTop;
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    QString text;
};

class RecordingCanvas : public IListingCanvas {
public:
    void Text(ListingFont font, ListingAlign align, int x, int y, const QString& text) override
    {
        items.push_back({false, font, align, x, y, 0, 0, text});
    }
    void Line(int x1, int y1, int x2, int y2) override { items.push_back({true, ListingFont::Row, ListingAlign::LeftTop, x1, y1, x2, y2, {}}); }

    // Gives the first match in drawing order, or null if the text was not drawn. The pointer goes
    // into items and is valid only until something more is drawn.
    const Drawn* FindText(const QString& text) const
    {
        for (const Drawn& d : items)
            if (!d.line && d.text == text)
                return &d;
        return nullptr;
    }
    // Keeps the drawing order, so that a test can compare whole sequences. Lines are left out
    // first because they carry the Row font as a filler.
    std::vector<QString> RowTexts() const
    {
        std::vector<QString> texts;
        for (const Drawn& d : items)
            if (!d.line && d.font == ListingFont::Row)
                texts.push_back(d.text);
        return texts;
    }
    std::vector<Drawn> items;
};

// A store of the given groups, each with that many entries, all defined.
CParamStore StoreOf(const std::vector<int>& entriesPerGroup)
{
    CParamStore store;
    FillFlags(store.m_defined, 0);
    for (size_t g = 0; g < entriesPerGroup.size(); ++g) {
        ParamGroup group;
        group.name = QStringLiteral("G%1").arg(g);
        for (int n = 0; n < entriesPerGroup[g]; ++n) {
            ParamEntry entry;
            entry.codeAndName = QString::asprintf("%02d-%02d Name", int(g), n);
            // The values repeat in every group, so looking up "d1" finds the first group that has
            // it on the page.
            entry.defaultValue = QStringLiteral("d%1").arg(n);
            entry.setValue = QStringLiteral("s%1").arg(n);
            group.entries.push_back(entry);
            // This flag, not the presence of the entry, gives the parameter its row.
            store.m_defined[g][n] = 1;
        }
        store.m_groups.push_back(group);
    }
    return store;
}

RecordingCanvas DrawPage(const CParamStore& store, int page, int height = 2870)
{
    RecordingCanvas canvas;
    // Sizes are in tenths of a millimetre: 2870 is a printable height of 287 mm.
    const ListingPage listingPage{page, 2000, height};
    if (page == 1)
        DrawListingTitleBlock(canvas, listingPage, {QStringLiteral("Parameter Setting List"), QString(), QString()});
    // Headings depend on the number of rows in the whole store, so a page without rows gets none.
    if (ListingPageHasRows(CountListingRows(store), page))
        DrawListingHeadings(canvas, listingPage);
    for (int g = 0; g < int(store.m_groups.size()); ++g)
        DrawListingGroup(canvas, store, g, listingPage);
    return canvas;
}
} // namespace

class ListingLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestResources()); }
};

TEST_F(ListingLayoutTest, PagesHoldThirtyThenThirtyFiveRows)
{
    // The first page takes rows 0 to 29 and each later one 35 more, so 65 rows fill two pages and
    // the 66th opens a third. An empty list still has one page.
    for (const auto& [rows, pages] : {std::pair{0, 1}, {29, 1}, {30, 1}, {31, 2}, {65, 2}, {66, 3}, {100, 3}, {101, 4}})
        EXPECT_EQ(ListingPageCount(rows), pages) << rows;
    EXPECT_TRUE(ListingRowOnPage(29, 1));
    EXPECT_FALSE(ListingRowOnPage(30, 1));
    EXPECT_TRUE(ListingRowOnPage(30, 2));
    EXPECT_TRUE(ListingRowOnPage(64, 2));
    EXPECT_FALSE(ListingRowOnPage(65, 2));
    EXPECT_TRUE(ListingRowOnPage(65, 3));
    EXPECT_TRUE(ListingPageHasRows(31, 2));
    EXPECT_FALSE(ListingPageHasRows(30, 2));
    EXPECT_FALSE(ListingPageHasRows(0, 1));
    // A4 with a 287 mm printable height.
    EXPECT_EQ(PageConstantsOf({1, 2000, 2870}).rowHeight, 70);
    EXPECT_EQ(PageConstantsOf({2, 2000, 2870}).rowHeight, 67);
    EXPECT_EQ(PageConstantsOf({3, 2000, 2870}).firstRow, 65);
}

TEST_F(ListingLayoutTest, RowsCountDefinedEntriesAndEveryGroup)
{
    CParamStore store = StoreOf({3, 0, 4});
    // Three group rows, one of them for the empty group, plus 3 and 4 entries.
    EXPECT_EQ(CountListingRows(store), 3 + 3 + 4);
    // An undefined entry takes no row and leaves no gap.
    store.m_defined[0][1] = 0;
    EXPECT_EQ(CountListingRows(store), 3 + 2 + 4);
    const RecordingCanvas page = DrawPage(store, 1);
    // Only the start of the page is compared; the fatal size check keeps the iterator range below
    // inside texts.
    const std::vector<QString> expected{QStringLiteral("[G0]"),    QStringLiteral("00-00 Name"), QStringLiteral("d0"),
                                        QStringLiteral("s0"),      QStringLiteral("00-02 Name"), QStringLiteral("d2"),
                                        QStringLiteral("s2"),      QStringLiteral("[G1]"),       QStringLiteral("[G2]"),
                                        QStringLiteral("02-00 Name")};
    const std::vector<QString> texts = page.RowTexts();
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(std::vector<QString>(texts.begin(), texts.begin() + long(expected.size())), expected);
    // 00-02 is row 2, the empty group's row 3 and group 2's row 4, one row height apart.
    EXPECT_EQ(page.FindText(QStringLiteral("00-02 Name"))->y, 550 + 2 * 70);
    EXPECT_EQ(page.FindText(QStringLiteral("[G1]"))->y, 550 + 3 * 70);
    EXPECT_EQ(page.FindText(QStringLiteral("[G2]"))->y, 550 + 4 * 70);
}

TEST_F(ListingLayoutTest, FirstPagePositions)
{
    const RecordingCanvas page = DrawPage(StoreOf({2}), 1);
    const Drawn* title = page.FindText(QStringLiteral("Parameter Setting List"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->align, ListingAlign::CentreTop);
    EXPECT_EQ(title->font, ListingFont::Title);
    // The text is taken as 22 characters of 20 units each, which gives x = (2000 - 440) / 2 = 780.
    EXPECT_EQ(title->x, (2000 - 20 * 22) / 2);
    EXPECT_EQ(title->y, 120);
    // The rule under the title is the first thing drawn.
    EXPECT_EQ(page.items.front().line, true);
    EXPECT_EQ(page.items.front().y, 200);
    EXPECT_EQ(page.items.front().x2, 2000);
    const Drawn* department = page.FindText(QStringLiteral("Department:"));
    ASSERT_TRUE(department);
    EXPECT_EQ(department->x, 50);
    EXPECT_EQ(department->y, 280);
    const Drawn* name = page.FindText(QStringLiteral("Name:"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->x, 1200);
    const Drawn* heading = page.FindText(QStringLiteral("Parameter Name"));
    ASSERT_TRUE(heading);
    // One row height below 400, less 70, which is 400 on this page; the second page uses 150 in
    // place of 400.
    EXPECT_EQ(heading->y, 70 + 400 - 70);
    EXPECT_EQ(page.FindText(QStringLiteral("Default"))->x, 6 * 200 + 25);
    EXPECT_EQ(page.FindText(QStringLiteral("Set Value"))->x, 1600);
    const Drawn* code = page.FindText(QStringLiteral("00-01 Name"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->x, 100);
    // The group row is row 0 and 00-00 is row 1, so 00-01 is row 2 at 690.
    EXPECT_EQ(code->y, 550 + 2 * 70);
    EXPECT_EQ(page.FindText(QStringLiteral("d1"))->x, 1400);
    EXPECT_EQ(page.FindText(QStringLiteral("s1"))->x, 17 * 100 + 20);
    // Only the two rules are lines.
    for (const Drawn& d : page.items) {
        if (d.line) {
            EXPECT_TRUE(d.y == 200 || d.y == 470) << d.y;
        }
    }

    RecordingCanvas footer;
    DrawListingFooter(footer, {12, 2000, 2870}, QStringLiteral("Date:03-04"), QStringLiteral("Time:09:05:07"));
    // The footer is placed from the bottom edge: 200 and 140 units above a height of 2870.
    EXPECT_EQ(footer.FindText(QStringLiteral("Date:03-04"))->y, 2670);
    EXPECT_EQ(footer.FindText(QStringLiteral("Time:09:05:07"))->y, 2730);
    EXPECT_EQ(footer.FindText(QStringLiteral("Page:"))->x, 1500);
    EXPECT_EQ(footer.FindText(QStringLiteral("12"))->x, 1650);
}

TEST_F(ListingLayoutTest, GroupContinuesOnTheNextPageWithoutASecondGroupRow)
{
    // Group 1 has its group row at 25 and runs to row 40.
    const CParamStore store = StoreOf({24, 15});
    const RecordingCanvas second = DrawPage(store, 2);
    EXPECT_FALSE(second.FindText(QStringLiteral("[G1]")));
    EXPECT_FALSE(second.FindText(QStringLiteral("Parameter Setting List")));
    // Row 30 is group 1's fifth entry, at the top of page 2.
    const Drawn* top = second.FindText(QStringLiteral("01-04 Name"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->y, 300);
    // Later pages have a row height of 67 instead of 70, and their first row is at 300 instead of
    // 550.
    EXPECT_EQ(second.FindText(QStringLiteral("01-05 Name"))->y, 300 + 67);
    EXPECT_EQ(second.FindText(QStringLiteral("Parameter Name"))->y, 67 + 150 - 70);
    const RecordingCanvas first = DrawPage(store, 1);
    EXPECT_TRUE(first.FindText(QStringLiteral("[G1]")));
    // Entry 01-03 is row 29, the last one of page 1, so the group is split without a row lost or
    // repeated.
    EXPECT_TRUE(first.FindText(QStringLiteral("01-03 Name")));
    EXPECT_FALSE(first.FindText(QStringLiteral("01-04 Name")));
}

TEST_F(ListingLayoutTest, TextOf1015LosesSevenBytesFromOffset73)
{
    // Ten empty groups take rows 0 to 9 and group 10 takes row 10, so 10-15 is row 26 and still on
    // page 1.
    CParamStore store = StoreOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16});
    QString text = QStringLiteral("10-15 ");
    // The letters follow the position, so neighbouring characters differ and a cut at another
    // offset would give another text.
    while (text.size() < 90)
        text += QLatin1Char(char('a' + text.size() % 26));
    store.m_groups[10].entries[15].codeAndName = text;
    // The same long text under 10-14 has to stay whole, which ties the cut to the one code and not
    // to the length.
    store.m_groups[10].entries[14].codeAndName = QStringLiteral("10-14 ") + text.mid(6);
    const std::vector<QString> texts = DrawPage(store, 1).RowTexts();
    // Characters 73 to 79 go, which leaves 83 of the 90.
    const QString cut = text.left(73) + text.mid(80);
    EXPECT_EQ(cut.size(), 83);
    EXPECT_NE(std::find(texts.begin(), texts.end(), cut), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), store.m_groups[10].entries[14].codeAndName), texts.end());
    // The cut affects only what is drawn; the stored text keeps its full length.
    EXPECT_EQ(store.m_groups[10].entries[15].codeAndName, text);
}

TEST_F(ListingLayoutTest, FooterTextsTwoDigitsEach)
{
    // The date is 4 March, so "03-04" shows the month first, and the year is left out. Single
    // digits get a leading zero, and a second of 0 still prints as "00".
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 5, 7));
    EXPECT_EQ(ListingDateText(when), QStringLiteral("Date:03-04"));
    EXPECT_EQ(ListingTimeText(when), QStringLiteral("Time:09:05:07"));
    EXPECT_EQ(ListingTimeText(QDateTime(QDate(2026, 12, 24), QTime(23, 59, 0))), QStringLiteral("Time:23:59:00"));
}
