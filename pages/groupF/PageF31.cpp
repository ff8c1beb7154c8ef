/*
 * Builds a three-row parameter page from a fixed table and greys out its fault list once the page
 * is initialised; the base class does the rest.
 */
#include "PageF31.h"

#include "SimpleGroupRules.h"
#include "StringIds.h"

#include "ui_PageF31.h"

#include <QComboBox>

namespace {
// Used both in the row table and in OnInitPage, so the disabled list is that of row 31.
constexpr int kFaultList = 1025;

std::vector<PageRow> RowTable()
{
    return {
        ListRow(31, SimpleRegister(31), kFaultList, Items(IDS_LAST_FAULTS, 41)).ReadOnly(),
        ResetCodeRow(32, SimpleRegister(32), 1026, IDS_RESET_CODES_F),
        ListRow(33, SimpleRegister(33), 1027, Items(IDS_DISPLAY_MODES, 2)),
    };
}
} // namespace

CPageF31::CPageF31()
    : CParamPage(kSimpleGroup, RowTable(), SimpleGroupRules())
{
}

void CPageF31::SetupTemplate()
{
    Ui::CPageF31 ui;
    ui.setupUi(this);
}

void CPageF31::OnInitPage()
{
    Combo(kFaultList)->setEnabled(false);
}
