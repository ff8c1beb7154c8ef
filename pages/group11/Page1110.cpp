/*
 * Builds the page for eight parameters of group 11, one of which has limits that depend on the
 * project's voltage class. The table supplies fixed rows, then ApplyClassRange rewrites the check
 * and range text of 11-14. It runs when the page is set up and again before each validation, so
 * the check uses the current class.
 */
#include "Page1110.h"

#include "StringIds.h"
#include "VoltageClass.h"

#include "ui_Page1110.h"

namespace {
// An index into m_rows, not a parameter number: 11-12 has no row, so 11-14 comes fourth. Inserting
// a row before it must change this index.
constexpr int kRowRegenerationLevel = 3;
constexpr int kRangeStatic = 1099;

std::vector<PageRow> RowTable()
{
    return {
        DecimalRow(10, 0x0B0A, 1034, 2, 599.0, 0.0, 599.0),
        DecimalRow(11, 0x0B0B, 1035, 2, 30.0, 0.0, 30.0),
        ListRow(13, 0x0B0D, 1025, Items(IDS_REGENERATION_MODES, 3)),
        // The typing filter stops at 800 for both classes; the range check tells them apart.
        DecimalRow(14, 0x0B0E, 1036, 1, 800.0, 300.0, 400.0),
        DecimalRow(15, 0x0B0F, 1037, 2, 15.0, 0.0, 15.0),
        IntegerRow(16, 0x0B10, 1038, 0, 200).Exchange(0, 200),
        IntegerRow(17, 0x0B11, 1039, 0, 200).Exchange(0, 200),
        ListRow(21, 0x0B15, 1026, Items(IDS_STOP_KEY_MODES, 2)),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsRunning = false;
    return rules;
}
} // namespace

CPage1110::CPage1110()
    : CParamPage(11, RowTable(), Rules())
{
}

void CPage1110::SetupTemplate()
{
    Ui::CPage1110 ui;
    ui.setupUi(this);
}

void CPage1110::OnInitPage()
{
    ApplyClassRange();
}

void CPage1110::ApplyClassRange()
{
    // Any class other than 100 takes the higher range. A typed 450.0 passes the filter in both
    // cases but lies outside both 300 to 400 and 600 to 800.
    const bool class100 = ProjectVoltageClass() == 100;
    PageRow& row = m_rows[size_t(kRowRegenerationLevel)];
    row.Check(class100 ? 300.0 : 600.0, class100 ? 400.0 : 800.0);
    row.RangeText(kRangeStatic, class100 ? "300.0~400.0" : "600.0~800.0");
}

bool CPage1110::ValidatePage()
{
    ApplyClassRange();
    return CParamPage::ValidatePage();
}
