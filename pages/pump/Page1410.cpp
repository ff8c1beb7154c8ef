/*
 * Describes ten consecutive pump parameters and names two of them as unit rows; the shared pump
 * page runs them.
 */
#include "Page1410.h"

#include "ui_Page1410.h"

namespace {
std::vector<PageRow> RowTable()
{
    return {
        DecimalRow(10, 0x0E0A, 1034, 2, 599, 0, 599),
        DecimalRow(11, 0x0E0B, 1035, 1, 255.5, 0, 255.5),
        DecimalRow(12, 0x0E0C, 1036, 2, 650, 0, 650),
        DecimalRow(13, 0x0E0D, 1037, 1, 600, 0, 600),
        DecimalRow(14, 0x0E0E, 1038, 1, 600, 0, 600),
        DecimalRow(15, 0x0E0F, 1039, 2, 650, 0, 650),
        DecimalRow(16, 0x0E10, 1040, 1, 600, 0, 600),
        DecimalRow(17, 0x0E11, 1041, 1, 600, 0, 600),
        DecimalRow(18, 0x0E12, 1042, 1, 600, 0, 600),
        IntegerRow(19, 0x0E13, 1043, 0, 100).Exchange(0, 100),
    };
}
} // namespace

// Unit rows go by table index, so 2 is parameter 12 and 5 is parameter 15. Their low clamp is off:
// the timer only caps them at 100.
CPage1410::CPage1410()
    : CPumpPage(RowTable(), {{2, 1075, "0.00~650.00", "0~100", 0, 100, false}, {5, 1076, "0.00~650.00", "0~100", 0, 100, false}}, {}, true)
{
}

void CPage1410::SetupTemplate()
{
    Ui::CPage1410 ui;
    ui.setupUi(this);
}
