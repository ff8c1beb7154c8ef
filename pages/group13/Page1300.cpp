/*
 * Builds the group 13 page, whose fault list is selected by code instead of by position.
 * OnInitPage must fill that list before LoadRow searches it, and RowText later turns the selected
 * item back into its code. The other rows follow CParamPage unchanged.
 */
#include "Page1300.h"

#include "DriveTables.h"
#include "LeadingNumber.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include "ui_Page1300.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr int kFaultRow = 2;
constexpr int kFaultList = 1028;
constexpr int kPasswordEdit = 1039;

std::vector<PageRow> RowTable()
{
    // The fault list starts without items here, because each of them needs a code as its data,
    // which OnInitPage attaches.
    return {
        TextRow(0, 0x0D00, 1034).ReadOnly(),
        TextRow(1, 0x0D01, 1035).ReadOnly(),
        ListRow(2, 0x0D02, kFaultList, {}).ReadOnly(),
        IntegerRow(3, 0x0D03, 1037, 0, 23).Exchange(0, 23).ReadOnly(),
        IntegerRow(4, 0x0D04, 1038, 0, 65535).Exchange(0, 65535).ReadOnly(),
        ListRow(5, 0x0D05, 1025, Items(IDS_TIME_COUNTS, 2)).NoRun(),
        ListRow(6, 0x0D06, 1026, Items(IDS_LOCKS, 4)).NoRun(),
        TextRow(7, 0x0D07, kPasswordEdit).ReadOnly(),
        ResetCodeRow(8, 0x0D08, 1027, IDS_RESET_CODES_13).NoRun(),
    };
}
} // namespace

CPage1300::CPage1300()
    : CParamPage(13, RowTable(), CodeButtonRules())
{
}

void CPage1300::SetupTemplate()
{
    Ui::CPage1300 ui;
    ui.setupUi(this);
}

void CPage1300::OnInitPage()
{
    Edit(kPasswordEdit)->setEchoMode(QLineEdit::Password);
    // Each item carries its fault code, so that a stored code finds its own text.
    QComboBox* faults = Combo(kFaultList);
    // Text and code are paired by position, so the strings from IDS_FAULTS on must keep the order
    // of g_faultTable.
    for (int i = 0; i < kFaultCount; ++i)
        faults->addItem(LoadString(IDS_FAULTS + unsigned(i)), g_faultTable[i].code);
}

void CPage1300::LoadRow(int row, const QString& setValue)
{
    // The base loads the row first; the selection by code below then replaces whatever position it
    // chose.
    CParamPage::LoadRow(row, setValue);
    if (row == kFaultRow) {
        QComboBox* faults = Combo(kFaultList);
        const int code = LeadingInt(setValue);
        int index = faults->findData(code);
        if (index < 0) {
            // A code the table does not know shows as its number.
            faults->addItem(QString::number(code), code);
            // The added item carries its code too, so loading the same unknown code again finds it
            // and adds no second entry.
            index = faults->count() - 1;
        }
        faults->setCurrentIndex(index);
    }
}

QString CPage1300::RowText(int row) const
{
    // The code comes from the item's data, since the position may differ from it. With no
    // selection the data is invalid and toInt gives 0.
    if (row == kFaultRow)
        return QString::asprintf("%d", Combo(kFaultList)->currentData().toInt());
    return CParamPage::RowText(row);
}
