#include "Page0900.h"

#include "StringIds.h"
#include "ui_Page0900.h"

#include <climits>

namespace {
// The station address: shown in its disabled edit with no typing filter, never written.
PageRow StationRow()
{
    PageRow row = IntegerRow(0, 0x0900, 1034, 0, 0);
    row.filter = false;
    return row.ReadOnly();
}

std::vector<PageRow> RowTable()
{
    return {
        StationRow(),
        ListRow(1, 0x0901, 1025, Items(IDS_CODE_ITEMS, 2)).ReadOnly(),
        ListRow(2, 0x0902, 1026, Items(IDS_BAUD_ITEMS, 4)).ReadOnly(),
        ListRow(3, 0x0903, 1027, Items(IDS_STOP_BIT_ITEMS, 2)).ReadOnly(),
        ListRow(4, 0x0904, 1028, Items(IDS_PARITY_ITEMS, 3)).ReadOnly(),
        ListRow(5, 0x0905, 1029, Items(IDS_DATA_BIT_ITEMS, 2)).ReadOnly(),
        DecimalRow(6, 0x0906, 1035, 1, 25.5, 0.0, 25.5).NoRun(),
        ListRow(7, 0x0907, 1030, Items(IDS_TIME_OUT_ITEMS, 4)).NoRun(),
        IntegerRow(8, 0x0908, 1036, 0, 20).Exchange(0, 20).Check(0, 20).RangeText(1075, "0~20").NoRun(),
        // Typing keeps any value up to 65, so that 5 to 65 can be reached digit by digit.
        IntegerRow(9, 0x0909, 1037, INT_MIN, 65).Check(5, 65).NoRun(),
    };
}
} // namespace

CPage0900::CPage0900()
    : CParamPage(9, RowTable(), CodeButtonRules())
{
}

void CPage0900::SetupTemplate()
{
    Ui::CPage0900 ui;
    ui.setupUi(this);
}
