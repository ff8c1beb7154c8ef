/*
 * Describes four step direction lists to the shared parameter page, with page validation switched
 * off.
 */
#include "Page0636.h"

#include "StringIds.h"
#include "ui_Page0636.h"

namespace {
std::vector<PageRow> RowTable()
{
    std::vector<PageRow> rows;
    // 06-36 gets register 0x0624 and list 1025, 06-39 gets 0x0627 and list 1028.
    for (int param = 36; param <= 39; ++param)
        rows.push_back(ListRow(param, quint16(0x0600 + param), 989 + param, Items(IDS_DIRECTION_ITEMS_06, 3)).NoRun());
    return rows;
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.validates = false;
    return rules;
}
} // namespace

CPage0636::CPage0636()
    : CParamPage(6, RowTable(), Rules())
{
}

void CPage0636::SetupTemplate()
{
    Ui::CPage0636 ui;
    ui.setupUi(this);
}
