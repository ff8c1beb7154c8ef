/*
 * Builds the display page, where 12-00 is edited through five digit lists and the last three rows
 * are only shown. OnInitPage connects each digit list to OnSelchangeDigit, which puts the text for
 * the chosen digit into m_description and its label. LoadRow and CommitsRow treat the read-only
 * rows apart from the editable ones.
 */
#include "Page1200.h"

#include "ResourceSet.h"
#include "StringIds.h"

#include "ui_Page1200.h"

#include <QComboBox>
#include <QLabel>

namespace {
constexpr int kReservedRow = 5;   // 12-05, shown as dashes
const std::vector<int> kDigitLists = {1025, 1029, 1030, 1031, 1032};

std::vector<PageRow> RowTable()
{
    return {
        DigitsRow(0, 0x0C00, kDigitLists, 8),
        ListRow(1, 0x0C01, 1026, Items(IDS_FEEDBACK_FORMATS, 3)),
        ListRow(2, 0x0C02, 1027, Items(IDS_FEEDBACK_UNITS, 3)),
        IntegerRow(3, 0x0C03, 1034, 0, 65535).Exchange(0, 65535),
        ListRow(4, 0x0C04, 1028, Items(IDS_SPEED_MODES, 5)),
        TextRow(5, 0x0C05, 1035).ReadOnly(),
        TextRow(6, 0x0C06, 1036).ReadOnly(),
        TextRow(7, 0x0C07, 1037).ReadOnly(),
    };
}
} // namespace

CPage1200::CPage1200()
    : CParamPage(12, RowTable(), CodeButtonRules())
{
}

void CPage1200::SetupTemplate()
{
    Ui::CPage1200 ui;
    ui.setupUi(this);
}

void CPage1200::OnInitPage()
{
    m_description.clear();
    // The activated signal comes from a user's choice and not from setCurrentIndex, so loading
    // values leaves the description empty.
    for (int id : kDigitLists) {
        QComboBox* list = Combo(id);
        connect(list, &QComboBox::activated, this, [this, list] { OnSelchangeDigit(list); });
    }
}

void CPage1200::LoadRow(int row, const QString& setValue)
{
    CParamPage::LoadRow(row, row == kReservedRow ? QStringLiteral("----") : setValue);
}

bool CPage1200::CommitsRow(int row) const
{
    // Rows 0 to 4 are committed; the dashes put into row 5 therefore never reach the project.
    return row < kReservedRow;
}

QString CPage1200::GetDigitText(int digit)
{
    // The eight texts must have consecutive ids in digit order. An index of -1, from a list with
    // no selection, gives an empty text.
    return digit >= 0 && digit <= 7 ? LoadString(IDS_DIGIT_TEXTS + unsigned(digit)) : QString();
}

void CPage1200::OnSelchangeDigit(QComboBox* digitList)
{
    UpdateData(true);
    m_description = GetDigitText(digitList->currentIndex());
    UpdateData(false);
    if (auto* text = findChild<QLabel*>(QStringLiteral("static%1").arg(kDescription)))
        text->setText(m_description);
}
