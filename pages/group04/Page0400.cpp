/*
 * Describes ten analog input and output rows to the shared parameter page, which does all the
 * loading and writing; page validation is switched off.
 */
#include "Page0400.h"

#include "StringIds.h"
#include "ui_Page0400.h"

namespace {
std::vector<PageRow> RowTable()
{
    // One item list serves 04-04, 04-05 and 04-14.
    const auto direction = Items(IDS_DIRECTION_ITEMS_04, 2);
    // The numbers jump from 04-05 to 04-11, so from row 6 on a row's index no longer equals its
    // parameter number.
    return {
        ListRow(0, 0x0400, 1025, Items(IDS_INPUT_TYPE_ITEMS, 4)).NoRun(),
        IntegerRow(1, 0x0401, 1034, 1, 200).RangeText(1075, "1~200").NoRun(),
        IntegerRow(2, 0x0402, 1035, 0, 1000),
        IntegerRow(3, 0x0403, 1036, 0, 100),
        ListRow(4, 0x0404, 1026, direction),
        ListRow(5, 0x0405, 1027, direction),
        ListRow(11, 0x040B, 1028, Items(IDS_OUTPUT_ITEMS, 5)),
        IntegerRow(12, 0x040C, 1037, 0, 1000),
        IntegerRow(13, 0x040D, 1038, 0, 100),
        ListRow(14, 0x040E, 1029, direction),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.validates = false;
    return rules;
}
} // namespace

CPage0400::CPage0400()
    : CParamPage(4, RowTable(), Rules())
{
}

void CPage0400::SetupTemplate()
{
    Ui::CPage0400 ui;
    ui.setupUi(this);
}
