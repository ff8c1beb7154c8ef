#include "PageF31.h"

#include "ResetCodes.h"
#include "SimpleGroupRules.h"
#include "StringIds.h"

#include "ui_PageF31.h"

#include <QComboBox>

namespace {
constexpr int kResetRow = 1;
constexpr int kFaultList = 1025;
constexpr int kResetList = 1026;

std::vector<PageRow> RowTable()
{
    return {
        ListRow(31, SimpleRegister(31), kFaultList, Items(IDS_LAST_FAULTS, 41)).ReadOnly(),
        ListRow(32, SimpleRegister(32), kResetList, Items(IDS_RESET_CODES_F, kResetCodeCount)),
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
    m_resetChosen = false;
    Combo(kFaultList)->setEnabled(false);
    connect(Combo(kResetList), &QComboBox::activated, this, [this] { m_resetChosen = true; });
}

void CPageF31::LoadRow(int row, const QString& setValue)
{
    CParamPage::LoadRow(row, setValue);
    if (row == kResetRow)
        Combo(kResetList)->setCurrentIndex(ResetCodePosition(setValue));
}

QString CPageF31::RowText(int row) const
{
    if (row == kResetRow)
        return ResetCodeText(Combo(kResetList)->currentIndex());
    return CParamPage::RowText(row);
}

QString CPageF31::TransmitText(int row) const
{
    if (row == kResetRow && !m_resetChosen)
        return ResetCodeText(0);
    return RowText(row);
}
