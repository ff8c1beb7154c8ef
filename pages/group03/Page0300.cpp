/*
 * Describes ten rows of group 03 to the shared parameter page and converts the frequency level
 * 03-13 to its register value itself; the other rows use the base conversion.
 */
#include "Page0300.h"

#include "StringIds.h"
#include "ValueForms.h"

#include "ui_Page0300.h"

#include <cmath>

namespace {
// An index into RowTable, where 03-13 is the tenth entry because the parameter numbers have gaps.
constexpr int kLevelRow = 9; // 03-13

std::vector<PageRow> RowTable()
{
    const auto inputs = Items(IDS_INPUT_FUNCTIONS, 19);
    return {
        ListRow(0, 0x0300, 1025, inputs).NoRun(),
        ListRow(1, 0x0301, 1026, inputs).NoRun(),
        ListRow(2, 0x0302, 1027, inputs).NoRun(),
        ListRow(3, 0x0303, 1028, inputs).NoRun(),
        DecimalRow(6, 0x0306, 1034, 2, 5.0, 0.0, 5.0).NoRun(),
        ListRow(7, 0x0307, 1030, Items(IDS_UP_DOWN_MODES, 3)).NoRun(),
        IntegerRow(8, 0x0308, 1035, 1, 200).Exchange(1, 200).Unsigned().RangeText(1101, "1~200").NoRun(),
        DigitsRow(9, 0x0309, {1031, 1032, 1033, 1077, 1078}, 2).NoRun(),
        ListRow(11, 0x030B, 1079, Items(IDS_OUTPUT_FUNCTIONS, 23)).NoRun(),
        DecimalRow(13, 0x030D, 1036, 2, 599.0, 0.0, 599.0).NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPage0300::CPage0300()
    : CParamPage(3, RowTable(), Rules())
{
}

void CPage0300::SetupTemplate()
{
    Ui::CPage0300 ui;
    ui.setupUi(this);
}

quint16 CPage0300::RegisterValue(int row, const QString& text) const
{
    // The frequency level goes out with a smaller offset than the other hundredths.
    if (row == kLevelRow) {
        // The offset keeps truncation from losing a hundredth: 0.29 * 100 is slightly below 29 in
        // binary and would become 28, while 0.2901 * 100 gives 29.
        const double hundredths = std::trunc((LeadingDecimal(text.toLatin1()) + 0.0001) * 100);
        // Converting a double outside the range of quint16 is undefined, so NaN, infinity,
        // negative values and results above 65535 are sent as 0.
        return std::isfinite(hundredths) && hundredths >= 0 && hundredths <= 65535 ? quint16(hundredths) : 0;
    }
    return CParamPage::RegisterValue(row, text);
}
