/*
 * Builds a page of one decimal row and turns readsRunning off, so OnCodeButton skips the running
 * state read.
 */
#include "Page0020.h"

#include "ui_Page0020.h"

namespace {
CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsRunning = false;
    return rules;
}
} // namespace

CPage0020::CPage0020()
    : CParamPage(0, {DecimalRow(20, 0x0014, 1034, 1, 25.5, 0.1, 25.5)}, Rules())
{
}

void CPage0020::SetupTemplate()
{
    Ui::CPage0020 ui;
    ui.setupUi(this);
}
