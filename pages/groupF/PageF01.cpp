/*
 * Builds the tab for F01 to F10 and shifts F09 between its stored value and its list position.
 * LoadRow subtracts one when a value comes in and RowText adds one when it goes out, so the two
 * must change together. The other nine rows keep the base class behaviour.
 */
#include "PageF01.h"

#include "LeadingNumber.h"
#include "SimpleGroupRules.h"
#include "StringIds.h"

#include "ui_PageF01.h"

#include <QComboBox>

namespace {
// Rows count from 0 and parameters from 1, so F09 is row 8.
constexpr int kRowF09 = 8;
constexpr int kF09List = 1029;

std::vector<PageRow> RowTable()
{
    return {
        ListRow(1, SimpleRegister(1), 1025, Items(IDS_DIRECTIONS_F, 2)),
        ListRow(2, SimpleRegister(2), 1026, Items(IDS_RUN_SOURCES_F, 3)),
        ListRow(3, SimpleRegister(3), 1027, Items(IDS_TERMINAL_MODES_F, 4)),
        ListRow(4, SimpleRegister(4), 1028, Items(IDS_FREQ_SOURCES, 7)),
        DecimalRow(5, SimpleRegister(5), 1034, 2, 599.0, 0.01, 599.0),
        DecimalRow(6, SimpleRegister(6), 1035, 2, 598.99, 0.0, 598.99),
        DecimalRow(7, SimpleRegister(7), 1036, 1, 3600.0, 0.1, 3600.0),
        DecimalRow(8, SimpleRegister(8), 1037, 1, 3600.0, 0.1, 3600.0),
        ListRow(9, SimpleRegister(9), kF09List, Items(IDS_F09_VALUES, 7)),
        DecimalRow(10, SimpleRegister(10), 1038, 1, 10.0, 0.0, 10.0),
    };
}
} // namespace

CPageF01::CPageF01()
    : CParamPage(kSimpleGroup, RowTable(), SimpleGroupRules())
{
}

void CPageF01::SetupTemplate()
{
    Ui::CPageF01 ui;
    ui.setupUi(this);
}

void CPageF01::LoadRow(int row, const QString& setValue)
{
    CParamPage::LoadRow(row, setValue);
    if (row == kRowF09) {
        QComboBox* list = Combo(kF09List);
        const int index = LeadingInt(setValue) - 1;
        // A stored 3 selects position 2 and a stored 7 position 6. For 0 or 8 the position falls
        // outside the seven items, and -1 clears the selection instead of showing a wrong item.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
}

QString CPageF01::RowText(int row) const
{
    if (row == kRowF09) {
        const int index = Combo(kF09List)->currentIndex();
        // Without a selection there is no position to convert, so the base supplies the text.
        if (index >= 0)
            return QString::asprintf("%d", index + 1);
    }
    return CParamPage::RowText(row);
}
