/*
 * Builds a page of one read-only row, with the typing filter off so its 0 to 0 bounds do not
 * restrict the text.
 */
#include "Page0910.h"

#include "ui_Page0910.h"

namespace {
PageRow ModuleAddressRow()
{
    PageRow row = IntegerRow(10, 0x090A, 1034, 0, 0);
    row.filter = false;
    return row.ReadOnly();
}
} // namespace

CPage0910::CPage0910()
    : CParamPage(9, {ModuleAddressRow()}, CodeButtonRules())
{
}

void CPage0910::SetupTemplate()
{
    Ui::CPage0910 ui;
    ui.setupUi(this);
}
