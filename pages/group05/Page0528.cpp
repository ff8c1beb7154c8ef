/*
 * Describes five step times with equal limits to the shared parameter page.
 */
#include "Page0528.h"

#include "ui_Page0528.h"

namespace {
constexpr int kFirstParam = 28;

std::vector<PageRow> RowTable()
{
    std::vector<PageRow> rows;
    // r = 0 gives 05-28, register 0x051C and edit 1034; r = 4 gives 05-32, 0x0520 and 1038.
    for (int r = 0; r < 5; ++r)
        rows.push_back(DecimalRow(kFirstParam + r, quint16(0x0500 + kFirstParam + r), 1034 + r, 1, 3600.0, 0.1, 3600.0));
    return rows;
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsRunning = false;
    return rules;
}
} // namespace

CPage0528::CPage0528()
    : CParamPage(5, RowTable(), Rules())
{
}

void CPage0528::SetupTemplate()
{
    Ui::CPage0528 ui;
    ui.setupUi(this);
}
