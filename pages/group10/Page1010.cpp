/*
 * Builds the page for 10-10 to 10-19 from a table of ten rows, leaving loading, checking and
 * writing to CParamPage.
 */
#include "Page1010.h"

#include "StringIds.h"
#include "ui_Page1010.h"

namespace {
std::vector<PageRow> RowTable()
{
    // Row numbers are decimal and registers hexadecimal, with the group in the high byte: 10-16 is
    // 0x0A10. A row without NoRun stays writable during a run, so dropping or adding it changes
    // that rule.
    return {
        DecimalRow(10, 0x0A0A, 1034, 1, 2.5, 0.0, 2.5),
        ListRow(11, 0x0A0B, 1025, Items(IDS_FEEDBACK_LOSS_ACTIONS, 3)).NoRun(),
        IntegerRow(12, 0x0A0C, 1035, 0, 100).Exchange(0, 100).NoRun(),
        DecimalRow(13, 0x0A0D, 1036, 1, 25.5, 0.0, 25.5).NoRun(),
        IntegerRow(14, 0x0A0E, 1037, 0, 109).Exchange(0, 109),
        IntegerRow(15, 0x0A0F, 1042, 0, 30).Exchange(0, 30).NoRun(),
        IntegerRow(16, 0x0A10, 1038, 0, 100).Exchange(0, 100).NoRun(),
        DecimalRow(17, 0x0A11, 1039, 2, 599.0, 0.0, 599.0).NoRun(),
        DecimalRow(18, 0x0A12, 1040, 1, 25.5, 0.0, 25.5).NoRun(),
        DecimalRow(19, 0x0A13, 1041, 2, 599.0, 0.0, 599.0).NoRun(),
    };
}
} // namespace

CPage1010::CPage1010()
    : CParamPage(10, RowTable(), CodeButtonRules())
{
}

void CPage1010::SetupTemplate()
{
    Ui::CPage1010 ui;
    ui.setupUi(this);
}
