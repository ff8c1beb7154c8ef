/*
 * Describes six step times and four step directions to the shared parameter page.
 */
#include "Page0618.h"

#include "StringIds.h"
#include "ui_Page0618.h"

namespace {
std::vector<PageRow> RowTable()
{
    std::vector<PageRow> rows;
    // 06-18 gets register 0x0612 and edit 1034.
    for (int param = 18; param <= 23; ++param)
        rows.push_back(DecimalRow(param, quint16(0x0600 + param), 1016 + param, 1, 3600.0, 0.0, 3600.0));
    // The lists count from their own first id: 06-32 gets 0x0620 and 1025, 06-35 gets 0x0623 and
    // 1028.
    for (int param = 32; param <= 35; ++param)
        rows.push_back(ListRow(param, quint16(0x0600 + param), 993 + param, Items(IDS_DIRECTION_ITEMS_06, 3)).NoRun());
    return rows;
}
} // namespace

CPage0618::CPage0618()
    : CParamPage(6, RowTable(), CodeButtonRules())
{
}

void CPage0618::SetupTemplate()
{
    Ui::CPage0618 ui;
    ui.setupUi(this);
}
