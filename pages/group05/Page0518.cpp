/*
 * Describes ten step times with equal limits to the shared parameter page.
 */
#include "Page0518.h"

#include "ui_Page0518.h"

namespace {
constexpr int kFirstParam = 18;

std::vector<PageRow> RowTable()
{
    std::vector<PageRow> rows;
    // r = 0 gives 05-18, register 0x0512 and edit 1034; r = 9 gives 05-27, 0x051B and 1043.
    for (int r = 0; r < 10; ++r)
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

CPage0518::CPage0518()
    : CParamPage(5, RowTable(), Rules())
{
}

void CPage0518::SetupTemplate()
{
    Ui::CPage0518 ui;
    ui.setupUi(this);
}
