/*
 * Builds the tab for F21 to F30, where F27 is edited as separate bit lists. OnInitPage locks the
 * two leading lists and connects the other three to OnSelchangeBit. That handler asks GetBitText
 * for the text of the changed bit and shows it in one shared label, so the last change decides
 * what is shown.
 */
#include "PageF21.h"

#include "ResourceSet.h"
#include "SimpleGroupRules.h"
#include "StringIds.h"

#include "ui_PageF21.h"

#include <QComboBox>
#include <QLabel>

namespace {
// F27's lists, most significant bit first; the two leading bits are shown only.
const std::vector<int> kBitLists = {1027, 1028, 1029, 1030, 1031};

std::vector<PageRow> RowTable()
{
    // F23 has two lower limits: 0.05 passes its WriteCheck but fails the range check from 0.1.
    return {
        IntegerRow(21, SimpleRegister(21), 1034, 0, 10).Exchange(0, 10).Unsigned(),
        ListRow(22, SimpleRegister(22), 1025, Items(IDS_POWER_UP_STARTS, 2)),
        DecimalRow(23, SimpleRegister(23), 1035, 2, 10.0, 0.1, 10.0).WriteCheck(0.01, 10.0),
        IntegerRow(24, SimpleRegister(24), 1036, 0, 20).Exchange(0, 20).Unsigned(),
        DecimalRow(25, SimpleRegister(25), 1037, 1, 25.5, 0.0, 25.5),
        ListRow(26, SimpleRegister(26), 1026, Items(IDS_STOP_MODES, 2)),
        DigitsRow(27, SimpleRegister(27), kBitLists, 2),
        ListRow(28, SimpleRegister(28), 1032, Items(IDS_REVERSE_MODES, 2)),
        IntegerRow(29, SimpleRegister(29), 1038, 1, 16).Exchange(1, 16).Unsigned(),
        TextRow(30, SimpleRegister(30), 1039).ReadOnly(),
    };
}
} // namespace

CPageF21::CPageF21()
    : CParamPage(kSimpleGroup, RowTable(), SimpleGroupRules())
{
}

void CPageF21::SetupTemplate()
{
    Ui::CPageF21 ui;
    ui.setupUi(this);
}

void CPageF21::OnInitPage()
{
    m_bitText.clear();
    // Disabled lists still display their bits but cannot be changed by the user.
    Combo(kBitLists[0])->setEnabled(false);
    Combo(kBitLists[1])->setEnabled(false);
    for (int bit = 3; bit >= 1; --bit) {
        // The lists run from the highest bit down, so bit 3 is at index 2 and bit 1 at index 4.
        // The lambda copies bit, since the loop variable is gone when the signal arrives.
        QComboBox* list = Combo(kBitLists[size_t(5 - bit)]);
        connect(list, &QComboBox::activated, this, [this, bit, list] { OnSelchangeBit(bit, list); });
    }
}

QString CPageF21::GetBitText(int bit, int value)
{
    // The texts lie in pairs, cleared before set, from the lowest bit up: bit 2 with value 1 gives
    // IDS_BIT0_TEXTS + 3. Any bit other than 1 or 2 takes the third pair.
    const unsigned first = bit == 1 ? IDS_BIT0_TEXTS : bit == 2 ? IDS_BIT0_TEXTS + 2 : IDS_BIT0_TEXTS + 4;
    return LoadString(first + (value == 0 ? 0 : 1));
}

void CPageF21::OnSelchangeBit(int bit, QComboBox* bitList)
{
    // The controls are read into the page before the new text is set, so that sending the data
    // back does not undo edits still held by the controls.
    UpdateData(true);
    m_bitText = GetBitText(bit, bitList->currentIndex());
    UpdateData(false);
    if (auto* text = findChild<QLabel*>(QStringLiteral("static%1").arg(kDescription)))
        text->setText(m_bitText);
}
