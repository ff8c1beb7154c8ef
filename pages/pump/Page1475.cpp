/*
 * Gives the shared pump page three plain rows, without a timer, whose numbers 75 to 77 all fall
 * under PassesGate's stricter version check.
 */
#include "Page1475.h"

#include "ui_Page1475.h"

namespace {
std::vector<PageRow> RowTable()
{
    return {
        DecimalRow(75, 0x0E4B, 1034, 1, 100, 0, 100),
        DecimalRow(76, 0x0E4C, 1035, 2, 10, 0, 10),
        IntegerRow(77, 0x0E4D, 1036, 0, 100).Exchange(1, 100).Unsigned(),
    };
}
} // namespace

CPage1475::CPage1475()
    : CPumpPage(RowTable(), {}, {}, false)
{
}

void CPage1475::SetupTemplate()
{
    Ui::CPage1475 ui;
    ui.setupUi(this);
}
