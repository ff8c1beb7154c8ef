#pragma once
// The printed parameter listing laid out on a page: every position is in 0.1 mm from the top left
// corner of the printable area, y growing downwards, and all arithmetic is in integers with
// truncating division, so the layout is the same on any printer and testable without one.
#include "ParamStore.h"

#include <QDateTime>
#include <QString>

enum class ListingFont { Title, Heading, Row };
enum class ListingAlign {
    LeftTop,    // the top left corner of the text at the point
    CentreTop,  // the top edge of the text centred on the point
};

// Where the listing draws: a painter on a printer, or a recorder in tests.
class IListingCanvas {
public:
    virtual ~IListingCanvas() = default;
    virtual void Text(ListingFont font, ListingAlign align, int x, int y, const QString& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
};

// One page of a job: its number from 1 and the printable width W and height H in 0.1 mm.
struct ListingPage {
    int number = 1;
    int width = 0;
    int height = 0;
};

// The three print titles of page 1.
struct ListingTitles {
    QString title;
    QString department;
    QString name;
};

// Page 1 holds rows 0 to 29, page p from 2 on rows 35p - 40 to 35p - 6.
constexpr int kFirstPageRows = 30;
constexpr int kLaterPageRows = 35;

// The rows of the listing: per group one group row and one row per defined entry.
int CountListingRows(const CParamStore& store);
// 1 below 30 rows, else 1 + the pages of 35 rows that the rest takes.
int ListingPageCount(int rows);
bool ListingRowOnPage(int row, int page);

// The constants of a page: heading offset T, first-row distance S, row height divisor D, first
// row number F and the row height.
struct ListingPageConstants {
    int headingOffset;
    int firstRowTop;
    int rowDivisor;
    int firstRow;
    int rowHeight;
};
ListingPageConstants PageConstantsOf(const ListingPage& page);

// Whether the page holds at least one of the listing's rows.
bool ListingPageHasRows(int rows, int page);

// Page 1's title block: the rule at 20 mm, the title and the department and name line.
void DrawListingTitleBlock(IListingCanvas& canvas, const ListingPage& page, const ListingTitles& titles);
// The column headings and the rule under them, on every page that holds rows.
void DrawListingHeadings(IListingCanvas& canvas, const ListingPage& page);
// Draws the group row and the rows of the defined entries of group index `group` that fall on
// the page. Group 10 cuts the seven bytes from offset 73 out of 10-15's text.
void DrawListingGroup(IListingCanvas& canvas, const CParamStore& store, int group, const ListingPage& page);
// The date, time and page number at the bottom of every page.
void DrawListingFooter(IListingCanvas& canvas, const ListingPage& page, const QString& dateText,
                       const QString& timeText);

// "Date:" followed by month-day and "Time:" followed by hh:mm:ss, each two digits.
QString ListingDateText(const QDateTime& when);
QString ListingTimeText(const QDateTime& when);

// The clock of the footer; tests fix it. Null restores the local time.
QDateTime ListingClockNow();
void SetListingClock(QDateTime (*clock)());
