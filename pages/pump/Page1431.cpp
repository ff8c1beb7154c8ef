/*
 * Describes ten pump parameters from two separate number ranges, three of them unit rows, for the
 * shared pump page to run.
 */
#include "Page1431.h"

#include "StringIds.h"
#include "ui_Page1431.h"

namespace {
std::vector<PageRow> RowTable()
{
    return {
        ListRow(31, 0x0E1F, 1025, Items(IDS_SYNCHRONISATION, 4)),
        DecimalRow(34, 0x0E22, 1034, 2, 650, 0.01, 650),
        ListRow(35, 0x0E23, 1026, Items(IDS_ALTERNATION, 5)),
        DecimalRow(37, 0x0E25, 1035, 1, 100, 0, 100),
        DecimalRow(38, 0x0E26, 1036, 2, 65, 0.01, 65),
        DecimalRow(39, 0x0E27, 1037, 2, 650, 0.01, 650),
        DecimalRow(71, 0x0E47, 1038, 2, 650, 0.10, 650),
        ListRow(72, 0x0E48, 1027, Items(IDS_TIME_UNITS, 2)),
        ListRow(73, 0x0E49, 1028, Items(IDS_ENABLE, 2)),
        DecimalRow(74, 0x0E4A, 1039, 2, 10, 0, 10),
    };
}
} // namespace

// The table has gaps, so indices and parameter numbers differ: unit rows 1, 4 and 5 are parameters
// 34, 38 and 39, and fine row 3 is parameter 37. Row 4 ends at 10 percent, the other two at 100.
CPage1431::CPage1431()
    : CPumpPage(RowTable(), {{1, 1075, "0.01~650.00", "1~100", 1, 100, true}, {4, 1076, "0.01~65.00", "1~10", 1, 10, true},
                  {5, 1077, "0.01~650.00", "1~100", 1, 100, true}}, {3}, true)
{
}

void CPage1431::SetupTemplate()
{
    Ui::CPage1431 ui;
    ui.setupUi(this);
}
