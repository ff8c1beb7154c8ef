/*
 * Describes the speed mode, eight preset speeds and one step time to the shared parameter page.
 */
#include "Page0500.h"

#include "StringIds.h"
#include "ui_Page0500.h"

namespace {
std::vector<PageRow> RowTable()
{
    std::vector<PageRow> rows = {ListRow(0, 0x0500, 1025, Items(IDS_SPEED_MODE_ITEMS, 2)).NoRun()};
    // Register and edit id follow from the number: 05-01 gives 0x0501 and 1034, 05-08 gives 0x0508
    // and 1041.
    for (int param = 1; param <= 8; ++param)
        rows.push_back(DecimalRow(param, quint16(0x0500 + param), 1033 + param, 2, 599.0, 0.0, 599.0));
    rows.push_back(DecimalRow(17, 0x0511, 1042, 1, 3600.0, 0.1, 3600.0));
    return rows;
}
} // namespace

CPage0500::CPage0500()
    : CParamPage(5, RowTable(), CodeButtonRules())
{
}

void CPage0500::SetupTemplate()
{
    Ui::CPage0500 ui;
    ui.setupUi(this);
}
