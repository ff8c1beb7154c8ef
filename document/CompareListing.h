#pragma once
// The printout of a compare: 40 rows a page under a title, the column headings and a rule, with
// the page number at the bottom. Positions are in printer dots of 1/600 inch from the top left of
// the printable area, y downwards; W is the printable width less 200, H the printable height.
#include "CompareColumns.h"
#include "ListingLayout.h"

constexpr int kCompareRowsPerPage = 40;
// The dots per inch of the printout's positions and fonts, whatever the printer's resolution.
constexpr int kCompareDotsPerInch = 600;

// The pages that the rows take; none without rows.
int ComparePageCount(int rows);
// Page `page` (from 1) of the rows: W and H as above.
void DrawComparePage(IListingCanvas& canvas, const std::vector<CompareRow>& rows, int mode, int page, int width,
                     int height);
