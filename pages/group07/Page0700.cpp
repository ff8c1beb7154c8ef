/*
 * Describes the ten rows 07-00 to 07-09 to the shared parameter page, which carries out loading,
 * checking and writing by this table and the button rules.
 */
#include "Page0700.h"

#include "StringIds.h"
#include "ui_Page0700.h"

namespace {
std::vector<PageRow> RowTable()
{
    // Here a row's index equals its parameter number. Lists take ids from 1025 and edits from
    // 1034, each in row order, so a row inserted in the middle shifts the ids after it.
    return {
        ListRow(0, 0x0700, 1025, Items(IDS_POWER_LOSS_ITEMS, 2)).NoRun(),
        DecimalRow(1, 0x0701, 1034, 1, 6000.0, 0.0, 6000.0).RangeText(1075, "0.0~6000.0").NoRun(),
        IntegerRow(2, 0x0702, 1035, 0, 10).Unsigned().NoRun(),
        ListRow(3, 0x0703, 1026, Items(IDS_RESET_ITEMS, 2)).NoRun(),
        ListRow(4, 0x0704, 1027, Items(IDS_POWER_UP_ITEMS, 2)).NoRun(),
        DecimalRow(5, 0x0705, 1036, 1, 300.0, 1.0, 300.0).NoRun(),
        DecimalRow(6, 0x0706, 1037, 2, 10.0, 0.1, 10.0).NoRun(),
        IntegerRow(7, 0x0707, 1038, 0, 20).Unsigned().Exchange(0, 20).RangeText(1099, "0~20").NoRun(),
        DecimalRow(8, 0x0708, 1039, 1, 25.5, 0.0, 25.5).NoRun(),
        ListRow(9, 0x0709, 1028, Items(IDS_STOP_ITEMS, 2)).NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPage0700::CPage0700()
    : CParamPage(7, RowTable(), Rules())
{
}

void CPage0700::SetupTemplate()
{
    Ui::CPage0700 ui;
    ui.setupUi(this);
}
