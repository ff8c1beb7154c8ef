/*
 * Builds the page for 11-00 to 11-09 from a table of ten rows, with the default code button rules.
 */
#include "Page1100.h"

#include "StringIds.h"
#include "ui_Page1100.h"

namespace {
std::vector<PageRow> RowTable()
{
    // NoRun is set row by row, and the default button rules stay in force for the page. A new row
    // therefore needs its own NoRun if a running drive must refuse it, as 11-00 to 11-07 do.
    return {
        ListRow(0, 0x0B00, 1025, Items(IDS_ENABLED_DISABLED, 2)).NoRun(),
        IntegerRow(1, 0x0B01, 1034, 1, 16).Exchange(1, 16).NoRun(),
        ListRow(2, 0x0B02, 1026, Items(IDS_PWM_MODES, 3)).NoRun(),
        ListRow(3, 0x0B03, 1027, Items(IDS_DISABLED_ENABLED_11, 2)).NoRun(),
        DecimalRow(4, 0x0B04, 1035, 1, 4.0, 0.0, 4.0).NoRun(),
        DecimalRow(5, 0x0B05, 1036, 1, 4.0, 0.0, 4.0).NoRun(),
        DecimalRow(6, 0x0B06, 1037, 1, 4.0, 0.0, 4.0).NoRun(),
        DecimalRow(7, 0x0B07, 1038, 1, 4.0, 0.0, 4.0).NoRun(),
        DecimalRow(8, 0x0B08, 1039, 2, 599.0, 0.0, 599.0),
        DecimalRow(9, 0x0B09, 1040, 2, 599.0, 0.0, 599.0),
    };
}
} // namespace

CPage1100::CPage1100()
    : CParamPage(11, RowTable(), CodeButtonRules())
{
}

void CPage1100::SetupTemplate()
{
    Ui::CPage1100 ui;
    ui.setupUi(this);
}
