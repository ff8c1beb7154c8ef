/*
 * Builds the three-row page for 10-20 to 10-22; only the first row carries NoRun, and 0x0A14 is
 * parameter 20 of group 10.
 */
#include "Page1020.h"

#include "ui_Page1020.h"

CPage1020::CPage1020()
    : CParamPage(10,
                 {
                     DecimalRow(20, 0x0A14, 1034, 1, 25.5, 0.0, 25.5).NoRun(),
                     IntegerRow(21, 0x0A15, 1035, 0, 999).Exchange(0, 999),
                     IntegerRow(22, 0x0A16, 1036, 0, 999).Exchange(0, 999),
                 },
                 CodeButtonRules())
{
}

void CPage1020::SetupTemplate()
{
    Ui::CPage1020 ui;
    ui.setupUi(this);
}
