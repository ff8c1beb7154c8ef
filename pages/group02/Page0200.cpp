/*
 * Describes the motor data rows to the shared parameter page and fits their ranges to the
 * project's model when the page is initialised. The range texts are the single source: the numeric
 * limits are parsed from the text that is shown. A single write of either current is also compared
 * with the other current as the drive holds it, so the two stay in order even when they are
 * written one at a time.
 */
#include "Page0200.h"

#include "FrameState.h"
#include "LinkTexts.h"
#include "MessageService.h"
#include "ModelVoltage.h"

#include "ui_Page0200.h"

#include <QString>

namespace {
// These are indexes into RowTable, not parameter numbers: Compensation is row 7 but parameter
// 02-15. A row moved in the table must move here too.
enum Row { NoLoadCurrent, RatedCurrent, Slip, Speed, RatedVoltage, StatorResistance, Frequency, Compensation };

// Rows whose range follows the model, in the order they are set.
constexpr int kModelRows[] = {NoLoadCurrent, RatedCurrent, RatedVoltage, StatorResistance};

// Range texts by model for the rows above; a model without an entry keeps the rows' ranges, but
// for the rated voltage, which follows the model's supply voltage.
struct ModelRanges {
    int model;
    const char* texts[4];
};

const ModelRanges kRanges[] = {
    {1205, {"0.0~3.7", "0.2~3.8", "170.0~264.0", "0.1~0.8"}},
    {201, {"0.0~6.7", "0.3~6.8", "170.0~264.0", "0.1~1.6"}},
    {202, {"0.0~12.1", "0.6~12.2", "170.0~264.0", "0.2~3.0"}},
    {203, {"0.0~17.3", "0.9~17.4", "170.0~264.0", "0.2~4.4"}},
    {401, {"0.0~3.1", "0.2~3.2", "323.0~528.0", "0.1~1.6"}},
    {402, {"0.0~5.9", "0.3~6.0", "323.0~528.0", "0.2~3.0"}},
    {403, {"0.0~8.5", "0.4~8.6", "323.0~528.0", "0.2~4.4"}},
    {405, {"0~13.5", "0.7~13.6", "323.0~528.0", "0.4~7.4"}},
};

// Decimal rows whose typing filter allows a hair above the maximum.
PageRow ModelRow(int param, quint16 reg, int edit, int rangeStatic, const char* text, double lo, double hi)
{
    // The margin affects typing alone; the check still uses hi. With a maximum of 3.8 the filter
    // gets 3.801, so 3.8 itself cannot fail through floating-point rounding.
    return DecimalRow(param, reg, edit, 1, hi + 0.001, lo, hi).RangeText(rangeStatic, text).NoRun();
}

std::vector<PageRow> RowTable()
{
    return {
        ModelRow(0, 0x0200, 1034, 1075, "0.0~2.5", 0.0, 2.5),
        ModelRow(1, 0x0201, 1035, 1076, "0.2~2.6", 0.2, 2.6),
        DecimalRow(2, 0x0202, 1036, 1, 200.0, 0.0, 200.0),
        IntegerRow(3, 0x0203, 1037, 0, 39000).NoRun(),
        ModelRow(4, 0x0204, 1038, 1077, "170.0~264.0", 170.0, 264.0),
        ModelRow(5, 0x0205, 1039, 1078, "0.1~0.8", 0.1, 0.8),
        DecimalRow(6, 0x0206, 1040, 1, 599.0, 0.0, 599.0).NoRun(),
        IntegerRow(15, 0x020F, 1041, 0, 100).Exchange(0, 100).Unsigned().NoRun(),
    };
}

CodeButtonRules Rules()
{
    CodeButtonRules rules;
    rules.readsVersion = true;
    rules.delayedSend = false;
    return rules;
}

void SetRange(PageRow& row, const char* text)
{
    // The text must be two plain numbers around one '~', with a point as the decimal sign:
    // "0.2~3.8" gives 0.2 and 3.8. A part that does not parse becomes 0.
    const QString range = QString::fromLatin1(text);
    const double lo = range.section(QLatin1Char('~'), 0, 0).toDouble();
    const double hi = range.section(QLatin1Char('~'), 1, 1).toDouble();
    row.Check(lo, hi);
    row.filterMax = hi + 0.001;
    row.rangeText = text;
}
} // namespace

CPage0200::CPage0200()
    : CParamPage(2, RowTable(), Rules())
{
}

void CPage0200::SetupTemplate()
{
    Ui::CPage0200 ui;
    ui.setupUi(this);
}

void CPage0200::OnInitPage()
{
    const CFrameState* frame = FrameState();
    // Without a frame state the model is 0, which matches no entry of kRanges.
    const int model = frame ? frame->m_projectModel : 0;
    // Set before the search, so that a model missing from kRanges still gets a rated voltage
    // range; a matching entry then sets the row again from its own text.
    SetRange(m_rows[RatedVoltage], IsFourHundredVoltModel(model) ? "323.0~528.0" : "170.0~264.0");
    for (const ModelRanges& entry : kRanges) {
        if (entry.model != model)
            continue;
        // Text k belongs to row kModelRows[k], so the columns of kRanges and that list must keep
        // the same order.
        for (int k = 0; k < 4; ++k)
            SetRange(m_rows[size_t(kModelRows[k])], entry.texts[k]);
    }
}

bool CPage0200::CheckWrite(int row, quint8 station)
{
    // The base check comes first, so a value it refuses costs no read of the partner.
    if (!CParamPage::CheckWrite(row, station))
        return false;
    if (row != NoLoadCurrent && row != RatedCurrent)
        return true;
    CFrameState* frame = FrameState();
    const int tenths = int(RegisterValue(row, RowText(row)));
    unsigned partner = 0;
    const bool read = row == NoLoadCurrent ? frame->ReadOne(OneRegister::Param0201, station, &partner)
                                           : frame->ReadOne(OneRegister::Param0200, station, &partner);
    if (!read) {
        ShowMessage(LinkResultText(ERR_COMM));
        return false;
    }
    // Equality is refused from both sides. With 38 read from 02-01, a 02-00 of 37 passes and 38
    // fails; with 37 read from 02-00, a 02-01 of 38 passes and 37 fails.
    if (row == NoLoadCurrent ? tenths >= int(partner) : tenths <= int(partner)) {
        ShowMessage(QStringLiteral("The value of 02-00 must be less than the value of 02-01!"));
        return false;
    }
    return true;
}
