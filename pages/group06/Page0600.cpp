/*
 * Describes the run mode, seven step speeds and two step times to the shared parameter page.
 */
#include "Page0600.h"

#include "StringIds.h"
#include "ui_Page0600.h"

namespace {
std::vector<PageRow> RowTable()
{
    std::vector<PageRow> rows = {ListRow(0, 0x0600, 1025, Items(IDS_RUN_MODE_ITEMS, 7)).NoRun()};
    // 06-01 gets register 0x0601 and edit 1034, 06-07 gets 0x0607 and 1040; the step times
    // continue with edit 1041.
    for (int param = 1; param <= 7; ++param)
        rows.push_back(DecimalRow(param, quint16(0x0600 + param), 1033 + param, 2, 599.0, 0.0, 599.0));
    rows.push_back(DecimalRow(16, 0x0610, 1041, 1, 3600.0, 0.0, 3600.0));
    rows.push_back(DecimalRow(17, 0x0611, 1042, 1, 3600.0, 0.0, 3600.0));
    return rows;
}
} // namespace

CPage0600::CPage0600()
    : CParamPage(6, RowTable(), CodeButtonRules())
{
}

void CPage0600::SetupTemplate()
{
    Ui::CPage0600 ui;
    ui.setupUi(this);
}
