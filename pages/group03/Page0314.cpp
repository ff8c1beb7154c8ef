/*
 * Describes rows 03-14 to 03-21 to the shared parameter page. The two voltage levels at the end
 * get their checked range and text at initialisation and their typing limit on request, both
 * decided by the project's model.
 */
#include "Page0314.h"

#include "FrameState.h"
#include "StringIds.h"

#include "ui_Page0314.h"

namespace {
// Row 0 is 03-14, so 03-20 is row 6.
constexpr int kFirstLevelRow = 6; // 03-20, then 03-21

std::vector<PageRow> RowTable()
{
    return {
        DecimalRow(14, 0x030E, 1034, 2, 30.0, 0.0, 30.0),
        DecimalRow(15, 0x030F, 1035, 1, 999.9, 0.1, 999.9).TypingPlaces(2),
        DecimalRow(16, 0x0310, 1036, 1, 10.0, 0.1, 10.0).NoRun(),
        DecimalRow(17, 0x0311, 1037, 2, 20.0, 0.0, 20.0).NoRun(),
        DecimalRow(18, 0x0312, 1038, 2, 20.0, 0.0, 20.0).NoRun(),
        ListRow(19, 0x0313, 1025, Items(IDS_CONTACT_TYPES, 2)).NoRun(),
        DecimalRow(20, 0x0314, 1039, 1, 400.0, 240.0, 400.0).RangeText(1075, "240.0~400.0").NoRun(),
        DecimalRow(21, 0x0315, 1040, 1, 400.0, 240.0, 400.0).RangeText(1076, "240.0~400.0").NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    return rules;
}

// Models 401 to 405 have the higher voltage levels.
bool HighLevels()
{
    // Without a frame state the lower levels apply.
    const CFrameState* frame = FrameState();
    return frame && frame->m_projectModel >= 401 && frame->m_projectModel <= 405;
}
} // namespace

CPage0314::CPage0314()
    : CParamPage(3, RowTable(), Rules())
{
}

void CPage0314::SetupTemplate()
{
    Ui::CPage0314 ui;
    ui.setupUi(this);
}

void CPage0314::OnInitPage()
{
    const bool high = HighLevels();
    for (int row = kFirstLevelRow; row <= kFirstLevelRow + 1; ++row) {
        PageRow& level = m_rows[size_t(row)];
        // The table starts with the lower range, and both cases are written out here, so a row is
        // never left with limits from one level and a text from the other.
        level.Check(high ? 500.0 : 240.0, high ? 800.0 : 400.0);
        level.rangeText = high ? "500.0~800.0" : "240.0~400.0";
    }
}

double CPage0314::FilterMaximum(int row) const
{
    // The table ends with the two level rows, so the comparison needs no upper bound. A row added
    // after them would get this voltage limit as well.
    if (row >= kFirstLevelRow)
        return HighLevels() ? 800.0 : 400.0;
    return CParamPage::FilterMaximum(row);
}
