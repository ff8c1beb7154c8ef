/*
 * Describes the ten rows 08-00 to 08-09 to the shared parameter page and handles two things
 * itself. The over-voltage row takes its limits from the project's voltage class, at
 * initialisation and again before validation. Rows 08-00 and 08-05 hold five-bit texts of which
 * the page shows only some bits: loading splits off the hidden leading bits and reading the row
 * puts them back. Choosing a bit value also updates the explanation text of its parameter.
 */
#include "Page0800.h"

#include "ResourceSet.h"
#include "StringIds.h"
#include "VoltageClass.h"

#include "ui_Page0800.h"

#include <QComboBox>
#include <QLabel>
#include <climits>

namespace {
constexpr int kRow0800 = 0;
constexpr int kRowOverVoltage = 4;
constexpr int kRow0805 = 5;
constexpr int kRangeStatic = 1075;

// Lists of the shown bits, most significant first, and the bit (from 1) each one shows.
const std::vector<int> kBits0800 = {1031, 1032, 1033, 1077};
// The order is that of the bits, not of the ids: 1038 shows bit 3, 1039 bit 2 and 1099 bit 1.
const std::vector<int> kBits0805 = {1038, 1039, 1099};

// A bit text has five characters, most significant bit first.
constexpr int kBitTextLength = 5;

// A stored bit text as five 0/1 characters: a shorter text is read as its low bits, a longer one
// keeps its last five, and any character but "1" counts as 0.
QString NormalBitText(const QString& text)
{
    // "101" becomes "00101" and "1101011" becomes "01011"; an empty text becomes "00000".
    const QString low = text.size() > kBitTextLength ? text.right(kBitTextLength)
                                                     : text.rightJustified(kBitTextLength, QLatin1Char('0'));
    QString bits;
    for (QChar c : low)
        bits += c == QLatin1Char('1') ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

bool IsClass100()
{
    return ProjectVoltageClass() == 100;
}

std::vector<PageRow> RowTable()
{
    // LLONG_MIN leaves typing without a lower limit, because the 1 on the way to 120 is below 50;
    // Check then demands 50 to 200. Only 08-04 lacks NoRun.
    return {
        DigitsRow(0, 0x0800, kBits0800, 2).NoRun(),
        IntegerRow(1, 0x0801, 1034, LLONG_MIN, 200).Check(50, 200).NoRun(),
        IntegerRow(2, 0x0802, 1035, LLONG_MIN, 200).Check(50, 200).NoRun(),
        IntegerRow(3, 0x0803, 1036, LLONG_MIN, 200).Check(50, 200).NoRun(),
        DecimalRow(4, 0x0804, 1037, 1, 390.0, 350.0, 390.0),
        DigitsRow(5, 0x0805, kBits0805, 2).NoRun(),
        ListRow(6, 0x0806, 1027, Items(IDS_OVERLOAD_ACTIONS, 2)).NoRun(),
        ListRow(7, 0x0807, 1028, Items(IDS_FAN_CONTROLS, 4)).NoRun(),
        ListRow(8, 0x0808, 1029, Items(IDS_AVR_MODES, 6)).NoRun(),
        ListRow(9, 0x0809, 1030, Items(IDS_DISABLED_ENABLED_08, 2)).NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    return rules;
}
} // namespace

CPage0800::CPage0800()
    : CParamPage(8, RowTable(), Rules())
{
}

void CPage0800::SetupTemplate()
{
    Ui::CPage0800 ui;
    ui.setupUi(this);
}

void CPage0800::OnInitPage()
{
    m_explanation0800.clear();
    m_explanation0805.clear();
    ApplyClassRange();
    for (const std::vector<int>* bits : {&kBits0800, &kBits0805}) {
        for (int id : *bits) {
            QComboBox* list = Combo(id);
            // Qt emits activated only for a choice made by the user, so filling the lists from
            // code does not call the handler.
            connect(list, &QComboBox::activated, this, [this, list] { OnSelchangeBit(list); });
        }
    }
}

void CPage0800::ApplyClassRange()
{
    PageRow& row = m_rows[size_t(kRowOverVoltage)];
    const bool class100 = IsClass100();
    // Typing limit, checked range and shown text change together; class 100 gives 350.0 to 390.0,
    // any other class 700.0 to 780.0.
    row.filterMax = class100 ? 390.0 : 780.0;
    row.Check(class100 ? 350.0 : 700.0, row.filterMax);
    row.RangeText(kRangeStatic, class100 ? "350.0~390.0" : "700.0~780.0");
}

double CPage0800::FilterMaximum(int row) const
{
    if (row == kRowOverVoltage)
        return IsClass100() ? 390.0 : 780.0;
    return CParamPage::FilterMaximum(row);
}

bool CPage0800::ValidatePage()
{
    // The voltage class is asked again here, so a change since initialisation is checked against
    // the new limits.
    ApplyClassRange();
    return CParamPage::ValidatePage();
}

void CPage0800::LoadRow(int row, const QString& setValue)
{
    if (row != kRow0800 && row != kRow0805) {
        CParamPage::LoadRow(row, setValue);
        return;
    }
    const QString bits = NormalBitText(setValue);
    // 08-00 has four lists and hides one bit, 08-05 has three and hides two. "10110" is split into
    // "1" and "0110" for 08-00, and into "10" and "110" for 08-05.
    const int hidden = kBitTextLength - int(m_rows[size_t(row)].controls.size());
    m_hiddenBits[size_t(row)] = bits.left(hidden);
    CParamPage::LoadRow(row, bits.mid(hidden));
}

QString CPage0800::RowText(int row) const
{
    // The hidden bits go back in front, so a write or commit returns them as they were loaded.
    // LoadRow must have run for the row before.
    if (row == kRow0800 || row == kRow0805)
        return m_hiddenBits[size_t(row)] + CParamPage::RowText(row);
    return CParamPage::RowText(row);
}

QString CPage0800::GetBitText(int parameter, int bit, int value)
{
    const int bits = parameter == 0 ? 4 : parameter == 5 ? 3 : 0;
    // A parameter other than 0 or 5 has no bits here, so every bit number gives an empty text.
    if (bit < 1 || bit > bits)
        return QString();
    const unsigned first = parameter == 0 ? IDS_BITS_0800 : IDS_BIT0_TEXTS;
    // The texts lie in pairs from bit 1 upwards, the one for value 0 first: bit 3 with value 1 is
    // first + 5.
    return LoadString(first + unsigned(2 * (bit - 1)) + (value ? 1u : 0u));
}

void CPage0800::OnSelchangeBit(QComboBox* bitList)
{
    UpdateData(true);
    // The control id follows a five-character prefix in the object name. A name without a number
    // there gives 0, which matches no list.
    const int id = bitList->objectName().mid(5).toInt();
    for (int parameter : {0, 5}) {
        const std::vector<int>& bits = parameter == 0 ? kBits0800 : kBits0805;
        for (int k = 0; k < int(bits.size()); ++k) {
            if (bits[size_t(k)] != id)
                continue;
            QString& explanation = parameter == 0 ? m_explanation0800 : m_explanation0805;
            // Position 0 is the most significant bit, so the count runs backwards: list 1033 is at
            // k = 2 of four and shows bit 2.
            explanation = GetBitText(parameter, int(bits.size()) - k, bitList->currentIndex());
            const int staticId = parameter == 0 ? kExplanation0800 : kExplanation0805;
            if (auto* text = findChild<QLabel*>(QStringLiteral("static%1").arg(staticId)))
                text->setText(explanation);
        }
    }
    UpdateData(false);
}
