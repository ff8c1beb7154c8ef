/*
 * Describes ten pump parameters and adds a list that switches the unit for the pump pages. The
 * choice goes into the frame's flag, which the shared pump page reads afresh whenever it shows,
 * checks or converts a unit row.
 */
#include "Page1420.h"

#include "FrameState.h"
#include "StringIds.h"

#include "ui_Page1420.h"

#include <QComboBox>

namespace {
constexpr int kUnitList = 1025;

std::vector<PageRow> RowTable()
{
    return {
        ListRow(20, 0x0E14, 1025, Items(IDS_UNITS, 2)),
        DecimalRow(22, 0x0E16, 1034, 2, 599, 0, 599),
        ListRow(23, 0x0E17, 1026, Items(IDS_WATER_USE, 2)),
        DecimalRow(24, 0x0E18, 1035, 2, 65, 0, 65),
        DecimalRow(25, 0x0E19, 1036, 1, 200, 0, 200),
        DecimalRow(26, 0x0E1A, 1037, 1, 3600, 0.1, 3600),
        DecimalRow(27, 0x0E1B, 1038, 1, 3600, 0.1, 3600),
        DecimalRow(28, 0x0E1C, 1039, 2, 599, 0, 599),
        IntegerRow(29, 0x0E1D, 1040, 0, 240).Exchange(0, 240),
        DecimalRow(30, 0x0E1E, 1041, 1, 30, 0, 30),
    };
}
} // namespace

// The table skips parameter 21, so index 3 is parameter 24 and fine row 5 is parameter 26.
CPage1420::CPage1420()
    : CPumpPage(RowTable(), {{3, 1075, "0.00~65.00", "0~10", 0, 10, false}}, {5}, true)
{
}

void CPage1420::SetupTemplate()
{
    Ui::CPage1420 ui;
    ui.setupUi(this);
}

void CPage1420::OnInitPage()
{
    CPumpPage::OnInitPage();
    connect(Combo(kUnitList), &QComboBox::activated, this, &CPage1420::OnSelchangeUnit);
}

void CPage1420::OnSelchangeUnit()
{
    // The flag must change before the refresh. The range texts follow at the next timer tick.
    if (CFrameState* frame = FrameState())
        frame->m_pumpUnitPercent = Combo(kUnitList)->currentIndex();
    UpdateData(false);
}
