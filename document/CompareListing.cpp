/*
 * Lays out one printed page of compare rows on a canvas. The caller gets the number of pages from
 * ComparePageCount and draws each page on its own; nothing is kept between calls. The mode chooses
 * only the two value headings, so it must be the mode the rows were made with.
 */
#include "CompareListing.h"

#include "ResourceSet.h"
#include "StringIds.h"

namespace {
constexpr int kHeadingTop = 200;
constexpr int kRuleTop = 275;
constexpr int kFirstRowTop = 310;
constexpr int kRowHeight = 75;
} // namespace

int ComparePageCount(int rows)
{
    // Rounds up: 40 rows give 79 / 40 = 1 page, 41 give 80 / 40 = 2, and 0 give 39 / 40 = 0.
    return (rows + kCompareRowsPerPage - 1) / kCompareRowsPerPage;
}

void DrawComparePage(IListingCanvas& canvas, const std::vector<CompareRow>& rows, int mode, int page, int width,
                     int height)
{
    const int w = width;
    canvas.Text(ListingFont::Title, ListingAlign::CentreTop, w / 2 + 150, 60, LoadString(IDS_LISTING_TITLE));
    const unsigned firstHeading = mode == kCompareSetRead ? IDS_COMPARE_SET_VALUE : IDS_DEFAULT;
    const unsigned secondHeading = mode == kCompareDefaultSet ? IDS_COMPARE_SET_VALUE : IDS_READ_VALUE;
    canvas.Text(ListingFont::Heading, ListingAlign::CentreTop, 500, kHeadingTop, LoadString(IDS_PARAMETER_NAME));
    canvas.Text(ListingFont::Heading, ListingAlign::CentreTop, 7 * w / 10 + 150, kHeadingTop, LoadString(firstHeading));
    canvas.Text(ListingFont::Heading, ListingAlign::CentreTop, 10 * w / 11 + 80, kHeadingTop, LoadString(secondHeading));
    canvas.Line(100, kRuleTop, w + 100, kRuleTop);
    // Page 2 starts at row index 40. Page 0 would make the index negative, so pages must count
    // from 1.
    const int first = kCompareRowsPerPage * (page - 1);
    for (int r = first; r < first + kCompareRowsPerPage && r < int(rows.size()); ++r) {
        const CompareRow& row = rows[size_t(r)];
        // Positions restart on each page: its first row is at 310 and its fortieth at 310 + 75 *
        // 39 = 3235.
        const int top = kFirstRowTop + kRowHeight * (r - first);
        // The leading spaces are cut from a copy, because the rows belong to the caller and are
        // only read here.
        QString code = row.code;
        while (code.startsWith(QLatin1Char(' ')))
            code.remove(0, 1);
        canvas.Text(ListingFont::Row, ListingAlign::LeftTop, 160, top, code + QLatin1Char(' ') + row.name);
        canvas.Text(ListingFont::Row, ListingAlign::LeftTop, 7 * w / 10 + 130, top, row.first);
        canvas.Text(ListingFont::Row, ListingAlign::LeftTop, 10 * w / 11 + 20, top, row.second);
    }
    canvas.Text(ListingFont::Row, ListingAlign::LeftTop, 6 * w / 7 + 150, height - 160,
                LoadString(IDS_PAGE) + QString::number(page));
}
