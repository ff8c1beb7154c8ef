/*
 * Lays out the printed parameter listing on a canvas, one page at a time. Each group takes a title
 * row and one row for each defined parameter, and the rows are numbered from 0 through all groups.
 * That numbering decides which page a row falls on, so the counting, paging and drawing functions
 * must agree on it. Drawing a group on a page outputs only the rows that belong there, so a full
 * page needs every group offered to it. Apart from the replaceable clock no state is kept between
 * calls.
 */
#include "ListingLayout.h"

#include "LegacyCodec.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <algorithm>

namespace {
constexpr int kTitleRuleTop = 200;
constexpr int kTitleTop = 120;
constexpr int kTitleLineTop = 280;
constexpr int kLeftMargin = 50;
constexpr int kCodeLeft = 100;
constexpr int kHeadingAboveRule = 70;
constexpr int kCutGroup = 10;
// Counted from zero, so the cut starts at byte 74.
constexpr int kCutOffset = 73;
constexpr int kCutLength = 7;

int DefinedEntries(const CParamStore& store, int group)
{
    const auto& entries = store.m_groups[size_t(group)].entries;
    // The limit keeps the index inside the group's row of m_defined, however many entries the
    // group holds. The group itself is not checked here; callers pass a valid one.
    const int count = std::min(int(entries.size()), kParamsPerGroup);
    int defined = 0;
    for (int i = 0; i < count; ++i)
        defined += store.m_defined[group][i] == 1 ? 1 : 0;
    return defined;
}

// The code-and-name text of 10-15 loses bytes 74 to 80 on paper; the stored text stays whole.
QString PrintedCodeAndName(int group, const QString& text)
{
    if (group != kCutGroup || !text.startsWith(QLatin1String("10-15")))
        return text;
    // The cut counts bytes of the legacy code page, not characters, hence the conversion there and
    // back. A text of 76 bytes loses its last three; one of 73 or fewer is returned unchanged.
    QByteArray bytes = ToLegacy(text);
    if (bytes.size() <= kCutOffset)
        return text;
    bytes.remove(kCutOffset, kCutLength);
    return FromLegacy(bytes);
}

QString TwoDigits(int value)
{
    return QString::asprintf("%02d", value);
}
} // namespace

void DrawListingTitleBlock(IListingCanvas& canvas, const ListingPage& page, const ListingTitles& titles)
{
    const int w = page.width;
    canvas.Line(0, kTitleRuleTop, w, kTitleRuleTop);
    // The centre moves left by 20 units a byte of the title, as the listing has always placed it.
    const int length = int(ToLegacy(titles.title).size());
    // On a page 2000 wide, a title of 10 bytes is centred at (2000 - 200) / 2 = 900 instead of
    // 1000.
    canvas.Text(ListingFont::Title, ListingAlign::CentreTop, (w - 20 * length) / 2, kTitleTop, titles.title);
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, kLeftMargin, kTitleLineTop,
                LoadString(IDS_DEPARTMENT) + titles.department);
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, 3 * (w / 5), kTitleLineTop, LoadString(IDS_NAME) + titles.name);
}

void DrawListingHeadings(IListingCanvas& canvas, const ListingPage& page)
{
    const ListingPageConstants constants = PageConstantsOf(page);
    const int w = page.width;
    const int rule = constants.rowHeight + constants.headingOffset;
    const int top = rule - kHeadingAboveRule;
    canvas.Line(0, rule, w, rule);
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, kLeftMargin, top, LoadString(IDS_PARAMETER_NAME));
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, 6 * (w / 10) + 25, top, LoadString(IDS_DEFAULT));
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, 16 * (w / 20), top, LoadString(IDS_SET_VALUE));
}

int CountListingRows(const CParamStore& store)
{
    int rows = 0;
    // The title row counts even when a group has no defined parameter. DrawListingGroup advances
    // its first row by the same sum.
    for (int group = 0; group < int(store.m_groups.size()) && group < kGroupCount; ++group)
        rows += 1 + DefinedEntries(store, group);
    return rows;
}

int ListingPageCount(int rows)
{
    // Also gives an empty listing one page. Beyond this the division rounds up: exactly
    // kFirstPageRows rows still fit one page, and one row more makes two.
    if (rows < kFirstPageRows)
        return 1;
    return 1 + (rows - kFirstPageRows + kLaterPageRows - 1) / kLaterPageRows;
}

bool ListingRowOnPage(int row, int page)
{
    if (page == 1)
        return row >= 0 && row < kFirstPageRows;
    // Page 2 starts at 2 * kLaterPageRows - 40, which has to equal kFirstPageRows, or rows would
    // be lost or printed twice between the pages. PageConstantsOf and ListingPageHasRows use the
    // same formula and must change with it.
    const int first = kLaterPageRows * page - 40;
    return row >= first && row < first + kLaterPageRows;
}

ListingPageConstants PageConstantsOf(const ListingPage& page)
{
    if (page.number == 1)
        return {400, 550, 40, 0, (page.height - 50) / 40};
    return {150, 300, 42, kLaterPageRows * page.number - 40, (page.height - 50) / 42};
}

bool ListingPageHasRows(int rows, int page)
{
    // Rows count from 0, so the page's first row exists only when the total is greater than that
    // row's number.
    return page == 1 ? rows > 0 : rows > kLaterPageRows * page - 40;
}

void DrawListingGroup(IListingCanvas& canvas, const CParamStore& store, int group, const ListingPage& page)
{
    if (group < 0 || group >= int(store.m_groups.size()) || group >= kGroupCount)
        return;
    const ListingPageConstants constants = PageConstantsOf(page);
    int firstRow = 0;
    // The start row is summed afresh on each call, so groups can be drawn in any order and on any
    // page.
    for (int before = 0; before < group; ++before)
        firstRow += 1 + DefinedEntries(store, before);

    const ParamGroup& records = store.m_groups[size_t(group)];
    const int count = std::min(int(records.entries.size()), kParamsPerGroup);
    int skipped = 0;
    // Step 0 is the group's title and step i is entry i - 1, hence the loop runs up to and
    // including count.
    for (int i = 0; i <= count; ++i) {
        if (i > 0 && store.m_defined[group][i - 1] != 1) {
            ++skipped;
            continue;
        }
        // Subtracting the skipped entries closes the gaps: with firstRow 10 and the second of
        // three entries undefined, the others land on rows 11 and 12.
        const int row = firstRow + i - skipped;
        // Rows of other pages are passed over but still numbered, since later rows of the group
        // may belong to this page.
        if (!ListingRowOnPage(row, page.number))
            continue;
        // Measured from the page's own first row: on a later page, with rows 42 high, the third
        // row lies 84 below firstRowTop.
        const int top = constants.firstRowTop + constants.rowHeight * (row - constants.firstRow);
        if (i == 0) {
            canvas.Text(ListingFont::Row, ListingAlign::LeftTop, kLeftMargin, top,
                        QLatin1Char('[') + records.name + QLatin1Char(']'));
        } else {
            const ParamEntry& entry = records.entries[size_t(i - 1)];
            const int w = page.width;
            canvas.Text(ListingFont::Row, ListingAlign::LeftTop, kCodeLeft, top, PrintedCodeAndName(group, entry.codeAndName));
            canvas.Text(ListingFont::Row, ListingAlign::LeftTop, 7 * (w / 10), top, entry.defaultValue);
            canvas.Text(ListingFont::Row, ListingAlign::LeftTop, 17 * (w / 20) + 20, top, entry.setValue);
        }
    }
}

void DrawListingFooter(IListingCanvas& canvas, const ListingPage& page, const QString& dateText, const QString& timeText)
{
    const int h = page.height;
    const int w = page.width;
    // Placed from the bottom and right edges, so the footer follows the page size.
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, kLeftMargin, h - 200, dateText);
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, kLeftMargin, h - 140, timeText);
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, w - 500, h - 140, LoadString(IDS_PAGE));
    canvas.Text(ListingFont::Heading, ListingAlign::LeftTop, w - 350, h - 140, QString::number(page.number));
}

QString ListingDateText(const QDateTime& when)
{
    const QDate date = when.date();
    // Month before day and no year: 5 March prints as "03-05" after the label.
    return LoadString(IDS_DATE) + TwoDigits(date.month()) + QLatin1Char('-') + TwoDigits(date.day());
}

QString ListingTimeText(const QDateTime& when)
{
    const QTime time = when.time();
    return LoadString(IDS_TIME) + TwoDigits(time.hour()) + QLatin1Char(':') + TwoDigits(time.minute())
           + QLatin1Char(':') + TwoDigits(time.second());
}

namespace {
// Null means the system clock. The pointer is not synchronised, so set it before another thread
// can ask for the time.
QDateTime (*g_listingClock)() = nullptr;
} // namespace

QDateTime ListingClockNow()
{
    // Each call reads the clock anew; pass one result to both the date and the time text, or they
    // can disagree around midnight.
    return g_listingClock ? g_listingClock() : QDateTime::currentDateTime();
}

void SetListingClock(QDateTime (*clock)())
{
    g_listingClock = clock;
}
