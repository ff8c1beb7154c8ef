/*
 * Supplies ten rows and the default rules; CParamPage does the exchange, the checks and the
 * writing, so a change of limits belongs in the table.
 */
#include "Page0010.h"

#include "StringIds.h"
#include "ui_Page0010.h"

namespace {
std::vector<PageRow> RowTable()
{
    // Each register equals its parameter number, written in hexadecimal: parameter 19 is 0x0013.
    // Keep the two in step.
    return {
        ListRow(10, 0x000A, 1025, Items(IDS_STOP_COMMANDS, 3)).NoRun(),
        DecimalRow(11, 0x000B, 1034, 2, 599.0, 0.0, 599.0).NoRun(),
        DecimalRow(12, 0x000C, 1035, 2, 599.0, 0.01, 599.0).NoRun(),
        DecimalRow(13, 0x000D, 1036, 2, 598.99, 0.0, 598.99),
        DecimalRow(14, 0x000E, 1037, 1, 3600.0, 0.1, 3600.0),
        DecimalRow(15, 0x000F, 1038, 1, 3600.0, 0.1, 3600.0),
        DecimalRow(16, 0x0010, 1039, 1, 3600.0, 0.1, 3600.0),
        DecimalRow(17, 0x0011, 1040, 1, 3600.0, 0.1, 3600.0),
        DecimalRow(18, 0x0012, 1041, 2, 25.0, 1.0, 25.0),
        DecimalRow(19, 0x0013, 1042, 1, 25.5, 0.1, 25.5),
    };
}
} // namespace

CPage0010::CPage0010()
    : CParamPage(0, RowTable(), CodeButtonRules())
{
}

void CPage0010::SetupTemplate()
{
    Ui::CPage0010 ui;
    ui.setupUi(this);
}
