/*
 * Builds a parameter page of ten rows for group 8 from a static table; everything beyond the
 * table, the rules and the form is left to CParamPage.
 */
#include "Page0810.h"

#include "StringIds.h"
#include "ui_Page0810.h"

#include <climits>

namespace {
std::vector<PageRow> RowTable()
{
    // The lower typing bound of 08-12 is LLONG_MIN, so a typed 0 can stay in the edit; the
    // exchange and the check then hold the value to 1 to 300.
    return {
        ListRow(10, 0x080A, 1025, Items(IDS_OVER_TORQUE_ACTIONS, 4)),
        DecimalRow(11, 0x080B, 1034, 2, 10.0, 0.01, 10.0),
        IntegerRow(12, 0x080C, 1035, LLONG_MIN, 300).Exchange(1, 300).Check(1, 300),
        DecimalRow(13, 0x080D, 1036, 1, 10.0, 0.1, 10.0),
        DecimalRow(14, 0x080E, 1037, 1, 10.0, 0.1, 10.0),
        DecimalRow(15, 0x080F, 1038, 1, 10.0, 0.1, 10.0),
        DecimalRow(16, 0x0810, 1039, 1, 50.0, 10.0, 50.0),
        DecimalRow(17, 0x0811, 1040, 1, 60.0, 0.0, 60.0),
        DecimalRow(18, 0x0812, 1041, 1, 1500.0, 0.0, 1500.0),
        ListRow(19, 0x0813, 1026, Items(IDS_OVERLOAD_CURVES, 3)),
    };
}

// The running state is read, so that a failed read stops the write, but refuses no row.
CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPage0810::CPage0810()
    : CParamPage(8, RowTable(), Rules())
{
}

void CPage0810::SetupTemplate()
{
    Ui::CPage0810 ui;
    ui.setupUi(this);
}
