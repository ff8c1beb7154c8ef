/*
 * Describes ten pump parameters as table rows and passes them to the shared pump page, which
 * loads, checks and converts their values.
 */
#include "Page1400.h"

#include "StringIds.h"
#include "ui_Page1400.h"

namespace {
std::vector<PageRow> RowTable()
{
    return {
        ListRow(0, 0x0E00, 1025, Items(IDS_PUMP_FUNCTION, 2)),
        ListRow(1, 0x0E01, 1026, Items(IDS_PUMP_MODES, 5)),
        // The single write takes 0.10 at the least, the range check 0.01.
        DecimalRow(2, 0x0E02, 1034, 2, 650, 0.01, 650).WriteCheck(0.10, 650),
        DecimalRow(3, 0x0E03, 1035, 2, 650, 0.01, 650).WriteCheck(0.10, 650),
        ListRow(4, 0x0E04, 1027, Items(IDS_TARGET_SOURCES_PUMP, 2)),
        ListRow(5, 0x0E05, 1028, Items(IDS_PRESSURE_DISPLAYS, 3)),
        DecimalRow(6, 0x0E06, 1036, 2, 10, 0, 10),
        DecimalRow(7, 0x0E07, 1037, 1, 100, 0, 100),
        DecimalRow(8, 0x0E08, 1038, 2, 10, 0, 10),
        DecimalRow(9, 0x0E09, 1039, 2, 650, 0.01, 650),
    };
}
} // namespace

// The leading 9 is an index into the row table; it equals the parameter number only because this
// table starts at 0 without a gap. In percentage form that row takes 1 to 100, and the timer lifts
// a lower value to 1.
CPage1400::CPage1400()
    : CPumpPage(RowTable(), {{9, 1075, "0.01~650.00", "1~100", 1, 100, true}}, {}, true)
{
}

void CPage1400::SetupTemplate()
{
    Ui::CPage1400 ui;
    ui.setupUi(this);
}
